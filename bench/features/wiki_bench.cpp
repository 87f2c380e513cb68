// The wiki on the recording renderer: its update and drawing of a 400-line
// text page and of a full search page beside an empty frame; the search
// over 20,000 items and 1,000 monsters for a new text; and reading a page
// file of 5,000 lines beside copying its bytes. Needs Debian's DejaVu fonts.
// Run: build/bench/features/r6_wiki_bench
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "app/hud/hud_state.h"
#include "app/hud/window_context.h"
#include "bench/features/window_scene.h"
#include "bench/ui/recording_hud.h"
#include "features/wiki/wiki.h"
#include "features/wiki/wiki_state.h"
#include "gfx/gfx.h"
#include "tests/support/png_bytes.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/game_tables.h"

namespace {

// Writes a page in cycles of 40 lines: a heading at 0, a divider picture at 20, an item at 30 and
// plain text on the other 37. With 400 lines that makes 10 headings, 10 dividers, 10 items and 370
// text lines. Every line ends in a newline.
std::string PageFile(int lines) {
  std::string file;
  for (int i = 0; i < lines; ++i) {
    if (i % 40 == 0) file += "[FONT_SIZE=18]Capitulo " + std::to_string(i / 40) + "\n";
    else if (i % 40 == 20) file += "[IMG=divider]\n";
    else if (i % 40 == 30) file += "[ITEM=" + std::to_string(1000 + i) + "]\n";
    else file += "[X_PADDING=10]Una linea de texto de la pagina de reglas, numero " + std::to_string(i) + "\n";
  }
  return file;
}

// The loader and both name functions capture this, and the context points at the tables, so a
// Scene must not be copied or moved after it is built.
struct Scene {
  r6m::Hud hud;
  r6m::HudShaders shaders;
  r6m::NetworkClient::Snapshot snapshot;
  r6m::WindowContext context;
  r6m::GameTables tables;
  r6m::HudState hudState;
  r6app::WikiState wiki;
  r6app::WikiInputs in;
  std::map<uint32_t, std::u32string> items, mobs;
  std::string page = PageFile(400);
  bool ready = false;

  Scene() {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const char* name :
         {"ui/hud/wiki/divider_long", "ui/hud/wiki/scroll_mid", "ui/hud/wiki/scrollbar_top",
          "ui/hud/wiki/scrollbar_mid", "ui/hud/wiki/scrollbar_bottom", "ui/wiki/icons/boss",
          "ui/wiki/icons/beast_norm", "ui/wiki/icons/search", "ui/wiki/icons/back",
          "ui/wiki/icons/map_map", "ui/hud/char_subtab", "ui/hud/char_subtab_active",
          "ui/hud/win_button", "ui/hud/win_field", "ui/hud/win_panel_thin",
          "ui/hud/char_section_header", "ui/hud/item_frame"}) {
      files[std::string(name) + ".png"] = r6test::SolidPng(4, 4);
    }
    if (!r6bench::StartRecordingHud(hud, shaders, files, 1080)) return;
    context = r6bench::FullHdContext(hud, shaders, snapshot);
    // Only the rules page has content; any other path gives an empty file. The text comes from the
    // page member, so it can be read again at any time while the scene lives.
    tables.load = [this](const std::string& path) {
      return path == "text/wiki/gamerules.txt" ? std::vector<uint8_t>(page.begin(), page.end())
                                               : std::vector<uint8_t>();
    };
    // Both tables are marked as already looked up, since the scene fills the item table by hand.
    tables.gameStrings.looked = true;
    tables.itemTableLooked = true;
    // Every run of ten shares a name and differs in the grade: i = 503 becomes vnum 513, "Espada
    // larga 50 +3". Ten of every 500 items are swords, 400 in all, and the other 19,600 are
    // shields.
    for (uint32_t i = 0; i < 20000; ++i) {
      tables.itemTable.items[10 + i].icon = "icon/item.tga";
      // Ten grades of each name, as the item table lists upgrades.
      items[10 + i] = (i % 500 < 10 ? U"Espada larga " : U"Escudo de roble ") +
                      r6m::DecodeUtf8(std::to_string(i / 10) + " +" + std::to_string(i % 10));
    }
    // The list of monsters and the map of their names are filled together with the same vnums, 100
    // to 1099. One in twenty, 50 in all, is an "Espectro".
    for (uint32_t i = 0; i < 1000; ++i) {
      wiki.bestiaryMobs.emplace_back().vnum = 100 + i;
      mobs[100 + i] = (i % 20 == 0 ? U"Espectro " : U"Lobo ") + r6m::DecodeUtf8(std::to_string(i));
    }
    context.tables = &tables;
    // An unknown vnum gives an empty name; find is used instead of the index operator so that a
    // lookup adds no entry to the map.
    in.itemName = [this](uint32_t v) {
      const auto it = items.find(v);
      return it == items.end() ? std::u32string() : it->second;
    };
    in.mobName = [this](uint32_t v) {
      const auto it = mobs.find(v);
      return it == mobs.end() ? std::u32string() : it->second;
    };
    wiki.view.open = true;
    ready = true;
  }

