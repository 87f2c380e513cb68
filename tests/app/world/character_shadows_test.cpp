// The character shadow view and the flat ground on the recording renderer:
// the shadows option's values, the frame buffer's size and when it is made
// again, the light camera against GLM under both depth ranges and texture
// origins, the ground square that stands in while no map is loaded, and the
// pass kept from an earlier frame on a software rasteriser.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "tests/support/glm.h"
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/world/entity_pass.h"
#include "app/world/map_objects.h"
#include "tests/app/world/world_rig.h"
#include "world/race_assets.h"

namespace {

class CharacterShadows : public r6test::WorldRig {
 protected:
  // Runs only the set-up of the shadow pass and returns its texel size. The tests call it inside
  // Frame, so that the view it sets up is part of the recorded frame they look at.
  float Shadows(float floor) {
    const r6m::WindowContext c = Context();
    return r6app::SetUpCharacterShadows(w, g, c, floor);
  }
};

TEST_F(CharacterShadows, TheShadowsOptionSetsTheTerrainValues) {
  // An option value, whether a map is loaded, and what must follow: realTime and noShadow are the
  // first and last of the terrain's four shadow values, view tells whether view 8 is set up.
  struct Case {
    int shadows;
    bool map;
    float realTime, noShadow;
    bool view;
  };
  const Case cases[] = {
      {-1, true, 0, 1, false},  // below 0: nothing
      {0, true, 0, 1, false},   // no shadows at all
      {1, true, 0, 0, false},   // the terrain's baked shadows stay
      {2, true, 1, 0, true},    // real-time character shadows
      {3, true, 1, 0, true},
      {2, false, 0, 0, false},  // no map: no shadow view
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "shadows " << k.shadows
                                    << (k.map ? " on a map" : " no map"));
    // The case before may have left a map loaded, and the last case needs none.
    ReleaseWorld();
    if (k.map) LoadedMap("m");
    settings.options.shadows = k.shadows;
    settings.options.shadow_quality = 0;
    float texel = 0;
    const auto* f = Frame([&] { texel = Shadows(0); });
    EXPECT_EQ(terrainShaders.shadowInfoValues[0], k.realTime);
    EXPECT_EQ(terrainShaders.shadowInfoValues[3], k.noShadow);
    EXPECT_EQ(w.shadows.characterShadows, k.view);
    EXPECT_EQ(f->findView(8) != nullptr, k.view);
    // Quality 0 makes a target 512 wide, so one texel is 1/512. Without a shadow view the set-up
    // returns 0.
    EXPECT_FLOAT_EQ(texel, k.view ? 1.0f / 512 : 0.0f);
    if (k.view) {
      EXPECT_FLOAT_EQ(terrainShaders.shadowInfoValues[2], 1.0f / 512);
    }
  }
}

