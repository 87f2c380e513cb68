// World fishing: the fishers' states from the server's events, the float over
// water and dry ground of a terrain-oracle map, the player's result lines, the
// end of the casting clip and the states' upkeep.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/world/fishing.h"
#include "tests/app/world/safe_ground_map.h"
#include "tests/app/world/world_rig.h"
#include "ui/kit/chat_log.h"
#include "ui/tables/game_tables.h"
#include "world/name_tags.h"

namespace {

r6net::Entity Fisher(uint32_t vid, float x, float y) {
  r6net::Entity e;
  e.vid = vid;
  e.type = 6;
  e.position = {x, y, 0};
  return e;
}

// Feeds fishing events to OnFishing as the server's would arrive and looks at the states left in
// `w.fishers` and the lines in the chat. Fisher 1 is the player and fisher 2 somebody else, since
// the two are treated differently: only the player's events turn him or write to the chat.
class FishingTest : public r6test::WorldRig {
 protected:
  void SetUp() override {
    WorldRig::SetUp();
    auto model = std::make_shared<r6m::Model>();
    r6m::Model::Animation a;
    a.name = "FISHING/FISHING_THROW";
    // This length decides how long a cast counts as throwing. The model is registered for race 0
    // alone, so other races have no casting clip.
    a.duration = 1.5f;
    model->animations.push_back(a);
    assets.assets.raceModels[0] = model;
    self = Fisher(1, 1000, 2000);
    snapshot.mainVid = 1;
    snapshot.entities = {self, Fisher(2, 5000, 5000)};
    // The offset of 10 and 20 shows which place a cast uses: the player's float must start from
    // here, not from the snapshot.
    w.playerX = 1010, w.playerY = 2020;  // moved on since the snapshot
    // The texts differ in their number of %s on purpose: one name fills the first, a second stays
    // as it is, and a text without any is shown unchanged.
    tables.gameStrings.table = {{"FISHING_FAILURE", "Se escapó."},
                                {"FISHING_SUCCESS1", "Pescaste %s."},
                                {"FISHING_SUCCESS2", "Sacaste %s del agua."},
                                {"FISHING_NOTIFY1", "%s pica: %s"},
                                {"FISHING_NOTIFY2", "Nada que ver."}};
    tables.itemTable.items[27803].type = "ITEM_FISH";
    tables.itemTable.items[27990].type = "ITEM_USE";
    names.itemNames = {{27803, U"Carpa"}, {27990, U"Bota"}};
    g.nameTags = &names;
  }
  r6m::WindowContext Ctx() {
    r6m::WindowContext c = Context();
    c.tables = &tables;
    c.chat = &chat;
    return c;
  }
  // `subject` is the fisher's vid for kinds 0 to 4, but the item's number for kind 5, the result.
  // `direction` counts steps of 5 degrees and matters for a cast.
  void Event(int kind, uint32_t subject, int direction = 0) {
    r6net::FishingEvent e;
    e.subheader = kind;
    e.info = subject;
    e.dir = direction;
    r6app::OnFishing(w, g, Ctx(), self, e, now);
  }
  std::vector<std::u32string> Lines() const {
    std::vector<std::u32string> out;
    for (const auto& [time, line] : chat.lines) out.push_back(line.text);
    return out;
  }

  // The snapshot holds a copy of this entity, so changing one, such as its race or its moving
  // flag, does not change the other.
  r6net::Entity self;
  r6m::GameTables tables;
  r6m::ChatLog chat;
  r6m::NameTags names;
};

TEST_F(FishingTest, OnlyACastMakesAState) {
  // Bite, catch, stop and failure for both fishers, none of whom has cast: no state may appear.
  for (const int kind : {1, 2, 3, 4}) {
    Event(kind, 1);
    Event(kind, 2);
  }
  EXPECT_TRUE(w.fishers.empty());
  EXPECT_TRUE(chat.lines.empty());  // not even the failure line
  Event(0, 99);                     // a fisher not in view
  Event(7, 1);                      // no such event
  EXPECT_TRUE(w.fishers.empty());
}

TEST_F(FishingTest, ACastTurnsThePlayerAndThrowsTheFloatAhead) {
  w.playerRotation = 10;
  // 18 steps of 5 degrees are 90, which faces +x, so the float lands 600 further along x: 1010 +
  // 600 = 1610.
  Event(0, 1, 18);
  EXPECT_FLOAT_EQ(w.playerRotation, 90);
  const r6app::Fisher* f = r6app::FisherOf(w, 1);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->clip, "THROW");
  EXPECT_TRUE(f->active);
  EXPECT_DOUBLE_EQ(f->start, now);
  EXPECT_NEAR(f->floatX, 1610, 1e-3);  // from the moved place, along +x
  EXPECT_NEAR(f->floatY, 2020, 1e-3);
  EXPECT_EQ(f->floatHeight, 0);  // no map loaded
  // Another fisher: its own place, the player's rotation untouched.
  Event(0, 2, 0);
  const r6app::Fisher* other = r6app::FisherOf(w, 2);
  ASSERT_NE(other, nullptr);
  EXPECT_NEAR(other->floatX, 5000, 1e-3);
  EXPECT_NEAR(other->floatY, 5600, 1e-3);
  EXPECT_FLOAT_EQ(w.playerRotation, 90);
}

