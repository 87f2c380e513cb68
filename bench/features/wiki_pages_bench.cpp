// The wiki's special pages on the recording renderer, each drawn from a
// hand-filled view beside an empty frame: a 300-block guide laid out and
// drawn, the home page with its filler, the events page (40 cards, two
// opened), the bestiary grid (12 rows of 7 cards) and a map page, beside the
// window's frame with an empty page; and the guide loader over 2,000 lines. Needs Debian's DejaVu fonts.
// Run: build/bench/features/r6_wiki_pages_bench
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "app/hud/window_context.h"
#include "bench/features/window_scene.h"
#include "bench/ui/recording_hud.h"
#include "features/wiki/wiki.h"
#include "features/wiki/wiki_guide.h"
#include "features/wiki/wiki_state.h"
#include "gfx/gfx.h"
#include "tests/support/png_bytes.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/game_tables.h"

namespace {

using Chip = r6app::WikiView::GuideChip;
using Block = r6app::WikiView::GuideBlock;

// Digits as UTF-32, so that a number can be joined to the U"" labels: N(7) gives U"7".
std::u32string N(int i) { return r6m::DecodeUtf8(std::to_string(i)); }

// Holds what a page needs to be drawn: the recording HUD, its images, a context and a wiki state
// whose view the benchmarks fill by hand. The context keeps the addresses of hud, shaders,
// snapshot and tables, so a Scene must stay where it was built and not be copied or moved.
struct Scene {
  r6m::Hud hud;
  r6m::HudShaders shaders;
  r6m::NetworkClient::Snapshot snapshot;
  r6m::WindowContext context;
  r6m::GameTables tables;
  r6app::WikiState wiki;
  r6app::WikiInputs in;
  // True only once the constructor has run to its end; the destructor reads it to know whether
  // there is a HUD to stop.
  bool ready = false;

  Scene() {
    std::map<std::string, std::vector<uint8_t>> files;
    // Each name is stored with .png added and gets a 4 × 4 solid image, so the run needs none of
    // the real art.
    for (const char* name :
         {"ui/wiki/icons/boss", "ui/wiki/icons/beast_norm", "ui/wiki/icons/map_map",
          "ui/hud/char_subtab", "ui/hud/char_subtab_active", "ui/hud/win_button", "ui/hud/win_field",
          "ui/hud/win_panel_thin", "ui/hud/char_section_header", "ui/hud/item_frame",
          "ui/hud/win_tab", "ui/hud/win_tab_active", "ui/hud/win_button_main"}) {
      files[std::string(name) + ".png"] = r6test::SolidPng(4, 4);
    }
    // Leaving here keeps ready false, so the benchmarks skip and the destructor does not stop a
    // HUD that failed to start.
    if (!r6bench::StartRecordingHud(hud, shaders, files, 1080)) return;
    context = r6bench::FullHdContext(hud, shaders, snapshot);
    tables.itemTableLooked = true;
    for (uint32_t v : {25040u, 71084u, 71085u, 50513u, 71032u}) tables.itemTable.items[v].icon = "icon/x";
    // FullHdContext sets no tables. They are attached after the assignment above, which replaces
    // the whole context.
    context.tables = &tables;
    // The lookups ignore their argument and give one fixed text, so the length of a name does not
    // vary with the vnum asked for.
    in.itemName = [](uint32_t) { return std::u32string(U"Pergamino de bendición"); };
    in.mobName = [](uint32_t) { return std::u32string(U"Segador"); };
    in.calendarEntry = [](const r6net::World::CalendarEvent&) {
      return std::make_pair(std::u32string(U"Doble experiencia"), std::u32string(U"18:00"));
    };
    for (uint32_t i = 0; i < 400; ++i) wiki.bestiaryMobs.emplace_back().vnum = 1000 + i;
    // Six events, an hour apart. The home page is filled for the time 1,700,003,000, which is
    // 3,000 s after the first one starts and 600 s before the second.
    for (int i = 0; i < 6; ++i) {
      r6net::World::CalendarEvent e;
      e.startTime = 1'700'000'000 + i * 3600;
      snapshot.calendar.push_back(e);
    }
    wiki.view.open = true;
    for (const auto& page : r6app::kWikiPages) wiki.view.tabTitles.push_back(page.title);
    wiki.view.tabIcons.assign(12, "");
    ready = true;
  }