TEST_F(CharacterShadows, TheFrameBufferFollowsTheQualityAndIsMadeAgainOnlyOnAChange) {
  LoadedMap("m");
  settings.options.shadows = 2;
  // A quality set before a frame, the target's side length expected from it, and whether the
  // handle must differ from the one of the step before.
  struct Step {
    int quality;
    uint32_t size;
    bool remade;
  };
  // The quality is held to 0 to 2, giving 512, 1024 and 2048. So 5 acts as 2, and the step from 5
  // to 2 keeps the frame buffer because the size stays 2048. In the same way -3 acts as 0 and goes
  // back to 512.
  const Step steps[] = {{0, 512, true},    {0, 512, false},   {1, 1024, true},
                        {1, 1024, false},  {5, 2048, true},   {2, 2048, false},
                        {-3, 512, true}};
  // Starts as a handle to nothing, so the first step counts as made anew.
  r6gfx::FrameBufferHandle last;
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "quality " << s.quality);
    settings.options.shadow_quality = s.quality;
    const auto* f = Frame([&] { Shadows(0); });
    EXPECT_EQ(w.shadows.size, s.size);
    EXPECT_EQ(!(w.shadows.frameBuffer == last), s.remade);
    last = w.shadows.frameBuffer;
    const r6gfx::TextureHandle colour = r6gfx::getTexture(w.shadows.frameBuffer, 0);
    EXPECT_EQ(terrainShaders.charShadowTexture, colour);
    const r6gfx::rec::TextureData* t = r6gfx::rec::texture(colour);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, s.size);
    EXPECT_EQ(t->format, r6gfx::TextureFormat::RGBA8);
    // Clamped both ways, so a lookup beyond the map's edge does not wrap round to a shadow on the
    // opposite side.
    EXPECT_NE(t->flags & r6gfx::kSamplerUClamp, 0u);
    EXPECT_NE(t->flags & r6gfx::kSamplerVClamp, 0u);
    const r6gfx::rec::View* v = f->findView(8);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->frameBuffer, w.shadows.frameBuffer);
    EXPECT_EQ(v->rect, (r6gfx::rec::Rect{0, 0, uint16_t(s.size), uint16_t(s.size)}));
    EXPECT_EQ(v->clearFlags, r6gfx::kClearColor | r6gfx::kClearDepth | r6gfx::kClearStencil);
    // White in all channels and the farthest depth: the state of the target before a figure is
    // drawn into it.
    EXPECT_EQ(v->clearRgba, 0xFFFFFFFFu);
    EXPECT_EQ(v->clearDepth, 1.0f);
  }
  // Shadows switched off keep the frame buffer for later.
  settings.options.shadows = 1;
  Frame([&] { Shadows(0); });
  EXPECT_EQ(w.shadows.frameBuffer, last);
}

TEST_F(CharacterShadows, ATargetTheRendererCannotMakeIsTriedAgainNextFrame) {
  LoadedMap("m");
  settings.options.shadows = 2;
  // A copy, so that the renderer's own caps can be put back after the two failing frames.
  const r6gfx::Caps caps = *r6gfx::getCaps();
  r6gfx::Caps noDepthTarget = caps;
  // D16 stays usable as a plain texture but no longer as a render target. The colour target can
  // still be made, and the failure comes at the depth part.
  noDepthTarget.formats[size_t(r6gfx::TextureFormat::D16)] = r6gfx::kCapsFormat2D;
  r6gfx::rec::overrideCaps(noDepthTarget);
  // Counted after the map is loaded and before the first failing frame, so a growth in either
  // frame comes from the failed attempt.
  const size_t alive = r6gfx::liveResources().size();
  // Two frames, because the failed attempt is repeated each frame and must neither succeed by half
  // nor pile up resources.
  for (int frame = 0; frame < 2; ++frame) {
    // Starts at a value the set-up does not return here, so the 0 below must come from the call.
    float texel = -1;
    const auto* f = Frame([&] { texel = Shadows(0); });
    EXPECT_EQ(texel, 0);
    EXPECT_FALSE(w.shadows.characterShadows);
    EXPECT_EQ(terrainShaders.shadowInfoValues[0], 0);
    EXPECT_EQ(f->findView(8), nullptr);
    // The colour target made before the failure is not left behind.
    EXPECT_EQ(r6gfx::liveResources().size(), alive);
  }
  // With the caps back, the very next frame gets its shadow view: a failure is not remembered.
  r6gfx::rec::overrideCaps(caps);
  const auto* f = Frame([&] { Shadows(0); });
  EXPECT_TRUE(w.shadows.characterShadows);
  EXPECT_NE(f->findView(8), nullptr);
}

