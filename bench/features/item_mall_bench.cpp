// The item mall on the recording renderer: its update over a 2,000-entry
// catalogue on the home and search tabs (the cards are rebuilt every
// frame), and its drawing of 24 cards in the kit and the art look beside an
// empty frame. Needs Debian's DejaVu fonts.
// Run: build/bench/features/r6_item_mall_bench
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "app/hud/window_context.h"
#include "base/look.h"
#include "bench/features/window_scene.h"
#include "bench/ui/recording_hud.h"
#include "features/shops/shops_state.h"
#include "gfx/gfx.h"
#include "net/world_records.h"
#include "tests/support/png_bytes.h"

namespace {

// Times the mall's update and its drawing in separate runs. Scene starts the HUD, files the
// catalogue into the snapshot and opens the mall at time 100; its art flag picks the pictures, the
// desktop point and the input's desktop flag together. Update() chooses a tab and refreshes the
// mall on a moving clock. Draw() refreshes once, puts its own cards in the view and from then on
// only draws.
constexpr int kEntries = 2000;

struct Scene {
  r6m::Hud hud;
  r6m::HudShaders shaders;
  r6m::NetworkClient::Snapshot snapshot;
  r6m::WindowContext context;
  r6net::Entity player;
  r6app::ShopsState shops;
  r6app::ItemMallInputs in;
  bool ready = false;

  explicit Scene(bool art) {
    std::map<std::string, std::vector<uint8_t>> files;
    if (art) {
      for (const char* name : {"bg", "close_0", "item_box", "buy_0", "count_left", "count_back",
                               "count_right", "category_no_selected", "category_selected",
                               "scrollbar_mid", "scroll_mid", "icon/mini_coin"}) {
        files[std::string("ui/itemshop/") + name + ".png"] = r6test::SolidPng(4, 4);
      }
    }
    if (!r6bench::StartRecordingHud(hud, shaders, files, 1080)) return;
    // Set for both looks, so a run can't inherit the value left by the one before it.
    r6m::gDesktopPoint = art ? 1 : 0;
    context = r6bench::FullHdContext(hud, shaders, snapshot);
    snapshot.itemShopLoaded = true;
    snapshot.itemShopCoins = 123456789;
    for (int i = 0; i < kEntries; ++i) {
      r6net::ItemShopItem e;
      e.id = uint32_t(i + 1);
      e.vnum = uint32_t(10 + i % 50);
      e.price = 100 + i % 900;
      e.discount = uint8_t(i % 5 == 0 ? 20 : 0);
      e.popularity = uint32_t(i % 40);
      e.stock = i % 3 == 0 ? 5 : -1;
      // i % 4 follows from i % 8, so eight lists are filled with 250 entries each: entry 13 goes
      // to [5][1].
      snapshot.itemShopItems[i % 8][i % 4].push_back(e);
    }
    in.desktop = art;
    in.itemName = [](uint32_t vnum) {
      // The last digit of the vnum ends the name: vnum 17 gives "+7". The fifty vnums therefore
      // share ten names.
      return U"Traje de luna llena+" + std::u32string(1, U'0' + vnum % 10);
    };
    // Keeps the pointer outside the window, so no card is drawn as hovered.
    hud.pointerX = hud.pointerY = -1;
    r6app::OpenItemMall(shops.mall, context, 100);
    ready = true;
  }
  ~Scene() {
    if (ready) r6bench::StopRecordingHud(hud, shaders);
  }
};

void Update(benchmark::State& state, int32_t tab) {
  Scene scene(false);
  if (!scene.ready) return state.SkipWithError("no scene");
  scene.shops.mall.view.tab = tab;
  // "luna" stands in every name the callback returns, so no entry drops out of a search by name.
  scene.shops.mall.view.searchText = U"luna";
  double now = 100;
  for (auto _ : state) {
    now += 1.0 / 60;
    r6app::UpdateItemMall(scene.shops.mall, scene.context, scene.in, now);
  }
  // An empty list would give a fast but meaningless time, so it is reported as an error.
  if (scene.shops.mall.view.cards.empty()) state.SkipWithError("no cards");
  state.counters["cards"] = double(scene.shops.mall.view.cards.size());
}

void BM_UpdateHome(benchmark::State& state) { Update(state, 0); }
BENCHMARK(BM_UpdateHome)->Unit(benchmark::kMicrosecond);
void BM_UpdateSearch(benchmark::State& state) { Update(state, 6); }
BENCHMARK(BM_UpdateSearch)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
  Scene scene(false);
  if (!scene.ready) return state.SkipWithError("no scene");
  for (auto _ : state) r6gfx::frame();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// 24 cards of the popular tab, then the frame.
void Draw(benchmark::State& state, bool art) {
  Scene scene(art);
  if (!scene.ready) return state.SkipWithError("no scene");
  r6app::ItemMallView& v = scene.shops.mall.view;
  r6app::UpdateItemMall(scene.shops.mall, scene.context, scene.in, 100);
  // The cards are replaced after the one update, as another would rebuild them. Of the 24, eight
  // carry a discount, twelve are stackable and four are both, which mixes the card layouts in one
  // frame.
  v.tab = 3;
  v.cards.resize(24);
  for (size_t i = 0; i < v.cards.size(); ++i) {
    r6app::ItemMallView::Card& c = v.cards[i];
    c.name = U"Traje de luna llena";
    c.priceText = U"1.000 Coins";
    c.listPrice = 1000;
    c.discount = i % 3 == 0 ? 20 : 0;
    c.stackable = i % 2 == 0;
    c.canBuy = true;
  }
  // Stops the run if the HUD shows the other look, for instance because a picture is missing,
  // since the time would then stand under the wrong name.
  if (art != r6app::ItemMallArtShown(scene.hud)) return state.SkipWithError("wrong look");
  for (auto _ : state) {
    r6app::DrawItemMall(scene.hud, 2, scene.shaders, 1920, 1080, v, scene.shops.mall.buttons,
                        &scene.shops.mall.scratch);
    r6gfx::frame();
  }
  state.counters["drawn"] = double(scene.shops.mall.buttons.cardBoxes.size());
}

void BM_DrawKitFrame(benchmark::State& state) { Draw(state, false); }
BENCHMARK(BM_DrawKitFrame)->Unit(benchmark::kMicrosecond);
void BM_DrawArtFrame(benchmark::State& state) { Draw(state, true); }
BENCHMARK(BM_DrawArtFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
