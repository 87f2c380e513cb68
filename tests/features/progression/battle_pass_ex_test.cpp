// The extended battle pass without an application: its words through the
// folder's handler, the reward tokens against the C library's sscanf, the
// opening's request, the view rebuilt each frame, the drawn boxes, the
// presses, the wheel and the list drag.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "app/hud/held_presses.h"
#include "features/progression/battle_pass_ex.h"
#include "features/progression/progression_hooks.h"
#include "features/progression/progression_state.h"
#include "net/world_trade_records.h"
#include "tests/app/hud/window_rig.h"
#include "tests/ui/kit/widget_art.h"
#include "tests/support/run_process.h"
#include "tests/ui/kit/recorded_quads.h"
#include "ui/kit/pass_gauge.h"
#include "ui/kit/text_codec.h"

namespace battle_pass_ex_test {

using r6app::PassExMission;
using r6app::ProgressionState;
using r6m::Box;

// The fixture drives the window the way a running game would: Word feeds server lines into the
// state, Open sends the request, and Frame rebuilds the view and draws it. Presses, wheel and drag
// work on the boxes the last Frame left in p.passEx.buttons, so a test calls Frame after changing
// the state and before using a box.
class PassEx : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    r6test::AddClassicArt(files);
    r6test::AddKitArt(files);
    Create(720);
    tables.itemTableLooked = true;
    tables.itemTable.items[30001].icon = "icon/item/30001";
    tables.itemTable.items[30001].size = 2;
    tables.itemTable.items[30002].icon = "icon/item/30002";
    tables.itemTable.items[30002].size = 7;  // clamped to 3
    hud.gameStrings["BATTLEPASS_TIME_FORMAT"] = U"%dd %02dh %02dm %02ds";
  }

  // One server line through the folder's word handler.
  void Word(const std::string& line) {
    // The command word is taken off the stream first; the handler gets the same stream standing at
    // the arguments.
    std::istringstream in(line);
    std::string word;
    in >> word;
    r6app::ProgressionCommand(p, Context(), word, in);
  }
  // `n` missions of kind 7, order i, target 10, progress i.
  void Missions(int n) {
    // The numbers after the rewards are progress, target, detail and order. Mission i gives i + 1
    // pieces of item 30001, so a reward count tells which mission a row shows.
    for (int i = 0; i < n; ++i) {
      Word("BattlePassAppendMission 7 30001|" + std::to_string(i + 1) + " " + std::to_string(i) +
           " 10 0 " + std::to_string(i));
    }
  }
  // The update must come first: the drawing takes the view it rebuilt and writes the boxes that
  // presses are compared with.
  void Frame() {
    r6app::UpdateBattlePassEx(p.passEx, Context(), names);
    r6app::DrawBattlePassEx(hud, 2, shaders, 1280, 720, p.passEx.view, p.passEx.buttons);
  }
  void Open() { r6app::OpenBattlePassEx(p.passEx, Context()); }

  ProgressionState p;
  // Empty unless a test fills in a lookup, so the frames also have to work without names or a
  // clock.
  r6app::PassNames names;
};

// A newline at the end of the text adds no empty last line, so the count matches the lines
// printed.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Writes rewards in the oracle's own form, for example "30001 2;30002 1", so both sides compare as
// plain text.
std::string Pairs(const r6app::PassRewards& rewards) {
  std::string out;
  for (const auto& [item, count] : rewards) {
    out += (out.empty() ? "" : ";") + std::to_string(item) + " " + std::to_string(count);
  }
  return out;
}

// The four tokens and thousands of generated ones: what the C
// library reads in range, out-of-range entries skipped like malformed ones.
TEST(PassExRewards, TokensReadAsTheCLibraryReadsThemInRange) {
  // The oracle prints one line per token: the token, a tab, then the pairs expected from it. The
  // argument asks for 4000 generated tokens, and the fixed ones come on top, hence more than 4000
  // lines below.
  const r6test::ProcessResult oracle = r6test::RunPython(
      std::string(R6M_TEST_SOURCE_DIR) + "/reward_oracle.py", {"4000"});
  ASSERT_EQ(oracle.exitCode, 0);
  const std::vector<std::string> lines = Lines(oracle.out);
  ASSERT_GT(lines.size(), 4000u);
  for (const std::string& line : lines) {
    const size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    // Everything after the first tab is the expectation, which may be empty when no entry of the
    // token counts.
    const std::string token = line.substr(0, tab);
    EXPECT_EQ(Pairs(r6app::PassExRewardList(token)), line.substr(tab + 1)) << token;
  }
}

// The table covers kinds 0 to 24, so -1 and 25 are the nearest numbers outside it. A kind without
// a sub-key, such as 13, holds a null pointer there, which must not be read as text.
TEST(PassExKinds, NumbersOutsideTheTableAreKindNone) {
  EXPECT_STREQ(r6app::PassExKindOf(-1).picture, "none");
  EXPECT_STREQ(r6app::PassExKindOf(25).key, "MISSION_NONE");
  EXPECT_STREQ(r6app::PassExKindOf(24).key, "MISSION_KILLPLAYER");
  EXPECT_STREQ(r6app::PassExKindOf(17).subKey, "MISSION_REFINE_ITEM_SUB");
  EXPECT_EQ(r6app::PassExKindOf(13).subKey, nullptr);
}