TEST_F(CharacterShadows, TheLightCameraAndFlipFollowTheRenderersConventions) {
  LoadedMap("m");
  settings.options.shadows = 2;
  settings.options.shadow_quality = 1;
  // Not zero, so that a camera that ignores the floor's height would give another matrix.
  const float floor = 312.5f;
  for (bool homogeneous : {true, false}) {
    for (bool bottomLeft : {true, false}) {
      SCOPED_TRACE(testing::Message() << "homogeneous " << homogeneous << " bottom left "
                                      << bottomLeft);
      // Set by hand over what the recording renderer reports, so that all four pairs of
      // conventions run on one machine.
      g.homogeneousDepth = homogeneous;
      g.originBottomLeft = bottomLeft;
      const auto* f = Frame([&] { Shadows(floor); });
      // The eye keeps a fixed offset from the floor point at the origin and looks at that point,
      // left-handed with y up. Both ends rise with the floor, so the light's direction stays the
      // same at any height.
      const glm::mat4 view = glm::lookAtLH(glm::vec3(-2165, floor + 4330, 1250),
                                           glm::vec3(0, floor, 0), glm::vec3(0, 1, 0));
      // The box is 2550 units wide and high around the view axis. Only the depth range differs
      // between the two: -1 to 1 with homogeneous depth, 0 to 1 without.
      const glm::mat4 proj =
          homogeneous ? glm::orthoLH_NO(-1275.0f, 1275.0f, -1275.0f, 1275.0f, 1.0f, 15000.0f)
                      : glm::orthoLH_ZO(-1275.0f, 1275.0f, -1275.0f, 1275.0f, 1.0f, 15000.0f);
      const glm::mat4 both = proj * view;
      const r6gfx::rec::View* v = f->findView(8);
      ASSERT_NE(v, nullptr);
      // The tolerances follow the size of the numbers. The view matrix holds offsets in the
      // thousands, while the projection's scale is 1/1275, about 0.00078, where an error of 1e-3
      // would hide a wrong value.
      for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(v->view[i], glm::value_ptr(view)[i], 1e-3f) << i;
        EXPECT_NEAR(v->proj[i], glm::value_ptr(proj)[i], 1e-6f) << i;
        EXPECT_NEAR(terrainShaders.shadowMatrix[i], glm::value_ptr(both)[i], 1e-5f) << i;
      }
      // The second shadow value asks for the flip: 1 where textures begin at the top left, 0 where
      // they begin at the bottom left.
      EXPECT_EQ(terrainShaders.shadowInfoValues[1], bottomLeft ? 0.0f : 1.0f);
      // The floor point under the light lands in the middle of the map.
      const glm::vec4 p = both * glm::vec4(0, floor, 0, 1);
      EXPECT_NEAR(p.x, 0, 1e-4f);
      EXPECT_NEAR(p.y, 0, 1e-4f);
    }
  }
}

TEST_F(CharacterShadows, WithoutAMapTheFlatGroundIsDrawnAndNoShadowView) {
  settings.options.shadows = 2;
  // Two different numbers of opposite sign, so that swapped axes or a lost sign would show in the
  // texture coordinates.
  const float px = 1234, py = -5678;
  const auto* f = Frame([&] {
    Shadows(0);
    r6app::DrawGround(assets.assets.ground, 0, gpu.draw.scene, px, py);
  });
  EXPECT_EQ(f->findView(8), nullptr);
  const auto draws = f->drawsIn(0);
  ASSERT_EQ(draws.size(), 1u);
  const r6gfx::rec::Draw& d = *draws[0];
  ASSERT_EQ(d.numVertices, 4u);
  ASSERT_EQ(d.numIndices, 6u);
  // A square 12000 units wide around the origin, given as x and z, since y points up here. The
  // first corner gets the texture coordinates (1234 - 6000) / 400 = -11.915 and (-5678 - 6000) /
  // 400 = -29.195.
  const float corners[4][2] = {{-6000, -6000}, {6000, -6000}, {6000, 6000}, {-6000, 6000}};
  using A = r6gfx::Attrib;
  for (uint32_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(d.attribute(i, A::Position, 0), corners[i][0]);
    EXPECT_EQ(d.attribute(i, A::Position, 1), 0);
    EXPECT_EQ(d.attribute(i, A::Position, 2), corners[i][1]);
    EXPECT_EQ(d.attribute(i, A::Normal, 1), 1);
    // Fixed to the world: repeats every 400 units of world position.
    EXPECT_FLOAT_EQ(d.attribute(i, A::TexCoord0, 0), (px + corners[i][0]) / 400);
    EXPECT_FLOAT_EQ(d.attribute(i, A::TexCoord0, 1), (py + corners[i][1]) / 400);
  }
  // Two triangles that share the diagonal from corner 0 to corner 2. The order of the corners
  // decides which side counts as the front.
  const uint32_t order[6] = {0, 2, 1, 0, 3, 2};
  for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(d.index(i), order[i]);
  EXPECT_EQ(d.texture(0)->texture, assets.assets.ground.texture);
  EXPECT_EQ(d.program, gpu.draw.scene.programs[0]);
  // The whole state is compared, so a blend or cull bit added to the ground's draw fails here.
  EXPECT_EQ(d.state, r6gfx::kStateWriteRgb | r6gfx::kStateWriteA | r6gfx::kStateWriteZ |
                         r6gfx::kStateDepthTestLess | r6gfx::kStateMsaa);
  // Every fifth element is on the diagonal, so this is the identity: the square is not moved by
  // its matrix, and the player's position shows only in the texture coordinates.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(d.model[i], i % 5 == 0 ? 1 : 0);
  // The material colour is white even when no model has set it before.
  const r6gfx::rec::UniformValue* colour = d.uniform("u_baseColor");
  ASSERT_NE(colour, nullptr);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(colour->data[i], 1) << i;
}

