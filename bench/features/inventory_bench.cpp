// The inventory window's share of a HUD frame on the recording renderer: the
// refresh of a full bag of 180 cells (tall items among them), 32 worn and
// 36 belt cells, then its drawing in the classic new art and in the kit
// look, beside a frame that draws nothing. Every picture the looks ask for
// exists. Needs Debian's DejaVu fonts.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "app/hud/window_context.h"
#include "base/look.h"
#include "bench/ui/allocation_count.h"
#include "bench/ui/recording_hud.h"
#include "features/items/inventory.h"
#include "features/items/items_state.h"
#include "gfx/recording.h"
#include "net/world_records.h"
#include "tests/support/png_bytes.h"
#include "ui/tables/game_tables.h"

using r6bench::gAllocations;

namespace {

// Times the refresh and the drawing of the inventory and belt over one hand-built scene.
// Pictures() makes the HUD's files in memory: plain squares, and a sheet that ties the classic
// sprite names to them, with the kit's pictures added for Art::Kit. Scene starts the HUD on those
// files and fills the item table, the bag and the open windows. Frames() then loops over the two
// updates, the optional drawing and the end of the frame, and puts back the global desktop point
// that it changes.
const char* const kClassicSprites[] = {
    "rework_inv/new_equipment_bg", "public/slot_base", "pattern/titlebar_inv_refresh_baseframe",
    "game/inventory/refresh_small_button_01", "game/windows/money_icon",
    "game/windows/tab_button_large_half_03", "game/windows/tab_button_large_half_01",
    "game/new_inventory/costume_0", "game/new_inventory/costume_2", "game/new_inventory/shop_0",
    "dragonsoul/dss_inventory_button_01", "game/belt_inventory/btn_expand_normal",
    "game/belt_inventory/btn_minimize_normal", "game/new_inventory/switch_0",
    "game/new_inventory/search_0", "game/new_inventory/storage_0", "velmor2/inventory/0",
    "velmor2/inventory/1", "public/close_button_01", "pattern/titlebar_left",
    "pattern/titlebar_center", "pattern/titlebar_right", "public/slotactiveeffect/05"};
const char* const kKitPictures[] = {
    "win_panel", "win_cell", "win_cell_selected", "win_square", "win_square_pressed",
    "win_value_plate", "opt_tab", "opt_tab_active", "btn_arrow_left", "win_title_bar",
    "win_close", "menu_storage", "menu_switchbot", "menu_wiki", "belt/belt_tab_open"};

enum class Art { Classic, Kit };

std::map<std::string, std::vector<uint8_t>> Pictures(Art art) {
  std::map<std::string, std::vector<uint8_t>> files;
  std::string sheet;
  int n = 0;
  for (const char* name : kClassicSprites) {
    const std::string file = "bench/" + std::to_string(n++) + ".png";
    files["ui/" + file] = r6test::SolidPng(32, 32, 0x604830FF);
    // The sheet gives the path without the "ui/" that the file's key carries. The first line reads
    // "rework_inv/new_equipment_bg bench/0.png 0 0 32 32 32 32".
    sheet += std::string(name) + " " + file + " 0 0 32 32 32 32\n";
  }
  files["ui/pc/sprites.txt"] = std::vector<uint8_t>(sheet.begin(), sheet.end());
  if (art == Art::Kit) {
    for (const char* name : kKitPictures)
      files[std::string("ui/hud/") + name + ".png"] = r6test::SolidPng(32, 32, 0x806040FF);
  }
  // These names must match the icons that Scene gives its items, or the cells would ask for
  // pictures that aren't there.
  for (const char* icon : {"sword", "spear", "potion"})
    files[std::string("icons/") + icon + ".png"] = r6test::SolidPng(32, 32, 0xC0C0C0FF);
  return files;
}

struct Scene {
  // Declared before the HUD and therefore destroyed after it, so the picture bytes outlive the HUD
  // started on them.
  std::map<std::string, std::vector<uint8_t>> files;
  r6m::Hud hud;
  r6m::HudShaders shaders;
  r6m::GameTables tables;
  r6m::NetworkClient::Snapshot snapshot;
  r6net::Entity player;
  r6app::ItemsState items;
  r6app::InventoryInputs in;
  bool ready = false;

