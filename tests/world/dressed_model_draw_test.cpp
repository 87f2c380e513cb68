// Character drawing on the recording renderer: the cross-fade against GLM,
// which pieces of a look are drawn where, weapons on their bones with the
// grip and the half turn, the equipment glows, the HUD model window and the
// bone-texture limit.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "tests/support/glm.h"
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "gfx/recording.h"
#include "net/world_records.h"
#include "tests/support/run_process.h"
#include "tests/world/race_assets_test_support.h"
#include "world/dressed_model_draw.h"
#include "world/race_assets.h"

namespace {

using r6m::Actor;

class Characters : public testing::Test {
 protected:
  // The packed files have to be in place before LoadGameAssets, and the renderer has to be
  // running. An ASSERT that fails in here keeps the test body from running.
  void SetUp() override {
    auto& p = w.platform.packed;
    // The number after a clip name is its length in seconds: the hand node rises from 1 by one
    // unit over it, so A is at 1.3 after 0.3 s and B at 1.075.
    p["races/1/model.glb"] = Model({"A:1", "B:4", "WAIT:2"});
    // The same bytes under another race give a second model object in which the clip indices of
    // race 1 still hold.
    p["races/5/model.glb"] = p["races/1/model.glb"];
    p["races/2/model.glb"] = Model({"WAIT:2"});
    for (const char* race : {"1", "5"}) {
      p[std::string("races/") + race + "/parts.txt"] = "weapon_bone Bip01\nweapon_left_bone Bip01\n";
      p[std::string("races/") + race + "/shapes/shapes.txt"] = "1\tbody.glb\n";
      p[std::string("races/") + race + "/hair/hairs.txt"] = "0\thair.glb\n";
      p[std::string("races/") + race + "/shapes/body.glb"] = Model({});
      p[std::string("races/") + race + "/hair/hair.glb"] = Model({});
    }
    // The script writes the glTF files into the temporary directory, so it has to succeed before
    // data_uri.gltf is read below.
    ASSERT_EQ(r6test::RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/gltf_oracle.py", {"write", w.dir.path()})
                  .exitCode,
              0);
    p["items/weapons/rigid.gltf"] = r6test::ReadWholeFile(w.dir / "data_uri.gltf");
    p["items/items.txt"] = "10\tW\tonehand_sword\trigid.gltf\t0\t8\n11\tW\tbow\trigid.gltf\t0\t9\n";
    p["effects/refined.txt"] = "2\tx\tfx/glow.txt\n6\tx\tfx/glow.txt\n";
    // 600 particles a second over the 1/60 s frame step set below come to 10 a step, equal to
    // MaxEmissionCount.
    p["fx/glow.txt"] =
        "Group Particle\n{\nGroup EmitterProperty\n{\nMaxEmissionCount 10\nCycleLoopEnable 1\n"
        "List TimeEventEmissionCountPerSecond\n{\n0 600\n}\nList TimeEventLifeTime\n{\n0 1\n}\n"
        "List TimeEventSizeX\n{\n0 1\n}\nList TimeEventSizeY\n{\n0 1\n}\n}\n"
        "Group ParticleProperty\n{\nList TextureFiles\n{\n#white\n}\n}\n}\n";
    // The renderer and the world's assets as graphics start leaves them.
    std::string error;
    ASSERT_TRUE(gpu.Start(r6gfx::RendererType::Recording, kWidth, kHeight, error)) << error;
    r6m::LoadGameAssets(assets, w.titleStyles);
    assets.frameStep = 1.0f / 60;
    race = r6m::RaceModel(assets, 1);
    ASSERT_NE(race, nullptr);
  }
  // The world's GPU resources are released while the renderer still runs; after Stop, anything
  // left over is listed as a leak and fails the test.
  void TearDown() override {
    r6m::ReleaseWorldGpu(assets);
    gpu.Stop();
    EXPECT_TRUE(r6gfx::lastShutdownLeaks().empty())
        << (r6gfx::lastShutdownLeaks().empty() ? "" : r6gfx::lastShutdownLeaks()[0]);
  }
  std::string Model(const std::vector<std::string>& clips) { return r6test::RaceModelFile(w.dir, clips); }
  // One frame of drawing: the texel counter starts at 0, the recording ends it.
  const r6gfx::rec::Frame* Frame(const std::function<void()>& draw) {
    gpu.draw.skinningTexels = 0;
    draw();
    r6gfx::frame();
    return r6gfx::rec::lastFrame();
  }
  void DrawDressedModel(r6m::Model& model, const r6m::Outfit& look, const float* matrix, Actor& actor,
                        float time) {
    r6m::DrawDressedModel(assets, gpu.draw, model, look, matrix, actor, time);
  }
  void DrawWindowModel(int raceNumber, const float* box, Actor& actor, double at, const r6net::Entity* entity,
                       float angle) {
    r6m::DrawWindowModel(assets, gpu.draw, raceNumber, box, kWidth, kHeight, actor, at, entity, angle);
  }
  // Matches draws to a model by the vertex buffers of its primitives, so a model of one primitive
  // drawn once counts 1.
  static int DrawsOf(const r6gfx::rec::Frame* f, const r6m::Model* m, r6gfx::ViewId view) {
    int n = 0;
    for (const auto* d : f->drawsIn(view)) {
      for (const auto& p : m->primitives) n += d->vertexHandle == p.vertexBuffer.idx;
    }
    return n;
  }
  // Node matrices are 16 floats each in column-major order: 16 skips to node 1, and 13 is the y of
  // its translation.
  float HandY() const { return race->nodeMatrices[1 * 16 + 13]; }
  static r6net::Entity Wearing(uint32_t armour, uint32_t weapon) {
    r6net::Entity e;
    e.parts = {armour, weapon, 0, 0, 0};
    return e;
  }

