// The player's movement step among many bodies.
//
// One frame of UpdatePlayer with the joystick held, on the terrain oracle's
// flat 3 x 3-sector walls map (the line tests of the step, its x and y parts
// and turns near the wall), among 200 bodies with radii of which a few lie
// on the way; beside a plain copy of the same entity list, in the same run.
// The walk goes back and forth along the wall so the ground tests run every
// frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/files/asset_reader.h"
#include "app/hud/touch_controls.h"
#include "app/hud/window_context.h"
#include "app/world/player_movement.h"
#include "app/world/world_frame.h"
#include "data/download_root.h"
#include "gfx/gfx.h"
#include "net/world_records.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace {

// The recording renderer takes the map's ground pictures.
struct Renderer {
  Renderer() {
    r6gfx::Init init;
    init.type = r6gfx::RendererType::Recording;
    init.log = [](bool, const char*) {};
    std::string error;
    r6gfx::init(init, error);
  }
  ~Renderer() { r6gfx::shutdown(); }
};

struct Rig {
  Renderer renderer;
  r6test::TempDir dir;
  r6app::WorldFrame w;
  r6app::WorldServices g;
  r6m::TouchControls touch;
  r6m::NetworkClient::Snapshot snapshot;
  r6m::WindowContext c;
  r6net::Entity player;
  float wallX = 0, wallY = 0;
  bool ready = false;

  Rig() {
    const std::string root = dir.path() + "/data";
    std::filesystem::create_directories(root);
    r6m::SetDownloadRoot(root);
    const r6test::ProcessResult made = r6test::RunPython(
        std::string(R6M_SOURCE_DIR) + "/tests/world/terrain_oracle.py", {"walls", root});
    std::istringstream out(made.out);
    std::string word;
    float x1 = 0, y0 = 0, y1 = 0;
    out >> word >> wallX >> y0 >> x1 >> y1;
    wallY = (y0 + y1) / 2;
    std::string error;
    auto read = [](const std::string& path) { return r6app::ReadAsset(nullptr, path); };
    ready = made.exitCode == 0 && w.terrain.LoadAt(read, wallX, wallY, error);
    if (!ready) std::fprintf(stderr, "walls map: %s %s\n", made.out.c_str(), error.c_str());

    player.vid = 1;
    player.type = 6;
    player.position = {wallX - 30, wallY, 0};
    snapshot.mainVid = 1;
    snapshot.entities.push_back(player);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> spread(-3000, 3000);
    for (uint32_t i = 0; i < 200; ++i) {
      r6net::Entity e;
      e.vid = 100 + i;
      e.race = uint16_t(100 + i % 4);
      e.type = uint8_t(i % 10 == 0 ? 2 : 0);
      e.position = {wallX - 200 + spread(rng), wallY + spread(rng), 0};
      snapshot.entities.push_back(e);
    }
    w.bodyTable = {{0, 40}, {100, 50}, {101, 60}, {102, 80}, {103, 30}};
    touch.joystickFinger = 1;
    touch.joystickOrigin = {400, 300};
    c.snapshot = &snapshot;
    c.touch = &touch;
  }
  ~Rig() {
    r6m::SetDownloadRoot("");
    w.terrain.Destroy();
  }
};

// Diagonally into the wall, the knob turning a little each frame.
void BM_UpdatePlayer(benchmark::State& state) {
  Rig rig;
  if (!rig.ready) {
    state.SkipWithError("the walls map did not load");
    return;
  }
  double now = 10;
  int frame = 0, blocked = 0;
  for (auto _ : state) {
    const float a = 0.6f + 0.4f * std::sin(float(frame++) * 0.05f);
    const float side = (frame / 200) % 2 == 0 ? 1.0f : -1.0f;
    rig.touch.joystickPoint = {400 + 100 * std::sin(a), 300 + side * 100 * std::cos(a)};
    now += 1.0 / 60;
    // Back beside the wall now and then, or the slide carries the player past its end.
    if (frame % 60 == 0) rig.w.playerX = rig.wallX - 30, rig.w.playerY = rig.wallY;
    r6app::UpdatePlayer(rig.w, rig.g, rig.c, rig.snapshot.entities[0], now, 1.0f / 60, nullptr);
    float x = rig.w.playerX;  // a copy: the barrier takes no member by reference
    benchmark::DoNotOptimize(x);
    blocked += rig.w.blockedAhead ? 1 : 0;
  }
  // The share of frames that met the wall: the line tests ran their parts.
  state.counters["blocked"] = double(blocked) / std::max(frame, 1);
}
BENCHMARK(BM_UpdatePlayer);

// The floor: a plain copy of the same entity list.
void BM_CopyEntities(benchmark::State& state) {
  Rig rig;
  for (auto _ : state) {
    std::vector<r6net::Entity> copy = rig.snapshot.entities;
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_CopyEntities);

}  // namespace

BENCHMARK_MAIN();
