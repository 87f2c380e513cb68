// The inventory window's look choice and its classic look, old and new
// art; the dragged item, icon fitting and the panel's width. A control whose
// sprite is missing is not drawn and keeps an empty box.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/hud/game_menu.h"
#include "app/hud/touch_controls.h"
#include "app/hud/window_context.h"
#include "base/monotonic_clock.h"
#include "features/items/inventory.h"
#include "features/items/inventory_draw_parts.h"
#include "features/items/items_state.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/hud.h"
#include "ui/kit/translation.h"
#include "ui/layouts/look_chooser.h"
#include "ui/tables/game_tables.h"

namespace r6app {

namespace {

// The touch screens' fits, portrait and otherwise: a panel 565 units high becomes 375 or 412.
// ClassicLook and InventoryWidth both read them, which keeps the windows placed beside the panel
// at its real edge.
constexpr float kTallFit = 0.6637168f, kWideFit = 0.7292035f;


// One classic cell: the icon from the box's top-left, `height` cells tall.
void ClassicCell(const r6m::DesignPen& pen, const InventoryView& v, int32_t cell,
                 const r6m::Box& box, double seconds) {
  const auto it = v.slots.find(cell);
  if (it == v.slots.end()) return;
  const InventoryView::Slot& slot = it->second;
  const float s = pen.s;
  // The size comes from the item's height, not from the box: a height of 3 makes 96 units and
  // reaches over the two cells below. Whatever lies under those cells must therefore be drawn
  // before the icon.
  const r6m::Box icon{box.x, box.y, 32 * s, 32 * s * float(slot.height)};
  pen.Icon(slot.icon, icon);
  if (cell == v.selected) pen.Overlay(icon, 0xFFF3A0, 0.35f);
  if (cell == v.useTarget) pen.Overlay(icon, 0xFFD200, 0.45f);
  if (slot.active) DrawActiveFrame(pen, icon, seconds);
  // The count sits 6 units above the bottom of the whole item, so for a height of 2 it is 58 units
  // below the top of the first cell.
  if (slot.count > 1) {
    pen.RightText(r6m::NumberText(slot.count), box.x + 31 * s, icon.y + icon.h - 6 * s, r6m::kWhite);
  }
}

// The side column's buttons: sprite or picture name, label, feature flag
// needed (−1 none) and the game-menu key its press opens.
struct SideButton {
  const char* picture;
  const char32_t* label;
  int flag;
  const char* key;
};
// The order here is the order down the column, and a button whose flag is off leaves no gap. A
// flag indexes the four feature flags, so it must stay below 4. An empty key sends the box to the
// special storage instead of the menu list.
constexpr SideButton kSideButtons[] = {
    {"game/new_inventory/switch_0", U"Dopador", -1, r6m::kMenuSwitchbot},
    {"game/new_inventory/search_0", U"Buscador", -1, r6m::kMenuShopSearch},
    {"game/new_inventory/wiki_0", U"Wiki", 0, r6m::kMenuWiki},
    {"ui/pc/menu_btn_storage", U"Almacén", -1, r6m::kMenuStorage},
    {"ui/pc/menu_btn_gemshop", U"Tienda Gemas", 1, r6m::kMenuGemShop},
    {"ui/pc/menu_btn_pet", U"Mascota", -1, r6m::kMenuPet},
    {"game/new_inventory/storage_0", U"Almacén especial", -1, ""},
    {"ui/pc/menu_btn_missions", U"Misiones", -1, r6m::kMenuMissions},
    {"ui/pc/menu_btn_ranking", U"Ranking", -1, r6m::kMenuRanking},
    {"ui/pc/menu_btn_zodiac", U"Zodiaco", 2, r6m::kMenuZodiac},
    {"ui/pc/menu_btn_autohunt", U"Autocaza", -1, r6m::kMenuAutoHunt},
    {"ui/pc/menu_btn_okey", U"Cartas Okey", -1, r6m::kMenuOkey},
    {"ui/pc/menu_btn_catchking", U"Atrapa al Rey", -1, r6m::kMenuCatchKing},
    {"ui/pc/menu_btn_mercs", U"Mercenarios", 3, r6m::kMenuMercs},
};

// A sprite, else a picture, over the box; false when neither exists.
bool SpriteOrPicture(const r6m::DesignPen& pen, const std::string& name, const r6m::Box& box) {
  // A width of 0 means the sprite was not drawn, and only then is a picture tried. Callers use the
  // result to decide whether the button gets a box at all.
  if (pen.SpriteIn(name, box).w > 0) return true;
  if (!HasPicture(pen.hud, name)) return false;
  pen.Icon(name, box);
  return true;
}

// The mercenaries' button without its picture: two crossed swords.
void CrossedSwords(const r6m::DesignPen& pen, const r6m::Box& b) {
  r6m::Hud& hud = pen.hud;
  const float s = pen.s;
  hud.shapes.RoundRect(b, 5 * s, r6m::Paint{0x1C120C, 1}, 1.5f * s, r6m::Paint{0x8A6A3A, 1});
  // The blades join points 8 units inside the box, so they run from 8 to 24 in a 32-unit button.
  // The two short strokes added below cut across their lower ends as hilts.
  const float l = b.x + 8 * s, r = b.x + b.w - 8 * s, t = b.y + 8 * s, d = b.y + b.h - 8 * s;
  hud.shapes.Line(l, t, r, d, 2.5f * s, r6m::Paint{0xCFD6DC, 1});
  hud.shapes.Line(r, t, l, d, 2.5f * s, r6m::Paint{0xCFD6DC, 1});
  hud.shapes.Line(l, d - 6 * s, l + 6 * s, d, 2 * s, r6m::Paint{0xD8B06A, 1});
  hud.shapes.Line(r - 6 * s, d, r, d - 6 * s, 2 * s, r6m::Paint{0xD8B06A, 1});
  hud.shapes.Flush(pen.view, pen.shaders.shapesProgram);
}

void SideColumn(const r6m::DesignPen& pen, InventoryButtons& b, InventoryLook& look) {
  int n = 0;
  for (bool flag : look.featureFlags) n += flag ? 1 : 0;
  const float s = pen.s;
  // Ten buttons need no flag: 8 above, nine steps of 36, the last 32 and 8 below make 372. Each
  // flag that is on adds one step, so two make 444. A new button without a flag needs the 372
  // raised by 36.
  b.sideColumn = pen.At(-44, 0, 44, 372 + 36 * float(n));
  pen.hud.ClientBoard(pen.view, pen.shaders, b.sideColumn, false, true);
  const r6m::DesignPen column{pen.hud, pen.view, pen.shaders, b.sideColumn.x, b.sideColumn.y, s};
  int i = 0;
  for (const SideButton& button : kSideButtons) {
    if (button.flag >= 0 && !look.featureFlags[size_t(button.flag)]) continue;
    // The row is used up before the picture is looked for, so a button without art leaves its
    // place blank and those below keep theirs.
    const r6m::Box box = column.At(6, 8 + 36 * float(i++), 32, 32);
    bool drawn = SpriteOrPicture(column, button.picture, box);
    if (!drawn && button.flag == 3) {
      CrossedSwords(column, box);
      drawn = true;
    }
    // Without a picture no box is recorded, so nothing invisible can be pressed or hovered.
    if (!drawn) continue;
    if (button.key[0] == 0) {
      b.specialStorage = box;
    } else {
      // Box and key are added as a pair, so the same index in both lists names one button.
      look.menuButtons.push_back(box);
      look.menuKeys.push_back(button.key);
    }
    // Only the label and its place are kept here. DrawInventoryWindow draws the text once the
    // whole window is done, so it lies over the other parts.
    if (r6m::BoxHolds(box, pen.hud.pointerX, pen.hud.pointerY)) {
      column.Overlay(r6m::GrownBox(box, -3, -3, -3, -3, s), 0x8CFF8C, 0.18f, 4 * s);
      look.hoverLabel = button.label;
      look.hoverX = box.x - 6 * s;
      look.hoverY = box.y + box.h / 2;
    }
  }
}

void CostumePanel(const r6m::DesignPen& pen, const InventoryView& v, InventoryButtons& b,
                  const r6m::InventoryLayout& layout, bool newArt, bool beltExpanded,
                  double seconds) {
  r6m::Hud& hud = pen.hud;
  const float s = pen.s;
  if (newArt && hud.FindSprite("game/costume/new_costume_window")) {
    // Leaves room for what already stands left of the main panel: the side column's 44 units and,
    // when open, the belt's 202. The panel starts 235 units out, or 437 with the belt, and stops
    // at the screen's left edge when there is less room.
    const float x = std::max(pen.x - (44 + (beltExpanded ? 202.0f : 0.0f) + 191) * s, 0.0f);
    b.costumePanel = r6m::Box{x, pen.y, 191 * s, 202 * s};
    hud.ClientBoard(pen.view, pen.shaders, b.costumePanel, false, true);
    const r6m::DesignPen p{hud, pen.view, pen.shaders, x, pen.y, s};
    b.costumeClose = hud.ClientTitleBar(pen.view, pen.shaders, x + 6 * s, pen.y + 6 * s, 181,
                                        hud.Say("COSTUME_WINDOW_TITLE"));
    p.Sprite("game/costume/new_costume_window", 7, 30);
    for (size_t k = 0; k < std::size(kCostumeBoard); ++k) {
      const BoardCell& cell = kCostumeBoard[k];
      // 7 and 30 repeat the offset of the board picture drawn above, and 3 is the inset of the
      // icon in its cell. Moving the picture means changing both places.
      const r6m::Box box = p.At(7 + cell.x + 3, 30 + cell.y + 3, 32, cell.h);
      b.costumeBoxes[k] = box;
      b.costumeCells[k] = WornCell(layout, cell.wear);
      ClassicCell(p, v, b.costumeCells[k], box, seconds);
      // A negative kind has no hide button. The others index the hide state and the button's box
      // alike, and the picture shows the present state.
      const int kind = HideKind(cell.wear);
      if (kind < 0) continue;
      const r6m::Box hide{box.x + box.w - 13 * s, box.y - 4 * s, 14 * s, 11 * s};
      const char* name = v.costumeHidden[size_t(kind)] ? "ui/hidecostume/button_hide_0"
                                                        : "ui/hidecostume/button_show_0";
      // The press area is 3 units larger than the button on each side, as the picture is only 14
      // by 11.
      b.costumeHide[size_t(kind)] = r6m::GrownBox(p.SpriteIn(name, hide), 3, 3, 3, 3, s);
    }
    return;
  }
  // The old art has no side column or belt to clear, so the panel stands directly beside the main
  // one.
  const float x = std::max(pen.x - 140 * s, 0.0f);
  b.costumePanel = r6m::Box{x, pen.y, 140 * s, 180 * s};
  hud.ClientBoard(pen.view, pen.shaders, b.costumePanel, false, true);
  const r6m::DesignPen p{hud, pen.view, pen.shaders, x, pen.y, s};
  b.costumeClose = hud.ClientTitleBar(pen.view, pen.shaders, x + 6 * s, pen.y + 6 * s, 130,
                                      hud.Say("COSTUME_WINDOW_TITLE"));
  p.Sprite("costume/costume_bg", 13, 38);
  b.costumeBoxes[0] = p.At(77, 86, 32, 64);
  // The old board shows just the first two costume cells, the taller box being the first. The
  // other entries stay 0 and are passed over by the pointer's hit test.
  b.costumeCells[0] = layout.costumeStart;
  b.costumeBoxes[1] = p.At(77, 49, 32, 32);
  b.costumeCells[1] = layout.costumeStart + 1;
  for (size_t k = 0; k < 2; ++k) ClassicCell(p, v, b.costumeCells[k], b.costumeBoxes[k], seconds);
}

void BeltPanel(const r6m::DesignPen& pen, const InventoryView& v, InventoryButtons& b,
               const r6m::InventoryLayout& layout, double seconds) {
  const float s = pen.s;
  // An open flag alone is not enough: without a belt the grade is negative, the panel stays away
  // and the button gets its disabled picture.
  const bool expanded = v.beltOpen && v.beltGrade >= 0;
  // The belt panel's 202 units and the side column's 44 lie between this edge and the main panel.
  // The button hangs on the belt panel while that is open, and on the side column otherwise.
  const float panelLeft = pen.x - (202 + 44) * s;
  const float right = expanded ? panelLeft : pen.x - 44 * s;
  const char* name = v.beltGrade < 0 ? "game/belt_inventory/btn_expand_disabled"
                     : expanded      ? "game/belt_inventory/btn_minimize_normal"
                                     : "game/belt_inventory/btn_expand_normal";
  const r6m::Box button{right - 10 * s, pen.y + 47 * s, 10 * s, 108 * s};
  b.beltToggle = r6m::GrownBox(pen.SpriteIn(name, button), 8, 4, 0, 0, s);
  if (!expanded) return;
  b.beltPanel = r6m::Box{panelLeft, pen.y + 47 * s, 202 * s, 202 * s};
  pen.hud.ClientBoard(pen.view, pen.shaders, b.beltPanel, false, true);
  const r6m::DesignPen p{pen.hud, pen.view, pen.shaders, b.beltPanel.x, b.beltPanel.y, s};
  // The box array holds 36 entries, so a larger layout is cut there and a negative count draws
  // none.
  const int cells = std::clamp(layout.beltInventoryCells, 0, 36);
  for (int i = 0; i < cells; ++i) {
    // Six cells a row: index 7 is column 1 of row 1, at 37, 37. Six times 32 with 5 on either side
    // fills the panel's 202 units.
    const r6m::Box box = p.At(5 + 32 * float(i % 6), 5 + 32 * float(i / 6), 32, 32);
    b.beltBoxes[size_t(i)] = box;
    // A closed cell keeps its box but shows no item. Its disabled picture falls back to the plain
    // slot when that sprite is missing.
    if (r6m::BeltCellOpen(v.beltGrade, i)) {
      p.SpriteIn("public/slot_base", box);
      ClassicCell(p, v, layout.beltInventoryStart + i, box, seconds);
    } else if (!p.SpriteIn("game/belt_inventory/slot_disabled", box).w) {
      p.SpriteIn("public/slot_base", box);
    }
  }
}

// The sell marks of the page shown: the whole item, cut at the grid's bottom.
void SellMarks(const r6m::DesignPen& pen, const InventoryView& v, const InventoryButtons& b) {
  const float bottom = b.cells[44].y + b.cells[44].h;
  for (const auto& [cell, vnum] : v.marked) {
    // Marks hold bag cells across pages, so the index is taken from the page's first cell: cell 50
    // on page 1 is box 5, and on page 0 it is skipped.
    const int i = cell - v.page * 45;
    if (i < 0 || i >= 45 || !(b.cells[size_t(i)].w > 0)) continue;
    const auto slot = v.slots.find(cell);
    const int height = slot == v.slots.end() ? 1 : slot->second.height;
    r6m::Box box = b.cells[size_t(i)];
    // A mark on a height of 3 in the last row would be 96 units tall and is cut to the 32 that
    // remain in the grid.
    box.h = std::min(box.h * float(height), bottom - box.y);
    pen.Overlay(box, 0xD83A2A, 0.38f);
    pen.hud.DrawSprite(pen.view, pen.shaders, "game/windows/money_icon", box.x, box.y, 1, 1);
  }
}

// Draws from back to front and fills the boxes as it goes. It sets the hud's scale and font for
// its own fit and leaves them so; DrawInventory puts them back afterwards, and any other caller
// would have to do the same.
void ClassicLook(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float sw,
                 float sh, const InventoryView& v, InventoryButtons& b, InventoryLook& look,
                 const r6m::InventoryLayout& layout, double seconds) {
  const float scale = hud.uiScale;
  const bool desktop = r6m::DesktopScreen();
  // On a desktop screen the panel shrinks to fit but never grows: at scale 1 a height of 497 gives
  // (497 - 45) / 565 = 0.8, and from 610 upward it stays at 1. InventoryWidth repeats this formula
  // and must change with it.
  const float f = desktop ? std::min((sh / scale - 37 - 8) / 565, 1.0f)
                          : (look.tallScreen ? kTallFit : kWideFit);
  const float s = scale * f;
  hud.uiScale = s;
  hud.clientFont = desktop ? 11 : 14;
  const bool newArt = hud.FindSprite("rework_inv/new_equipment_bg") != nullptr;
  // The second set's tabs need a strip of 24 units. It raises the panel from 544 to 568 and pushes
  // the board, page tabs and grid down by the same amount.
  const float t = newArt && v.secondSetAvailable ? 24 : 0;
  const float w = 176 * s, h = (newArt ? 544 + t : 565) * s;
  float x = v.x >= 0 ? v.x : sw - w;
  float y = v.y;
  // The default place is centred in height, but on a portrait screen it is set up from the bottom
  // edge by a margin.
  if (y < 0) y = look.tallScreen ? sh - h - (newArt ? 67 * s : 37 * scale) : (sh - h) / 2;
  // The inner maximum keeps the upper bound from falling below 0 on a screen smaller than the
  // panel; std::clamp needs its bounds in order. Such a panel then starts at 0.
  x = std::clamp(x, 0.0f, std::max(sw - w, 0.0f));
  y = std::clamp(y, 0.0f, std::max(sh - h, 0.0f));
  b.panel = r6m::Box{x, y, w, h};
  hud.ClientBoard(view, shaders, b.panel, false, true);
  const r6m::DesignPen pen{hud, view, shaders, x, y, s};
  const std::u32string title = v.selling ? U"Elige qué vender" : hud.Say("INVENTORY_TITLE");
  if (newArt) {
    pen.Sprite("pattern/titlebar_inv_refresh_baseframe", 8, 7);
    b.sort = pen.Sprite("game/inventory/refresh_small_button_01", 19, 10);
    const r6m::Box sell = pen.At(48, 7, 23, 23);
    // The sell button exists only when its slot was drawn. The tint shows that selling is on.
    if (pen.SpriteIn("public/slot_base", sell).w > 0) {
      b.sell = sell;
      if (v.selling) pen.Overlay(sell, 0xFFF3A0, 0.35f);
      pen.SpriteIn("game/windows/money_icon",
                   r6m::Box{sell.x + 3 * s, sell.y + 5 * s, 17 * s, 13 * s});
    }
    b.close = hud.ClientTitleBar(view, shaders, x + 73 * s, y + 7 * s, 92, title);
    // The header stops 20 units short of the title bar's end, 145 against 165, which keeps the
    // bar's right end out of it. The old art leaves the same 20.
    b.header = pen.At(73, 7, 72, 23);
  } else {
    b.close = hud.ClientTitleBar(view, shaders, x + 8 * s, y + 7 * s, 161, title);
    b.header = pen.At(8, 7, 141, 23);
  }
  // The equipment board.
  const r6m::DesignPen board{hud, view, shaders, x + 10 * s, y + (t + 33) * s, s};
  board.Sprite(newArt ? "rework_inv/new_equipment_bg" : "equipment_bg_without_ring", 0, 0);
  size_t k = 0;
  // Box and inventory cell share one index, which DesktopCellAt relies on. The arrays hold 16
  // entries and the index is not checked, so a board table must not be longer.
  const auto worn = [&](const auto& table) {
    for (const BoardCell& cell : table) {
      const r6m::Box box = board.At(cell.x + 3, cell.y + 3, 32, cell.h);
      if (newArt && cell.wear == 28) board.SpriteIn("public/slot_base", box);
      b.wornBoxes[k] = box;
      b.wornCells[k] = WornCell(layout, cell.wear);
      ClassicCell(board, v, b.wornCells[k], box, seconds);
      ++k;
    }
  };
  if (newArt) {
    worn(kNewArtBoard);
  } else {
    worn(kOldArtBoard);
  }
  if (newArt && v.secondSetAvailable) {
    const char* shown = "game/windows/tab_button_small_03";
    const char* other = "game/windows/tab_button_small_01";
    const r6m::Box first = pen.Sprite(v.secondSet ? other : shown, 10, 34);
    const r6m::Box second = pen.Sprite(v.secondSet ? shown : other, 44, 34);
    for (const auto& [box, label] : {std::pair{first, U"I"}, std::pair{second, U"II"}}) {
      if (box.w > 0) hud.TextCentred(hud.clientFont, label, box.x + box.w / 2, box.y + box.h / 2,
                                     r6m::kWhite, true);
    }
    // The tab recorded is that of the set not shown, so a press on it means switching. The tab
    // already shown has no box.
    b.secondSetTab = v.secondSet ? first : second;
    if (v.secondSet) {
      b.secondSetEquip = hud.ClientButton(view, shaders, "public/large_button", x + 80 * s,
                                          y + 33 * s, U"Equipar", true, false);
    }
  }
  if (newArt) SideColumn(pen, b, look);
  // The buttons under the board.
  if (newArt) {
    b.costume = board.Sprite(v.costumeOpen ? "game/new_inventory/costume_2"
                                           : "game/new_inventory/costume_0", 79, 5);
    if (layout.offlineShops) b.offlineShop = board.Sprite("game/new_inventory/shop_0", 78, 107);
    b.dragonSoul = board.Sprite("dragonsoul/dss_inventory_button_01", 113, 107);
  } else {
    b.dragonSoul = board.Sprite("dragonsoul/dss_inventory_button_01", 114, 107);
    if (layout.offlineShops) {
      b.offlineShop = r6m::GrownBox(board.SpriteIn("game/offlineshop/new_offline_shop_1",
                                           board.At(74, 101, 26, 25)),
                            6, 6, 6, 6, s);
    }
    b.mall = board.Sprite("game/taskbar/mall_button_01", 118, 148);
    b.costume = board.Sprite("game/costume_button_01", 78, 5);
  }
  // The same condition as in BeltPanel plus the art check. If the two differed, the costume panel
  // would cover the belt or leave a gap for it.
  const bool beltExpanded = newArt && v.beltOpen && v.beltGrade >= 0;
  if (v.costumeOpen) CostumePanel(pen, v, b, layout, newArt, beltExpanded, seconds);
  if (newArt) BeltPanel(pen, v, b, layout, seconds);
  if (newArt && v.selling) {
    const r6m::DesignPen box{hud, view, shaders, x - 150 * s, y + h - 62 * s, s};
    hud.ClientBoard(view, shaders, box.At(0, 0, 150, 58), true, true);
    hud.TextCentred(hud.clientFont, v.sellTotal, box.x + 75 * s, box.y + 15 * s, 0x9CF09C, true);
    // Counts the marks of all pages, whereas SellMarks shows only those of the current one.
    const std::u32string sell =
        r6m::AppText(U"Vender (") + r6m::NumberText(int64_t(v.marked.size())) + U")";
    b.sellConfirm = hud.ClientButton(view, shaders, "public/middle_button", box.x + 10 * s,
                                     box.y + 28 * s, sell, !v.marked.empty(), false);
    b.sellCancel = hud.ClientButton(view, shaders, "public/middle_button", box.x + 79 * s,
                                    box.y + 28 * s, U"Cancelar", true, false);
  }
  if (!newArt) {
    const r6m::Hud::Sprite* slot = hud.FindSprite("public/parameter_slot_05");
    const float slotWidth = slot ? slot->w : 72;
    // Centres the slot and moves it 8 right to make room for the coin, which starts 18 before it.
    // With the fallback width of 72 the slot is at 60 and the coin at 42.
    const float mx = (176 - slotWidth) / 2 + 8;
    b.moneyBox = pen.Sprite("public/parameter_slot_05", mx, 537);
    pen.Sprite("game/windows/money_icon", mx - 18, 537);
    if (b.moneyBox.w > 0) {
      pen.RightText(v.money, b.moneyBox.x + b.moneyBox.w - 4 * s,
                    b.moneyBox.y + b.moneyBox.h / 2, r6m::kWhite);
    }
  }
  // Page tabs and the bag grid.
  const int pages = std::clamp(layout.bagPages, 1, 4);
  // Two pages put their tabs at 10 and 88. Three or four use the half-width pictures at 10, 49, 88
  // and 127.
  const float step = pages <= 2 ? 78 : 39;
  static const char32_t* const kLabels[4] = {U"I", U"II", U"III", U"IV"};
  for (int p = 0; p < pages; ++p) {
    const bool shown = p == v.page;
    const std::string name = pages > 2 ? (shown ? "game/windows/tab_button_large_half_03"
                                                : "game/windows/tab_button_large_half_01")
                                       : (shown ? "game/windows/tab_button_large_03"
                                                : "game/windows/tab_button_large_01");
    const r6m::Box tab = pen.Sprite(name, 10 + float(p) * step, t + 224);
    b.pageTabs[size_t(p)] = tab;
    if (tab.w > 0) {
      hud.TextCentred(hud.clientFont, kLabels[p], tab.x + tab.w / 2, tab.y + tab.h / 2, r6m::kWhite,
                      true);
    }
  }
  // All slots come before any icon. In a single pass the next row's slot would paint over the
  // lower part of a tall item. Box 12 is column 2 of row 2, at 72, 310 without the tab strip.
  for (int i = 0; i < 45; ++i) {
    const r6m::Box box = pen.At(8 + 32 * float(i % 5), t + 246 + 32 * float(i / 5), 32, 32);
    pen.SpriteIn("public/slot_base", box);
    b.cells[size_t(i)] = box;
  }
  for (int i = 0; i < 45; ++i) ClassicCell(pen, v, v.page * 45 + i, b.cells[size_t(i)], seconds);
  // Marks lie over the icons, and the covers of locked rows go over everything in the grid.
  SellMarks(pen, v, b);
  DrawLockedRows(pen, v, b, layout);
}

}  // namespace

void DrawActiveFrame(const r6m::DesignPen& pen, const r6m::Box& icon, double seconds) {
  char name[40];
  std::snprintf(name, sizeof name, "public/slotactiveeffect/%02d", ActiveFrame(seconds));
  const r6m::Hud::Sprite* sprite = pen.hud.FindSprite(name);
  if (!sprite) return;
  // One unit of slack over a 32-unit cell lets a one-cell icon through despite rounding; it takes
  // the whole sprite in one piece.
  if (icon.h <= 33 * pen.s) {
    pen.hud.DrawSpriteIn(pen.view, pen.shaders, name, icon, 1);
    return;
  }
  // Top and bottom 40 % of the frame at 40 % of a cell each, the middle stretched.
  const r6m::ScreenImage& picture = pen.hud.PictureOf(*sprite);
  // Stretching the whole frame over a tall item would distort its ends. For a height of 2, 64
  // units, the ends take 12.8 each and the middle 38.4, filled from the central fifth of the
  // sprite.
  const float v0 = sprite->vMin, v1 = sprite->vMax, dv = (v1 - v0) * 0.4f;
  const float edge = 32 * pen.s * 0.4f;
  const float slices[3][4] = {{icon.y, edge, v0, v0 + dv},
                              {icon.y + edge, icon.h - 2 * edge, v0 + dv, v1 - dv},
                              {icon.y + icon.h - edge, edge, v1 - dv, v1}};
  for (const auto& slice : slices) {
    const float uv[4] = {sprite->uMin, slice[2], sprite->uMax, slice[3]};
    pen.hud.Image(pen.view, pen.shaders, picture, r6m::Box{icon.x, slice[0], icon.w, slice[1]},
                  uv, 1, false);
  }
}

// Covers the bag rows that are not open yet; a negative open count means nothing is locked. The
// first cell of a row decides for all five. With 100 open cells, page 2 starts at 90: rows 0 and 1
// stay free and row 2, starting at 100, is covered.
void DrawLockedRows(const r6m::DesignPen& pen, const InventoryView& v, const InventoryButtons& b,
                    const r6m::InventoryLayout& layout) {
  if (layout.openBagCells < 0) return;
  for (int row = 0; row < 9; ++row) {
    const int c = v.page * 45 + row * 5;
    if (c < layout.openBagCells || c >= layout.bagCells) continue;
    const r6m::Box& first = b.cells[size_t(row * 5)];
    const r6m::Box& last = b.cells[size_t(row * 5 + 4)];
    if (!(first.w > 0)) continue;
    const r6m::Box cover{first.x, first.y, last.x + last.w - first.x, first.h};
    // Only a row starting exactly at the open count gets the first picture, which sets the next
    // row to open apart from those after it.
    pen.SpriteIn(c == layout.openBagCells ? "velmor2/inventory/1" : "velmor2/inventory/0", cover);
  }
}

void DrawInventory(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                   float screenWidth, float screenHeight, const InventoryView& v,
                   InventoryButtons& b, InventoryLook& look, const r6m::InventoryLayout& layout) {
  // Cleared before the open test, so a closed window leaves no box, menu button or label from an
  // earlier frame.
  b = InventoryButtons{};
  look.open = v.open;
  look.menuButtons.clear();
  look.menuKeys.clear();
  look.hoverLabel.clear();
  if (!v.open) return;
  if (r6m::ChooseLook(hud, r6m::TouchKitArt("ui/hud/win_panel")) == r6m::Look::Kit) {
    return DrawKitInventory(hud, view, shaders, screenWidth, screenHeight, v, b, look, layout);
  }
  // A clock of 0 or more fixes the time of the active frames, so the same value picks the same
  // frame.
  const double seconds = look.clock >= 0 ? look.clock : r6m::MonotonicSeconds();
  const float scale = hud.uiScale;
  ClassicLook(hud, view, shaders, screenWidth, screenHeight, v, b, look, layout, seconds);
  // The classic look multiplied the scale by its fit. Left in place, that would shrink whatever is
  // drawn next and add up frame after frame.
  hud.uiScale = scale;
  hud.clientFont = 11;
  hud.FlushText(view, shaders);
}

void DrawKitInventory(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                      float screenWidth, float screenHeight, const InventoryView& v,
                      InventoryButtons& b, InventoryLook& look,
                      const r6m::InventoryLayout& layout) {
  // Cleared here as well, because this can be called without DrawInventory.
  b = InventoryButtons{};
  look.open = v.open;
  if (!v.open) return;
  const double seconds = look.clock >= 0 ? look.clock : r6m::MonotonicSeconds();
  DrawKitLook(hud, view, shaders, screenWidth, screenHeight, v, b, look, layout, seconds);
  hud.clientFont = 11;
  hud.FlushText(view, shaders);
}

// Must follow the drawing's choice of look and its fit. The kit's width comes from the fold and
// fit kept in the look, 202 units folded and 384 unfolded before the fit; the classic one is
// worked out anew from the screen.
float InventoryWidth(r6m::Hud& hud, const InventoryLook& look, float screenHeight) {
  const float scale = hud.uiScale;
  if (r6m::ChooseLook(hud, r6m::TouchKitArt("ui/hud/win_panel")) == r6m::Look::Kit) {
    return scale * (look.folded ? 202 : 384) * look.fitFactor;
  }
  if (r6m::DesktopScreen()) {
    return 176 * scale * std::min((screenHeight / scale - 37 - 8) / 565, 1.0f);
  }
  return 176 * scale * (look.tallScreen ? kTallFit : kWideFit);
}

void DrawDraggedItem(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                     const InventoryView& v, float cellSize) {
  // One look: on a desktop screen the item hangs centred on the pointer, on
  // a touch screen above the finger.
  const bool desktop = r6m::ChooseLook(hud, r6m::DesktopCodeOrClassic()) == r6m::Look::Desktop;
  const auto it = v.slots.find(v.selected);
  // Needs a picked cell that holds an item and a drag point. A negative x, as in the default,
  // draws nothing.
  if (v.selected < 0 || it == v.slots.end() || !(v.dragPoint[0] >= 0)) return;
  const float w = cellSize, h = cellSize * float(it->second.height);
  const float x = v.dragPoint[0] - w / 2;
  // Centred on the pointer, or with its bottom 0.3 of a cell above the finger. With 40-pixel
  // cells, a height of 2 and a point at 300, the top is at 260 on a desktop screen and at 208 on a
  // touch screen, where the item ends at 288.
  const float y = desktop ? v.dragPoint[1] - h / 2
                          : v.dragPoint[1] - 0.3f * cellSize - h;
  hud.Image(view, shaders, hud.Icon(it->second.icon), r6m::Box{x, y, w, h}, r6m::kWholePicture, 0.85f,
            false);
}

void DrawDraggedItem(InventoryWindow& w, const r6m::WindowContext& c) {
  if (!c.hud || !c.shaders) return;
  // The size is taken from the first bag box, so the dragged item matches the grid's scale. The
  // window has to be drawn first for that box to have a width.
  DrawDraggedItem(*c.hud, c.view, *c.shaders, w.view, w.buttons.cells[0].w);
}

void DrawInventoryWindow(InventoryWindow& w, const r6m::WindowContext& c) {
  if (!c.hud || !c.shaders || !c.tables) return;
  InventoryView& v = w.view;
  // Copied in before the drawing, which tints the cell an item would be used on.
  v.useTarget = w.useOnTarget;
  DrawInventory(*c.hud, c.view, *c.shaders, c.width, c.height, v, w.buttons,
                w.look, c.tables->inventoryLayout);
  // The side column's label of the button under the pointer, left of it.
  const InventoryLook& look = w.look;
  // Drawn after the window and with the font it leaves set, so the measured and the drawn width
  // agree. The stored x is the label's right end, hence the width taken off it.
  if (!look.hoverLabel.empty()) {
    r6m::Hud& hud = *c.hud;
    hud.Text(hud.clientFont, look.hoverLabel,
             look.hoverX - hud.Width(hud.clientFont, look.hoverLabel), look.hoverY, 0xFFFFFF,
             true);
    hud.FlushText(c.view, *c.shaders);
  }
}

}  // namespace r6app
