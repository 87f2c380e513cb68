// The player's combat step among many bodies.
//
// One frame of UpdateCombat (with the UpdatePlayer it ends in) on the terrain
// oracle's flat 3 x 3-sector walls map among 200 bodies, with automatic
// attack on: the target choice scans the bodies, the player walks to the
// nearest monster and swings; every 90 frames the target falls and the
// choice runs again. Beside a plain copy of the same entity list, in the same
// run, as the combat actors' and the movement's benchmarks have it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/files/asset_reader.h"
#include "app/hud/touch_controls.h"
#include "app/hud/window_context.h"
#include "app/world/player_combat.h"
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
  bool ready = false;

  Rig() {
    const std::string root = dir.path() + "/data";
    std::filesystem::create_directories(root);
    r6m::SetDownloadRoot(root);
    const r6test::ProcessResult made = r6test::RunPython(
        std::string(R6M_SOURCE_DIR) + "/tests/world/terrain_oracle.py", {"walls", root});
    std::istringstream out(made.out);
    std::string word;
    float wallX = 0, y0 = 0, x1 = 0, y1 = 0;
    out >> word >> wallX >> y0 >> x1 >> y1;
    const float wallY = (y0 + y1) / 2;
    std::string error;
    auto read = [](const std::string& path) { return r6app::ReadAsset(nullptr, path); };
    ready = made.exitCode == 0 && w.terrain.LoadAt(read, wallX, wallY, error);
    if (!ready) std::fprintf(stderr, "walls map: %s %s\n", made.out.c_str(), error.c_str());

    r6net::Entity player;
    player.vid = 1;
    player.type = 6;
    player.position = {wallX - 300, wallY, 0};
    snapshot.mainVid = 1;
    snapshot.entities.push_back(player);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> spread(-3000, 3000);
    for (uint32_t i = 0; i < 200; ++i) {
      r6net::Entity e;
      e.vid = 100 + i;
      e.race = uint16_t(100 + i % 4);
      e.type = uint8_t(i % 10 == 0 ? 2 : 0);
      e.position = {wallX - 300 + spread(rng), wallY + spread(rng), 0};
      snapshot.entities.push_back(e);
    }
    w.bodyTable = {{-1, 0}, {0, 40}, {100, 50}, {101, 60}, {102, 80}, {103, 30}};
    w.combat.autoAttack = true;
    touch.desktop = true;
    c.snapshot = &snapshot;
    c.touch = &touch;
  }
  ~Rig() {
    r6m::SetDownloadRoot("");
    w.terrain.Destroy();
  }
};

void BM_UpdateCombat(benchmark::State& state) {
  Rig rig;
  if (!rig.ready) {
    state.SkipWithError("the walls map did not load");
    return;
  }
  double now = 10;
  int frame = 0, swings = 0, choices = 0;
  uint32_t lastTarget = 0;
  for (auto _ : state) {
    now += 1.0 / 60;
    if (++frame % 90 == 0 && rig.w.targetVid != 0) {
      for (r6net::Entity& e : rig.snapshot.entities) {
        if (e.vid == rig.w.targetVid) e.dead = true;
      }
    }
    const double started = rig.w.swing.swingStart;
    r6app::UpdateCombat(rig.w, rig.g, rig.c, rig.snapshot.entities[0], now, 1.0f / 60);
    // A copy: handed the member itself, the barrier may write a stale value back.
    float x = rig.w.playerX;
    benchmark::DoNotOptimize(x);
    swings += rig.w.swing.swingStart != started ? 1 : 0;
    if (rig.w.targetVid != lastTarget) ++choices, lastTarget = rig.w.targetVid;
    // The fallen come back so the field never empties.
    if (frame % 900 == 0) {
      for (r6net::Entity& e : rig.snapshot.entities) e.dead = false;
    }
  }
  state.counters["swings"] = double(swings) / std::max(frame, 1);
  state.counters["targets"] = double(choices);
}
BENCHMARK(BM_UpdateCombat);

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
