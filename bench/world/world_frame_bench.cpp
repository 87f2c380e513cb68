// The in-game frame: a 3 x 3-sector map with water and sky, 150 map objects,
// 1,000 trees, 48 map effects, snow (3,000 flakes), 60 dressed figures and
// 10 riders around the player, character shadows (option 2), scene scale
// 0.5 at 1280 x 720. One run measures, on OpenGL without a window (Mesa's
// llvmpipe) and on the recording renderer, and beside an empty frame on each:
//   wall_p50_ms, wall_p95_ms  a frame until the GPU finished it (glFinish)
//   <phase>_ms                CPU of each of the world frame's six phases
//   world_ms                  their sum
//   process_ms                process CPU per frame (all threads, so the
//                             rasteriser's own threads count)
// The idle world (the own figure alone on the map without objects, trees
// or effects, a new user's options as the scene profile leaves them; also at
// scene scale 1, with shadows off, with the shadow map drawn every frame,
// with 24 dressed figures, and the rich scene) at
// 1600 x 900 and 1280 x 720 beside its floor, the
// frame_floor program's ground mode drawing the same sectors from the same
// camera with one texture read a pixel, in one run:
//   process_ms, floor_ms, ratio   process CPU per frame (all threads) of
//                                 each and the world's over the floor's
//   shadow_kept                   share of frames that kept the last
//                                 frame's character shadow map
// The composite's own cost: a frame clearing the scene beside the same frame
// with the scene upscaled over the window, at each scene scale.
// The floor needs an X display; without one only the world's figures show.
// With R6M_BENCH_SHOT=FILE.ppm the idle world's last frame is written there.
// Needs the fixture models; run it as
//   R6M_FIXTURES_DIR=/path/to/fixtures xvfb-run -a -s "-screen 0 1920x1080x24"
//     build/bench/world/world_frame_bench
#include <benchmark/benchmark.h>
#include <EGL/egl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "app/application/frame_math.h"
#include "app/hud/window_context.h"
#include "app/screens/screens.h"
#include "app/world/world_frame.h"
#include "bench/smoke.h"
#include "gfx/readback.h"
#include "net/world_records.h"
#include "tests/app/screens/login_flow_fixture.h"
#include "tests/support/run_process.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr float kSector = 25600;
constexpr float kPlayerX = 1.5f * kSector, kPlayerY = 1.5f * kSector;
constexpr int kFigures = 60, kRiders = 10, kObjects = 150, kTrees = 1000, kEffects = 48;
constexpr uint32_t kOwnVid = 1;
constexpr uint32_t kMountRace = 20101;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double ProcessMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

std::string FixtureModels() {
  const char* env = std::getenv("R6M_FIXTURES_DIR");
  return std::string(env && *env ? env : R6M_FIXTURES_DIR) + "/models";
}

std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

std::string Le16(const std::vector<uint16_t>& values) {
  std::string out;
  for (uint16_t v : values) out += {char(v & 0xFF), char(v >> 8)};
  return out;
}

