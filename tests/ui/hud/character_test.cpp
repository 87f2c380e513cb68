// The character window's records and helpers: a fresh buttons record cannot
// be hit, alignment ranks at their edges, the details table, which skills can
// rise, the support cells and the quest rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/hud/character.h"

namespace {

using r6m::CharacterButtons;
using r6net::SkillLevel;

// One field of each kind is dirtied first: a box, an array element, a list, a scroll limit and the
// thumb. A zero width makes a box impossible to hit. A limit of 0 goes with a thumb of 1, since
// with nothing to scroll the thumb fills its track.
TEST(CharacterButtons, ResetLeavesNothingToHitAndAFullThumb) {
  CharacterButtons b;
  b.window = {1, 2, 3, 4};
  b.tabs[2] = {5, 5, 5, 5};
  b.skillSlots.push_back({1, 1, 1, 1});
  b.questMaxScroll = 7;
  b.questThumb = 0.25f;
  r6m::ResetCharacterButtons(b);
  EXPECT_EQ(b.window.w, 0);
  EXPECT_EQ(b.tabs[2].w, 0);
  EXPECT_TRUE(b.skillSlots.empty());
  EXPECT_EQ(b.questMaxScroll, 0);
  EXPECT_EQ(b.questThumb, 1.0f);
}

// The window resets its buttons every frame it draws and refills the lists:
// a reset that dropped their storage would allocate them all anew each frame.
TEST(CharacterButtons, ResetEmptiesEveryListButKeepsItsStorage) {
  CharacterButtons b;
  std::vector<const void*> before;
  const auto fill = [&](auto& list) {
    list.resize(40);
    before.push_back(list.data());
  };
  fill(b.skillPlus);
  fill(b.skillSlots);
  fill(b.supportSlots);
  fill(b.emoteSlots);
  fill(b.emoteIds);
  fill(b.questRows);
  fill(b.questRowIndex);
  fill(b.tooltipLines);
  fill(b.detailRows);
  fill(b.detailRowIndex);
  r6m::ResetCharacterButtons(b);
  size_t k = 0;
  const auto check = [&](const auto& list, const char* name) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(list.empty());
    EXPECT_GE(list.capacity(), 40u);
    // The address is compared as well as the capacity, because new storage of the same size would
    // pass the capacity check. k walks the addresses in the order they were recorded, so the check
    // calls have to follow the order of the fill calls.
    EXPECT_EQ(static_cast<const void*>(list.data()), before[k++]);
  };
  check(b.skillPlus, "skillPlus");
  check(b.skillSlots, "skillSlots");
  check(b.supportSlots, "supportSlots");
  check(b.emoteSlots, "emoteSlots");
  check(b.emoteIds, "emoteIds");
  check(b.questRows, "questRows");
  check(b.questRowIndex, "questRowIndex");
  check(b.tooltipLines, "tooltipLines");
  check(b.detailRows, "detailRows");
  check(b.detailRowIndex, "detailRowIndex");
}