  ~Scene() {
    if (ready) r6bench::StopRecordingHud(hud, shaders);
  }

  // Draws the view as it stands, with no update step before it, so what a benchmark sets by hand
  // is what the drawing gets. The buttons go in as well, and the benchmarks read figures such as
  // guideMaxScroll from them after the loop.
  void Frame() {
    r6app::DrawWiki(hud, 2, shaders, 1920, 1080, wiki.view, wiki.buttons);
    r6gfx::frame();
  }
};

void BM_EmptyFrame(benchmark::State& state) { r6bench::EmptyFrame<Scene>(state); }
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// The window's frame (tabs, trail, search field, panel) with an empty page:
// what every page below costs beside its own drawing.
void BM_FrameWithoutPage(benchmark::State& state) {
  // Built ahead of the loop, so setting up the HUD and its images is not timed. No page flag is
  // set here, unlike in the page benchmarks below.
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  for (auto _ : state) scene.Frame();
}
BENCHMARK(BM_FrameWithoutPage)->Unit(benchmark::kMicrosecond);

// The value is ×2 for every chip; fields not set here keep their defaults.
Chip MakeChip(int kind, std::u32string label, int link) {
  Chip c;
  c.kind = kind;
  c.label = std::move(label);
  c.value = U"\u00D72";
  c.linkKind = link;
  return c;
}

// Sections of steps, paragraphs, chips, notes, recipes, tables and boxes.
std::vector<Block> Guide300() {
  std::vector<Block> g;
  Block h;
  h.kind = 'H';
  h.title = U"Primeros pasos";
  h.style = 1;
  g.push_back(h);
  Block contents;
  contents.kind = 'C';
  for (int s = 1; s <= 10; ++s) contents.chips.push_back(MakeChip(5, U"Sección " + N(s), 0));
  g.push_back(contents);
  // One letter per block kind, twelve in all, so i % 12 never reaches the string's closing zero. T
  // comes up three times and P twice in each round.
  const char kinds[] = "SPTKPTFNRXBT";
  // The loop counts blocks, not passes: the heading and the contents are already in, so i runs
  // from 0 to 297 and the last block, 297 % 12 = 9, is an X.
  for (int i = 0; g.size() < 300; ++i) {
    Block b;
    b.kind = kinds[i % 12];
    // Runs from 1 to 9 and starts again: i = 8 gives 9, i = 9 gives 1.
    b.number = i % 9 + 1;
    b.title = U"Título del bloque " + N(i);
    b.body = U"Un párrafo de la guía que explica con calma lo que hay que hacer en este paso, " + N(i);
    // Texts and chip rows are marked as belonging to the step above them, which makes four of
    // every twelve blocks indented.
    b.indented = b.kind == 'T' || b.kind == 'K';
    b.stepContinues = b.indented;
    if (b.kind == 'K' || b.kind == 'F') {
      // k stops at 4, so these chips have the kinds 0 to 4; kind 5 is used for the plain words in
      // the contents, tables and boxes.
      for (int k = 0; k < 5; ++k) b.chips.push_back(MakeChip(k % 6, U"Objeto " + N(k), 1));
    }
    if (b.kind == 'R') {
      b.chips = {MakeChip(0, U"Piel", 1), MakeChip(0, U"Hilo", 1), MakeChip(0, U"Aguja", 1)};
      b.rows = {{MakeChip(0, U"Capa", 1), MakeChip(1, U"Sastre", 3)}};
      b.extra = U"60 %";
    }
    // Five copies of one row of three chips, with only the middle one linked.
    if (b.kind == 'X') b.rows.assign(5, {MakeChip(5, U"a", 0), MakeChip(0, U"b", 1), MakeChip(5, U"c", 0)});
    if (b.kind == 'B') {
      b.chips = {MakeChip(5, U"Fuerza", 0), MakeChip(5, U"Vida", 0)};
      // Only the first of the two chips gets a detail, so a box holds one entry with the longer
      // text and one without.
      b.chips[0].detail = U"Aumenta el daño de los golpes cuerpo a cuerpo.";
    }
    g.push_back(b);
  }
  return g;
}

void BM_GuidePageFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  scene.wiki.view.guideShown = true;
  scene.wiki.view.guide = Guide300();
  // Starts part of the way down, so the frame is not just the top of the guide.
  scene.wiki.view.scroll = 60;
  for (auto _ : state) scene.Frame();
  state.counters["digest"] = r6bench::FrameDigest();
  // Read after the loop, because nothing here sets it: it comes from the drawing.
  state.counters["rows"] = double(scene.wiki.buttons.guideMaxScroll);
}
BENCHMARK(BM_GuidePageFrame)->Unit(benchmark::kMicrosecond);