TEST_F(FishingTest, EventsAfterACastKeepTheFloat) {
  Event(0, 2, 18);
  // A copy, not a reference: the later events change the entry in place, and comparing it with
  // itself would prove nothing.
  const r6app::Fisher cast = *r6app::FisherOf(w, 2);
  struct Step {
    int kind;
    const char* clip;
    bool active;
  };
  // The order includes a bite after a stop, which makes the inactive state active again without a
  // new cast.
  for (const Step& s : {Step{2, "REACT", true}, Step{3, "CATCH", false}, Step{1, "STOP", false},
                        Step{2, "REACT", true}, Step{4, "FAIL", false}}) {
    // Time moves on before each event so that the check of `start` shows that every event sets it
    // anew.
    now += 1;
    Event(s.kind, 2);
    const r6app::Fisher& f = *r6app::FisherOf(w, 2);
    EXPECT_EQ(f.clip, s.clip);
    EXPECT_EQ(f.active, s.active) << s.clip;
    EXPECT_DOUBLE_EQ(f.start, now);
    EXPECT_EQ(f.floatX, cast.floatX);
    EXPECT_EQ(f.floatY, cast.floatY);
  }
  EXPECT_TRUE(chat.lines.empty());  // another's failure says nothing
  Event(0, 1, 0);
  Event(4, 1);
  EXPECT_EQ(Lines(), (std::vector<std::u32string>{U"Se escapó."}));
  EXPECT_EQ(chat.lines[0].second.colour, 0xFFC8C8u);
}

TEST_F(FishingTest, TheFloatLiesOnWaterElseAtTheFishersFeet) {
  r6test::DataFolder data;
  float safe[2] = {}, open[2] = {};
  ASSERT_NO_FATAL_FAILURE(r6test::LoadSafeGroundMap(w.terrain, data, safe, open));
  // Find on the map a cast over water and one over dry ground, facing +y.
  float wetAt[2] = {0, 0}, dryAt[2] = {0, 0}, level = 0;
  bool wet = false, dry = false;
  float bx = 0, by = 0, bw = 0, bd = 0;
  w.terrain.Bounds(bx, by, bw, bd);
  // The margin of 700 keeps the float's place, 600 ahead in y, within the map. The search stops
  // once one place of each sort is found.
  for (float y = by + 100; y < by + bd - 700 && !(wet && dry); y += 337) {
    for (float x = bx + 100; x < bx + bw - 100 && !(wet && dry); x += 411) {
      float h = 0;
      const bool water = w.terrain.WaterHeight(x, y + 600, h);
      if (water && !wet) wet = true, wetAt[0] = x, wetAt[1] = y, level = h;
      if (!water && !dry) dry = true, dryAt[0] = x, dryAt[1] = y;
    }
  }
  ASSERT_TRUE(wet && dry);
  struct Case {
    const char* what;
    float at[2];
    float height;
  };
  const float floorThere = w.terrain.FloorHeight(dryAt[0], dryAt[1]);
  // Without a height difference between the feet and the float's place, the dry case would pass
  // whichever of the two was used.
  ASSERT_NE(floorThere, w.terrain.FloorHeight(dryAt[0], dryAt[1] + 600));
  const std::vector<Case> cases = {
      {"over water", {wetAt[0], wetAt[1]}, level},
      {"over dry ground", {dryAt[0], dryAt[1]}, floorThere},
      {"off the map", {bx - 5000, by - 5000}, 0},
  };
  for (const Case& k : cases) {
    snapshot.entities = {self, Fisher(2, k.at[0], k.at[1])};
    // Direction 0 faces +y, matching the y + 600 probed above. Each cast overwrites the fisher's
    // former state.
    Event(0, 2, 0);
    EXPECT_FLOAT_EQ(r6app::FisherOf(w, 2)->floatHeight, k.height) << k.what;
  }
}

