// The wiki's item sheet: loading a generated sources file of 60,000 lines
// beside reading its bytes (one run each, MB/s); the sheet's fill of an
// item with 300 sources and 50 uses, as every frame does it; and the card's
// drawing with 12 rows on the recording renderer beside an empty frame.
// Needs Debian's DejaVu fonts. Run: build/bench/features/r6_wiki_sheet_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/hud/window_context.h"
#include "bench/features/window_scene.h"
#include "bench/ui/recording_hud.h"
#include "features/wiki/wiki.h"
#include "features/wiki/wiki_sources.h"
#include "features/wiki/wiki_state.h"
#include "gfx/gfx.h"
#include "tests/support/png_bytes.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/game_tables.h"

namespace {

// Picked with i % 6, so the list must keep six entries or both generators below must change with
// it.
const char* const kKinds[] = {"mob", "chest", "cube", "refine", "shop", "common"};

// Every record letter, sources spread over 2,000 items.
std::string SourcesFile(int lines) {
  // Each round of ten lines has one N, R, F and M record and six S records, so 60,000 lines hold
  // 6,000 of each of the first four and 36,000 sources. The S lines fall on i ending in 4 to 9,
  // and so do their item numbers: 1,200 different items with 30 lines each.
  std::string file = "# generated\n";
  for (int i = 0; i < lines; ++i) {
    const std::string n = std::to_string(i);
    switch (i % 10) {
      case 0: file += "N\t" + n + "\t" + std::to_string(i % 120) + "\tPAWN\tMONSTER\tMAP_A1,MAP_B1,bosque\n"; break;
      // For i = 1 this gives product 1:1 and the materials 8:2 and 27001:1.
      case 1: file += "R\t" + n + "\t20001\t60\t25000\tfree\t" + std::to_string(i % 2000) + ":1\t" +
                      std::to_string((i + 7) % 2000) + ":2,27001:1\n"; break;
      case 2: file += "F\t" + n + "\t1500\t45\t" + std::to_string(i % 2000) + ":1\n"; break;
      case 3: file += "M\tMAP_" + n + "\tMapa numero " + n + "\n"; break;
      default:
        file += "S\t" + std::to_string(i % 2000) + "\t" + kKinds[i % 6] + "\t" +
                std::to_string(i % 997) + "\t" + std::to_string(i % 50) + "\t2\t" +
                std::to_string(i % 100) + ".25\n";
    }
  }
  return file;
}

// Writes the generated file when built and deletes it when destroyed, so each benchmark has it for
// just its own run. The path is fixed, so two of these must not live at the same time: the first
// to go would delete the other's file.
struct SourcesOnDisk {
  std::string path = "/tmp/r6_wiki_sheet_bench_sources.txt";
  size_t size = 0;
  SourcesOnDisk() {
    const std::string file = SourcesFile(60000);
    size = file.size();
    // The stream is a temporary that closes at the end of this statement, so the bytes are written
    // out before Read opens the file.
    std::ofstream(path, std::ios::binary).write(file.data(), std::streamsize(file.size()));
  }
  ~SourcesOnDisk() { std::remove(path.c_str()); }
  // Reads the whole file anew on each call; a file that cannot be opened gives an empty vector.
  std::vector<uint8_t> Read() const {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
};

void BM_LoadSources60000Lines(benchmark::State& state) {
  const SourcesOnDisk disk;
  // Ignores the path it is asked for and returns the generated file, so the loader needs no asset
  // folder.
  const r6m::AssetLoader load = [&disk](const std::string&) { return disk.Read(); };
  size_t sources = 0;
  for (auto _ : state) {
    // A fresh object for each pass, so the load starts from empty. The count is copied out because
    // the object is gone when the pass ends.
    r6app::WikiSources w;
    r6app::LoadWikiSources(w, load);
    sources = w.wikiSources.size();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(disk.size));
  state.counters["items"] = double(sources);
}
BENCHMARK(BM_LoadSources60000Lines)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same read without parsing: taking this time from the load's leaves roughly the cost of the
// parsing.
void BM_ReadSourcesBytes(benchmark::State& state) {
  const SourcesOnDisk disk;
  for (auto _ : state) {
    std::vector<uint8_t> bytes = disk.Read();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(disk.size));
}
BENCHMARK(BM_ReadSourcesBytes)->Iterations(1)->Unit(benchmark::kMillisecond);

// Item 100 got from 300 sources of every kind; material 100 used by 50 products.
struct SheetWorld {
  // The name lookups capture this and the context points at tables, so a SheetWorld must not be
  // copied or moved.
  r6app::WikiState s;
  r6m::GameTables tables;
  r6m::WindowContext c;
  r6app::WikiInputs in;
  std::map<uint32_t, std::u32string> items, mobs;

