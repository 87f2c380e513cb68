// The persistent effects a character wears: which aura keys each rule turns
// on, the scale of aura items, and an aura that ends fading out.
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "gfx/math.h"
#include "world/auras.h"
#include "world/dressed_model_draw.h"

namespace {

constexpr float kAuraIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr int kStone = 8001;

// Tables with one long-running effect in every row the rules read.
struct Tables {
  // The attachment rows keep the address of effect, so an object of this type must not be copied
  // or moved once built.
  r6m::RaceAssets assets;
  r6m::EffectData effect;
  r6m::Model model;
  Tables() {
    r6m::ParticleSystemData p;
    // A cycle of 100 and a particle life of 10 are long beside these tests, which update at time
    // 0, so no effect runs out by itself.
    p.maxCount = 10;
    p.cycleLength = 100;
    p.rateCurve = r6m::Curve{{{0, 100}}};
    p.lifeCurve = r6m::Curve{{{0, 10}}};
    effect.particleSystems.push_back(p);
    const r6m::EffectAttachment row{"", &effect};
    assets.affectEffects[3] = row;
    assets.weaponEffects[1] = row;
    assets.weaponEffects[2] = row;
    // Four smoke rows, one for each of the keys 1000 to 1003 expected below.
    for (int k = 0; k < 4; ++k) assets.smokeEffects[kStone][k] = row;
    assets.empireEffects[1] = row;
    assets.empireEffects[2] = row;
    assets.auraEffects[49005] = row;
    assets.auraEffects[49012] = row;
  }
  // Starts from a new actor on each call, so no key is left over from the case before.
  std::set<int> Keys(const r6net::Entity& e, const r6m::AuraScene& scene) {
    r6m::Actor actor;
    r6m::UpdateAuras(assets, e, model, actor, kAuraIdentity, kAuraIdentity, 0, scene);
    std::set<int> keys;
    for (const auto& [key, fx] : actor.keyedEffects) keys.insert(key);
    return keys;
  }
};

// Race 3 matters to the scale test, whose row is keyed by that race; vid 5 differs from the 9 used
// as target.
r6net::Entity Player(uint8_t empire, uint64_t flags) {
  r6net::Entity e;
  e.vid = 5;
  e.type = 6;
  e.race = 3;
  e.empire = empire;
  e.affectFlags = flags;
  return e;
}

struct AuraCase {
  const char* what;
  r6net::Entity entity;
  r6m::AuraScene scene;
  std::set<int> keys;
};

// Each rule has its own key range: affects use the bit number, smoke 1000 plus its step, the
// target glow 2900, weapons 3001 or 3002, empires 6000 plus the empire, aura items the vnum minus
// 44900. The exact sets also catch a key that should be absent.
TEST(Auras, KeysPerRule) {
  Tables t;
  auto scene = [](auto&& change) {
    r6m::AuraScene s;
    change(s);
    return s;
  };
  auto none = [](r6m::AuraScene&) {};
  r6net::Entity stone;
  stone.vid = 9;
  stone.type = 2;
  stone.race = kStone;
  auto stoneWith = [&](uint64_t flags) {
    r6net::Entity e = stone;
    e.affectFlags = flags;
    return e;
  };
  // Keeps vid 9 from the stone but changes the race, so the smoke rows of kStone add no key.
  r6net::Entity glowing = stone;
  glowing.race = 101;
  glowing.type = 0;
  r6net::Entity block = glowing;
  block.type = 4;
  r6net::Entity dead = glowing;
  dead.dead = true;
  r6m::EffectData glowEffect = t.effect;
  // The scene keeps a pointer to glowEffect, which therefore has to outlive the table of cases.
  auto targeted = [&](r6m::AuraScene& s) {
    s.targetVid = 9;
    s.targetGlow = &glowEffect;
  };
  // Bit 0 works both ways: in the scene's ownAffects it shows an empire mark, in the entity's own
  // flags it hides one.
  const uint64_t b0 = 1, b15 = 1u << 15, b18 = 1u << 18;
  const std::vector<AuraCase> cases = {
      {"affect bit 3", Player(0, 1 << 3), {}, {3}},
      {"a one-handed glow", Player(0, b15), {}, {3001}},
      {"the two-handed variant",
       Player(0, b15),
       scene([](r6m::AuraScene& s) { s.stance = "TWOHAND_SWORD"; }),
       {3002}},
      {"no glow without bit 15",
       Player(0, 0),
       scene([](r6m::AuraScene& s) { s.stance = "TWOHAND_SWORD"; }),
       {}},
      {"smoke 0 unhurt", stoneWith(0), {}, {1000}},
      {"smoke 1 by bit 2", stoneWith(1 << 2), {}, {1001}},
      {"smoke 2 by bit 5", stoneWith(1 << 5 | 1 << 1), {}, {1002}},
      {"smoke 3 by bit 7", stoneWith(1 << 7 | 1 << 4), {}, {1003}},
      {"glow on the target", glowing, scene(targeted), {2900}},
      {"no glow on another", glowing, scene([&](r6m::AuraScene& s) {
         targeted(s);
         s.targetVid = 10;
       }),
       {}},
      {"no glow on the own character", glowing, scene([&](r6m::AuraScene& s) {
         targeted(s);
         s.own = true;
       }),
       {}},
      {"no glow on kind 4", block, scene(targeted), {}},
      {"no glow on the dead", dead, scene(targeted), {}},
      {"another empire's player", Player(2, 0),
       scene([](r6m::AuraScene& s) { s.ownEmpire = 1; }), {6002}},
      {"the own empire's", Player(1, 0), scene([](r6m::AuraScene& s) { s.ownEmpire = 1; }), {}},
      {"bit 18 hides another empire's", Player(2, b18),
       scene([](r6m::AuraScene& s) { s.ownEmpire = 1; }), {}},
      {"the own bit 0 shows even the own empire's", Player(1, 0),
       scene([](r6m::AuraScene& s) {
         s.ownEmpire = 1;
         s.ownAffects = b0;
       }),
       {6001}},
      {"its bit 0 hides it", Player(2, b0), scene([](r6m::AuraScene& s) { s.ownEmpire = 1; }), {}},
      {"no mark without the own empire", Player(2, 0), scene(none), {}},
      {"no mark on the own character", Player(2, 0), scene([](r6m::AuraScene& s) {
         s.ownEmpire = 1;
         s.own = true;
       }),
       {}},
      {"an aura item", Player(0, 0), scene([](r6m::AuraScene& s) { s.auraItem = 49005; }),
       {49005 - 44900}},
  };
  for (const AuraCase& c : cases) EXPECT_EQ(t.Keys(c.entity, c.scene), c.keys) << c.what;
}

TEST(Auras, AuraItemsScaleByGroupAndRace) {
  Tables t;
  // The row is keyed 49011, yet item 49012 is expected to take its scale with race 3. Item 49005
  // finds no row and gets 0.8 on each axis.
  t.assets.auraScales[{49011, 3}] = {1, 2, 3};
  const r6net::Entity e = Player(0, 0);
  for (const auto& [item, sx, sy, sz] : std::vector<std::tuple<uint32_t, float, float, float>>{
           {49005, 0.8f, 0.8f, 0.8f}, {49012, 1, 2, 3}}) {
    r6m::Actor actor;
    r6m::AuraScene scene;
    scene.auraItem = item;
    r6m::UpdateAuras(t.assets, e, t.model, actor, kAuraIdentity, kAuraIdentity, 0, scene);
    // Stops here if the key is missing, since the operator[] below would insert an empty pointer
    // and then follow it.
    ASSERT_EQ(actor.keyedEffects.count(int(item) - 44900), 1u) << item;
    float scale[16], want[16];
    // The unequal factors 1, 2, 3 reveal swapped axes or a wrong order of multiplication, which
    // the even 0.8 cannot.
    r6gfx::mtxScale(scale, sx, sy, sz);
    r6gfx::mtxMul(want, scale, r6m::kEffectBasis);
    const float* local = actor.keyedEffects[int(item) - 44900]->local;
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(local[i], want[i]) << item << " " << i;
  }
}

TEST(Auras, AnEndedAuraFadesAndADeadCharacterDropsItsItem) {
  Tables t;
  t.assets.frameStep = 0.1f;  // particles to outlive the emission
  r6net::Entity e = Player(0, 1 << 3);
  // One actor serves both updates, because the running and fading effects are kept in it between
  // calls.
  r6m::Actor actor;
  r6m::AuraScene scene;
  scene.auraItem = 49005;
  r6m::UpdateAuras(t.assets, e, t.model, actor, kAuraIdentity, kAuraIdentity, 0, scene);
  // Key 3 from the affect bit and 49005 - 44900 = 4105 from the aura item.
  ASSERT_EQ(actor.keyedEffects.size(), 2u);
  // The scene still names the aura item, so its effect has to end through the death, while the
  // affect loses its bit.
  e.affectFlags = 0;
  e.dead = true;
  r6m::UpdateAuras(t.assets, e, t.model, actor, kAuraIdentity, kAuraIdentity, 0, scene);
  EXPECT_TRUE(actor.keyedEffects.empty());
  ASSERT_EQ(actor.fadingAuras.size(), 2u);
  // Fading means that emission has stopped while the effect itself is kept.
  for (const auto& fx : actor.fadingAuras) EXPECT_FALSE(fx->instance.systems[0].emitting);
}

}  // namespace
