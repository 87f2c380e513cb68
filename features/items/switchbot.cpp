// The switchbot's refresh from the server's slots, its choosers, presses and
// start/stop requests.
#include "features/items/switchbot.h"

#include <algorithm>
#include <climits>
#include <string>

#include "app/hud/item_sound.h"
#include "app/hud/window_context.h"
#include "features/items/item_sale.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/tables/apply_table.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/game_text.h"
#include "world/name_tags.h"

namespace r6app {

// Shows the server's switchbot slots and lets the player choose the bonuses each slot should
// reach. An update of the open window rebuilds the view from the snapshot; presses then read that
// view, edit the wanted rows kept here, or send item moves, starts and stops whose effect comes
// back with a later snapshot. A running slot has its rows overwritten by the server's, so rows are
// edited while it stands still. One list, `chooser`, serves both choosers and holds bag cells or
// bonus types depending on which is open.
const std::array<SwitchSet, 8> kSets = {{
    {"ARMOR_BODY", 1},
    {"ARMOR_WRIST", 2},
    {"ARMOR_FOOTS", 3},
    {"ARMOR_NECK", 4},
    {"ARMOR_HEAD", 5},
    {"ARMOR_SHIELD", 6},
    {"ARMOR_EAR", 7},
    {"ARMOR_PENDANT", 13},
}};

namespace switchbot_detail {

constexpr int kItemPage = 10, kBonusPage = 20;
// The minimum leaves as 16 bits: nothing above it is kept.
constexpr int32_t kSwitchValueCap = 65535;

// A result other than null also proves that the snapshot exists; SwitchMaxValue and
// OpenSwitchChooser read it unchecked on that ground.
const r6net::InventoryItem* SlotItem(const r6m::WindowContext& c, int slot) {
  if (!c.snapshot) return nullptr;
  const auto it = c.snapshot->switchbotItems.find(slot);
  return it == c.snapshot->switchbotItems.end() || it->second.vnum == 0 ? nullptr : &it->second;
}

const r6net::InventoryItem* BagItem(const r6m::WindowContext& c, int32_t cell) {
  if (!c.snapshot || cell < 0) return nullptr;
  const auto it = c.snapshot->inventory.find(cell);
  return it == c.snapshot->inventory.end() || it->second.vnum == 0 ? nullptr : &it->second;
}

int32_t SwitchBagCells(const r6m::WindowContext& c) {
  return c.tables ? c.tables->inventoryLayout.bagCells : 90;
}

InventoryView::Slot SwitchSlotOf(const r6m::WindowContext& c, const r6net::InventoryItem& item) {
  InventoryView::Slot slot;
  slot.count = int32_t(std::min<uint32_t>(item.count, INT32_MAX));
  if (const r6m::ItemInfo* info = c.tables ? r6m::FindItemInfo(*c.tables, item.vnum) : nullptr) {
    slot.icon = info->icon;
    slot.height = std::clamp(info->size, 1, 3);
  }
  return slot;
}

int32_t SelectedSlot(const SwitchbotView& v) { return std::clamp(v.selectedSlot, 0, kSwitchbotSlots - 1); }

// The result refers to the state itself, so writing to it edits the rows of the selected slot and
// tab. Both indexes are clamped to keep the access inside the arrays.
std::array<SwitchWanted, 5>& ShownRows(SwitchbotState& s) {
  return s.wanted[size_t(SelectedSlot(s.view))][size_t(std::clamp(s.view.alternative, 0, 1))];
}

void Warn(const r6m::WindowContext& c, const std::u32string& text, double now) {
  r6m::PushNotice(c, text, r6m::kNoticeColour, now);
}

void CloseChoosers(SwitchbotView& v) { v.bonusChooser = v.itemChooser = -1; }

void ChooserPage(SwitchbotView& v, size_t entries, int perPage) {
  // Rounded up: 23 entries at 10 a page make 3 pages, and a page of 5 is pulled back to 2. An
  // empty list still has one page.
  v.pages = std::max(int32_t((entries + size_t(perPage) - 1) / size_t(perPage)), 1);
  v.page = std::clamp(v.page, 0, v.pages - 1);
}

void RefreshChooser(SwitchbotState& s, const r6m::WindowContext& c, const r6m::NameTags& names) {
  SwitchbotView& v = s.view;
  v.choices.clear();
  v.choiceIcons.clear();
  if (v.itemChooser >= 0) {
    // The item list is rebuilt at each refresh, so it follows changes in the bag; the bonus list
    // below stays as OpenSwitchChooser made it.
    s.chooser.clear();
    if (c.snapshot) {
      const int32_t bagCells = SwitchBagCells(c);
      for (const auto& [cell, item] : c.snapshot->inventory) {
        if (cell >= 0 && cell < bagCells && item.vnum != 0 && SwitchAttributeSet(c, item.vnum) >= 0)
          s.chooser.push_back(cell);
      }
    }
    ChooserPage(v, s.chooser.size(), kItemPage);
    for (size_t k = size_t(v.page) * kItemPage; k < s.chooser.size() && v.choices.size() < kItemPage; ++k) {
      const r6net::InventoryItem* item = BagItem(c, s.chooser[k]);
      v.choices.push_back(item ? names.ItemName(item->vnum) : std::u32string());
      v.choiceIcons.push_back(item ? SwitchSlotOf(c, *item) : InventoryView::Slot{});
    }
  } else if (v.bonusChooser >= 0) {
    ChooserPage(v, s.chooser.size(), kBonusPage);
    const int slot = SelectedSlot(v);
    for (size_t k = size_t(v.page) * kBonusPage; k < s.chooser.size() && v.choices.size() < kBonusPage; ++k) {
      v.choices.push_back(SwitchBonusText(c, s.chooser[k], SwitchMaxValue(c, slot, s.chooser[k])));
    }
  }
}

// Both change items in the bag, every special storage and the slots, in one walk.
int32_t OwnedChangeItems(const r6m::WindowContext& c) {
  if (!c.snapshot) return 0;
  // Summed in 64 bits and limited at the end, so large stacks cannot wrap the total. A matching
  // item with a count of 0 adds 1.
  int64_t n = 0;
  const auto add = [&n](const r6net::InventoryItem& item) {
    if (item.vnum == uint32_t(kSwitchChangeItem) || item.vnum == uint32_t(kSwitchChangeItemToo))
      n += std::max<int64_t>(item.count, 1);
  };
  const int32_t bagCells = SwitchBagCells(c);
  for (const auto& [cell, item] : c.snapshot->inventory) {
    if (cell >= 0 && cell < bagCells) add(item);
  }
  for (const auto& [kind, storage] : c.snapshot->specialStorages) {
    for (const auto& [cell, item] : storage) add(item);
  }
  for (const auto& [slot, item] : c.snapshot->switchbotItems) add(item);
  return int32_t(std::min<int64_t>(n, INT32_MAX));
}

// The row's largest value and its step for `less` and `more`.
int32_t RowMax(const r6m::WindowContext& c, int slot, const SwitchWanted& row) {
  return row.type >= 1 ? SwitchMaxValue(c, slot, row.type) : 0;
}

void PressChooser(SwitchbotState& s, const r6m::WindowContext& c, const r6m::Box& box,
                  int32_t window) {
  SwitchbotView& v = s.view;
  const SwitchbotButtons& b = s.buttons;
  const auto is = [&box](const r6m::Box& control) { return r6m::SameBox(control, box); };
  // While a chooser is open, its own boxes are the ones that act; a press elsewhere in the window
  // falls through without effect.
  if (is(b.chooserClose)) return CloseChoosers(v);
  if (is(b.previous)) {
    v.page = std::max(v.page - 1, 0);
    return;
  }
  if (is(b.next)) {
    v.page = std::min(v.page + 1, v.pages - 1);
    return;
  }
  for (size_t k = 0; k < b.choices.size(); ++k) {
    if (!is(b.choices[k])) continue;
    const bool items = v.itemChooser >= 0;
    // On page 2 of the items, box 3 is entry 2 * 10 + 3 = 23. A box past the end of the list
    // closes the chooser without choosing.
    const size_t at = size_t(std::max(v.page, 0)) * size_t(items ? kItemPage : kBonusPage) + k;
    if (at < s.chooser.size()) {
      if (items) {
        const int32_t cell = s.chooser[at];
        r6m::ItemSound(c, cell, false);
        // The target packs the window above the slot: window 5 and slot 3 give 327683. The
        // chooser's number is the slot it was opened for.
        if (c.network) c.network->MoveItem(cell, (window << 16) | v.itemChooser, 0);
      } else {
        const int32_t type = s.chooser[at];
        // A new bonus starts at its largest value, limited to 16 bits, which the player may then
        // lower.
        ShownRows(s)[size_t(std::clamp(v.bonusChooser, 0, 4))] = {
            type, std::min(SwitchMaxValue(c, SelectedSlot(v), type), kSwitchValueCap)};
      }
    }
    return CloseChoosers(v);
  }
}

void PressSlot(SwitchbotState& s, InventoryView& inventory, const r6m::WindowContext& c, int j,
               double now, int32_t window) {
  SwitchbotView& v = s.view;
  const double last = s.lastSlotPress;
  // This has to be worked out before the last lines store the new slot and time, or every press
  // would look like a repeat.
  const bool again = v.selectedSlot == j && now - last < kSwitchDoublePress;
  if (const r6net::InventoryItem* item = SlotItem(c, j)) {
    const bool running = c.snapshot && c.snapshot->switchbot.active[size_t(j)];
    if (again && !running) {
      const r6m::ItemInfo* info = c.tables ? r6m::FindItemInfo(*c.tables, item->vnum) : nullptr;
      const int32_t height = info ? std::clamp(info->size, 1, 3) : 1;
      const int32_t cell = c.tables && c.snapshot ? FreeBagCell(*c.tables, c.snapshot->inventory, height) : -1;
      if (cell >= 0) {
        if (c.network) c.network->MoveItem((window << 16) | j, cell, 0);
      } else {
        Warn(c, r6m::GameString(c, "SHOP_INVENTORY_FULL", 0), now);
      }
    }
  } else {
    int32_t& selected = inventory.selected;
    if (selected >= 0 && selected < SwitchBagCells(c)) {
      const r6net::InventoryItem* item = BagItem(c, selected);
      if (!item || SwitchAttributeSet(c, item->vnum) < 0) {
        Warn(c, U"Ese objeto no puede ir al dopador.", now);
      } else {
        r6m::ItemSound(c, selected, false);
        if (c.network) c.network->MoveItem(selected, (window << 16) | j, 0);
      }
      // The selection is dropped whether the item was sent or refused, so the next press on an
      // empty slot opens the chooser unless something is selected again.
      selected = -1;
    } else {
      v.bonusChooser = -1;
      v.itemChooser = j;
      v.page = 0;
    }
  }
  v.selectedSlot = j;
  s.lastSlotPress = now;
}

void PressRow(SwitchbotState& s, const r6m::AskAmount& askAmount, const r6m::WindowContext& c, int k,
              const r6m::Box& box, double now) {
  const SwitchbotButtons& b = s.buttons;
  const auto is = [&box](const r6m::Box& control) { return r6m::SameBox(control, box); };
  if (!s.view.editable) return Warn(c, U"Detén el dopador para cambiar los bonus.", now);
  const int slot = SelectedSlot(s.view);
  SwitchWanted& row = ShownRows(s)[size_t(k)];
  const int32_t max = RowMax(c, slot, row);
  // A fifth of the maximum, but at least 1: 20 gives steps of 4, 3 gives 1, and so does an unknown
  // maximum of 0.
  const int32_t step = std::max(max / 5, 1);
  if (is(b.names[size_t(k)])) return OpenSwitchChooser(s, c, k, now);
  if (is(b.clear[size_t(k)])) {
    row = {};
    return;
  }
  // The name box works on an empty row, since it is how one is filled; the value boxes need a
  // bonus first.
  if (row.type == 0) return;
  if (is(b.less[size_t(k)])) {
    row.value = std::max(row.value - step, 1);
  } else if (is(b.more[size_t(k)])) {
    const int64_t up = int64_t(row.value) + step;
    // With a maximum of 20 and a step of 4, 18 becomes 20 and not 22. A maximum of 0 means none is
    // known, and the 16-bit limit applies alone.
    row.value = int32_t(max >= 1 && up >= max ? max : std::min<int64_t>(up, kSwitchValueCap));
  } else if (is(b.values[size_t(k)])) {
    const int alternative = std::clamp(s.view.alternative, 0, 1);
    // The answer comes later, when slot or tab may have changed, so the indexes are captured by
    // value and the answer goes to the row that was asked about. The table is reached by pointer,
    // so the state must outlive the question.
    SwitchWantedTable* table = &s.wanted;
    if (!askAmount) return;
    askAmount(r6m::AppText(U"Valor mínimo (máx. ") + r6m::NumberText(max) + U")",
              [table, slot, alternative, k, max](const std::string& text) {
                // Read saturating: the minimum leaves as 16 bits.
                const int64_t typed = r6m::ReadLeadingInteger(text);
                // Zero or less leaves the old minimum in place; 500 typed against a maximum of 50
                // is stored as 50.
                if (typed <= 0) return;
                const int64_t capped = max >= 1 ? std::min<int64_t>(typed, max) : typed;
                (*table)[size_t(slot)][size_t(alternative)][size_t(k)].value =
                    int32_t(std::min<int64_t>(capped, kSwitchValueCap));
              });
  }
}

}  // namespace switchbot_detail

// The result is the key into the snapshot's attribute sets, and -1 means that the item cannot go
// into a slot. Costumes share the armour's subtype table, and arrows are the one weapon refused.
int SwitchAttributeSet(const r6m::WindowContext& c, uint32_t vnum) {
  const r6m::ItemInfo* info = c.tables ? r6m::FindItemInfo(*c.tables, vnum) : nullptr;
  if (!info) return -1;
  const std::string& type = info->type;
  if (type == "ITEM_WEAPON") return info->subtype == "WEAPON_ARROW" ? -1 : 0;
  if (type == "ITEM_NEW_RINGS") return 11;
  if (type == "ITEM_ARMOR" || type == "ITEM_COSTUME") {
    for (const SwitchSet& set : kSets) {
      if (info->subtype == set.subtype) return set.set;
    }
  }
  return -1;
}

int SwitchMaxValue(const r6m::WindowContext& c, int slot, int type) {
  using namespace switchbot_detail;
  // These two types have fixed maxima that hold whatever the item, even for an empty slot; the
  // others come from the item's attribute set, where a missing type gives 0.
  if (type == 71) return 20;
  if (type == 72) return 50;
  const r6net::InventoryItem* item = SlotItem(c, slot);
  if (!item) return 0;
  const auto sets = c.snapshot->switchbotAttributes.find(SwitchAttributeSet(c, item->vnum));
  if (sets == c.snapshot->switchbotAttributes.end()) return 0;
  const auto value = sets->second.find(type);
  return value == sets->second.end() ? 0 : value->second;
}

std::u32string SwitchBonusText(const r6m::WindowContext& c, int type, int value) {
  const auto& table = r6m::ApplyTable();
  // Callers use the empty text as a sign that a type cannot be shown, and leave it out or put its
  // number instead.
  if (type <= 0 || size_t(type) >= table.size() || !c.tables) return {};
  return r6m::AffectString(c.tables->gameStrings, table[size_t(type)].name, value);
}

// Slot, tab and wanted rows survive reopening; just the choosers are closed.
void OpenSwitchbot(SwitchbotState& s) {
  s.view.open = true;
  switchbot_detail::CloseChoosers(s.view);
}

void UpdateSwitchbot(SwitchbotState& s, const InventoryView& inventory, const r6m::WindowContext& c,
                     const r6m::NameTags& names) {
  using namespace switchbot_detail;
  SwitchbotView& v = s.view;
  if (!v.open) return;
  const r6net::World::SwitchbotState* server = c.snapshot ? &c.snapshot->switchbot : nullptr;
  for (int i = 0; i < kSwitchbotSlots; ++i) {
    SwitchbotView::Entry& e = v.entries[size_t(i)];
    e = {};
    e.running = server && server->active[size_t(i)];
    e.finished = server && server->finished[size_t(i)];
    if (const r6net::InventoryItem* item = SlotItem(c, i)) {
      e.filled = true;
      e.item = SwitchSlotOf(c, *item);
    }
    // Stopping leaves the last rows copied from the server, which then become the starting point
    // for editing. The ten pairs are split by fives: pair 7 is alternative 1, row 2.
    if (server && server->received && e.running) {
      for (size_t j = 0; j < 10; ++j) {
        const auto& pair = server->wanted[size_t(i)][j];
        s.wanted[size_t(i)][j / 5][j % 5] = {pair.type, pair.value};
      }
    }
  }
  const int slot = SelectedSlot(v);
  v.running = v.entries[size_t(slot)].running;
  v.editable = !v.running;
  v.itemName.clear();
  v.lines.clear();
  const r6net::InventoryItem* item = SlotItem(c, slot);
  const auto& shown = s.wanted[size_t(slot)][size_t(std::clamp(v.alternative, 0, 1))];
  if (item) {
    v.itemName = names.ItemName(item->vnum);
    for (size_t a = 0; a < 5; ++a) {
      const int type = item->attrType[a], value = item->attrValue[a];
      std::u32string text = SwitchBonusText(c, type, value);
      if (text.empty()) continue;
      // A minimum of 10 lights a line of 12 and not one of 8; a minimum of 0 lights nothing.
      const bool reached = std::any_of(shown.begin(), shown.end(), [&](const SwitchWanted& w) {
        return w.type == type && w.value > 0 && value >= w.value;
      });
      v.lines.push_back({std::move(text), reached ? kSwitchLit : kSwitchPlain});
    }
    if (v.lines.empty()) v.lines.push_back({U"Sin bonus", kSwitchGrey});
  }
  // One complete row in either alternative is enough, whichever tab is shown, but an empty slot
  // can never start.
  v.canStart = false;
  if (item) {
    for (const auto& alternative : s.wanted[size_t(slot)]) {
      for (const SwitchWanted& w : alternative) v.canStart |= w.type >= 1 && w.value >= 1;
    }
  }
  for (size_t k = 0; k < 5; ++k) {
    SwitchbotView::Row& row = v.rows[k];
    row = {};
    if (shown[k].type == 0) continue;
    row.name = SwitchBonusText(c, shown[k].type, shown[k].value);
    if (row.name.empty()) row.name = r6m::AppText(U"Bonus ") + r6m::NumberText(shown[k].type);
    row.value = r6m::NumberText(shown[k].value);
  }
  v.countText = names.ItemName(kSwitchChangeItem) + U": " + r6m::NumberText(OwnedChangeItems(c));
  if (item) {
    const SwitchbotView::Entry& e = v.entries[size_t(slot)];
    v.hint = e.running    ? U"Cambiando bonus..."
             : e.finished ? U"¡Listo! Toca 2 veces para sacarlo"
                          : U"Toca 2 veces para sacarlo";
  } else {
    const int32_t selected = inventory.selected;
    v.hint = selected >= 0 ? U"Toca la ranura para ponerlo" : U"Toca la ranura para elegir objeto";
  }
  RefreshChooser(s, c, names);
}

void OpenSwitchChooser(SwitchbotState& s, const r6m::WindowContext& c, int row, double now) {
  using namespace switchbot_detail;
  SwitchbotView& v = s.view;
  const int slot = SelectedSlot(v);
  const r6net::InventoryItem* item = SlotItem(c, slot);
  if (!item) return Warn(c, U"Primero pon un objeto en la ranura.", now);
  s.chooser.clear();
  // An item whose first bonus is one of these two gets both at the head of the list; the search
  // below keeps them from being added twice.
  if (item->attrType[0] == 71 || item->attrType[0] == 72) s.chooser = {71, 72};
  const auto& shown = ShownRows(s);
  const auto sets = c.snapshot->switchbotAttributes.find(SwitchAttributeSet(c, item->vnum));
  if (sets != c.snapshot->switchbotAttributes.end()) {
    for (const auto& [type, largest] : sets->second) {  // the map keeps types ascending
      bool taken = false;
      // A type used by another row of this tab is left out, while the row's own present type stays
      // on offer.
      for (int k = 0; k < 5; ++k) taken |= k != row && shown[size_t(k)].type == type;
      if (taken || SwitchBonusText(c, type, largest).empty()) continue;
      if (std::find(s.chooser.begin(), s.chooser.end(), type) == s.chooser.end())
        s.chooser.push_back(type);
    }
  }
  if (s.chooser.empty()) return Warn(c, U"Este objeto no puede cambiar bonus en el dopador.", now);
  // Set after the last refusal, so a failed attempt opens nothing. Clearing the item chooser
  // matters because RefreshChooser tests it first and would replace the types by bag cells.
  v.itemChooser = -1;
  v.bonusChooser = row;
  v.page = 0;
}

std::vector<const r6m::Box*> SwitchbotPressBoxes(const SwitchbotButtons& b) {
  // A window without a drawn panel offers nothing to press. The pointers returned lead into `b`,
  // which must outlive them.
  if (!(b.panel.w > 0)) return {};
  std::vector<const r6m::Box*> boxes;
  // The chooser lies over the window: its boxes come first.
  for (const r6m::Box& box : b.choices) boxes.push_back(&box);
  for (const r6m::Box* box : {&b.chooserClose, &b.previous, &b.next, &b.chooser, &b.close}) {
    boxes.push_back(box);
  }
  for (const r6m::Box& box : b.slots) boxes.push_back(&box);
  for (const r6m::Box& box : b.tabs) boxes.push_back(&box);
  for (const auto* row : {&b.names, &b.values, &b.less, &b.more, &b.clear}) {
    for (const r6m::Box& box : *row) boxes.push_back(&box);
  }
  boxes.push_back(&b.start);
  boxes.push_back(&b.stop);
  boxes.push_back(&b.panel);
  return boxes;
}

void PressSwitchbot(SwitchbotState& s, InventoryView& inventory, const r6m::WindowContext& c,
                    const r6m::AskAmount& askAmount, const r6m::Box& box, double now, int32_t window) {
  using namespace switchbot_detail;
  SwitchbotView& v = s.view;
  const SwitchbotButtons& b = s.buttons;
  if (!(box.w > 0)) return;  // a box without width is never pressed
  const auto is = [&box](const r6m::Box& control) { return r6m::SameBox(control, box); };
  if (is(b.panel)) return;
  r6m::UiSound(c, "click");
  // Tested before the other controls, so nothing behind an open chooser can be pressed, the
  // window's close box included.
  if (v.itemChooser >= 0 || v.bonusChooser >= 0) return PressChooser(s, c, box, window);
  if (is(b.close)) {
    v.open = false;
    return;
  }
  for (int j = 0; j < kSwitchbotSlots; ++j) {
    if (is(b.slots[size_t(j)])) return PressSlot(s, inventory, c, j, now, window);
  }
  for (int t = 0; t < 2; ++t) {
    if (is(b.tabs[size_t(t)])) {
      v.alternative = t;
      return;
    }
  }
  const int slot = SelectedSlot(v);
  if (is(b.start)) {
    // `canStart` and `running` come from the last update, and the view is not changed here, so a
    // start shows once a snapshot reports it.
    if (!v.canStart || v.running || !c.network) return;
    int types[2][5], values[2][5];
    for (int a = 0; a < 2; ++a) {
      for (int k = 0; k < 5; ++k) {
        types[a][k] = s.wanted[size_t(slot)][size_t(a)][size_t(k)].type;
        values[a][k] = s.wanted[size_t(slot)][size_t(a)][size_t(k)].value;
      }
    }
    c.network->SwitchbotStart(slot, types, values);
    return;
  }
  if (is(b.stop)) {
    if (v.running && c.network) c.network->SwitchbotStop(slot);
    return;
  }
  for (int k = 0; k < 5; ++k) {
    for (const auto* row : {&b.names, &b.values, &b.less, &b.more, &b.clear}) {
      if (is((*row)[size_t(k)])) return PressRow(s, askAmount, c, k, box, now);
    }
  }
}

void DrawStudioSwitchbot(SwitchbotState& s, const InventoryView& inventory,
                         const r6m::WindowContext& c,
                         const r6m::NameTags& names) {
  // A call reopens a closed window, so there is something to show; without a HUD the update still
  // runs and just the drawing is skipped.
  if (!s.view.open) OpenSwitchbot(s);
  UpdateSwitchbot(s, inventory, c, names);
  if (c.hud && c.shaders) {
    DrawSwitchbot(*c.hud, c.view, *c.shaders, c.width, c.height, s.view, s.buttons);
  }
}

}  // namespace r6app
