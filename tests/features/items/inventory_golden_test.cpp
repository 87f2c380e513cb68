// The inventory window over generated art, drawn by OpenGL on a headless
// context (Mesa llvmpipe) and compared with reviewed images: the classic new
// art with its side column, belt panel, locked rows and sell marks, and the
// kit look with its board, costume placeholders and page tabs.
#include <gtest/gtest.h>

#include <string>

#include "features/items/inventory.h"
#include "tests/ui/kit/golden_fixture.h"
#include "tests/ui/kit/widget_art.h"
#include "ui/tables/inventory_layout.h"

namespace {

// Draws the inventory window from generated pictures and compares the result with stored images. A
// test fills `files` with PNGs and sprite sheet lines, puts items into `view`, and calls
// `Create()` before it touches `hud` or draws. `DrawInventory` then reads `view`, `look` and
// `layout` and leaves the rectangles it laid out in `b`, which the tests check before they compare
// the rendered picture. The two derived fixtures differ only in the size of the picture.
class InventoryGolden : public r6test::GoldenTest {
 protected:
  // Each sprite a framed picture of its own, added to the classic sheet.
  void Sprites(std::initializer_list<std::tuple<const char*, int, int, uint32_t>> sprites) {
    // The sheet's present text is read back first, so the new lines are added to whatever the
    // classic art wrote and nothing of it is lost.
    std::string sheet(files["ui/pc/sprites.txt"].begin(), files["ui/pc/sprites.txt"].end());
    int n = 0;
    for (const auto& [name, w, h, colour] : sprites) {
      // The count restarts at 0 on each call, so a second call in one test would write over the
      // pictures of the first.
      const std::string file = "inventory/" + std::to_string(n++) + ".png";
      files["ui/" + file] = r6test::Framed(w, h, 2, 0xF0E0B0FF, colour).Png();
      // One line per sprite: the second sprite of the classic test gives "public/slot_base
      // inventory/1.png 0 0 32 32 32 32".
      sheet += std::string(name) + " " + file + " 0 0 " + std::to_string(w) + " " +
               std::to_string(h) + " " + std::to_string(w) + " " + std::to_string(h) + "\n";
    }
    files["ui/pc/sprites.txt"] = r6test::Bytes(sheet.begin(), sheet.end());
  }
  void Items() {
    for (const auto& [icon, colour, h] : {std::tuple{"sword", 0xD040B0FFu, 64},
                                          std::tuple{"spear", 0xE0E040FFu, 96},
                                          std::tuple{"potion", 0x40E0D0FFu, 32}}) {
      // Each icon is 32 wide and 32 high per bag cell its item covers: 64 for the sword, 96 for
      // the spear, 32 for the potion, matching the 2, 3 and 1 in the slots below.
      files[std::string("icons/") + icon + ".png"] = r6test::Framed(32, h, 2, 0xFFFFFFFF, colour).Png();
    }
    view.slots[2] = {"sword", 2, 1, false, false, false};
    view.slots[10] = {"spear", 3, 1, false, false, false};
    view.slots[8] = {"potion", 1, 12, false, false, false};
    view.slots[94] = {"sword", 2, 1, false, false, false};
    view.slots[113] = {"potion", 1, 1, false, false, false};
    view.slots[152] = {"potion", 1, 3, false, false, false};
    // The selected cell 8 holds the stack of twelve potions and the marked cell 2 holds a sword,
    // so both highlights fall on real items.
    view.selected = 8;
    view.marked = {{2, 1}};
    view.money = U"1.234.567 Yang";
    view.sellTotal = U"+ 194 Yang";
  }
  r6app::InventoryView view;
  r6app::InventoryButtons b;
  r6app::InventoryLook look;
  r6m::InventoryLayout layout;
};

class ClassicInventoryGolden : public InventoryGolden {
 protected:
  ClassicInventoryGolden() {
    width = 480;
    height = 600;
  }
};

class KitInventoryGolden : public InventoryGolden {
 protected:
  KitInventoryGolden() {
    width = 420;
    height = 440;
  }
};

TEST_F(ClassicInventoryGolden, NewArtWithBeltAndLockedRows) {
  r6test::AddClassicArt(files);
  Sprites({{"rework_inv/new_equipment_bg", 156, 180, 0x504030FF},
           {"public/slot_base", 32, 32, 0x303030FF},
           {"game/windows/tab_button_large_03", 76, 20, 0xC08030FF},
           {"game/windows/tab_button_large_01", 76, 20, 0x604020FF},
           {"game/new_inventory/costume_0", 30, 30, 0x40C060FF},
           {"game/new_inventory/switch_0", 32, 32, 0x4080C0FF},
           {"game/belt_inventory/btn_minimize_normal", 10, 108, 0xE08080FF},
           {"game/belt_inventory/slot_disabled", 32, 32, 0x101010FF},
           {"velmor2/inventory/0", 160, 32, 0x202070FF},
           {"velmor2/inventory/1", 160, 32, 0x4040E0FF}});
  Items();
  Create();
  hud.uiScale = 1;
  // This is a global that outlives the test, so each test sets its own value; otherwise the
  // picture would depend on which test ran before.
  r6m::gDesktopPoint = 1;
  // With five cells a row, 30 open cells are six rows, which leaves the last three rows of a
  // 45-cell page locked.
  layout.openBagCells = 30;
  view.open = true;
  view.beltOpen = true;
  view.beltGrade = 4;
  view.x = 260;
  view.y = 10;
  r6app::DrawInventory(hud, 0, shaders, float(width), float(height), view, b, look, layout);
  // A panel without width means the belt was not laid out; stopping here tells that apart from a
  // mere difference in the picture.
  ASSERT_GT(b.beltPanel.w, 0);
  Compare("inventory_classic_new", Render());
}

TEST_F(KitInventoryGolden, BoardAndTabs) {
  r6test::AddKitArt(files);
  files["ui/hud/win_cell.png"] = r6test::Framed(36, 36, 4, 0x806040FF, 0x2A2018FF).Png();
  files["ui/hud/win_cell_selected.png"] = r6test::Framed(36, 36, 4, 0xF0D060FF, 0x504020FF).Png();
  files["ui/hud/win_slot_weapon.png"] = r6test::Framed(26, 26, 3, 0x909090FF, 0x404040FF).Png();
  files["ui/hud/opt_tab.png"] = r6test::Framed(32, 22, 3, 0x705030FF, 0x302010FF).Png();
  files["ui/hud/opt_tab_active.png"] = r6test::Framed(32, 22, 3, 0xF0C060FF, 0x806020FF).Png();
  files["ui/hud/win_value_plate.png"] = r6test::Framed(64, 30, 4, 0xA08050FF, 0x201810FF).Png();
  Items();
  Create();
  hud.uiScale = 1;
  r6m::gDesktopPoint = 0;
  view.open = true;
  view.slots.erase(94);  // the weapon cell shows its placeholder
  r6app::DrawInventory(hud, 0, shaders, float(width), float(height), view, b, look, layout);
  ASSERT_GT(b.wornBoxes[0].w, 0);
  Compare("inventory_kit", Render());
}

}  // namespace
