// The frame snapshot: event lists in exactly one Read, lasting state in every Read, the
// values derived from the points by the profile, and what Read does before any world.
#include <gtest/gtest.h>

#include <functional>

#include "net/connection.h"
#include "tests/net/client/client_rig.h"

namespace {

using r6m::NetworkClient;
using r6net::World;
using r6test::ClientRig;
using r6test::ProfileOptions;
using Snapshot = NetworkClient::Snapshot;

// The client's profile from the rig's folder and a fresh world on it, in the game.
World& GiveWorld(ClientRig& rig) {
  std::string error;
  // The lock ends with this function, so a caller that changes the returned world must take the
  // mutex again. The profile is loaded first because the world is built on it.
  std::lock_guard<std::mutex> lock(rig.client.mutex);
  EXPECT_TRUE(rig.client.profile.Load(rig.folder.path(), error)) << error;
  rig.client.world = std::make_unique<World>(rig.client.profile);
  rig.client.published.inGame = true;
  return *rig.client.world;
}

// Read gets a snapshot already full of values, which separates three groups of fields: those
// copied from the client's published state, those reset because there is no world, and those left
// alone.
TEST(ClientSnapshot, BeforeAnyWorldOnlyTheClientsOwnStateMoves) {
  ClientRig rig;
  Snapshot s;
  // These values all differ from what a reset leaves, so a field that Read skipped would show. For
  // example, `itemShopValue` starts at 3 and must come back as -1, not 0.
  s.entities.resize(1);
  s.targetDrops.resize(1);
  s.itemShopLoaded = true;
  s.itemShopCoins = 5;
  s.itemShopValue = 3;
  s.itemShopItems[1][2].resize(1);
  s.itemShopRevision = 4;
  s.mainVid = 9;
  s.inventory[1].vnum = 11;
  s.damages.resize(1);
  s.gem = 77;
  {
    // The client is never started here, so the published state is filled by hand, under the mutex
    // that guards it.
    std::lock_guard<std::mutex> lock(rig.client.mutex);
    rig.client.published.status = "select";
    rig.client.published.atSelect = true;
    rig.client.published.createCount = 2;
    rig.client.published.deleteResult = 5;
    rig.client.published.slots.resize(3);
    rig.client.published.music = "a.mp3";
  }
  rig.client.Read(s);
  EXPECT_EQ(s.status, "select");
  EXPECT_TRUE(s.atSelect);
  EXPECT_EQ(s.createCount, 2);
  EXPECT_EQ(s.deleteResult, 5);
  EXPECT_EQ(s.slots.size(), 3u);
  EXPECT_EQ(s.music, "a.mp3");
  // From here on come the fields that are reset when no world exists, even though nothing was
  // published for them.
  EXPECT_TRUE(s.entities.empty());
  EXPECT_TRUE(s.targetDrops.empty());
  EXPECT_FALSE(s.itemShopLoaded);
  EXPECT_EQ(s.itemShopCoins, 0);
  EXPECT_EQ(s.itemShopValue, -1);
  EXPECT_TRUE(s.itemShopItems.empty());
  EXPECT_EQ(s.itemShopRevision, 0);
  EXPECT_EQ(s.mainVid, 0u);
  // Everything else keeps what it held.
  EXPECT_EQ(s.inventory.at(1).vnum, 11u);
  // An event list is not emptied either while there is no world: the entry put in above is still
  // there.
  EXPECT_EQ(s.damages.size(), 1u);
  EXPECT_EQ(s.gem, 77);
}

// Runs one check over a table: `add` puts a single event into the world and `size` counts what a
// snapshot holds of it. The last two rows are a flag and a number instead of lists; their `size`
// turns the value into 0 or 1, so the same loops cover them.
TEST(ClientSnapshot, EachEventReachesExactlyOneRead) {
  struct Queue {
    const char* name;
    std::function<void(World&)> add;
    std::function<size_t(const Snapshot&)> size;
  };
  const std::vector<Queue> queues = {
      {"damages", [](World& w) { w.damages.push_back({}); }, [](const Snapshot& s) { return s.damages.size(); }},
      {"soul refine", [](World& w) { w.soulRefineEvents.push_back({}); },
       [](const Snapshot& s) { return s.soulRefineEvents.size(); }},
      {"sash", [](World& w) { w.sashEvents.push_back({}); }, [](const Snapshot& s) { return s.sashEvents.size(); }},
      {"cube", [](World& w) { w.cubeEvents.push_back({}); }, [](const Snapshot& s) { return s.cubeEvents.size(); }},
      {"shoves", [](World& w) { w.shoves.push_back({}); }, [](const Snapshot& s) { return s.shoves.size(); }},
      {"orders", [](World& w) { w.orders.push_back({}); }, [](const Snapshot& s) { return s.orders.size(); }},
      {"effects", [](World& w) { w.specialEffects.push_back({}); },
       [](const Snapshot& s) { return s.specialEffects.size(); }},
      {"flies", [](World& w) { w.flies.push_back({}); }, [](const Snapshot& s) { return s.flies.size(); }},
      {"catch king", [](World& w) { w.catchKingEvents.push_back({}); },
       [](const Snapshot& s) { return s.catchKingEvents.size(); }},
      {"fishing", [](World& w) { w.fishingEvents.push_back({}); },
       [](const Snapshot& s) { return s.fishingEvents.size(); }},
      {"dig", [](World& w) { w.digEvents.push_back({}); }, [](const Snapshot& s) { return s.digEvents.size(); }},
      {"script", [](World& w) { w.scriptMessages.push_back({}); },
       [](const Snapshot& s) { return s.scriptMessages.size(); }},
      {"party invites", [](World& w) { w.partyInvites.push_back(1); },
       [](const Snapshot& s) { return s.partyInvites.size(); }},
      {"guild invites", [](World& w) { w.guildInvites.push_back({}); },
       [](const Snapshot& s) { return s.guildInvites.size(); }},
      {"war declarations", [](World& w) { w.warDeclarations.push_back({}); },
       [](const Snapshot& s) { return s.warDeclarations.size(); }},
      {"quest confirms", [](World& w) { w.questConfirms.push_back({}); },
       [](const Snapshot& s) { return s.questConfirms.size(); }},
      {"point events", [](World& w) { w.pointEvents.push_back({}); },
       [](const Snapshot& s) { return s.pointEvents.size(); }},
      {"whispers", [](World& w) { w.whispers.push_back({}); }, [](const Snapshot& s) { return s.whispers.size(); }},
      {"chat lines", [](World& w) { w.chatLines.push_back({}); },
       [](const Snapshot& s) { return s.chatLines.size(); }},
      {"command lines", [](World& w) { w.commandLines.push_back("x"); },
       [](const Snapshot& s) { return s.commandLines.size(); }},
      {"cooldowns", [](World& w) { w.cooldownEnds.push_back(1); },
       [](const Snapshot& s) { return s.cooldownEnds.size(); }},
      {"shop notices", [](World& w) { w.shop.notices.push_back("x"); },
       [](const Snapshot& s) { return s.shop.notices.size(); }},
      {"6/7 window", [](World& w) { w.attr67Open = true; }, [](const Snapshot& s) { return size_t(s.attr67Open); }},
      {"anti exp", [](World& w) { w.antiExp = 5; }, [](const Snapshot& s) { return size_t(s.antiExp == 5); }},
  };
  ClientRig rig;
  World& world = GiveWorld(rig);
  Snapshot s;
  // An entry left behind in reused storage would make the second round count 2 instead of 1.
  for (int round = 0; round < 2; ++round) {  // the second round fills the storage handed back
    {
      // Everything is queued under one lock, so a single Read has to deliver all rows together.
      std::lock_guard<std::mutex> lock(rig.client.mutex);
      for (const Queue& q : queues) q.add(world);
    }
    rig.client.Read(s);
    for (const Queue& q : queues) EXPECT_EQ(q.size(s), 1u) << q.name << " round " << round;
    // Nothing was added since the last Read, so this one must clear the snapshot's lists and not
    // just leave them as they were.
    rig.client.Read(s);
    for (const Queue& q : queues) EXPECT_EQ(q.size(s), 0u) << q.name << " round " << round;
    // The row's `size` only shows that the value is no longer 5; this pins the idle value to -1.
    EXPECT_EQ(s.antiExp, -1);
  }
}

TEST(ClientSnapshot, LastingStateIsCopiedEveryReadTargetDropsUntilTheNextRequest) {
  ClientRig rig;
  World& world = GiveWorld(rig);
  {
    std::lock_guard<std::mutex> lock(rig.client.mutex);
    world.targetDrops.resize(2);
    world.inventory[5].vnum = 19;
    world.shop.title = "Goods";
    world.guild.name = "Wolves";
    world.mainVid = 7;
    world.quickSlots[3].position = 9;
    // The vids go in out of order, 30, 10, 20, so that the ascending order checked below cannot
    // come from the order of insertion.
    for (uint32_t vid : {30u, 10u, 20u}) {
      world.entities[vid].vid = vid;
      world.groundItems[vid].vid = vid;
    }
  }
  Snapshot s;
  // The second pass would find empty fields if Read moved this state out of the world instead of
  // copying it.
  for (int read = 0; read < 2; ++read) {
    rig.client.Read(s);
    EXPECT_EQ(s.targetDrops.size(), 2u);
    EXPECT_EQ(s.inventory.at(5).vnum, 19u);
    EXPECT_EQ(s.shop.title, "Goods");
    EXPECT_EQ(s.guild.name, "Wolves");
    EXPECT_EQ(s.mainVid, 7u);
    EXPECT_EQ(s.quickSlots[3].position, 9);
    ASSERT_EQ(s.entities.size(), 3u);
    ASSERT_EQ(s.groundItems.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      // Index 0 must hold vid 10, index 1 vid 20 and index 2 vid 30.
      EXPECT_EQ(s.entities[i].vid, 10u * (i + 1));
      EXPECT_EQ(s.groundItems[i].vid, 10u * (i + 1));
    }
  }
  // No session runs in this test, so the drops disappear through the request itself and not
  // through a server's answer.
  rig.client.TargetInfo(10);
  rig.client.Read(s);
  EXPECT_TRUE(s.targetDrops.empty());
}

// Each variant changes the options before its profile is generated, optionally fills the world's
// points, and checks the numbers Read derives. The points are the same in every filled variant, so
// differences in the result come from the profile alone.
TEST(ClientSnapshot, PointValuesFollowTheProfile) {
  struct Variant {
    const char* name;
    std::function<void(ProfileOptions&)> change;
    // False leaves the world without points, which tests the defaults.
    bool fill;
    std::function<void(const Snapshot&)> check;
  };
  const std::vector<Variant> variants = {
      {"four-byte points", [](ProfileOptions&) {}, true,
       [](const Snapshot& s) {
         EXPECT_TRUE(s.hasPoints);
         EXPECT_EQ(s.level, 42);
         EXPECT_EQ(s.hp, 900);
         EXPECT_EQ(s.maxHp, 1000);
         EXPECT_EQ(s.sp, 80);
         EXPECT_EQ(s.maxSp, 90);
         // Above 2147483647, so a signed 32-bit reading would turn negative; the same holds for
         // the next two values.
         EXPECT_EQ(s.exp, 3000000000u);  // unsigned
         EXPECT_EQ(s.nextExp, 4000000000u);
         EXPECT_EQ(s.gold, 4100000000u);
         EXPECT_EQ(s.hpRecovery, 7);  // fallback indexes 35 and 36
         EXPECT_EQ(s.spRecovery, 8);
         // Index 19 does hold 150, but without a name in the profile it is not used and the
         // default of 100 stands. In the same way the stamina stays 0 although index 21 holds 30.
         EXPECT_EQ(s.moveSpeed, 100);  // the profile names no speed
         EXPECT_EQ(s.castSpeed, 100);
         EXPECT_EQ(s.stamina, 0);
         // Comes from `points64[200]`, even though this profile's points are four bytes wide.
         EXPECT_EQ(s.gem, 12345);
       }},
      {"eight-byte points", [](ProfileOptions& o) { o.pointWidth = 8; }, true,
       [](const Snapshot& s) { EXPECT_EQ(s.gold, 1000000000000ull); }},
      {"no gem", [](ProfileOptions& o) { o.omit = {"const POINT_GEM"}; }, true,
       [](const Snapshot& s) { EXPECT_EQ(s.gem, -1); }},
      {"named speeds", [](ProfileOptions& o) { o.extraLines = {"const POINT_MOV_SPEED 19", "const POINT_CASTING_SPEED 20",
                                                               "const POINT_STAMINA 21", "const POINT_MAX_STAMINA 22"}; },
       true,
       [](const Snapshot& s) {
         // The same 150 at index 19 counts now that the profile names it. Index 20 was left at 0,
         // so the cast speed falls back to 100.
         EXPECT_EQ(s.moveSpeed, 150);
         EXPECT_EQ(s.castSpeed, 100);  // 0 is below 1
         EXPECT_EQ(s.stamina, 30);
         EXPECT_EQ(s.maxStamina, 60);
       }},
      {"no points", [](ProfileOptions&) {}, false,
       [](const Snapshot& s) {
         // Without points the numbers are 0, but both speeds still default to 100.
         EXPECT_FALSE(s.hasPoints);
         EXPECT_EQ(s.level, 0);
         EXPECT_EQ(s.hp, 0);
         EXPECT_EQ(s.gold, 0u);
         EXPECT_EQ(s.moveSpeed, 100);
         EXPECT_EQ(s.castSpeed, 100);
         EXPECT_EQ(s.gem, 0);  // the profile names the gem; no points hold it
       }},
      {"no points, no gem", [](ProfileOptions& o) { o.omit = {"const POINT_GEM"}; }, false,
       [](const Snapshot& s) { EXPECT_EQ(s.gem, -1); }},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    ProfileOptions options;
    v.change(options);
    // The rig writes the profile in its constructor, so the options must be final by now and each
    // variant needs a rig of its own.
    ClientRig rig(options);
    World& world = GiveWorld(rig);
    if (v.fill) {
      std::lock_guard<std::mutex> lock(rig.client.mutex);
      // 255 entries make index 254 the last valid one; the highest used below is 200.
      world.points.assign(255, 0);
      world.points64.assign(255, 0);
      world.points[1] = 42;
      world.points[3] = 3000000000u;
      world.points[4] = 4000000000u;
      world.points[5] = 900;
      world.points[6] = 1000;
      world.points[7] = 80;
      world.points[8] = 90;
      world.points[11] = 4100000000u;
      world.points[19] = 150;
      world.points[21] = 30;
      world.points[22] = 60;
      world.points[35] = 7;
      world.points[36] = 8;
      // Index 11 differs between the two arrays, so the gold shows which one was read: 4100000000
      // for four-byte points, 1000000000000 for eight-byte ones.
      world.points64[11] = 1000000000000ll;
      world.points64[200] = 12345;
    }
    Snapshot s;
    rig.client.Read(s);
    v.check(s);
  }
}

}  // namespace
