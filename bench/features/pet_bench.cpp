// The level-up pet window on the recording renderer: a pet with three
// bonuses, fifteen skill cells and seven items to evolve refilled and drawn
// every frame, beside an empty frame; the growth-pet lines of 100 tooltips. Needs Debian's DejaVu fonts.
// Run: build/bench/features/r6_pet_bench
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "base/look.h"
#include "bench/features/window_scene.h"
#include "bench/ui/recording_hud.h"
#include "features/pets_games/growth_pet.h"
#include "features/pets_games/pet.h"
#include "gfx/gfx.h"
#include "tests/support/png_bytes.h"
#include "ui/tables/game_tables.h"

namespace {

const char* const kArt[] = {
    "ui/hud/win_panel",         "ui/hud/win_title_bar",     "ui/hud/win_close",
    "ui/hud/win_cell",          "ui/hud/win_cell_selected", "ui/hud/win_value_plate",
    "ui/hud/win_slider_track",  "ui/hud/win_slider_fill",   "ui/hud/win_separator",
    "ui/hud/win_button_main",   "ui/hud/win_plus",          "ui/hud/char_section_header",
    "ui/hud/char_stat_row",     "ui/hud/pet/skill_4"};

// Holds one pet in inventory cell 5, the cell that BM_PetFrame passes to UpdatePet. As ready is
// set last, a failed start skips both the benchmark and the destructor's stop call.
struct Scene {
  r6m::Hud hud;
  r6m::HudShaders shaders;
  r6m::GameTables tables;
  r6m::NetworkClient::Snapshot snapshot;
  r6m::WindowContext context;
  r6app::PetView view;
  r6app::PetButtons buttons;
  r6app::PetInputs inputs;
  bool ready = false;

  Scene() {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const char* name : kArt) files[std::string(name) + ".png"] = r6test::SolidPng(16, 16);
    // One 32x64 picture, twice as tall as wide to fit the pet's size of 2. Every item in this file
    // that needs an icon points to it.
    files["icons/icon/pet.png"] = r6test::SolidPng(32, 64, 0xC0C0C0FF);
    if (!r6bench::StartRecordingHud(hud, shaders, files, 720)) return;
    r6m::gDesktopPoint = 0;
    context = r6bench::FullHdContext(hud, shaders, snapshot);
    context.tables = &tables;
    tables.itemTableLooked = true;
    tables.gameStrings.looked = true;
    // The values are printf-style formats: %d takes the bonus and %% prints one percent sign, so a
    // value of 10 in the critical line reads "+10%".
    tables.gameStrings.table = {{"TOOLTIP_MAX_HP", "Vida máx. +%d"},
                                {"TOOLTIP_APPLY_ATTBONUS_MONSTER", "Fuerte contra monstruos +%d%%"},
                                {"TOOLTIP_APPLY_CRITICAL_PCT", "Golpe crítico +%d%%"},
                                {"TOOLTIP_STR", "Fuerza +%d"}};
    r6m::ItemInfo& pet = tables.itemTable.items[53001];
    pet.type = "ITEM_PET";
    pet.icon = "icon/pet";
    pet.size = 2;
    // Gives an icon to each item named in any evolution stage, so the row of needed items has
    // pictures whichever stage the pet is in.
    for (const auto& stage : r6app::kEvolveNeeds) {
      for (const auto& [vnum, count] : stage) tables.itemTable.items[vnum].icon = "icon/pet";
    }
    r6net::InventoryItem& item = snapshot.inventory[5];
    item.vnum = 53001;
    item.count = 1;
    // The first socket is 1000000 above the serverNow set further down. The two numbers belong
    // together: changing one alone changes that distance.
    item.sockets = {2000000000, 50, 1000000, 1, 0, 10, 15, 20};
    for (size_t i = 0; i < 15; ++i) {
      // Cells 0 to 9 get type 4, the one skill picture listed in kArt, and cells 10 to 14 get type
      // 99. The values run from 1 to 15.
      item.attrType[i] = i < 10 ? 4 : 99;
      item.attrValue[i] = int16_t(i + 1);
    }
    inputs.itemName = [](uint32_t) { return std::u32string(U"Rovezedi"); };
    inputs.mobName = [](uint32_t) { return std::u32string(U"Lobo gris"); };
    inputs.serverNow = 1999000000;
    view.open = true;
    ready = true;
  }
  ~Scene() {
    if (ready) r6bench::StopRecordingHud(hud, shaders);
  }
};

void BM_EmptyFrame(benchmark::State& state) { r6bench::EmptyFrame<Scene>(state); }
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_PetFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  for (auto _ : state) {
    // Refilling the view is part of the measured work, and it precedes DrawPet because the drawing
    // reads that view.
    r6app::UpdatePet(scene.view, scene.context, scene.inputs, 5, 0);
    r6app::DrawPet(scene.hud, 2, scene.shaders, 1280, 720, scene.view, scene.buttons);
    r6gfx::frame();
  }
  state.counters["skills"] = double(scene.buttons.skills.size());
}
BENCHMARK(BM_PetFrame)->Unit(benchmark::kMicrosecond);

