// The combat actors over fake hooks: fighters walking to their orders'
// points (frame steps, speeds, overshoot, near and far attacks, orders
// dropped while dead or lying), shoves sliding and throwing fighters and
// followers, blows pushing, throwing and flinching their victims.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <deque>
#include <string>
#include <tuple>
#include <vector>

#include "app/world/combat_actors.h"
#include "net/world_records.h"

namespace {

using Order = r6net::Order;
using Actor = r6app::CombatActors::Actor;

constexpr uint32_t kPlayer = 1;
constexpr uint32_t kVid = 100;
// Marks a time that a step does not check. It cannot be -1, because -1 is itself an expected
// value: no action, or no dropped or delayed order.
constexpr int64_t kAny = INT64_MIN;

// The actors with every hook answering from the rig's fields.
struct Rig {
  r6app::CombatActors actors;
  std::vector<r6net::Entity> entities;
  std::deque<Order> orders;
  std::deque<r6net::Shove> shoves;
  float run = 450;
  double down = 0.5, up = 0.5, damage = 0.4, motion = 0.8;
  bool skill = false;
  // The edges count as blocked too.
  std::vector<std::array<float, 4>> walls;  // blocked boxes: x0, y0, x1, y1
  std::vector<std::tuple<unsigned, float, float>> synced;

  Rig() {
    actors.blockedAt = [this](float x, float y) {
      for (const auto& b : walls) {
        if (x >= b[0] && x <= b[2] && y >= b[1] && y <= b[3]) return true;
      }
      return false;
    };
    // Setting down to 0 or less makes the hook report that the entity has no knock-down.
    actors.knockDownTimes = [this](const r6net::Entity&, bool, double& d, double& u) {
      d = down;
      u = up;
      return down > 0;
    };
    actors.damageTime = [this](const r6net::Entity&, bool) { return damage; };
    actors.runSpeed = [this](const r6net::Entity&) { return run; };
    actors.motionTime = [this](const r6net::Entity&, int) { return motion; };
    actors.syncPosition = [this](unsigned vid, float x, float y) {
      synced.emplace_back(vid, x, y);
    };
    actors.actionFresh = [](const r6net::Entity&, double) { return false; };
    actors.usingSkill = [this](const r6net::Entity&, double) { return skill; };
  }
  // The hooks hold this rig's address, so a copy would go on reading the fields of the rig it was
  // copied from.
  Rig(const Rig&) = delete;