// The map, its environment and the world's pictures, into the packed data;
// a plain map has no objects, trees or effects.
void WriteMap(std::map<std::string, std::string>& packed, bool plain) {
  std::mt19937 random(5);
  const std::string png = Bytes(r6test::SolidPng(64, 64));
  packed["maps/atlas.txt"] = "bench 0 0 3 3\n";
  packed["maps/bench/setting.txt"] = "HeightScale 1\n";
  packed["maps/bench/textures.txt"] = "1 a.png 4 4\n2 b.png 2 2\n";
  packed["maps/bench/a.png"] = packed["maps/bench/b.png"] = png;
  packed["maps/bench/environment.txt"] =
      "Fog.Enable 1\nFog.NearDistance 4000\nFog.FarDistance 16000\nFog.Color 0.55 0.6 0.7 1\n"
      "DirectionalLight.Direction 0.35 0.55 -0.75\n"
      "DirectionalLight.Background.Diffuse 0.9 0.85 0.8 1\n"
      "DirectionalLight.Background.Ambient 0.35 0.35 0.4 1\n"
      "SkyBox.GradientLevelUpper 4\nSkyBox.GradientLevelLower 1\n"
      "Gradient 0.05 0.1 0.35 0.1 0.2 0.5 0.1 0.2 0.5 0.15 0.3 0.6 0.15 0.3 0.6 0.2 0.4 0.75 "
      "0.2 0.4 0.75 0.95 0.7 0.45 0.6 0.5 0.4 0.3 0.25 0.2\n"
      "SkyBox.CloudScale 200000 200000\nSkyBox.CloudHeight 30000\n"
      "SkyBox.CloudTextureScale 4 4\nSkyBox.CloudSpeed 0.003 0.003\n"
      "SkyBox.CloudTexture environment/clouds.png\n";
  packed["environment/clouds.png"] = png;
  packed["special/snow.png"] = Bytes(r6test::SolidPng(16, 16));
  for (int k = 1; k <= 30; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "maps/water/%02d.png", k);
    packed[name] = Bytes(r6test::SolidPng(16, 16));
  }
  packed["trees/trees.txt"] = "p1 t.png 0 0 1 1\np2 t.png 0 0 1 1\n";
  packed["trees/t.png"] = png;
  // The player stands in the middle sector; objects, trees and effects lie around it.
  std::string objects, trees, effects;
  auto near = [&](float reach) {
    return std::to_string(kPlayerX + float(int(random() % 2001) - 1000) / 1000 * reach) + " " +
           std::to_string(kPlayerY + float(int(random() % 2001) - 1000) / 1000 * reach);
  };
  for (int k = 0; k < kObjects; ++k) {
    objects += "bench/shield " + near(6000) + " 100 0 0 " + std::to_string(k * 37 % 360) + "\n";
  }
  for (int k = 0; k < kTrees; ++k) trees += "p" + std::to_string(1 + k % 2) + " " + near(5000) + " 0 400\n";
  for (int k = 0; k < kEffects; ++k) effects += "fx/glow.txt " + near(3500) + " 100 0 0 0\n";
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      char folder[32];
      std::snprintf(folder, sizeof folder, "maps/bench/%06d/", i * 1000 + j);
      const std::string d = folder;
      std::vector<uint16_t> heights(131 * 131);
      for (size_t n = 0; n < heights.size(); ++n) heights[n] = uint16_t(100 + (n * 7919 % 97));
      packed[d + "height.raw"] = Le16(heights);
      packed[d + "tile.raw"] = std::string(258 * 258, char(1 + (i + j) % 2));
      std::string water = {0x32, 0x15, char(128), 0, 0, 0, 1};
      for (int c = 0; c < 128 * 128; ++c) water += char((c / 128) % 16 < 4 ? 0 : 255);
      water += {char(0x40), 0x01};
      packed[d + "water.wtr"] = water;
      if (i == 1 && j == 1 && !plain) {
        packed[d + "objects.txt"] = objects;
        packed[d + "trees.txt"] = trees;
        packed[d + "effects.txt"] = effects;
      }
    }
  }
}

