// The sash window's events, refresh, presses and registration by use.
#include "features/items/sash.h"

#include <algorithm>
#include <cmath>

#include "app/hud/item_cells.h"
#include "app/hud/question_box.h"
#include "app/hud/window_context.h"
#include "app/hud/command_args.h"
#include "features/items/transmute.h"
#include "net/world_records.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/game_text.h"
#include "ui/tables/item_rules.h"
#include "world/name_tags.h"

namespace r6app {

namespace sash_logic {

// Turns the server's sash events and the player's presses into the state that the drawing shows.
// In sash mode a press sends a request, and the cells change when an event answers it; in
// change-look mode the chosen bag cells are kept and changed here, without a request. Each update
// applies the waiting events first and then rebuilds the view for the mode in force, so presses
// judge a cell by the last refresh. Both modes note where the player stood at the opening and
// close once the player has walked too far.
constexpr uint32_t kRefusedColour = 0xFFC8C8;

void Send(const r6m::WindowContext& c, int action, int slot, int cell) {
  if (c.network) c.network->Sash(action, slot, cell);
}

bool InBag(const r6m::WindowContext& c, int32_t cell) {
  return cell >= 0 && cell < r6m::BagCellCount(c);
}

// An entry whose vnum is 0 counts as empty, so callers need test only the pointer. The upper end
// of the bag is not checked here; SashTake pairs this with InBag.
const r6net::InventoryItem* BagItem(const r6m::WindowContext& c, int32_t cell) {
  if (cell < 0) return nullptr;
  const r6net::InventoryItem* item = r6m::CellItem(c, cell);
  return item && item->vnum != 0 ? item : nullptr;
}

// A slot showing `vnum`: the table's icon and height, 1..3 (1 unknown).
InventoryView::Slot ShownSlot(const r6m::WindowContext& c, uint32_t vnum) {
  InventoryView::Slot slot;
  const r6m::ItemInfo* info = c.tables ? r6m::FindItemInfo(c.tables->itemTable, vnum) : nullptr;
  if (info) {
    slot.icon = info->icon;
    slot.height = std::clamp(info->size, 1, 3);
  }
  return slot;
}

// The axes are judged apart and the limit itself counts as too far: 1000 along one axis closes the
// window, while 900 along both does not.
bool Walked(const SashWindow& w, float playerX, float playerY) {
  return std::fabs(playerX - w.openX) >= kSashReach || std::fabs(playerY - w.openY) >= kSashReach;
}

void ApplyEvent(SashWindow& w, InventoryView& inventory, const r6m::WindowContext& c,
                r6m::QuestionBox& question, const r6net::WorldRecords::SashEvent& e,
                float playerX, float playerY) {
  SashView& v = w.view;
  SashMemory& m = w.memory;
  switch (e.subheader) {
    case 0:
      // A new view also drops the dragged corner and the change-look flag, so this event turns an
      // open change-look window into a sash window.
      v = SashView{};
      v.open = true;
      v.combine = e.flag;
      m = SashMemory{};
      w.openX = playerX;
      w.openY = playerY;
      inventory.open = true;
      return;
    case 1:
      v.open = false;
      m.cells = {-1, -1};
      m.resultItem = 0;
      return;
    case 2:
      // Values 0 and 1 pick one of the two cells; a larger one brings a new price alone.
      if (e.byte7 <= 1) {
        m.cells[e.byte7] = int32_t(e.word9);
        m.price = uint32_t(e.value3);
        if (e.byte7 == 1) {
          m.resultItem = uint32_t(e.value11);
          r6m::Ask(question, c,
                   r6m::GameString(c, e.flag ? "SASH_DEL_SERVEITEM" : "SASH_DEL_ABSORDITEM", 0),
                   nullptr, true, nullptr);
        }
      } else {
        m.price = uint32_t(e.value3);
      }
      r6m::UiSound(c, "drop");
      return;
    case 3:
      // Taking out the main item empties both cells, any other value just the second. The result
      // goes either way, since it needs both items.
      if (e.byte7 == 0) m.cells[0] = -1;
      m.cells[1] = -1;
      m.resultItem = 0;
      m.price = uint32_t(e.value3);
      return;
    case 4:
      // A value other than 0 empties the main cell too; with 0 the main item stays registered and
      // just the second has to be chosen again.
      if (e.value19 != 0) m.cells[0] = -1;
      m.cells[1] = -1;
      m.resultItem = 0;
      return;
    default:
      return;  // other kinds mean nothing here
  }
}

void RefreshSash(SashWindow& w, const r6m::WindowContext& c, float playerX, float playerY) {
  SashView& v = w.view;
  const SashMemory& m = w.memory;
  if (Walked(w, playerX, playerY)) {
    Send(c, kSashClose, 0, 0);
    v.open = false;
    return;
  }
  for (size_t i = 0; i < 2; ++i) {
    const r6net::InventoryItem* item = BagItem(c, m.cells[i]);
    // An item gone from the bag clears the flag alone: the old icon stays in the slot and the
    // memory keeps its cell, so readers must look at `filled` first.
    v.filled[i] = item != nullptr;
    if (item) v.slots[i] = ShownSlot(c, item->vnum);
  }
  v.filled[2] = m.resultItem != 0 && v.filled[0] && v.filled[1];
  v.slots[2] = v.filled[2] ? ShownSlot(c, m.resultItem) : InventoryView::Slot{};
  v.cost = c.tables ? r6m::GameNumbers(c.tables->gameStrings, "SASH_REFINE_COST", {double(m.price)})
                    : std::u32string();
}

void RefreshChangeLook(SashWindow& w, const r6m::WindowContext& c, const r6m::NameTags& names,
                       float playerX, float playerY) {
  SashView& v = w.view;
  if (Walked(w, playerX, playerY)) {
    v.open = false;
    return;
  }
  for (size_t i = 0; i < 3; ++i) {
    const r6net::InventoryItem* item = BagItem(c, w.transmuteSlots[i]);
    v.filled[i] = item != nullptr;
    if (item) {
      v.slots[i] = ShownSlot(c, item->vnum);
    } else {
      v.slots[i] = InventoryView::Slot{};
      // Forgetting the cell here frees the place, so SashTake can fill it again and an item that
      // lands in that bag cell later is not picked up by itself.
      w.transmuteSlots[i] = -1;
    }
  }
  if (v.filled[2]) {
    v.cost = names.ItemName(kTransmuteScroll);
  } else {
    v.cost = r6m::GameString(c, "CHANGE_LOOK_COST", 0);
    const size_t at = v.cost.find(U"%s");
    if (at != std::u32string::npos) v.cost.replace(at, 2, MoneyDigits(c, kTransmutePrice));
  }
}

// A press on cell `slot` in sash mode: a filled cell gives its item back, an
// empty one takes the inventory's selected bag item.
void PressSashCell(SashWindow& w, InventoryView& inventory, const r6m::WindowContext& c, int slot) {
  if (w.view.filled[size_t(slot)]) {
    Send(c, kSashTakeOut, slot, 0);
    return;
  }
  int32_t& selected = inventory.selected;
  if (!InBag(c, selected)) return;
  Send(c, kSashRegister, slot, selected);
  // `selected` refers to the inventory's own field, so clearing it means a second press before the
  // server's answer sends nothing.
  selected = -1;
}

void PressChangeLookCell(SashWindow& w, InventoryView& inventory, const r6m::WindowContext& c,
                         int slot) {
  if (w.view.filled[size_t(slot)]) {
    w.transmuteSlots[size_t(slot)] = -1;
    return;
  }
  int32_t& selected = inventory.selected;
  if (selected < 0) return;
  // The item decides its own place, so the cell that was pressed does not matter, and the
  // selection is dropped even when SashTake refuses the item.
  SashTake(w, c, selected);
  selected = -1;
}

}  // namespace sash_logic

std::u32string MoneyDigits(const r6m::WindowContext& c, int64_t amount) {
  if (!c.tables) return r6m::AsciiToUtf32(std::to_string(amount));
  const std::u32string text = r6m::MoneyText(c.tables->gameStrings, amount);
  const std::u32string unit = U" " + r6m::GameString(c, "MONETARY_UNIT0", 0);
  // With a text of 15 characters and a unit of 5, its space included, the cut is 10 and the first
  // 10 remain. A text that does not end in the unit is returned whole.
  const size_t cut = text.size() > unit.size() ? text.size() - unit.size() : 0;
  if (cut > 0 && text.compare(cut, unit.size(), unit) == 0) return text.substr(0, cut);
  return text;
}

void UpdateSash(SashWindow& w, InventoryView& inventory, const r6m::WindowContext& c,
                r6m::QuestionBox& question, const r6m::NameTags& names, float playerX,
                float playerY) {
  // Events are read even while the window is closed, since one of them opens it. Nothing here
  // removes them, so a second call with the same snapshot would repeat their sounds and questions.
  if (c.snapshot) {
    for (const auto& event : c.snapshot->sashEvents) {
      sash_logic::ApplyEvent(w, inventory, c, question, event, playerX, playerY);
    }
  }
  if (!w.view.open) return;
  if (w.view.changeLook) {
    sash_logic::RefreshChangeLook(w, c, names, playerX, playerY);
  } else {
    sash_logic::RefreshSash(w, c, playerX, playerY);
  }
}

void AnchorSash(SashWindow& w, const InventoryView& inventory, const r6m::Box& inventoryPanel) {
  const bool shown = inventory.open && inventoryPanel.w > 0;
  w.view.anchorLeft = shown ? inventoryPanel.x : -1;
  w.view.anchorRight = shown ? inventoryPanel.x + inventoryPanel.w : -1;
}

std::vector<const r6m::Box*> SashPressBoxes(const SashWindow& w) {
  const SashButtons& b = w.buttons;
  if (!(b.panel.w > 0)) return {};
  // The panel holds the others, so it stands last and a search from the front meets the controls
  // first. The pointers lead into `w` and must not outlive it.
  return {&b.close, &b.titleBar, &b.ok, &b.cancel, &b.slots[0], &b.slots[1], &b.slots[2], &b.panel};
}

bool PressSash(SashWindow& w, InventoryView& inventory, const r6m::WindowContext& c,
               r6m::QuestionBox& question, const r6m::NameTags& names, const r6m::Box& box) {
  const SashButtons& b = w.buttons;
  const auto is = [&box](const r6m::Box& control) { return r6m::SameBox(control, box); };
  if (is(b.titleBar)) return true;  // the dispatcher drags by it
  const bool ours = is(b.close) || is(b.cancel) || is(b.ok) || is(b.slots[0]) ||
                    is(b.slots[1]) || is(b.slots[2]) || is(b.panel);
  if (!ours) return false;
  r6m::UiSound(c, "click");
  SashView& v = w.view;
  if (is(b.close) || is(b.cancel)) {
    if (!v.changeLook) sash_logic::Send(c, kSashClose, 0, 0);
    v.open = false;
  } else if (is(b.ok)) {
    if (v.changeLook) {
      AskTransmute(w, c, question, names);
    } else if (v.filled[0] && v.filled[1]) {
      sash_logic::Send(c, kSashStart, 0, 0);
    }
  } else {
    for (int slot = 0; slot < 3; ++slot) {
      if (!is(b.slots[size_t(slot)])) continue;
      if (v.changeLook) {
        sash_logic::PressChangeLookCell(w, inventory, c, slot);
      } else if (slot < 2) {
        sash_logic::PressSashCell(w, inventory, c, slot);
      }
      break;
    }
  }
  return true;
}

bool SashTake(SashWindow& w, const r6m::WindowContext& c, int32_t cell) {
  const SashView& v = w.view;
  if (!v.open) return false;
  if (!v.changeLook) {
    const auto& cells = w.memory.cells;
    // A cell already registered is skipped, but the use is still consumed, so the item is not used
    // by accident while the window is open.
    if (sash_logic::InBag(c, cell) && cell != cells[0] && cell != cells[1]) {
      sash_logic::Send(c, kSashRegister, kSashAnySlot, cell);
    }
    return true;
  }
  auto& slots = w.transmuteSlots;
  const r6net::InventoryItem* item = sash_logic::BagItem(c, cell);
  if (!item || !sash_logic::InBag(c, cell) ||
      std::find(slots.begin(), slots.end(), cell) != slots.end()) {
    return true;
  }
  const r6m::ItemInfo* info = c.tables ? r6m::FindItemInfo(c.tables->itemTable, item->vnum) : nullptr;
  if (item->vnum == kTransmuteScroll) {
    slots[2] = cell;
  } else if (r6m::Transmutable(info)) {
    // Starting empty, cell 12 becomes the base and cell 15 the look; a further cell 20 replaces
    // 15. If the base is taken out, the next item fills that place first.
    slots[slots[0] < 0 ? 0 : 1] = cell;
  } else {
    r6m::PushNotice(c, r6m::GameString(c, "CHANGE_LOOK_DO_NOT_REGISTER_ITEM", 0),
                    sash_logic::kRefusedColour, c.now);
  }
  r6m::UiSound(c, "drop");
  return true;
}

bool DragSash(SashWindow& w, r6m::WindowDrag& drag, const r6m::Box* held, int32_t press,
              r6m::HeldPoint finger, r6m::HeldPoint start) {
  const SashButtons& b = w.buttons;
  // The address is compared, not the shape, so `held` must point into this same window's buttons,
  // as the SashPressBoxes pointers do.
  if (!held || held != &b.titleBar || !(held->w > 0)) return false;
  r6m::HeldPoint corner{b.panel.x, b.panel.y};
  r6m::DragWindow(drag, press, finger, start, corner);
  // A corner below 0 would read as the default place, so dragging stops at the left and top edges.
  w.view.x = std::max(corner.x, 0.0f);
  w.view.y = std::max(corner.y, 0.0f);
  return true;
}

void OpenChangeLook(SashWindow& w, InventoryView& inventory, const r6m::WindowContext& c,
                    float playerX, float playerY) {
  w.view = SashView{};
  w.view.open = w.view.changeLook = w.view.combine = true;
  w.view.title = r6m::GameString(c, "CHANGE_LOOK_TITLE", 0);
  w.transmuteSlots = {-1, -1, -1};
  w.openX = playerX;
  w.openY = playerY;
  inventory.open = true;
}

void SashCommand(SashWindow& w, InventoryView& inventory, const r6m::WindowContext& c,
                 float playerX, float playerY, const std::string& word, std::istream& in) {
  if (word == "OpenChangeLook") {
    OpenChangeLook(w, inventory, c, playerX, playerY);
  } else if (word == "Transmute") {
    TransmuteResult(w, c, r6m::ReadArg(in, 0));
  }
}

}  // namespace r6app
