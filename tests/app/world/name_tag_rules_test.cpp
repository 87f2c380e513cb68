// Which tags a frame keeps and their colours, shop signs by range, the races
// of costume mounts, and the finder arrow: aimed at the nearest "@horse",
// dismissed once reached, kept for the finder, ended by a warp, and its
// heading against atan2.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "app/files/options_view.h"
#include "app/world/name_tag_rules.h"
#include "app/world/quest_marks.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"
#include "ui/tables/item_table.h"

namespace {

// Calls the rules for tags, signs and the arrow directly on hand-made records, with no renderer or
// window. The tests built on a case table keep one expected answer per row and print the row's
// text on failure. The arrow tests instead carry one FinderArrow through a series of calls, so
// their order matters: an aim sets the target, KeepFinderArrow then keeps or ends it, and the
// dismissed key it leaves behind decides whether a later quest aim is taken.
TEST(NameTagRules, MountRacesFromCostumeMounts) {
  r6m::ItemTable items;
  auto add = [&](uint32_t vnum, const char* type, const char* subtype, int first,
                 std::vector<std::pair<std::string, int32_t>> bonuses) {
    r6m::ItemInfo& info = items.items[vnum];
    info.type = type;
    info.subtype = subtype;
    info.values[0] = first;
    info.bonuses = std::move(bonuses);
  };
  add(1, "ITEM_COSTUME", "COSTUME_MOUNT", 20110, {});
  // A non-zero APPLY_MOUNT replaces the first value: 20230 goes into the set and 20105 stays out.
  add(2, "ITEM_COSTUME", "COSTUME_MOUNT", 20105, {{"APPLY_MOUNT", 20230}});  // a horse level
  // Both sources are zero here, so the item adds no race, and 20240 belongs to another bonus.
  add(3, "ITEM_COSTUME", "COSTUME_MOUNT", 0, {{"APPLY_MOUNT", 0}, {"APPLY_HP", 20240}});
  // This item and the next each match just one of type and subtype; both must match for a race to
  // count.
  add(4, "ITEM_COSTUME", "COSTUME_BODY", 20250, {{"APPLY_MOUNT", 20260}});
  add(5, "ITEM_UNIQUE", "COSTUME_MOUNT", 20270, {});
  add(6, "ITEM_COSTUME", "COSTUME_MOUNT", 20100, {});
  EXPECT_EQ(r6app::MountRaceSet(items), (std::set<int>{20100, 20110, 20230}));
}

struct TagCase {
  const char* what;
  uint8_t type;
  uint16_t race;
  uint32_t vid;
  bool showAll, npcNames, kept;
};

TEST(NameTagRules, TagsKeptPerRule) {
  const std::set<int> mounts = {20110};
  // Vid 7 is the target and vid 5 the player. The mount row uses the target's vid to prove that
  // the mount rule comes before the target rule.
  const TagCase cases[] = {
      {"a monster while names show", 0, 101, 9, true, false, true},
      {"a monster hidden without always_show_name", 0, 101, 9, false, false, false},
      {"the target keeps its tag", 0, 101, 7, false, false, true},
      {"the player keeps its tag", 6, 2, 5, false, false, true},
      {"a mount never shows", 0, 20110, 7, true, true, false},
      {"a player of a mount race shows", 6, 20110, 9, true, false, true},
      {"an NPC without npc_names", 1, 20300, 9, true, false, false},
      {"an NPC with npc_names", 1, 20300, 9, true, true, true},
      {"the first of the 30000 races", 1, 30000, 9, true, false, true},
      {"the last of them", 1, 30020, 9, true, false, true},
      {"one past them", 1, 30021, 9, true, false, false},
  };
  for (const TagCase& c : cases) {
    r6net::Entity e;
    e.type = c.type;
    e.race = c.race;
    e.vid = c.vid;
    // One anchor goes in and FilterTags edits the list in place, so a size of 1 or 0 is the
    // verdict.
    std::vector<r6app::TagAnchor> anchors = {{&e, 0, 0, 0}};
    r6app::TagRules rules;
    rules.showAll = c.showAll;
    rules.npcNames = c.npcNames;
    rules.ownVid = 5;
    rules.targetVid = 7;
    rules.mountRaces = &mounts;
    r6app::FilterTags(anchors, rules);
    EXPECT_EQ(anchors.size(), c.kept ? 1u : 0u) << c.what;
  }
}

TEST(NameTagRules, ADuelBeatsThePartyColour) {
  std::vector<r6net::World::PartyMember> party(3);
  party[0].vid = 11;
  party[1].vid = 12;
  party[2].vid = 0;  // not in view
  std::map<uint32_t, r6net::World::Pvp> pvp;
  pvp[12].state = 4;
  pvp[13].state = 4;
  pvp[14].state = 3;  // not fighting yet
  // Comparing the whole map also proves that vid 0 and vid 14 get no entry; vid 12, in both lists,
  // takes the duel's colour.
  const std::map<uint32_t, uint32_t> want = {
      {11, r6app::kPartyColour}, {12, r6app::kDuelColour}, {13, r6app::kDuelColour}};
  EXPECT_EQ(r6app::TagColours(party, pvp), want);
}

struct SignCase {
  const char* what;
  uint32_t vid;
  uint16_t race;
  float distance;
  bool salesText, shown;
};

TEST(NameTagRules, ShopSignsByRangeAndSalesText) {
  auto w = std::make_unique<r6app::WorldFrame>();
  // The player stands off the origin, so a range measured from the origin would fail: the shop at
  // 1999 lies about 2201 from it.
  w->playerX = 500;
  w->playerY = -200;
  const SignCase cases[] = {
      {"a shop within 2000", 9, 30002, 1999, true, true},
      {"a shop beyond 2000", 9, 30002, 2001, true, false},
      {"the own shop beyond", 5, 30002, 2500, true, true},
      {"a player shop of another race anywhere", 9, 6, 9000, true, true},
      {"sales_text off hides another's", 9, 30002, 100, false, false},
      {"but never the own", 5, 30002, 100, false, true},
  };
  for (const SignCase& c : cases) {
    r6app::OptionsView options;
    options.shop_range = 3;
    options.sales_text = c.salesText;
    r6net::Entity e;
    e.vid = c.vid;
    e.race = c.race;
    // 0.6 and 0.8 make a unit direction, so the shop stands at the row's distance: 2001 gives
    // offsets 1200.6 and 1600.8.
    e.position = {500 + c.distance * 0.6f, -200 + c.distance * 0.8f, 0};
    EXPECT_EQ(r6app::ShopSignShown(*w, options, e, 5), c.shown) << c.what;
  }
}

TEST(NameTagRules, AHorseWithinReachIsDismissedForGood) {
  r6app::FinderArrow arrow;
  const std::vector<r6app::QuestPoint> points = {
      {4, "@horse", 1000, 0}, {8, "@horse", 290, 0}, {9, "@cow", 10, 0}};
  // The @cow at 10 is nearer but has the wrong name; of the two horses 290 beats 1000.
  r6app::AimAtQuestHorse(arrow, points, "map_a", 0, 0);
  ASSERT_TRUE(arrow.active);
  EXPECT_EQ(arrow.key, "quest:8") << "the nearest @horse";
  EXPECT_FLOAT_EQ(arrow.radius, 300);
  EXPECT_FALSE(r6app::KeepFinderArrow(arrow, "map_a", 0, 0)) << "290 is within 300";
  EXPECT_EQ(arrow.dismissedArrowKey, "quest:8");
  // The dismissed key blocks vid 8, and the arrow does not fall back to the horse at 1000 either.
  for (int frame = 0; frame < 3; ++frame) {
    r6app::AimAtQuestHorse(arrow, points, "map_a", 0, 0);
    EXPECT_FALSE(arrow.active) << "never aimed again";
  }
  // Another target reached lets the first be aimed again.
  r6app::AimFinderArrow(arrow, "npc:3", "map_a", 50, 0, 100);
  // 50 is within 100, so npc:3 is reached and takes the place of quest:8 as the dismissed key.
  EXPECT_FALSE(r6app::KeepFinderArrow(arrow, "map_a", 0, 0));
  r6app::AimAtQuestHorse(arrow, points, "map_a", 0, 0);
  EXPECT_TRUE(arrow.active);
}

TEST(NameTagRules, AFinderAimStandsAndAWarpEndsTheArrow) {
  r6app::FinderArrow arrow;
  // The target is about 7071 away, far outside the radius of 300, so reaching it plays no part in
  // this test.
  r6app::AimFinderArrow(arrow, "npc:20354", "map_a", 5000, 5000, 300);
  r6app::AimAtQuestHorse(arrow, {{4, "@horse", 1000, 0}}, "map_a", 0, 0);
  EXPECT_EQ(arrow.key, "npc:20354") << "a quest aim does not replace the finder's";
  EXPECT_TRUE(r6app::KeepFinderArrow(arrow, "map_a", 0, 0));
  r6app::AimAtQuestHorse(arrow, {}, "map_a", 0, 0);
  EXPECT_TRUE(arrow.active) << "no @horse left ends only a quest aim";
  EXPECT_FALSE(r6app::KeepFinderArrow(arrow, "map_b", 0, 0)) << "a warp";
  EXPECT_FALSE(arrow.active);
  EXPECT_TRUE(arrow.dismissedArrowKey.empty()) << "a warp reaches nothing";

  r6app::AimAtQuestHorse(arrow, {{4, "@horse", 1000, 0}}, "map_b", 0, 0);
  ASSERT_TRUE(arrow.active);
  r6app::AimAtQuestHorse(arrow, {}, "map_b", 0, 0);
  EXPECT_FALSE(arrow.active) << "the last @horse gone";
}

TEST(NameTagRules, ArrowHeadingMatchesAtan2) {
  const float px = 1200, py = -300;
  for (int k = 0; k < 72; ++k) {
    // The half degree keeps the 72 directions off the axes: they run from 0.5 to 355.5.
    const double turn = k * 5 + 0.5;
    const double dx = 400 * std::cos(turn * M_PI / 180), dy = 400 * std::sin(turn * M_PI / 180);
    // With dx first, zero points along +y and the angle grows toward +x: dx 400, dy 0 gives 90.
    double want = std::atan2(dx, dy) * 180 / M_PI;
    if (want < 0) want += 360;
    EXPECT_NEAR(r6app::ArrowYaw(px, py, float(px + dx), float(py + dy)), want, 0.01) << turn;
  }
}

// The arrow lies on the slope: a point of the effect moved along the ground
// rises with it, and the yaw turns the effect's own forward toward the target.
TEST(NameTagRules, ArrowMatrixFollowsTheSlope) {
  const float slope[2] = {0.5f, -0.25f};
  float m[16];
  r6app::ArrowMatrix(m, 0, slope, 100, 20, 300);
  // Points are row vectors, so the translation sits in m[12] to m[14].
  auto apply = [&](float x, float y, float z, float out[3]) {
    for (int j = 0; j < 3; ++j) out[j] = x * m[j] + y * m[4 + j] + z * m[8 + j] + m[12 + j];
  };
  float p[3];
  apply(0, 0, 0, p);
  EXPECT_FLOAT_EQ(p[0], 100);
  EXPECT_FLOAT_EQ(p[1], 20);
  EXPECT_FLOAT_EQ(p[2], 300);
  for (const auto& [ex, ey] : std::vector<std::pair<float, float>>{{10, 0}, {0, 10}, {-6, 8}}) {
    apply(ex, ey, 0, p);  // the effect's ground plane
    // The height expected at a ground point is the plane's: 10 further along x alone gives 20 + 5
    // = 25.
    EXPECT_NEAR(p[1], 20 + slope[0] * (p[0] - 100) + slope[1] * (p[2] - 300), 1e-4)
        << ex << " " << ey;
  }
  apply(0, 0, 10, p);  // the effect's up
  EXPECT_NEAR(p[1], 30, 1e-4);
}

}  // namespace