// An application in the world over `renderer`, with the scene set up as above.
class WorldScene : public r6test::LoginFlow {
 public:
  bool Open(r6gfx::RendererType renderer, std::string& why, bool idle = false,
            uint32_t width = 1280, uint32_t height = 720, int others = 0) {
    const std::string models = FixtureModels();
    if (access((models + "/greenman.glb").c_str(), R_OK) != 0) {
      why = "no fixture figure in " + models;
      return false;
    }
    const fs::path data = world.dir / "scene";
    if (r6test::RunPython(std::string(R6M_SOURCE_DIR) + "/tests/world/greenman_scene.py",
                          {models, data.string()})
            .exitCode != 0) {
      why = "greenman_scene.py failed";
      return false;
    }
    auto& packed = world.platform.packed;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
      if (!entry.is_regular_file()) continue;
      packed[fs::relative(entry.path(), data).string()] = r6test::ReadWholeFile(entry.path().string());
    }
    for (int race = 1; race < 8; ++race) packed["races/" + std::to_string(race) + "/model.ref"] = "0";
    packed["races/" + std::to_string(kMountRace) + "/model.ref"] = "0";
    packed["objects/bench/shield.glb"] = packed["items/drops/shield.glb"];
    WriteMap(packed, idle);
    world.platform.renderers = {int(renderer)};
    world.platform.surface.nativeWindow = nullptr;  // headless
    world.platform.width = width;
    world.platform.height = height;
    Start("server=First 127.0.0.1 1\nchannel=CH1 2\n", true);
    if (!app || !app->Running()) {
      why = "no renderer";
      return false;
    }
    app->screens.serverScreen = app->screens.loginScreen = app->screens.selectScreen = false;
    if (idle) {
      BuildSnapshot(others);
      app->world.playerX = kPlayerX;
      app->world.playerY = kPlayerY;
      return true;
    }
    auto& o = app->settings.options;
    o.resolution = 0;  // scene scale 0.5
    // What a software rasteriser takes by default (the scene profile): no
    // multisampling, the plain composite.
    o.antialias = 0;
    o.new_graphics = false;
    o.shadows = 2;
    o.trees = 1;
    o.fov = 1;
    o.clouds = 1;
    o.object_distance = 1;
    app->RefreshSceneBuffer();
    BuildSnapshot();
    app->world.snow.serverSnow = true;  // as after "xmas_snow 1"
    app->world.playerX = kPlayerX;
    app->world.playerY = kPlayerY;
    return true;
  }

  void BuildSnapshot(int others = kFigures + kRiders) {
    snapshot.inGame = true;
    snapshot.mainVid = kOwnVid;
    std::mt19937 random(9);
    for (int k = 0; k < 1 + others; ++k) {
      r6net::Entity e;
      e.vid = kOwnVid + uint32_t(k);
      e.type = 6;
      e.race = uint16_t(k % 8);
      e.name = "Figura" + std::to_string(k);
      e.level = 10 + k;
      e.parts = {0, 100, 0, 0, 0};
      if (k > kFigures) e.mount = kMountRace;
      const float a = float(k) * 0.7f, r = k == 0 ? 0 : 200 + float(random() % 1400);
      e.position = {kPlayerX + r * std::sin(a), kPlayerY + r * std::cos(a), 0};
      e.moveStart = e.moveTarget = {e.position[0], e.position[1]};
      e.rotation = float(k * 23 % 360);
      snapshot.entities.push_back(e);
    }
  }

  r6app::WorldServices Services() {
    const r6gfx::Caps* caps = r6gfx::getCaps();
    r6app::WorldServices g;
    g.views = {r6app::kViewScene, r6app::kViewNameTags, r6app::kViewSceneBackdrop,
               r6app::kViewShadow};
    g.assets = &app->raceAssets;
    g.models = &app->gfx.models;
    g.terrainShaders = &app->gfx.terrain;
    g.hudShaders = &app->gfx.hud;
    g.nameTags = &app->nameTags;
    g.particleProgram = app->gfx.particleProgram;
    g.particle = app->gfx.particle;
    g.treeLeafProgram = app->gfx.treeLeafProgram;
    g.fog = app->gfx.fog;
    g.fogColor = app->gfx.fogColor;
    g.fogReach = app->FogReach();
    g.width = app->gfx.hudWidth;
    g.height = app->gfx.hudHeight;
    g.homogeneousDepth = caps->homogeneousDepth;
    g.originBottomLeft = caps->originBottomLeft;
    g.softwareRasteriser = keepShadows && r6app::SoftwareRasteriser(caps->device);
    return g;
  }

  // The views of a frame as the frame loop sets them.
  void BeginFrame() {
    if (realClock) {
      now = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
    } else {
      now += 1.0 / 60;
    }
    r6gfx::setViewRect(r6app::kViewScene, 0, 0, uint16_t(app->gfx.sceneWidth),
                       uint16_t(app->gfx.sceneHeight));
    r6gfx::touch(r6app::kViewScene);
    r6gfx::setViewOrder(0, uint16_t(std::size(r6app::kViewOrder)), r6app::kViewOrder);
    r6gfx::setViewClear(r6app::kViewScene, r6gfx::kClearColor | r6gfx::kClearDepth,
                        r6app::kSceneClear, 1.0f, 0);
    app->raceAssets.frameStep = 1.0f / 60;
    ++app->raceAssets.frameCount;
    app->gfx.models.skinningTexels = 0;
  }

  // One world frame; each phase's CPU added to `phases`.
  void WorldFrame(double (&phases)[6]) {
    BeginFrame();
    const float dt = 1.0f / 60;
    r6m::WindowContext c = app->Context(r6app::kViewHud, now);
    c.snapshot = &frameSnapshot;
    frameSnapshot = snapshot;
    const r6app::WorldServices g = Services();
    r6app::WorldFrame& w = app->world;
    auto t0 = Clock::now();
    r6app::WorldFrameStart(w, g, c, frameSnapshot, now, dt);
    auto t1 = Clock::now();
    const bool going = r6app::WorldFramePrepare(w, g, c, frameSnapshot);
    auto t2 = Clock::now(), t3 = t2, t4 = t2, t5 = t2, t6 = t2;
    if (going) {
      r6app::WorldFrameCombat(w, g, c, frameSnapshot, now, dt);
      t3 = Clock::now();
      r6app::DrawWorldScene(w, g, c, frameSnapshot, now, dt);
      t4 = Clock::now();
      r6app::DrawWorldOverlays(w, g, c, frameSnapshot, now, dt);
      t5 = Clock::now();
      r6app::EndWorldFrame(w, g, c, frameSnapshot);
      t6 = Clock::now();
      // A kept shadow map leaves the frame's caster record where it was made.
      if (w.shadows.characterShadows && !app->gfx.models.shadowCasters.empty()) ++keptShadows;
    }
    const Clock::time_point marks[7] = {t0, t1, t2, t3, t4, t5, t6};
    for (int k = 0; k < 6; ++k) phases[k] += Ms(marks[k + 1] - marks[k]);
    app->UploadSkinning();
    app->CompositeScene();
  }

  void EmptyFrame() { BeginFrame(); }
  void Composite() { app->CompositeScene(); }
  bool Direct() const { return app->gfx.sceneDirect; }

  // A scene scale option and a shadows option; -1 leaves one as it is. A
  // scale set here is the player's: the client's pick leaves it.
  void ForceOptions(int resolution, int shadows) {
    if (resolution >= 0) {
      app->settings.options.resolution = resolution;
      app->settings.saved.insert("resolution");
      app->settings.pickedResolution = -1;
      app->world.sceneScale.active = false;
    }
    if (shadows >= 0) app->settings.options.shadows = shadows;
    app->RefreshSceneBuffer();
  }

  std::string Settings() const {
    const auto& o = app->settings.options;
    return "scale option " + std::to_string(o.resolution) + ", shadows " +
           std::to_string(o.shadows) + ", antialias " + std::to_string(o.antialias);
  }
  const r6app::WorldCamera& Camera() const { return app->world.camera; }
  int Resolution() const { return app->settings.options.resolution; }
  const r6app::SceneScalePick& Pick() const { return app->world.sceneScale; }

  ~WorldScene() override { TearDown(); }
  void TestBody() override {}

  r6m::NetworkClient::Snapshot snapshot, frameSnapshot;
  int keptShadows = 0;  // frames whose shadow map was kept from an earlier one
  bool keepShadows = true;  // false: the shadow map is drawn every frame, as a GPU does
  bool realClock = false;   // the frames' clock is the wall's, not 60 a second
};

