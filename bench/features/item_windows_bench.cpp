// The bag sort's planning step and the chests, trade and refine windows'
// share of a HUD frame on the recording renderer; the crafting window's
// refresh over 300 recipes beside one walk over the items it counts, the
// cube, crafting, bonus and switchbot windows drawn, and the dragon-soul
// window with its refine and sash windows in both looks. The sort step on a full
// 180-cell bag of mixed heights is read beside copying that bag's map (what
// a frame's snapshot does anyway); the windows refreshed and drawn
// beside a frame that draws nothing. Needs Debian's DejaVu fonts.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "app/hud/window_context.h"
#include "bench/ui/recording_hud.h"
#include "features/items/attr67.h"
#include "features/items/cube.h"
#include "features/items/cube_renewal.h"
#include "features/items/dragon_soul.h"
#include "features/items/dragon_soul_refine.h"
#include "features/items/exchange.h"
#include "features/items/inventory_sort.h"
#include "features/items/items_state.h"
#include "features/items/refine.h"
#include "features/items/safebox.h"
#include "features/items/sash.h"
#include "features/items/switchbot.h"
#include "gfx/recording.h"
#include "tests/support/png_bytes.h"
#include "net/world_records.h"
#include "ui/tables/game_tables.h"
#include "world/name_tags.h"

