// Chat and command lines with the command words the world keeps, whispers, the messenger
// and the partner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/world.h"
#include "tests/net/support/world_rig.h"

namespace {

using r6test::WorldRig;

// Checks what the world keeps from chat, whisper, messenger and partner packets. Each test makes
// its own WorldRig, sends packets by header name with fields and a tail, and then reads the
// world's lists and maps. ChatBytes adds no ending zero, so a test can choose to send one, leave
// it out or put bytes after it. Order matters within a test, since later packets act on what
// earlier ones left.
std::vector<uint8_t> ChatBytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

using r6test::Append;

// Sends a well-formed line: it adds the ending zero and expects the packet to be accepted. Tests
// of a missing zero call rig.Send themselves.
void Chat(WorldRig& rig, int type, const std::string& text, uint32_t vid = 0) {
  std::vector<uint8_t> tail = ChatBytes(text);
  tail.push_back(0);
  EXPECT_TRUE(rig.Send("HEADER_GC_CHAT", {{"type", type}, {"dwVID", vid}}, tail));
}

// One command line and the state expected after it. When stored is false, the world has used up
// the word itself.
struct CommandCase {
  const char* text;
  bool stored;      // reaches the command lines
  int observer;     // observerMode after it: 0, 1, or -1 unchanged
  int32_t country;  // country of entity 5 after it
};

TEST(WorldChat, CommandWordsTheWorldKeeps) {
  // Numbers are read leniently: "12abc" switches the observer on, "x" counts as 0, and extra
  // blanks or a tab between numbers are accepted. A known word with too few numbers still stays
  // out of the command lines, as "r6country 5" shows, whereas "r6countryX" is another word and is
  // stored.
  const CommandCase cases[] = {
      {"ObserverMode 0", false, 0, 0},
      {"ObserverMode 1", false, 1, 0},
      {"ObserverMode 12abc", false, 1, 0},
      {"ObserverMode x", false, 0, 0},
      {"ObserverMode", true, -1, 0},  // the word needs its space
      {"ObserverCount 3", false, -1, 0},
      {"r6country 5 7", false, -1, 7},
      {"r6country 5", false, -1, 0},
      {"r6country 6 7", false, -1, 0},
      {"r6country  5\t9 trailing", false, -1, 9},
      {"r6countryX 5 7", true, -1, 0},
      {"WarUC 1 2 3 4", false, -1, 0},
      {"quest_open 7", true, -1, 0},
      {"", true, -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A new rig per case keeps one line's effects out of the next.
    WorldRig rig;
    rig.Add(5, 6);
    rig.world.observerMode = c.observer == 0;  // start from the other value where it changes
    const bool before = rig.world.observerMode;
    Chat(rig, rig.gen.Const("CHAT_TYPE_COMMAND"), c.text);
    // The size has to hold before element 0 is read below, so this one stops the test.
    ASSERT_EQ(rig.world.commandLines.size(), c.stored ? 1u : 0u);
    if (c.stored) {
      EXPECT_EQ(rig.world.commandLines[0], c.text);
    }
    EXPECT_EQ(rig.world.observerMode, c.observer < 0 ? before : c.observer == 1);
    EXPECT_EQ(rig.Entity(5).country, c.country);
    EXPECT_TRUE(rig.world.chatLines.empty());
  }
}

TEST(WorldChat, WarStatusTakesTheScoresKnownForItsPair) {
  WorldRig rig;
  // Scores are kept per ordered pair: {10, 20} is the first guild's score and {20, 10} the
  // second's. They must be known before the line arrives for it to pick them up.
  rig.world.warScores[{10, 20}] = 3;
  rig.world.warScores[{20, 10}] = 4;
  Chat(rig, rig.gen.Const("CHAT_TYPE_COMMAND"), "WarUC 10 1 20 2 9");
  const auto& w = rig.world.warStatus;
  EXPECT_EQ(w.firstGuild, 10);
  EXPECT_EQ(w.secondGuild, 20);
  EXPECT_EQ(w.firstValue, 1);
  EXPECT_EQ(w.secondValue, 2);
  EXPECT_EQ(w.lastValue, 9);
  EXPECT_EQ(w.firstScore, 3);
  EXPECT_EQ(w.secondScore, 4);
  // No score is known for 30 and 40, so both must become 0 and not keep the 3 and 4 of the earlier
  // war.
  Chat(rig, rig.gen.Const("CHAT_TYPE_COMMAND"), "WarUC 30 0 40 0 0");
  EXPECT_EQ(rig.world.warStatus.firstScore, 0);
  EXPECT_EQ(rig.world.warStatus.secondScore, 0);
  EXPECT_TRUE(rig.world.commandLines.empty());
}

TEST(WorldChat, ListsKeepTheirLimitsBetweenFrames) {
  WorldRig rig;
  const int command = rig.gen.Const("CHAT_TYPE_COMMAND");
  // The vid equals the line number, 0 to 32, so it shows which lines are left.
  for (int i = 0; i < 33; ++i) Chat(rig, 0, "line " + std::to_string(i), uint32_t(i));
  ASSERT_EQ(rig.world.chatLines.size(), 32u);
  EXPECT_EQ(rig.world.chatLines.front().text, "line 1");  // the 33rd pushed out the first
  EXPECT_EQ(rig.world.chatLines.back().vid, 32u);
  // This line would carry vid 0, so a last vid of 32 proves that it was not stored.
  Chat(rig, 1, "");  // an empty chat line is dropped
  EXPECT_EQ(rig.world.chatLines.back().vid, 32u);
  // A full command list refuses new lines, while chat drops its oldest. Of commands 0 to 256, the
  // first 256 stay.
  for (int i = 0; i < 257; ++i) Chat(rig, command, "cmd " + std::to_string(i));
  ASSERT_EQ(rig.world.commandLines.size(), 256u);
  EXPECT_EQ(rig.world.commandLines.back(), "cmd 255");  // the 257th is lost
  rig.world.commandLines.clear();  // as the frame snapshot takes them
  Chat(rig, command, "cmd again");
  EXPECT_EQ(rig.world.commandLines.size(), 1u);
}

TEST(WorldChat, ChatTextStartsAfterTheFixedPartAndEndsAtItsZero) {
  WorldRig rig;
  std::vector<uint8_t> tail = ChatBytes("Hello");
  tail.push_back(0);
  // Bytes behind the zero must not show up in the text.
  Append(tail, ChatBytes("hidden"));
  rig.Send("HEADER_GC_CHAT", {{"type", 2}, {"dwVID", 9}}, tail);
  // Without a zero the text runs to the end of the packet.
  rig.Send("HEADER_GC_CHAT", {{"type", 2}, {"dwVID", 9}}, ChatBytes("No zero"));
  ASSERT_EQ(rig.world.chatLines.size(), 2u);
  EXPECT_EQ(rig.world.chatLines[0].text, "Hello");
  EXPECT_EQ(rig.world.chatLines[0].type, 2);
  EXPECT_EQ(rig.world.chatLines[0].vid, 9u);
  EXPECT_EQ(rig.world.chatLines[1].text, "No zero");
}

TEST(WorldChat, WhispersAfterTheirFixedPart) {
  WorldRig rig;
  // 65 whispers are one more than the list holds, so Friend0 is dropped. The last has type 64 % 3
  // = 1.
  for (int i = 0; i < 65; ++i)
    rig.Send("HEADER_GC_WHISPER", {{"bType", i % 3}, {"szNameFrom", "Friend" + std::to_string(i)}},
             ChatBytes("hi " + std::to_string(i)));
  ASSERT_EQ(rig.world.whispers.size(), 64u);
  EXPECT_EQ(rig.world.whispers.front().from, "Friend1");
  EXPECT_EQ(rig.world.whispers.back().text, "hi 64");
  EXPECT_EQ(rig.world.whispers.back().type, 1);
  // A name filling its field, and a packet shorter than the fixed part.
  rig.Send("HEADER_GC_WHISPER", {{"szNameFrom", std::string(40, 'N')}});
  // The 40 letters are cut to the field, and with no zero in it the name must stop at the field's
  // end.
  EXPECT_EQ(rig.world.whispers.back().from, std::string(size_t(rig.gen.Const("CHARACTER_NAME_MAX_LEN") + 1), 'N'));
  // An empty whisper is kept, unlike an empty chat line.
  EXPECT_EQ(rig.world.whispers.back().text, "");
  r6net::Packet cut = rig.Make("HEADER_GC_WHISPER", {{"szNameFrom", "Cut"}});
  // There is no tail, so removing one byte cuts into the fixed part and the whole packet must be
  // ignored.
  cut.bytes.pop_back();
  rig.Send(cut);
  EXPECT_NE(rig.world.whispers.back().from, "Cut");
}

// Flag byte, length byte, then the name without an ending zero. The length is one byte, so names
// must stay within 255 characters.
std::vector<uint8_t> ListEntry(uint8_t flags, const std::string& name) {
  std::vector<uint8_t> entry = {flags, uint8_t(name.size())};
  Append(entry, ChatBytes(name));
  return entry;
}

TEST(WorldChat, MessengerListStopsAtTheFirstCutEntry) {
  WorldRig rig;
  std::vector<uint8_t> tail = ListEntry(1, "Ann");
  Append(tail, ListEntry(2, "Bert"));  // bit 0 clear: offline
  Append(tail, ListEntry(1, ""));
  std::vector<uint8_t> cut = ListEntry(1, "Carla");
  // The entry still says 5 letters but has 4, so neither "Carla" nor a shortened "Carl" may
  // appear. The three entries before it stay, the one with an empty name included.
  cut.resize(cut.size() - 1);
  Append(tail, cut);
  rig.Send("HEADER_GC_MESSENGER", {{"subheader", 0}}, tail);
  EXPECT_EQ(rig.world.friendsOnline.size(), 3u);
  EXPECT_TRUE(rig.world.friendsOnline.at("Ann"));
  EXPECT_FALSE(rig.world.friendsOnline.at("Bert"));
  EXPECT_EQ(rig.world.friendsOnline.count("Carla"), 0u);
  EXPECT_EQ(rig.world.friendsOnline.count("Carl"), 0u);
}

TEST(WorldChat, MessengerLoginLogoutAndDetails) {
  WorldRig rig;
  rig.Send("HEADER_GC_MESSENGER", {{"subheader", 1}}, {3, 'A', 'n', 'n'});
  EXPECT_TRUE(rig.world.friendsOnline.at("Ann"));
  // A login marks the friend online but creates no detail, which a logout does.
  EXPECT_TRUE(rig.world.friendDetails.empty());
  // A logout of a friend never detailed creates the detail.
  rig.Send("HEADER_GC_MESSENGER", {{"subheader", 2}}, {3, 'D', 'a', 'n'});
  EXPECT_FALSE(rig.world.friendsOnline.at("Dan"));
  EXPECT_FALSE(rig.world.friendDetails.at("Dan").online);
  EXPECT_EQ(rig.world.friendDetails.at("Dan").state, 4u);
  // The length says 4 but three letters follow.
  rig.Send("HEADER_GC_MESSENGER", {{"subheader", 1}}, {4, 'E', 'v', 'a'});  // name cut: ignored
  EXPECT_EQ(rig.world.friendsOnline.count("Eva"), 0u);

  // Lays out one detail entry: name with length, online, info1, info2, channel, a four-byte map
  // number, the state 7, and the message with its length.
  auto detail = [](const std::string& name, uint8_t online, int32_t map, const std::string& message) {
    std::vector<uint8_t> entry = {uint8_t(name.size())};
    Append(entry, ChatBytes(name));
    Append(entry, {online, 2, 3, 4});
    Append(entry, r6test::LittleEndian(uint32_t(map), 4));
    entry.push_back(7);
    entry.push_back(uint8_t(message.size()));
    Append(entry, ChatBytes(message));
    return entry;
  };
  // An old message is planted so that the empty one in the packet has something to overwrite.
  rig.world.friendDetails["Ann"].message = "old";
  std::vector<uint8_t> tail = detail("Ann", 1, -41, "");
  Append(tail, detail("Dan", 0, 9, "Away"));
  std::vector<uint8_t> cut = detail("Eva", 1, 1, "Busy");
  // One byte is missing from the last message, so Eva's whole entry is dropped while the two
  // before it count.
  cut.pop_back();
  Append(tail, cut);
  rig.Send("HEADER_GC_MESSENGER", {{"subheader", 5}}, tail);
  const auto& ann = rig.world.friendDetails.at("Ann");
  EXPECT_TRUE(ann.online);
  EXPECT_EQ(ann.info1, 2u);
  EXPECT_EQ(ann.info2, 3u);
  EXPECT_EQ(ann.channel, 4u);
  EXPECT_EQ(ann.mapIndex, -41);
  EXPECT_EQ(ann.state, 7u);
  EXPECT_EQ(ann.message, "");  // replaced whole
  EXPECT_EQ(rig.world.friendDetails.at("Dan").message, "Away");
  EXPECT_EQ(rig.world.friendDetails.count("Eva"), 0u);
  // Unknown sub-headers change nothing.
  rig.Send("HEADER_GC_MESSENGER", {{"subheader", 3}}, ListEntry(1, "Zed"));
  EXPECT_EQ(rig.world.friendsOnline.count("Zed"), 0u);
}

TEST(WorldChat, PartnerNeedsItsWholePacket) {
  WorldRig rig;
  r6net::Packet info = rig.Make("HEADER_GC_LOVER_INFO", {{"szName", "Partner"}, {"byLovePoint", 80}});
  // Pins the full size, so that the packet one byte shorter below is known to be incomplete.
  ASSERT_EQ(info.bytes.size(), 27u);
  r6net::Packet cut = info;
  cut.bytes.pop_back();
  rig.Send(cut);
  EXPECT_FALSE(rig.world.loverKnown);
  rig.Send(info);
  EXPECT_TRUE(rig.world.loverKnown);
  EXPECT_EQ(rig.world.loverName, "Partner");
  EXPECT_EQ(rig.world.lovePoints, 80);
  rig.Send("HEADER_GC_LOVE_POINT_UPDATE", {{"byLovePoint", 95}});
  EXPECT_EQ(rig.world.lovePoints, 95);
  const uint8_t header = uint8_t(rig.gen.GcHeader("HEADER_GC_LOVE_POINT_UPDATE"));
  // The packet holds its header byte and no points, so the 95 from before must remain.
  rig.Send(r6net::Packet{header, {header}});
  EXPECT_EQ(rig.world.lovePoints, 95);
}

}  // namespace
