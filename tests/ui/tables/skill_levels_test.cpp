// The skill level labels of every grade, and the class's skill list (group
// row first, exclusions, the cut).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/tables/skill_levels.h"

namespace {

using r6net::SkillLevel;

TEST(SkillLabel, EveryGradeAndTheLevelEdges) {
  std::vector<SkillLevel> levels(10);
  struct Case {
    int32_t level, grade;
    std::u32string label;
  };
  const Case cases[] = {
      {0, 0, U"0"},   {17, 0, U"17"}, {5, -1, U"5"},  {19, 1, U"M1"}, {20, 1, U"M1"},
      {21, 1, U"M2"}, {10, 1, U"M1"}, {29, 2, U"G1"}, {30, 2, U"G1"}, {31, 2, U"G2"},
      {40, 3, U"P"},  {1, 7, U"P"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level * 10 + c.grade);
    levels[4] = {c.level, c.grade};
    EXPECT_EQ(r6m::SkillLabel(levels, 4), c.label);
  }
  // A number beyond the list reads as level 0 of grade 0.
  EXPECT_EQ(r6m::SkillLabel(levels, 10), U"0");
}

// A skill table with the warrior's two groups, one assassin skill, a support
// skill and the group-less extras the tail may pick up.
r6m::SkillBook Book() {
  r6m::SkillBook book;
  const auto add = [&](uint32_t vnum, int job, int motion) {
    r6m::SkillInfo s;
    s.vnum = vnum;
    s.job = job;
    s.motion = motion;
    book.skills[vnum] = s;
  };
  for (uint32_t v : {1, 2, 3, 4, 5, 6}) add(v, 0, int(v));
  for (uint32_t v : {16, 17, 18, 19, 20, 21}) add(v, 0, int(v));
  add(176, 0, 0);  // the group's seventh skill sits outside the tail's numbers
  add(31, 1, 1);
  add(122, -1, 0);
  add(140, 0, 30);  // a warrior skill outside the groups' numbers
  return book;
}

std::vector<uint32_t> Numbers(const std::vector<const r6m::SkillInfo*>& list) {
  std::vector<uint32_t> out;
  for (const r6m::SkillInfo* s : list) out.push_back(s->vnum);
  return out;
}

TEST(ClassSkills, GroupRowFirstThenLearnedClassSkillsCutAtSeven) {
  const r6m::SkillBook book = Book();
  std::vector<SkillLevel> learned(200);
  for (uint32_t v : {1, 3, 6, 16, 17, 21, 31, 122, 140, 176}) learned[v] = {5, 0};
  struct Case {
    const char* what;
    int32_t race, group;
    size_t levels;
    std::vector<uint32_t> want;
  };
  const Case cases[] = {
      // The group row is taken whole whatever is learned, skill 176 included.
      {"group 1", 0, 1, 200, {1, 2, 3, 4, 5, 6, 176}},
      // Group 2's row keeps its table order; the tail is cut away.
      {"group 2, race 4 is a warrior", 4, 2, 200, {16, 17, 18, 19, 20, 21, 176}},
      // No group: learned class skills only, never 6 or 21, 176, another
      // class's or one outside the group numbers.
      {"no group", 0, 0, 200, {1, 3, 16, 17}},
      {"a short level list", 0, 0, 17, {1, 3, 16}},
      {"assassin without group", 1, 0, 200, {31}},
      // Group 1 of the assassin finds one skill of its row in the table.
      {"assassin group 1", 1, 1, 200, {31}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<SkillLevel> levels(learned.begin(), learned.begin() + long(c.levels));
    EXPECT_EQ(Numbers(r6m::ClassSkills(book, levels, c.race, c.group)), c.want);
  }
}

TEST(ClassSkills, TheTailFillsUpToSevenWithoutRepeats) {
  r6m::SkillBook book;
  for (uint32_t v = 61; v <= 75; ++v) {
    r6m::SkillInfo s;
    s.vnum = v;
    s.job = 2;
    s.motion = int(v - 60);
    book.skills[v] = s;
  }
  std::vector<SkillLevel> levels(100, SkillLevel{1, 0});
  // Group 1 of the vael: 61..66 are in the table, 179 is not; the tail adds
  // 67 only, since 61..66 are listed already.
  EXPECT_EQ(Numbers(r6m::ClassSkills(book, levels, 2, 1)),
            (std::vector<uint32_t>{61, 62, 63, 64, 65, 66, 67}));
  EXPECT_EQ(Numbers(r6m::ClassSkills(book, levels, 6, 0)),
            (std::vector<uint32_t>{61, 62, 63, 64, 65, 66, 67}));
}

}  // namespace