  SheetWorld() {
    std::string file;
    for (int i = 0; i < 300; ++i) {
      const std::string n = std::to_string(1000 + i);
      // The first 150 sources are all mobs; the other 150 go through the six kinds, 25 of each,
      // which makes 175 mobs in total.
      const char* kind = i < 150 ? "mob" : kKinds[i % 6];
      file += std::string("S\t100\t") + kind + "\t" + n + "\t" + std::to_string(i % 9) + "\t2\t" +
              std::to_string(i % 40) + ".5\n";
      file += "N\t" + n + "\t" + std::to_string(i % 99) + "\t" + (i % 7 ? "PAWN" : "BOSS") +
              "\tMONSTER\tMAP_A1,MAP_B1,MAP_C1,bosque\n";
      // These recipes use materials 6 and 7, not 100, so they add nothing to the uses of item 100.
      file += "R\t" + n + "\t" + n + "\t70\t12000\tfree\t5:1\t6:1,7:2\n";
    }
    for (int i = 0; i < 50; ++i) {
      // Numbered from 5000, clear of the recipes 1000 to 1299 above. Each makes its own product,
      // 3000 to 3049, from three of item 100.
      file += "R\t" + std::to_string(5000 + i) + "\t20001\t55\t900\tfree\t" +
              std::to_string(3000 + i) + ":1\t100:3\n";
      items[3000 + uint32_t(i)] = U"Producto " + r6m::DecodeUtf8(std::to_string(i));
    }
    r6app::ReadWikiSources(file, s.sources);
    s.sources.wikiSourcesLoaded = true;
    tables.itemTableLooked = true;
    tables.itemTable.items[100].icon = "icon/item";
    tables.itemTable.items[100].type = "ITEM_MATERIAL";
    tables.itemDescriptions.table[0] = {};
    tables.gameStrings.looked = true;
    c.tables = &tables;
    for (uint32_t i = 0; i < 300; ++i) {
      items[1000 + i] = U"Objeto " + r6m::DecodeUtf8(std::to_string(i));
      mobs[1000 + i] = U"Monstruo " + r6m::DecodeUtf8(std::to_string(i));
    }
    items[100] = U"Piel de lobo";
    // A vnum without a name gives an empty string.
    in.itemName = [this](uint32_t v) {
      const auto it = items.find(v);
      return it == items.end() ? std::u32string() : it->second;
    };
    in.mobName = [this](uint32_t v) {
      const auto it = mobs.find(v);
      return it == mobs.end() ? std::u32string() : it->second;
    };
    // The fill takes no item number as an argument; item 100 is given to it through this history.
    s.wikiHistory = {100};
  }
};

void BM_FillSheet300Sources50Uses(benchmark::State& state) {
  SheetWorld world;
  world.s.sheetTab = int32_t(state.range(0));
  // Set by hand, as nothing is drawn here: nine rows, starting at row 100, so the fill works in
  // the middle of the list.
  world.s.buttons.sheetVisibleRows = 9;
  world.s.view.sheet.firstRow = 100;
  for (auto _ : state) r6app::FillWikiSheet(world.s, world.c, world.in);
  state.counters["rows"] = double(world.s.view.sheet.rowCount);
  state.counters["related"] = double(world.s.view.sheet.relatedCount);
}
// One run for each of the sheet's tabs 0 and 1.
BENCHMARK(BM_FillSheet300Sources50Uses)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

struct Scene {
  r6m::Hud hud;
  r6m::HudShaders shaders;
  r6app::WikiView view;
  r6app::WikiButtons buttons;
  r6m::Box window;
  // Two flags, because the HUD can be running while the sheet is not as expected. The destructor
  // goes by started, so the HUD is stopped in that case too; the benchmark goes by ready.
  bool started = false, ready = false;

  Scene() {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const char* name :
         {"ui/hud/tooltip_panel", "ui/hud/tooltip_header_gold", "ui/hud/win_close",
          "ui/wiki/icons/back", "ui/hud/item_frame", "ui/hud/tooltip_divider",
          "ui/hud/win_scroll_track", "ui/hud/win_scroll_thumb", "ui/wiki/icons/boss",
          "ui/wiki/icons/beast_norm", "icons/icon/item"}) {
      files[std::string(name) + ".png"] = r6test::SolidPng(4, 4);
    }
    started = r6bench::StartRecordingHud(hud, shaders, files, 1080);
    if (!started) return;
    // The sheet as the fill leaves it: 12 rows, tags, a description and three chips.
    SheetWorld world;
    // This world lasts only until the constructor ends; its sheet is copied into view and drawn
    // from there.
    world.s.buttons.sheetVisibleRows = 12;
    r6app::FillWikiSheet(world.s, world.c, world.in);
    view.sheet = world.s.view.sheet;
    // Set after the copy, which would otherwise overwrite them.
    view.sheet.tags = {U"Material", U"Nivel 20+", U"Se acumula"};
    view.sheet.description = U"Un material común de los bosques del norte, de lobos y osos.";
    view.sheet.canGoBack = true;
    // The wiki window as its drawing places it on this screen.
    const float ui = hud.uiScale, w = std::min(1920 / ui - 16, 800.0f), h = std::min(1080 / ui - 8, 410.0f);
    // Sizes are limited in interface units and then scaled to pixels. At a scale of 1 this is 800
    // × 410 at (560, 335); at 2 it is 1600 × 820 at (160, 130).
    window = {(1920 - w * ui) / 2, (1080 - h * ui) / 2, w * ui, h * ui};
    // Checks the filled sheet, so that a change in the fill skips the benchmark instead of timing
    // a different card.
    ready = view.sheet.rows.size() == 12 && view.sheet.relatedPreview.size() == 3;
  }
  ~Scene() {
    if (started) r6bench::StopRecordingHud(hud, shaders);
  }
};

void BM_EmptyFrame(benchmark::State& state) { r6bench::EmptyFrame<Scene>(state); }
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_DrawSheet12Rows(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  for (auto _ : state) {
    // Cleared for each frame, so the rows counted after the loop are those of the last frame
    // alone. The window has to be set again after this, since clearing removes it.
    scene.buttons = r6app::WikiButtons{};
    scene.buttons.window = scene.window;
    r6app::DrawWikiSheet(scene.hud, 2, scene.shaders, scene.view, scene.buttons);
    r6gfx::frame();
  }
  state.counters["rows drawn"] = double(scene.buttons.sheetRows.size());
  state.counters["digest"] = r6bench::FrameDigest();
}
BENCHMARK(BM_DrawSheet12Rows)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
