// The combo chains: the table's text, the chain a race and stance get at the
// granted level, the level the server's word grants, and the clip of a step.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/world/combo_clip.h"
#include "app/world/combo_steps.h"
#include "tests/support/app_platform.h"
#include "world/model.h"

namespace {

using Table = std::map<std::string, std::vector<int>>;

TEST(ReadCombos, LinesBecomeChains) {
  struct Case {
    const char* what;
    std::string text;
    Table expected;
  };
  const Case cases[] = {
      {"one chain", "WARRIOR ONEHAND_SWORD 0 1 2 3\n", {{"WARRIOR/ONEHAND_SWORD/0", {1, 2, 3}}}},
      {"a key seen again appends", "SHAMAN BELL 1 1 2\nSHAMAN BELL 1 3\n",
       {{"SHAMAN/BELL/1", {1, 2, 3}}}},
      {"any white space, carriage returns, no final line feed",
       "VAEL\tBOW  2 \t4 -1 0\r\n\nVAEL BOW 1 5",
       {{"VAEL/BOW/2", {4, -1, 0}}, {"VAEL/BOW/1", {5}}}},
      {"the numbers stop at the first field that is not one", "WARRIOR FAN 0 1 2x 3\n",
       {{"WARRIOR/FAN/0", {1}}}},
      {"a head alone makes an empty chain", "ASSASSIN DAGGER 0\n", {{"ASSASSIN/DAGGER/0", {}}}},
      {"a head that does not read is skipped",
       "WARRIOR BOW x 1 2\nWARRIOR BOW 1x 1\nWARRIOR BOW\nWARRIOR BOW 99999999999 1\n", {}},
      {"no comment lines: '#' is a word like any", "# WARRIOR 0 7\n#x y\n",
       {{"#/WARRIOR/0", {7}}}},
      {"a level keeps its decimal form", "SHAMAN FAN +02 6\n", {{"SHAMAN/FAN/2", {6}}}},
  };
  for (const Case& c : cases) {
    Table table;
    r6app::ReadCombos(c.text, table);
    EXPECT_EQ(table, c.expected) << c.what;
  }
}

class ComboStepsTest : public ::testing::Test {
 protected:
  const std::vector<int>* Steps(int race, const std::string& stance) {
    return r6app::ComboSteps(combos, &platform, race, stance);
  }
  size_t Reads() const {
    return size_t(std::count(platform.asked.begin(), platform.asked.end(), "text/combos.txt"));
  }

