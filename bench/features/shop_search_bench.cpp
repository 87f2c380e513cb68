// The shop search on the recording renderer: its update with a 150-offer
// answer, once for the frame that brings the answer (copy, sort and grades)
// and once for every frame after it; and its drawing with 10 rows in the
// desktop kit look and in the classic look (class list open) beside an
// empty frame. Needs Debian's DejaVu fonts.
// Run: build/bench/features/r6_shop_search_bench
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "app/hud/window_context.h"
#include "base/look.h"
#include "bench/features/window_scene.h"
#include "bench/ui/recording_hud.h"
#include "features/shops/shop_search.h"
#include "gfx/gfx.h"
#include "net/world_records.h"
#include "tests/support/png_bytes.h"

namespace {

constexpr int kOffers = 150;

struct Scene {
  r6m::Hud hud;
  r6m::HudShaders shaders;
  r6m::NetworkClient::Snapshot snapshot;
  r6m::WindowContext context;
  r6net::Entity player;
  r6app::ShopSearch search;
  r6app::ShopSearchInputs in;
  bool ready = false;

  explicit Scene(bool classic = false) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const char* name : {"bg", "close_0", "close_1", "search_0", "search_1", "item_0", "item_1",
                             "pm_0", "pm_1", "first_page_0", "back_page_0", "next_page_0",
                             "last_page_0", "page_box_0", "page_box_1", "combo_img"}) {
      files[std::string("ui/shopsearch/") + name + ".png"] = r6test::SolidPng(4, 4);
    }
    // The classic art, for the classic look's benchmark only.
    if (classic) {
      std::string sheet;
      for (const char* name :
           {"privatesearch/private_leftnameimg", "privatesearch/private_leftslothalfimg",
            "privatesearch/private_goldslot", "privatesearch/private_leftslotimg",
            "privatesearch/private_findbuttonimg01", "privatesearch/private_centerimg",
            "privatesearch/private_topcenterimg", "privatesearch/private_bottomcenterimg",
            "privatesearch/private_leftcenterimg", "privatesearch/private_rightcenterimg",
            "privatesearch/private_mainboxlefttop", "privatesearch/private_mainboxrighttop",
            "privatesearch/private_mainboxleftbottom", "privatesearch/private_mainboxrightbottom",
            "privatesearch/private_first_prev_btn_01", "privatesearch/private_prev_btn_01",
            "privatesearch/private_next_btn_01", "privatesearch/private_last_next_btn_01",
            "privatesearch/private_pagenumber_00", "privatesearch/private_pagenumber_02",
            "game/windows/money_icon", "official/tab_menu_01", "pattern/titlebar_left",
            "pattern/titlebar_center", "pattern/titlebar_right", "public/close_button_01"}) {
        const std::string file = "bench/" + std::to_string(sheet.size()) + ".png";
        files["ui/" + file] = r6test::SolidPng(16, 16);
        sheet += std::string(name) + " " + file + " 0 0 16 16 16 16\n";
      }
      files["ui/pc/sprites.txt"] = std::vector<uint8_t>(sheet.begin(), sheet.end());
    }
    if (!r6bench::StartRecordingHud(hud, shaders, files, 1080)) return;
    r6m::gDesktopPoint = 1;
    r6m::gNewLook = false;
    context = r6bench::FullHdContext(hud, shaders, snapshot);
    snapshot.gold = 50000000;
    for (int i = 0; i < kOffers; ++i) {
      r6net::World::ShopSearchItem o;
      o.id = uint32_t(i + 1);
      o.ownerId = uint32_t(900 + i);
      o.item.vnum = uint32_t(10 + i % 7);
      o.item.count = uint32_t(1 + i % 4);
      o.price = int64_t(100000 + (i * 7919) % 900000);
      o.displayPos = uint32_t(i % 40);
      o.buyerName = "Vendedor" + std::to_string(i);
      snapshot.shopSearch.push_back(o);
    }
    in.player = &player;
    in.desktop = true;
    in.itemName = [](uint32_t vnum) { return U"Espada de luna llena+" + std::u32string(1, U'0' + vnum % 10); };
    hud.pointerX = hud.pointerY = -1;
    r6app::OpenShopSearch(search);
    ready = true;
  }
  ~Scene() {
    if (ready) r6bench::StopRecordingHud(hud, shaders);
  }
};

// The frame that brings the answer: copy, stable sort, grades, the page.
void BM_UpdateNewAnswer(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  double now = 100;
  for (auto _ : state) {
    ++scene.snapshot.shopSearchRevision;
    now += 1.0 / 60;
    r6app::UpdateShopSearch(scene.search, scene.context, scene.in, now);
  }
}
BENCHMARK(BM_UpdateNewAnswer)->Unit(benchmark::kMicrosecond);

// Every other frame: the listed offers counted and one page of rows built.
void BM_UpdateSameAnswer(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  ++scene.snapshot.shopSearchRevision;
  double now = 100;
  r6app::UpdateShopSearch(scene.search, scene.context, scene.in, now);
  scene.search.marked = {3, 40, 77};
  for (auto _ : state) {
    now += 1.0 / 60;
    r6app::UpdateShopSearch(scene.search, scene.context, scene.in, now);
  }
}
BENCHMARK(BM_UpdateSameAnswer)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) { r6bench::EmptyFrame<Scene>(state); }
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// The desktop kit look with 10 rows, then the frame.
void BM_DrawTenRowsFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  ++scene.snapshot.shopSearchRevision;
  r6app::UpdateShopSearch(scene.search, scene.context, scene.in, 100);
  if (scene.search.view.rows.size() != 10) return state.SkipWithError("not 10 rows");
  for (auto _ : state) {
    r6app::DrawShopSearch(scene.hud, 2, scene.shaders, 1920, 1080, scene.search.view,
                          scene.search.buttons);
    r6gfx::frame();
  }
  state.counters["digest"] = r6bench::FrameDigest();
}
BENCHMARK(BM_DrawTenRowsFrame)->Unit(benchmark::kMicrosecond);

// The classic look with 10 rows and the class list open, then the frame.
void BM_DrawClassicTenRowsOpenListFrame(benchmark::State& state) {
  Scene scene(true);
  if (!scene.ready) return state.SkipWithError("no scene");
  if (!r6app::ClassicShopSearch(scene.hud)) return state.SkipWithError("not the classic look");
  ++scene.snapshot.shopSearchRevision;
  r6app::UpdateShopSearch(scene.search, scene.context, scene.in, 100);
  // The classic page holds 11: the benchmark draws 10, as the kit look's does.
  if (scene.search.view.rows.size() < 10) return state.SkipWithError("not 10 rows");
  scene.search.view.rows.resize(10);
  scene.search.view.openCombo = 1;
  if (scene.search.view.classes.empty()) return state.SkipWithError("no class list");
  for (auto _ : state) {
    r6app::DrawShopSearch(scene.hud, 2, scene.shaders, 1920, 1080, scene.search.view,
                          scene.search.buttons);
    r6gfx::frame();
  }
  state.counters["digest"] = r6bench::FrameDigest();
}
BENCHMARK(BM_DrawClassicTenRowsOpenListFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
