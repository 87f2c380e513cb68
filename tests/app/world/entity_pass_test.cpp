// The entity pass on the recording renderer with race models written by
// race_model.py: the distance cut and the options run before any model is
// asked for; idle clips start at a per-vid offset; others' skill clips hold
// their orders in the network client; attack clips carry and skill jumps
// place other characters; the placeholder stands in at 0.3; pick bodies
// clamp; the own character shows half transparent without shadow under the
// hiding affects; riders' tags follow the head, smoothed, jumping on big moves;
// the clean-up drops the state of entities that left; the target's glow and
// the worn aura item; others' clip effects at their fly target; the box
// where figures can cast holds every shadow drawn.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>

#include "app/world/entity_pass.h"
#include "app/world/map_objects.h"
#include "gfx/math.h"
#include "base/monotonic_clock.h"
#include "net/client/network_client.h"
#include "ui/tables/game_tables.h"
#include "world/auras.h"
#include "tests/app/world/entity_rig.h"
#include "world/name_tags.h"
#include "world/race_assets.h"
#include "world/race_tables.h"

namespace {

using r6test::EntityRig;

using EntityPass = EntityRig;

const r6gfx::rec::UniformValue* Alpha(const r6gfx::rec::Draw* d) { return d->uniform("u_alpha"); }

TEST_F(EntityPass, TheCutAndTheOptionsComeBeforeAnyModelLookup) {
  for (int race : {71, 72, 73, 74, 30005})
    w.platform.packed["races/" + std::to_string(race) + "/model.glb"] = Model({"WAIT:1"});
  Start();
  world.playerX = 30000;
  world.playerY = 30000;
  settings.options.pets = false;
  settings.options.shop_range = 3;  // 2000
  Add(kOwn, 74, 0, 0, 0);                  // the own one stands at the player's place
  Add(1, 71, 0, 36000, 30000);             // exactly 6000 away
  Add(2, 72, 0, 30000 + 4243, 30000 + 4243);  // a little beyond 6000
  Add(3, 73, 10, 30010, 30000);            // a pet with pets off
  Add(4, 30005, 1, 33000, 30000);          // a shop beyond the range
  Pass(100);
  EXPECT_EQ(w.Asked("races/71/model.glb"), 1);
  EXPECT_EQ(w.Asked("races/74/model.glb"), 1);
  for (int race : {72, 73, 30005})
    EXPECT_EQ(w.Asked("races/" + std::to_string(race) + "/model.glb"), 0) << race;
  EXPECT_EQ(world.entities.drawn, 2);
  EXPECT_EQ(world.entities.pickBodies.count(kOwn) + world.entities.pickBodies.count(1), 2u);
  EXPECT_EQ(world.entities.pickBodies.size(), 2u);
  ASSERT_EQ(world.entities.tagAnchors.size(), 2u);
  EXPECT_FLOAT_EQ(world.entities.tagAnchors[1].x, 6000);
  // The own one is drawn at the player's place, whatever its server position.
  EXPECT_FLOAT_EQ(world.entities.tagAnchors[0].x, 0);
}

TEST_F(EntityPass, IdleClipsStartAtAnOffsetByVid) {
  w.platform.packed["races/5/model.glb"] = Model({"WAIT:2", "RUN:1:200"});
  Start();
  Add(kOwn, 5, 0, 0, 0);
  Add(300, 5, 0, 100, 0);
  r6net::Entity& runner = Add(301, 5, 0, 200, 0);
  runner.moving = true;
  Pass(100);
  const double offset = (300 % 97) * 0.173;
  EXPECT_DOUBLE_EQ(world.entities.actors[300].clipStart, 100 - offset);
  EXPECT_DOUBLE_EQ(world.entities.actors[301].clipStart, 100);  // moving: now
  EXPECT_DOUBLE_EQ(world.entities.actors[kOwn].clipStart, 100 - (kOwn % 97) * 0.173);
  // Starting to run: now; stopping again: the idle's offset from then.
  Find(300)->moving = true;
  Pass(104);
  EXPECT_DOUBLE_EQ(world.entities.actors[300].clipStart, 104);
  EXPECT_EQ(world.entities.moving, 2);
  Find(300)->moving = false;
  Pass(110);
  EXPECT_DOUBLE_EQ(world.entities.actors[300].clipStart, 110 - offset);
  // The same clip on: the start stays.
  Pass(111);
  EXPECT_DOUBLE_EQ(world.entities.actors[300].clipStart, 110 - offset);
}

TEST_F(EntityPass, OthersSkillClipsHoldTheirOrdersUntilTheClipEnds) {
  w.platform.packed["races/5/model.glb"] = Model({"WAIT:1", "SKILL:2"});
  Start();
  r6m::Model* model = r6m::RaceModel(w.assets, 5);
  ASSERT_NE(model, nullptr);
  const int skill = model->FindAnimation("SKILL");
  struct Row {
    const char* what;
    double startAgo;
    float speed;
    int skillMotion;
    bool own;
    double held;  // seconds; negative: not held
  };
  const Row rows[] = {
      {"half way at speed 2", 0.5, 2, 3, false, 0.5},
      {"just begun", 0, 1, 0, false, 2},
      {"speed below 0.1 counts as 0.1", 1, 0.01f, 1, false, 19},
      {"already over", 10, 1, 1, false, 0},
      {"not a skill", 0, 1, -1, false, -1},
      {"the own character", 0, 1, 1, true, -1},
  };
  uint32_t vid = 40;
  for (const Row& row : rows) {
    ++vid;
    GiveNetworkWorld(vid, 500, 500);
    r6net::Entity& e = Add(vid, 5, 6, 500, 500);
    if (row.own) snap.mainVid = vid;
    world.combatActors.actors[vid].skillMotion = row.skillMotion;
    r6m::Actor& actor = world.entities.actors[vid];
    const double now = 200;
    r6test::ClearWorldLog();
    const int64_t before = r6m::MonotonicMs();
    r6app::PlayClip(world, g, c, e, row.own, false, false, *model, actor, skill,
                    now - row.startAgo, row.speed, now);
    const int64_t after = r6m::MonotonicMs();
    std::lock_guard<std::mutex> lock(net->client.mutex);
    const auto& held = net->client.world->heldUntil;
    if (row.held < 0) {
      EXPECT_EQ(held.count(vid), 0u) << row.what;
      EXPECT_FALSE(r6test::WorldLogged("others: skill clip")) << row.what;
    } else {
      ASSERT_EQ(held.count(vid), 1u) << row.what;
      EXPECT_GE(held.at(vid), before + int64_t(row.held * 1000) - 1) << row.what;
      EXPECT_LE(held.at(vid), after + int64_t(row.held * 1000) + 1) << row.what;
      EXPECT_TRUE(r6test::WorldLogged("others: skill clip vid=" + std::to_string(vid) +
                                      " motion=" + std::to_string(row.skillMotion) + " SKILL"))
          << row.what;
    }
    snap.mainVid = kOwn;
  }
}

TEST_F(EntityPass, AttackClipsCarryOtherCharactersForward) {
  w.platform.packed["races/5/model.glb"] = Model({"WAIT:1", "ATTACK:1"});
  // Swing length 0.9 s, the advance of 100 units in its negated column: the
  // length must not be taken for the travel.
  w.platform.packed["races/5/attacks.txt"] = "ATTACK 0.9 0.3 0.8 2 0 0 -100 0\n";
  Start();
  r6m::Model* model = r6m::RaceModel(w.assets, 5);
  ASSERT_NE(model, nullptr);
  const int attack = model->FindAnimation("ATTACK");
  GiveNetworkWorld(42, 5000, 5000);
  r6net::Entity& e = Add(42, 5, 0, 5000, 5000);
  e.rotation = 90;  // facing +x
  r6app::CombatActors::Actor& fighter = world.combatActors.actors[42];
  fighter.position[0] = fighter.position[1] = 5000;
  r6m::Actor& actor = world.entities.actors[42];
  auto serverX = [&] {
    std::lock_guard<std::mutex> lock(net->client.mutex);
    return net->client.world->entities.at(42).position[0];
  };
  const double start = 300;
  // A quarter in: a quarter of the way; the same moment again: nothing more.
  r6app::PlayClip(world, g, c, e, false, false, false, *model, actor, attack, start, 1, 300.25);
  EXPECT_NEAR(serverX(), 5025, 0.01);
  EXPECT_NEAR(fighter.position[0], 5025, 0.01);
  EXPECT_NEAR(fighter.walkTarget[0], 5025, 0.01);
  r6app::PlayClip(world, g, c, e, false, false, false, *model, actor, attack, start, 1, 300.254);
  EXPECT_NEAR(serverX(), 5025, 0.01);  // steps of half a unit or less wait
  // Past the end: the whole distance, once; a walking actor keeps its target.
  fighter.walking = true;
  fighter.walkTarget[0] = 7777;
  r6app::PlayClip(world, g, c, e, false, false, false, *model, actor, attack, start, 1, 302);
  r6app::PlayClip(world, g, c, e, false, false, false, *model, actor, attack, start, 1, 303);
  EXPECT_NEAR(serverX(), 5100, 0.01);
  EXPECT_NEAR(fighter.position[0], 5100, 0.01);
  EXPECT_FLOAT_EQ(fighter.walkTarget[0], 7777);
  // A moving character or an idle clip is not carried.
  r6app::PlayClip(world, g, c, e, false, true, false, *model, actor, attack, 400, 1, 401);
  r6app::PlayClip(world, g, c, e, false, false, false, *model, actor, 0, -1, 1, 402);
  EXPECT_NEAR(serverX(), 5100, 0.01);
}

// One sector of map at the origin whose 100-unit cells are free except
// `blocked` (x, y).
void OneSector(r6m::Terrain& t, float bx, float by) {
  t.mapName = "field";
  t.sectorsX = t.sectorsY = 1;
  t.sectors.resize(1);
  r6m::Terrain::Sector& s = t.sectors[0];
  s.loaded = true;
  s.heights.assign(131 * 131, 0);
  s.attributes.assign(256 * 256, 0);
  s.shadow.assign(256 * 256, 255);
  s.attributes[size_t(by / 100) * 256 + size_t(bx / 100)] = 1;
}

TEST_F(EntityPass, SkillJumpsStopShortOfTheFlyTarget) {
  w.platform.packed["races/5/model.glb"] = Model({"WAIT:1", "DASH:2"});
  w.platform.packed["races/5/warps.txt"] = "DASH 0.5\n";
  Start();
  r6m::Model* model = r6m::RaceModel(w.assets, 5);
  ASSERT_NE(model, nullptr);
  const int dash = model->FindAnimation("DASH");
  world.playerX = 6000;
  world.playerY = 5000;
  Add(kOwn, 5, 6, 6000, 5000);
  Add(7, 5, 0, 5000, 6000);
  struct Row {
    const char* what;
    uint32_t target;
    int aimX, aimY;
    bool blocked;
    float x, y;  // where it ends
  };
  const Row rows[] = {
      {"at the player", kOwn, 0, 0, false, 5730, 5000},
      {"at another entity", 7, 0, 0, false, 5000, 5730},
      {"at a point", 0, 5000, 4000, false, 5000, 4270},
      {"closer than 270: beyond itself", 0, 5100, 5000, false, 4830, 5000},
      {"the point is blocked", kOwn, 0, 0, true, 5000, 5000},
      {"already there", 0, 5000, 5000, false, 5000, 5000},
  };
  uint32_t vid = 50;
  for (const Row& row : rows) {
    ++vid;
    world.terrain.sectors.clear();
    if (row.blocked) OneSector(world.terrain, 5730, 5000);
    GiveNetworkWorld(vid, 5000, 5000);
    r6net::Entity& e = Add(vid, 5, 0, 5000, 5000);
    snap.flyAims[vid] = {row.target, row.aimX, row.aimY};
    r6m::Actor& actor = world.entities.actors[vid];
    // Before the warp time nothing; then once.
    r6app::PlayClip(world, g, c, e, false, false, false, *model, actor, dash, 100, 1, 100.4);
    EXPECT_FALSE(actor.warped) << row.what;
    for (double now : {100.5, 100.7, 101.0})
      r6app::PlayClip(world, g, c, e, false, false, false, *model, actor, dash, 100, 1, now);
    EXPECT_TRUE(actor.warped) << row.what;
    std::lock_guard<std::mutex> lock(net->client.mutex);
    const r6net::Entity& moved = net->client.world->entities.at(vid);
    EXPECT_NEAR(moved.position[0], row.x, 0.05) << row.what;
    EXPECT_NEAR(moved.position[1], row.y, 0.05) << row.what;
  }
  world.terrain.sectors.clear();
}

TEST_F(EntityPass, ThePlaceholderAndPickBodies) {
  auto& p = w.platform.packed;
  p["spider_nipper.glb"] = Model({"size=1000", "WAIT:1"});
  p["races/10/model.glb"] = Model({"size=10", "WAIT:1"});
  p["races/11/model.glb"] = Model({"size=100", "WAIT:1"});
  p["races/12/model.glb"] = Model({"size=1000", "WAIT:1"});
  Start();
  Add(kOwn, 11, 0, 0, 0);
  Add(2, 10, 0, 10, 0);
  Add(3, 12, 0, 20, 0);
  Add(4, 88, 0, 30, 0);  // no model: the placeholder
  const r6gfx::rec::Frame* frame = Pass(100, 40);
  struct Row {
    uint32_t vid;
    float base, radius, height, head;
  };
  const Row rows[] = {
      {kOwn, 40, 70, 100, 150},  // the own one stands on the frame's floor
      {2, 0, 25, 60, 20},        // small: the least radius and height
      {3, 0, 400, 1000, 1010},   // big: the largest radius
      {4, 0, 210, 300, 310},     // the placeholder's 1000 at 0.3
  };
  for (const Row& row : rows) {
    const r6app::PickBody& body = world.entities.pickBodies.at(row.vid);
    EXPECT_FLOAT_EQ(body.base, row.base) << row.vid;
    EXPECT_NEAR(body.radius, row.radius, 1e-3) << row.vid;
    EXPECT_NEAR(body.height, row.height, 1e-3) << row.vid;
  }
  ASSERT_EQ(world.entities.tagAnchors.size(), 4u);
  for (size_t i = 0; i < 4; ++i)
    EXPECT_NEAR(world.entities.tagAnchors[i].head, rows[i].head, 1e-3) << rows[i].vid;
  // The placeholder is drawn at a third of its size, at its place.
  const auto draws = frame->drawsIn(0);
  ASSERT_EQ(draws.size(), 4u);
  EXPECT_FLOAT_EQ(draws[3]->model[0], 0.3f);
  EXPECT_FLOAT_EQ(draws[3]->model[5], 0.3f);
  EXPECT_FLOAT_EQ(draws[3]->model[12], 30);
  EXPECT_FLOAT_EQ(draws[2]->model[0], 1);
}

TEST_F(EntityPass, TheOwnCharacterUnderHidingAffectsIsHalfSeenWithoutShadow) {
  auto& p = w.platform.packed;
  p["races/5/model.glb"] = Model({"WAIT:1"});
  p["races/30001/model.glb"] = Model({"WAIT:1"});
  Start();
  struct Row {
    const char* what;
    uint64_t affects;
    int shadowsOption;
    float alpha;
    int ownShadows;
  };
  const Row rows[] = {
      {"no affect", 0, 3, 1, 1},
      {"bit 1", 0x2, 3, 0.5f, 0},
      {"bit 18", 0x40000, 3, 0.5f, 0},
      {"bit 27", 0x8000000, 3, 0.5f, 0},
      {"another bit", 0x4, 3, 1, 1},
      {"shadows 2: the own one only", 0, 2, 1, 1},
  };
  for (const Row& row : rows) {
    snap.entities.clear();
    Add(kOwn, 5, 6, 0, 0).affectFlags = row.affects;
    Add(2, 5, 0, 100, 0);      // another one near
    Add(3, 30001, 1, 0, 100);  // a shop never casts one
    Add(4, 5, 0, 1600, 0);     // beyond the shadow box
    settings.options.shadows = row.shadowsOption;
    world.shadows.characterShadows = true;  // the frame's shadows are on
    const r6gfx::rec::Frame* frame = Pass(100);
    const auto scene = frame->drawsIn(0);
    ASSERT_EQ(scene.size(), 4u) << row.what;
    ASSERT_NE(Alpha(scene[0]), nullptr);
    EXPECT_FLOAT_EQ(Alpha(scene[0])->data[0], row.alpha) << row.what;
    EXPECT_FLOAT_EQ(Alpha(scene[1])->data[0], 1) << row.what;
    const int others = row.shadowsOption > 2 ? 1 : 0;
    EXPECT_EQ(int(frame->drawsIn(8).size()), row.ownShadows + others) << row.what;
    EXPECT_EQ(gpu.draw.characterShadows, 0);
    EXPECT_FLOAT_EQ(gpu.draw.scene.alpha, 1);
  }
}

// The ground reads the shadow target only inside the casters' box: every
// figure drawn into the shadow view, at rest, must fall inside it, with the
// player away from the map's corner.
TEST_F(EntityPass, TheCastersBoxHoldsEveryShadowDrawn) {
  w.platform.packed["races/5/model.glb"] = Model({"WAIT:1"});
  Start();
  world.playerX = 5000;
  world.playerY = 3000;
  world.shadows.characterShadows = true;
  const float floor = 600;
  const float eye[3] = {-2165, floor + 4330, 1250}, at[3] = {0, floor, 0}, up[3] = {0, 1, 0};
  float view[16], projection[16], light[16];
  r6gfx::mtxLookAt(view, eye, at, up, r6gfx::Handedness::Left);
  r6gfx::mtxOrtho(projection, -1275, 1275, -1275, 1275, 1, 15000, true, r6gfx::Handedness::Left);
  r6gfx::mtxMul(light, view, projection);
  auto project = [&](const float* m, float x, float y, float z, float& sx, float& sy) {
    const float p[3] = {x * m[0] + y * m[4] + z * m[8] + m[12],
                        x * m[1] + y * m[5] + z * m[9] + m[13],
                        x * m[2] + y * m[6] + z * m[10] + m[14]};
    sx = p[0] * light[0] + p[1] * light[4] + p[2] * light[8] + light[12];
    sy = p[0] * light[1] + p[1] * light[5] + p[2] * light[9] + light[13];
  };
  struct Row {
    const char* what;
    int shadows;
    std::vector<std::array<float, 2>> others;  // relative to the player
    size_t casting;
  };
  const Row rows[] = {
      {"the player alone", 3, {}, 1},
      {"others near", 3, {{300, 0}, {-1000, 1200}, {0, -1500}}, 4},
      {"one beyond the reach", 3, {{1600, 0}}, 1},
      {"others without shadows", 2, {{300, 0}}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    settings.options.shadows = row.shadows;
    snap.entities.clear();
    Add(kOwn, 5, 6, world.playerX, world.playerY);
    uint32_t vid = 2;
    for (const auto& o : row.others) Add(vid++, 5, 0, world.playerX + o[0], world.playerY + o[1]);
    Pass(100, floor);  // the models load
    float box[4];
    r6app::CasterReach(world, g, c, floor, light, 512, box);
    const auto casts = Pass(100.5, floor)->drawsIn(8);
    ASSERT_EQ(casts.size(), row.casting);
    const float* b = w.assets.raceModels.at(5)->bounds;
    for (const r6gfx::rec::Draw* d : casts) {
      for (int k = 0; k < 8; ++k) {
        float sx = 0, sy = 0;
        project(d->model, b[k & 1 ? 3 : 0], b[k & 2 ? 4 : 1], b[k & 4 ? 5 : 2], sx, sy);
        EXPECT_TRUE(sx >= box[0] && sx <= box[2] && sy >= box[1] && sy <= box[3])
            << "corner " << k << " at " << sx << "," << sy;
      }
    }
    // The player alone leaves most of the target unread.
    if (row.others.empty()) {
      EXPECT_LT((box[2] - box[0]) * (box[3] - box[1]), 0.5f);
    }
  }
  // Nothing to cast: nowhere to read.
  snap.entities.clear();
  float box[4];
  r6app::CasterReach(world, g, c, floor, light, 512, box);
  EXPECT_GT(box[0], box[2]);
  EXPECT_GT(box[1], box[3]);
}

// Only a drawn body casts, over a reach from its own bounds: a model's, the
// placeholder's at 0.3 in its place, and nothing for a figure with neither,
// a shop or one the options hide. Seen by a light straight down, a thousand
// units to a clip-space unit.
TEST_F(EntityPass, OnlyADrawnBodyCastsOverItsOwnBounds) {
  auto& p = w.platform.packed;
  p["races/10/model.glb"] = Model({"size=200", "WAIT:1"});
  p["races/12/model.glb"] = Model({"size=1000", "WAIT:1"});
  p["races/30005/model.glb"] = Model({"size=200", "WAIT:1"});
  p["races/73/model.glb"] = Model({"size=200", "WAIT:1"});
  float light[16] = {};
  light[0] = light[9] = 0.001f;
  light[15] = 1;
  struct Caster {
    uint32_t vid;
    int race, type;
    float x;
  };
  struct Row {
    const char* what;
    bool placeholder;
    std::vector<Caster> figures;
    std::vector<uint32_t> casting;  // in the order of the boxes
  };
  const std::vector<Row> rows = {
      {"no placeholder: a figure without a model casts nothing",
       false,
       {{kOwn, 10, 0, 0}, {2, 88, 0, 600}},
       {kOwn}},
      {"the placeholder stands in",
       true,
       {{kOwn, 10, 0, 0}, {2, 88, 0, 600}, {3, 12, 0, -900}},
       {kOwn, 2, 3}},
      {"a shop and a hidden pet cast nothing",
       true,
       {{kOwn, 10, 0, 0}, {2, 30005, 1, 300}, {3, 73, 10, -300}},
       {kOwn}},
      {"nobody there", true, {}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.placeholder) {
      p["spider_nipper.glb"] = Model({"size=1000", "WAIT:1"});
    } else {
      p.erase("spider_nipper.glb");
    }
    Start();
    settings.options.shadows = 3;
    settings.options.pets = false;
    snap.entities.clear();
    for (const Caster& f : row.figures) Add(f.vid, f.race, f.type, f.x, 0);
    float box[4];
    std::vector<std::array<float, 4>> each;
    r6app::CasterReach(world, g, c, 0, light, 512, box, &each);
    ASSERT_EQ(each.size(), row.casting.size());
    if (each.empty()) {
      EXPECT_GT(box[0], box[2]);
      EXPECT_GT(box[1], box[3]);
    }
    std::map<uint32_t, float> reach;  // half the width, in units
    for (size_t k = 0; k < each.size(); ++k) {
      const auto& b = each[k];
      const Caster* f = nullptr;
      for (const Caster& one : row.figures) {
        if (one.vid == row.casting[k]) f = &one;
      }
      ASSERT_NE(f, nullptr);
      // Centred on the figure, the body's rest bounds held.
      EXPECT_NEAR((b[0] + b[2]) / 2, f->x / 1000, 1e-4) << f->vid;
      EXPECT_NEAR((b[1] + b[3]) / 2, 0, 1e-4) << f->vid;
      const r6m::Model* m = r6m::RaceModel(w.assets, f->race);
      const float scale = m ? 1.0f : 0.3f;
      if (!m) m = &w.assets.placeholderModel;
      for (int i : {0, 2, 3, 5}) {
        const float at = scale * m->bounds[i] / 1000 + (i % 3 == 0 ? f->x / 1000 : 0);
        EXPECT_GE(at, b[i % 3 == 0 ? 0 : 1]) << f->vid << " bound " << i;
        EXPECT_LE(at, b[i % 3 == 0 ? 2 : 3]) << f->vid << " bound " << i;
      }
      reach[f->vid] = (b[2] - b[0]) * 500;
      // Inside the box that holds them all.
      EXPECT_GE(b[0], box[0]);
      EXPECT_LE(b[2], box[2]);
      EXPECT_GE(b[1], box[1]);
      EXPECT_LE(b[3], box[3]);
    }
    // The reach grows with the body: 200, the placeholder's 1000 at 0.3, 1000.
    if (reach.size() == 3) {
      EXPECT_LT(reach[kOwn], reach[2]);
      EXPECT_LT(reach[2], reach[3]);
    }
    TearDown();
  }
}

// A figure's shadow reach is its drawn body, not a constant: the body as the
// skin places it, what it holds and what it rides add, and only the shake of
// a blow (9 units) and the ground's reads (two texels of the 512, 7.8 units)
// pass it. The light straight down, a thousand units a clip-space unit.
TEST_F(EntityPass, AFiguresShadowReachIsItsBodysExtent) {
  float light[16] = {};
  light[0] = light[9] = 0.001f;
  light[15] = 1;
  struct Row {
    const char* what;
    std::vector<std::string> body;
    float weapon, mount;  // their sizes; 0: none
    float extent;         // what the figure reaches, in units
  };
  const std::vector<Row> rows = {
      {"a unit and a half tall", {"size=1.4", "WAIT:1"}, 0, 0, 1.4f},
      {"man-sized", {"size=180", "WAIT:1"}, 0, 0, 180},
      {"a giant", {"size=1200", "WAIT:1"}, 0, 0, 1200},
      {"drawn twice its positions by the skin", {"size=100", "root_scale=2", "WAIT:1"}, 0, 0, 200},
      {"holding a long weapon", {"size=180", "WAIT:1"}, 300, 0, 480},
      {"riding", {"size=180", "WAIT:1"}, 0, 250, 430},
  };
  constexpr float kSlack = 9 + 4 * 1000.0f / 512 + 0.5f;
  auto& p = w.platform.packed;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    p["races/5/model.glb"] = Model(row.body);
    p["items/items.txt"] = "101\tW\tonehand_sword\tblade.glb\t0\t9\n";
    if (row.weapon > 0)
      p["items/weapons/blade.glb"] = Model({"size=" + std::to_string(row.weapon), "WAIT:1"});
    if (row.mount > 0)
      p["races/20001/model.glb"] = Model({"size=" + std::to_string(row.mount), "WAIT:1"});
    Start();
    settings.options.shadows = 3;
    snap.entities.clear();
    r6net::Entity& e = Add(kOwn, 5, 6, 0, 0);
    if (row.weapon > 0) e.parts[1] = 101;
    if (row.mount > 0) e.mount = 20001;
    float box[4];
    std::vector<std::array<float, 4>> each;
    r6app::CasterReach(world, g, c, 0, light, 512, box, &each);
    ASSERT_EQ(each.size(), 1u);
    for (const float half : {(each[0][2] - each[0][0]) * 500, (each[0][3] - each[0][1]) * 500}) {
      EXPECT_GE(half, row.extent);
      EXPECT_LE(half, row.extent + kSlack);
    }
    TearDown();
  }
}

TEST_F(EntityPass, RidersTagsFollowTheHeadSmoothedAndJump) {
  auto& p = w.platform.packed;
  // Long clips: the bones stay where they stand within a few hundredths.
  p["races/1/model.glb"] = Model({"child=Bip01 Head:100", "WAIT:1000", "HORSE/WAIT:1000"});
  p["races/20001/model.glb"] = Model({"child=saddle:50", "WAIT:1000"});
  p["races/20002/model.glb"] = Model({"child=saddle:100", "WAIT:1000"});
  p["races/20003/model.glb"] = Model({"child=saddle:400", "WAIT:1000"});
  Start();
  Add(kOwn, 1, 6, 0, 0);
  Add(9, 1, 6, 300, 0);
  auto head = [&] { return world.entities.tagAnchors.at(1).head; };
  // On foot the head bone is not followed: the model's height.
  Pass(10);
  EXPECT_NEAR(head(), 1 + 10, 0.01);
  struct Step {
    uint32_t mount;
    float head;
  };
  const Step steps[] = {
      {20001, 50 + 100 + 45},                          // first sight: taken as it is
      {20002, 195 + (245 - 195) * 0.03f},              // 50 higher: 3 % of the way
      {20002, 196.5f + (245 - 196.5f) * 0.03f},        // and on
      {20003, 545},                                    // beyond 150: jumps
      {20001, 195},
  };
  double now = 11;
  for (const Step& step : steps) {
    Find(9)->mount = step.mount;
    Pass(now += 1);
    EXPECT_NEAR(head(), step.head, 0.1) << step.mount;
  }
  // A dead rider is not on its saddle: 50 lower, followed by 3 %.
  Find(9)->dead = true;
  Pass(now += 1);
  EXPECT_NEAR(head(), 195 + (145 - 195) * 0.03f, 0.1);
}

TEST_F(EntityPass, CleanUpDropsTheStateOfEntitiesThatLeftOrDismounted) {
  r6app::EntityDrawing& d = world.entities;
  for (uint32_t vid : {1u, 2u, 3u}) d.actors[vid].clip = 0;
  d.mountActors[1].clip = 0;
  d.mountActors[2].clip = 0;
  d.mountActors[3].clip = 0;
  d.auraShown[2] = 7;
  d.auraShown[3] = 8;
  d.headHeights[2] = 100;
  r6m::NameTags tags;
  tags.shownTitles[2] = 5;
  tags.anchors[2] = {1, 2};
  tags.anchors[3] = {3, 4};
  g.nameTags = &tags;
  std::vector<r6net::Entity> list(2);
  list[0].vid = 1;  // stays, on foot now
  list[1].vid = 3;  // stays, riding
  list[1].mount = 20001;
  r6app::CleanUpEntities(world, g, list);
  EXPECT_EQ(d.actors.size(), 2u);
  EXPECT_EQ(d.actors.count(2), 0u);
  EXPECT_EQ(d.auraShown.count(2), 0u);
  EXPECT_EQ(d.auraShown.count(3), 1u);
  ASSERT_EQ(d.mountActors.size(), 1u);
  EXPECT_EQ(d.mountActors.count(3), 1u);
  EXPECT_EQ(d.headHeights.count(2), 1u);  // kept until the end
  EXPECT_TRUE(tags.shownTitles.empty());
  EXPECT_EQ(tags.anchors.size(), 1u);
  g.nameTags = nullptr;
}

// The own character's hurt clip starts when the blow lands on the player,
// not when the server's report came in; others' at their report.
TEST_F(EntityPass, TheOwnHurtClipStartsWhenTheBlowLands) {
  w.platform.packed["races/5/model.glb"] = Model({"WAIT:1", "DAMAGE:1"});
  Start();
  r6m::Model* model = r6m::RaceModel(w.assets, 5);
  ASSERT_NE(model, nullptr);
  const int hurt = model->FindAnimation("DAMAGE");
  r6net::Entity& own = Add(kOwn, 5, 0, 0, 0);
  own.lastDamagedMs = 100000;  // the report
  r6net::Entity& other = Add(300, 5, 0, 100, 0);
  other.lastDamagedMs = 100000;
  Pass(100.6);  // the player's blow is still held
  EXPECT_NE(world.entities.actors[kOwn].clip, hurt);
  EXPECT_EQ(world.entities.actors[300].clip, hurt);
  EXPECT_DOUBLE_EQ(world.entities.actors[300].clipStart, 100);
  world.blows.hurtAtMs = 100500;
  Pass(100.7);
  EXPECT_EQ(world.entities.actors[kOwn].clip, hurt);
  EXPECT_DOUBLE_EQ(world.entities.actors[kOwn].clipStart, 100.5);
}

// The glow of effects/targeted.txt on the selected target only; the own
// aura item from the worn aura cell, shown as the item rules say.
TEST_F(EntityPass, TheTargetGlowsAndThePlayerWearsItsAura) {
  auto& p = w.platform.packed;
  p["races/5/model.glb"] = Model({"WAIT:1"});
  p["fx/glow.mse"] =
      "Group Particle\n{\nGroup EmitterProperty\n{\nCycleLength 0.5\nCycleLoopEnable 1\n}\n"
      "Group ParticleProperty\n{\n}\n}\n";
  p["effects/targeted.txt"] = "fx/glow.mse\n";
  Start();
  const r6m::EffectData* glow = r6m::FindEffect(w.assets, "fx/glow.mse");
  ASSERT_NE(glow, nullptr);
  w.assets.auraEffects[49005] = {"", glow};
  r6m::GameTables tables;
  c.tables = &tables;
  snap.inventory[tables.inventoryLayout.bagCells + 18].vnum = 49005;
  Add(kOwn, 5, 6, 0, 0);
  Add(7, 5, 0, 100, 0);
  Add(8, 5, 0, 200, 0);
  world.targetVid = 7;
  Pass(100);
  const auto keys = [&](uint32_t vid) {
    std::set<int> out;
    for (const auto& [key, fx] : world.entities.actors.at(vid).keyedEffects) out.insert(key);
    return out;
  };
  EXPECT_EQ(keys(7), std::set<int>{r6m::kTargetGlowAura});
  EXPECT_TRUE(keys(8).empty());
  EXPECT_EQ(keys(kOwn), std::set<int>{r6m::AuraItemKey(49005)});
  EXPECT_EQ(w.Asked("effects/targeted.txt"), 1);
  // Taken off: the aura fades.
  snap.inventory.clear();
  world.targetVid = 8;
  Pass(100.1);
  EXPECT_TRUE(keys(kOwn).empty());
  EXPECT_EQ(keys(8), std::set<int>{r6m::kTargetGlowAura});
  EXPECT_EQ(w.Asked("effects/targeted.txt"), 1);
  // A chosen style shows its family's member.
  w.assets.auraEffects[49012] = {"", glow};
  tables.itemTable.items[49012].type = "ITEM_COSTUME";
  r6net::InventoryItem& styled = snap.inventory[tables.inventoryLayout.bagCells + 18];
  styled.vnum = 49002;
  styled.sockets[3] = 49010;
  Pass(100.2);
  EXPECT_EQ(keys(kOwn), std::set<int>{r6m::AuraItemKey(49012)});
}

// Another character's to-target events burst at the target of its fly target;
// without one it aims at nothing.
TEST_F(EntityPass, OthersClipEffectsGoToTheirFlyTarget) {
  auto& p = w.platform.packed;
  p["races/5/model.glb"] = Model({"WAIT:1"});
  p["fx/puff.mse"] =
      "Group Particle\n{\nGroup EmitterProperty\n{\nCycleLength 5\n}\n"
      "Group ParticleProperty\n{\n}\n}\n";
  Start();
  r6m::Model* model = r6m::RaceModel(w.assets, 5);
  ASSERT_NE(model, nullptr);
  const r6m::EffectData* puff = r6m::FindEffect(w.assets, "fx/puff.mse");
  ASSERT_NE(puff, nullptr);
  r6m::TargetEffectEvent event;
  event.follow = true;
  event.effect = puff;
  w.assets.targetEffects[5][model->FindAnimation("WAIT")] = {event};
  Add(kOwn, 5, 6, 0, 0);
  Add(7, 5, 0, 100, 0);
  Add(8, 5, 0, 200, 0);
  Add(9, 5, 0, 300, 0);
  snap.flyAims[8] = {kOwn, 0, 0};
  snap.flyAims[9] = {7, 0, 0};
  Pass(100);
  std::multiset<uint32_t> followed;
  for (const auto& b : world.flights.bursts) followed.insert(b->followVid);
  EXPECT_EQ(followed, (std::multiset<uint32_t>{kOwn, 7}));
}

// The player's clip effects aim at the selected target; a skill's swing aims
// at the skill's target, and a plain swing does so only with a bow, whose
// arrow flies at the swing's victim.
TEST_F(EntityPass, TheOwnClipAimsAtTheSwingsTargetForSkillsAndBows) {
  auto& p = w.platform.packed;
  p["races/5/model.glb"] = Model({"WAIT:1"});
  p["fx/puff.mse"] =
      "Group Particle\n{\nGroup EmitterProperty\n{\nCycleLength 5\n}\n"
      "Group ParticleProperty\n{\n}\n}\n";
  Start();
  r6m::Model* model = r6m::RaceModel(w.assets, 5);
  ASSERT_NE(model, nullptr);
  r6m::TargetEffectEvent event;
  event.follow = true;
  event.effect = r6m::FindEffect(w.assets, "fx/puff.mse");
  ASSERT_NE(event.effect, nullptr);
  w.assets.targetEffects[5][model->FindAnimation("WAIT")] = {event};
  r6m::GameTables tables;
  tables.itemTable.items[8000].subtype = "WEAPON_BOW";
  c.tables = &tables;
  Add(kOwn, 5, 6, 0, 0);
  Add(7, 5, 0, 100, 0);
  Add(8, 5, 0, 200, 0);
  struct Row {
    const char* label;
    bool swinging;
    uint32_t skill;
    bool bow;
    uint32_t aimed;
  } rows[] = {
      {"no swing", false, 0, false, 7},
      {"a plain swing", true, 0, false, 7},
      {"a plain swing with a bow", true, 0, true, 8},
      {"a skill's swing", true, 5, false, 8},
  };
  double at = 100;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    world.entities.actors.clear();  // the clip starts over and its event plays again
    world.flights.bursts.clear();
    snap.inventory.clear();
    if (row.bow) snap.inventory[tables.inventoryLayout.bagCells + 4].vnum = 8000;
    world.targetVid = 7;
    world.swing.swinging = row.swinging;
    world.swing.swingSkill = row.skill;
    world.swing.swingTarget = 8;
    Pass(at += 10);
    ASSERT_EQ(world.flights.bursts.size(), 1u);
    EXPECT_EQ(world.flights.bursts[0]->followVid, row.aimed);
  }
}

