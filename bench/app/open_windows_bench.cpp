// CPU time of a world frame on a desktop screen with ten windows open
// (inventory, character, messenger, chat log, game menu, calendar, shop
// search, special storage, switchbot, gem shop): the rows that draw them,
// the press stage and the desktop step that reads the windows' lists, beside
// the same frame with every window closed, on the recording renderer. The
// windows are opened by their fields, so that one source measures any
// commit. Run: build/bench/app/app_open_windows_bench
#include <benchmark/benchmark.h>

#include <memory>

#include "app/application/application.h"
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
      r6app::Application& a = *app;
      a.items.inventory.view.open = true;
      a.mainHud.character.view.open = true;
      a.social.community.view.open = true;
      a.social.chatLogWindow.view.open = true;
      a.hudState.gameMenu.open = 1;
      a.atlas.calendar.open = 1;
      a.shops.search.view.open = true;
      a.shops.specialStorage.view.open = true;
      a.items.switchbot.view.open = true;
      a.shops.gemShopOpen = true;
    }
    for (int i = 0; i < 30; ++i) Frame();
  }
  void Frame() {
    now += 1.0 / 60;
    app->Frame();
  }
};

void Frames(benchmark::State& state, bool open) {
  Rig rig(open);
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