  static constexpr uint32_t kWidth = 1280, kHeight = 720;
  // Declared before assets and now, which are references into it and are bound in declaration
  // order.
  r6test::RaceAssetsRig w;
  r6m::RaceAssets& assets = w.assets;
  double& now = w.now;
  r6test::ModelDrawRig gpu;
  r6m::Model* race = nullptr;
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// Checks the 0.12 s fade from a held pose to the new clip, with the hand's height as the measure,
// and when no fade may start.
TEST_F(Characters, CrossFadeBetweenClips) {
  const r6m::Outfit look;
  Actor actor;
  const int a = race->FindAnimation("A"), b = race->FindAnimation("B");
  actor.clip = a;
  actor.clipStart = 0;
  Frame([&] { DrawDressedModel(*race, look, identity, actor, 0.3f); });
  EXPECT_FLOAT_EQ(HandY(), 1.3f);  // the first draw shows the clip at once
  // -1 means that no clip is being faded out.
  EXPECT_EQ(actor.blend.clip, -1);

  // The clip changes at T = 0.8: the old clip is held where it was.
  actor.clip = b;
  actor.clipStart = 0.8;
  // Clip A had run 0.8 s when the clip changed, and 1 + 0.8 / 1 = 1.8. The old pose stays there
  // while B moves on.
  const float held = 1.8f;
  for (float dt : {0.0f, 0.06f, 0.12f, 0.3f}) {
    Frame([&] { DrawDressedModel(*race, look, identity, actor, dt); });
    // At 0.06 the weight is 0.5 and B stands at 1.015, so the hand is expected at 1.4075. From
    // 0.12 on the weight stays 1 and B alone shows.
    const float weight = std::min(dt / 0.12f, 1.0f);
    const float current = 1 + dt / 4;
    const glm::mat4 want = glm::translate(glm::mat4(1.0f), glm::vec3(0, glm::mix(held, current, weight), 0));
    const glm::mat4 got = glm::make_mat4(race->nodeMatrices.data() + 16);
    for (int c = 0; c < 4; ++c) {
      for (int r = 0; r < 4; ++r) EXPECT_NEAR(got[c][r], want[c][r], 1e-4f) << dt;
    }
    EXPECT_EQ(actor.blend.clip, dt < 0.12f ? a : -1) << dt;
  }

  // A clip change after a model change shows the new clip at once.
  r6m::Model* other = r6m::RaceModel(assets, 5);
  ASSERT_NE(other, race);
  Actor moved;
  moved.clip = a;
  Frame([&] { DrawDressedModel(*race, look, identity, moved, 0.3f); });
  moved.clip = b;
  moved.clipStart = 1;
  Frame([&] { DrawDressedModel(*other, look, identity, moved, 0.0f); });
  EXPECT_EQ(moved.blend.clip, -1);
  moved.clip = a;
  moved.clipStart = 2;
  Frame([&] { DrawDressedModel(*other, look, identity, moved, 0.0f); });
  EXPECT_EQ(moved.blend.clip, b);
}

TEST_F(Characters, WhatALookDrawsAndWhere) {
  Actor actor;
  // Armour 0 gives no body, so the race model itself is drawn; the hair comes from row 0 of
  // hairs.txt.
  const r6m::Outfit bare = assets.wardrobe.Dress(1, Wearing(0, 0));
  ASSERT_EQ(bare.body, nullptr);
  const auto* f = Frame([&] { DrawDressedModel(*race, bare, identity, actor, 0); });
  EXPECT_EQ(DrawsOf(f, race, 0), 1);
  EXPECT_EQ(DrawsOf(f, bare.hair, 0), 1);
  EXPECT_EQ(DrawsOf(f, race, 8), 0);

  // View 8 receives the shadow draws, and stayed empty above while this was unset.
  gpu.draw.characterShadows = 1;
  const r6m::Outfit dressed = assets.wardrobe.Dress(1, Wearing(1, 0));
  ASSERT_NE(dressed.body, nullptr);
  f = Frame([&] { DrawDressedModel(*race, dressed, identity, actor, 0); });
  // The body shape takes the place of the race model in the scene view.
  EXPECT_EQ(DrawsOf(f, race, 0), 0);
  EXPECT_EQ(DrawsOf(f, race, 8), 1);  // the race model still casts its shadow
  EXPECT_EQ(DrawsOf(f, dressed.body, 0), 1);
  EXPECT_EQ(DrawsOf(f, dressed.body, 8), 1);
  EXPECT_EQ(DrawsOf(f, dressed.hair, 0), 1);
}

// The weapon's final matrix is the character's place, then the bone, then a correction that
// depends on race and weapon.
TEST_F(Characters, WeaponsGripFlipAndGlows) {
  struct Case {
    int race;
    uint32_t weapon;
    glm::mat4 onBone;  // the weapon's matrix relative to its node
    const char* node;
    bool rightGlow, leftGlow;
  };
  // The scale applies first, so the mirror in z acts before the shift: the point (0, 0, 1) goes to
  // (3.2, 3.5, -5.4).
  const glm::mat4 grip = glm::translate(glm::mat4(1.0f), glm::vec3(3.2f, 3.5f, -4.4f)) *
                         glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1));
  const glm::mat4 half = glm::rotate(glm::mat4(1.0f), glm::pi<float>(), glm::vec3(1, 0, 0));
  const Case cases[] = {
      {1, 10, grip, "Bip01 R Hand", true, false},          // race 1 one-handed: the grip
      {5, 10, half, "Bip01", true, false},                 // race 5: half a turn
      {1, 11, glm::mat4(1.0f), "Bip01", false, true},      // a bow on the left only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weapon);
    r6m::Model* model = r6m::RaceModel(assets, c.race);
    Actor actor;
    const r6m::Outfit look = assets.wardrobe.Dress(c.race, Wearing(0, c.weapon));
    ASSERT_NE(look.weapon, nullptr);
    glm::mat4 place = glm::translate(glm::mat4(1.0f), glm::vec3(10, 0, 0));
    // Glow state lives in the actor and carries over from draw to draw; the fourth frame is the
    // one examined.
    for (int i = 0; i < 3; ++i) {
      Frame([&] { DrawDressedModel(*model, look, glm::value_ptr(place), actor, 0.5f); });
    }
    const auto* f = Frame([&] { DrawDressedModel(*model, look, glm::value_ptr(place), actor, 0.5f); });
    // Also makes sure that the search below finds a draw, so drawn is not null when it is read.
    ASSERT_EQ(DrawsOf(f, look.weapon, 0), 1);
    const r6gfx::rec::Draw* drawn = nullptr;
    for (const auto* d : f->drawsIn(0)) {
      if (d->vertexHandle == look.weapon->primitives[0].vertexBuffer.idx) drawn = d;
    }
    // Read after the draw, which leaves the pose of this frame in nodeMatrices.
    const glm::mat4 node = glm::make_mat4(model->nodeMatrices.data() + 16 * model->FindNode(c.node));
    const glm::mat4 want = place * node * c.onBone;
    const glm::mat4 got = glm::make_mat4(drawn->model);
    for (int col = 0; col < 4; ++col) {
      for (int r = 0; r < 4; ++r) EXPECT_NEAR(got[col][r], want[col][r], 1e-4f);
    }
    // Slot 0 belongs to the right hand and slot 1 to the left.
    EXPECT_EQ(actor.slots[0].effect != nullptr, c.rightGlow);
    EXPECT_EQ(actor.slots[1].effect != nullptr, c.leftGlow);
    EXPECT_FALSE(assets.effectRenderer.batches.empty());  // the glow was rendered
    // Emptied so that the next case cannot pass on batches left by this one.
    assets.effectRenderer.batches.clear();
  }
}