namespace {

// A full bag of four pages but its last row: columns of three-cell spears,
// two-cell swords and potions in four kinds and counts, few where they sort
// to; the empty row lets the step find a move.
void FillBag(r6m::GameTables& tables, std::map<int32_t, r6net::InventoryItem>& bag) {
  auto& t = tables.itemTable.items;
  // Assigning {} makes the entry, or clears one that is there, so that just the fields set here
  // differ from the defaults. The six kinds share the icon name "i".
  t[1] = {};
  t[1].type = "ITEM_WEAPON", t[1].size = 2, t[1].icon = "i";
  t[2] = {};
  t[2].type = "ITEM_WEAPON", t[2].size = 3, t[2].icon = "i";
  // Odd vnums (3 and 5) are usable items and even ones (4 and 6) materials, so the one-cell items
  // fall into two types.
  for (uint32_t v = 3; v < 7; ++v) {
    t[v] = {};
    t[v].type = v % 2 ? "ITEM_USE" : "ITEM_MATERIAL", t[v].size = 1, t[v].icon = "i";
  }
  tables.inventoryLayout.bagCells = 180;
  for (int page = 0; page < 4; ++page) {
    for (int row = 0; row < 9; ++row) {
      for (int col = 0; col < 5; ++col) {
        const int cell = page * 45 + row * 5 + col;
        // Cells 175 to 179, the last row of the fourth page, stay empty.
        if (cell >= 175) continue;
        r6net::InventoryItem item;
        // Seven times the cell, modulo 5, depends on the column alone, so the counts run 1, 3, 5,
        // 2, 4 across a row.
        item.count = uint32_t(1 + (cell * 7) % 5);
        // A spear needs its lowest cell, two rows down, to lie before 175. On the last page the
        // one at row 6 would start at 169 and end at 179, so cell 169 gets a potion of vnum 5
        // instead and cell 174 one of vnum 6.
        if (col == 4 && row % 3 == 0 && cell + 10 < 175) item.vnum = 2;
        else if (col == 4 && row % 3 == 0) item.vnum = 5;
        else if (col == 4 && cell > 170) item.vnum = 6;
        else if (col == 4) continue;
        else if (col == 3 && row % 2 == 0 && row < 8) item.vnum = 1;
        else if (col == 3 && row % 2 == 1) continue;
        else item.vnum = uint32_t(3 + (cell * 13) % 4);
        // Tall items are stored at their top cell only; the cells they cover are skipped above.
        // The bag ends with 137 records over 175 filled cells.
        bag[cell] = item;
      }
    }
  }
}

void BM_CopyBag(benchmark::State& state) {
  r6m::GameTables tables;
  std::map<int32_t, r6net::InventoryItem> bag, copy;
  FillBag(tables, bag);
  for (auto _ : state) {
    // From the second iteration on, the target already holds a bag of the same size, so this times
    // assigning over a map rather than filling an empty one.
    copy = bag;
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_CopyBag)->Unit(benchmark::kMicrosecond);

// One planning step of a running sort, re-armed every time so each
// iteration plans the whole layout anew.
void BM_SortPlanningStep(benchmark::State& state) {
  r6m::GameTables tables;
  r6m::NetworkClient::Snapshot snapshot;
  snapshot.inGame = true;
  FillBag(tables, snapshot.inventory);
  r6app::ItemsState items;
  r6m::WindowContext c;  // no chat: a stop's line is not kept
  c.snapshot = &snapshot;
  c.tables = &tables;
  int moves = 0;
  for (auto _ : state) {
    r6app::ArmSort(items.inventory, -1, 0);
    r6app::UpdateSort(items.inventory, c, {}, 1);
    // Adds one when the step has chosen a cell to move from. Divided by the iterations below, 1
    // means that each planning step found a move, and less that some ended without one.
    moves += items.inventory.sort.sortFrom >= 0;
  }
  state.counters["moved"] = double(moves) / double(state.iterations());
  // Planned once more outside the timed loop, straight on the bag, to show which result the
  // planner gives for this layout.
  state.counters["outcome"] =
      double(r6app::PlanSortStep(snapshot.inventory, 180, {}, tables.itemTable).outcome);
  state.counters["items"] = double(snapshot.inventory.size());
}
BENCHMARK(BM_SortPlanningStep)->Unit(benchmark::kMicrosecond);

// The shared stage of the window benchmarks: a HUD, the tables, and a snapshot with the bag, both
// chests, an open trade and a refine offer. By default it has no picture files; the dragon-soul
// runs pass their own. The windows' states live in items, which the benchmarks open or fill
// further after checking ready.
struct Scene {
  r6m::Hud hud;
  r6m::HudShaders shaders;
  r6m::GameTables tables;
  r6m::NetworkClient::Snapshot snapshot;
  r6m::HudState hudState;
  r6m::NameTags names;
  r6net::Entity player;
  r6app::ItemsState items;
  bool ready = false;

  explicit Scene(const std::map<std::string, std::vector<uint8_t>>& files = {}) {
    // On failure the snapshot stays empty and ready false, which also keeps the destructor from
    // stopping a HUD that never started.
    if (!r6bench::StartRecordingHud(hud, shaders, files, 1080, r6gfx::RendererType::Recording, 1920)) return;
    FillBag(tables, snapshot.inventory);
    snapshot.inGame = true;
    snapshot.safebox.size = 27;
    snapshot.safebox.generation = 1;
    // Must come after FillBag, because the chests and the trade below are filled with copies of
    // the bag's items.
    for (int pos = 0; pos < 45; pos += 2) snapshot.safebox.items[pos] = snapshot.inventory[pos];
    snapshot.mall.size = 9;
    snapshot.mall.generation = 1;
    for (int pos = 0; pos < 45; pos += 3) snapshot.mall.items[pos] = snapshot.inventory[pos];
    snapshot.exchange.open = true;
    snapshot.exchange.targetVid = 7;
    // Uses slots 0, 2, 4, 6, 8 and 10 on either side, with my items taken from the even bag cells
    // and the partner's from the cells next to them.
    for (int k = 0; k < 12; k += 2) {
      snapshot.exchange.mine.items[size_t(k)] = snapshot.inventory[k];
      snapshot.exchange.theirs.items[size_t(k)] = snapshot.inventory[k + 1];
    }
    snapshot.exchange.mine.gold = 1500;
    snapshot.exchange.theirs.gold = 123456789;
    snapshot.refineOffer.sequence = 1;
    // FillBag puts vnum 3 in cell 0, so the offer turns a 3 into a 4. Its materials, vnums 3 and
    // 5, are kinds from the same bag.
    snapshot.refineOffer.cell = 0;
    snapshot.refineOffer.resultVnum = 4;
    snapshot.refineOffer.cost = 50000;
    snapshot.refineOffer.probability = 60;
    snapshot.refineOffer.materials = {{3, 2}, {5, 1}};
    ready = true;
  }
  ~Scene() {
    if (ready) r6bench::StopRecordingHud(hud, shaders);
  }

  // The context holds plain pointers into this scene, so it must not be used after the scene is
  // gone. Changes made to the snapshot later are seen through it.
  r6m::WindowContext Context() {
    r6m::WindowContext c;
    c.hud = &hud;
    c.shaders = &shaders;
    c.view = 2;
    c.width = c.windowWidth = 1920;
    c.height = c.windowHeight = 1080;
    c.snapshot = &snapshot;
    c.tables = &tables;
    return c;
  }
};

BENCHMARK(r6bench::EmptyFrame<Scene>)->Name("BM_EmptyFrame")->Unit(benchmark::kMicrosecond);

void BM_ChestsTradeAndRefine(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  const r6m::WindowContext c = scene.Context();
  // Writes no lines, so composing tooltip text is not part of this time.
  const auto tooltip = [](const r6net::InventoryItem&, r6m::TooltipLines&, float&) {};
  int draws = 0;
  for (auto _ : state) {
    // Each window is refreshed just before it is drawn, and one frame() call closes them all, so
    // the time is that of a frame with the four windows up.
    r6app::UpdateRefine(scene.items.refine, c, scene.names, tooltip);
    r6app::DrawRefine(scene.items.refine, c, false);
    r6app::UpdateSafebox(scene.items.safebox, scene.items.inventory.view, c,
                         scene.hudState.question, scene.hudState, scene.player, {});
    r6app::DrawSafebox(scene.items.safebox, c);
    r6app::UpdateExchange(scene.items.exchange, scene.items.inventory.view, c, scene.player,
                          scene.hudState, tooltip);
    r6app::DrawExchange(scene.items.exchange, scene.items.inventory.view,
                        scene.items.inventory.look, c);
    r6gfx::frame();
    draws = int(r6gfx::rec::lastFrame()->draws.size());
  }
  // The flags add up as 0 or 1: a result of 4 says that both chests, the trade and the refine
  // window were open, and less that part of the work was missing.
  state.counters["open"] =
      double(scene.items.safebox.storage.view.open + scene.items.safebox.mall.view.open +
             scene.items.exchange.view.open + scene.items.refine.view.open);
  state.counters["submits"] = double(draws);
}
BENCHMARK(BM_ChestsTradeAndRefine)->Unit(benchmark::kMicrosecond);

// 300 recipes of five materials each over a full bag and five full special
// storages of 180 cells.
void FillCrafting(r6app::ItemsState& items, r6m::NetworkClient::Snapshot& snapshot) {
  for (int kind = 1; kind <= 5; ++kind) {
    for (int cell = 0; cell < 180; ++cell) {
      r6net::InventoryItem& item = snapshot.specialStorages[kind][cell];
      // Adding the kind shifts the order from one storage to the next: cell 0 holds vnum 4 in
      // storage 1 and vnum 5 in storage 2. The vnums stay within 3 to 6, the ones the recipes ask
      // for.
      item.vnum = uint32_t(3 + (cell + kind) % 4);
      item.count = uint32_t(1 + cell % 7);
    }
  }
  for (int i = 0; i < 300; ++i) {
    r6app::CraftRecipe recipe;
    recipe.resultVnum = uint32_t(1 + i % 2);
    recipe.resultCount = 1;
    recipe.multi = i % 2 == 0;
    // The fifth material repeats one of the first four, so a vnum stands twice in a recipe: recipe
    // 0 asks for one of vnum 3 and then five more of it.
    recipe.materialVnum = {3, 4, 5, 6, uint32_t(3 + i % 4)};
    recipe.materialCount = {1, 2, 3, 4, 5};
    recipe.cost = 100000;
    // The three categories take turns, which gives each of them 100 recipes.
    recipe.category = i % 3 == 0 ? "SASH" : i % 3 == 1 ? "WEAPON110" : "POCIONES";
    items.crafting.craftRecipes.push_back(recipe);
  }
  items.crafting.view.open = true;
  items.crafting.view.selected = 7;
}

// What the refresh must walk at least once: every bag and storage item.
void BM_WalkCraftingItems(benchmark::State& state) {
  Scene scene;
  FillCrafting(scene.items, scene.snapshot);
  for (auto _ : state) {
    int64_t sum = 0;
    for (const auto& [cell, item] : scene.snapshot.inventory) sum += item.count;
    for (const auto& [kind, storage] : scene.snapshot.specialStorages) {
      for (const auto& [cell, item] : storage) sum += item.count;
    }
    // Using the sum keeps the compiler from dropping the walk, whose result nothing else reads.
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_WalkCraftingItems)->Unit(benchmark::kMicrosecond);

void BM_CraftingRefresh(benchmark::State& state) {
  Scene scene;
  FillCrafting(scene.items, scene.snapshot);
  const r6m::WindowContext c = scene.Context();
  for (auto _ : state) {
    r6app::UpdateCubeRenewal(scene.items.crafting, c, scene.names, 0, 0);
    // Makes the refreshed rows count as used. Nothing is drawn here, so the time is the refresh
    // alone, to be read beside the plain walk above.
    benchmark::DoNotOptimize(scene.items.crafting.view.rows.data());
  }
  state.counters["rows"] = double(scene.items.crafting.view.rows.size());
}
BENCHMARK(BM_CraftingRefresh)->Unit(benchmark::kMicrosecond);

// The four windows drawn: the cube, crafting, the sixth-and-seventh bonus and
// the switchbot with two filled slots and the selected one's bonuses.
void BM_DrawCubeCraftingBonusAndSwitchbot(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  FillCrafting(scene.items, scene.snapshot);
  const r6m::WindowContext c = scene.Context();
  r6app::ItemsState& items = scene.items;
  // The windows are opened by setting their flags, without the clicks or server messages that
  // would open them in play.
  items.cube.view.open = true;
  items.cube.cubeRecipes[1].resize(10);
  for (int32_t i = 0; i < 8; ++i) items.cube.cubeCells[i] = i;
  items.attr67.view.open = true;
  items.attr67.registered = 0;
  // Slots 0 and 2 get the two-cell weapon of FillBag with five of its seven bonuses set; slot 1
  // between them stays empty.
  for (int slot : {0, 2}) {
    r6net::InventoryItem& item = scene.snapshot.switchbotItems[slot];
    item.vnum = 1;
    item.count = 1;
    item.attrType = {1, 2, 3, 4, 5, 0, 0};
    item.attrValue = {10, 20, 30, 40, 50, 0, 0};
  }
  items.switchbot.view.open = true;
  items.switchbot.wanted[0][0][0] = {1, 5};
  // Refreshed once: the refreshes have figures of their own; this one is the drawing.
  r6app::UpdateCube(items.cube, c, 0, 0);
  r6app::UpdateCubeRenewal(items.crafting, c, scene.names, 0, 0);
  r6app::UpdateAttr67(items.attr67, items.inventory.view, c, scene.names, 0, 0);
  r6app::UpdateSwitchbot(items.switchbot, items.inventory.view, c, scene.names);
  int draws = 0;
  for (auto _ : state) {
    // The four windows go into one frame in a fixed order, and the submit count below covers them
    // together.
    r6app::DrawCube(items.cube, items.inventory.look, c, 1);
    r6app::DrawCubeRenewal(items.crafting, c);
    r6app::DrawAttr67(items.attr67, items.inventory.look, c, 1);
    r6app::DrawSwitchbot(*c.hud, c.view, *c.shaders, c.width, c.height, items.switchbot.view,
                         items.switchbot.buttons);
    r6gfx::frame();
    draws = int(r6gfx::rec::lastFrame()->draws.size());
  }
  state.counters["open"] =
      double(items.cube.view.open + items.crafting.view.open + items.attr67.view.open +
             items.switchbot.view.open);
  state.counters["submits"] = double(draws);
}
BENCHMARK(BM_DrawCubeCraftingBonusAndSwitchbot)->Unit(benchmark::kMicrosecond);


// The switchbot's refresh alone: two filled slots and the change items
// counted over the bag and five full special storages.
void BM_SwitchbotRefresh(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  FillCrafting(scene.items, scene.snapshot);
  const r6m::WindowContext c = scene.Context();
  for (int slot : {0, 2}) {
    r6net::InventoryItem& item = scene.snapshot.switchbotItems[slot];
    item.vnum = 1;
    item.count = 1;
    item.attrType = {1, 2, 3, 4, 5, 0, 0};
    item.attrValue = {10, 20, 30, 40, 50, 0, 0};
  }
  scene.items.switchbot.view.open = true;
  for (auto _ : state) {
    // No frame is ended in this loop, so neither drawing nor the renderer's own work enters the
    // figure.
    r6app::UpdateSwitchbot(scene.items.switchbot, scene.items.inventory.view, c, scene.names);
  }
  state.counters["lines"] = double(scene.items.switchbot.view.lines.size());
}
BENCHMARK(BM_SwitchbotRefresh)->Unit(benchmark::kMicrosecond);

// The dragon-soul window with 32 page stones, six deck stones and the
// selected stone's tooltip, its refine window holding a stone, and the sash
// window with its three cells: refreshed and drawn as one frame, in the
// classic look and, with the kit's panel art, the kit look.
void DragonSoulRefineAndSash(benchmark::State& state, bool kit) {
  std::map<std::string, std::vector<uint8_t>> files;
  std::string sheet;
  int n = 0;
  for (const char* name :
       {"dragonsoul/dragon_soul_bg", "dragonsoul/deck1_1", "dragonsoul/deck1_3", "dragonsoul/deck2_1",
        "dragonsoul/deck2_3", "dragonsoul/tap01", "dragonsoul/s_button01", "dragonsoul/s_button03",
        "dragonsoul/m_button01", "dragonsoul/m_button03", "dragonsoul/dragon_soul_refine_bg",
        "dragonsoul/button_01", "dragonsoul/button_03", "dragonsoul/l_button01", "dragonsoul/cap",
        "acce/acce_combine", "public/middle_button_01", "public/close_button_01"}) {
    // Numbered files keep the slashes of the sprite names out of the paths. The sheet line made
    // below ties the name back to its picture.
    const std::string file = "bench/" + std::to_string(n++) + ".png";
    files["ui/" + file] = r6test::SolidPng(32, 32, 0x604830FF);
    sheet += std::string(name) + " " + file + " 0 0 32 32 32 32\n";
  }
  files["ui/pc/sprites.txt"] = std::vector<uint8_t>(sheet.begin(), sheet.end());
  // Serves the icon name "i", which FillBag and the stones and sashes below all use.
  files["icons/i.png"] = r6test::SolidPng(32, 32, 0xC0C0C0FF);
  // This one picture is the whole difference between the two looks' setups.
  if (kit) files["ui/hud/win_panel.png"] = r6test::SolidPng(32, 32, 0x806040FF);
  Scene scene(files);
  if (!scene.ready) return state.SkipWithError("no scene");
  const r6m::WindowContext c = scene.Context();
  r6app::ItemsState& items = scene.items;
  auto& t = scene.tables.itemTable.items;
  // Makes one stone kind for each of the six slots: 110001 is DS_SLOT1 and 110006 is DS_SLOT6. The
  // loops below hand these vnums out again.
  for (int n = 1; n <= 6; ++n) {
    r6m::ItemInfo& info = t[uint32_t(110000 + n)];
    info.type = "ITEM_DS", info.subtype = "DS_SLOT" + std::to_string(n), info.icon = "i";
  }
  // Copies the first stone's type and icon, then clears the subtype, so this item belongs to none
  // of the six slots.
  t[113300] = t[110001];
  t[113300].subtype = "";
  t[85001] = {};
  t[85001].type = "ITEM_COSTUME", t[85001].subtype = "COSTUME_SASH", t[85001].icon = "i";
  t[85001].size = 2;
  r6m::NetworkClient::Snapshot& s = scene.snapshot;
  s.timedAffects[{r6app::kDragonSoulQualified, 0}] = {};
  s.timedAffects[{r6app::kDragonSoulQualified + 1, 0}] = {};
  for (int32_t i = 0; i < 32; ++i) {
    r6net::InventoryItem& stone = s.dragonSoulInventory[r6app::DragonSoulCell(0, 0, i)];
    // The kinds take turns, so the 32 stones hold six each of 110001 and 110002 and five each of
    // the other four.
    stone.vnum = uint32_t(110001 + i % 6), stone.count = 1, stone.sockets[0] = 100;
  }
  for (int32_t k = 0; k < 6; ++k) {
    r6net::InventoryItem& stone = s.inventory[r6app::DragonSoulDeckCell(c, 0, k)];
    stone.vnum = uint32_t(110001 + k), stone.count = 1, stone.sockets[0] = 100;
  }
  // Position 40 lies past the 32 stones placed above, so the item to refine doesn't replace one of
  // them.
  r6net::InventoryItem& refined = s.dragonSoulInventory[r6app::DragonSoulCell(0, 0, 40)];
  refined.vnum = 113300, refined.count = 1;
  // The sash events below name these two bag cells, 20 and 21, in word9, and 85001 in value11. The
  // numbers must be changed together.
  for (int32_t cell : {20, 21}) s.inventory[cell].vnum = 85001, s.inventory[cell].count = 1;
  r6app::ToggleDragonSoul(items.dragonSoul, c, scene.hudState.question);
  // Chosen after the toggle, so that opening the window can't reset it.
  items.dragonSoul.view.selectedPage = 3;
  s.soulRefineEvents.push_back({0, 0});
  // The order counts: the pushed event has to be read by this update before the stone is added to
  // the refine window.
  r6app::UpdateSoulRefine(items.soulRefine, items.dragonSoul.view, items.inventory.view, c);
  r6app::SoulRefineAdd(items.soulRefine, c, scene.hudState.question,
                       r6app::DragonSoulPosition(r6app::DragonSoulCell(0, 0, 40)), 113300);
  r6net::WorldRecords::SashEvent open, main, serve;
  open.flag = true;
  main.subheader = serve.subheader = 2;
  main.word9 = 20, serve.word9 = 21, serve.byte7 = 1, serve.value11 = 85001, serve.value3 = 500;
  s.sashEvents = {open, main, serve};
  // Takes in the three sash events once, outside the timed loop.
  r6app::UpdateSash(items.sash, items.inventory.view, c, scene.hudState.question, scene.names, 0, 0);
  // The events have been handled by now. Left in the snapshot, they would still be there for the
  // updates in the loop to meet on every frame.
  s.sashEvents.clear();
  s.soulRefineEvents.clear();
  // Drops any question the setup calls may have raised, so the loop starts without one.
  scene.hudState.question = {};
  const auto tooltip = [](const r6net::InventoryItem&, r6m::TooltipLines& lines, float& width) {
    for (const char32_t* text : {U"Piedra del dragón", U"Dureza +12", U"Defensa +40", U"Vida 100 %"}) {
      lines.emplace_back();
      lines.back().text = text;
    }
    // Raises the width to at least 190 and keeps a larger one that was already set.
    width = std::max(width, 190.0f);
  };
  int draws = 0;
  for (auto _ : state) {
    r6app::UpdateSash(items.sash, items.inventory.view, c, scene.hudState.question, scene.names, 0, 0);
    // Anchoring comes between the refresh and the drawing, so the window is drawn at its new place
    // in the same frame. The inventory window itself is not drawn here.
    r6app::AnchorSash(items.sash, items.inventory.view, items.inventory.buttons.panel);
    r6app::DrawSash(items.sash, items.inventory.look, c, 0);
    r6app::UpdateDragonSoul(items.dragonSoul, c, tooltip);
    r6app::AnchorDragonSoul(items.dragonSoul, items.inventory.view, items.inventory.buttons.panel);
    r6app::DrawDragonSoul(items.dragonSoul, items.inventory.look, c, 0, 0);
    r6app::UpdateSoulRefine(items.soulRefine, items.dragonSoul.view, items.inventory.view, c);
    // Takes the panel of the dragon-soul window, so it has to follow that window's drawing. The
    // tooltip comes last and lies over both.
    r6app::DrawDragonSoulRefine(items.soulRefine, c, items.dragonSoul.buttons.panel, 0, 0);
    r6app::DrawDragonSoulTooltip(items.dragonSoul, c);
    r6gfx::frame();
    draws = int(r6gfx::rec::lastFrame()->draws.size());
  }
  state.counters["open"] =
      double(items.dragonSoul.view.open + items.soulRefine.view.open + items.sash.view.open);
  state.counters["stones"] = double(s.dragonSoulInventory.size());
  // Reads 1 when the tooltip ended up with a width, which shows that its drawing was part of the
  // time.
  state.counters["tooltip"] = double(items.dragonSoul.tooltip.w > 0);
  state.counters["submits"] = double(draws);
}
BENCHMARK_CAPTURE(DragonSoulRefineAndSash, Classic, false)
    ->Name("BM_DragonSoulRefineAndSashClassic")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DragonSoulRefineAndSash, Kit, true)
    ->Name("BM_DragonSoulRefineAndSashKit")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