// Busy processes, one a core, for as long as it lives: the competing load.
// Each child becomes a shell loop at once: a child that kept this process's
// pages would make every first write to them here a copy and a flush of
// every core's page tables, a cost no competing program puts on the client.
class BusyCores {
 public:
  BusyCores() {
    const long cores = std::max(1L, sysconf(_SC_NPROCESSORS_ONLN));
    for (long k = 0; k < cores; ++k) {
      const pid_t pid = fork();
      if (pid == 0) {
        execl("/bin/sh", "sh", "-c", "while :; do :; done", static_cast<char*>(nullptr));
        volatile uint64_t spin = 0;
        for (;;) spin = spin + 1;
      }
      if (pid > 0) children_.push_back(pid);
    }
  }
  ~BusyCores() {
    for (pid_t pid : children_) kill(pid, SIGKILL);
    for (pid_t pid : children_) waitpid(pid, nullptr, 0);
  }
  size_t Count() const { return children_.size(); }

 private:
  std::vector<pid_t> children_;
};

// Waits for the GPU: llvmpipe renders in frame() and its threads, so the
// frame is on screen only once glFinish returns.
void Finish() {
  static auto finish = reinterpret_cast<void (*)()>(eglGetProcAddress("glFinish"));
  if (finish && r6gfx::getRendererType() == r6gfx::RendererType::OpenGL) finish();
}

