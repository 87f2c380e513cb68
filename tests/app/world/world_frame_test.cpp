// The world frame's spine on the recording renderer: the entity filter, the
// early ends, debug taps, fog, clear colour and light, and the map reload.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/files/settings.h"
#include "app/hud/window_context.h"
#include "app/world/debug_lines.h"
#include "app/world/scene_light.h"
#include "app/world/world_frame.h"
#include "base/log.h"
#include "gfx/recording.h"
#include "ui/kit/hud_shaders.h"
#include "net/world_records.h"
#include "tests/app/application/app_test_support.h"
#include "tests/world/terrain_test_support.h"
#include "world/race_assets.h"
#include "world/shader_sets.h"
#include "world/world_shaders.h"

namespace {

r6net::Entity Entity(uint32_t vid, uint8_t type, uint64_t affects = 0, const char* name = "") {
  r6net::Entity e;
  e.vid = vid;
  e.type = type;
  e.affectFlags = affects;
  e.name = name;
  return e;
}

std::vector<uint32_t> Vids(const std::vector<r6net::Entity>& list) {
  std::vector<uint32_t> vids;
  for (const auto& e : list) vids.push_back(e.vid);
  return vids;
}

int LoggedCount(const std::string& text) {
  int n = 0;
  for (const std::string& line : r6m::RecentLog()) n += line.find(text) != std::string::npos;
  return n;
}

TEST(WorldFrame, OtherPlayersUnderTheHidingAffectsLeaveTheListTheOwnStays) {
  r6app::WorldFrame w;
  r6app::WorldServices g;
  r6m::WindowContext c;
  r6m::NetworkClient::Snapshot s;
  s.mainVid = 1;
  s.entities = {Entity(1, 6, 0x8040002), Entity(2, 6, 0x2),     Entity(3, 6, 0x40000),
                Entity(4, 0, 0x8040002), Entity(5, 6, 0x8000000), Entity(6, 6, 0x1),
                Entity(7, 1)};
  r6app::WorldFrameStart(w, g, c, s, 10, 0.016f);
  EXPECT_EQ(Vids(s.entities), (std::vector<uint32_t>{1, 4, 6, 7}));
}

// The scale the client picks is decided at a world frame's end and reaches
// the settings and the scene buffer at the next one's start, before it
// draws, with a line naming the scene's size after it; the player's own
// choice since ends the pick and is saved as theirs, also when it comes
// between the decision and its frame.
TEST(WorldFrame, ThePickedSceneScaleIsAppliedAtTheNextFramesStartUntilThePlayerChooses) {
  r6app::WorldFrame w;
  r6app::WorldServices g;
  r6app::Settings settings;
  settings.options.resolution = 3;
  settings.pickedResolution = 3;
  r6m::WindowContext c;
  c.settings = &settings;
  r6m::NetworkClient::Snapshot s;
  c.snapshot = &s;
  c.windowWidth = 1600;
  c.windowHeight = 900;
  std::vector<std::string> requests;
  c.request = [&](const r6m::WindowRequest& r) { requests.push_back(r.name); };
  w.sceneScale.active = true;
  w.sceneScale.probed = 1;
  w.sceneScale.option = 3;
  c.now = 10;
  r6app::EndWorldFrame(w, g, c, s);
  EXPECT_EQ(settings.options.resolution, 3);
  EXPECT_TRUE(requests.empty());
  r6app::WorldFrameStart(w, g, c, s, c.now, 0.016f);
  EXPECT_EQ(settings.options.resolution, 1);
  EXPECT_EQ(settings.pickedResolution, 1);
  EXPECT_EQ(requests, std::vector<std::string>{"RefreshSceneBuffer"});
  EXPECT_EQ(LoggedCount("scene scale: 65 % on entering the world"), 1);
  EXPECT_EQ(LoggedCount("scene at 1040x585"), 1);
  // The next frame's start changes nothing more.
  r6app::WorldFrameStart(w, g, c, s, c.now, 0.016f);
  EXPECT_EQ(requests.size(), 1u);
  // The player sets 80 %: kept, and no longer the client's.
  settings.options.resolution = 2;
  for (double now : {11.0, 20.0, 30.0}) {
    c.now = now;
    r6app::EndWorldFrame(w, g, c, s);
    r6app::WorldFrameStart(w, g, c, s, c.now, 0.016f);
  }
  EXPECT_FALSE(w.sceneScale.active);
  EXPECT_EQ(settings.options.resolution, 2);
  EXPECT_EQ(settings.pickedResolution, -1);
  EXPECT_EQ(requests.size(), 1u);

  // A choice made after the decision, before its frame, wins over it.
  r6app::WorldFrame later;
  settings.options.resolution = 3;
  settings.pickedResolution = 3;
  later.sceneScale.active = true;
  later.sceneScale.probed = 0;
  later.sceneScale.option = 3;
  r6app::EndWorldFrame(later, g, c, s);
  settings.options.resolution = 2;
  r6app::WorldFrameStart(later, g, c, s, c.now, 0.016f);
  EXPECT_FALSE(later.sceneScale.active);
  EXPECT_EQ(settings.options.resolution, 2);
  EXPECT_EQ(settings.pickedResolution, -1);
  EXPECT_EQ(requests.size(), 1u);
}

TEST(WorldFrame, NoEntitiesOrNoOwnCharacterEndTheFrameNamesAreRemembered) {
  r6app::WorldFrame w;
  r6app::WorldServices g;
  r6app::Settings settings;
  settings.language = 1;  // English, number 1
  r6m::WindowContext c;
  c.settings = &settings;
  r6m::NetworkClient::Snapshot s;
  c.snapshot = &s;
  s.mainVid = 9;
  EXPECT_FALSE(r6app::WorldFramePrepare(w, g, c, s));

  r6net::Entity other = Entity(3, 6, 0, "Gr\xfcn");
  other.language = 4;
  s.entities = {other, Entity(4, 6, 0, "Nobody"), Entity(5, 0)};
  EXPECT_FALSE(r6app::WorldFramePrepare(w, g, c, s));
  EXPECT_EQ(w.nameLanguages.at(U"Gr\u00fcn"), 4);
  EXPECT_EQ(w.nameLanguages.count(U"Nobody"), 0u) << "others without a language are skipped";

  s.entities.push_back(Entity(9, 6, 0, "Me"));
  EXPECT_TRUE(r6app::WorldFramePrepare(w, g, c, s));
  EXPECT_EQ(w.nameLanguages.at(U"Me"), 1);
}

TEST(WorldFrame, DebugTapsCountOrToggleOnlyWithDebugOn) {
  struct Case {
    bool debug;
    std::vector<float> xs;
    int counter;
    bool collisions;
  };
  const Case cases[] = {
      {false, {10, 900}, 0, false}, {true, {10}, 1, false},     {true, {299, 300}, 1, true},
      {true, {900, 700}, 0, false}, {true, {1, 2, 3, 4, 5}, 0, false},
      {true, {1, 2, 3, 4, 5, 6}, 1, false}};
  for (const Case& k : cases) {
    r6app::WorldFrame w;
    r6m::TouchControls touch;
    for (float x : k.xs) touch.topTaps.push_back({x, 5});
    r6app::HandleDebugTaps(w, k.debug, touch, 1000);
    EXPECT_TRUE(touch.topTaps.empty()) << "the list is taken either way";
    EXPECT_EQ(touch.debugCounter, k.counter) << k.xs.size();
    EXPECT_EQ(w.showCollisions, k.collisions) << k.xs.size();
  }
}

TEST(WorldFrame, FogAndClearColourFromTheEnvironment) {
  struct Case {
    bool envFog, option;
    float reach;
    float colour[3];
    float fog[4];
    uint32_t rgba;
  };
  const Case cases[] = {
      {true, true, 1.4f, {1, 0.5f, 0}, {0, 20000 * 1.5f * 1.4f, 1, 0}, 0xFF8000FF},
      {true, false, 1, {0.002f, 0.998f, 0.25f}, {0, 30000, 0, 0}, 0x01FE40FF},
      {false, true, 1, {-3, 7, 0.5f}, {0, 30000, 0, 0}, 0x00FF80FF},
  };
  for (const Case& k : cases) {
    r6app::MapEnvironment env;
    env.fogEnabled = k.envFog;
    std::copy(k.colour, k.colour + 3, env.fogColor);
    const r6app::SceneFog f = r6app::FogOf(env, k.option, k.reach);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(f.fog[i], k.fog[i]) << i;
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(f.colour[i], k.colour[i]);
    EXPECT_EQ(f.clearRgba, k.rgba);
  }
}

TEST(WorldFrame, SceneLightFromTheEnvironmentElseTheDefaults) {
  r6app::MapEnvironment env;
  r6app::SceneLight l = r6app::SceneLightOf(env);
  const float direction[3] = {0.3f, 0.6f, 0.75f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(l.direction[i], direction[i]);
    EXPECT_FLOAT_EQ(l.diffuse[i], 0.7f);
    EXPECT_FLOAT_EQ(l.ambient[i], 0.3f);
  }
  env.lightDirectionGiven = true;
  const float d[3] = {1, 2, 3}, md[3] = {0.5f, 1, 2}, bd[3] = {0.4f, 0.5f, 0.25f};
  const float ma[3] = {1, 0.5f, 0}, ba[3] = {0.2f, 0.4f, 0.9f}, me[3] = {0.1f, 0, 0.3f};
  std::copy(d, d + 3, env.lightDirection);
  std::copy(md, md + 3, env.materialDiffuse);
  std::copy(bd, bd + 3, env.backgroundDiffuse);
  std::copy(ma, ma + 3, env.materialAmbient);
  std::copy(ba, ba + 3, env.backgroundAmbient);
  std::copy(me, me + 3, env.materialEmissive);
  l = r6app::SceneLightOf(env);
  EXPECT_FLOAT_EQ(l.direction[0], -1);
  EXPECT_FLOAT_EQ(l.direction[1], -3);
  EXPECT_FLOAT_EQ(l.direction[2], 2);
  EXPECT_FLOAT_EQ(l.direction[3], 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(l.diffuse[i], md[i] * bd[i]);
    EXPECT_FLOAT_EQ(l.ambient[i], ma[i] * ba[i] + me[i]);
  }
}

class WorldScene : public r6test::RecordingTest {
 protected:
  void Release() override {
    w.terrain.Destroy();
    r6app::ReleaseMapObjects(w);
  }
  // One frame of the scene phases at the player's place.
  void Scene(float x, float y) {
    s.mainVid = 1;
    r6net::Entity own = Entity(1, 6);
    own.position = {x, y, 0};
    s.entities = {own};
    c.snapshot = &s;
    c.settings = &settings;
    c.touch = &touch;
    g.width = 1280;
    g.height = 720;
    ASSERT_TRUE(r6app::WorldFramePrepare(w, g, c, s));
    r6app::WorldFrameCombat(w, g, c, s, now, 0.016f);
    r6app::DrawWorldScene(w, g, c, s, now, 0.016f);
    r6gfx::frame();
    now += 0.016;
  }
  r6test::DataFolder data;
  r6app::WorldFrame w;
  r6app::WorldServices g;
  r6app::Settings settings;
  r6m::TouchControls touch;
  r6m::WindowContext c;
  r6m::NetworkClient::Snapshot s;
  double now = 50;
};

// One load per map: a map that failed is not tried again, another map is,
// and the flag that ends the loading screen follows the last attempt.
TEST_F(WorldScene, MapReloadLoadsOnceAndNeverRetriesAFailedMap) {
  const r6test::ProcessResult made = r6test::RunPython(
      std::string(R6M_TEST_SOURCE_DIR) + "/../../world/terrain_oracle.py", {"edges", data.root});
  ASSERT_EQ(made.exitCode, 0) << made.out;
  r6test::ClearRecentLog();
  Scene(900010, 10);  // "notile": its sectors cannot be read
  EXPECT_TRUE(w.reload.failed);
  EXPECT_EQ(LoggedCount("terrain: "), 1);
  Scene(900020, 10);
  Scene(925610, 10);  // the same map, another sector square
  EXPECT_EQ(LoggedCount("terrain: "), 1) << "the failed map is not tried again";

  Scene(10, 10);  // "edge"
  EXPECT_FALSE(w.reload.failed);
  EXPECT_EQ(w.terrain.mapName, "edge");
  EXPECT_EQ(LoggedCount("terrain: edge loaded"), 1);
  Scene(30000, 10);  // still on the loaded map
  EXPECT_EQ(LoggedCount("terrain: edge loaded"), 1);

  Scene(900010, 10);
  EXPECT_EQ(LoggedCount("terrain: "), 2) << "back on the failed map: no attempt";
  EXPECT_TRUE(w.terrain.sectors.empty() || w.terrain.mapName == "edge");
  Scene(8000010, 10);  // "bare", another broken map: tried once
  EXPECT_EQ(LoggedCount("terrain: "), 3);
  Scene(8000020, 10);
  EXPECT_EQ(LoggedCount("terrain: "), 3);

  r6app::ForgetMapFailures(w.reload);
  Scene(8000030, 10);
  EXPECT_EQ(LoggedCount("terrain: "), 4) << "after graphics stop every map may be tried";
}

// The sky's strips are left out behind the ground only when the ground is
// drawn this frame, and from the camera the frame draws with.
TEST_F(WorldScene, GroundCoversTheSkyOnlyWhenTheGroundIsDrawn) {
  const r6test::ProcessResult made = r6test::RunPython(
      std::string(R6M_TEST_SOURCE_DIR) + "/../../world/terrain_oracle.py", {"edges", data.root});
  ASSERT_EQ(made.exitCode, 0) << made.out;
  std::string error;
  ASSERT_TRUE(r6m::RegisterWorldShaders(error)) << error;
  r6m::TerrainShaders shaders;
  r6m::ShaderObjects objects;
  ASSERT_TRUE(r6m::CreateTerrainShaders(shaders, objects, error)) << error;
  g.terrainShaders = &shaders;
  const float x = r6m::Terrain::kSectorSize, y = r6m::Terrain::kSectorSize / 2;
  touch.dragDelta = {0, 10000};  // looking down at the ground
  Scene(x, y);
  ASSERT_EQ(w.terrain.mapName, "edge");
  EXPECT_GT(w.sky.groundCover, 0) << "the lower half of the window is ground";
  EXPECT_FLOAT_EQ(w.camera.fov, 30 + 70 * settings.options.fov);
  EXPECT_FLOAT_EQ(w.camera.aspect, 1280.0f / 720);

  const r6gfx::ProgramHandle program = shaders.program;
  shaders.program = r6gfx::ProgramHandle();  // the ground's program did not build
  Scene(x, y);
  EXPECT_EQ(w.sky.groundCover, -2);
  shaders.program = program;
  w.terrain.sectors[0].loaded = false;
  Scene(x, y);
  EXPECT_EQ(w.sky.groundCover, -2);
  g.terrainShaders = nullptr;
  r6m::DestroyShaderObjects(objects);
}

// The scene view gets the camera's matrices and the fog colour as its clear,
// the backdrop the colour alone (nothing there uses depth); under a gradient
// sky, which paints every pixel the ground does not, the backdrop clears
// nothing and the scene only its depth. The drag and zoom are taken once.
TEST_F(WorldScene, SceneViewTakesTheCameraAndTheFogColour) {
  w.mapEnvironment.fogColor[0] = 1;
  w.mapEnvironment.fogColor[1] = 0;
  w.mapEnvironment.fogColor[2] = 0.5f;
  touch.dragDelta = {0, 10000};
  touch.zoom = 0.01f;
  g.views.scene = 0;
  g.views.backdrop = 5;
  r6gfx::touch(0);
  r6gfx::touch(5);
  Scene(10, 10);
  EXPECT_FLOAT_EQ(w.camera.pitch, 1.35f);
  EXPECT_FLOAT_EQ(w.camera.distance, 400);
  EXPECT_FLOAT_EQ(touch.dragDelta.y, 0);
  EXPECT_FLOAT_EQ(touch.zoom, 1);
  const r6gfx::rec::Frame* f = r6gfx::rec::lastFrame();
  ASSERT_NE(f, nullptr);
  for (r6gfx::ViewId id : {r6gfx::ViewId(0), r6gfx::ViewId(5)}) {
    const r6gfx::rec::View* v = f->findView(id);
    ASSERT_NE(v, nullptr) << id;
    EXPECT_EQ(v->clearRgba, 0xFF0080FFu) << id;
  }
  EXPECT_EQ(f->findView(0)->clearFlags,
            r6gfx::kClearColor | r6gfx::kClearDepth | r6gfx::kClearStencil);
  EXPECT_EQ(f->findView(5)->clearFlags, r6gfx::kClearColor);
  const r6gfx::rec::View* scene = f->findView(0);
  for (int i = 0; i < 16; ++i) {
    EXPECT_FLOAT_EQ(scene->view[i], w.camera.view[i]);
    EXPECT_FLOAT_EQ(scene->proj[i], w.camera.projection[i]);
  }
  Scene(10, 10);
  EXPECT_FLOAT_EQ(w.camera.distance, 400) << "the zoom was taken and reset";

  r6m::HudShaders hud;
  std::string error;
  ASSERT_TRUE(r6m::CreateHudShaders(hud, error)) << error;
  g.hudShaders = &hud;
  w.mapEnvironment.gradient.assign(30, 0.5f);
  w.mapEnvironment.gradientLevelUpper = 4;
  w.mapEnvironment.gradientLevelLower = 1;
  r6gfx::touch(0);
  Scene(10, 10);
  EXPECT_TRUE(w.sky.paintsEveryPixel);
  f = r6gfx::rec::lastFrame();
  ASSERT_NE(f, nullptr);
  ASSERT_NE(f->findView(5), nullptr);
  EXPECT_EQ(f->findView(0)->clearFlags, r6gfx::kClearDepth | r6gfx::kClearStencil);
  EXPECT_EQ(f->findView(5)->clearFlags, r6gfx::kClearNone);
  g.hudShaders = nullptr;
  r6m::DestroyHudShaders(hud);
}

}  // namespace

namespace {

namespace rec = r6gfx::rec;

// The counters line shows the trees the tree renderer drew and the sounds
// playing, beside the frame's other counts.
TEST_F(WorldScene, TheCountersLineShowsTreesAndSounds) {
  r6m::RaceAssets assets;
  g.assets = &assets;
  g.debug = true;
  c.snapshot = &s;
  s.entities = {Entity(1, 6), Entity(2, 0)};
  w.entities.drawn = 2;
  w.objects.drawn = 5;
  assets.treeRenderer.drawn = 4;
  g.sounds = 3;
  r6gfx::setDebug(r6gfx::kDebugText);
  r6app::DrawDebugLines(w, g, c);
  r6gfx::frame();
  const std::string line = rec::lastFrame()->textRow(17);
  EXPECT_NE(line.find("2 visibles de 2 entidades"), std::string::npos) << line;
  EXPECT_NE(line.find("5 objetos, 4 arboles, 3 sonidos"), std::string::npos) << line;
  // With the typing line open nothing is written.
  r6gfx::dbgTextClear();
  g.typingLineOpen = true;
  r6app::DrawDebugLines(w, g, c);
  r6gfx::frame();
  EXPECT_EQ(rec::lastFrame()->textRow(17), "");
}

}  // namespace