  r6test::AppPlatform platform;
  r6app::Combos combos;
};

// The job comes from the race modulo 4, the stance is looked up as spelled
// (a rider's "HORSE_" stance too), and the level is the granted one.
TEST_F(ComboStepsTest, JobStanceAndLevelPickTheChain) {
  platform.packed["text/combos.txt"] =
      "WARRIOR ONEHAND_SWORD 0 1 2 3\n"
      "ASSASSIN DAGGER 0 4 5\n"
      "SHAMAN BELL 1 1 2\n"
      "SHAMAN BELL 1 3\n"
      "VAEL HORSE_BOW 0 6\n"
      "VAEL HORSE 0 9\n";
  struct Case {
    int race;
    const char* stance;
    int level;
    std::vector<int> expected;  // empty: none
  };
  const Case cases[] = {
      {0, "ONEHAND_SWORD", 0, {1, 2, 3}},
      {4, "ONEHAND_SWORD", 0, {1, 2, 3}},
      {0, "ONEHAND_SWORD", 1, {}},  // no line for the level: the swing's own steps
      {5, "DAGGER", 0, {4, 5}},     // 5 modulo 4 is the assassin
      {1, "ONEHAND_SWORD", 0, {}},
      {3, "BELL", 1, {1, 2, 3}},
      {7, "BELL", 0, {}},
      {2, "HORSE_BOW", 0, {6}},
      {2, "HORSE", 0, {}},  // a horse without a weapon stance has no chain
      {0, "", 0, {}},
      {0, "onehand_sword", 0, {}},
      {-4, "ONEHAND_SWORD", 0, {1, 2, 3}},
      {-3, "ONEHAND_SWORD", 0, {}},
      {-3, "DAGGER", 0, {4, 5}},
  };
  for (const Case& c : cases) {
    combos.comboLevel = c.level;
    const std::vector<int>* steps = Steps(c.race, c.stance);
    SCOPED_TRACE(std::to_string(c.race) + " " + c.stance + " " + std::to_string(c.level));
    if (c.expected.empty()) {
      EXPECT_EQ(steps, nullptr);
    } else {
      ASSERT_NE(steps, nullptr);
      EXPECT_EQ(*steps, c.expected);
    }
  }
  EXPECT_EQ(Reads(), 1u);
}

// A missing file is one read: the table keeps only its mark, so every later
// swing finds no chain without asking again.
TEST_F(ComboStepsTest, AMissingFileIsReadOnce) {
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Steps(0, "ONEHAND_SWORD"), nullptr);
  EXPECT_EQ(Reads(), 1u);
  EXPECT_EQ(combos.table, (Table{{"loaded", {}}}));
  platform.packed["text/combos.txt"] = "WARRIOR ONEHAND_SWORD 0 1\n";
  EXPECT_EQ(Steps(0, "ONEHAND_SWORD"), nullptr);
  EXPECT_EQ(Reads(), 1u);
}

TEST(GrantedComboLevel, ArgumentAndSkill122) {
  struct Case {
    int argument;
    size_t skills;  // length of the skill list
    int level122;
    int expected;
  };
  const Case cases[] = {
      {5, 200, 3, 2}, {0, 200, 3, 0}, {1, 200, 1, 1}, {1, 200, 0, 0}, {-1, 200, 2, 2},
      {1, 123, 2, 2}, {1, 122, 0, 0}, {1, 0, 0, 0},   {1, 200, -5, 0},
  };
  for (const Case& c : cases) {
    std::vector<r6net::SkillLevel> skills(c.skills);
    if (c.skills > 122) skills[122].level = c.level122;
    EXPECT_EQ(r6app::GrantedComboLevel(c.argument, skills), c.expected)
        << c.argument << " with " << c.skills << " skills at " << c.level122;
  }
}

// A step's clip: a rider's stance has only its own clip; on foot the
// stance's clip, the plain one, then the ordinary attack.
TEST(ComboClip, RidersAndWalkers) {
  struct Case {
    std::vector<std::string> clips;
    const char* stance;
    int step;
    int expected;
  };
  const Case cases[] = {
      {{"WAIT", "HORSE_ONEHAND/COMBO_2"}, "HORSE_ONEHAND", 1, 1},
      {{"HORSE/COMBO_2", "COMBO_2", "NORMAL_ATTACK"}, "HORSE_ONEHAND", 1, -1},
      {{"HORSE/COMBO_1"}, "HORSE", 0, 0},
      {{"COMBO_2", "ONEHAND/COMBO_2"}, "ONEHAND", 1, 1},
      {{"NORMAL_ATTACK", "COMBO_2"}, "ONEHAND", 1, 1},
      {{"ONEHAND/COMBO_1", "NORMAL_ATTACK"}, "ONEHAND", 1, 1},
      {{"WAIT"}, "ONEHAND", 1, -1},
      {{"COMBO_10"}, "", 9, 0},
      {{"COMBO_1"}, "", 0, 0},
  };
  for (const Case& c : cases) {
    r6m::Model model;
    for (const std::string& name : c.clips) {
      r6m::Model::Animation a;
      a.name = name;
      model.animations.push_back(a);
    }
    EXPECT_EQ(r6app::ComboClip(model, c.stance, c.step), c.expected)
        << c.stance << " step " << c.step << " among " << c.clips.size();
  }
}

}  // namespace