// The last frame's picture as a PPM file, to see what the figures measured.
void WriteShot(const std::string& path) {
  std::vector<uint8_t> rgba;
  uint32_t width = 0, height = 0;
  std::string error;
  if (!r6gfx::readBackBuffer(rgba, width, height, error)) return;
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << width << " " << height << "\n255\n";
  for (size_t k = 0; k + 3 < rgba.size(); k += 4) out.write(reinterpret_cast<const char*>(&rgba[k]), 3);
}

const char* const kPhases[6] = {"start_ms", "prepare_ms", "combat_ms", "scene_ms", "overlays_ms", "end_ms"};

// Opens the scene as WorldScene::Open does; on failure the bench is skipped
// with the reason and false returned.
bool OpenOrSkip(WorldScene& scene, benchmark::State& state, r6gfx::RendererType renderer,
                bool idle = false, uint32_t width = 1280, uint32_t height = 720, int others = 0) {
  std::string why;
  if (scene.Open(renderer, why, idle, width, height, others)) return true;
  state.SkipWithError(why.c_str());
  return false;
}

// One frame of the world (else of the empty scene) drawn and finished.
void DrawFrame(WorldScene& scene, double (&phases)[6], bool world = true) {
  if (world) {
    scene.WorldFrame(phases);
  } else {
    scene.EmptyFrame();
  }
  r6gfx::frame();
  Finish();
}

void Run(benchmark::State& state, r6gfx::RendererType renderer, bool world) {
  WorldScene scene;
  if (!OpenOrSkip(scene, state, renderer)) return;
  double phases[6] = {};
  auto frame = [&] { DrawFrame(scene, phases, world); };
  for (int i = 0; i < r6bench::Sized(60, 2); ++i) frame();  // models, textures and effects load, flakes fill
  std::fill(std::begin(phases), std::end(phases), 0.0);
  std::vector<double> walls;
  const double process0 = ProcessMs();
  for (auto _ : state) {
    const auto start = Clock::now();
    frame();
    walls.push_back(Ms(Clock::now() - start));
  }
  const double frames = double(std::max<size_t>(walls.size(), 1));
  const double process = (ProcessMs() - process0) / frames;
  std::sort(walls.begin(), walls.end());
  auto at = [&](double p) { return walls.empty() ? 0 : walls[size_t(p * double(walls.size() - 1))]; };
  state.counters["wall_p50_ms"] = at(0.5);
  state.counters["wall_p95_ms"] = at(0.95);
  state.counters["process_ms"] = process;
  double sum = 0;
  for (int k = 0; k < 6; ++k) {
    state.counters[kPhases[k]] = phases[k] / frames;
    sum += phases[k] / frames;
  }
  state.counters["world_ms"] = sum;
  state.counters["entities"] = double(scene.snapshot.entities.size());
}

// Runs a command and reads the key=value words of its last "frames=" line.
bool RunFloor(const std::string& command, std::map<std::string, std::string>& figures) {
  FILE* out = popen(command.c_str(), "r");
  if (!out) return false;
  std::string text;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
  if (pclose(out) != 0) return false;
  const size_t at = text.rfind("frames=");
  if (at == std::string::npos) return false;
  std::istringstream words(text.substr(at));
  std::string word;
  while (words >> word) {
    const size_t eq = word.find('=');
    if (eq != std::string::npos) figures[word.substr(0, eq)] = word.substr(eq + 1);
  }
  return true;
}

