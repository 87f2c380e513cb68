// Received chat lines on a snapshot the test builds: the senders' flags,
// server texts, codes, the routes into history, bubbles, notices and
// emoticons, monster talk from a test-written file, and the timelines of
// recent lines, the ticker and big notices on a clock the test moves.
#include "features/social/chat_receiving.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/hud/emoticons.h"
#include "features/social/chat_links.h"
#include "tests/support/run_process.h"

namespace {

using r6app::ChatIntake;
using r6app::ChatReceiving;

// The profile's chat types as a server build might number them.
r6net::Profile TestProfile(const std::string& omit = {}) {
  // A name's position is its number. Omitting one leaves a gap, so without "NOTICE" the type PARTY
  // is still 3.
  const char* names[] = {"TALKING", "INFO", "NOTICE", "PARTY", "GUILD", "SHOUT", "WHISPER", "BIG_NOTICE"};
  std::string text;
  for (int i = 0; i < 8; ++i) {
    if (omit == names[i]) continue;
    text += "const CHAT_TYPE_" + std::string(names[i]) + " " + std::to_string(i) + "\n";
  }
  r6net::Profile p;
  std::string error;
  EXPECT_TRUE(p.Parse(text, error)) << error;
  return p;
}

// The values must match the positions in TestProfile's list of names. Position 6, the whisper
// type, has no constant here.
enum Type { kTalk = 0, kInfo = 1, kNotice = 2, kParty = 3, kGuild = 4, kShout = 5, kBig = 7 };
constexpr uint32_t kPlayer = 10, kMonster = 20;

// Holds everything a ChatIntake points to, and its callbacks capture this object. The pointers are
// set once in the constructor, so a Rig must stay where it was built: a copy would still feed the
// first one.
struct Rig {
  std::deque<r6net::ChatLine> lines;
  std::vector<r6net::Entity> entities;
  r6m::ChatLog log;
  r6app::Bubbles bubbles;
  std::vector<r6m::ChatText> shown;
  std::vector<std::pair<uint32_t, int>> emoticons;
  std::map<std::string, std::string> files;
  std::vector<std::string> reads;
  r6m::ServerText serverTexts;
  ChatReceiving s;
  ChatIntake in;