// The five words on one state, as the server sends them in turn.
TEST_F(PassEx, WordsFillTheState) {
  // Of the four entries, 0|5 is dropped for its item number and abc because it is malformed, which
  // leaves two rewards. The numbers after them are progress 3, target 10, detail 101 and order 2.
  Word("BattlePassAppendMission 10 30001|2#0|5#abc#30002|1 3 10 101 2");
  Word("BattlePassAppendMission 10 Empty 1 5 0 1");
  Word("BattlePassAppendMission 3");  // missing numbers are 0
  ASSERT_EQ(p.passEx.missions.size(), 3u);
  EXPECT_EQ(Pairs(p.passEx.missions[0].rewards), "30001 2;30002 1");
  EXPECT_EQ(p.passEx.missions[0].detail, 101);
  EXPECT_EQ(p.passEx.missions[0].order, 2);
  EXPECT_TRUE(p.passEx.missions[1].rewards.empty());
  EXPECT_EQ(p.passEx.missions[2].target, 0);
  // One word on two missions of its kind; a kind no mission has changes nothing.
  Word("BattlePassSetMission 10 7");
  Word("BattlePassSetMission 22 9");
  EXPECT_EQ(p.passEx.missions[0].progress, 7);
  EXPECT_EQ(p.passEx.missions[1].progress, 7);
  EXPECT_EQ(p.passEx.missions[2].progress, 0);
  // The word carries the seconds left, but the state keeps the moment of the end, so the countdown
  // runs on without further words.
  Word("BattlePassSetStatus 1 3600 30002|4");
  EXPECT_EQ(p.passEx.status, 1);
  EXPECT_EQ(p.passEx.end, now + 3600);
  EXPECT_EQ(Pairs(p.passEx.rewards), "30002 4");
  // This shorter word changes the status and leaves the pass rewards as they were.
  Word("BattlePassSetStatusEx 0");
  EXPECT_EQ(p.passEx.status, 0);
  EXPECT_EQ(Pairs(p.passEx.rewards), "30002 4");
  // Status 2: every mission complete, the pass rewards emptied, an hour left.
  Word("BattlePassSetStatus 2 3600 Empty");
  for (const PassExMission& m : p.passEx.missions) EXPECT_EQ(m.progress, m.target);
  EXPECT_TRUE(p.passEx.rewards.empty());
  EXPECT_EQ(p.passEx.end, now + 3600);
  Word("BattlePassClear");
  EXPECT_TRUE(p.passEx.missions.empty());
}

TEST_F(PassEx, OpeningAsksOncePerRunAndBringsTheNoticeBack) {
  Open();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/battle_pass info"});
  p.passEx.noticeClosed = true;
  p.passEx.view.open = false;
  // The first Sent() has already emptied the record, so the check below sees just what this second
  // opening sends.
  Open();
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(p.passEx.view.open);
  EXPECT_FALSE(p.passEx.noticeClosed);
}

TEST_F(PassEx, ScrollAndSelectionStayInRange) {
  Missions(7);
  Open();
  // Both values lie past the end. Seven missions in five rows allow a scroll of at most 7 - 5 = 2,
  // and the last mission has index 6.
  p.passEx.scroll = 4;
  p.passEx.selected = 40;
  Frame();
  EXPECT_EQ(p.passEx.scroll, 2);
  EXPECT_EQ(p.passEx.selected, 6);
  ASSERT_EQ(p.passEx.view.rows.size(), 5u);
  // Rows show missions 2 to 6: progress 2 .. 6 of 10.
  EXPECT_FLOAT_EQ(p.passEx.view.rows[0].fraction, 0.2f);
  EXPECT_FLOAT_EQ(p.passEx.view.rows[4].fraction, 0.6f);
  // The selection is an index into the missions, not the rows: mission 6 less scroll 2 is row 4.
  EXPECT_TRUE(p.passEx.view.rows[4].selected);
  // Row 0 shows mission 2, which gives 2 + 1 = 3 pieces; the two cells are the size of item 30001.
  EXPECT_EQ(p.passEx.view.rows[0].rewards[0].count, 3);
  EXPECT_EQ(p.passEx.view.rows[0].rewards[0].cells, 2);
}

