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
#include <string>
#include <vector>

#include "app/world/player_combat.h"
#include "bench/world/walls_rig.h"
#include "net/world_records.h"

namespace {

void BM_UpdateCombat(benchmark::State& state) {
  r6bench::WallsRig rig(300, 300);
  if (!rig.ready) {
    state.SkipWithError("the walls map did not load");
    return;
  }
  rig.w.combat.autoAttack = true;
  rig.touch.desktop = true;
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
  r6bench::WallsRig rig(300, 300);
  for (auto _ : state) {
    std::vector<r6net::Entity> copy = rig.snapshot.entities;
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_CopyEntities);

}  // namespace

BENCHMARK_MAIN();