void BM_HomePageFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  scene.wiki.view.homeShown = true;
  for (auto _ : state) {
    // The fill is inside the loop, so this time covers filling and drawing together, while the
    // other pages draw a view filled once. The time passed in is fixed, so the run does not hang
    // on the clock.
    r6app::FillWikiHome(scene.wiki, scene.context, scene.in, 1'700'003'000);
    scene.Frame();
  }
  state.counters["digest"] = r6bench::FrameDigest();
}
BENCHMARK(BM_HomePageFrame)->Unit(benchmark::kMicrosecond);

r6app::WikiView::EventCard Card(int id) {
  r6app::WikiView::EventCard c;
  c.id = id;
  c.title = U"Doble experiencia " + N(id);
  c.about = U"Durante el evento todos los monstruos dan el doble de experiencia en todos los mapas del reino.";
  c.infoA = U"Canal 1";
  c.infoB = U"Todos los reinos";
  c.highlight = U"x2";
  c.time = U"18:00";
  c.timeNote = U"en 2 h";
  // Card 3 falls in the list of current events and card 25 in the coming ones, so the two opened
  // cards sit in different lists.
  c.expanded = id == 3 || id == 25;
  c.live = id < 4;
  return c;
}

void BM_EventsPageFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  r6app::WikiView& v = scene.wiki.view;
  v.eventsShown = true;
  // Cards 0 to 3 go to now, 4 to 19 to later and 20 to 39 to coming: 4, 16 and 20 cards. The first
  // limit must agree with live in Card and with the count and text set below.
  for (int i = 0; i < 40; ++i) (i < 4 ? v.events.now : i < 20 ? v.events.later : v.events.coming).push_back(Card(i));
  for (int i = 0; i < 7; ++i) v.events.days.push_back({U"Lunes", U"3 eventos", i == 0, false});
  v.events.liveCount = 4;
  v.events.liveText = U"4 activos ahora";
  v.scroll = 3;
  for (auto _ : state) scene.Frame();
  state.counters["digest"] = r6bench::FrameDigest();
}
BENCHMARK(BM_EventsPageFrame)->Unit(benchmark::kMicrosecond);

void BM_BestiaryPageFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  r6app::WikiView& v = scene.wiki.view;
  v.bestiaryShown = true;
  v.levelNames = {U"Todos", U"1–30", U"31–60", U"61–90", U"91–120", U"120+"};
  v.typeName = U"Todos";
  v.mapFilterName = U"Todos";
  for (int r = 0; r < 12; ++r) {
    r6app::WikiView::Row row;
    for (int i = 0; i < 7; ++i) {
      r6app::WikiView::Card c;
      // Name, level and index all come from r * 7 + i, so the 84 cards run from 0 to 83 without
      // repeats; the first card of each row is a boss.
      c.name = U"Lobo gris salvaje del bosque " + N(r * 7 + i);
      c.level = r * 7 + i;
      c.index = r * 7 + i;
      c.boss = i == 0;
      row.cards.push_back(c);
    }
    v.rows.push_back(row);
  }
  // The view holds only 12 rows but reports 40, as a list does when it is longer than the part
  // being shown.
  v.rowCount = 40;
  for (auto _ : state) scene.Frame();
  state.counters["digest"] = r6bench::FrameDigest();
  state.counters["columns"] = double(scene.wiki.buttons.columns);
}
BENCHMARK(BM_BestiaryPageFrame)->Unit(benchmark::kMicrosecond);