// Missions of one order keep their places frame after frame, so the
// selection stays on its mission.
TEST_F(PassEx, EqualOrdersKeepTheirPlacesOverFrames) {
  // Forty missions share three orders, and each has its own progress, which serves as its name in
  // the checks below.
  for (int i = 0; i < 40; ++i) {
    Word("BattlePassAppendMission " + std::to_string(i % 25) + " Empty " + std::to_string(i) +
         " 100 0 " + std::to_string(i % 3));
  }
  Open();
  p.passEx.selected = 17;
  Frame();
  // Copied after the first Frame, since that one sorts the list. Order 0 takes places 0 to 13, so
  // place 17 is the fourth mission of order 1, the one with progress 10.
  const PassExMission chosen = p.passEx.missions[17];
  for (int frame = 0; frame < 100; ++frame) {
    Frame();
    ASSERT_EQ(p.passEx.missions[17].progress, chosen.progress) << "frame " << frame;
  }
  for (size_t i = 1; i < p.passEx.missions.size(); ++i) {
    // Within one order the progress must rise, because the missions arrived that way; a sort that
    // is not stable could break this.
    const PassExMission& a = p.passEx.missions[i - 1];
    const PassExMission& b = p.passEx.missions[i];
    ASSERT_TRUE(a.order < b.order || (a.order == b.order && a.progress < b.progress)) << i;
  }
}

// The selected mission's table by kind: its sub-key line, amounts, percent.
TEST_F(PassEx, MissionLinesByKind) {
  // Some strings end in a colon, with or without a space before it, and some have none; the labels
  // expected below are bare in each case.
  hud.gameStrings["MISSION_MONSTER_SUB"] = U"Monstruo:";
  hud.gameStrings["MISSION_DUNGEON_SUB"] = U"Mazmorra:";
  hud.gameStrings["MISSION_REFINE_ITEM_SUB"] = U"Objeto";
  hud.gameStrings["MISSION_SUB_ALL"] = U"Todos";
  hud.gameStrings["MISSION_REMAINING"] = U"Meta :";
  hud.gameStrings["MISSION_COMPLETED"] = U"Hecho";
  // The text holds a backslash and the letter n, not a real line break. Two of these in a row must
  // give an empty line between the words.
  hud.gameStrings["MISSION_PLAYTIME_DESC"] = U"Juega\\n\\nmucho";
  // An unknown number gives an empty name. The row with detail 999 thus shows an empty value,
  // while detail 0 shows the word for all.
  names.mobName = [](uint32_t race) { return race == 101 ? U"Lobo" : U""; };
  names.itemName = [](uint32_t vnum) { return vnum == 30001 ? U"Espada" : U""; };
  struct Case {
    const char* mission;  // kind rewards progress target detail order
    std::vector<std::u32string> labels, values;
    std::vector<uint32_t> colours;
    float fraction;
  };
  // The amount done turns green once it reaches the target, and the percent line turns green at
  // 100. The percent is cut to a whole number: 1234567 of 1500000 is 82.3, shown as 82. For times,
  // 200000 seconds are 2 days, 7 hours, 33 minutes and 20 seconds.
  const Case cases[] = {
      {"10 Empty 5 20 101 0", {U"Monstruo", U"Meta", U"Hecho", U"Progreso"},
       {U"Lobo", U"20", U"5", U"25 %"}, {0xFF6A5A, 0xFFFFFF, 0xFFFFFF, 0xFFC75A}, 0.25f},
      {"10 Empty 5 20 0 0", {U"Monstruo", U"Meta", U"Hecho", U"Progreso"},
       {U"Todos", U"20", U"5", U"25 %"}, {0xFF6A5A, 0xFFFFFF, 0xFFFFFF, 0xFFC75A}, 0.25f},
      {"10 Empty 5 20 999 0", {U"Monstruo", U"Meta", U"Hecho", U"Progreso"},
       {U"", U"20", U"5", U"25 %"}, {0xFF6A5A, 0xFFFFFF, 0xFFFFFF, 0xFFC75A}, 0.25f},
      // A sub-key without its colon: the separator the line adds is cut.
      {"6 Empty 1 1 66 0", {U"Mazmorra", U"Meta", U"Hecho", U"Progreso"},
       {U"Devil Tower", U"1", U"1", U"100 %"}, {0xFF6A5A, 0xFFFFFF, 0x9CFF8C, 0x9CFF8C}, 1},
      {"6 Empty 1 1 5 0", {U"Mazmorra", U"Meta", U"Hecho", U"Progreso"},
       {U"None", U"1", U"1", U"100 %"}, {0xFF6A5A, 0xFFFFFF, 0x9CFF8C, 0x9CFF8C}, 1},
      {"17 Empty 0 3 30001 0", {U"Objeto", U"Meta", U"Hecho", U"Progreso"},
       {U"Espada", U"3", U"0", U"0 %"}, {0xFF6A5A, 0xFFFFFF, 0xFFFFFF, 0xFFC75A}, 0},
      // Amounts in seconds through the time template; the percent capped.
      {"13 Empty 200000 90061 0 0", {U"Meta", U"Hecho", U"Progreso"},
       {U"1d 01h 01m 01s", U"2d 07h 33m 20s", U"100 %"}, {0xFFFFFF, 0x9CFF8C, 0x9CFF8C}, 1},
      {"7 Empty 1234567 1500000 0 0", {U"Meta", U"Hecho", U"Progreso"},
       {U"1.500.000", U"1.234.567", U"82 %"}, {0xFFFFFF, 0xFFFFFF, 0xFFC75A}, 0.82f},
      // Target 0: done, yet 0 percent.
      {"7 Empty 0 0 0 0", {U"Meta", U"Hecho", U"Progreso"}, {U"0", U"0", U"0 %"},
       {0xFFFFFF, 0x9CFF8C, 0xFFC75A}, 0},
      // Past 64 bits times 100: no overflow.
      {"7 Empty 9000000000000000000 1 0 0", {U"Meta", U"Hecho", U"Progreso"},
       {U"1", U"9.000.000.000.000.000.000", U"100 %"}, {0xFFFFFF, 0x9CFF8C, 0x9CFF8C}, 1},
  };
  Open();
  for (const Case& k : cases) {
    Word("BattlePassClear");
    Word(std::string("BattlePassAppendMission ") + k.mission);
    Frame();
    const auto& info = p.passEx.view.missionInfo;
    // The loop runs over the view's lines and indexes the expected ones with the same number, so a
    // differing count has to stop the test here.
    ASSERT_EQ(info.size(), k.labels.size()) << k.mission;
    for (size_t i = 0; i < info.size(); ++i) {
      EXPECT_EQ(info[i].label, k.labels[i]) << k.mission << " line " << i;
      EXPECT_EQ(info[i].value, k.values[i]) << k.mission << " line " << i;
      EXPECT_EQ(info[i].colour, k.colours[i]) << k.mission << " line " << i;
    }
    EXPECT_FLOAT_EQ(p.passEx.view.missionFraction, k.fraction) << k.mission;
  }
  Word("BattlePassClear");
  Word("BattlePassAppendMission 13 Empty 0 1 0 0");
  Frame();
  EXPECT_EQ(p.passEx.view.description, (std::vector<std::u32string>{U"Juega", U"", U"mucho"}));
  EXPECT_EQ(p.passEx.view.icon, "playtime");
  // Cleared: no picture, title, table, gauge or description.
  Word("BattlePassClear");
  Frame();
  EXPECT_EQ(p.passEx.view.icon, "none");
  EXPECT_TRUE(p.passEx.view.missionTitle.empty());
  EXPECT_TRUE(p.passEx.view.missionInfo.empty());
  EXPECT_EQ(p.passEx.view.missionFraction, 0);
  EXPECT_TRUE(p.passEx.view.description.empty());
}