// A bite shows emoticon 11 over the fisher in view, following it; a bite
// without a cast shows nothing.
TEST_F(FishingTest, ABiteShowsTheEmoticonOverTheFisher) {
  // A minimal effect script, and below it the emoticon's file that names it, so that the bite has
  // something to load and start.
  assets.platform.packed["fx/puff.mse"] =
      "Group Particle\n{\nGroup EmitterProperty\n{\nCycleLength 5\n}\n"
      "Group ParticleProperty\n{\n}\n}\n";
  assets.platform.packed["effects/emoticon_11.txt"] = "fx/puff.mse\n";
  Event(2, 2);
  EXPECT_TRUE(w.flights.bursts.empty());
  Event(0, 2, 18);
  Event(2, 2);
  ASSERT_EQ(w.flights.bursts.size(), 1u);
  EXPECT_EQ(w.flights.bursts[0]->followVid, 2u);
}

TEST_F(FishingTest, ResultLinesByKindAndState) {
  struct Case {
    const char* what;
    uint32_t item;
    bool fishing;
    std::u32string line;
  };
  // The item's type picks the text when no line is out. With a line out, the fish row fills only
  // the first of two %s, and an unknown item leaves an empty name, hence the two spaces.
  const std::vector<Case> cases = {
      {"a fish", 27803, false, U"Pescaste Carpa."},
      {"something else", 27990, false, U"Sacaste Bota del agua."},
      {"an unknown item", 1, false, U"Sacaste  del agua."},
      {"a fish while the line is out", 27803, true, U"Carpa pica: %s"},
      {"a text without a name", 27990, true, U"Nada que ver."},
  };
  for (const Case& k : cases) {
    chat.lines.clear();
    // The states are cleared too, or a cast from one row would turn the next row's result into a
    // notice.
    w.fishers.clear();
    if (k.fishing) Event(0, 1, 0);
    Event(5, k.item);
    EXPECT_EQ(Lines(), std::vector<std::u32string>{k.line}) << k.what;
  }
  // An inactive state is no fishing.
  chat.lines.clear();
  // The last row left the player's line out; the catch makes it inactive but keeps the state, so
  // the result reads as a success again.
  Event(3, 1);
  Event(5, 27803);
  EXPECT_EQ(Lines(), std::vector<std::u32string>{U"Pescaste Carpa."});
}

TEST_F(FishingTest, ThePlayerFishesOnceTheThrowHasPlayed) {
  EXPECT_FALSE(r6app::SelfFishing(w, 1, now));
  // Kept apart because `now` is moved below, while the throw is measured from the cast: still
  // throwing at 1.4 s, fishing at exactly 1.5 s.
  const double cast = now;
  Event(0, 1, 0);
  EXPECT_FALSE(r6app::SelfFishing(w, 1, cast + 1.4));
  EXPECT_TRUE(r6app::SelfFishing(w, 1, cast + 1.5));
  EXPECT_TRUE(r6app::HasFishingState(w, 1));
  now = cast + 0.5;
  Event(2, 1);  // a bite during the throw: no more casting
  EXPECT_TRUE(r6app::SelfFishing(w, 1, now));
  Event(3, 1);
  // After the catch no waiting makes him fish again, yet the state itself remains until the upkeep
  // drops it.
  EXPECT_FALSE(r6app::SelfFishing(w, 1, now + 5));
  EXPECT_TRUE(r6app::HasFishingState(w, 1));
  // A race without a casting clip fishes at once.
  self.race = 3;
  Event(0, 1, 0);
  EXPECT_TRUE(r6app::SelfFishing(w, 1, now));
}

TEST_F(FishingTest, UpkeepDropsPulledLinesAndWalkers) {
  snapshot.entities = {self, Fisher(2, 0, 0), Fisher(3, 0, 0), Fisher(4, 0, 0)};
  Event(0, 1, 0);
  Event(0, 2, 0);
  Event(0, 3, 0);
  Event(0, 4, 0);
  Event(3, 3);  // pulled in at `now`
  snapshot.entities[0].moving = true;  // the player's own walk keeps his state
  // A pulled line is kept for 4 s inclusive: at exactly 4 all four states stand, at 4.01 fisher 3
  // is gone.
  r6app::KeepFishers(w, Ctx(), 1, now + 4);
  EXPECT_EQ(w.fishers.size(), 4u);
  // Index 3 is fisher 4, whose line is still out: walking alone is enough to drop another's state,
  // while the player, also moving, keeps his.
  snapshot.entities[3].moving = true;
  r6app::KeepFishers(w, Ctx(), 1, now + 4.01);
  EXPECT_EQ(w.fishers.count(1), 1u);
  EXPECT_EQ(w.fishers.count(2), 1u);  // still waiting for a bite
  EXPECT_EQ(w.fishers.count(3), 0u);
  EXPECT_EQ(w.fishers.count(4), 0u);
}

}  // namespace
