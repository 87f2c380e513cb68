/*
 * Carries a picked item from the snapshot to a pressed button. ItemActionCaseOf reduces the
 * selected cell to plain flags, ItemActionLabels turns those into ordered offers, and
 * ItemActionPosition gives an offer its slot in `InventoryWindow::actions`, where PressItemAction
 * finds it again. The slot numbers are therefore a contract between those last two and must change
 * together. `view.selected` is the shared state: several presses clear it, and the amount dialog
 * sets it. The destroy and amount dialogs finish later, in callbacks that work from values copied
 * when they opened.
 */
#include "features/items/item_actions.h"
#include "features/items/items_state.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>

#include "app/hud/question_box.h"
#include "app/hud/text_input.h"
#include "app/hud/window_context.h"
#include "features/items/aura.h"
#include "features/items/exchange.h"
#include "features/items/inventory.h"
#include "features/items/inventory_cells.h"
#include "app/hud/item_cells.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_tables.h"
#include "world/name_tags.h"

namespace r6app {

// The order of the pushes is the order of the buttons, since the drawing code pairs the box at
// index i with the label at index i. A bag stack of 5 with no trade, shop, second set or aura
// label gives Usar, Tirar, Separar, Al chat, Destruir.
std::vector<std::pair<r6app::ItemAction, std::u32string>> ItemActionLabels(const ItemActionCase& c) {
  using r6app::ItemAction;
  std::vector<std::pair<ItemAction, std::u32string>> labels;
  if (!c.tooltipDrawn || !c.holdsItem || (c.shopOpen && c.ownShop)) return labels;
  const bool free = c.bagCell && !c.exchangeOpen;  // a bag item outside a trade
  // Only the wording changes in a trade: the action stays kUse, so the press still goes to
  // UseInventoryCell and its takers.
  labels.push_back({ItemAction::kUse, c.exchangeOpen ? U"Ofrecer" : U"Usar"});
  if (c.bagCell) labels.push_back({ItemAction::kDrop, U"Tirar"});
  if (c.bagCell && c.shopOpen) labels.push_back({ItemAction::kSell, U"Vender"});
  if (free && c.count > 1) labels.push_back({ItemAction::kSplit, U"Separar"});
  if (!c.exchangeOpen) labels.push_back({ItemAction::kToChat, U"Al chat"});
  if (free && c.secondSetAvailable && c.secondSetHolds) {
    labels.push_back({ItemAction::kToSecondSet, U"A equipo II"});
  }
  if (free && !c.auraLabel.empty()) labels.push_back({ItemAction::kAura, c.auraLabel});
  if (free && !c.shopOpen) labels.push_back({ItemAction::kDestroy, U"Destruir"});
  return labels;
}

// Four labels or more get double the room of one to three, and there is no further step: seven
// labels still get 64.6.
float ActionReserve(size_t labels) {
  return labels == 0 ? 0.0f : labels <= 3 ? 32.3f : 64.6f;
}

// Without a snapshot, a selection or an item in the cell, the case returned has `holdsItem` false,
// for which ItemActionLabels offers nothing.
ItemActionCase ItemActionCaseOf(const InventoryWindow& w, const r6m::WindowContext& c,
                                const ItemActionInputs& in, bool tooltipDrawn) {
  ItemActionCase k;
  k.tooltipDrawn = tooltipDrawn;
  const int32_t cell = w.view.selected;
  if (!c.snapshot || cell < 0) return k;
  const auto it = c.snapshot->inventory.find(cell);
  if (it == c.snapshot->inventory.end() || it->second.vnum == 0) return k;
  const r6net::InventoryItem& item = it->second;
  k.holdsItem = true;
  // Cells from `bagCells` on are outside the bag and lose the bag-only actions. Without tables the
  // border is 90, so cell 89 is in the bag and cell 90 is not.
  k.bagCell = cell < (c.tables ? c.tables->inventoryLayout.bagCells : 90);
  k.exchangeOpen = in.tradeOpen;
  k.shopOpen = in.shopOpen;
  k.ownShop = in.ownShop;
  k.count = int32_t(item.count);
  k.secondSetAvailable = w.view.secondSetAvailable;
  k.secondSetHolds =
      c.tables && r6m::EquipPageHolds(r6m::FindItemInfo(c.tables->itemTable, item.vnum));
  k.auraLabel = AuraButtonLabel(c, item);
  return k;
}

// Position 5 is left out because it is kTakeActionPosition, filled by the pinned card and not by a
// label. kDestroy falls through to 8, the last of the nine slots, so the result always indexes
// `actions` validly.
size_t ItemActionPosition(ItemAction action) {
  switch (action) {
    case ItemAction::kUse: return 0;
    case ItemAction::kDrop: return 1;
    case ItemAction::kSell: return 2;
    case ItemAction::kToChat: return 3;
    case ItemAction::kSplit: return 4;
    case ItemAction::kToSecondSet: return 6;
    case ItemAction::kAura: return 7;
    case ItemAction::kDestroy:
    case ItemAction::kCount: break;
  }
  return 8;
}

void PressItemAction(InventoryWindow& w, const ItemTakers& takers, r6m::QuestionBox& question,
                     const r6m::Typing& typing, const r6m::WindowContext& c,
                     const r6m::NameTags& names, size_t position) {
  const std::array<r6m::Box, 9>& actions = w.actions;
  // A button that was not drawn this frame has a zeroed box, so its width test stops the press
  // here.
  if (position >= actions.size() || !(actions[position].w > 0)) return;
  r6m::UiSound(c, "click");
  const int32_t cell = w.view.selected;
  const std::string cellText = std::to_string(cell);
  // Clearing the selection is harmless to the steps that follow, because `cell` and `cellText`
  // were copied beforehand.
  const auto done = [&] {
    w.view.selected = -1;
    w.tooltipWidth = 0;
  };
  switch (position) {
    case 0: UseInventoryCell(typing, c, takers, cell); return done();
    case 1:
      // The drop request carries no cell, so the selection is left set and only the card's width
      // is cleared.
      w.tooltipWidth = 0;
      return r6m::Request(c, r6app::kRequestDropPicked);
    case 2: r6m::Request(c, r6app::kRequestSellItem, cellText); return done();
    case 3: r6m::Request(c, r6app::kRequestLinkInventoryItem, cellText); return done();
    case 4: r6m::Request(c, r6app::kRequestSplitStack, cellText); return done();
    case 5:
      // The command must be built before UnpinCard, which resets `equipChangeSlot` to −1.
      if (w.equipChangeSlot >= 0) {
        r6m::SendCommand(c, "/change_equip_take " + std::to_string(w.equipChangeSlot));
      }
      w.pickCount = 0;
      // The item leaves the second set: its card would show what is gone.
      return UnpinCard(w);
    case 6:
      r6m::SendCommand(c, "/change_equip_put " + cellText);
      return done();
    case 7: return r6m::Request(c, r6app::kRequestAuraGrowOrEvolve, cellText);
    case 8:
      done();
      return AskDestroy(question, c, names, cell);
  }
}

void AskDestroy(r6m::QuestionBox& question, const r6m::WindowContext& c,
                const r6m::NameTags& names, int32_t cell) {
  if (!c.snapshot) return;
  const auto it = c.snapshot->inventory.find(cell);
  if (it == c.snapshot->inventory.end() || it->second.vnum == 0) return;
  const uint32_t item = it->second.vnum;
  // The closing piece starts with "?", no edge a lookup of the whole text
  // can split at: each piece is translated here.
  std::u32string text = r6m::AppText(U"¿Destruir ") + names.ItemName(item);
  if (it->second.count > 1) {
    text += U" x" + r6m::AsciiToUtf32(std::to_string(it->second.count));
  }
  text += r6m::AppText(U"? No se puede recuperar.");
  // The box stays open while keys and the server move items: on yes the
  // cell must still hold the item asked about, else another would be lost.
  r6m::Ask(question, c, text, [snapshot = c.snapshot, send = c.send, cell, item] {
    // The answer can come after AskDestroy has returned, so the lambda holds its own copies of
    // `snapshot` and `send` instead of a reference to the context.
    const auto now = snapshot->inventory.find(cell);
    if (now == snapshot->inventory.end() || now->second.vnum != item) return;
    if (send) send("/destroy_item " + std::to_string(cell));
  }, false, {});
}

// " -12abc" skips the blank, notes the sign, reads 12 and stops at the letter, giving −12.
int32_t ReadAmount(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  // Only one sign is consumed: in "+-5" the minus then ends the digits at once and the result is
  // 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t n = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Past the int32 range every further digit keeps it there.
    n = std::min<int64_t>(n * 10 + (text[i] - '0'), int64_t(INT32_MAX) + 1);
  }
  // The cap in the loop is one above INT32_MAX so that −2147483648 can still be reached; the
  // positive branch below trims that extra one off.
  if (negative) return int32_t(std::max<int64_t>(-n, INT32_MIN));
  return int32_t(std::min<int64_t>(n, INT32_MAX));
}

// For a stack of 20, "7" takes 7, "50" takes 20 and "-3" takes 0.
int32_t AmountTaken(const std::string& text, int32_t count) {
  const int32_t n = ReadAmount(text);
  return n < 1 ? 0 : std::min(n, count);
}

// The callback keeps `w` by reference, so the window record must outlive the dialog. `cell` and
// `count` are copies, which makes the upper bound the stack size at opening time. An amount of 0
// leaves the earlier selection as it was.
void OpenAmountDialog(InventoryWindow& w, const r6m::Typing& typing, const r6m::WindowContext& c,
                      int32_t cell, int32_t count) {
  r6m::UiSound(c, "pick");
  r6m::OpenInput(typing, c, r6m::GameString(c, "PICK_ITEM_TITLE", 0), true,
            [&w, cell, count](const std::string& text) {
              const int32_t taken = AmountTaken(text, count);
              if (taken < 1) return;
              w.view.selected = cell;
              w.pickCount = taken;
              // This selection came from the dialog and not from a press, so the next press on the
              // cell must not count as the second one that uses the item.
              w.selectTime = 0;
            },
            U"", false, 0);
}

}  // namespace r6app