void BM_MapPageFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  r6app::WikiView& v = scene.wiki.view;
  v.mapsShown = true;
  r6app::WikiView::AtlasPage& m = v.map;
  m.name = U"Valle de los Lobos";
  m.description = U"Un valle frío al norte del reino, lleno de lobos y osos que bajan de las montañas.";
  m.chips = {U"Nv 20-40", U"Reino rojo", U"Mazmorra"};
  m.ranges = {U"1-20", U"21-40", U"41-60", U"61+"};
  for (int i = 0; i < 8; ++i) {
    r6app::WikiView::AtlasMob mob;
    mob.name = U"Lobo " + N(i);
    mob.level = 20 + i;
    mob.index = i;
    for (int d = 0; d < 4; ++d) mob.drops.push_back({"icon/x", U"Piel de lobo", 100 + d, 1, U"5 %"});
    (i < 6 ? m.monsters : m.bosses).push_back(mob);
  }
  // Set by hand to match the split above: of eight creatures, i = 0 to 5 are monsters, 6 and 7
  // bosses. Change them together.
  m.monsterCount = 6;
  m.bossCount = 2;
  for (auto _ : state) scene.Frame();
  state.counters["digest"] = r6bench::FrameDigest();
}
BENCHMARK(BM_MapPageFrame)->Unit(benchmark::kMicrosecond);

void BM_LoadGuide2000Lines(benchmark::State& state) {
  std::string file = "TITLE\tPrimeros pasos\nBANNER\t\n";
  const char* lines[] = {"SECTION\tEl comienzo", "STEP\tHabla con el guardia",
                         "TEXT\tUn párrafo de texto que explica el paso con bastante detalle.",
                         "CHIPS\titem:100|×2;mob:101;npc:20011;map:MAP_A1;page:equipment",
                         "FLOW\titem:100;+;item:200;>;item:300", "NOTE\timp|Ojo:|no olvides la poción",
                         "BOXES\tFuerza|10|Más daño;Vida|5|Más vida", "RECIPE\t7", "TABLE\tNivel|Objeto|Mapa",
                         "ROW\t10|item:100|map:MAP_A1"};
  // Adds 2,000 lines after the title and banner, each of the ten forms 200 times.
  for (int i = 0; file.size() < 10 || i < 2000; ++i) file += std::string(lines[i % 10]) + "\n";
  r6app::WikiSources sources;
  // Recipe 7, creature 20011, mob 101 and map MAP_A1 are the ones named in the lines above, so
  // those references have something to find.
  sources.wikiRecipes[7].materials = {{100, 1}, {200, 3}};
  sources.wikiNpcs[20011].maps = {"MAP_A1"};
  std::vector<r6app::BestiaryMob> bestiary(300);
  // Every entry but number 40 gets a vnum the guide does not ask for, so mob:101 can match only
  // there. The map keys do the same with MAP_A1 at 50.
  for (auto& m : bestiary) m.vnum = 7;
  bestiary[40].vnum = 101;
  std::vector<std::vector<std::string>> keys(60, {"MAP_X"});
  keys[50] = {"MAP_A1"};
  std::vector<std::u32string> names(60, U"Aldea");
  std::vector<std::u32string> titles(12, U"Página");
  r6app::WikiGuideLookups look;
  look.itemIcon = [](uint32_t) { return std::string("icon/x"); };
  look.itemName = [](uint32_t) { return std::u32string(U"Objeto"); };
  look.mobName = [](uint32_t) { return std::u32string(U"Lobo"); };
  look.mapName = [](const std::string&) { return std::u32string(U"Aldea"); };
  look.tr = [](const std::u32string& t) { return t; };
  // The lookups hold pointers to these locals, which must therefore outlive every parse in the
  // loop.
  look.sources = &sources;
  look.bestiary = &bestiary;
  look.mapKeys = &keys;
  look.mapNames = &names;
  look.pageTitles = &titles;
  for (auto _ : state) {
    auto blocks = r6app::ParseWikiGuide(file, look);
    benchmark::DoNotOptimize(blocks.data());
  }
}
BENCHMARK(BM_LoadGuide2000Lines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
