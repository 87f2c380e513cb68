// CPU time of the HUD frame's bookkeeping without window drawing: the gate,
// the player's numbers, the rows 4 to 91 and the press stage, every window
// closed, on the recording renderer; beside the renderer's empty frame it
// runs with. Run: build/bench/app/app_hud_frame_bench
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/application/application.h"
#include "app/application/hud_data_fill.h"
#include "app/application/hud_frame_state.h"
#include "app/application/hud_rows.h"
#include "app/hud/hud_state.h"
#include "app/hud/window_context.h"
#include "bench/app/world_app_rig.h"
#include "gfx/recording.h"
#include "net/world.h"

namespace {

struct Rig : r6bench::WorldAppRig {
  explicit Rig(bool desktop) : WorldAppRig(false) {
    app->hudState.touchControls.desktop = desktop;
    player.vid = 77;
    player.type = 6;
    player.name = "Jugador";
    app->network.world = std::make_unique<r6net::World>(app->network.profile);
    app->network.world->mainVid = player.vid;
    app->network.world->entities[player.vid] = player;
    app->network.world->points.assign(256, 100);
    app->network.profile.values["const POINT_CONQUEROR_LEVEL"] = 200;
    for (int i = 0; i < 30; ++i) app->Frame();
  }
  r6net::Entity player;
};

void HudFrame(benchmark::State& state, bool desktop) {
  Rig rig(desktop);
  const r6net::Entity& player = rig.app->PlayerEntity();
  // The gate is open: every row runs.
  size_t rows = 0;
  rig.app->hudFrame.rowSeen = [&rows](int) { ++rows; };
  rig.app->DrawHud(player, rig.now);
  rig.app->hudFrame.rowSeen = nullptr;
  if (rows != r6app::kHudRowCount || player.vid != 77) state.SkipWithError("not in the game");
  for (auto _ : state) {
    rig.now += 1.0 / 60;
    rig.app->DrawHud(player, rig.now);
    r6gfx::frame();
  }
}

// The player's numbers alone.
void HudData(benchmark::State& state, bool desktop) {
  Rig rig(desktop);
  r6app::Application& a = *rig.app;
  const r6m::WindowContext c = a.Context(r6app::kViewHud, rig.now);
  for (auto _ : state) {
    r6m::HudData d = r6app::FillHudData(
        c, {a.PlayerEntity(), a.snapshot, a.network, a.hudFrame.stamina, false, desktop, rig.now});
    benchmark::DoNotOptimize(d);
  }
}

// What the renderer's frame costs by itself.
void EmptyFrame(benchmark::State& state) {
  Rig rig(false);
  for (auto _ : state) r6gfx::frame();
}

BENCHMARK_CAPTURE(HudFrame, Touch, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HudFrame, Desktop, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HudData, Touch, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HudData, Desktop, true)->Unit(benchmark::kMicrosecond);
BENCHMARK(EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
