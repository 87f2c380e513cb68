// CPU time of a world frame on a desktop screen with ten windows open
// (inventory, character, messenger, chat log, game menu, calendar, shop
// search, special storage, switchbot, gem shop): the rows that draw them,
// the press stage and the desktop step that reads the windows' lists, beside
// the same frame with every window closed, on the recording renderer. The
// windows are opened by their window table entries' openers, by key, so that
// one source measures any commit however the windows' records are laid out.
// Run: build/bench/app/app_open_windows_bench
#include <benchmark/benchmark.h>

#include <memory>

#include "app/application/application.h"
#include "app/application/window_table.h"
#include "app/world/world_frame.h"
#include "bench/app/world_app_rig.h"
#include "net/world.h"

namespace {

struct Rig : r6bench::WorldAppRig {
  explicit Rig(bool open) {
    world.platform.desktopPoint = 1;
    r6net::Entity player;
    player.vid = 77;
    player.type = 6;
    app->network.world = std::make_unique<r6net::World>(app->network.profile);
    app->network.world->mainVid = player.vid;
    app->network.world->entities[player.vid] = player;
    app->tables.inventoryLayout.offlineShops = true;
    for (int i = 0; i < 5; ++i) Frame();
    if (open) {
      for (const char* key : {"inventory", "character", "messenger", "chatlog", "gamemenu",
                              "calendar", "shopsearch", "storage", "switchbot", "gemshop"}) {
        const r6app::WindowEntry* w = r6app::FindWindow(key);
        if (w == nullptr || w->open == nullptr) continue;
        w->open(*app);
        ++opened;
      }
    }
    for (int i = 0; i < 30; ++i) Frame();
  }
  void Frame() {
    now += 1.0 / 60;
    app->Frame();
  }
  int opened = 0;
};

void Frames(benchmark::State& state, bool open) {
  Rig rig(open);
  if (open && rig.opened != 10) state.SkipWithError("a window has no opener");
  size_t shown = 0;
  for (const auto& w : r6app::WindowTable()) shown += w.isOpen(*rig.app);
  state.counters["open"] = double(shown);
  for (auto _ : state) rig.Frame();
  size_t drawn = 0;
  for (const auto& r : rig.app->presses.rects) drawn += r.w > 0;
  state.counters["drawn"] = double(drawn);
}

void TenWindowsOpen(benchmark::State& state) { Frames(state, true); }
void NoWindowOpen(benchmark::State& state) { Frames(state, false); }

BENCHMARK(TenWindowsOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(NoWindowOpen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