TEST_F(Characters, EffectsStopWhenTheirCachesAreEmptied) {
  Actor actor;
  const r6m::Outfit look = assets.wardrobe.Dress(1, Wearing(0, 10));
  Frame([&] { DrawDressedModel(*race, look, identity, actor, 0); });
  ASSERT_NE(actor.slots[0].effect, nullptr);
  // The actor is not passed here, so its slot still refers to the glow of the first draw; the next
  // draw has to let go of it.
  r6m::ForgetEffects(assets);
  r6m::Outfit plain = look;
  plain.rightRefineGlow = 0;
  Frame([&] { DrawDressedModel(*race, plain, identity, actor, 0); });
  EXPECT_EQ(actor.slots[0].effect, nullptr);
  EXPECT_TRUE(actor.slots[0].systems.empty());
}

// Covers a box too small to draw, clipping at the window edge, the turning model and a race
// without a model.
TEST_F(Characters, WindowModel) {
  Actor actor;
  const float tooNarrow[4] = {10, 10, 3, 200};
  auto* f = Frame([&] { DrawWindowModel(1, tooNarrow, actor, now, nullptr, 0); });
  EXPECT_EQ(f->findView(7), nullptr);
  // A refused box leaves the actor untouched, without even a clip chosen.
  EXPECT_EQ(actor.clip, -1);

  const float offScreen[4] = {-50, 700, 200, 100};  // the window is 1280 x 720
  f = Frame([&] { DrawWindowModel(1, offScreen, actor, now, nullptr, 0); });
  const r6gfx::rec::View* v = f->findView(7);
  ASSERT_NE(v, nullptr);
  // The box spans x -50 to 150 and y 700 to 800. Cut to the window, that leaves 0 to 150 and 700
  // to 720, a size of 150 x 20.
  EXPECT_EQ(v->rect, (r6gfx::rec::Rect{0, 700, 150, 20}));
  // Colour is not cleared, so what lies beneath the model in the window remains.
  EXPECT_EQ(v->clearFlags, r6gfx::kClearDepth | r6gfx::kClearStencil);
  EXPECT_EQ(DrawsOf(f, race, 7), 1);
  EXPECT_EQ(DrawsOf(f, race, 0), 0);
  // Drawing into view 7 must hand the scene view back, or later draws would land in the wrong
  // view.
  EXPECT_EQ(gpu.draw.sceneView, 0);
  EXPECT_EQ(actor.clip, race->FindAnimation("WAIT"));

  // With a NaN angle the model turns 20 degrees a second.
  const float box[4] = {100, 100, 300, 300};
  auto angleAt = [&](double t) {
    now = t;
    const auto* frame = Frame([&] { DrawWindowModel(1, box, actor, now, nullptr, NAN); });
    // For a turn about y the first column is (cos, 0, -sin), so atan2 of -model[2] and model[0]
    // gives the angle. It wraps at 180 degrees, which the times 1 and 3 stay below.
    for (const auto* d : frame->drawsIn(7)) return std::atan2(-d->model[2], d->model[0]) * 180 / 3.14159265f;
    // Returned when nothing was drawn, a value far from either expected angle.
    return -999.0f;
  };
  EXPECT_NEAR(angleAt(1.0), 20, 1e-3f);
  EXPECT_NEAR(angleAt(3.0), 60, 1e-3f);
  EXPECT_EQ(Frame([&] { DrawWindowModel(77, box, actor, now, nullptr, 0); })->findView(7), nullptr);
}