// The four growth-pet windows refilled and drawn every frame, the main
// window on its info page, a full feeding grid and the name window, with
// the hover tooltip of a grid cell.
void BM_PetOfficialWindows(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  r6m::ItemInfo& growth = scene.tables.itemTable.items[55701];
  growth.icon = "icon/pet";
  growth.size = 1;
  // Copies the finished entry, so the item shown in the name window has an icon and a size too.
  scene.tables.itemTable.items[55401] = growth;
  r6net::InventoryItem& pet = scene.snapshot.inventory[10];
  pet.vnum = 55701;
  pet.count = 1;
  // The seventh socket packs several fields: 3 in the low four bits, 5 in the next four, 1 in bit
  // 8 and 3 from bit 9 up, which makes 3 + 80 + 256 + 1536 = 1875. The sixth is thirty days in
  // seconds.
  pet.sockets = {1800000000, 60, 1000, 100, 1600000000, 86400 * 30, 3 | (5 << 4) | (1 << 8) | (3 << 9), 0};
  pet.attrValue = {1250, 300, -10, 5, 10, 20};
  pet.attrType = {0, 0, 0, 10, 6, 23};
  r6app::PetOfficialState s;
  s.systemMode = 2;
  s.mainOpen = true;
  s.subWindow = 0;
  // Fills all nine grid slots from inventory cells 20 to 28. The state keeps both the cell and the
  // item number of each slot, so the two arrays and the inventory have to agree.
  for (int32_t i = 0; i < 9; ++i) {
    r6net::InventoryItem& food = scene.snapshot.inventory[20 + i];
    food.vnum = 53001;
    food.count = 3;
    s.subCells[size_t(i)] = 20 + i;
    s.subNumbers[size_t(i)] = 53001;
  }
  scene.snapshot.inventory[30].vnum = 55401;
  scene.snapshot.inventory[30].count = 1;
  s.nameOpen = true;
  s.nameCell = 30;
  s.nameText = U"Lobo";
  s.message = U"Hecho.";
  s.messageWindow = 1;
  s.messageTime = 0;
  r6app::PetOfficialInputs in;
  in.petCell = 10;
  // Lies midway between the two large socket values, 1600000000 and 1800000000, 100000000 from
  // each.
  in.serverNow = 1700000000;
  in.desktopPointer = true;
  // Compares addresses, not positions: only the box stored as slot 4 in s.buttons counts as
  // hovered. This works as long as the windows ask about that very object; a copy of the box would
  // not match. The lambda refers to s, which must outlive it.
  in.pointerOver = [&s](const r6m::Box& box) { return &box == &s.buttons.subSlots[4]; };
  // Returns six fixed lines whatever the item is, so the figure covers laying out and drawing a
  // tooltip but not composing a real item's text.
  in.itemTooltip = [](const r6net::InventoryItem&, r6m::TooltipLines& lines, float& width) {
    for (int k = 0; k < 6; ++k) {
      r6m::TooltipLine line;
      line.text = U"Comida de mascota";
      lines.push_back(line);
    }
    width = 220;
  };
  for (auto _ : state) {
    // The last argument stays at 1, so every iteration draws the same moment.
    r6app::DrawPetOfficialWindows(s, scene.context, in, true, 1);
    r6gfx::frame();
  }
  // A zero here would show that the hover never reached the grid cell and the tooltip went
  // unmeasured.
  state.counters["tooltip"] = double(s.tooltip.size());
}
BENCHMARK(BM_PetOfficialWindows)->Unit(benchmark::kMicrosecond);

// The growth-pet lines of 100 pets' tooltips (every group written).
void BM_PetOfficialTooltip100(benchmark::State& state) {
  // No Scene is built: this measures only the writing of text lines, without renderer or fonts.
  r6app::PetOfficialState s;
  s.systemMode = 2;
  std::vector<r6net::InventoryItem> pets(100);
  for (size_t i = 0; i < pets.size(); ++i) {
    r6net::InventoryItem& p = pets[i];
    // The numbers run from 55701 to 55799; the hundredth pet wraps round to 55701.
    p.vnum = 55701 + uint32_t(i % 99);
    // The field at bit 4 runs from 1 to 8 and fits its four bits: for i = 7 it is 8 << 4 = 128,
    // still below the flag at bit 8. A ninth value range beyond 15 would spill into that flag.
    p.sockets = {1800000000, int32_t(i), 1000, 100, 1600000000, 86400 * 30,
                 int32_t(2 | ((1 + i % 8) << 4) | (1 << 8) | (3 << 9)), 0};
    p.attrValue = {1250, 300, int16_t(i), 5, 10, 20};
    p.attrType = {0, 0, 0, uint8_t(1 + i % 23), 10, 23};
  }
  r6m::TooltipLines lines;
  for (auto _ : state) {
    for (const r6net::InventoryItem& p : pets) {
      // Without this the lines of all pets would pile up over the iterations, and memory growth
      // would be measured too.
      lines.clear();
      r6app::PetOfficialTooltip(s, p, nullptr, 1700000000, lines);
    }
    benchmark::DoNotOptimize(lines.data());
  }
  // The list is emptied before each pet, so this is the line count of the last pet alone, not of
  // the hundred.
  state.counters["lines"] = double(lines.size());
}
BENCHMARK(BM_PetOfficialTooltip100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