// The idle world's frame, then the floor program drawing its ground from the
// camera the world frame ended on.
// The third argument: 0 a new user's options, 1 those at scene scale 1,
// 2 those with character shadows off, 3 the rich scene above, 4 a new user's
// options with the shadow map drawn every frame (the baseline of keeping it),
// 5 scene scale 1 with 24 dressed fixture figures around the player, 6 the
// same with 48 (the two give each figure's own cost), 7 the 24 with only the
// own figure casting a shadow (what the others' shadowed ground costs).
// The label names the options the measured frames ran with (the client's
// pick included); scale_pct is the scene's scale then.
void BM_IdleWorldBesideFloor(benchmark::State& state) {
  const uint32_t width = uint32_t(state.range(0)), height = uint32_t(state.range(1));
  const int64_t variant = state.range(2);
  double process = 0, frames = 0, kept = 0;
  r6app::WorldCamera camera;
  std::string settings;
  {
    WorldScene scene;
    if (!OpenOrSkip(scene, state, r6gfx::RendererType::OpenGL, variant != 3, width, height,
                    variant == 5 || variant == 7 ? 24 : variant == 6 ? 48 : 0)) {
      return;
    }
    if (variant == 1 || variant == 5 || variant == 6) scene.ForceOptions(3, -1);
    if (variant == 7) scene.ForceOptions(3, 2);
    if (variant == 2) scene.ForceOptions(-1, 0);
    if (variant == 4) scene.keepShadows = false;
    double phases[6] = {};
    auto frame = [&] { DrawFrame(scene, phases); };
    for (int i = 0; i < r6bench::Sized(30, 2); ++i) frame();
    const double process0 = ProcessMs();
    const int kept0 = scene.keptShadows;
    for (auto _ : state) {
      frame();
      frames += 1;
    }
    process = (ProcessMs() - process0) / std::max(frames, 1.0);
    kept = (scene.keptShadows - kept0) / std::max(frames, 1.0);
    if (const char* shot = std::getenv("R6M_BENCH_SHOT")) WriteShot(shot);
    camera = scene.Camera();
    settings = scene.Settings();
    state.counters["scale_pct"] = 100 * r6app::SceneScale(scene.Resolution());
  }
  state.counters["process_ms"] = process;
  state.counters["shadow_kept"] = kept;
  if (!std::getenv("DISPLAY")) {
    state.SetLabel("no X display for the floor; " + settings);
    return;
  }
  // The world's sectors lie from the map's corner; the view is the player's.
  std::string view;
  for (int k = 0; k < 16; ++k) view += (k ? "," : "") + std::to_string(camera.viewProjection[k]);
  const std::string command = std::string(R6M_FLOOR_PROGRAM) + " ground --sectors 3x3 --at " +
                              std::to_string(-kPlayerX) + "," + std::to_string(-kPlayerY) +
                              " --view " + view + " --size " + std::to_string(width) + "x" +
                              std::to_string(height) +
                              (r6bench::Smoke() ? " --frames 2 --warm 1" : " --frames 120 --warm 30") +
                              " 2>/dev/null";
  std::map<std::string, std::string> floor;
  if (!RunFloor(command, floor)) {
    state.SetLabel("the floor did not report; " + settings);
    return;
  }
  const double floorMs = std::atof(floor["process_cpu_ms"].c_str());
  state.counters["floor_ms"] = floorMs;
  state.counters["ratio"] = floorMs > 0 ? process / floorMs : 0;
  state.SetLabel(settings);
}

// The scene's upscale on its own: a frame that only clears the scene beside
// the same frame with the composite drawn over the window, alternated frame
// by frame, at one scene scale option (the third argument; at 3 the scene
// is drawn straight into the window and nothing is composited):
//   clear_ms, composite_frame_ms  process CPU per frame of each
//   composite_ms                  their difference, the composite's own cost
void BM_CompositeBesideClear(benchmark::State& state) {
  WorldScene scene;
  if (!OpenOrSkip(scene, state, r6gfx::RendererType::OpenGL, true, uint32_t(state.range(0)),
                  uint32_t(state.range(1)))) {
    return;
  }
  scene.ForceOptions(int(state.range(2)), -1);
  auto frame = [&](bool composite) {
    scene.EmptyFrame();
    if (composite) scene.Composite();
    r6gfx::frame();
    Finish();
  };
  for (int i = 0; i < r6bench::Sized(30, 2); ++i) frame(i % 2 != 0);
  double clear = 0, composite = 0, frames = 0;
  for (auto _ : state) {
    const double t0 = ProcessMs();
    frame(false);
    const double t1 = ProcessMs();
    frame(true);
    composite += ProcessMs() - t1;
    clear += t1 - t0;
    frames += 1;
  }
  frames = std::max(frames, 1.0);
  state.counters["clear_ms"] = clear / frames;
  state.counters["composite_frame_ms"] = composite / frames;
  state.counters["composite_ms"] = (composite - clear) / frames;
  state.counters["direct"] = scene.Direct() ? 1 : 0;
  state.SetLabel(scene.Settings());
}