// The player's own swing ends its emotion when it began after the emotion; a
// swing from before it, or none, leaves it playing.
TEST_F(EntityPass, TheOwnSwingEndsItsEmotion) {
  w.platform.packed["races/5/model.glb"] = Model({"WAIT:1"});
  Start();
  Add(kOwn, 5, 6, 0, 0);
  struct Row {
    const char* label;
    bool swinging;
    double swingStart;
    bool kept;
  } rows[] = {
      {"a swing begun after it", true, 100.5, false},
      {"a swing begun when it began", true, 100, false},
      {"a swing begun before it", true, 99.5, true},
      {"no swing", false, 100.5, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    world.entities.emotes[kOwn] = r6app::Emote{"DANCE", 100, 1};
    world.swing.swinging = row.swinging;
    world.swing.swingStart = row.swingStart;
    Pass(101);
    EXPECT_EQ(world.entities.emotes.count(kOwn), row.kept ? 1u : 0u);
  }
}

// A fisher's state picks the fishing clip; the clip's fishing event bursts on
// the float and becomes that fisher's fishing effect.
TEST_F(EntityPass, AFishersClipAndItsBurstOnTheFloat) {
  auto& p = w.platform.packed;
  p["races/5/model.glb"] = Model({"WAIT:1", "FISHING/FISHING_THROW:2", "FISHING/FISHING_WAIT:1"});
  p["races/5/fishing.txt"] = "FISHING/FISHING_THROW\t0.5\tfx/splash.mse\n";
  p["fx/splash.mse"] =
      "Group Particle\n{\nGroup EmitterProperty\n{\nCycleLength 0.5\n}\n"
      "Group ParticleProperty\n{\n}\n}\n";
  Start();
  w.assets.wardrobe.weapons[7000].kind = "fishing";
  Add(kOwn, 5, 6, 0, 0);
  Add(40, 5, 6, 300, 0).parts[1] = 7000;
  r6app::Fisher& f = world.fishers[40];
  f.clip = "THROW";
  f.start = 100;
  f.active = true;
  f.floatX = 300, f.floatY = 600, f.floatHeight = 25;
  Pass(100.2);
  r6m::Model* model = r6m::RaceModel(w.assets, 5);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(world.entities.actors[40].clip, model->FindAnimation("FISHING/FISHING_THROW"));
  EXPECT_TRUE(world.flights.bursts.empty());
  Pass(100.6);
  ASSERT_EQ(world.flights.bursts.size(), 1u);
  const r6app::Burst& b = *world.flights.bursts[0];
  EXPECT_FLOAT_EQ(b.matrix[12], 300);
  EXPECT_FLOAT_EQ(b.matrix[13], 25);
  EXPECT_FLOAT_EQ(b.matrix[14], 600);
  EXPECT_EQ(b.fisherVid, 40u);
  // The line out after the throw: the waiting clip.
  Pass(102.5);
  EXPECT_EQ(world.entities.actors[40].clip, model->FindAnimation("FISHING/FISHING_WAIT"));
}

}  // namespace
