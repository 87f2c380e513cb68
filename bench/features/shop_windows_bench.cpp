// The shop windows on the recording renderer, each updated and drawn beside
// an empty frame: another player's offline shop with 80 goods, the special
// storage with 90 items on its page, the gem shop with 9 offers; and the
// free bag cell of a full bag. Needs Debian's DejaVu fonts.
// Run: build/bench/features/r6_shop_windows_bench
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "app/hud/window_context.h"
#include "base/look.h"
#include "bench/features/window_scene.h"
#include "bench/ui/recording_hud.h"
#include "features/items/item_sale.h"
#include "features/items/items_state.h"
#include "features/shops/shops_state.h"
#include "gfx/gfx.h"
#include "net/world_records.h"
#include "ui/tables/game_tables.h"

namespace {

// One scene serves all the benchmarks of the three windows and the bag. The context and the inputs
// hold pointers to members of this object, so a Scene must stay where it was built and must not be
// copied or moved.
struct Scene {
  r6m::Hud hud;
  r6m::HudShaders shaders;
  r6m::GameTables tables;
  r6m::NetworkClient::Snapshot snapshot;
  r6m::WindowContext context;
  r6net::Entity player;
  r6app::ShopsState shops;
  r6app::ItemsState items;
  r6app::ShopInputs shop;
  r6app::SpecialStorageInputs storage;
  r6app::GemShopInputs gem;
  // The storage inputs point at this array, so it has to live as long as they do. The first entry,
  // 95, is above the 90 cells filled below.
  std::array<int32_t, 5> open{95, -1, -1, -1, -1};
  bool ready = false;

  Scene() {
    // No pictures are supplied. On failure the constructor leaves here with the snapshot still
    // empty and ready false.
    if (!r6bench::StartRecordingHud(hud, shaders, {}, 1080)) return;
    r6m::gDesktopPoint = 0;
    r6m::gNewLook = false;
    context = r6bench::FullHdContext(hud, shaders, snapshot);
    context.tables = &tables;
    // Covers vnums 10 to 19, exactly the range that 10 + k % 10 gives below, so each good, stored
    // item and bag item has a table entry.
    for (uint32_t vnum = 10; vnum < 20; ++vnum) {
      tables.itemTable.items[vnum].icon = "icon" + std::to_string(vnum);
      tables.itemTable.items[vnum].size = 1;
    }
    r6net::ShopState& s = snapshot.shop;
    s.open = true;
    s.offline = true;
    s.ownerVid = 9;
    s.title = "Ofertas";
    s.flag = -1;
    // Counts run from 1 to 30 and prices rise by one per slot. Slot 79, for example, holds vnum
    // 19, count 20 and price 1079.
    for (size_t k = 0; k < 80; ++k) {
      s.slots[k].vnum = uint32_t(10 + k % 10);
      s.slots[k].count = uint32_t(1 + k % 30);
      s.slots[k].price = 1000 + k;
    }
    auto& kind = snapshot.specialStorages[6];
    // One loop fills the same 90 cell numbers in the storage and in the bag. The stored counts run
    // from 1 to 90, as c never reaches 200, while the bag items have a count of 1.
    for (int32_t c = 0; c < 90; ++c) {
      kind[c].vnum = uint32_t(10 + c % 10);
      kind[c].count = uint32_t(1 + c % 200);
      snapshot.inventory[c].vnum = uint32_t(10 + c % 10);
      snapshot.inventory[c].count = 1;
    }
    snapshot.gem = 500;
    shop.player = storage.player = gem.player = &player;
    storage.openStorageCells = &open;
    // Both windows are open in every scene, but each benchmark updates and draws only its own, so
    // they do not add to each other's time.
    shops.specialStorage.view.open = true;
    shops.gem.open = true;
    // Offer k = 3, for example, becomes {13, 4, 30, true}; it is the only one of the nine with the
    // flag set.
    for (int32_t k = 0; k < 9; ++k) shops.gem.items[k] = {uint32_t(10 + k), k + 1, 10 * k, k == 3};
    hud.pointerX = hud.pointerY = -1;
    ready = true;
  }
  ~Scene() {
    if (ready) r6bench::StopRecordingHud(hud, shaders);
  }
};

void BM_EmptyFrame(benchmark::State& state) { r6bench::EmptyFrame<Scene>(state); }
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_OfflineShopFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  double now = 100;
  for (auto _ : state) {
    // Time advances by a sixtieth of a second per pass, as it would in play, so any work that
    // depends on the clock runs at its usual rate.
    now += 1.0 / 60;
    r6app::UpdateShop(scene.shops.shop, scene.items.inventory.view, scene.context, scene.shop, now);
    r6app::ShopWindow& w = scene.shops.shop;
    r6app::DrawShop(scene.hud, 2, scene.shaders, 1920, 1080, w.view, w.buttons, 0);
    r6gfx::frame();
  }
}
BENCHMARK(BM_OfflineShopFrame)->Unit(benchmark::kMicrosecond);

void BM_SpecialStorageFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  r6app::SpecialStorage& s = scene.shops.specialStorage;
  for (auto _ : state) {
    // The storage update also takes the bag's view and buttons, which come from the scene's item
    // state. It runs before the draw so that the view drawn is the current one.
    r6app::UpdateSpecialStorage(s, scene.items.inventory.view, scene.items.inventory.buttons.panel,
                                scene.context, scene.storage);
    r6app::DrawSpecialStorage(scene.hud, 2, scene.shaders, 1920, 1080, s.view, s.buttons);
    r6gfx::frame();
  }
}
BENCHMARK(BM_SpecialStorageFrame)->Unit(benchmark::kMicrosecond);

void BM_GemShopFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  double now = 100;
  r6app::GemShop& g = scene.shops.gem;
  for (auto _ : state) {
    now += 1.0 / 60;
    // The update and the draw are timed together; subtract BM_EmptyFrame to get the cost of the
    // window itself.
    r6app::UpdateGemShop(g, scene.context, scene.gem, now);
    r6app::DrawGemShop(scene.hud, 2, scene.shaders, 1920, 1080, g.open, g.view, g.selected,
                       g.buttons);
    r6gfx::frame();
  }
}
BENCHMARK(BM_GemShopFrame)->Unit(benchmark::kMicrosecond);

// A full bag: no cell is free.
void BM_FreeBagCellFullBag(benchmark::State& state) {
  Scene scene;
  // The check matters here although nothing is drawn: the bag is filled only after the recording
  // has started, so a failed scene would have an empty bag and time a different case.
  if (!scene.ready) return state.SkipWithError("no scene");
  for (auto _ : state) {
    benchmark::DoNotOptimize(r6app::FreeBagCell(scene.tables, scene.snapshot.inventory, 2));
  }
}
BENCHMARK(BM_FreeBagCellFullBag)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