// A new user's idle world under a competing load of one busy process a
// core: the client's pick steers the scene's scale by the measured frame on
// the wall's clock; after 10 s in the world the frame's process CPU is
// measured for 2 s beside the pick's budget.
//   frame_ms, budget_ms, ratio   process CPU per frame, the budget, their ratio
//   scale_pct                    the scene's scale then
void BM_IdleWorldUnderLoad(benchmark::State& state) {
  WorldScene scene;
  if (!OpenOrSkip(scene, state, r6gfx::RendererType::OpenGL, true, uint32_t(state.range(0)),
                  uint32_t(state.range(1)))) {
    return;
  }
  scene.realClock = true;
  double phases[6] = {};
  auto frame = [&] { DrawFrame(scene, phases); };
  BusyCores busy;
  const auto start = Clock::now();
  while (Clock::now() - start < std::chrono::milliseconds(r6bench::Sized(10000, 200))) frame();
  double frames = 0, process = 0;
  for (auto _ : state) {
    const double p0 = ProcessMs();
    const auto t0 = Clock::now();
    double n = 0;
    while (Clock::now() - t0 < std::chrono::milliseconds(r6bench::Sized(2000, 200))) {
      frame();
      n += 1;
    }
    process += ProcessMs() - p0;
    frames += n;
  }
  const double frameMs = process / std::max(frames, 1.0);
  state.counters["frame_ms"] = frameMs;
  state.counters["budget_ms"] = scene.Pick().budgetMs;
  state.counters["ratio"] = frameMs / scene.Pick().budgetMs;
  state.counters["scale_pct"] = 100 * r6app::SceneScale(scene.Resolution());
  state.counters["busy"] = double(busy.Count());
  state.SetLabel(scene.Settings() + (scene.Pick().active ? ", picked" : ""));
}

void BM_WorldFrame_OpenGL(benchmark::State& s) { Run(s, r6gfx::RendererType::OpenGL, true); }
void BM_EmptyFrame_OpenGL(benchmark::State& s) { Run(s, r6gfx::RendererType::OpenGL, false); }
void BM_WorldFrame_Recording(benchmark::State& s) { Run(s, r6gfx::RendererType::Recording, true); }
void BM_EmptyFrame_Recording(benchmark::State& s) { Run(s, r6gfx::RendererType::Recording, false); }

BENCHMARK(BM_IdleWorldBesideFloor)
    ->Args({1600, 900, 0})
    ->Args({1280, 720, 0})
    ->Args({1600, 900, 1})
    ->Args({1280, 720, 1})
    ->Args({1280, 720, 2})
    ->Args({1280, 720, 3})
    ->Args({1600, 900, 4})
    ->Args({1280, 720, 4})
    ->Args({1600, 900, 5})
    ->Args({1280, 720, 5})
    ->Args({1600, 900, 6})
    ->Args({1600, 900, 7})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(r6bench::Runs(120));
BENCHMARK(BM_IdleWorldUnderLoad)->Args({1600, 900})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CompositeBesideClear)
    ->Args({1600, 900, 0})
    ->Args({1600, 900, 1})
    ->Args({1600, 900, 3})
    ->Args({1280, 720, 0})
    ->Args({1280, 720, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(r6bench::Runs(200));
BENCHMARK(BM_WorldFrame_OpenGL)->Unit(benchmark::kMillisecond)->Iterations(r6bench::Runs(300));
BENCHMARK(BM_EmptyFrame_OpenGL)->Unit(benchmark::kMillisecond)->Iterations(r6bench::Runs(300));
BENCHMARK(BM_WorldFrame_Recording)->Unit(benchmark::kMillisecond)->Iterations(r6bench::Runs(300));
BENCHMARK(BM_EmptyFrame_Recording)->Unit(benchmark::kMillisecond)->Iterations(r6bench::Runs(300));

}  // namespace

BENCHMARK_MAIN();
