// CPU time of a world frame with the options window open in its kit look
// (the menu and each tab) beside the same frame with the window closed, on
// the recording renderer. Run: build/bench/app/app_options_window_bench
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/app/world_app_rig.h"

namespace {

using Rig = r6bench::WorldAppRig;

// page 0: closed; 1: the menu; 2 and 3 with the tab given.
void Frame(benchmark::State& state, int page, int tab) {
  Rig rig;
  rig.app->settings.options.page = page;
  rig.app->settings.options.tab = tab;
  rig.app->settings.options.premium_pickup = true;
  for (int i = 0; i < 30; ++i) rig.app->Frame();
  for (auto _ : state) {
    rig.now += 1.0 / 60;
    rig.app->Frame();
  }
}

BENCHMARK_CAPTURE(Frame, Closed, 0, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, Menu, 1, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, SoundAndControl, 2, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, Graphics, 2, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, Interface, 2, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, Performance, 2, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, Game, 3, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, PickUp, 3, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, Pvp, 3, 6)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
