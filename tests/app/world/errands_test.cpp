// The errands: the walks to a ground item and its pick-up (reach 150, given up
// after 1.5 s without progress), to a point (30 units, 1 s without progress)
// and to an NPC and its click, by race; the fishing cast toward water and
// the ride again; the packets as a scripted game server receives them.
#include "app/world/errands.h"
#include "app/world/fishing_cast.h"
#include "app/world/ride_again.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/hud/window_context.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"
#include "ui/kit/chat_log.h"
#include "ui/tables/game_tables.h"
#include "tests/app/world/wire_cases.h"

namespace {

constexpr uint32_t kOwnVid = 1;

class Errands : public testing::Test {
 protected:
  void SetUp() override {
    self.vid = kOwnVid;
    self.type = 6;
    self.position = {1000, 1000, 0};
    s.mainVid = kOwnVid;
    s.entities.push_back(self);
    w.playerX = w.playerY = 1000;
  }
  r6m::WindowContext Context() {
    r6m::WindowContext c;
    c.snapshot = &s;
    return c;
  }
  virtual r6m::WindowContext Wired() { return Context(); }
  void Item(uint32_t vid, float dy) {
    r6net::GroundItem item;
    item.vid = vid;
    item.x = 1000;
    item.y = 1000 + dy;
    s.groundItems.push_back(item);
  }
  bool PickUpStep() { return r6app::WalkToPickUp(w, Wired(), self, now, dir); }