// The camera stands back by the figure's size where its skin draws it: a
// root bone scaled 100 times makes a triangle of one unit 100 units tall.
TEST_F(Characters, WindowModelFramesTheFigureWhereItsSkinDrawsIt) {
  // Added after SetUp but before the first draw that asks for race 3.
  w.platform.packed["races/3/model.glb"] = Model({"root_scale=100", "WAIT:2"});
  const struct {
    int race;
    float centre, size;
  } cases[] = {{1, 0.5f, 50}, {3, 50, 100}};
  // Race 1 is one unit tall but is framed with size 50, so a tiny figure does not pull the camera
  // in close.
  const float box[4] = {100, 100, 300, 300};
  for (const auto& c : cases) {
    Actor actor;
    const auto* f = Frame([&] { DrawWindowModel(c.race, box, actor, now, nullptr, 0); });
    const r6gfx::rec::View* v = f->findView(7);
    ASSERT_NE(v, nullptr) << c.race;
    // For race 3 the eye is at y 50 + 0.35 * 100 = 85 and z 160, looking at y 50; for race 1 it is
    // at y 18 and z 80.
    const glm::mat4 want = glm::lookAtRH(glm::vec3(0, c.centre + 0.35f * c.size, 1.6f * c.size),
                                         glm::vec3(0, c.centre, 0), glm::vec3(0, 1, 0));
    for (int i = 0; i < 16; ++i) {
      EXPECT_NEAR(v->view[i], glm::value_ptr(want)[i], 1e-3f) << "race " << c.race << " " << i;
    }
  }
}

TEST_F(Characters, AtTheTexelLimitSkinnedModelsSkipAndRigidOnesDraw) {
  Actor actor;
  const r6m::Outfit look = assets.wardrobe.Dress(1, Wearing(0, 10));
  r6m::Model* rigid = look.weapon;
  // Without joints the weapon needs no room in the bone texture, which is why the limit does not
  // stop it.
  ASSERT_TRUE(rigid->joints.empty());
  const auto* f = Frame([&] {
    // Set inside the callback because Frame clears the counter first.
    gpu.draw.skinningTexels = r6m::kSkinningTexels - 4;  // one joint's room
    DrawDressedModel(*race, look, identity, actor, 0);
    r6m::DrawPosed(gpu.draw, *rigid, identity, -1, 0, true, nullptr, false);
  });
  EXPECT_EQ(DrawsOf(f, race, 0), 0);
  EXPECT_EQ(DrawsOf(f, look.hair, 0), 0);
  // The one draw is the direct DrawPosed call, so the skipped character did not draw its weapon
  // either.
  EXPECT_EQ(DrawsOf(f, rigid, 0), 1);
  EXPECT_EQ(actor.slots[0].effect, nullptr);  // nothing advanced
}

}  // namespace
