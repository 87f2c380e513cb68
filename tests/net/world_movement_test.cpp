// Movement: moves and orders, speed learning and stretching, running players coasting,
// waits, attacks, syncs, walk mode, holds and replays, and the per-frame interpolation.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <tuple>
#include <vector>

#include "net/world.h"
#include "tests/net/support/world_rig.h"

namespace {

// Atomic because operator new can run on whichever thread allocates. Relaxed order is enough,
// since the number itself is the sole thing read and no other data is published through it.
// UpdateAllocatesNothing compares it before and after a call.
std::atomic<long> gAllocations{0};

}  // namespace

// Counts every allocation of this test program, so a test can see that a call made none.
void* operator new(std::size_t size) {
  // The default array form of operator new forwards to this one, so array allocations are counted
  // as well.
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which the next line would take for exhausted memory, so a size of 0
  // asks for one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Memory from the replaced operator new comes from malloc, so both the plain and the sized delete
// must hand it to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using r6test::WorldRig;

constexpr int kMonster = 0;
constexpr int kNpc = 1;
constexpr int kPlayer = 6;

// Function codes as the rig's generated constants give them. Tests send these rather than fixed
// numbers, so they follow the profile the rig was built with.
struct Funcs {
  int wait, move, attack, combo, mobSkill, skill;
};
Funcs FuncsOf(const WorldRig& rig) {
  const auto& g = rig.gen;
  return {g.Const("FUNC_WAIT"), g.Const("FUNC_MOVE"), g.Const("FUNC_ATTACK"),
          g.Const("FUNC_COMBO"), g.Const("FUNC_MOB_SKILL"), g.Const("FUNC_SKILL")};
}

// Reads the stored position and advances nothing. After time has passed, a test has to call Update
// first to see an entity further along its move.
float X(const WorldRig& rig, uint32_t vid) { return rig.Entity(vid).position[0]; }
float Y(const WorldRig& rig, uint32_t vid) { return rig.Entity(vid).position[1]; }

TEST(WorldMovement, MoveInterpolatesAndLearnsTheSpeed) {
  WorldRig rig;
  const Funcs f = FuncsOf(rig);
  // Added at the origin with no learned speed, so the speed checked below can come only from the
  // move: 200 units in 1000 ms gives 0.2 units per ms.
  rig.Add(3, kMonster, 0, 0, {{"bMovingSpeed", 100}});
  rig.Move(3, f.move, 200, 0, 1000);
  // This reference stays live: the checks after each Update and Move below read the changed entity
  // through it, not a copy.
  const r6net::Entity& e = rig.Entity(3);
  EXPECT_TRUE(e.moving);
  EXPECT_FLOAT_EQ(e.speed, 0.2f);
  EXPECT_NEAR(e.rotation, 90, 1e-3);  // more than 30 units: faces the target
  ASSERT_EQ(rig.world.orders.back().kind, r6net::Order::kWalk);
  EXPECT_EQ(rig.world.orders.back().duration, 1000u);
  // 250 ms at 0.2 units per ms is 50 units. At the full 1000 ms the entity stands exactly on the
  // target and the move ends.
  rig.world.Update(rig.now + 250);
  EXPECT_FLOAT_EQ(X(rig, 3), 50);
  rig.world.Update(rig.now + 1000);
  EXPECT_FLOAT_EQ(X(rig, 3), 200);
  EXPECT_FALSE(e.moving);
  // A short step keeps the rotation the packet gave.
  rig.now += 2000;
  // Only 20 units from 200 to 220, so the direction of travel is not used. The packet counts
  // rotation in steps of 5 degrees: 10 gives 50, and 36 gives 180.
  rig.Move(3, f.move, 220, 0, 100, 10);
  EXPECT_FLOAT_EQ(e.rotation, 50);
  rig.Move(3, f.move, 220, 10, 100, 36);
  EXPECT_FLOAT_EQ(e.rotation, 180);
}

// The duration and speed are those the entity holds after its second move, not the ones the packet
// carried.
struct StretchCase {
  const char* what;
  int type;
  uint32_t duration;
  float speed;
};

// An entity put in place by the client checks its next move against what it learned.
TEST(WorldMovement, RecalibratedMoveOfAnNpcIsStretched) {
  const StretchCase cases[] = {{"NPC with speed 0.2: stretched to 500 ms", kNpc, 500, 0.2f},
                               {"player without run speed: kept, learns 1", kPlayer, 100, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorldRig rig;
    const Funcs f = FuncsOf(rig);
    rig.Add(3, c.type, 0, 0, {{"bMovingSpeed", 100}});
    // Teaches the NPC 0.2 units per ms, the speed its next move is measured against.
    rig.Move(3, f.move, 200, 0, 1000);
    rig.now += 1000;
    // Reposition sets the recalibrate flag. The next move covers 100 units in 100 ms, a speed of
    // 1.0. For the NPC the learned 0.2 wins, so the move takes 100 / 0.2 = 500 ms; the player
    // keeps the 100 ms and learns 1.0.
    rig.world.Reposition(3, 1000, 0);
    EXPECT_TRUE(rig.Entity(3).recalibrate);
    rig.Move(3, f.move, 1100, 0, 100);
    EXPECT_EQ(rig.Entity(3).moveDuration, c.duration);
    EXPECT_FLOAT_EQ(rig.Entity(3).speed, c.speed);
    EXPECT_EQ(rig.world.orders.back().duration, 100u);  // the order carries what was sent
    rig.world.Update(rig.now + 50);
    // Halfway through the sent duration the player is halfway, at 1050, while the stretched NPC
    // has gone a tenth of the way, to 1010.
    EXPECT_FLOAT_EQ(X(rig, 3), 1000 + 50 * 100.0f / float(c.duration));
  }
}

TEST(WorldMovement, RunningPlayerMovesAtItsRunSpeedAndCoasts) {
  WorldRig rig;
  const Funcs f = FuncsOf(rig);
  // The run speed is looked up by race and counts units per second at moving speed 100, so 300
  // becomes 0.3 units per ms.
  rig.world.runSpeeds[2] = 300;
  rig.Add(5, kPlayer, 0, 0, {{"wRaceNum", 2}, {"bMovingSpeed", 100}});
  // The packet's 200 ms would mean 1.5 units per ms. The run speed replaces that, and the duration
  // is worked out again from the distance.
  rig.Move(5, f.move, 0, 300, 200);
  const r6net::Entity& e = rig.Entity(5);
  EXPECT_FLOAT_EQ(e.speed, 0.3f);
  EXPECT_NEAR(e.moveDuration, 1000, 1);  // 300 / 0.3 in floats, truncated
  EXPECT_TRUE(e.coasting);
  rig.world.Update(rig.now + 500);
  EXPECT_NEAR(Y(rig, 5), 150, 0.2);
  rig.world.Update(rig.now + 1100);  // 100 ms past the target at 0.3 units per ms
  EXPECT_NEAR(Y(rig, 5), 330, 0.5);
  EXPECT_TRUE(e.moving);
  // Uncapped, 5000 ms at 0.3 would reach 1500. The coast stops 100 units past the target at 300,
  // and both flags are cleared there.
  rig.world.Update(rig.now + 5000);  // a coast ends after 100 units
  EXPECT_FLOAT_EQ(Y(rig, 5), 400);
  EXPECT_FALSE(e.moving);
  EXPECT_FALSE(e.coasting);
}

// A walk order to its own position has no duration: the coast runs from rest along the
// rotation, and the zero duration is tested before anything is divided by it.
TEST(WorldMovement, WalkInPlaceCoastsAlongTheRotation) {
  WorldRig rig;
  const Funcs f = FuncsOf(rig);
  rig.world.runSpeeds[0] = 300;
  rig.Add(5, kPlayer, 1000, 1000, {{"wRaceNum", 0}, {"bMovingSpeed", 100}});
  rig.Move(5, f.move, 1000, 1000, 0, 18);  // rotation 90: east
  const r6net::Entity& e = rig.Entity(5);
  EXPECT_TRUE(e.moving);
  EXPECT_TRUE(e.coasting);
  EXPECT_EQ(e.moveDuration, 0u);
  // An update at the very time of the order has no elapsed time, so the player must still stand at
  // its start.
  rig.world.Update(rig.now);
  EXPECT_FLOAT_EQ(X(rig, 5), 1000);
  // 200 ms at 0.3 units per ms adds 60 units. Rotation 90 points along x, so y must not change.
  rig.world.Update(rig.now + 200);
  EXPECT_NEAR(X(rig, 5), 1060, 1e-3);
  EXPECT_NEAR(Y(rig, 5), 1000, 1e-3);
  rig.world.Update(rig.now + 10000);
  EXPECT_NEAR(X(rig, 5), 1100, 1e-3);
  EXPECT_FALSE(e.moving);
}

// Each row fails one condition for taking the run speed, so a condition that is dropped shows up
// under its own name.
struct RunCase {
  const char* what;
  bool walking;
  uint32_t mount;
  int race;
  float runSpeed;
};

TEST(WorldMovement, OnlyRunningPlayersTakeTheRunSpeed) {
  const RunCase cases[] = {{"walking", true, 0, 2, 300},
                           {"mounted", false, 20030, 2, 300},
                           {"race above 7", false, 0, 8, 300},
                           {"run speed unknown", false, 0, 2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorldRig rig;
    const Funcs f = FuncsOf(rig);
    rig.world.runSpeeds[2] = c.runSpeed;
    rig.Add(5, kPlayer, 0, 0, {{"wRaceNum", c.race}, {"bMovingSpeed", 100}});
    rig.Send("HEADER_GC_WALK_MODE", {{"vid", 5}, {"mode", c.walking ? 1 : 0}});
    // The mount is written straight into the entity before the move is sent, because the move is
    // where walking, mount, race and run speed are weighed.
    rig.world.entities.at(5).mount = c.mount;
    rig.Move(5, f.move, 0, 300, 200);
    EXPECT_EQ(rig.Entity(5).walking, c.walking);
    EXPECT_EQ(rig.Entity(5).moveDuration, 200u);
    // With the run speed refused, the packet's own numbers hold: 300 units in 200 ms is 1.5 units
    // per ms, and there is no coast past the target.
    EXPECT_FLOAT_EQ(rig.Entity(5).speed, 1.5f);
    EXPECT_FALSE(rig.Entity(5).coasting);
  }
}

struct AttackCase {
  const char* what;
  int type;
  int distance;
  bool walks;
};

// Both distance and type decide. A monster walks 500 units but is placed for 40 or 2000, and a
// player at the same 500 is placed. Placed means the position changes at once, without an Update.
TEST(WorldMovement, AttacksPlaceOrWalkTheAttacker) {
  const AttackCase cases[] = {{"monster 40 units away: placed", kMonster, 40, false},
                              {"monster 500 units away: walks", kMonster, 500, true},
                              {"monster 2000 units away: placed", kMonster, 2000, false},
                              {"player 500 units away: placed", kPlayer, 500, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorldRig rig;
    const Funcs f = FuncsOf(rig);
    rig.Add(4, c.type);
    // The last two arguments are rotation and argument: 9 steps of 5 degrees give 45, and 3 ends
    // up in attackArg.
    rig.Move(4, f.attack, c.distance, 0, 0, 9, 3);
    const r6net::Entity& e = rig.Entity(4);
    EXPECT_EQ(e.lastAttackMs, rig.now);
    EXPECT_EQ(e.attackArg, 3);
    EXPECT_FLOAT_EQ(e.rotation, 45);
    EXPECT_EQ(e.moving, c.walks);
    // The target is set in both outcomes, so it cannot tell a walking attacker from a placed one;
    // the moving flag does.
    EXPECT_FLOAT_EQ(e.moveTarget[0], float(c.distance));
    if (c.walks) {
      // The packet's duration is 0, so the walk takes its time from the speed: 500 / 0.5 = 1000
      // ms, and half of that brings it to 250.
      EXPECT_EQ(e.moveDuration, uint32_t(c.distance * 2));  // unknown speed walks at 0.5
      rig.world.Update(rig.now + 500);
      EXPECT_FLOAT_EQ(X(rig, 4), c.distance / 2.0f);
    } else {
      EXPECT_FLOAT_EQ(X(rig, 4), float(c.distance));
    }
  }
}

TEST(WorldMovement, OrderKindsFollowTheFunction) {
  WorldRig rig;
  const Funcs f = FuncsOf(rig);
  rig.Add(4, kMonster);
  struct Case {
    int func;
    int kind;
    int skill;
    int mobSkillArg;
  };
  // A skill order carries its number in the low bits beside the skill flag, so the flag with 5
  // reads back as skill 5. An unknown code such as 77 is still recorded, as kOther.
  const Case cases[] = {{f.skill | 5, r6net::Order::kSkill, 5, -1}, {f.mobSkill, r6net::Order::kMobSkill, -1, 7},
                        {f.attack, r6net::Order::kAttack, -1, -1},  {f.combo, r6net::Order::kCombo, -1, -1},
                        {f.move, r6net::Order::kWalk, -1, -1},      {f.wait, r6net::Order::kOther, -1, -1},
                        {77, r6net::Order::kOther, -1, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.func);
    rig.Move(4, c.func, 10, 10, 0, 0, 7);
    EXPECT_EQ(rig.world.orders.back().kind, c.kind);
    EXPECT_EQ(rig.world.orders.back().skill, c.skill);
    EXPECT_EQ(rig.world.orders.back().arg, 7);
    // Relies on the attack kinds being numbered from kAttack upwards. One entity serves every row,
    // so the plain attack after the mob skill also shows that the earlier 7 is reset to -1.
    if (c.kind >= r6net::Order::kAttack) {
      EXPECT_EQ(rig.Entity(4).attackSkill, c.skill);
      EXPECT_EQ(rig.Entity(4).mobSkillArg, c.mobSkillArg);
    }
  }
  // Overfills the order list to show its limit of 1024. The newest order is still at the back.
  for (int i = 0; i < 1100; ++i) rig.Move(4, f.wait, i, 0);
  EXPECT_EQ(rig.world.orders.size(), 1024u);
  EXPECT_FLOAT_EQ(rig.world.orders.back().x, 1099);
}

struct WaitCase {
  const char* what;
  int distance;
  float speed;  // learned before, 0 = unknown
  uint32_t duration;
  bool moving;
};

TEST(WorldMovement, WaitOrdersWalkAtTheKnownOrAWaitingSpeed) {
  // With no known speed a wait walks at 0.45 units per ms: 2500 / 0.45 is 5555.6, truncated to
  // 5555. A known speed of 0.5 turns 1000 units into 2000 ms.
  const WaitCase cases[] = {{"2500 units, unknown speed", 2500, 0, 5555, true},
                            {"3000 units: placed", 3000, 0, 0, false},
                            {"one unit: placed", 1, 0, 0, false},
                            {"known speed 0.5", 1000, 0.5f, 2000, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorldRig rig;
    const Funcs f = FuncsOf(rig);
    rig.Add(4, kMonster);
    // Written directly, so the wait meets a learned speed without a move before it that would also
    // change position and timing.
    rig.world.entities.at(4).speed = c.speed;
    rig.Move(4, f.wait, c.distance, 0, 0);
    EXPECT_EQ(rig.Entity(4).moveDuration, c.duration);
    EXPECT_EQ(rig.Entity(4).moving, c.moving);
    if (!c.moving) {
      EXPECT_FLOAT_EQ(X(rig, 4), float(c.distance));
    }
  }
}

// A learned speed can be tiny; what it stretches a move to must still fit the duration.
TEST(WorldMovement, StretchByATinySpeedStaysInRange) {
  WorldRig rig;
  const Funcs f = FuncsOf(rig);
  rig.Add(4, kNpc);
  rig.Move(4, f.move, 1, 0, 4000000000u);  // learns about 2.5e-10 units per ms
  // Marks the entity for recalibration; that is what makes the next move be stretched by the
  // learned speed.
  rig.world.Reposition(4, 0, 0);
  rig.Move(4, f.move, 2000000000, 0, 1);
  // 2000000000 units at 2.5e-10 per ms would need about 8e18 ms, far above what 32 bits hold. The
  // duration stops at the largest value, since converting an out-of-range float to an integer is
  // undefined in C++.
  EXPECT_EQ(rig.Entity(4).moveDuration, UINT32_MAX);
  rig.world.Update(rig.now + 1000);
  EXPECT_TRUE(std::isfinite(X(rig, 4)));
}

TEST(WorldMovement, SyncShovesKnownEntities) {
  WorldRig rig;
  const Funcs f = FuncsOf(rig);
  rig.Add(1, kMonster, 0, 0);
  rig.Add(2, kMonster, 50, 50);
  rig.Move(1, f.move, 1000, 0, 1000);
  // Sets the recalibrate flag on the second entity, so the check further down proves that a sync
  // clears it.
  rig.world.Reposition(2, 50, 50);
  // No Update runs between here and the sync. The sync itself has to work out that the move stands
  // at 500 after half its time.
  rig.now += 500;
  std::vector<uint8_t> tail;
  // Vid 9 was not added. Its element is skipped and the one after it is still read, which leaves
  // two shoves from three elements.
  for (auto [vid, x, y] : {std::tuple{1, 700, 10}, std::tuple{9, 1, 1}, std::tuple{2, -5, -6}}) {
    auto e = rig.gen.Record("TPacketGCSyncPositionElement", {{"dwVID", vid}, {"lX", x}, {"lY", y}});
    tail.insert(tail.end(), e.begin(), e.end());
  }
  rig.Send("HEADER_GC_SYNC_POSITION", {}, tail);
  ASSERT_EQ(rig.world.shoves.size(), 2u);
  EXPECT_EQ(rig.world.shoves[0].vid, 1u);
  EXPECT_FLOAT_EQ(rig.world.shoves[0].fromX, 500);  // where the move had taken it by now
  EXPECT_FLOAT_EQ(rig.world.shoves[0].toX, 700);
  EXPECT_FLOAT_EQ(rig.world.shoves[1].toY, -6);
  EXPECT_FALSE(rig.Entity(1).moving);
  EXPECT_FALSE(rig.Entity(2).recalibrate);
  EXPECT_FLOAT_EQ(X(rig, 1), 700);
  // The old move would have reached 1000 by now. Staying at 700 shows that the sync ended it.
  rig.world.Update(rig.now + 1000);
  EXPECT_FLOAT_EQ(X(rig, 1), 700);
  // Two shoves for each packet go well past the limit, and the list stays at 64.
  for (int i = 0; i < 70; ++i) rig.Send("HEADER_GC_SYNC_POSITION", {}, tail);
  EXPECT_EQ(rig.world.shoves.size(), 64u);
}

TEST(WorldMovement, HeldMovesReplayAtTheFirstUpdateAtTheirTime) {
  WorldRig rig;
  const Funcs f = FuncsOf(rig);
  rig.world.mainVid = 1;
  rig.Add(1, kPlayer);
  rig.Add(2, kMonster);
  rig.world.HoldOrders(1, rig.now + 2000);
  EXPECT_TRUE(rig.world.heldUntil.empty());  // never the own character
  rig.world.HoldOrders(2, rig.now + 2000);
  rig.Move(2, f.move, 100, 0, 1000);
  rig.Move(2, f.move, 300, 0, 1000);
  EXPECT_EQ(rig.world.heldPackets.size(), 2u);
  EXPECT_FALSE(rig.Entity(2).moving);
  // One millisecond before the hold ends nothing is released; at exactly its end time the packets
  // replay.
  rig.world.Update(rig.now + 1999);
  EXPECT_EQ(rig.world.heldPackets.size(), 2u);
  rig.world.Update(rig.now + 2000);
  EXPECT_TRUE(rig.world.heldPackets.empty());
  EXPECT_TRUE(rig.world.heldUntil.empty());
  // Replayed in arrival order with the time of the replay: the last move wins.
  EXPECT_FLOAT_EQ(rig.Entity(2).moveTarget[0], 300);
  EXPECT_EQ(rig.Entity(2).moveStartMs, rig.now + 2000);
  EXPECT_EQ(rig.world.orders.back().time, rig.now + 2000);
  // The replayed move starts at the replay time, so 500 of its 1000 ms have passed: half of 300 is
  // 150. Timed from its arrival it would already be finished.
  rig.world.Update(rig.now + 2500);
  EXPECT_FLOAT_EQ(X(rig, 2), 150);
  // A move arriving after the hold ran out is not held, and the old hold replays first.
  rig.world.HoldOrders(2, rig.now + 3000);
  rig.Move(2, f.move, 500, 0, 1000);
  rig.now += 3000;
  // No Update comes first: the arriving packet itself releases the held move to 500 and is then
  // applied, so 900 remains the target.
  rig.Move(2, f.move, 900, 0, 1000);
  EXPECT_TRUE(rig.world.heldPackets.empty());
  EXPECT_FLOAT_EQ(rig.Entity(2).moveTarget[0], 900);
}

TEST(WorldMovement, AccumulateAndRepositionMoveTheEntityDirectly) {
  WorldRig rig;
  const Funcs f = FuncsOf(rig);
  rig.world.mainVid = 1;
  rig.Add(1, kPlayer, 10, 10);
  rig.Add(2, kMonster, 0, 0);
  rig.Move(2, f.move, 100, 0, 1000);
  // A running move is shifted, not stopped: after 500 ms it stands at 50 + 5 = 55 on x and at -5
  // on y.
  rig.world.Accumulate(2, 5, -5);
  rig.world.Accumulate(1, 5, -5);  // not the own character
  // An unknown vid must be ignored without creating an entity or failing.
  rig.world.Accumulate(9, 5, -5);
  EXPECT_FLOAT_EQ(X(rig, 1), 10);
  rig.world.Update(rig.now + 500);
  EXPECT_FLOAT_EQ(X(rig, 2), 55);
  EXPECT_FLOAT_EQ(Y(rig, 2), -5);
  rig.world.Reposition(1, 70, 80);  // the own one too
  EXPECT_FLOAT_EQ(Y(rig, 1), 80);
  rig.world.Reposition(2, -1, -2);
  EXPECT_FALSE(rig.Entity(2).moving);
  // Were the old move still running, this update would put the entity back on its path instead of
  // leaving it at -1.
  rig.world.Update(rig.now + 900);
  EXPECT_FLOAT_EQ(X(rig, 2), -1);
}

// Moves at one time: each entity stands where the time puts it, whichever packet came last.
TEST(WorldMovement, UpdatesWithinOneMillisecondAgreeWithUpdatesAcrossThem) {
  WorldRig rig;
  const Funcs f = FuncsOf(rig);
  rig.world.runSpeeds[0] = 300;
  rig.Add(1, kPlayer, 0, 0, {{"wRaceNum", 0}, {"bMovingSpeed", 100}});
  rig.Add(2, kMonster, 0, 0);
  rig.Move(2, f.move, 100, 0, 100);
  rig.now += 50;
  rig.Move(1, f.move, 0, 90, 0);  // no duration: coasts from the start at once
  // Sent 50 ms into the first move with no Update between, so the way back must start at 50, where
  // the time puts the entity, and not at 0 or 100.
  rig.Move(2, f.move, 0, 0, 100);
  rig.world.Update(rig.now);
  // The zero duration is not replaced by 90 / 0.3 = 300 ms; the player stands on the target at
  // once.
  EXPECT_FLOAT_EQ(Y(rig, 1), 90);
  EXPECT_FLOAT_EQ(X(rig, 2), 50);
  rig.world.Update(rig.now + 50);
  EXPECT_FLOAT_EQ(X(rig, 2), 25);
}

TEST(WorldMovement, UpdateAllocatesNothing) {
  WorldRig rig;
  const Funcs f = FuncsOf(rig);
  // At 0.25 units per ms the 500 units of each move, 400 across and 300 up, take 2000 ms, the same
  // as the duration sent.
  rig.world.runSpeeds[0] = 250;
  for (uint32_t vid = 1; vid <= 500; ++vid) {
    rig.Add(vid, vid % 2 ? kMonster : kPlayer, int(vid), 0, {{"wRaceNum", 0}, {"bMovingSpeed", 100}});
    rig.Move(vid, f.move, int(vid) + 400, 300, 2000);
  }
  // Runs once before counting starts, so work done only by a first update is not held against the
  // later frames.
  rig.world.Update(rig.now + 16);
  for (int frame = 2; frame < 200; ++frame) {
    // Read afresh in each frame, so allocations made by the test's own checks between frames do
    // not count.
    const long before = gAllocations.load();
    rig.world.Update(rig.now + 16 * frame);
    // A second update at the same time covers the case where no time has passed.
    rig.world.Update(rig.now + 16 * frame);
    ASSERT_EQ(gAllocations.load(), before) << "frame " << frame;
  }
  // The last frame is at 16 * 199 = 3184 ms. Moves end at 2000 ms and a coast of 100 units adds
  // 400 ms, so nothing should be moving any more.
  for (const auto& [vid, e] : rig.world.entities) {
    ASSERT_TRUE(std::isfinite(e.position[0]) && std::isfinite(e.position[1]));
    EXPECT_FALSE(e.moving) << vid;
  }
}

}  // namespace