  r6app::WorldFrame w;
  r6m::NetworkClient::Snapshot s;
  r6net::Entity self;
  float dir[2] = {0, 0};
  double now = 50;
};

// A walk to a point ends within 30 units, or after 1 s without a unit of progress.
TEST_F(Errands, WalkToAPointEndsNearOrStuck) {
  r6app::Picking& p = w.picking;
  struct Case {
    float distance;
    double later;  // seconds after the walk was set
    bool walks;
  };
  for (const Case& k : {Case{30, 0, false}, Case{31, 0, true}, Case{500, 0.9, true},
                        Case{500, 1.1, false}}) {
    p.walkActive = true;
    p.walkDestination[0] = 1000 + k.distance;
    p.walkDestination[1] = 1000;
    p.walkDistance = k.distance;
    p.walkStartTime = now;
    dir[0] = dir[1] = 0;
    EXPECT_EQ(r6app::WalkToPoint(w, self, false, now + k.later, dir), k.walks) << k.distance;
    EXPECT_EQ(p.walkActive, k.walks);
    if (k.walks) {
      EXPECT_FLOAT_EQ(dir[0], 1);
    }
  }
  // Steering ends it.
  p.walkActive = true;
  EXPECT_FALSE(r6app::WalkToPoint(w, self, true, now, dir));
  EXPECT_FALSE(p.walkActive);
}

TEST_F(Errands, NpcReachByRace) {
  struct Case {
    uint16_t race;
    float want;
  };
  for (const Case& k : {Case{30301, 150}, Case{30306, 150}, Case{30307, 600}, Case{20046, 600},
                        Case{20047, 150}, Case{20059, 150}, Case{20060, 600}, Case{30310, 150},
                        Case{30313, 150}, Case{9003, 600}}) {
    EXPECT_FLOAT_EQ(r6app::NpcClickReach(k.race, 100), k.want) << k.race;
  }
}

class ErrandsWire : public r6test::WireFixture<Errands> {
 protected:
  std::vector<std::vector<std::string>> Cases(size_t cases) {
    return r6test::WireCases(*game, cases, &Line, true);
  }
  static std::string Line(const r6test::ClientPacket& p) {
    const std::vector<uint8_t>& b = p.bytes;
    if (p.name == "HEADER_CG_ITEM_PICKUP" && b.size() >= 5) {
      return "pick " + std::to_string(r6test::WireLe32(b, 1));
    }
    if (p.name == "HEADER_CG_FISHING" && b.size() >= 2) return "fishing " + std::to_string(b[1]);
    if (p.name == "HEADER_CG_ON_CLICK" && b.size() >= 5) {
      return "click " + std::to_string(r6test::WireLe32(b, 1));
    }
    return {};
  }
};

TEST_F(ErrandsWire, PickUpAtReachAndNpcClickAtItsDistance) {
  // 150 away: picked up; 151: walked toward.
  Item(70, 150);
  Item(71, 151);
  w.pickupVid = 70;
  EXPECT_FALSE(PickUpStep());
  EXPECT_EQ(w.pickupVid, 0u);
  w.pickupVid = 71;
  EXPECT_TRUE(PickUpStep());
  EXPECT_FLOAT_EQ(dir[1], 1);
  EndCase();
  // No progress for more than 1.5 s: given up and marked as asked.
  now += 1.6;
  EXPECT_FALSE(PickUpStep());
  EXPECT_EQ(w.pickupVid, 0u);
  ASSERT_EQ(w.hunt.pickAsked.count(71), 1u);
  EXPECT_DOUBLE_EQ(w.hunt.pickAsked[71], now - 4);
  EndCase();
  // NPCs without a model have radius 100: a guard-like race is clicked at
  // 150, another at 600.
  struct Case {
    uint32_t vid;
    uint16_t race;
    float distance;
    bool walks;
  };
  for (const Case& k : {Case{80, 20050, 151, true}, Case{81, 20050, 150, false},
                        Case{82, 9003, 601, true}, Case{83, 9003, 600, false}}) {
    r6net::Entity npc;
    npc.vid = k.vid;
    npc.type = 1;
    npc.race = k.race;
    npc.position = {1000 + k.distance, 1000, 0};
    s.entities.push_back(npc);
    w.picking.npcToClick = k.vid;
    EXPECT_EQ(r6app::WalkToNpc(w, nullptr, Wired(), self, now, dir), k.walks) << k.vid;
    EXPECT_EQ(w.picking.npcToClick, k.walks ? k.vid : 0u);
    if (!k.walks) {
      EXPECT_FLOAT_EQ(w.playerRotation, 90);
    }
    w.picking.npcToClick = 0;
  }
  EndCase();
  const auto got = Cases(3);
  EXPECT_EQ(got[0], (std::vector<std::string>{"pick 70"}));
  EXPECT_TRUE(got[1].empty());
  EXPECT_EQ(got[2], (std::vector<std::string>{"click 81", "click 83"}));
}

// The rod is cast toward the first water 600 units away, the right of the
// facing before the left at each 10 degrees; without water the chat says so.
TEST_F(ErrandsWire, FishingCastsTowardWaterRightFirst) {
  w.terrain.sectors.resize(1);
  w.terrain.sectorsX = w.terrain.sectorsY = 1;
  r6m::Terrain::Sector& sector = w.terrain.sectors[0];
  sector.loaded = true;
  sector.heights.assign(131 * 131, 0);
  sector.attributes.assign(256 * 256, 0);
  // Water cells at +40 and -40 degrees of the facing (+y), 600 away.
  auto water = [&](float degrees, uint8_t bit) {
    const float r = degrees * 3.14159265f / 180;
    const int col = int((1000 + 600 * std::sin(r)) / 100);
    const int row = int((1000 + 600 * std::cos(r)) / 100);
    sector.attributes[size_t(row) * 256 + size_t(col)] = bit;
  };
  water(40, 2);
  water(-40, 2);
  r6m::ChatLog chat;
  r6m::GameTables tables;
  r6m::WindowContext c = Wired();
  c.chat = &chat;
  c.tables = &tables;
  r6app::CastOrPull(w, c, self, now);
  EndCase();
  water(40, 0);
  r6app::CastOrPull(w, c, self, now);
  EndCase();
  water(-40, 0);
  r6app::CastOrPull(w, c, self, now);
  EXPECT_EQ(chat.lines.size(), 1u);
  EndCase();
  const auto got = Cases(3);
  // The server gets the direction in steps of 5 degrees.
  EXPECT_EQ(got[0], (std::vector<std::string>{"fishing 8"}));
  EXPECT_EQ(got[1], (std::vector<std::string>{"fishing 64"}));
  EXPECT_TRUE(got[2].empty());
}

// With a fishing state the press never casts again: it pulls in once the
// throw has played, and nothing goes out during the throw or after a catch.
TEST_F(ErrandsWire, FishingPressPullsOnlyALineOut) {
  w.terrain.sectors.resize(1);
  w.terrain.sectorsX = w.terrain.sectorsY = 1;
  r6m::Terrain::Sector& sector = w.terrain.sectors[0];
  sector.loaded = true;
  sector.heights.assign(131 * 131, 0);
  sector.attributes.assign(256 * 256, 2);  // water all around
  r6app::Fisher& line = w.fishers[self.vid];
  line.clip = "THROW";
  line.start = now;
  line.active = true;
  line.throwLength = 1.5f;
  r6m::WindowContext c = Wired();
  r6app::CastOrPull(w, c, self, now + 1);
  EndCase();
  r6app::CastOrPull(w, c, self, now + 1.5);
  EndCase();
  line.clip = "CATCH";
  line.active = false;
  r6app::CastOrPull(w, c, self, now + 2);
  EndCase();
  const auto got = Cases(3);
  EXPECT_TRUE(got[0].empty());
  EXPECT_EQ(got[1], (std::vector<std::string>{"fishing 0"}));
  EXPECT_TRUE(got[2].empty());
}

// Each wait sends "/ride" once when its condition comes, and nothing once it
// ran out or the player sits on a mount.
TEST_F(ErrandsWire, RideAgainOnce) {
  r6m::GameTables tables;
  r6m::WindowContext c = Wired();
  c.tables = &tables;
  r6app::Remount& r = w.remount;
  // The skill ends: one "/ride", however many frames follow.
  r.rideAfterSkill = true;
  r.rideAfterSkillUntil = now + 3;
  w.swing.swinging = true;
  w.swing.swingSkill = 5;
  r6app::RideAgain(w, c, self, now);
  EXPECT_TRUE(r.rideAfterSkill);
  w.swing.swinging = false;
  for (int i = 0; i < 3; ++i) r6app::RideAgain(w, c, self, now + 0.1 * i);
  EndCase();
  // The costume mount worn: once; a wait past its time sends nothing.
  r.rideCostumeUntil = now + 5;
  r6app::RideAgain(w, c, self, now);
  EXPECT_GT(r.rideCostumeUntil, 0);
  s.inventory[tables.inventoryLayout.bagCells + 21].vnum = 71114;
  r6app::RideAgain(w, c, self, now);
  r6app::RideAgain(w, c, self, now);
  r.rideCostumeUntil = now + 5;
  r6app::RideAgain(w, c, self, now + 6);
  EXPECT_EQ(r.rideCostumeUntil, 0);
  EndCase();
  // Mounted: dropped without a word.
  r.rideAfterSkill = true;
  r.rideAfterSkillUntil = now + 3;
  self.mount = 20101;
  r6app::RideAgain(w, c, self, now);
  EXPECT_FALSE(r.rideAfterSkill);
  EndCase();
  const auto got = Cases(3);
  EXPECT_EQ(got[0], (std::vector<std::string>{"chat /ride"}));
  EXPECT_EQ(got[1], (std::vector<std::string>{"chat /ride"}));
  EXPECT_TRUE(got[2].empty());
}

}  // namespace