  // The reference points into the vector and is good only until the next Add, which may move the
  // entities. Set the fields at once, or fetch the entity again with Of.
  r6net::Entity& Add(uint32_t vid, uint8_t kind, float x = 0, float y = 0) {
    r6net::Entity e;
    e.vid = vid;
    e.type = kind;
    e.position = {x, y, 0};
    entities.push_back(e);
    return entities.back();
  }
  // An unknown vid fails the test but still returns an entity, so the test can run on. At least
  // one must have been added.
  r6net::Entity& Of(uint32_t vid) {
    for (r6net::Entity& e : entities) {
      if (e.vid == vid) return e;
    }
    ADD_FAILURE() << "no entity " << vid;
    return entities.front();
  }
  // Throws when the entity has no actor, which is the case before the first Frame.
  Actor& ActorOf(uint32_t vid) { return actors.actors.at(vid); }
  // Runs one update and then empties both queues, so an order or a shove is seen by one frame
  // only, whatever the update leaves in them.
  void Frame(double now) {
    actors.Update(now, entities, orders, shoves, kPlayer);
    orders.clear();
    shoves.clear();
  }
};

// Always addressed to kVid and with rotation 45; a test that needs another receiver or rotation
// overwrites the field.
Order MakeOrder(int kind, float x, float y, int skill = -1) {
  Order o;
  o.vid = kVid;
  o.kind = kind;
  o.x = x;
  o.y = y;
  o.skill = skill;
  o.rotation = 45;
  return o;
}

// One frame of a fighter's script and what must hold after it.
struct Step {
  // Times are in seconds for now and in milliseconds for actionStart and deferredAt. The expected
  // place and state are those after the frame has run.
  double now;
  std::vector<Order> orders;
  float x, y;
  bool moving;
  int64_t actionStart = kAny;
  int64_t deferredAt = kAny;
  float shoveTo = -1;  // > 0: a shove along x to this point
};

struct WalkCase {
  const char* name;
  float run;           // the run-speed hook
  float netSpeed;      // the entity's learned speed, units per ms
  bool startMoving;    // in view already walking to (300, 0)
  // Set before the first frame, so the fighter is already dead when its actor is built.
  bool dead;
  std::vector<Step> steps;
};

TEST(CombatActorsTest, FightersWalkAndActAsTheirOrdersSay) {
  // A kWalk order alone runs on past its point. From 112.5 the fighter gains 90 in 0.2 s but is
  // held at 200, which is 100 beyond the goal; it then comes back over 110 to 100. A second order
  // that arrives in time turns it off at once.
  const Order move100 = MakeOrder(Order::kWalk, 100, 0);
  // A kOther order ends exactly at its point: from 297 a frame of 0.01 s would add 4.5 units, but
  // the fighter stops at 300.
  const Order wait300 = MakeOrder(Order::kOther, 300, 0);
  // A frame's step is speed times frame time, with the time cut to 0.25 s: 450 * 0.25 = 112.5
  // after a gap of 2 s. An order takes effect within its own frame, so 0.05 s already gives 22.5.
  // The shove of 200 slows down over one second: after 0.1 s it has covered 200 * (1 - 0.9 * 0.9)
  // = 38, after 0.2 s 72. The learned speed is per millisecond, so 0.2 over 100 ms gives 20.
  const std::vector<WalkCase> cases = {
      {"the first frame steps nothing", 450, 0, true, false, {{10, {}, 0, 0, true}}},
      {"a 2 s gap walks 0.25 s", 450, 0, true, false,
       {{10, {}, 0, 0, true}, {12, {}, 112.5f, 0, true}}},
      {"an order in the frame the actor is built is not applied", 450, 0, false, false,
       {{1, {MakeOrder(Order::kAttack, 10, 0)}, 0, 0, false, -1, -1}}},
      {"300 units at 450/s take 2/3 s", 450, 0, false, false,
       {{0, {}, 0, 0, false},
        {0.05, {wait300}, 22.5f, 0, true},
        {0.3, {}, 135, 0, true},
        {0.55, {}, 247.5f, 0, true},
        {0.6, {}, 270, 0, true},
        {0.66, {}, 297, 0, true},
        {0.67, {}, 300, 0, false}}},
      {"chained moves never stop between", 450, 0, false, false,
       {{0, {}, 0, 0, false},
        {0.1, {move100}, 45, 0, true},
        {0.2, {}, 90, 0, true},
        {0.25, {}, 112.5f, 0, true},
        {0.3, {MakeOrder(Order::kWalk, 112.5f, 100)}, 112.5f, 22.5f, true}}},
      {"a lone move runs 100 on and comes back", 450, 0, false, false,
       {{0, {}, 0, 0, false},
        {0.1, {move100}, 45, 0, true},
        {0.2, {}, 90, 0, true},
        {0.25, {}, 112.5f, 0, true},
        {0.45, {}, 200, 0, true},
        {0.65, {}, 110, 0, true},
        {0.7, {}, 100, 0, false}}},
      {"an attack 49 away starts at once at its point", 450, 0, false, false,
       {{0, {}, 0, 0, false}, {1, {MakeOrder(Order::kAttack, 49, 0)}, 49, 0, false, 1000, -1}}},
      {"an attack 50 away walks there first", 450, 0, false, false,
       {{0.9, {}, 0, 0, false},
        {1, {MakeOrder(Order::kAttack, 50, 0)}, 45, 0, true, -1, 1000},
        {1.05, {}, 50, 0, false, 1050, 1000}}},
      {"a dead fighter drops attacks and ignores moves", 450, 0, false, true,
       {{0, {}, 0, 0, false},
        {1, {MakeOrder(Order::kAttack, 10, 0)}, 0, 0, false, -1, 1000},
        {2, {MakeOrder(Order::kWalk, 300, 0)}, 0, 0, false, -1, 1000}}},
      {"a lying fighter drops attacks and ignores moves", 450, 0, false, false,
       {{0, {}, 0, 0, false},
        {0.1, {}, 0, 0, false, kAny, -1, 200},
        {0.2, {MakeOrder(Order::kSkill, 0, 0, 3)}, 38, 0, false, -1, 200},
        {0.3, {MakeOrder(Order::kWalk, 0, 300)}, 72, 0, false, -1, 200},
        // Up again (0.5 down, 0.5 up): the next order is carried out.
        {1.2, {}, 200, 0, false, -1, 200},
        {1.3, {MakeOrder(Order::kAttack, 200, 0)}, 200, 0, false, 1300, 200}}},
      {"no run speed: the learned speed", 0, 0.2f, false, false,
       {{0, {}, 0, 0, false}, {0.1, {wait300}, 20, 0, true}}},
      {"no run speed nor learned speed: 450/s", 0, 0, false, false,
       {{0, {}, 0, 0, false}, {0.1, {wait300}, 45, 0, true}}},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.run = c.run;
    // Used only up to the next Add below, which may move the entity and leave this reference
    // dangling.
    r6net::Entity& e = rig.Add(kVid, 0);
    e.speed = c.netSpeed;
    e.dead = c.dead;
    if (c.startMoving) {
      e.moving = true;
      e.moveTarget = {300, 0};
    }
    rig.Add(kPlayer, 6, 5000, 5000);
    for (const Step& s : c.steps) {
      SCOPED_TRACE(s.now);
      rig.orders.assign(s.orders.begin(), s.orders.end());
      // The shove starts where the actor stands now, so the slide begins without a jump.
      if (s.shoveTo > 0) {
        const Actor& a = rig.ActorOf(kVid);
        rig.shoves.push_back({kVid, a.position[0], a.position[1], s.shoveTo, 0});
      }
      rig.Frame(s.now);
      const Actor& a = rig.ActorOf(kVid);
      const r6net::Entity& out = rig.Of(kVid);
      EXPECT_NEAR(a.position[0], s.x, 0.05);
      EXPECT_NEAR(a.position[1], s.y, 0.05);
      // The update writes the actor's place back to the entity, so the two must agree exactly and
      // not just nearly.
      EXPECT_EQ(out.position[0], a.position[0]);
      EXPECT_EQ(out.moving, s.moving);
      if (s.actionStart != kAny) {
        EXPECT_EQ(a.actionStart, s.actionStart);
        // The start of an action is passed on to the entity as its last attack time, in the same
        // milliseconds.
        EXPECT_EQ(out.lastAttackMs, s.actionStart);
      }
      if (s.deferredAt != kAny) {
        EXPECT_EQ(a.deferredAt, s.deferredAt);
      }
    }
  }
}

TEST(CombatActorsTest, FightersFaceTheirWayAndTakeTheOrdersRotationOnArrival) {
  Rig rig;
  rig.Add(kVid, 0);
  rig.Frame(0);
  // Straight along +y, which is rotation 0. After 0.1 s the fighter is at (0, 45).
  Order o = MakeOrder(Order::kOther, 0, 100);
  o.rotation = 200;
  rig.orders.push_back(o);
  rig.Frame(0.1);
  EXPECT_NEAR(rig.Of(kVid).rotation, 0, 1e-3);  // faces +y on the way
  o = MakeOrder(Order::kOther, 100, 100);
  o.rotation = 200;
  rig.orders.push_back(o);
  rig.Frame(0.2);
  // Rotation is measured from +y towards +x, so x goes first into atan2. From (0, 45) to (100,
  // 100) the way is 100 in x and 55 in y, about 61 degrees.
  EXPECT_NEAR(rig.Of(kVid).rotation, std::atan2(100.0, 55.0) * 180 / M_PI, 0.01);
  // The way is about 114 units long: 45 were covered in the last frame, and this one allows 112.5
  // more, so the fighter arrives here.
  rig.Frame(0.45);
  rig.Frame(0.7);
  EXPECT_FALSE(rig.Of(kVid).moving);
  // On arrival the order's own rotation replaces the direction of walking, and it stays in the
  // frame after.
  EXPECT_FLOAT_EQ(rig.Of(kVid).rotation, 200);
}

struct ShoveCase {
  const char* name;
  uint8_t kind;      // 0 a monster (fighter), 1 an NPC (follower)
  float length;      // along +x from (0, 0)
  bool inSkill;      // a monster skill runs when the shove comes
  bool wall;         // blocked ground at x = 100
  bool slides;
  // The reaction expected right after the shove: 0 for none, 2 for thrown. A flinch is 1 in the
  // tests of blows.
  int reaction;
};

TEST(CombatActorsTest, ShovesSlideAndThrowLongOnes) {
  const std::vector<ShoveCase> cases = {
      {"150 units only slide", 0, 150, false, false, true, 0},
      {"151 units slide and throw", 0, 151, false, false, true, 2},
      {"151 units in a special action only slide", 0, 151, true, false, true, 0},
      {"a follower is thrown as well", 1, 151, false, false, true, 2},
      {"blocked ground refuses the slide", 0, 151, false, true, false, 0},
  };
  for (const ShoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    // The box lies across the path while the end at 151 is beyond it, so the slide is refused for
    // ground on the way and not only at its end.
    if (c.wall) rig.walls.push_back({100, -10, 110, 10});
    rig.Add(kVid, c.kind);
    rig.Frame(0);
    // Given after a first frame has built the actor, since an order in that first frame would not
    // be applied.
    if (c.inSkill) rig.orders.push_back(MakeOrder(Order::kMobSkill, 0, 0));
    rig.Frame(0.1);
    rig.Of(kVid).position = {c.length, 0, 0};  // the network layer moved it already
    rig.shoves.push_back({kVid, 0, 0, c.length, 0});
    rig.Frame(0.2);
    const Actor& a = rig.ActorOf(kVid);
    // A negative start time means that no slide is running.
    EXPECT_EQ(a.slideStart >= 0, c.slides);
    EXPECT_EQ(a.reaction, c.reaction);
    // The slide began at 0.2 and takes one second.
    rig.Frame(1.3);  // the slide is over
    // A refused slide leaves the victim at its old place, although the network layer had already
    // put the entity at the far end.
    EXPECT_NEAR(rig.ActorOf(kVid).position[0], c.slides ? c.length : 0, 1e-3);
  }
}

TEST(CombatActorsTest, FollowerHoldsAfterARefusedSlideUntilTheNetworkMovesIt) {
  Rig rig;
  rig.walls.push_back({50, -10, 60, 10});
  r6net::Entity& e = rig.Add(kVid, 1);
  // The network move known when the slide is refused. The hold ends when the entity comes with
  // another start time, here 900.
  e.moveStartMs = 500;
  rig.Frame(0);
  rig.Of(kVid).position = {100, 0, 0};
  rig.shoves.push_back({kVid, 0, 0, 100, 0});
  rig.Frame(0.1);
  EXPECT_TRUE(rig.ActorOf(kVid).holdPosition);
  EXPECT_EQ(rig.Of(kVid).position[0], 0);  // stays at the old place
  rig.Of(kVid).position = {100, 0, 0};     // the next snapshot has the corrected point again
  rig.Frame(0.2);
  EXPECT_EQ(rig.Of(kVid).position[0], 0);
  rig.Of(kVid).position = {120, 0, 0};  // a new network move leads again
  rig.Of(kVid).moveStartMs = 900;
  rig.Frame(0.3);
  EXPECT_FALSE(rig.ActorOf(kVid).holdPosition);
  EXPECT_EQ(rig.Of(kVid).position[0], 120);
}

TEST(CombatActorsTest, FollowerShovesInASlideOrASkillAndAppearOrders) {
  Rig rig;
  rig.Add(kVid, 1);
  // A skill that began at time 0 and is still running when the shove comes at 0.1.
  rig.Add(200, 1).attackSkill = 5;
  rig.Of(200).lastAttackMs = 0;
  rig.Add(300, 0, 40, 0);
  rig.Frame(0);
  // Both followers get the same shove in the same frame: the first one slides, the one inside its
  // skill does not.
  rig.shoves.push_back({kVid, 0, 0, 100, 0});
  rig.shoves.push_back({200, 0, 0, 100, 0});
  rig.Of(200).position = {100, 0, 0};  // the network layer moved it already
  rig.orders.push_back(MakeOrder(Order::kWalk, 300, 0));
  // MakeOrder addresses kVid, so the order is sent on to the fighter by hand.
  rig.orders.back().vid = 300;
  rig.Frame(0.1);
  // A shove within 20 units of the running slide's end leaves that slide alone.
  rig.shoves.push_back({kVid, 0, 0, 110, 0});
  // A follower inside a player skill is placed at once.
  EXPECT_EQ(rig.ActorOf(200).position[0], 100);
  EXPECT_LT(rig.ActorOf(200).slideStart, 0);
  // An appear order places the fighter at its point, standing.
  Order appear = MakeOrder(Order::kAppear, 500, 500);
  appear.vid = 300;
  rig.orders.push_back(appear);
  rig.Frame(0.2);
  // The new end at 110 is only 10 units from the running one at 100. A slide started anew would
  // show 0.2 here and 110 below.
  EXPECT_DOUBLE_EQ(rig.ActorOf(kVid).slideStart, 0.1);
  EXPECT_EQ(rig.ActorOf(kVid).slideTo[0], 100);
  const Actor& a = rig.ActorOf(300);
  EXPECT_EQ(a.position[0], 500);
  EXPECT_EQ(a.position[1], 500);
  EXPECT_FALSE(rig.Of(300).moving);
  EXPECT_EQ(a.createdAt, -1);
}

struct BlowCase {
  const char* name;
  int kind;          // the swing's hit kind; 1 knocks down
  float push;
  uint64_t affects;
  uint32_t owner;
  // Counted back from the blow at 10 s. Ownership 2 s old still allows a push and ownership 4 s
  // old no longer does, so the limit lies between them.
  double ownedAgo;   // seconds before the blow
  uint16_t race;
  bool wall;         // blocked ground 1 unit behind the victim
  bool walking;
  float pushed;      // how far the victim is sent
  int reaction;
};

TEST(CombatActorsTest, BlowsPushThrowAndFlinch) {
  constexpr uint64_t kBit5 = 1ull << 5, kSteady = 1ull << 16;
  // The victim stands 50 units from the attacker along x. Whether it may be pushed is decided
  // apart from the reaction: a standing victim flinches even where the push is refused. While it
  // walks, both hit kinds leave it with no reaction, only the shake.
  const std::vector<BlowCase> cases = {
      {"push 1.0 from 50 units: 0.7 + 0.4 + 0.1", 0, 1.0f, kBit5, 0, 0, 101, false, false, 1.2f,
       1},
      {"push 0.3 moves nothing", 0, 0.3f, kBit5, 0, 0, 101, false, false, 0, 1},
      {"owned by the player 2 s ago", 0, 1.0f, 0, kPlayer, 2, 101, false, false, 1.2f, 1},
      {"owned by the player 4 s ago", 0, 1.0f, 0, kPlayer, 4, 101, false, false, 0, 1},
      {"owned by another", 0, 1.0f, 0, 7, 1, 101, false, false, 0, 1},
      // Only bit 5 or the player's fresh ownership lets a victim be pushed.
      {"neither bit 5 nor owned", 0, 1.0f, 0, 0, 0, 101, false, false, 0, 1},
      {"race 2493 stands", 0, 1.0f, kBit5, 0, 0, 2493, false, false, 0, 1},
      {"a steady victim stands and flinches", 0, 1.0f, kBit5 | kSteady, 0, 0, 101, false, false,
       0, 1},
      {"blocked ground cancels the push", 0, 1.0f, kBit5, 0, 0, 101, true, false, 0, 1},
      {"kind 1 throws one standing", 1, 0, 0, 0, 0, 101, false, false, 0, 2},
      {"kind 1 on a walker only shakes", 1, 0, 0, 0, 0, 101, false, true, 0, 0},
      {"kind 0 on a walker only shakes", 0, 0, 0, 0, 0, 101, false, true, 0, 0},
  };
  for (const BlowCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    // The victim at 50 stands just before the box, but the push of 1.2 would end at 51.2, inside
    // it.
    if (c.wall) rig.walls.push_back({50.5f, -1, 52, 1});
    r6net::Entity& e = rig.Add(kVid, 0, 50, 0);
    e.affectFlags = c.affects;
    e.race = c.race;
    e.owner = c.owner;
    // In milliseconds: owned 2 s before the blow at 10 s gives 8000. Without an owner it is -1.
    e.ownerMs = c.owner ? int64_t((10 - c.ownedAgo) * 1000) : -1;
    // This frame only builds the actor, so that the walking order can be applied in the next one.
    rig.Frame(9.9);
    // The goal is far enough away that the victim is still on its way when the blow lands.
    if (c.walking) rig.orders.push_back(MakeOrder(Order::kOther, 50, 500));
    rig.Frame(9.95);
    rig.actors.OwnBlow(rig.Of(kVid), c.kind, c.push, true, kPlayer, 0, 0, 90, 10);
    const Actor& a = rig.ActorOf(kVid);
    // Every blow shakes for 0.1 s, whether or not it pushes, throws or flinches.
    EXPECT_DOUBLE_EQ(a.shakeUntil, 10.1);
    EXPECT_DOUBLE_EQ(a.lastHitAt, 10);
    EXPECT_EQ(a.reaction, c.reaction);
    if (c.pushed > 0) {
      // A push reports its end point once through the syncPosition hook, at the moment of the blow
      // and not when the slide is over.
      ASSERT_EQ(rig.synced.size(), 1u);
      EXPECT_NEAR(std::get<1>(rig.synced[0]), 50 + c.pushed, 1e-4);
      EXPECT_NEAR(a.slideTo[0] - a.slideFrom[0], c.pushed, 1e-4);
    } else {
      // A push that is refused or too weak must not report a position.
      EXPECT_TRUE(rig.synced.empty());
      EXPECT_LT(a.slideStart, 0);
    }
  }
}

TEST(CombatActorsTest, BlowsSkipTheDeadTheUnknownAndTheOwnCharacter) {
  Rig rig;
  rig.Add(kVid, 0, 50, 0);
  rig.Add(kPlayer, 6);
  rig.Add(200, 0, 80, 0).dead = true;
  rig.Frame(1);
  // Not among the rig's entities, so it has no actor and the blow must leave it alone without
  // building one.
  r6net::Entity stranger;
  stranger.vid = 300;
  for (const r6net::Entity* v : {&rig.Of(kPlayer), &rig.Of(200), &stranger}) {
    rig.actors.OwnBlow(*v, 1, 1.0f, true, kPlayer, 0, 0, 90, 2);
  }
  // 0 is the value from before any blow; one that counted would have set 2.1.
  for (const auto& [vid, a] : rig.actors.actors) EXPECT_EQ(a.shakeUntil, 0) << vid;
}

TEST(CombatActorsTest, SelfBlowShakesThrowsOrFlinchesTheOwnCharacter) {
  Rig rig;
  // Longer than the limit on a flinch, so the 0.6 below shows the cut and not the hook's own
  // value.
  rig.damage = 2;
  rig.Add(kPlayer, 6);
  rig.Add(kVid, 0);
  rig.Frame(1);
  EXPECT_FALSE(rig.actors.SelfBlow(rig.Of(kVid), true, false, false, 2));  // not the own one
  // This blow only shakes, for the usual 0.1 s, and leaves no reaction. In this test the result is
  // true only for the blow that throws the character.
  EXPECT_FALSE(rig.actors.SelfBlow(rig.Of(kPlayer), true, false, true, 2));
  EXPECT_DOUBLE_EQ(rig.ActorOf(kPlayer).shakeUntil, 2.1);
  EXPECT_EQ(rig.ActorOf(kPlayer).reaction, 0);
  EXPECT_FALSE(rig.actors.SelfBlow(rig.Of(kPlayer), false, false, false, 3));
  EXPECT_EQ(rig.ActorOf(kPlayer).reaction, 1);
  EXPECT_DOUBLE_EQ(rig.ActorOf(kPlayer).flinchTime, 0.6);  // at most 0.6 s
  EXPECT_TRUE(rig.actors.SelfBlow(rig.Of(kPlayer), true, true, false, 4));
  EXPECT_EQ(rig.ActorOf(kPlayer).reaction, 2);
  // Thrown at 4 with 0.5 s down and 0.5 s to get up, the character is not standing again before 5,
  // so a blow at 4.2 cannot throw it a second time.
  EXPECT_FALSE(rig.actors.SelfBlow(rig.Of(kPlayer), true, true, false, 4.2));  // still falling
}

TEST(CombatActorsTest, NothingRunsUntilEveryHookIsSet) {
  Rig rig;
  // A single empty hook is enough to stop the whole update: no actor is built, and the time of the
  // last update stays at its starting value.
  rig.actors.usingSkill = nullptr;
  rig.Add(kVid, 0);
  rig.Frame(1);
  EXPECT_TRUE(rig.actors.actors.empty());
  EXPECT_EQ(rig.actors.lastUpdate, -1);
}

TEST(CombatActorsTest, ActorsFollowTheEntitiesInView) {
  Rig rig;
  rig.Add(kVid, 0);
  rig.Add(kPlayer, 6);
  rig.Add(200, 1);
  rig.Frame(1);
  // The mode follows from who the entity is: 0 for a fighter that walks to its orders, 1 for a
  // follower led by the network, 2 for the player's own character.
  EXPECT_EQ(rig.ActorOf(kVid).mode, 0);
  EXPECT_EQ(rig.ActorOf(kPlayer).mode, 2);
  EXPECT_EQ(rig.ActorOf(200).mode, 1);
  rig.entities.erase(rig.entities.begin());
  // The actor of an entity that left the view goes with the next update, not at the moment the
  // entity is erased.
  rig.Frame(1.1);
  EXPECT_EQ(rig.actors.actors.count(kVid), 0u);
  EXPECT_EQ(rig.actors.actors.size(), 2u);
}

}  // namespace