  ~Scene() {
    if (ready) r6bench::StopRecordingHud(hud, shaders);
  }

  // One whole frame of the wiki. The update comes first because it fills the view that the draw
  // then reads.
  void Frame() {
    r6app::UpdateWiki(wiki, hudState.typing, context, in);
    r6app::DrawWiki(hud, 2, shaders, 1920, 1080, wiki.view, wiki.buttons);
    r6gfx::frame();
  }
};

void BM_EmptyFrame(benchmark::State& state) { r6bench::EmptyFrame<Scene>(state); }
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// The rules page, 400 lines of every kind, scrolled to its middle.
void BM_TextPageFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  scene.wiki.view.page = 11;
  // One frame runs before the scroll is set and one after it, so opening the page and first
  // showing its middle both stay out of the timed loop.
  scene.Frame();
  scene.wiki.view.scroll = 200;
  scene.Frame();
  // Without this check a page that failed to load would still be timed, and would look very fast.
  if (scene.wiki.view.lineCount < 400) return state.SkipWithError("not 400 lines");
  for (auto _ : state) scene.Frame();
  state.counters["digest"] = r6bench::FrameDigest();
}
BENCHMARK(BM_TextPageFrame)->Unit(benchmark::kMicrosecond);

// A search with every list full: 14 monsters, 12 items, 8 maps and pages.
void BM_SearchPageFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  // The maps need names that match the search text too, or their part of the result would stay
  // empty.
  for (int i = 0; i < 10; ++i) scene.wiki.wikiMaps.emplace_back().name = U"Valle de Espectros";
  scene.wiki.view.searchShown = true;
  scene.wiki.view.searchText = U"es";
  scene.Frame();
  // Far more names contain "es" than the lists show: 50 monsters and all 20,000 items, in either
  // letter case. Sizes of 14 and 12 therefore mean that both lists reached their limit.
  if (scene.wiki.view.foundMonsters.size() != 14 || scene.wiki.view.foundItems.size() != 12) {
    return state.SkipWithError("the lists are not full");
  }
  for (auto _ : state) scene.Frame();
  state.counters["digest"] = r6bench::FrameDigest();
}
BENCHMARK(BM_SearchPageFrame)->Unit(benchmark::kMicrosecond);

// One computation for a new text over every item and monster.
void BM_SearchNewText(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  bool flip = false;
  for (auto _ : state) {
    // The text alternates between two words so that each pass asks for something other than the
    // last one; repeating a word would not measure a new search. "espectro" is found among the
    // monsters and "espada" among the items.
    scene.wiki.view.searchText = flip ? U"espada" : U"espectro";
    flip = !flip;
    r6app::FillWikiSearch(scene.wiki, scene.context, scene.in);
  }
  state.counters["items"] = double(scene.wiki.view.itemTotal);
}
BENCHMARK(BM_SearchNewText)->Unit(benchmark::kMicrosecond);

std::string FiveThousandLines() { return PageFile(5000); }

void BM_ReadPageFile(benchmark::State& state) {
  const std::string file = FiveThousandLines();
  // A fixed name for every item keeps the cost of a real table lookup out of the parse time. The
  // 5,000 lines hold 125 item lines.
  const auto name = [](uint32_t) { return std::u32string(U"Objeto"); };
  for (auto _ : state) {
    auto lines = r6app::ParseWikiPage(file, name, U"-");
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_ReadPageFile)->Unit(benchmark::kMicrosecond);

// The baseline for BM_ReadPageFile: a fresh vector is allocated and filled with the same bytes on
// each pass, so the difference between the two is the work of parsing.
void BM_CopyPageBytes(benchmark::State& state) {
  const std::string file = FiveThousandLines();
  for (auto _ : state) {
    std::vector<uint8_t> bytes(file.begin(), file.end());
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_CopyPageBytes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