TEST(PassExText, ColourCodes) {
  struct Case {
    std::u32string in, out;
    uint32_t colour;
  };
  // A code is ten characters: the bar, the letter c in either case, and eight hexadecimal digits.
  // The first two digits are dropped and the other six become the colour, so FF9CFF8C gives
  // 0x9CFF8C.
  const Case cases[] = {
      {U"|cFF9CFF8CActivo", U"Activo", 0x9CFF8C},
      {U"|Cffff6a5aX: y", U"X: y", 0xFF6A5A},
      {U"|cFF9CFF8C", U"", 0x9CFF8C},
      {U"|cFF9CFF8", U"|cFF9CFF8", 0xFFFFFF},  // nine characters: no code
      {U"|xFF9CFF8CA", U"|xFF9CFF8CA", 0xFFFFFF},
      {U"|cFFzzFF8CA", U"|cFFzzFF8CA", 0xFFFFFF},  // not hexadecimal: left alone
      {U"Activo", U"Activo", 0xFFFFFF},
  };
  for (const Case& k : cases) {
    // White goes in, so the cases without a valid code show that the caller's colour is left
    // untouched.
    uint32_t colour = 0xFFFFFF;
    EXPECT_EQ(r6app::PassExColored(k.in, colour), k.out) << r6m::EncodeUtf8(k.in);
    EXPECT_EQ(colour, k.colour) << r6m::EncodeUtf8(k.in);
  }
}

TEST_F(PassEx, TimeLeftFillsTheTemplate) {
  EXPECT_EQ(r6app::PassExTime(hud, 90061), U"1d 01h 01m 01s");
  EXPECT_EQ(r6app::PassExTime(hud, -5), U"0d 00h 00m 00s");
  // Without the template the key itself is the text, with no numbers filled in.
  hud.gameStrings.erase("BATTLEPASS_TIME_FORMAT");
  EXPECT_EQ(r6app::PassExTime(hud, 90061), U"BATTLEPASS_TIME_FORMAT");
}

