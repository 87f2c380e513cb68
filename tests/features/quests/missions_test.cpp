// The mission book without an application: the six server words and their
// token, the window opening by itself, the rows refilled from the records,
// the presses with their questions and the commands they send, the wheel
// and the list drag.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "app/hud/held_presses.h"
#include "app/hud/question_box.h"
#include "features/quests/missions.h"
#include "features/quests/quests_hooks.h"
#include "features/quests/quests_state.h"
#include "tests/app/hud/window_rig.h"

namespace missions_test {

using r6app::MissionData;
using r6app::MissionsWindow;

// "f0#f1#...": a token of the given fields.
std::string Token(const std::vector<std::string>& fields) {
  std::string t;
  // The separator goes before each field but the first, so an empty last field still leaves its
  // '#': {"7", ""} gives "7#", and no fields give an empty token.
  for (size_t i = 0; i < fields.size(); ++i) t += (i ? "#" : "") + fields[i];
  return t;
}

// Sixteen fields of a running mission with id `id`; `extra` follows.
std::vector<std::string> Fields(const std::string& id, std::vector<std::string> extra = {}) {
  // By position: 0 id, 1 book, 2 kind, 3 monster, 4 level range, 5 progress, 6 target, 7 seconds
  // left, 8 unread, 9 completion time, 10 and 11 the quol range, 12 and 13 the experience range,
  // 14 collected, 15 the number of reward pairs that follow. Tests overwrite single positions, so
  // a change of this order breaks them all.
  std::vector<std::string> f = {id, "50001", "0", "101", "5",  "3",  "10", "600",
                                "x",  "",      "0", "0",   "0",  "0",  "0",  "0"};
  f.insert(f.end(), extra.begin(), extra.end());
  return f;
}

// Gives each test a fresh quest state and question box on top of the window rig. Server lines go
// in through Word(), presses and updates through the free functions, and the results are read from
// the window, `sent` and `requests`.
class Missions : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    Create();
    tables.itemTableLooked = true;
    // The book and two reward items are the only ones given a record here. A reward with another
    // vnum, such as 31337, therefore counts as unknown.
    for (uint32_t vnum : {50001u, 27001u, 27002u}) {
      tables.itemTable.items[vnum].icon = "icon/item/" + std::to_string(vnum);
    }
  }

  // One server line through the folder's word handler: whether it was taken.
  bool Word(const std::string& line) {
    // The handler gets the first word apart and the stream placed just behind it, so it reads its
    // own arguments from there.
    std::istringstream in(line);
    std::string word;
    in >> word;
    return r6app::OnMissionCommand(q, Context(), word, in);
  }
  // A reference into the state: `m() = {}` resets the window that the word handler itself works
  // on.
  MissionsWindow& m() { return q.missions; }

  r6app::QuestsState q;
  r6m::QuestionBox question;
};