TEST(CharacterAlignment, RanksAndColoursAtTheirEdges) {
  struct Case {
    int32_t value, rank;
    uint32_t colour;
  };
  // Each threshold stands beside its neighbour. Positive ones belong to the better rank, so 4000
  // is rank 2 and 3999 rank 3; negative ones belong to the worse, so -3999 is rank 5 and -4000
  // rank 6. The int32 extremes catch a negation or subtraction that would overflow.
  const Case cases[] = {
      {12000, 0, 0x00CCFF},  {11999, 1, 0x0090FF}, {8000, 1, 0x0090FF},
      {7999, 2, 0x5C6EFF},   {4000, 2, 0x5C6EFF},  {3999, 3, 0x9B9BFF},
      {1000, 3, 0x9B9BFF},   {999, 4, 0xFFFFFF},   {0, 4, 0xFFFFFF},
      {-1, 5, 0xCF7500},     {-3999, 5, 0xCF7500}, {-4000, 6, 0xEB5300},
      {-7999, 6, 0xEB5300},  {-8000, 7, 0xE30000}, {-11999, 7, 0xE30000},
      {-12000, 8, 0xFF0000}, {INT32_MIN, 8, 0xFF0000}, {INT32_MAX, 0, 0x00CCFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(r6m::AlignmentRank(c.value), c.rank);
    EXPECT_EQ(r6m::AlignmentColour(r6m::AlignmentRank(c.value)), c.colour);
  }
}

TEST(CharacterDetailTable, TheFullTableItsValuesAndTheScrollClamp) {
  r6m::CharacterView v;
  v.detailsOpen = true;
  std::vector<uint32_t> points(200, 0);
  points[95] = 321;
  points[50] = 7;
  points[183] = 5;           // fire power adds its second point
  // Read as a signed word this is -1, so with the 3 from point 182 the lightning row shows 2. The
  // fire row adds 7 and 5 to 12.
  points[176] = 0xFFFFFFFF;  // a bonus below zero
  points[182] = 3;
  v.detailsScroll = 1000;
  r6m::FillCharacterDetails(v, points);
  // Six headers and 78 pairs of label and value: 6 + 78 + 78 = 162. The scroll of 1000 comes back
  // as 149, thirteen short of the entry count. A wrong size stops the test, because the lines
  // below index the first three entries.
  ASSERT_EQ(v.details.size(), 162u);
  int kinds[3] = {};
  for (const auto& row : v.details) ++kinds[row.kind];
  EXPECT_EQ(kinds[0], 6);
  EXPECT_EQ(kinds[1], 78);
  EXPECT_EQ(kinds[2], 78);
  EXPECT_EQ(v.detailsScroll, 149);
  // A value entry directly follows its label, so the lookup returns the text after the match. It
  // stops one short of the end to keep that next entry in range.
  const auto valueOf = [&](const std::u32string& label) {
    for (size_t i = 0; i + 1 < v.details.size(); ++i) {
      if (v.details[i].kind == 1 && v.details[i].text == label) return v.details[i + 1].text;
    }
    return std::u32string(U"missing");
  };
  EXPECT_EQ(v.details[0].text, U"Daño/Defensa");
  EXPECT_EQ(v.details[1].tip, U"Aumenta tu valor de ataque.");
  EXPECT_EQ(v.details[2].text, U"321");
  EXPECT_EQ(valueOf(U"Poder del fuego"), U"12");
  EXPECT_EQ(valueOf(U"Poder del relámpago"), U"2");
  // Points beyond the list read 0 (fortitude against Sarnus is point 196).
  points.resize(150);
  // Cutting the list to 150 keeps point 50 but drops 183, so the fire row falls from 12 to 7.
  r6m::FillCharacterDetails(v, points);
  EXPECT_EQ(valueOf(U"Fuerza c. Sarnus"), U"0");
  EXPECT_EQ(valueOf(U"Poder del fuego"), U"7");

  struct Case {
    bool open;
    int32_t scroll, want;
  };
  for (const Case& c : {Case{true, -3, 0}, Case{true, 149, 149}, Case{true, 150, 149},
                        Case{false, 5, 0}}) {
    v.detailsOpen = c.open;
    v.detailsScroll = c.scroll;
    r6m::FillCharacterDetails(v, points);
    EXPECT_EQ(v.detailsScroll, c.want) << c.open << " " << c.scroll;
    EXPECT_EQ(v.details.empty(), !c.open);
  }
}

TEST(CharacterCanRaise, PointsGradesLevelsAndTheGroupsSeventhSkills) {
  struct Case {
    const char* what;
    uint32_t vnum;
    bool horse;
    int32_t level, grade, skillPoints, horsePoints;
    bool want;
  };
  // A normal skill can rise from level 16 at most and a horse skill from 19, each paid from its
  // own points: 5 horse points do not help the row without skill points. A number past the 200
  // levels counts as level 0, so 250 can rise.
  const Case cases[] = {
      {"normal at 16", 5, false, 16, 0, 1, 0, true},
      {"normal at 17", 5, false, 17, 0, 1, 0, false},
      {"no points", 5, false, 3, 0, 0, 5, false},
      {"master", 5, false, 20, 1, 3, 0, false},
      {"seventh skill", 176, false, 1, 0, 3, 0, false},
      {"182 too", 182, false, 1, 0, 3, 0, false},
      {"183 is not", 183, false, 1, 0, 3, 0, true},
      {"beyond the list", 250, false, 0, 0, 1, 0, true},
      {"horse at 19", 137, true, 19, 0, 0, 1, true},
      {"horse at 20", 137, true, 20, 0, 5, 1, false},
      {"horse without horse points", 137, true, 1, 0, 5, 0, false},
      {"horse beyond the list", 250, true, 0, 0, 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<SkillLevel> levels(200);
    // Numbers past the list are left unwritten, since the store would run out of the vector; those
    // rows check that the function bounds its own read.
    if (c.vnum < levels.size()) levels[c.vnum] = {c.level, c.grade};
    r6m::SkillInfo skill;
    skill.vnum = c.vnum;
    skill.horse = c.horse;
    EXPECT_EQ(r6m::CanRaiseSkill(skill, levels, c.skillPoints, c.horsePoints), c.want);
  }
}

TEST(CharacterSupports, FixedCellsHitAttributeOnlyLearnedAndOnePassivePerRange) {
  r6m::CharacterView v;
  r6m::CharacterState s;
  std::vector<SkillLevel> levels(250);
  levels[122] = {2, 0};
  levels[131] = {20, 1};
  levels[223] = {5, 0};  // the first learned of 221..228
  levels[228] = {9, 0};
  // Six cells are listed learned or not, followed by the first learned skill of 221 to 228: 223
  // wins although 228 has the higher level. List order is not grid order. The grid position is in
  // slot, so the fifth entry sits in slot 5 and the sixth in slot 9.
  r6m::FillSupports(v, s, levels, 1);
  EXPECT_EQ(s.supportNumbers, (std::vector<uint32_t>{122, 123, 121, 124, 129, 131, 223}));
  ASSERT_EQ(v.supports.size(), 7u);
  EXPECT_EQ(v.supports[0].icon, "skill/common/support/combo");
  EXPECT_EQ(v.supports[0].level, U"2");
  EXPECT_TRUE(v.supports[0].active);  // the combo setting is on
  EXPECT_EQ(v.supports[1].level, U"");  // not learned
  EXPECT_EQ(v.supports[4].slot, 5);
  EXPECT_EQ(v.supports[5].slot, 9);
  EXPECT_EQ(v.supports[5].level, U"M1");
  EXPECT_EQ(v.supports[6].slot, 7);
  EXPECT_EQ(v.supports[6].icon, "skill/passive/p_swaeryeong");
  EXPECT_EQ(v.supports[6].level, U"5");

  // Hit attribute once learned, the second passive range, and the combo off.
  levels[142] = {1, 0};
  levels[236] = {1, 0};
  // The same view and state are filled a second time, so the lists have to be rebuilt, not
  // appended to. Skill 142 enters before 131 and shifts the later entries by one.
  r6m::FillSupports(v, s, levels, 0);
  EXPECT_EQ(s.supportNumbers, (std::vector<uint32_t>{122, 123, 121, 124, 129, 142, 131, 223,
                                                      236}));
  EXPECT_FALSE(v.supports[0].active);
  EXPECT_EQ(v.supports[5].slot, 6);
  EXPECT_EQ(v.supports.back().slot, 4);
  EXPECT_EQ(v.supports.back().icon, "skill/passive/pp_palbang");
  // The selection numbers stay apart: at most twelve cells.
  EXPECT_LE(v.supports.size(), 12u);
}

TEST(CharacterQuestTable, TimeLinesAtTheMinuteEdgesAndPastTheClock) {
  r6m::GameStrings strings;
  strings.table = {{"QUEST_MIN", "min"},         {"QUEST_SEC", "s"},
                   {"QUEST_TIMEOVER", "Tiempo"}, {"QUEST_UNLIMITED_TIME", "Sin limite"}};
  struct Case {
    std::u32string clock;
    int32_t seconds;
    int64_t elapsed;
    std::u32string want;
  };
  // Time left is seconds minus elapsed: 130 - 10 leaves 120, two whole minutes, and 60 - 1 leaves
  // 59 with no minutes part. Nothing left, or less, gives the time-over text. An empty clock name
  // wins over the 60 seconds given and reads as unlimited.
  const Case cases[] = {
      {U"Reloj", 60, 0, U"Reloj : 1min"},  // no seconds part, no trailing blank
      {U"Reloj", 61, 0, U"Reloj : 1min 1s"},
      {U"Reloj", 130, 10, U"Reloj : 2min"},
      {U"Reloj", 60, 1, U"Reloj : 59s"},
      {U"Reloj", 60, 59, U"Reloj : 1s"},
      {U"Reloj", 60, 60, U"Tiempo"},
      {U"Reloj", 60, 500, U"Tiempo"},
      {U"", 60, 0, U"Sin limite"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds * 1000 + c.elapsed);
    EXPECT_EQ(r6m::QuestTimeText(strings, c.clock, c.seconds, c.elapsed), c.want);
  }
}

TEST(CharacterQuestTable, RowsAreHeadersInCategoryOrderEachOpenOneWithItsQuests) {
  r6m::CharacterView v;
  v.quests.resize(4);
  v.quests[0].category = 5;
  v.quests[1].category = 2;
  v.quests[2].category = 5;
  v.quests[2].unread = true;
  v.quests[3].category = 2;
  // The eight headers are there whatever the quests. Quests 1 and 3 go under header 2, and 0 and 2
  // under header 5, hence 8 + 4 = 12 rows. The two rows under category 2 push header 5 from row 5
  // to row 7.
  r6m::BuildQuestRows(v, {2, 5, 6});
  ASSERT_EQ(v.questRows.size(), 12u);
  const auto& r = v.questRows;
  EXPECT_TRUE(r[2].header && r[2].category == 2 && r[2].count == 2 && r[2].expanded && !r[2].unread);
  EXPECT_EQ(r[3].quest, 1);
  EXPECT_EQ(r[4].quest, 3);
  EXPECT_TRUE(r[7].header && r[7].category == 5 && r[7].count == 2 && r[7].unread);
  EXPECT_EQ(r[7].quest, -1);
  EXPECT_EQ(r[8].quest, 0);
  EXPECT_EQ(r[9].quest, 2);
  // Open but empty: no quests to list, shown closed.
  EXPECT_TRUE(r[10].header && r[10].category == 6 && !r[10].expanded);
  v.quests.clear();
  r6m::BuildQuestRows(v, {2, 5});
  EXPECT_EQ(v.questRows.size(), 8u);
}

}  // namespace