// Whole frames of the pass with figures: set up, the entity pass, finished.
class StillShadows : public CharacterShadows {
 protected:
  static constexpr uint32_t kPlayerVid = 1000, kOtherVid = 2;
  void SetUp() override {
    CharacterShadows::SetUp();
    // Both figures are of race 5, so one packed model serves both and each of them gives the same
    // number of draws.
    assets.platform.packed["races/5/model.glb"] = r6test::RaceModelFile(assets.dir, {"WAIT:1"});
    LoadedMap("m");
    settings.options.shadows = 3;  // others cast too
    settings.options.shadow_quality = 0;
    snapshot.mainVid = kPlayerVid;
    for (uint32_t vid : {kPlayerVid, kOtherVid}) {
      r6net::Entity e;
      e.vid = vid;
      e.race = 5;
      e.type = vid == kPlayerVid ? 6 : 0;
      // The figures stand 300 units apart, well inside the 1275 units the light camera covers to
      // each side.
      e.position = {vid == kPlayerVid ? 0.0f : 300.0f, 0, 0};
      snapshot.entities.push_back(e);
    }
  }
  // One whole frame in the order the pass needs: set-up, figures, finish. Leaving out the finish
  // stands for a frame that was broken off, whose map must not be kept for the next one.
  const r6gfx::rec::Frame* PassFrame(bool finish = true) {
    return Frame([&] {
      const r6m::WindowContext c = Context();
      r6app::SetUpCharacterShadows(w, g, c, floor);
      r6app::DrawEntities(w, g, c, poseTime, floor);
      if (finish) r6app::FinishCharacterShadows(w, g);
    });
  }
  // The model matrices of the draws, copied out of the frame so they can be held against later
  // frames, and sorted so that the order of drawing does not matter when two lists are compared.
  static std::vector<std::vector<float>> Matrices(const std::vector<const r6gfx::rec::Draw*>& d) {
    std::vector<std::vector<float>> out;
    for (const r6gfx::rec::Draw* draw : d) out.emplace_back(draw->model, draw->model + 16);
    std::sort(out.begin(), out.end());
    return out;
  }
  // Fields rather than locals, because the steps change them between frames and PassFrame reads
  // them again each time.
  float floor = 0;
  double poseTime = 100;
};

