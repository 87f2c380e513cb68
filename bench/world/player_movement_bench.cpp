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
#include <string>
#include <vector>

#include "app/world/player_movement.h"
#include "bench/world/walls_rig.h"
#include "net/world_records.h"

namespace {

// Diagonally into the wall, the knob turning a little each frame.
void BM_UpdatePlayer(benchmark::State& state) {
  r6bench::WallsRig rig(30, 200);
  if (!rig.ready) {
    state.SkipWithError("the walls map did not load");
    return;
  }
  rig.touch.joystickFinger = 1;
  rig.touch.joystickOrigin = {400, 300};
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
  r6bench::WallsRig rig(30, 200);
  for (auto _ : state) {
    std::vector<r6net::Entity> copy = rig.snapshot.entities;
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_CopyEntities);

}  // namespace

BENCHMARK_MAIN();
