// Quests and progression: script texts, quest info, confirmations, the card mini-game,
// guild land, the battle pass, dungeons, the event calendar and the server clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "net/server_clock.h"
#include "net/world.h"
#include "tests/net/support/world_rig.h"

namespace {

using r6test::Fields;
using r6test::ProfileOptions;
using r6test::WorldRig;

// Text longer than the width is cut and then has no closing zero; shorter text is padded with
// zeros. TextField("Time", 17) gives 4 letters and 13 zeros, so a field keeps its full width and
// whatever is appended next starts at the right byte.
std::vector<uint8_t> TextField(const std::string& text, size_t width) {
  std::vector<uint8_t> field(width, 0);
  std::copy(text.begin(), text.begin() + long(std::min(text.size(), width)), field.begin());
  return field;
}

// The cast keeps the bit pattern of negative numbers, so -4 goes out as FC FF FF FF.
std::vector<uint8_t> I32(int32_t value) { return r6test::LittleEndian(uint32_t(value), 4); }

// The two vectors must be different objects, because inserting a vector's own range into itself is
// undefined.
void QuestAppend(std::vector<uint8_t>& to, const std::vector<uint8_t>& more) { to.insert(to.end(), more.begin(), more.end()); }

// The messages carry skins 0 to 16. Position 15 still holding skin 15 shows that a full queue
// turns the newcomer away and keeps the oldest, the opposite of the card game's event queue
// further down.
TEST(WorldQuests, ScriptMessagesWaitInAQueueOfSixteen) {
  WorldRig rig;
  // The zero in the middle tells trimming at the end apart from stopping at the first zero. The
  // expected string needs its explicit length of 4 for the same reason, since a plain literal
  // would end after "Hi".
  const std::vector<uint8_t> text = {'H', 'i', 0, '!', 0, 0};
  for (int i = 0; i < 17; ++i) rig.Send("HEADER_GC_SCRIPT", {{"skin", i}}, text);
  ASSERT_EQ(rig.world.scriptMessages.size(), 16u);
  EXPECT_EQ(rig.world.scriptMessages[15].skin, 15);
  EXPECT_EQ(rig.world.scriptMessages[0].text, std::string("Hi\0!", 4));  // trailing zeros go, inner ones stay
  rig.world.scriptMessages.clear();
  rig.Send("HEADER_GC_SCRIPT", {{"skin", 1}});  // nothing after the fixed part
  EXPECT_TRUE(rig.world.scriptMessages.empty());
}

// One quest packet sent to a world that already holds quest 9, and what is left of that quest
// afterwards.
struct QuestCase {
  const char* what;
  int flags;
  // The bytes behind the fixed part. They hold just the fields whose flag is set, packed in a
  // fixed order, so a field's place depends on which flags come before it.
  std::vector<uint8_t> tail;
  bool kept;
  // Compared only when the quest is kept; the removal cases leave it empty.
  r6net::QuestState after;
};

TEST(WorldQuests, QuestInfoFieldsFollowTheirFlags) {
  // Every old value differs from every new one, so the checks can tell a field that was kept from
  // one that was read.
  r6net::QuestState before{"Old title", "Old clock", "Old counter", "old.tga", 5, 6};
  // The complete tail: active byte, title (31), clock name (17), clock value (4), counter name
  // (17), counter value (4) and icon (25), 99 bytes in all. The order of these appends is the wire
  // order and must stay as it is.
  std::vector<uint8_t> all = {1};
  QuestAppend(all, TextField("Wolves", 31));
  QuestAppend(all, TextField("Time", 17));
  QuestAppend(all, I32(90));
  QuestAppend(all, TextField("Killed", 17));
  QuestAppend(all, I32(3));
  QuestAppend(all, TextField("wolf.tga", 25));
  // Thirty-one zeros and then the clock value. The reader has to step over the empty title by its
  // full width, or it would take the -4 from the wrong place.
  std::vector<uint8_t> emptyTitle = TextField("", 31);
  QuestAppend(emptyTitle, I32(-4));
  std::vector<uint8_t> cut = all;
  // The cut comes after 72 bytes, with two of the counter value's four bytes present. The split
  // number reads as 0, neither the sent 3 nor the old 6, while the icon, of which nothing arrived,
  // keeps its old name.
  cut.resize(1 + 31 + 17 + 4 + 17 + 2);

  // Flag 0x01 announces the active byte, 0x02 the title and 0x08 the clock value; 0x7F sets them
  // all. Without 0x01 there is no active byte in the tail and the quest stays, as the clock-only
  // case shows. With 0x01 set, an active byte of 0 or a missing one removes it.
  const QuestCase cases[] = {
      {"inactive quest is removed", 0x01 | 0x02, {0}, false, {}},
      {"active byte missing removes it", 0x01, {}, false, {}},
      {"only the clock value", 0x08, I32(77), true, {"Old title", "Old clock", "Old counter", "old.tga", 77, 6}},
      {"every field", 0x7F, all, true, {"Wolves", "Time", "Killed", "wolf.tga", 90, 3}},
      {"empty title keeps the old one", 0x02 | 0x08, emptyTitle, true,
       {"Old title", "Old clock", "Old counter", "old.tga", -4, 6}},
      {"fields cut by the packet's end", 0x7F, cut, true, {"Wolves", "Time", "Killed", "old.tga", 90, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new rig for each case, so no quest state carries over from the one before.
    WorldRig rig;
    rig.world.quests[9] = before;
    rig.Send("HEADER_GC_QUEST_INFO", {{"index", 9}, {"flag", c.flags}}, c.tail);
    ASSERT_EQ(rig.world.quests.count(9), c.kept ? 1u : 0u);
    // A removed quest has no entry, and at(9) below would throw.
    if (!c.kept) continue;
    const r6net::QuestState& q = rig.world.quests.at(9);
    EXPECT_EQ(q.title, c.after.title);
    EXPECT_EQ(q.clockName, c.after.clockName);
    EXPECT_EQ(q.counterName, c.after.counterName);
    EXPECT_EQ(q.iconFile, c.after.iconFile);
    EXPECT_EQ(q.clockValue, c.after.clockValue);
    EXPECT_EQ(q.counterValue, c.after.counterValue);
  }
  WorldRig rig;
  // 65535 is the largest two-byte index and must stay a positive key. The world holds no quest
  // under it, so this also shows that a packet creates the entry it names.
  rig.Send("HEADER_GC_QUEST_INFO", {{"index", 65535}, {"flag", 0x02}}, TextField("New", 31));
  EXPECT_EQ(rig.world.quests.at(65535).title, "New");
}

// The confirmation is all or nothing: 74 bytes queue one, 73 bytes queue none. This differs from
// the quest info, where a short tail still delivers the fields that fit.
TEST(WorldQuests, QuestConfirmNeedsItsWholeLayout) {
  WorldRig rig;
  r6net::Packet packet = rig.Make("HEADER_GC_QUEST_CONFIRM", {{"msg", "Enter?"}, {"timeout", 30}, {"requestPID", -2}});
  ASSERT_EQ(packet.bytes.size(), 74u);
  rig.Send(packet);
  ASSERT_EQ(rig.world.questConfirms.size(), 1u);
  EXPECT_EQ(rig.world.questConfirms[0].text, "Enter?");
  EXPECT_EQ(rig.world.questConfirms[0].value1, 30);
  EXPECT_EQ(rig.world.questConfirms[0].value2, -2);
  // The same packet is reused one byte shorter, so its length is the only difference between the
  // accepted and the ignored one.
  packet.bytes.pop_back();
  rig.Send(packet);
  EXPECT_EQ(rig.world.questConfirms.size(), 1u);
}

struct CatchKingCase {
  const char* what;
  Fields fields;
  // The packet's total length with its header. The sub-command ends at byte 4, so a length of 4
  // leaves nothing to read after it.
  size_t length;
  // In order: sub, value, a, b, c, flag1, flag2, flag3, besideFive. Rows that leave out the last
  // one expect false.
  r6net::CatchKingEvent event;
  bool queued;
};

// The sub-command and the length together choose the layout. When the bytes do not suffice for a
// sub-command's own layout, or the sub-command has none, the first byte after it lands in c and
// the rest stays zero. A card of 14 bytes with value 20 therefore gives c = 0x14, not value = 20.
TEST(WorldQuests, CatchKingSubCommands) {
  // Fills the four bytes of the value field. Sub-command 4 reads the first two as separate
  // numbers, b = 0x21 and c = 0x22; with only one of them present, 0x21 moves to c.
  const std::vector<uint8_t> bc = {0x21, 0x22, 0, 0};
  // The first row sends flag3 as 9 and expects true, so a flag need not be exactly 1 to count as
  // set.
  const CatchKingCase cases[] = {
      {"card", {{"subheader", 3}, {"value", 1000}, {"a", 1}, {"b", 2}, {"c", 3}, {"flag1", 1}, {"flag3", 9}}, 15,
       {3, 1000, 1, 2, 3, true, false, true}, true},
      {"five beside five", {{"subheader", 3}, {"value", 20}, {"c", 5}, {"flag2", 1}, {"besideFive", 1}}, 15,
       {3, 20, 0, 0, 5, false, true, false, true}, true},
      {"beside five cut off", {{"subheader", 3}, {"value", 20}, {"c", 5}, {"besideFive", 1}}, 14,
       {3, 0, 0, 0, 0x14, false, false, false, false}, true},
      {"card too short", {{"subheader", 3}, {"value", 0x44}}, 14, {3, 0, 0, 0, 0x44, false, false, false}, true},
      {"score", {{"subheader", 1}, {"value", 250}}, 8, {1, 250, 0, 0, 0, false, false, false}, true},
      {"two values", {{"subheader", 4}, {"value", bc}}, 6, {4, 0, 0, 0x21, 0x22, false, false, false}, true},
      {"sub 4 of 5 bytes", {{"subheader", 4}, {"value", bc}}, 5, {4, 0, 0, 0, 0x21, false, false, false}, true},
      {"other", {{"subheader", 9}, {"value", 7}}, 15, {9, 0, 0, 0, 7, false, false, false}, true},
      {"nothing after the sub-command", {{"subheader", 3}}, 4, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorldRig rig;
    r6net::Packet packet = rig.Make("HEADER_GC_MINI_GAME_CATCH_KING", c.fields);
    // Make builds the full layout, and the resize then sets the exact number of bytes the world
    // gets to see.
    packet.bytes.resize(c.length);
    rig.Send(packet);
    ASSERT_EQ(rig.world.catchKingEvents.size(), c.queued ? 1u : 0u);
    // Nothing was queued, so there is no element 0 to compare.
    if (!c.queued) continue;
    const r6net::CatchKingEvent& e = rig.world.catchKingEvents[0];
    EXPECT_EQ(e.sub, c.event.sub);
    EXPECT_EQ(e.value, c.event.value);
    EXPECT_EQ(e.a, c.event.a);
    EXPECT_EQ(e.b, c.event.b);
    EXPECT_EQ(e.c, c.event.c);
    EXPECT_EQ(e.flag1, c.event.flag1);
    EXPECT_EQ(e.flag2, c.event.flag2);
    EXPECT_EQ(e.flag3, c.event.flag3);
    EXPECT_EQ(e.besideFive, c.event.besideFive);
  }
  WorldRig rig;
  // Values 0 to 69 go in and 64 remain, so the six oldest (0 to 5) fall out and 6 comes to the
  // front.
  for (int i = 0; i < 70; ++i) rig.Send("HEADER_GC_MINI_GAME_CATCH_KING", {{"subheader", 1}, {"value", i}});
  ASSERT_EQ(rig.world.catchKingEvents.size(), 64u);
  EXPECT_EQ(rig.world.catchKingEvents.front().value, 6);
}

TEST(WorldQuests, LandListReplacesTheAreas) {
  WorldRig rig;
  // Five leftover areas that must be gone afterwards, which shows that the list is replaced and
  // not extended.
  rig.world.landAreas.resize(5);
  std::vector<uint8_t> tail = rig.gen.Record("TLandArea", {{"w0", 1}, {"w1", 2}, {"w2", 3}, {"w3", 4}, {"w4", 5}, {"w5", -6}});
  QuestAppend(tail, rig.gen.Record("TLandArea", {{"w0", 7}}));
  tail.pop_back();  // the second record is cut
  rig.Send("HEADER_GC_LAND_LIST", {}, tail);
  ASSERT_EQ(rig.world.landAreas.size(), 1u);
  const auto& area = rig.world.landAreas[0];
  EXPECT_EQ(area.w0, 1);
  EXPECT_EQ(area.w1, 2);
  EXPECT_EQ(area.w4, 5);
  EXPECT_EQ(area.w5, -6);
}

TEST(WorldQuests, BattlePassMissionsAndCounters) {
  WorldRig rig;
  // Fills m0 to m12 with base + i, so each field has its own value and a shifted read would show:
  // base 100 gives m12 = 112, base 300 gives m5 = 305. Only m4 is set apart, because it is read as
  // a yes or no.
  auto send = [&](int sub, int base, int m4 = 1) {
    Fields fields = {{"subheader", sub}, {"value", base}};
    for (int i = 0; i <= 12; ++i) fields.push_back({"m" + std::to_string(i), i == 4 ? m4 : base + i});
    rig.Send("HEADER_GC_BATTLEPASS", fields);
  };
  r6net::Packet shortPacket = rig.Make("HEADER_GC_BATTLEPASS", {{"subheader", 0}});
  // At 57 bytes the packet is too short, and even the show request, which uses none of the mission
  // numbers, is not counted.
  shortPacket.bytes.resize(57);
  rig.Send(shortPacket);
  EXPECT_EQ(rig.world.battlePassShows, 0);
  send(0, 0);
  EXPECT_EQ(rig.world.battlePassShows, 1);
  send(2, 100);
  // An m4 of 2 must read as false, so the field is compared with 1 and not merely tested for being
  // nonzero.
  send(2, 200, 2);
  ASSERT_EQ(rig.world.battlePassMissions.size(), 2u);
  EXPECT_EQ(rig.world.battlePassMissions[0].m0, 100);
  EXPECT_EQ(rig.world.battlePassMissions[0].m12, 112);
  EXPECT_TRUE(rig.world.battlePassMissions[0].m4);
  EXPECT_FALSE(rig.world.battlePassMissions[1].m4);
  send(3, 4321);
  EXPECT_EQ(rig.world.battlePassValue, 4321);
  send(8, 0);  // nothing incoming: the missions stay
  EXPECT_EQ(rig.world.battlePassMissions.size(), 2u);
  // Replacing the list takes three steps: 6 starts it, 7 collects missions out of sight and 8 puts
  // them in place of the visible ones. Until the 8 arrives the two old missions stay, which the
  // size check after the 7 relies on.
  send(6, 0);
  send(7, 300);
  EXPECT_EQ(rig.world.battlePassMissions.size(), 2u);
  send(8, 0);
  ASSERT_EQ(rig.world.battlePassMissions.size(), 1u);
  EXPECT_EQ(rig.world.battlePassMissions[0].m5, 305);
  // Sub-command 1 empties the list at once, without the three steps above.
  send(1, 0);
  EXPECT_TRUE(rig.world.battlePassMissions.empty());
  send(5, 0);
  EXPECT_EQ(rig.world.battlePassShows, 1);
}

TEST(WorldQuests, DungeonDescriptions) {
  WorldRig rig;
  // text4 is 20 characters longer than its field and must come back as exactly 100. value6 is
  // negative and number7 has all bits set, so a mix-up of signed and unsigned reading would show.
  Fields info = {{"subheader", 4}, {"id", 31}, {"text0", "Name"}, {"text4", std::string(120, 'x')},
                 {"value6", -7}, {"number7", 0xFFFFFFFFu}};
  r6net::Packet packet = rig.Make("HEADER_GC_DUNGEON_INFO_SYSTEM", info);
  ASSERT_EQ(packet.bytes.size(), 566u);
  // One byte less than 566 and the description is dropped whole.
  packet.bytes.pop_back();
  rig.Send(packet);
  EXPECT_TRUE(rig.world.dungeons.empty());
  rig.Send("HEADER_GC_DUNGEON_INFO_SYSTEM", info);
  ASSERT_EQ(rig.world.dungeons.size(), 1u);
  const auto& d = rig.world.dungeons[0];
  EXPECT_EQ(d.id, 31);
  EXPECT_EQ(d.texts[0], "Name");
  EXPECT_EQ(d.texts[4], std::string(100, 'x'));
  EXPECT_EQ(d.values[6], -7);
  EXPECT_EQ(d.numbers[7], 0xFFFFFFFFu);
  // Sub-command 4 adds a description, 3 counts a request to show the window and 5 empties the
  // list.
  rig.Send("HEADER_GC_DUNGEON_INFO_SYSTEM", {{"subheader", 3}});
  EXPECT_EQ(rig.world.dungeonShows, 1);
  rig.Send("HEADER_GC_DUNGEON_INFO_SYSTEM", {{"subheader", 5}});
  EXPECT_TRUE(rig.world.dungeons.empty());
}

// The number of days in the head is taken from the list itself, so head and contents agree.
// serverNow is the server's time at sending, against which the event times are measured.
std::vector<uint8_t> CalendarLoad(const WorldRig& rig, int serverNow, const std::vector<std::vector<uint8_t>>& days) {
  std::vector<uint8_t> tail = rig.gen.Record(
      "TEventManagerLoad", {{"subheader", rig.gen.Const("EVENT_MANAGER_LOAD")}, {"days", int(days.size())},
                            {"serverNow", serverNow}});
  for (const auto& day : days) QuestAppend(tail, day);
  return tail;
}

// The count is written as given and not derived from the events. It has to match their number,
// because the reader finds the next day only by stepping over that many records.
std::vector<uint8_t> Day(const WorldRig& rig, int day, int count, const std::vector<Fields>& events) {
  std::vector<uint8_t> bytes = rig.gen.Record("TEventManagerDay", {{"day", day}, {"count", count}});
  for (const auto& e : events) QuestAppend(bytes, rig.gen.Record("TEventManagerData", e));
  return bytes;
}

TEST(WorldQuests, CalendarLoadReadsEachDayAfterThePrevious) {
  WorldRig rig;
  // Stale entries, to show that a load replaces the calendar.
  rig.world.calendar.resize(3);
  const int serverNow = 1700000000;
  // Day 4 has no events and adds no entry, yet its head must still be stepped over to reach day 5.
  // Times become local milliseconds as rig.now + (time - serverNow) * 1000, so a start 60 seconds
  // ahead gives rig.now + 60000.
  const auto tail = CalendarLoad(
      rig, serverNow,
      {Day(rig, 4, 0, {}),
       Day(rig, 5, 2,
           {{{"eventID", 40}, {"eventIndex", 1}, {"startTime", serverNow + 60}, {"endTime", 0}, {"empireFlag", 2},
             {"channelFlag", 3}, {"value", std::vector<uint8_t>{1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0}},
             {"eventStatus", 1}, {"startTimeText", "10:00"}, {"endTimeText", "open"}},
            {{"eventID", 41}, {"startTime", -5}, {"endTime", serverNow - 30}}})});
  rig.Send("HEADER_GC_EVENT_MANAGER", {}, tail);
  ASSERT_EQ(rig.world.calendar.size(), 2u);
  const auto& first = rig.world.calendar[0];
  EXPECT_EQ(first.day, 5);
  EXPECT_EQ(first.eventId, 40);
  EXPECT_EQ(first.eventIndex, 1);
  EXPECT_EQ(first.startMs, rig.now + 60000);
  EXPECT_EQ(first.endMs, 0);  // open
  EXPECT_EQ(first.startTime, serverNow + 60);
  EXPECT_EQ(first.values, (std::array<int32_t, 4>{1, 2, 3, 4}));
  EXPECT_TRUE(first.active);
  EXPECT_EQ(first.startText, "10:00");
  EXPECT_EQ(first.endText, "open");
  const auto& second = rig.world.calendar[1];
  EXPECT_EQ(second.startTime, 0);  // negatives are stored as 0 ...
  EXPECT_EQ(second.startMs, rig.now + (int64_t(-5) - serverNow) * 1000);  // ... but count in 64 bits
  EXPECT_EQ(second.endMs, rig.now - 30000);
  EXPECT_FALSE(second.active);
}

TEST(WorldQuests, CalendarStatusUpdatesItsEvents) {
  WorldRig rig;
  const int serverNow = 1000;
  rig.Send("HEADER_GC_EVENT_MANAGER", {},
           CalendarLoad(rig, serverNow, {Day(rig, 1, 2, {{{"eventID", 7}, {"endTimeText", "12:00"}},
                                                          {{"eventID", 8}, {"endTime", 1500}}})}));
  ASSERT_EQ(rig.world.calendar.size(), 2u);
  // Each status carries its own server time of 2000, later than the load's 1000. An end of 2600 is
  // therefore 600 seconds away and gives rig.now + 600000.
  auto status = [&](int id, int active, int end, const char* text) {
    return rig.gen.Record("TEventManagerStatus", {{"subheader", rig.gen.Const("EVENT_MANAGER_EVENT_STATUS")},
                                                  {"eventID", id}, {"active", active}, {"endTime", end},
                                                  {"endTimeText", text}, {"serverNow", 2000}});
  };
  rig.Send("HEADER_GC_EVENT_MANAGER", {}, status(7, 1, 2600, "13:00"));
  EXPECT_TRUE(rig.world.calendar[0].active);
  EXPECT_EQ(rig.world.calendar[0].endMs, rig.now + 600000);
  EXPECT_EQ(rig.world.calendar[0].endTime, 2600);
  EXPECT_EQ(rig.world.calendar[0].endText, "13:00");
  rig.Send("HEADER_GC_EVENT_MANAGER", {}, status(8, 0, 0, ""));
  // Event 8 was loaded with 1500 against a server time of 1000, hence 500 seconds. The text has no
  // such exception: an empty one overwrites the old.
  EXPECT_EQ(rig.world.calendar[1].endMs, rig.now + 500000);  // end time 0 keeps the end
  EXPECT_EQ(rig.world.calendar[1].endText, "");
  // A status one byte short changes nothing.
  auto cut = status(7, 0, 0, "x");
  // This status would switch event 7 off if it were read, so the event still being active proves
  // that it was ignored.
  cut.pop_back();
  rig.Send("HEADER_GC_EVENT_MANAGER", {}, cut);
  EXPECT_TRUE(rig.world.calendar[0].active);
}

TEST(WorldQuests, CalendarNeedsItsRecordSize) {
  // Neither size can carry a reader forward from one event to the next.
  for (const char* line : {"size TEventManagerData 0", "size TEventManagerData -3"}) {
    SCOPED_TRACE(line);
    ProfileOptions options = r6test::SeededOptions();
    options.extraLines = {line};
    WorldRig rig(options);
    rig.world.calendar.resize(1);
    rig.Send("HEADER_GC_EVENT_MANAGER", {}, CalendarLoad(rig, 0, {Day(rig, 1, 1, {{{"eventID", 7}}})}));
    EXPECT_EQ(rig.world.calendar.size(), 1u);
  }
}

// A clock that stands still makes the expected server times exact.
int64_t FixedWallClock() { return 1600000000; }

TEST(WorldQuests, ServerClockFollowsTheTimePacket) {
  // The wall clock is shared by the whole process, not owned by the rig. It has to be put back at
  // the end of this test, or later readers of the clock would still get the fixed time.
  r6net::SetWallClock(&FixedWallClock);
  EXPECT_EQ(r6net::ServerClock(), 1600000000);
  WorldRig rig;
  r6net::Packet shortTime = rig.Make("HEADER_GC_TIME", {{"time", 1600000500u}});
  shortTime.bytes.resize(4);
  rig.Send(shortTime);
  EXPECT_EQ(r6net::ServerClock(), 1600000000);
  rig.Send("HEADER_GC_TIME", {{"time", 1600000500u}});
  EXPECT_EQ(r6net::ServerClock(), 1600000500);
  // The offset becomes 4294967295 - 1600000000 = 2694967295, more than a signed 32-bit number can
  // hold.
  rig.Send("HEADER_GC_TIME", {{"time", 0xFFFFFFFFu}});  // the offset is kept in 64 bits
  EXPECT_EQ(r6net::ServerClock(), 0xFFFFFFFFll);
  // A null function brings the system clock back. From here the time depends on the machine, so
  // only a lower bound can be checked.
  r6net::SetWallClock(nullptr);
  const int64_t system = r6net::ServerClock();
  EXPECT_GT(system, 1700000000);
}

}  // namespace