// Grouping against Python's own thousands separator.
TEST(PassExText, NumbersGroupAsPythonGroupsThem) {
  // The oracle raises negative numbers to 0, so -7 has to read "0". The values around 999 and 1000
  // test where the first separator appears, and INT64_MAX the longest number.
  const std::vector<int64_t> numbers = {0,       5,        999,           1000,
                                        1234567, 1500000,  -7,            999999999999,
                                        100000,  12345678, INT64_MAX};
  std::string input;
  for (int64_t n : numbers) input += std::to_string(n) + "\n";
  const r6test::ProcessResult oracle = r6test::RunProcess(
      {"/usr/bin/python3", "-c",
       "import sys\nfor l in sys.stdin: print('{:,}'.format(max(int(l), 0)).replace(',', '.'))"},
      input);
  ASSERT_EQ(oracle.exitCode, 0);
  const std::vector<std::string> expected = Lines(oracle.out);
  ASSERT_EQ(expected.size(), numbers.size());
  for (size_t i = 0; i < numbers.size(); ++i) {
    EXPECT_EQ(r6m::EncodeUtf8(r6app::PassExNumber(numbers[i])), expected[i]) << numbers[i];
  }
}

// The pass line's month and year in the zone's local time, on both sides of
// a year's end, against Python's local time under the same zone.
TEST_F(PassEx, PassLineTakesTheLocalMonth) {
  for (int m = 1; m <= 12; ++m) {
    const std::string key = "EVENT_MONTH_" + std::to_string(m);
    hud.gameStrings[key] = U"M" + r6m::DecodeUtf8(std::to_string(m));
  }
  const char* saved = std::getenv("TZ");
  // The value is copied because setenv may overwrite or free the text getenv pointed to. The
  // pointer itself serves later just to tell a zone that was set from none.
  const std::string savedTz = saved ? saved : "";
  const std::time_t instant = 1767222000;  // 2025-12-31 23:00 UTC
  Missions(1);
  Open();
  // At this instant it is still December 2025 in UTC and Los Angeles, but 08:00 on 1 January 2026
  // in Tokyo, so the expected values are "M12 2025" and "M1 2026".
  for (const char* zone : {"UTC", "Asia/Tokyo", "America/Los_Angeles"}) {
    setenv("TZ", zone, 1);
    // The C library takes up a changed TZ for certain only after tzset, so it runs before the view
    // is rebuilt and again after the old zone is restored.
    tzset();
    const r6test::ProcessResult oracle = r6test::RunProcess(
        {"/usr/bin/python3", "-c",
         "import time\nt = time.localtime(" + std::to_string(instant) +
             ")\nprint('M%d %d' % (t.tm_mon, t.tm_year))"});
    names.wallClock = [instant] { return instant; };
    Frame();
    ASSERT_EQ(p.passEx.view.passInfo.size(), 5u);
    EXPECT_EQ(p.passEx.view.passInfo[0].label, U"Pase");
    // The oracle's print ends its line, so the same newline is added to the value before
    // comparing.
    EXPECT_EQ(r6m::EncodeUtf8(p.passEx.view.passInfo[0].value) + "\n", oracle.out) << zone;
  }
  // The zone belongs to the whole process, so tests that run later would otherwise see the last
  // one set here.
  if (saved) setenv("TZ", savedTz.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

TEST_F(PassEx, PassTableStatusAndTimeLeft) {
  hud.gameStrings["MISSION_STATUS_ACTIVE"] = U"|cFF9CFF8CEstado: Activo";
  hud.gameStrings["MISSION_STATUS_NOT_ACTIVE"] = U"Inactivo";
  Missions(2);
  Word("BattlePassSetStatus 1 90061 Empty");
  Open();
  now += 0.9;  // 90060.1 s left, truncated
  Frame();
  // A reference into the view: it shows the new lines after the second Frame without being fetched
  // again.
  const auto& info = p.passEx.view.passInfo;
  // The string reads "Estado: Activo" behind its colour code; the value is the part after the
  // colon, and the code moves into the line's colour.
  EXPECT_EQ(info[1].value, U"Activo");
  EXPECT_EQ(info[1].colour, 0x9CFF8Cu);
  EXPECT_EQ(info[2].value, U"2");
  EXPECT_EQ(info[3].value, U"0");
  EXPECT_EQ(info[3].colour, 0xFFFFFFu);
  EXPECT_EQ(info[4].value, U"1d 01h 01m 00s");
  Word("BattlePassSetStatusEx 0");
  Frame();
  EXPECT_EQ(info[1].value, U"Inactivo");
  EXPECT_EQ(info[1].colour, 0xFFFFFFu);
}

// The notice: once asked, with missions, while not active, until closed.
TEST_F(PassEx, NoticeRules) {
  // Sets the flag directly instead of calling Open, so the window is shown while the request has
  // not been sent.
  p.passEx.view.open = true;
  Missions(1);
  Frame();
  EXPECT_FALSE(p.passEx.view.notice) << "not asked yet";
  Open();
  Frame();
  EXPECT_TRUE(p.passEx.view.notice);
  p.passEx.noticeClosed = true;
  Frame();
  EXPECT_FALSE(p.passEx.view.notice);
  Open();
  Frame();
  EXPECT_TRUE(p.passEx.view.notice) << "back at the next opening";
  Word("BattlePassSetStatusEx 1");
  Frame();
  EXPECT_FALSE(p.passEx.view.notice);
  Word("BattlePassSetStatusEx 0");
  Word("BattlePassClear");
  Frame();
  EXPECT_FALSE(p.passEx.view.notice) << "no missions";
}

// The gauge's shapes: nothing filled below a pixel, the shine's size.
TEST(PassGauge, ShapesForFractions) {
  // The filled part can be 132 - 2 * 2.5 = 127 wide, so one half gives 63.5 and 1.2 is capped at
  // 127. A fraction of 0.004 gives 0.508, less than a pixel, and draws no fill; neither does NAN.
  const Box box{10, 20, 132, 10};
  struct Case {
    float fraction;
    size_t shapes;
    float fillWidth;
  };
  const Case cases[] = {{0, 2, 0}, {0.004f, 2, 0}, {0.5f, 4, 63.5f}, {1.2f, 4, 127}, {NAN, 2, 0}};
  for (const Case& k : cases) {
    const auto shapes = r6m::PassGaugeShapes(box, k.fraction);
    ASSERT_EQ(shapes.size(), k.shapes) << k.fraction;
    EXPECT_TRUE(r6test::BoxNear(shapes[0].box, box));
    EXPECT_EQ(shapes[0].radius, 5);
    EXPECT_TRUE(r6test::BoxNear(shapes[1].box, Box{11.5f, 21.5f, 129, 7}));
    EXPECT_EQ(shapes[1].radius, 3.5f);
    // With two shapes there is no fill and no shine, so reading places 2 and 3 would run past the
    // end.
    if (k.shapes < 4) continue;
    EXPECT_TRUE(r6test::BoxNear(shapes[2].box, Box{12.5f, 22.5f, k.fillWidth, 5}));
    EXPECT_EQ(shapes[2].paint.color, 0x3F6F95u);
    EXPECT_TRUE(r6test::BoxNear(shapes[3].box, Box{13.5f, 23, k.fillWidth - 2, 2.25f}));
    EXPECT_FLOAT_EQ(shapes[3].radius, 1.25f);
    EXPECT_FLOAT_EQ(shapes[3].paint.alpha, 0.55f);
  }
  // A fill narrower than the track is tall stays a round end, not a sliver.
  const auto thin = r6m::PassGaugeShapes(box, 0.03f);
  ASSERT_EQ(thin.size(), 4u);
  // 0.03 * 127 is 3.81, which is raised to 5, the height of the fill.
  EXPECT_FLOAT_EQ(thin[2].box.w, 5);
}

// Five missions fit the five rows, so there is no thumb. With ten, half the list is visible and
// the thumb is 128 long; scrolling from 0 to the last step, 5, moves its top from 32 to 160.
TEST(PassExThumb, ThumbOfTheList) {
  EXPECT_EQ(r6app::PassExThumbOf(5, 0).length, 0);
  const r6app::PassExThumb end = r6app::PassExThumbOf(10, 5);
  EXPECT_FLOAT_EQ(end.length, 128);
  EXPECT_FLOAT_EQ(end.top, 160);
  EXPECT_FLOAT_EQ(r6app::PassExThumbOf(10, 0).top, 32);
}

TEST_F(PassEx, DrawnBoxes) {
  Missions(7);
  Word("BattlePassSetStatus 1 60 30001|1#30002|2#30001|3#30002|4");
  Open();
  Frame();
  const auto& b = p.passEx.buttons;
  const float S = hud.uiScale;
  // The scale fits 302 design units into the height less a margin of 8, but stops at 1.35. With S
  // = 1 the height alone would allow 712 / 302 = 2.36, so the cap decides and the panel is 729
  // wide.
  const float s = S * std::min((720 / S - 8) / 302, 1.35f);
  const float x0 = std::round((1280 - 540 * s) / 2), y0 = std::round((720 - 302 * s) / 2);
  EXPECT_TRUE(r6test::BoxNear(b.panel, Box{x0, y0, 540 * s, 302 * s}));
  ASSERT_EQ(b.rows.size(), 5u);
  // Row 1 begins one pitch of 51 below row 0, at 35 + 51 = 86; a row is 46 high, which leaves a
  // gap of 5.
  EXPECT_TRUE(r6test::BoxNear(b.rows[1], Box{x0 + 11 * s, y0 + 86 * s, 290 * s, 46 * s}));
  EXPECT_FLOAT_EQ(b.rowPitch, 51 * s);
  EXPECT_TRUE(b.rewards.empty()) << "the missions tab has no pass rewards";
  p.passEx.tab = 1;
  Frame();
  ASSERT_EQ(b.rewards.size(), 4u) << "places 4 and 5 show only the slot base";
  EXPECT_TRUE(r6test::BoxNear(b.rewards[3], Box{x0 + 422 * s, y0 + 248 * s, 32 * s, 32 * s}));
  EXPECT_TRUE(r6test::BoxNear(b.claim, Box{x0 + 332 * s, y0 + 254 * s, 85 * s, 23 * s}));
  p.passEx.view.open = false;
  Frame();
  // A closed window must leave no boxes from its last frame, or presses could still land on them.
  EXPECT_EQ(b.panel.w, 0);
  EXPECT_TRUE(b.rows.empty());
}

// Claim: refused while missions are open or the reward was taken, sent
// otherwise (with no missions too).
TEST_F(PassEx, ClaimRefusalsAndSend) {
  hud.gameStrings["BATTLEPASS_REWARD_INFO"] = U"Faltan misiones";
  hud.gameStrings["BATTLEPASS_ALREADY_GET_REWARD"] = U"Ya la tienes";
  Open();
  Sent();
  p.passEx.tab = 1;
  Word("BattlePassSetStatus 1 60 Empty");
  Frame();
  // Copied, because each Frame writes the boxes anew; the same box then serves for every claim
  // below.
  const Box claim = p.passEx.buttons.claim;
  r6app::PressBattlePassEx(p.passEx, Context(), claim);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/battle_pass reward"}) << "no missions at all";
  // The two missions stand at 0 and 1 of 10, so the claim must be turned down with a chat line
  // instead of a request.
  Missions(2);
  Frame();
  r6app::PressBattlePassEx(p.passEx, Context(), claim);
  EXPECT_TRUE(Sent().empty());
  ASSERT_FALSE(chatLog.lines.empty());
  EXPECT_EQ(chatLog.lines.back().second.text, U"Faltan misiones");
  // Both missions are of kind 7, so this one word completes the two of them.
  Word("BattlePassSetMission 7 10");
  Frame();
  EXPECT_TRUE(p.passEx.view.claimable);
  r6app::PressBattlePassEx(p.passEx, Context(), claim);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/battle_pass reward"});
  // Status 2 marks the reward as taken. The missions are still complete, so the refusal must come
  // from the status, and with its own text.
  Word("BattlePassSetStatusEx 2");
  Frame();
  EXPECT_FALSE(p.passEx.view.claimable);
  r6app::PressBattlePassEx(p.passEx, Context(), claim);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(chatLog.lines.back().second.text, U"Ya la tienes");
  r6app::PressBattlePassEx(p.passEx, Context(), p.passEx.buttons.shop);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/open_shop 15"});
}

TEST_F(PassEx, PressesOnRowsTabsNoticeAndClose) {
  Missions(7);
  Open();
  p.passEx.scroll = 2;
  Frame();
  const auto& b = p.passEx.buttons;
  // The notice swallows the presses under it; its OK closes it.
  ASSERT_TRUE(p.passEx.view.notice);
  // Taken while the notice is up, then pressed after it is gone. With scroll 2, row 3 stands for
  // mission 5.
  const Box row = b.rows[3];
  r6app::PressBattlePassEx(p.passEx, Context(), b.notice);
  EXPECT_EQ(p.passEx.selected, 0);
  r6app::PressBattlePassEx(p.passEx, Context(), b.noticeOk);
  EXPECT_TRUE(p.passEx.noticeClosed);
  Frame();
  EXPECT_EQ(b.notice.w, 0);
  r6app::PressBattlePassEx(p.passEx, Context(), row);
  EXPECT_EQ(p.passEx.selected, 5);
  r6app::PressBattlePassEx(p.passEx, Context(), b.passTab);
  EXPECT_EQ(p.passEx.tab, 1);
  r6app::PressBattlePassEx(p.passEx, Context(), b.missionsTab);
  EXPECT_EQ(p.passEx.tab, 0);
  // A drag that moved swallows the press that ends it.
  p.passEx.dragMoved = true;
  // This press would select mission 2 if it counted. It is swallowed and clears the mark, so the
  // next press works again.
  r6app::PressBattlePassEx(p.passEx, Context(), b.rows[0]);
  EXPECT_EQ(p.passEx.selected, 5);
  EXPECT_FALSE(p.passEx.dragMoved);
  r6app::PressBattlePassEx(p.passEx, Context(), b.close);
  EXPECT_FALSE(p.passEx.view.open);
}

// The reward's card beside its cell; without the cell's box, near the panel.
TEST_F(PassEx, TooltipBesideItsReward) {
  Missions(1);
  Word("BattlePassSetStatus 1 60 30001|1#30002|2#30001|3#30002|4#30001|5");
  Open();
  p.passEx.tab = 1;
  p.passEx.noticeClosed = true;
  Frame();
  // Stands in for the real item card: one line with the item's number and count, enough to show
  // which reward was handed over.
  const r6app::PassTooltip tooltip = [](const r6net::InventoryItem& item, r6m::TooltipLines& lines,
                                        float& width) {
    lines.push_back({});
    lines.back().text = U"Item " + r6m::DecimalText(item.vnum) + U" x" + r6m::DecimalText(item.count);
    width = 180;
  };
  r6app::PressBattlePassEx(p.passEx, Context(), p.passEx.buttons.rewards[4]);
  EXPECT_EQ(p.passEx.rewardTip, 4);
  r6app::DrawPassExTooltip(hud, 2, shaders, 1280, 720, p.passEx, tooltip);
  ASSERT_EQ(p.passEx.tip.size(), 1u);
  EXPECT_EQ(p.passEx.tip[0].text, U"Item 30001 x5");
  // The cell and the card are copies, since the box list is cut and the card drawn again further
  // down.
  const Box cell = p.passEx.buttons.rewards[4];
  const Box card = p.passEx.tipBox;
  ASSERT_GT(card.w, 0);
  // Above, below or beside the cell, touching its column or row.
  const bool besideX = card.x <= cell.x + cell.w && card.x + card.w >= cell.x;
  const bool besideY = card.y <= cell.y + cell.h && card.y + card.h >= cell.y;
  EXPECT_TRUE(besideX || besideY);
  // A press on the card does nothing; the panel neither.
  r6app::PressBattlePassEx(p.passEx, Context(), card);
  EXPECT_EQ(p.passEx.rewardTip, 4);
  // Without its box (the drawing lost it) the card stands by the panel.
  p.passEx.buttons.rewards.resize(2);
  // The card is for reward 4, but two boxes are left, so the drawing must check the index before
  // using it as a place.
  r6app::DrawPassExTooltip(hud, 2, shaders, 1280, 720, p.passEx, tooltip);
  const Box panel = p.passEx.buttons.panel;
  ASSERT_GT(p.passEx.tipBox.w, 0);
  EXPECT_NEAR(p.passEx.tipBox.y, panel.y + 0.1f * panel.h, 40);
  // The missions tab shows no card.
  p.passEx.tab = 0;
  r6app::DrawPassExTooltip(hud, 2, shaders, 1280, 720, p.passEx, tooltip);
  EXPECT_TRUE(p.passEx.tip.empty());
  EXPECT_EQ(p.passEx.tipBox.w, 0);
}

TEST_F(PassEx, WheelAndDragScroll) {
  Missions(10);
  Open();
  p.passEx.noticeClosed = true;
  Frame();
  const auto& b = p.passEx.buttons;
  // A point inside the panel; the wheel counts there and is refused elsewhere, so the window under
  // the pointer can take it.
  const float cx = b.panel.x + 20, cy = b.panel.y + 100;
  EXPECT_FALSE(r6app::WheelBattlePassEx(p.passEx, 1, 1, -1)) << "outside the panel";
  // Whole steps move the list and the rest is kept: -2.5 scrolls by 2 and leaves a half for the
  // next turn.
  EXPECT_TRUE(r6app::WheelBattlePassEx(p.passEx, cx, cy, -2.5f));
  EXPECT_EQ(p.passEx.scroll, 2);
  EXPECT_TRUE(r6app::WheelBattlePassEx(p.passEx, cx, cy, -0.5f));  // the carried half completes a step
  EXPECT_EQ(p.passEx.scroll, 3);
  // Nine steps up from 3 would pass the top, so the scroll stops at 0.
  EXPECT_TRUE(r6app::WheelBattlePassEx(p.passEx, cx, cy, 9));
  EXPECT_EQ(p.passEx.scroll, 0);
  Frame();
  // A finger on a row: below a fifth of a row nothing moves; then whole rows.
  r6m::ListDrag hold;
  const Box row = b.rows[2];
  const r6m::HeldPoint start{row.x + 5, row.y + 5};
  r6app::DragBattlePassEx(p.passEx, hold, true, start, start);
  EXPECT_TRUE(p.passEx.dragging);
  r6app::DragBattlePassEx(p.passEx, hold, true, {start.x, start.y - 0.15f * b.rowPitch}, start);
  EXPECT_FALSE(p.passEx.dragMoved);
  // The distance is rounded to the nearest row, not cut: 1.6 rows upward scroll by 2.
  r6app::DragBattlePassEx(p.passEx, hold, true, {start.x, start.y - 1.6f * b.rowPitch}, start);
  EXPECT_TRUE(p.passEx.dragMoved);
  EXPECT_EQ(p.passEx.scroll, 2);
  // Outside the rows the drag ends and does not start again in this hold.
  r6app::DragBattlePassEx(p.passEx, hold, true, {b.panel.x + b.panel.w - 5, start.y}, start);
  EXPECT_FALSE(p.passEx.dragging);
  r6app::DragBattlePassEx(p.passEx, hold, true, start, start);
  EXPECT_FALSE(p.passEx.dragging);
  EXPECT_EQ(p.passEx.scroll, 2);
  // Letting go ends the hold. Without this the next check would pass merely because the ended drag
  // still blocks a new one.
  r6app::DragBattlePassEx(p.passEx, hold, false, start, start);
  // Five missions: no drag at all.
  Word("BattlePassClear");
  // Five missions fill the five rows exactly, so there is nothing to scroll.
  Missions(5);
  Frame();
  r6app::DragBattlePassEx(p.passEx, hold, true, start, start);
  EXPECT_FALSE(p.passEx.dragging);
}

}  // namespace battle_pass_ex_test
