// CPU time of a world frame with the game menu, the inventory and the options
// window open, in Spanish beside English, on the recording renderer; and the
// cost of choosing a language (the translation state built from the whole
// table). Run: build/bench/app/app_language_frame_bench
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/files/asset_reader.h"
#include "app/hud/hud_state.h"
#include "app/hud/window_context.h"
#include "app/screens/login_screen.h"
#include "app/screens/screens.h"
#include "app/world/world_frame.h"
#include "bench/app/world_app_rig.h"
#include "features/items/items_state.h"
#include "net/world.h"
#include "ui/kit/app_texts.h"
#include "ui/kit/translation.h"

namespace {

struct Rig : r6bench::WorldAppRig {
  explicit Rig(int languageRow) {
    // Tables present, as in the game.
    world.platform.packed["text/item_table.txt"] = "70104 mask 1 ITEM_POLYMORPH NONE NONE x 0\n";
    world.platform.packed["ui/locale_game.txt"] = "UI_OK\tOK\n";
    player.vid = 77;
    player.type = 6;
    player.level = 30;
    app->network.world = std::make_unique<r6net::World>(app->network.profile);
    app->network.world->mainVid = player.vid;
    app->network.world->entities[player.vid] = player;
    app->tables.inventoryLayout.offlineShops = true;
    app->Frame();
    app->hudState.gameMenu.open = 1;
    app->items.inventory.view.open = true;
    app->settings.options.page = 2;
    app->settings.options.tab = 2;
    r6m::ApplyLanguage(app->screens, app->Context(r6app::kViewHud, now), languageRow);
    for (int i = 0; i < 30; ++i) {
      now += 1.0 / 60;
      app->Frame();
    }
  }
  ~Rig() {
    r6m::SetAppLanguage("es");
    r6app::gAssetLanguage = "es";
  }
  r6net::Entity player;
};

void Frame(benchmark::State& state, int languageRow) {
  Rig rig(languageRow);
  if (!rig.app->hudState.gameMenu.open || !rig.app->items.inventory.view.open) {
    state.SkipWithError("the windows did not stay open");
  }
  for (auto _ : state) {
    rig.now += 1.0 / 60;
    rig.app->Frame();
  }
}

void ChooseLanguage(benchmark::State& state) {
  for (auto _ : state) r6m::SetAppLanguage("en");
  state.counters["rows"] = double(r6m::kAppTextCount);
  r6m::SetAppLanguage("es");
}

BENCHMARK_CAPTURE(Frame, Spanish, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, English, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(ChooseLanguage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