// Each step changes one thing, then runs a frame: whether the shadow view
// took part (cleared and drawn) that frame, on a software rasteriser and on
// a GPU.
TEST_F(StillShadows, TheMapIsKeptOnlyWhileNothingThatDecidesItChanged) {
  // The two flags hold the expected drawing in each mode. On a GPU the map is drawn in every frame
  // with character shadows, on a software rasteriser only when something changed.
  struct Step {
    const char* what;
    std::function<void()> change;
    bool software, gpu;  // drawn this frame
    bool finish = true;
    bool newMatrix = false;  // a figure's shadow lands elsewhere
  };
  auto same = [] {};
  // The steps build on each other and must run in this order. Each change is followed by a still
  // frame where the keeping has to set in again. Without the finish the map is drawn although
  // nothing changed, and the next frame draws it once more; only the frame after that keeps it.
  const Step steps[] = {
      {"the first frame", same, true, true},
      {"the same frame again", same, false, true},
      {"and again", same, false, true},
      {"another figure moved", [this] { snapshot.entities[1].position[0] += 40; },
       true, true, true, true},
      {"still", same, false, true},
      {"the pose's time moved", [this] { poseTime += 0.25; }, true, true},
      {"still", same, false, true},
      {"the player moved", [this] { w.playerY += 40; }, true, true, true, true},
      {"still", same, false, true},
      {"the light moved with the floor", [this] { floor += 25; }, true, true},
      {"still", same, false, true},
      {"a larger target", [this] { settings.options.shadow_quality = 1; }, true,
       true},
      {"still", same, false, true},
      {"only the own figure casts", [this] { settings.options.shadows = 2; }, true,
       true},
      {"shadows off", [this] { settings.options.shadows = 1; }, false, false},
      {"shadows on again", [this] { settings.options.shadows = 3; }, true, true},
      {"still", same, false, true},
      {"a pass never finished", same, true, true, false},
      {"the same frame after it", same, true, true},
      {"still", same, false, true},
  };
  for (const bool software : {true, false}) {
    // The steps of the first round changed options, positions, floor and time, so all of them are
    // put back here before the second mode runs. Otherwise its first frame would start from
    // another scene.
    ReleaseWorld();
    LoadedMap("m");
    g.softwareRasteriser = software;
    settings.options = {};
    settings.options.shadows = 3;
    settings.options.shadow_quality = 0;
    snapshot.entities[0].position = {0, 0, 0};
    snapshot.entities[1].position = {300, 0, 0};
    w.playerX = w.playerY = 0;
    floor = 0;
    poseTime = 100;
    std::vector<std::vector<float>> lastDrawn;
    // The texture of the last map that was drawn. A frame that keeps the map must still hand out
    // this one.
    r6gfx::TextureHandle map;
    for (const Step& step : steps) {
      SCOPED_TRACE(testing::Message() << (software ? "software: " : "GPU: ") << step.what);
      step.change();
      const r6gfx::rec::Frame* f = PassFrame(step.finish);
      const bool drawn = software ? step.software : step.gpu;
      const r6gfx::rec::View* v = f->findView(8);
      ASSERT_EQ(v != nullptr, drawn);
      // With the shadows option at 1 there is no map to check, and the values from the last drawn
      // frame stay as they are.
      if (!w.shadows.characterShadows) continue;
      // The ground reads the one target whether it was drawn this frame or kept.
      const r6gfx::TextureHandle colour = r6gfx::getTexture(w.shadows.frameBuffer, 0);
      EXPECT_EQ(terrainShaders.charShadowTexture, colour);
      EXPECT_EQ(terrainShaders.shadowInfoValues[0], 1);
      if (!drawn) {
        EXPECT_TRUE(f->drawsIn(8).empty());
        EXPECT_EQ(colour, map);
        continue;
      }
      map = colour;
      EXPECT_EQ(v->clearFlags, r6gfx::kClearColor | r6gfx::kClearDepth | r6gfx::kClearStencil);
      // Every figure in the scene cast with the matrix it was drawn with.
      const auto shadows = Matrices(f->drawsIn(8));
      // Above 2 both figures cast, at 2 only the player's own.
      const size_t casting = settings.options.shadows > 2 ? 2 : 1;
      // The scene's draws belong half to each figure. With one draw per figure the scene has 2, so
      // one casting figure gives 1 * 2 / 2 = 1 shadow draw and two give 2.
      ASSERT_EQ(shadows.size(), casting * f->drawsIn(0).size() / 2);
      if (casting == 2) {
        EXPECT_EQ(shadows, Matrices(f->drawsIn(0)));
      }
      // Checked only where a figure moved relative to the player. A new pose time, floor or target
      // size also draws the map again but need not change these matrices.
      if (step.newMatrix) {
        EXPECT_NE(shadows, lastDrawn);
      }
      lastDrawn = shadows;
    }
  }
}

}  // namespace