// The token's fields as the server sends them: too few, a trailing '#',
// reward pairs, malformed and overlong numbers, each cut to its width.
TEST_F(Missions, TokenFieldsAsTheServerSendsThem) {
  // The defaults serve the cases that keep no record, where only the record count is checked.
  struct Case {
    const char* name;
    std::string token;
    bool kept;
    uint32_t id = 0;
    int64_t progress = 0, target = 0;
    std::vector<std::pair<uint32_t, int32_t>> rewards = {};
  };
  // One field short of the sixteen a record needs. The case that adds a '#' shows that a trailing
  // separator does not count as a sixteenth field.
  std::vector<std::string> fifteen = Fields("7");
  fifteen.pop_back();
  std::vector<std::string> threePromised = Fields("7");
  threePromised[15] = "3";
  // Four pairs are promised: item 0, 27001 twice, item -4, and 27002 without its count. Only
  // {27001, 2} may survive.
  std::vector<std::string> pairs = Fields("7", {"0", "5", "27001", "2", "-4", "1", "27002"});
  pairs[15] = "4";
  // The promised count only bounds the reading. With 20 digits in it, the pairs still end where
  // the fields end, at two.
  std::vector<std::string> huge = Fields("7", {"27001", "1", "27002", "3"});
  huge[15] = "99999999999999999999";
  // Reading stops at the first character that is no digit: "abc" gives id 0 and "12abc" gives 12.
  // "zero" gives a target of 0, which is raised to 1, so a target is at least 1.
  std::vector<std::string> malformed = Fields("abc");
  malformed[5] = "12abc";
  malformed[6] = "zero";
  // Twenty digits saturate at the 64-bit bounds. The id keeps the low 32 bits of INT64_MAX,
  // 0xFFFFFFFF; the progress stays INT64_MAX; the negative target ends at 1 like any other below
  // it.
  std::vector<std::string> overlong = Fields("99999999999999999999");
  overlong[5] = "99999999999999999999";
  overlong[6] = "-99999999999999999999";
  // 4294967297 is 2^32 + 1, so the low 32 bits leave id 1. A leading plus sign is accepted.
  std::vector<std::string> wrapped = Fields("4294967297");
  wrapped[5] = "+42";
  const Case cases[] = {
      {"15 fields", Token(fifteen), false},
      {"15 fields and a trailing '#'", Token(fifteen) + "#", false},
      {"16 fields", Token(Fields("7")), true, 7, 3, 10},
      {"16 fields and a trailing '#'", Token(Fields("7")) + "#", true, 7, 3, 10},
      {"three rewards promised, none sent", Token(threePromised), true, 7, 3, 10},
      {"item 0 and below dropped, the last pair incomplete", Token(pairs), true, 7, 3, 10,
       {{27001, 2}}},
      {"a count far beyond the pairs", Token(huge), true, 7, 3, 10, {{27001, 1}, {27002, 3}}},
      {"malformed numbers read as far as they go", Token(malformed), true, 0, 12, 1},
      {"20 digits saturate, then are cut", Token(overlong), true, 0xFFFFFFFFu, INT64_MAX, 1},
      {"an id beyond 32 bits keeps its low bits", Token(wrapped), true, 1, 42, 10},
      {"no token", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m() = {};
    m().view.open = true;  // no opening here
    // The word counts as taken even when its token is dropped; the two results are separate.
    EXPECT_TRUE(Word("UpdateMissionInfo " + c.token));
    ASSERT_EQ(m().records.size(), c.kept ? 1u : 0u);
    if (!c.kept) continue;
    const MissionData& d = m().records[0];
    EXPECT_EQ(d.id, c.id);
    EXPECT_EQ(d.progress, c.progress);
    EXPECT_EQ(d.target, c.target);
    EXPECT_EQ(d.rewards, c.rewards);
  }
  // Every field in its place.
  m() = {};
  m().view.open = true;
  // Each field has a value of its own wherever its type allows, so two swapped fields would show.
  // The 90061 seconds left are stored as an end time on the rig's clock, not as a duration.
  ASSERT_TRUE(Word("UpdateMissionInfo 9#50002#2#0#-3#4#8#90061#unused#1:2:3-4/5/6#10#20#30#40#1#0"));
  ASSERT_EQ(m().records.size(), 1u);
  const MissionData& d = m().records[0];
  EXPECT_EQ(d.book, 50002);
  EXPECT_EQ(d.kind, 2);
  EXPECT_EQ(d.monster, 0);
  EXPECT_EQ(d.levelRange, -3);
  EXPECT_EQ(d.endTime, now + 90061);
  EXPECT_EQ(d.completed, "1:2:3-4/5/6");
  EXPECT_EQ(d.quolMin, 10);
  EXPECT_EQ(d.quolMax, 20);
  EXPECT_EQ(d.expMin, 30);
  EXPECT_EQ(d.expMax, 40);
  EXPECT_TRUE(d.collected);
}

// The other words on the records; other words are not taken and read nothing.
TEST_F(Missions, WordsChangeTheFirstRecordOfTheirId) {
  m().view.open = true;
  // The third line repeats id 1 and must land on the first record, which leaves the order 1, 2, 3.
  for (const char* id : {"1", "2", "1", "3"}) {
    ASSERT_TRUE(Word("UpdateMissionInfo " + Token(Fields(id))));
  }
  // A duplicate of id 1 arrived by hand: the server's words touch the first.
  ASSERT_EQ(m().records.size(), 3u) << "the same id again replaces, not appends";
  // The word handler cannot produce a duplicate itself, so it is appended by hand; the records are
  // now 1, 2, 3, 1.
  m().records.push_back(m().records[0]);
  EXPECT_TRUE(Word("UpdateMissionValue 1 99"));
  EXPECT_EQ(m().records[0].progress, 99);
  // The copy keeps the 3 it got from Fields(), so the value went to the first match alone.
  EXPECT_EQ(m().records[3].progress, 3);
  // An unknown id changes nothing, yet the word still counts as taken and is not passed on to
  // another handler.
  EXPECT_TRUE(Word("UpdateMissionValue 8 99")) << "an id no record has";
  // Despite its name the word fills the completion time text, which is kept as it came and only
  // taken apart when the rows are refilled.
  EXPECT_TRUE(Word("UpdateMissionEndTime 2 14:05:09-03/00/2024"));
  EXPECT_EQ(m().records[1].completed, "14:05:09-03/00/2024");
  EXPECT_TRUE(Word("RewardMissionData 3 1"));
  EXPECT_TRUE(m().records[2].collected);
  // Without its second argument the word clears the flag again; a missing number reads as 0.
  EXPECT_TRUE(Word("RewardMissionData 3"));
  EXPECT_FALSE(m().records[2].collected);
  // Unlike the words that change a value, removal does not stop at the first match: the copy at
  // the end goes too, and 2 and 3 move up.
  EXPECT_TRUE(Word("RemoveMissionData 1"));
  ASSERT_EQ(m().records.size(), 2u) << "every record of the id goes";
  EXPECT_EQ(m().records[0].id, 2u);
  EXPECT_EQ(m().records[1].id, 3u);
  // Replacing keeps the place.
  std::vector<std::string> again = Fields("2");
  again[5] = "77";
  EXPECT_TRUE(Word("UpdateMissionInfo " + Token(again)));
  EXPECT_EQ(m().records[0].progress, 77);
  EXPECT_TRUE(Word("ClearBookMission"));
  EXPECT_TRUE(m().records.empty());

  // "UpdateMission" is the beginning of three real words. Words must match whole, and a refused
  // word must leave the stream untouched for the next handler.
  std::istringstream in("1 2");
  EXPECT_FALSE(r6app::OnMissionCommand(q, Context(), "UpdateMission", in));
  EXPECT_EQ(in.tellg(), 0) << "nothing read";
}

// A new mission opens the window, and asks for the list, only when the
// window is closed and last opened more than 3 s ago; the first at once.
TEST_F(Missions, NewMissionsOpenTheWindowAfterThreeSeconds) {
  // The times are measured against a rig clock at 100: 97.0 is exactly 3.0 s ago and does not open
  // yet, while 96.99 is 3.01 s ago and does.
  struct Case {
    const char* name;
    double lastOpened;  // below -50: never
    bool open;
    bool sameId;
    bool opens;
  };
  const Case cases[] = {
      {"the first mission", -100, false, false, true},
      {"3.0 s after the last opening", 97.0, false, false, false},
      {"3.01 s after", 96.99, false, false, true},
      {"already open", -100, true, false, false},
      {"the same id again", -100, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m() = {};
    sent.clear();
    // The record is put in while the window is open, so this step neither opens it nor sends
    // anything. Closing it afterwards leaves the repeated id as the only reason not to open.
    if (c.sameId) {
      m().view.open = true;
      Word("UpdateMissionInfo " + Token(Fields("5")));
      m().view.open = false;
    }
    // For -100 the field keeps its initial value, which has to count as never opened.
    if (c.lastOpened > -50) m().lastOpened = c.lastOpened;
    m().view.open = c.open;
    // A scrolled position, so that the reset to the first row on opening can be seen.
    m().view.firstRow = 4;
    Word("UpdateMissionInfo " + Token(Fields("5")));
    EXPECT_EQ(m().view.open, c.open || c.opens);
    // The list is asked for exactly when the window opens by itself, once, and not when it was
    // open already.
    EXPECT_EQ(sent, c.opens ? std::vector<std::string>{"/mission_books load"}
                            : std::vector<std::string>{});
    if (c.opens) {
      EXPECT_EQ(m().lastOpened, now);
      EXPECT_EQ(m().view.firstRow, 0);
    }
  }
}

TEST(MissionAmounts, ShortForms) {
  // A suffix is used only where it loses nothing: 2000000 divides by a million, 2500000 only by a
  // thousand, 1500 by neither. Negative amounts stay written out even when they would divide, as
  // -5000 does.
  const std::pair<int64_t, std::u32string> cases[] = {
      {2000000, U"2M"}, {2500000, U"2500k"}, {1500, U"1500"},  {15000, U"15k"},
      {999, U"999"},    {0, U"0"},           {-5000, U"-5000"}, {1000, U"1k"},
      {INT64_MAX, U"9223372036854775807"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(r6app::ShortAmount(value), text) << value;
}

// What a reward icon's request carries back: the item and a count of at
// least 1, each within its width; anything else shows no card.
TEST(MissionAmounts, RewardRequestsReadBack) {
  // Out of range means refused here, not cut: 4294967296 would wrap to item 0 and 2147483648 is
  // one past the largest signed 32-bit count. A mission id in a token, by contrast, keeps its low
  // bits.
  const struct {
    const char* argument;
    bool ok;
    uint32_t vnum, count;
  } cases[] = {
      {"27001 1", true, 27001, 1},          {"4294967295 2147483647", true, 4294967295u, 2147483647},
      {"0 1", false, 0, 0},                 {"27001 0", false, 0, 0},
      {"27001 -3", false, 0, 0},            {"4294967296 1", false, 0, 0},
      {"27001 2147483648", false, 0, 0},    {"99999999999999999999999 1", false, 0, 0},
      {"", false, 0, 0},                    {"27001", false, 0, 0},
  };
  for (const auto& c : cases) {
    uint32_t vnum = 0, count = 0;
    EXPECT_EQ(r6app::ReadMissionReward(c.argument, vnum, count), c.ok) << c.argument;
    // The two outputs are compared only after a success; a refused argument promises nothing about
    // them.
    if (c.ok) {
      EXPECT_EQ(vnum, c.vnum) << c.argument;
      EXPECT_EQ(count, c.count) << c.argument;
    }
  }
}

// The rows refilled from the records: goal, place, progress, state and its
// text, rewards, and the first row's clamp.
TEST_F(Missions, RowsFromTheRecords) {
  r6app::MissionsInputs in;
  // Only book 50001 and monster 101 have names. The others come back empty, which leads to the
  // general title "Misión" and to the monster's number in place of its name.
  in.itemName = [](uint32_t vnum) { return vnum == 50001 ? U"Libro de caza" : U""; };
  in.mobName = [](uint32_t race) { return race == 101 ? U"Lobo" : U""; };
  in.mobWhere = [](uint32_t race) { return race == 101 ? U"Valle" : U""; };
  struct Case {
    const char* name;
    // A plain function pointer is enough because the edits capture nothing. Each one changes the
    // record after the token was read, which reaches values the token would not give.
    void (*edit)(MissionData&);
    std::u32string title, goal, place, progress, stateText;
    int32_t state;
    float fraction;
  };
  // Fields() leaves 600 s, so adding 90061 - 600 leaves 90061 s: one day, one hour and a rest that
  // is dropped. An end at 1e300 is held at the largest 64-bit count of seconds. The server's
  // months start at 0, so "3/0" shows as 03/01, and the month's 1 is added in a wider type:
  // 2147483647 becomes 2147483648. States are 0 running, 1 completed, 2 collected, 3 time over.
  const Case cases[] = {
      {"a named monster with a place", [](MissionData&) {}, U"Libro de caza", U"Caza: Lobo",
       U"Dónde: Valle", U"3 / 10", U"Tiempo restante: 10m 0s", 0, 0.3f},
      {"an unnamed monster, no place",
       [](MissionData& d) { d.monster = 7, d.kind = 1, d.endTime += 90061 - 600; },
       U"Libro de caza", U"Destruye: 7", U"", U"3 / 10", U"Tiempo restante: 1d 1h", 0, 0.3f},
      {"any monster of the kind",
       [](MissionData& d) { d.monster = 0, d.kind = 2, d.levelRange = 5, d.endTime += 3599 - 600; },
       U"Libro de caza", U"Derrota: jefes (\u00B15 niveles)", U"", U"3 / 10",
       U"Tiempo restante: 59m 59s", 0, 0.3f},
      {"an hour", [](MissionData& d) { d.endTime += 3600 - 600; }, U"Libro de caza", U"Caza: Lobo",
       U"Dónde: Valle", U"3 / 10", U"Tiempo restante: 1h 0m", 0, 0.3f},
      {"kinds outside 0..2", [](MissionData& d) { d.kind = 9, d.monster = 0, d.book = 50002; },
       U"Misión", U"Derrota: jefes (\u00B15 niveles)", U"", U"3 / 10", U"Tiempo restante: 10m 0s",
       0, 0.3f},
      {"a negative kind", [](MissionData& d) { d.kind = -4, d.monster = 0; }, U"Libro de caza",
       U"Caza: monstruos (\u00B15 niveles)", U"", U"3 / 10", U"Tiempo restante: 10m 0s", 0, 0.3f},
      {"time over", [](MissionData& d) { d.endTime -= 600; }, U"Libro de caza", U"Caza: Lobo",
       U"Dónde: Valle", U"3 / 10", U"Se acabó el tiempo", 3, 0.3f},
      {"an end far beyond 64 bits", [](MissionData& d) { d.endTime = 1e300; }, U"Libro de caza",
       U"Caza: Lobo", U"Dónde: Valle", U"3 / 10", U"Tiempo restante: 106751991167300d 15h", 0,
       0.3f},
      {"completed with its time",
       [](MissionData& d) { d.progress = 25, d.completed = "14:5:9-3/0/2024"; }, U"Libro de caza",
       U"Caza: Lobo", U"Dónde: Valle", U"10 / 10", U"Completada: 14:05 03/01", 1, 1.0f},
      {"collected, a malformed time",
       [](MissionData& d) { d.progress = 10, d.collected = true, d.completed = "14:05"; },
       U"Libro de caza", U"Caza: Lobo", U"Dónde: Valle", U"10 / 10", U"¡Completada!", 2, 1.0f},
      {"a month that cannot wrap",
       [](MissionData& d) { d.progress = 10, d.completed = "1:2:3-4/99999999999/6"; },
       U"Libro de caza", U"Caza: Lobo", U"Dónde: Valle", U"10 / 10",
       U"Completada: 01:02 04/2147483648", 1, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m() = {};
    // The refill skips a closed window, and an open one also keeps the new mission from sending
    // its request.
    m().view.open = true;
    ASSERT_TRUE(Word("UpdateMissionInfo " + Token(Fields("1"))));
    c.edit(m().records[0]);
    // The end time was set from the same `now` that is passed here, so the remaining time is
    // exact.
    r6app::UpdateMissions(m(), Context(), in, now);
    ASSERT_EQ(m().view.missions.size(), 1u);
    const r6app::MissionsView::Mission& row = m().view.missions[0];
    EXPECT_EQ(row.title, c.title);
    EXPECT_EQ(row.goal, c.goal);
    EXPECT_EQ(row.place, c.place);
    // Progress beyond the target is shown as the target: 25 of 10 reads "10 / 10" with a fraction
    // of 1, while the record keeps 25.
    EXPECT_EQ(row.progress, c.progress);
    EXPECT_EQ(row.stateText, c.stateText);
    EXPECT_EQ(row.state, c.state);
    EXPECT_FLOAT_EQ(row.fraction, c.fraction);
  }
}

TEST_F(Missions, RewardTextsIconsAndTheFirstRow) {
  m().view.open = true;
  // One reward has a count of 0, one an item without a record, one is ordinary; they test the
  // filter and the count separately.
  std::vector<std::string> f = Fields("1", {"27001", "0", "31337", "4", "27002", "5"});
  // Differing bounds print as a range, equal ones as a single amount: 1000000 and 3000000 give "1M
  // - 3M", 1500 twice gives "1500".
  f[10] = "1000000", f[11] = "3000000", f[12] = "1500", f[13] = "1500", f[15] = "3";
  ASSERT_TRUE(Word("UpdateMissionInfo " + Token(f)));
  r6app::UpdateMissions(m(), Context(), {}, now);
  ASSERT_EQ(m().view.missions.size(), 1u);
  const r6app::MissionsView::Mission& row = m().view.missions[0];
  EXPECT_EQ(row.icon, "icon/item/50001");
  EXPECT_EQ(row.title, U"Misión") << "no names known";
  EXPECT_EQ(row.quol, U"Quol: 1M - 3M");
  EXPECT_EQ(row.experience, U"Experiencia: 1500");
  ASSERT_EQ(row.rewards.size(), 2u) << "an item without a record is left out";
  EXPECT_EQ(row.rewards[0].icon, "icon/item/27001");
  // The count of 0 is kept in the row. It becomes 1 only in the request sent when the icon is
  // pressed.
  EXPECT_EQ(row.rewards[0].count, 0);
  EXPECT_EQ(row.rewards[1].vnum, 27002u);
  EXPECT_EQ(row.rewards[1].count, 5);

  // No amounts: no texts. The first row's clamp by the record count.
  struct Clamp {
    size_t records;
    int32_t first, expected;
  };
  for (const Clamp& c : {Clamp{0, 3, 0}, Clamp{1, 3, 0}, Clamp{4, -2, 0}, Clamp{4, 9, 3},
                         Clamp{4, 2, 2}, Clamp{2, INT32_MIN, 0}}) {
    SCOPED_TRACE(std::to_string(c.records) + " records, first " + std::to_string(c.first));
    m().records.assign(c.records, MissionData{});
    m().view.firstRow = c.first;
    r6app::UpdateMissions(m(), Context(), {}, now);
    EXPECT_EQ(m().view.firstRow, c.expected);
    EXPECT_EQ(m().view.count, int32_t(c.records));
    EXPECT_EQ(m().view.missions.size(), c.records);
    if (c.records) {
      // A default record has amounts of 0, for which the text stays empty instead of reading "0".
      EXPECT_TRUE(m().view.missions[0].quol.empty());
    }
  }
  // Closed: nothing refilled.
  m().view.open = false;
  m().records.clear();
  r6app::UpdateMissions(m(), Context(), {}, now);
  // The 2 is left from the last clamp case. Emptying the records while the window is closed must
  // not reach the view.
  EXPECT_EQ(m().view.count, 2);
}

// The presses on the boxes drawn last frame.
TEST_F(Missions, PressesAskBeforeTheirCommands) {
  m().view.open = true;
  // Three missions in three states: id 11 at 3 of 10, id 12 at 10 of 10, id 13 at 10 of 10 and
  // collected.
  std::vector<std::string> running = Fields("11");
  std::vector<std::string> done = Fields("12");
  done[5] = "10";
  std::vector<std::string> collected = Fields("13");
  collected[5] = "10", collected[14] = "1";
  for (const auto& f : {running, done, collected}) Word("UpdateMissionInfo " + Token(f));
  r6app::MissionsButtons& b = m().buttons;
  b.window = {0, 0, 500, 400};
  b.list = {10, 30, 480, 300};
  b.close = {470, 5, 20, 20};
  // Rows drawn from the second mission: row 0 is id 12, row 1 id 13, row 2 past the end.
  b.firstRow = 1;
  // All reward boxes have the same coordinates, as do all abandon boxes. The press must be matched
  // by the address of the box, so the tests pass the element itself and not a copy.
  b.rewardButtons.assign(3, r6m::Box{200, 50, 90, 25});
  b.abandonButtons.assign(3, r6m::Box{200, 80, 90, 25});
  b.rewardIcons.assign(2, r6m::Box{380, 40, 32, 32});
  // Parallel to the icons by index: item and count, the first with a count of 0.
  b.rewardItems = {{27001, 0}, {27002, 4}};
  struct Case {
    const char* name;
    // Points into the buttons' vectors, which therefore must not be resized while the cases are in
    // use.
    const r6m::Box* box;
    bool asks;
    std::string sentOnYes;
  };
  const Case cases[] = {
      {"the reward of a completed mission", &b.rewardButtons[0], true, "/mission_books reward 12"},
      {"the reward already collected", &b.rewardButtons[1], false, ""},
      {"a row past the last mission", &b.rewardButtons[2], false, ""},
      {"abandon", &b.abandonButtons[1], true, "/mission_books delete 13"},
      {"abandon past the last mission", &b.abandonButtons[2], false, ""},
      {"the window", &b.window, false, ""},
      {"the list", &b.list, false, ""},
  };
  for (const Case& c : cases) {
    // Both answers are tried, since an opened question alone does not show that No sends nothing.
    for (bool yes : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (yes ? ", yes" : ", no"));
      question = {};
      sent.clear();
      // The row maps to a mission through the first row drawn: reward button 0 with first row 1 is
      // mission 1, id 12. Button 2 would be mission 3 of three and is ignored.
      r6app::PressMissions(m(), question, Context(), *c.box);
      EXPECT_EQ(question.view.open, c.asks);
      EXPECT_TRUE(sent.empty()) << "nothing before the answer";
      if (!c.asks) continue;
      r6m::PressQuestion(question, Context(), yes ? question.buttons.yes : question.buttons.no);
      EXPECT_EQ(sent, yes ? std::vector<std::string>{c.sentOnYes} : std::vector<std::string>{});
    }
  }
  // The reward of a running mission only clicks.
  b.firstRow = 0;
  question = {};
  r6app::PressMissions(m(), question, Context(), b.rewardButtons[0]);
  EXPECT_FALSE(question.view.open);
  EXPECT_TRUE(sent.empty());
  // A reward icon asks for its item's card, with a count of at least 1.
  for (size_t i = 0; i < 2; ++i) {
    requests.clear();
    r6app::PressMissions(m(), question, Context(), b.rewardIcons[i]);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].name, r6app::kRequestShowMissionReward);
    EXPECT_EQ(requests[0].argument, i == 0 ? "27001 1" : "27002 4");
  }
  r6app::PressMissions(m(), question, Context(), b.close);
  EXPECT_FALSE(m().view.open);
  // The boxes of the last drawing are still filled in, so the list has to go by the open flag.
  EXPECT_TRUE(r6app::MissionsPressList(m()).empty()) << "closed: nothing to press";
}

TEST_F(Missions, PressListOrder) {
  MissionsWindow w;
  EXPECT_TRUE(r6app::MissionsPressList(w).empty());
  w.view.open = true;
  EXPECT_TRUE(r6app::MissionsPressList(w).empty()) << "not drawn yet";
  r6app::MissionsButtons& b = w.buttons;
  // A window box with a size is what marks the window as drawn; before that the list stays empty
  // even when it is open.
  b.window = {0, 0, 10, 10};
  b.rewardButtons.resize(2);
  b.abandonButtons.resize(2);
  b.rewardIcons.resize(1);
  // The buttons and icons come before the list and the window they lie on. The pointers are taken
  // after the vectors got their sizes, so they stay valid.
  const std::vector<const r6m::Box*> expected = {&b.close,          &b.rewardButtons[0],
                                                 &b.rewardButtons[1], &b.abandonButtons[0],
                                                 &b.abandonButtons[1], &b.rewardIcons[0],
                                                 &b.list,           &b.window};
  EXPECT_EQ(r6app::MissionsPressList(w), expected);
}

// The wheel from the row drawn first, rounded halves away from zero,
// within 0 and the missions the drawn rows leave hidden.
TEST(MissionWheel, TurnsByWholeRowsWithinTheList) {
  struct Case {
    float delta;
    int32_t drawnFirst, count, visible;
    int32_t expected;
  };
  // The new row is the drawn one minus the rounded turn, held between 0 and count - visible, or 0
  // if all fit. So 0.5 from row 2 gives 1, and -1.5 from row 1 gives 3, the limit of 6 - 3. Turns
  // of 1e30 exceed any integer and must still land on a bound.
  const Case cases[] = {
      {0.5f, 2, 6, 3, 1},   {-0.5f, 2, 6, 3, 3},  {1.5f, 2, 6, 3, 0},   {-1.5f, 1, 6, 3, 3},
      {0.49f, 2, 6, 3, 2},  {-9, 0, 6, 3, 3},     {-9, 0, 6, 2, 4},     {9, 2, 6, 3, 0},
      {-1, 0, 2, 3, 0},     {-1e30f, 0, 12, 3, 9}, {1e30f, 5, 12, 3, 0},
      // A turn that is no finite number moves nothing.
      {std::numeric_limits<float>::infinity(), 2, 6, 3, 2},
      {-std::numeric_limits<float>::infinity(), 2, 6, 3, 2},
      {std::numeric_limits<float>::quiet_NaN(), 2, 6, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.delta) + " from " + std::to_string(c.drawnFirst));
    MissionsWindow w;
    w.view.open = true;
    w.view.count = c.count;
    w.view.firstRow = 99;  // the drawn row counts, not the view's
    w.buttons.firstRow = c.drawnFirst;
    w.buttons.visibleRows = c.visible;
    w.buttons.list = {100, 100, 200, 100};
    // The point is the list's top left corner, which counts as inside, unlike the right and bottom
    // edges below.
    EXPECT_TRUE(r6app::WheelMissions(w, 100, 100, c.delta));
    EXPECT_EQ(w.view.firstRow, c.expected);
  }
  MissionsWindow w;
  w.view.open = true;
  w.buttons.list = {100, 100, 200, 100};
  EXPECT_FALSE(r6app::WheelMissions(w, 300, 150, 1)) << "the right edge is outside";
  EXPECT_FALSE(r6app::WheelMissions(w, 150, 200, 1)) << "the bottom edge is outside";
  w.view.open = false;
  EXPECT_FALSE(r6app::WheelMissions(w, 150, 150, 1));
}

TEST(MissionDrag, OnlyTheListWithHiddenRowsDrags) {
  MissionsWindow w;
  w.view.open = true;
  // Five missions with three rows drawn leave two hidden, which gives the upper bound of 2.
  w.view.count = 5;
  w.buttons.firstRow = 1;
  w.buttons.visibleRows = 3;
  w.buttons.rowHeight = 85;
  w.buttons.rewardButtons.resize(1);
  r6m::ListScroll s;
  int32_t* first = nullptr;
  EXPECT_FALSE(r6app::MissionsListDrag(w, &w.buttons.rewardButtons[0], s, first));
  EXPECT_FALSE(r6app::MissionsListDrag(w, nullptr, s, first));
  ASSERT_TRUE(r6app::MissionsListDrag(w, &w.buttons.list, s, first));
  // The drag gets the address of the view's own field, so the caller can store the new row
  // straight into the window.
  EXPECT_EQ(first, &w.view.firstRow);
  EXPECT_EQ(s.first, 1);
  EXPECT_EQ(s.lo, 0);
  EXPECT_EQ(s.hi, 2);
  EXPECT_EQ(s.rowHeight, 85);
  EXPECT_EQ(s.threshold, 0);
  // A drag of 1.5 rows down shows earlier rows, rounded away from zero.
  r6m::ListDrag drag;
  r6m::DragList(drag, true, 500, 500, s);
  // 1.5 × 85 is 127.5 pixels. From row 1, two rows back would be -1 and two rows on would be 3, so
  // the bounds 0 and 2 decide.
  EXPECT_EQ(r6m::DragList(drag, true, 500 + 1.5f * 85, 500, s), 0);
  EXPECT_EQ(r6m::DragList(drag, true, 500 - 1.5f * 85, 500, s), 2);
  w.view.count = 3;
  EXPECT_FALSE(r6app::MissionsListDrag(w, &w.buttons.list, s, first)) << "nothing hidden";
}

}  // namespace missions_test
