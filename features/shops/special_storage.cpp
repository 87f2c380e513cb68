// The special storage's refresh from the snapshot, its presses, the row
// unlocking question and the start of a server sort.
#include "features/shops/special_storage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/hud/item_cells.h"
#include "app/hud/item_sound.h"
#include "app/hud/question_box.h"
#include "app/hud/window_context.h"
#include "base/monotonic_clock.h"
#include "features/items/inventory_cells.h"
#include "features/items/inventory_sort.h"
#include "features/items/item_sale.h"
#include "features/items/inventory_window.h"
#include "net/world.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/item_tooltip.h"

namespace r6app {

namespace {


// Keeps the kind within 0..4, so it can index the label and open-cell arrays.
int32_t Kind(const SpecialStorageView& v) { return std::clamp(v.kind, 0, kStorageKinds - 1); }

// Packs window and cell into one number, the window (kind + 6) above the low 16 bits: kind 2, cell
// 7 gives 8 * 65536 + 7 = 524295.
int32_t Position(int32_t kind, int32_t cell) { return (kind + 6) * 65536 + cell; }

// An item missing from the tables counts as one cell high, and a listed size is held to 1..3.
int32_t ItemHeight(const r6m::WindowContext& c, uint32_t vnum) {
  const r6m::ItemInfo* info = c.tables ? r6m::FindItemInfo(*c.tables, vnum) : nullptr;
  return info ? std::clamp(info->size, 1, 3) : 1;
}

}  // namespace

namespace special_storage {
// Indexed by kind, in the same order as kFallback, kKinds and kAt; a change of order must be made
// in each of them.
const char* const kKeys[5] = {"STORAGE_1", "STORAGE_2", "STORAGE_3", "STORAGE_4", "STORAGE_5"};
const char32_t* const kFallback[5] = {U"Materiales", U"Libros", U"Piedras", U"Cambios",
                                      U"Atuendos"};
}  // namespace special_storage

const char32_t* const kPageNames[4] = {U"I", U"II", U"III", U"IV"};
const char* const kKinds[5] = {"upp", "book", "stone", "change", "costume"};
const float kAt[5][2] = {{5, 5}, {41, 5}, {82, 5}, {119, 5}, {5, 40}};

const std::map<int32_t, r6net::InventoryItem>& StorageItems(const r6m::WindowContext& c,
                                                            int32_t kind) {
  // Static, so the reference returned for a missing snapshot or store stays valid after the call.
  static const std::map<int32_t, r6net::InventoryItem> kNone;
  if (!c.snapshot) return kNone;
  const auto it = c.snapshot->specialStorages.find(std::clamp(kind, 0, 4) + 6);
  return it == c.snapshot->specialStorages.end() ? kNone : it->second;
}

bool CarriedSpecialStorageItem(const SpecialStorageView& v, const r6m::WindowContext& c,
                               bool& ends, std::string& icon, int32_t& cells) {
  ends = v.open && v.selected >= 0;
  return ends && CarriedGridItem(StorageItems(c, v.kind), v.selected, c, icon, cells);
}

// The price rises by two keys with each row of five beyond the first 90 cells: 90 open cost 2, 95
// cost 4, 100 cost 6 and 175 cost 36.
int32_t UnlockKeys(int32_t openCells) {
  return openCells < 95 ? 2 : (openCells - 90) / 5 * 2 + 2;
}

// An item is stored under its top cell only, so a lower cell must look one and two rows up (5 and
// 10 back) for an item tall enough to reach it. On page 1, grid 1, cell 12 under a three-high item
// at 2 gives 2 + 90 + 45 = 137. A cell nothing covers gives its own number.
int32_t StorageCell(const SpecialStorageView& v, int32_t g, int32_t i) {
  const auto height = [&v, g](int32_t k) {
    return v.present[size_t(g)][size_t(k)] ? v.slots[size_t(g)][size_t(k)].height : 0;
  };
  int32_t top = i;
  if (height(i) >= 1 || i < 5) {
    top = i;
  } else if (height(i - 5) >= 1) {
    top = height(i - 5) >= 2 ? i - 5 : i;
  } else if (i >= 10 && height(i - 10) >= 1) {
    top = height(i - 10) >= 3 ? i - 10 : i;
  }
  return top + v.page * 90 + g * 45;
}

bool StartSpecialStorageDrag(SpecialStorage& s, const r6m::WindowContext& c, const r6m::Box* held,
                             const r6m::DesktopPicks& picks) {
  SpecialStorageView& v = s.view;
  if (!held || !v.open) return false;
  for (int32_t g = 0; g < 2; ++g) {
    for (int32_t i = 0; i < 45; ++i) {
      // Boxes are told apart by address, so `held` must point into this record's buttons; an equal
      // copy would not match.
      if (held != &s.buttons.cells[size_t(g)][size_t(i)]) continue;
      const int32_t cell = StorageCell(v, g, i);
      const auto& items = StorageItems(c, v.kind);
      const auto it = items.find(cell);
      if (it == items.end() || it->second.vnum == 0) return false;
      // Clears first and sets after, so the new pick survives even if `picks` includes this
      // window's own.
      r6m::ClearDesktopPicks(picks);
      v.selected = cell;
      return true;
    }
  }
  return false;
}

int32_t SpecialStorageCellAt(const SpecialStorage& s, r6m::TouchControls::Point pointer,
                             const r6m::PointScale& scale) {
  const SpecialStorageView& v = s.view;
  for (int32_t g = 0; g < 2; ++g) {
    const auto sizeAt = [&v, g](int k) {
      return v.present[size_t(g)][size_t(k)] ? v.slots[size_t(g)][size_t(k)].height : 0;
    };
    const int r = r6m::HoverCell(s.buttons.cells[size_t(g)].data(), 45, sizeAt, pointer, scale);
    // From a place in the grid to a cell of the store: page 1, grid 0, place 7 is cell 97.
    if (r >= 0) return v.page * 90 + g * 45 + r;
  }
  return -1;
}

// The selection is dropped both ways, so the window never reopens with an old pick.
void ToggleSpecialStorage(SpecialStorage& s) {
  s.view.open = !s.view.open;
  s.view.selected = -1;
}

// Copies the shown page from the snapshot into the view, then finds the hovered cell and builds
// the tooltip. The slots must be filled before the hover test, which reads their heights. That
// test uses the boxes of the last drawing, so the window has to be drawn once before anything can
// be hovered.
void UpdateSpecialStorage(SpecialStorage& s, const InventoryView& bag, const r6m::Box& bagPanel,
                          const r6m::WindowContext& c, const SpecialStorageInputs& in) {
  SpecialStorageView& v = s.view;
  s.tooltipLines.clear();
  s.hoveredCell = -1;
  if (!v.open) return;
  for (int32_t k = 0; k < kStorageKinds; ++k) {
    const std::u32string said = c.hud ? c.hud->Say(special_storage::kKeys[k]) : std::u32string();
    const std::string key = special_storage::kKeys[k];
    // A text equal to the key itself counts as missing, just as an empty one does.
    v.labels[size_t(k)] =
        said.empty() || said == std::u32string(key.begin(), key.end()) ? special_storage::kFallback[k] : said;
  }
  const int32_t kind = Kind(v);
  const std::map<int32_t, r6net::InventoryItem>& m = StorageItems(c, kind);
  for (int32_t g = 0; g < 2; ++g) {
    for (int32_t i = 0; i < 45; ++i) {
      const int32_t cell = v.page * 90 + g * 45 + i;
      const auto it = m.find(cell);
      v.present[size_t(g)][size_t(i)] = it != m.end();
      InventoryView::Slot& slot = v.slots[size_t(g)][size_t(i)];
      // Reset before the lookup, so a cell that has emptied does not keep the icon and count of
      // its former item.
      slot = {};
      if (it == m.end()) continue;
      const r6m::ItemInfo* info =
          c.tables ? r6m::FindItemInfo(*c.tables, it->second.vnum) : nullptr;
      if (info) {
        slot.icon = info->icon;
        slot.height = std::clamp(info->size, 1, 3);
      }
      slot.count = int32_t(std::min<uint32_t>(it->second.count, INT32_MAX));
    }
  }
  // Without the array nothing is known to be locked, and -1 shows the whole store as open.
  v.openCells = in.openStorageCells ? (*in.openStorageCells)[size_t(kind)] : -1;
  // Zero stands for no bag beside the window; the drawing then leaves it centred.
  v.inventoryLeft = bag.open && bagPanel.w > 0 ? bagPanel.x : 0;
  if (!m.empty()) {
    int64_t total = 0;
    // An item with count 0 still counts as one: counts 0, 5 and 10 make 3 objects and 16 in total.
    for (const auto& [cell, item] : m) total += std::max<int64_t>(item.count, 1);
    // A piece between the figures: translated here, as a lookup of the whole
    // line replaces only the leading and trailing ones.
    v.status = r6m::DecimalText(int64_t(m.size())) + r6m::AppText(U" objetos (") +
               r6m::DecimalText(total) + r6m::AppText(U" en total)");
  } else {
    v.status = U"Vacío";
  }
  // A picked bag item replaces the totals with the hint on how to store it.
  if (bag.open && bag.selected >= 0) {
    v.status = U"Toca una casilla vacía para guardarlo";
  }
  if (in.desktop) s.hoveredCell = SpecialStorageCellAt(s, in.pointer, in.scale);
  // The selected item may have been moved or used up since the last frame. Dropping it before the
  // tooltip is chosen keeps the selection on a cell that holds something.
  if (v.selected >= 0 && !m.count(v.selected)) v.selected = -1;
  const int32_t tip = in.desktop ? s.hoveredCell : v.selected;
  const auto it = m.find(tip);
  if (tip >= 0 && it != m.end() && in.player && in.tooltip.strings) {
    r6m::ItemTooltip(in.tooltip, it->second, in.player->level, in.player->affectFlags,
                     s.tooltipLines, s.tooltipWidth, false);
  }
}

// The refusals come before any change, so a sort turned down for an open window does not start the
// 60 second wait. Once accepted, the command goes out with the kind counted from 1, while the
// bag's driver gets it counted from 0.
void StartStorageSort(SpecialStorage& s, InventoryWindow& bag, const r6m::WindowContext& c,
                      const SpecialStorageInputs& in, int32_t kind, double now) {
  if (bag.view.sorting) return;
  if (now < s.nextSortTime) {
    // Rounded up, so 0.2 seconds left reads as 1 and not as 0.
    const int64_t left = int64_t(std::ceil(s.nextSortTime - now));
    r6m::PushNotice(c,
                    r6m::AppText(U"Podrás ordenar de nuevo en ") + r6m::DecimalText(left) +
                        r6m::AppText(U" s") + U".",
                    r6m::kNoticeColour, c.now);
    return;
  }
  if (in.tradeOpen || in.shopOpen || in.safeboxOpen) {
    r6m::PushNotice(c, U"Cierra el intercambio, la tienda o el almacén para ordenar.", r6m::kNoticeColour,
                    c.now);
    return;
  }
  s.nextSortTime = now + 60;
  // Sorting moves items to other cells, so the old cell number may no longer mean the same item.
  s.view.selected = -1;
  r6m::SendCommand(c, "/click_sort_special_storage " + std::to_string(kind + 1));
  ArmSort(bag, kind, now);
}

// Finds the pressed control by comparing addresses, so `box` must be the record's own box and not
// a copy. Presses on the bare panel or tooltip end without a sound. The tooltip's buttons are
// tried first, then the window's controls and last the cells, and each match returns.
void PressSpecialStorage(SpecialStorage& s, InventoryWindow& bag, r6m::QuestionBox& question,
                         const r6m::WindowContext& c, const SpecialStorageInputs& in,
                         const r6m::Box& box, double now) {
  SpecialStorageView& v = s.view;
  const SpecialStorageButtons& b = s.buttons;
  const auto is = [&box](const r6m::Box& control) { return &control == &box; };
  if (is(b.panel) || is(s.tooltipBox)) return;
  r6m::UiSound(c, "click");
  const int32_t kind = Kind(v);
  // The last tooltip drawing filled these boxes; the size test keeps the two indexes valid when it
  // drew no buttons.
  if (s.tooltipActions.size() >= 2 && v.selected >= 0) {
    const int32_t position = Position(kind, v.selected);
    if (is(s.tooltipActions[0])) {
      r6m::ItemSound(c, position, true);
      if (c.network) c.network->UseItem(position);
      return;
    }
    if (is(s.tooltipActions[1])) {
      const auto& m = StorageItems(c, kind);
      const auto it = m.find(v.selected);
      // The bag needs a free cell with room for the item's full height, so the height is looked up
      // before the search.
      const int32_t height = it != m.end() ? ItemHeight(c, it->second.vnum) : 1;
      const int32_t cell = c.tables && c.snapshot
                               ? FreeBagCell(*c.tables, c.snapshot->inventory, height)
                               : -1;
      if (cell >= 0) {
        if (c.network) c.network->MoveItem(position, cell, 0);
      } else {
        r6m::PushNotice(c, r6m::GameString(c, "SHOP_INVENTORY_FULL", 0), r6m::kNoticeColour, now);
      }
      v.selected = -1;
      return;
    }
  }
  if (is(b.close)) {
    v.open = false;
    v.selected = -1;
    return;
  }
  for (int32_t k = 0; k < kStorageKinds; ++k) {
    if (!is(b.kinds[size_t(k)])) continue;
    v.kind = k;
    v.selected = -1;
    return;
  }
  for (int32_t k = 0; k < 4; ++k) {
    if (!is(b.grids[size_t(k)])) continue;
    // The four grid tabs run through both pages: tab 3 is page 1, second half.
    v.page = k / 2;
    v.half = k % 2;
    v.selected = -1;
    return;
  }
  for (int32_t k = 0; k < 2; ++k) {
    if (!is(b.pages[size_t(k)])) continue;
    v.page = k;
    v.selected = -1;
    return;
  }
  if (is(b.sort)) {
    if (kind == 4) {
      r6m::PushNotice(c, U"Los atuendos no se pueden ordenar.", r6m::kNoticeColour, now);
      return;
    }
    // The answer comes in a later frame, so the context and inputs are copied. The storage and the
    // bag are held by pointer, because the sort has to change the real ones; both must outlive the
    // question.
    SpecialStorage* at = &s;
    InventoryWindow* held = &bag;
    const r6m::WindowContext later = c;
    const SpecialStorageInputs asked = in;
    r6m::Ask(question, c, c.hud ? c.hud->Say("SORT_QUESTION") : std::u32string(U"SORT_QUESTION"),
             [at, held, later, asked, kind] {
               // The time is read again here, since `now` belongs to the press and not to the
               // answer.
               StartStorageSort(*at, *held, later, asked, kind, r6m::MonotonicSeconds());
             },
             false, nullptr);
    return;
  }
  for (int32_t g = 0; g < 2; ++g) {
    for (int32_t i = 0; i < 45; ++i) {
      if (!is(b.cells[size_t(g)][size_t(i)])) continue;
      const int32_t cell = StorageCell(v, g, i);
      const int32_t window = kind + 6;
      const int32_t open = v.openCells;
      // Cells from `open` upward are locked, and a negative value locks none. With 95 open, cell
      // 94 can be used and cell 95 asks for a key. Both picks are dropped, so no item is left
      // waiting to be placed.
      if (open >= 0 && cell >= open) {
        bag.view.selected = -1;
        v.selected = -1;
        std::u32string key = in.itemName ? in.itemName(kStorageKey) : std::u32string();
        if (key.empty()) key = U"Llave Plateada";
        const std::string line = "/unlock_inventory " + std::to_string(kind + 1);
        r6m::Ask(question, c,
                 r6m::AppText(U"¿Desbloquear una fila de ") + r6m::AppText(v.labels[size_t(kind)]) +
                     r6m::AppText(U"? Cuesta ") + r6m::DecimalText(UnlockKeys(open)) + U" " + key +
                     U".",
                 [send = c.send, line] {
                   // The line was built when the question was asked, so changing the kind shown
                   // meanwhile does not change what is unlocked.
                   if (send) send(line);
                 },
                 false, nullptr);
        return;
      }
      const auto& m = StorageItems(c, kind);
      // An occupied cell is handled before the moves, so a picked bag item only goes into an empty
      // one. Pressing the selected item again drops the selection.
      if (m.count(cell)) {
        v.selected = v.selected == cell ? -1 : cell;
        return;
      }
      const int32_t picked = bag.view.selected;
      // A pick beyond the bag's cell count is not moved in; the press then falls to the move
      // inside the store.
      if (picked >= 0 && picked < r6m::BagCellCount(c)) {
        r6m::ItemSound(c, picked, false);
        if (c.network) c.network->MoveItem(picked, window * 65536 + cell, 0);
        bag.view.selected = -1;
        return;
      }
      // Source and target share the window number, so this moves the item within the kind shown.
      if (v.selected >= 0) {
        if (c.network) c.network->MoveItem(window * 65536 + v.selected, window * 65536 + cell, 0);
        v.selected = -1;
      }
      return;
    }
  }
}

bool RightClickSpecialStorage(SpecialStorage& s, const r6m::WindowContext& c,
                              const SpecialStorageInputs& in, r6m::TouchControls::Point pointer) {
  if (!s.view.open || !in.desktop) return false;
  // The item under the press, not the one hovered when the frame was built:
  // the pointer may have moved since.
  const int32_t cell = SpecialStorageCellAt(s, pointer, in.scale);
  if (cell < 0) return false;
  const int32_t position = Position(Kind(s.view), cell);
  r6m::ItemSound(c, position, true);
  if (c.network) c.network->UseItem(position);
  return true;
}

// Controls come before the boxes that enclose them, the panel last, so a search taking the first
// hit finds the button and not its background. The tooltip's action boxes live in a vector that
// each tooltip drawing clears and refills, so the list must not be kept past that. An undrawn
// panel has zero width and gives an empty list.
std::vector<const r6m::Box*> SpecialStoragePressList(const SpecialStorage& s) {
  const SpecialStorageButtons& b = s.buttons;
  if (!(b.panel.w > 0)) return {};
  std::vector<const r6m::Box*> list;
  for (const r6m::Box& action : s.tooltipActions) list.push_back(&action);
  list.push_back(&s.tooltipBox);
  list.push_back(&b.close);
  for (const r6m::Box& k : b.kinds) list.push_back(&k);
  for (const r6m::Box& p : b.pages) list.push_back(&p);
  list.push_back(&b.sort);
  for (const r6m::Box& g : b.grids) list.push_back(&g);
  for (const auto& grid : b.cells) {
    for (const r6m::Box& cell : grid) list.push_back(&cell);
  }
  list.push_back(&b.panel);
  return list;
}

void CloseSpecialStorageTooltip(SpecialStorage& s) { s.view.selected = -1; }

}  // namespace r6app