  explicit Rig(const r6net::Profile& profile = TestProfile()) {
    r6net::Entity player;
    player.vid = kPlayer;
    // The tests below depend on these two types: lines from the entity of type 6 can enter the
    // history, those from the entity of type 0 get a bubble or an emoticon instead.
    player.type = 6;
    r6net::Entity monster;
    monster.vid = kMonster;
    monster.type = 0;
    entities = {player, monster};
    in.lines = &lines;
    in.entities = &entities;
    in.types = r6app::ChatTypesOf(profile);
    in.serverTexts = &serverTexts;
    in.log = &log;
    in.bubbles = &bubbles;
    in.shownChatLines = &shown;
    in.showEmoticon = [this](const r6net::Entity& e, int n) { emoticons.push_back({e.vid, n}); };
    // An unknown path reads as an empty file, because the map lookup creates an empty entry. The
    // list of paths lets a test count how often the files are loaded.
    in.readAsset = [this](const std::string& path) {
      reads.push_back(path);
      const std::string& bytes = files[path];
      return std::vector<uint8_t>(bytes.begin(), bytes.end());
    };
  }
  // Delivers one line as the whole batch of an update. The clearing afterwards mirrors a batch
  // that is gone by the next update, so a later UpdateChat call with a new time handles no line
  // twice.
  void Receive(int type, uint32_t vid, const std::string& text, double now = 0) {
    lines = {r6net::ChatLine{type, vid, text}};
    r6app::UpdateChat(s, in, now);
    lines.clear();
  }
  std::u32string LastRecord() const { return log.records.empty() ? U"<none>" : log.records.back().text; }
};

std::u32string Flags(std::initializer_list<char32_t> flags, const std::u32string& rest) {
  return std::u32string(flags) + rest;
}

TEST(ChatIntake, SendersFlagsBecomeFlagCharacters) {
  struct Case {
    std::string line;
    std::u32string shown;
  };
  // The language's flag is 0xE700 plus its number, so 5 gives 0xE705. From 101 on it is 0xE800
  // plus the number less 100: 200 gives 0xE864 and 356, the last one, gives 0xE900. The empire's
  // is 0xE710 plus its number. One space follows the flags, and none when there is no flag. The
  // overlong numbers are 2^32 + 5 and 2^32 + 2, which would pass for 5 and 2 if they wrapped.
  const std::vector<Case> cases = {
      {"|lang|5|empire|2|Hola", Flags({0xE705, 0xE712, U' '}, U"Hola")},
      {"|lang|200|Hola", Flags({0xE864, U' '}, U"Hola")},
      {"|lang|11|empire|3|x", Flags({0xE70B, 0xE713, U' '}, U"x")},
      {"|lang|101|x", Flags({0xE801, U' '}, U"x")},
      {"|lang|356|x", Flags({0xE900, U' '}, U"x")},
      {"|lang|357|x", U"x"},
      {"|lang|0|Hola", U"Hola"},
      {"|lang|57|Hola", U"Hola"},
      {"|lang|", U""},
      {"|lang|3|emp", Flags({0xE703, U' '}, U"emp")},
      {"|lang|3||||x", Flags({0xE703, U' '}, U"x")},
      {"|lang|empire|2x", Flags({0xE712, U' '}, U"x")},
      // Digits past any int: no flag, and no wrap round to a small number.
      {"|lang|4294967301|x", U"x"},
      {"|lang|123456789012345678901234567890|empire|4294967298|x", U"x"},
      // One '|' after the empire goes; the rest's codes are stripped.
      {"|lang|2|empire|1||cff00ff00verde|r", Flags({0xE702, 0xE711, U' '}, U"verde")},
      {"|lang|2|empire|1||x", Flags({0xE702, 0xE711, U' '}, U"|x")},
  };
  for (const Case& c : cases) {
    // A new rig for each case keeps the record count at one.
    Rig rig;
    rig.Receive(kInfo, 0, c.line);
    ASSERT_EQ(rig.log.records.size(), 1u) << c.line;
    EXPECT_EQ(rig.LastRecord(), c.shown) << c.line;
  }
}

TEST(ChatIntake, ServerTextsOnlyWithTablesAndNeverForShouts) {
  Rig rig;
  rig.Receive(kInfo, 0, "100");
  EXPECT_EQ(rig.LastRecord(), U"100");
  // The same line changes its meaning once the table is loaded: the number before the tab is the
  // key, the rest of the row the text shown.
  rig.serverTexts.Load(U"100\tBienvenido\n", U"");
  rig.Receive(kInfo, 0, "100");
  EXPECT_EQ(rig.LastRecord(), U"Bienvenido");
  rig.Receive(kShout, 0, "100");
  EXPECT_EQ(rig.LastRecord(), U"100");
  rig.Receive(kParty, kPlayer, "100");  // a speaker's line is never a server text
  EXPECT_EQ(rig.LastRecord(), U"100");
}

TEST(ChatIntake, EachLineTakesItsRoutes) {
  // The link begins with a space, as MakeItemLink writes it. After the separator's own space this
  // gives two spaces in the history and one at the start of the bubble.
  const std::string link = " |cffffc700|Hitem:13:1|h[Espada]|h|r";
  struct Case {
    const char* what;
    int type;
    uint32_t vid;
    std::string text;
    bool viewChat;
    std::u32string history;  // empty: no record
    std::u32string bubble;   // empty: none
    uint32_t colour;
    size_t links;
  };
  // The history keeps the marks around the name, while the bubble gets the same name without them.
  const std::u32string marked = std::u32string(U"Ana :  ") + r6app::kLinkStart + U"[Espada]" + r6app::kLinkEnd;
  // The bubble shows what follows " : ", or the whole text when there is no separator. Switching
  // view_chat off takes talk out of the history but leaves its bubble, and party lines are not
  // affected. A speaker who is not among the entities loses both routes. Codes in a speaker's line
  // are stripped just when it holds a link, those of a notice without one too.
  const std::vector<Case> cases = {
      {"player talk", kTalk, kPlayer, "Ana : hola", true, U"Ana : hola", U"hola", 0xFFFFFF, 0},
      {"talk with view_chat off", kTalk, kPlayer, "Ana : hola", false, U"", U"hola", 0, 0},
      {"party with view_chat off", kParty, kPlayer, "Ana : hola", false, U"Ana : hola", U"hola", 0x00FFE4, 0},
      {"shout", kShout, kPlayer, "Ana : hola", true, U"Ana : hola", U"", 0xA7FFD4, 0},
      {"guild", kGuild, kPlayer, "Ana : hola", true, U"Ana : hola", U"hola", 0xFDFF7C, 0},
      {"unknown speaker", kTalk, 99, "Ana : hola", true, U"", U"", 0, 0},
      {"codes kept without links", kTalk, kPlayer, "Ana : |cff00ff00verde|r", true,
       U"Ana : |cff00ff00verde|r", U"|cff00ff00verde|r", 0xFFFFFF, 0},
      {"codes stripped with a link", kGuild, kPlayer, "Ana : " + link, true, marked,
       U" [Espada]", 0xFDFF7C, 1},
      {"notice", kNotice, 0, "|cffff0000Cierre|r", true, U"Cierre", U"", 0xFFE6BA, 0},
      {"no separator", kTalk, kPlayer, "hola", true, U"hola", U"hola", 0xFFFFFF, 0},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.in.viewChat = c.viewChat;
    rig.Receive(c.type, c.vid, c.text);
    if (c.history.empty()) {
      EXPECT_TRUE(rig.log.records.empty()) << c.what;
    } else {
      ASSERT_EQ(rig.log.records.size(), 1u) << c.what;
      EXPECT_EQ(rig.log.records[0].text, c.history) << c.what;
      EXPECT_EQ(rig.log.records[0].colour, c.colour) << c.what;
      EXPECT_EQ(rig.log.records[0].type, c.type) << c.what;
      EXPECT_EQ(rig.log.records[0].links.size(), c.links) << c.what;
      ASSERT_EQ(rig.shown.size(), 1u) << c.what;
      // The serial is what ties a recent line on screen to its record in the history.
      EXPECT_EQ(rig.shown[0].serial, rig.log.records[0].serial) << c.what;
    }
    if (c.bubble.empty()) {
      EXPECT_TRUE(rig.bubbles.empty()) << c.what;
    } else {
      ASSERT_EQ(rig.bubbles.count(c.vid), 1u) << c.what;
      EXPECT_EQ(rig.bubbles[c.vid].text, c.bubble) << c.what;
    }
  }
}

// Party and guild lines are noted for translation, the player's own not;
// the service is the settings' address, else the patch host's.
TEST(ChatIntake, NotesOthersPartyLinesForTheServiceOfTheSettings) {
  Rig rig;
  r6net::Entity own;
  own.vid = 30;
  own.type = 6;
  own.name = "Yo";
  rig.entities.push_back(own);
  r6app::TranslationJobs jobs;
  // The jobs keep the address of this map and not a copy, as the check further down shows, so it
  // has to outlive them.
  const std::map<std::u32string, int> speakers;
  rig.in.translations = &jobs;
  rig.in.mainVid = own.vid;
  rig.in.patchUrl = "http://patch.example:8080/files/";
  rig.in.language = "de";
  rig.in.languageNumber = 2;
  rig.in.speakers = &speakers;
  rig.Receive(kParty, kPlayer, "Ana : hola");
  EXPECT_EQ(jobs.chatRecords.size(), 1u);
  rig.Receive(kGuild, own.vid, "Yo : hola");
  EXPECT_EQ(jobs.chatRecords.size(), 1u) << "the own line is not noted";
  // Without an address in the settings the patch host is used with port 8002, and the patch path
  // is dropped.
  EXPECT_EQ(jobs.base, "http://patch.example:8002/");
  EXPECT_EQ(jobs.language, "de");
  EXPECT_EQ(jobs.languageNumber, 2);
  EXPECT_EQ(jobs.speakers, &speakers);
  rig.in.translateUrl = "http://words.example/t";
  rig.Receive(kTalk, kPlayer, "Ana : hola");
  // The address gets the closing slash it lacked. It is taken over even though this talk line is
  // not noted itself, so a changed setting works from the next line on.
  EXPECT_EQ(jobs.base, "http://words.example/t/");
  EXPECT_EQ(jobs.chatRecords.size(), 1u) << "talk is not noted";
}

TEST(ChatIntake, EmoticonWordsAreTheServersBytes) {
  // The script prints one word per line as hex digits, and a word's row is its index in
  // kEmoticons.
  const r6test::ProcessResult words =
      r6test::RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/emoticon_words.py", {});
  ASSERT_EQ(words.exitCode, 0);
  std::istringstream rows(words.out);
  int index = 0;
  for (std::string hex; std::getline(rows, hex); ++index) {
    std::string bytes;
    // Two digits make one byte. The bound leaves out an odd last character, which could not form a
    // pair.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    // Guards the table access on the next line should the script print more rows than there are
    // emoticons.
    ASSERT_LT(index, 12);
    EXPECT_EQ(r6m::kEmoticons[size_t(index)], bytes) << index;
    Rig rig;
    rig.Receive(kTalk, kPlayer, "Ana : " + bytes);
    EXPECT_EQ(rig.emoticons, (std::vector<std::pair<uint32_t, int>>{{kPlayer, index}})) << index;
    // An emoticon replaces the text: the line leaves neither a record nor a bubble.
    EXPECT_TRUE(rig.log.records.empty());
    EXPECT_TRUE(rig.bubbles.empty());
  }
  // Also catches an empty output, for which the loop above would check nothing.
  EXPECT_EQ(index, 12);

  Rig rig;
  // The trailing space makes the text differ from the word, so this is ordinary talk. It is one of
  // the three records counted below, with the info line and the line without a speaker.
  rig.Receive(kTalk, kPlayer, "Ana : (fish) ");
  rig.Receive(kInfo, kPlayer, "(fish)");     // info lines are never emoticons
  rig.Receive(kTalk, kMonster, "(fish)");    // a monster's without a separator is
  rig.Receive(kTalk, 0, "Ana : (fish)");     // and a line without speaker is text
  EXPECT_EQ(rig.emoticons, (std::vector<std::pair<uint32_t, int>>{{kMonster, 11}}));
  EXPECT_EQ(rig.log.records.size(), 3u);
}

TEST(ChatIntake, MonsterTalkFromTheLanguagesFile) {
  Rig rig;
  // Rows end at '\n' alone, so "Uh" keeps its '\r'. The first tab ends the key and later tabs
  // belong to the text. Of two rows with the same key the later one wins, which is why "Grr" gives
  // "Later\tone".
  rig.files["text/monster_chat.txt"] =
      "Grr\tGru\xC3\xB1ido\nUh\tOh\r\nGrr\tLater\tone\nno tab here\nHola mundo\tHi\n";
  rig.files["locale/en/text/monster_chat.txt"] = "Grr\tGrowl\n";
  rig.Receive(kTalk, kMonster, "Grr");
  EXPECT_TRUE(rig.log.records.empty());  // monsters never enter the history
  EXPECT_EQ(rig.bubbles[kMonster].text, U"Later\tone");
  EXPECT_EQ(r6app::MonsterChatLine(rig.s, rig.in, U"Uh"), U"Oh\r");
  // Runs of spaces count as one and those at the ends are ignored in the lookup. A text that is
  // not found comes back with its spacing unchanged.
  EXPECT_EQ(r6app::MonsterChatLine(rig.s, rig.in, U"  Hola   mundo "), U"Hi");
  EXPECT_EQ(r6app::MonsterChatLine(rig.s, rig.in, U"  nada  aqui "), U"  nada  aqui ");
  // Four lookups have cost a single read, so the table is kept between them.
  EXPECT_EQ(rig.reads, std::vector<std::string>{"text/monster_chat.txt"});
  rig.in.assetLanguage = "es";
  // There is no Spanish file here, and the text of the general one is used.
  EXPECT_EQ(r6app::MonsterChatLine(rig.s, rig.in, U"Grr"), U"Later\tone");
  rig.in.assetLanguage = "en";
  EXPECT_EQ(r6app::MonsterChatLine(rig.s, rig.in, U"Grr"), U"Growl");
  // A language's own file replaces the general table and is not merged with it: "Uh" is missing
  // from the English file and stays as it is.
  EXPECT_EQ(r6app::MonsterChatLine(rig.s, rig.in, U"Uh"), U"Uh");
  // The two changes of language have cost just two more reads together.
  EXPECT_EQ(rig.reads.size(), 3u);
  // A player's talk is never translated.
  rig.Receive(kTalk, kPlayer, "Grr");
  EXPECT_EQ(rig.bubbles[kPlayer].text, U"Grr");
}

TEST(ChatIntake, ChatTypesAreLookedUpByName) {
  // Without a notice type, nothing is a notice: not even a line of type -1.
  Rig rig(TestProfile("NOTICE"));
  rig.Receive(-1, 0, "Aviso");
  // Number 2 has no name in this profile, so the line is stored like one of an unknown type, in
  // white and not in the notice colour.
  rig.Receive(kNotice, 0, "Aviso");
  EXPECT_TRUE(rig.s.notices.empty());
  ASSERT_EQ(rig.log.records.size(), 2u);
  EXPECT_EQ(rig.log.records[1].colour, 0xFFFFFFu);
  Rig noShout(TestProfile("SHOUT"));
  // With the type known a shout gets no bubble, as the routes table shows, so the bubble here
  // proves that the number alone means nothing.
  noShout.Receive(kShout, kPlayer, "Ana : hola");
  EXPECT_EQ(noShout.bubbles.size(), 1u);  // an unknown type takes the default routes
}

TEST(ChatTimeline, RecentLinesKeepSixForTwentySeconds) {
  Rig rig;
  // Seven lines in one update are one more than the screen keeps: "l0" leaves the recent lines but
  // stays in the history.
  for (int i = 0; i < 7; ++i) rig.lines.push_back({kInfo, 0, "l" + std::to_string(i)});
  r6app::UpdateChat(rig.s, rig.in, 0);
  ASSERT_EQ(rig.shown.size(), 6u);
  EXPECT_EQ(rig.shown.front().text, U"l1");
  EXPECT_EQ(rig.log.records.size(), 7u);
  rig.lines.clear();
  rig.Receive(kInfo, 0, "later", 15);
  r6app::UpdateChat(rig.s, rig.in, 20);
  // At exactly 20 s the first lines still show. "later" has pushed out "l1", which leaves "l2" to
  // "l6" and itself.
  EXPECT_EQ(rig.shown.size(), 6u);
  r6app::UpdateChat(rig.s, rig.in, 20.01);
  ASSERT_EQ(rig.shown.size(), 1u);
  EXPECT_EQ(rig.shown[0].text, U"later");
  // Each line's time runs from its own arrival, so the one of second 15 goes just after 35.
  r6app::UpdateChat(rig.s, rig.in, 35.01);
  EXPECT_TRUE(rig.shown.empty());
  EXPECT_EQ(rig.log.records.size(), 8u);
}

TEST(ChatTimeline, TheTickerStepsAndDrains) {
  Rig rig;
  r6m::NoticeView view;
  double now = 0;
  const float dt = 1.0f / 60;
  auto runTo = [&](double until) {
    // The small margin keeps the rounding error of the added steps from causing an extra frame at
    // the end.
    while (now + 1e-9 < until) {
      now += dt;
      r6app::UpdateNotices(rig.s, now, dt, view);
    }
  };
  rig.Receive(kNotice, 0, "uno", 0);
  // The first notice starts one row of 17 pixels before its place and scrolls in from there.
  EXPECT_EQ(rig.s.noticeScroll, -17);
  runTo(0.5);
  rig.Receive(kNotice, 0, "dos", 0.5);  // delays the first step again
  // The first notice alone would have started to move at 1.0. The second, at 0.5, put the start
  // off to 1.5, so nothing has moved yet.
  runTo(1.45);
  EXPECT_EQ(view.scroll, -17);
  EXPECT_EQ(view.lines, (std::vector<std::u32string>{U"uno", U"dos"}));
  runTo(1.8);  // moving since 1.5 at 60 a second: there after 17/60 s
  EXPECT_FLOAT_EQ(view.scroll, 0);
  // Steps start 3 s apart, at 1.5, 4.5 and 7.5, and each takes 17/60 s. The checks therefore stand
  // just before 4.5 and just after 4.783.
  runTo(4.45);
  EXPECT_FLOAT_EQ(view.scroll, 0);
  runTo(4.8);
  EXPECT_FLOAT_EQ(view.scroll, 17);
  runTo(7.8);
  EXPECT_FLOAT_EQ(view.scroll, 34);
  // The next step passes the whole list: both are older than 5 s and go.
  runTo(10.8);
  EXPECT_EQ(view.scroll, -17);
  EXPECT_TRUE(view.lines.empty());
  // With the list empty the scroll must rest at its start value, ready for the next first notice.
  runTo(20);
  EXPECT_EQ(view.scroll, -17);
}

TEST(ChatTimeline, ANoticeStreamKeepsTheNewest) {
  Rig rig;
  for (int i = 0; i < 100; ++i) rig.lines.push_back({kNotice, 0, "n" + std::to_string(i)});
  r6app::UpdateChat(rig.s, rig.in, 0);
  // The limit is 64: of n0 to n99 the oldest 36 are dropped, which leaves n36 at the front.
  ASSERT_EQ(rig.s.notices.size(), r6app::kNoticeLimit);
  EXPECT_EQ(rig.s.notices.front().second, U"n36");
  EXPECT_EQ(rig.s.notices.back().second, U"n99");
}

TEST(ChatTimeline, BigNoticesStayTenSeconds) {
  Rig rig;
  r6m::NoticeView view;
  rig.Receive(kBig, 0, "grande", 0);
  rig.Receive(kBig, 0, "otro", 4);
  // Ten seconds exactly still count as shown. Each big notice has its own time, so the one of
  // second 4 stays until just after 14.
  r6app::UpdateNotices(rig.s, 10, 0.016f, view);
  EXPECT_EQ(view.bigLines, (std::vector<std::u32string>{U"grande", U"otro"}));
  r6app::UpdateNotices(rig.s, 10.01, 0.016f, view);
  EXPECT_EQ(view.bigLines, (std::vector<std::u32string>{U"otro"}));
  r6app::UpdateNotices(rig.s, 14.01, 0.016f, view);
  EXPECT_TRUE(view.bigLines.empty());
}

TEST(ChatTimeline, ClearingKeepsNoticesAndNumbers) {
  Rig rig;
  rig.Receive(kNotice, 0, "aviso");
  rig.Receive(kTalk, kPlayer, "Ana : hola");
  const uint32_t serial = rig.log.serial;
  // The receiving state is not passed in, so the running notices cannot be touched by the
  // clearing.
  r6app::ClearChat(rig.log, rig.bubbles, rig.shown);
  EXPECT_TRUE(rig.log.records.empty());
  EXPECT_TRUE(rig.log.lines.empty());
  EXPECT_TRUE(rig.bubbles.empty());
  EXPECT_TRUE(rig.shown.empty());
  EXPECT_EQ(rig.s.notices.size(), 1u);
  rig.Receive(kInfo, 0, "x");
  // Numbering goes on after the clearing, so a new line never shares its serial with one from
  // before it.
  EXPECT_EQ(rig.log.records.back().serial, serial + 1);
}

}  // namespace