  explicit Scene(Art art = Art::Classic) : files(Pictures(art)) {
    if (!r6bench::StartRecordingHud(hud, shaders, files, 1080, r6gfx::RendererType::Recording,
                                    1920)) {
      return;
    }
    r6m::InventoryLayout& l = tables.inventoryLayout;
    // The cell ranges must stay apart: the bag takes 0 to 179 (four pages of nine rows by five),
    // the worn cells 180 to 211 with the belt's cell 203 among them, and the belt's own cells 242
    // to 277.
    l.bagCells = 180;
    l.bagPages = 4;
    l.beltCell = 203;
    l.costumeStart = 199;
    l.beltInventoryStart = 242;
    l.openBagCells = 120;
    auto& items_ = tables.itemTable.items;
    items_[1].icon = "sword";
    items_[1].size = 2;
    items_[1].type = "ITEM_WEAPON";
    items_[1].price = 1000;
    items_[2].icon = "spear";
    items_[2].size = 3;
    items_[2].type = "ITEM_WEAPON";
    items_[3].icon = "potion";
    items_[3].size = 1;
    items_[3].price = 10;
    items_[4].icon = "sword";
    items_[4].type = "ITEM_BELT";
    items_[4].values = {11, 0, 0, 0, 0, 0};
    // Every page full: a column of spears, one of swords, the rest potions.
    for (int page = 0; page < 4; ++page) {
      for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 5; ++col) {
          // Page, row and column make one running number: page 2, row 3, column 1 is cell 90 + 15
          // + 1 = 106.
          const int cell = page * 45 + row * 5 + col;
          uint32_t vnum = 3;
          // Spears are three cells tall, so those at rows 0, 3 and 6 fill the column. The rows
          // they cover get no record of their own.
          if (col == 0 && row % 3 == 0) vnum = 2;
          if (col == 0 && row % 3 != 0) continue;
          // Swords at rows 0, 2, 4 and 6 cover rows 0 to 7. Row 8 has no room for a second cell,
          // so it keeps the potion. A page comes to 35 records for its 45 cells.
          if (col == 1 && row % 2 == 0 && row < 8) vnum = 1;
          if (col == 1 && row % 2 == 1) continue;
          snapshot.inventory[cell] = r6net::InventoryItem{vnum, 5, 0, 0, {}, {}, {}, {}, {}, {}, 0};
        }
      }
    }
    for (int wear = 0; wear < 32; ++wear) snapshot.inventory[180 + wear].vnum = 3;
    // Must follow the loop above, which has already put a potion in cell 203 (180 + 23).
    snapshot.inventory[203].vnum = 4;
    for (int i = 0; i < 36; ++i) {
      snapshot.inventory[242 + i].vnum = 3;
      snapshot.inventory[242 + i].count = 7;
    }
    snapshot.gold = 1234567890;
    items.inventory.view.open = true;
    items.inventory.view.costumeOpen = true;
    items.inventory.view.beltOpen = true;
    items.inventory.secondEquipPage = true;
    items.inventory.view.marked = {{3, 3}, {8, 3}};
    items.inventory.view.selling = true;
    ready = true;
  }
  ~Scene() { r6bench::StopRecordingHud(hud, shaders); }

  r6m::WindowContext Context() {
    r6m::WindowContext c;
    c.hud = &hud;
    c.shaders = &shaders;
    c.width = c.windowWidth = 1920;
    c.height = c.windowHeight = 1080;
    c.snapshot = &snapshot;
    c.tables = &tables;
    return c;
  }
};

BENCHMARK(r6bench::EmptyFrame<Scene>)->Name("BM_EmptyFrame")->Unit(benchmark::kMicrosecond);

void Frames(benchmark::State& state, Art art, bool draw) {
  Scene scene(art);
  if (!scene.ready) return state.SkipWithError("no scene");
  // The desktop point is global and the benchmarks share one process, so the old value is kept and
  // restored at the end. It is changed only after the ready check, so the early return leaves it
  // untouched.
  const float desktop = r6m::gDesktopPoint;
  r6m::gDesktopPoint = art == Art::Classic ? 1 : 0;
  const r6m::WindowContext c = scene.Context();
  double clock = 1000;
  int submits = 0;
  // Read once the scene stands, so that building it doesn't count towards the allocations of a
  // frame.
  const long before = gAllocations.load();
  for (auto _ : state) {
    // Moves the window's clock on by 16 ms a frame, so anything timed by it advances as it would
    // at about 60 frames a second.
    scene.in.clock = clock += 0.016;
    r6app::UpdateInventoryView(scene.items, c, scene.in, scene.player);
    r6app::UpdateBeltPouch(scene.items.inventory, c);
    if (draw) r6app::DrawInventoryWindow(scene.items.inventory, c);
    r6gfx::frame();
    submits = int(r6gfx::rec::lastFrame()->draws.size());
  }
  state.counters["allocations/frame"] =
      double(gAllocations.load() - before) / double(state.iterations());
  state.counters["slots"] = double(scene.items.inventory.view.slots.size());
  state.counters["submits"] = double(submits);
  r6m::gDesktopPoint = desktop;
}

BENCHMARK_CAPTURE(Frames, Update, Art::Classic, false)
    ->Name("BM_UpdateInventoryView")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, Classic, Art::Classic, true)
    ->Name("BM_UpdateAndDrawClassicInventory")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, Kit, Art::Kit, true)
    ->Name("BM_UpdateAndDrawKitInventory")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
