// The inventory window's presses: its buttons, and a press on a cell that
// selects, moves, equips, uses, splits, links, marks or sells an item.
#include <algorithm>
#include <string>

#include "app/files/settings.h"
#include "app/hud/game_menu.h"
#include "app/hud/desktop_keys.h"
#include "app/hud/item_cells.h"
#include "app/hud/item_sound.h"
#include "app/hud/question_box.h"
#include "app/hud/text_input.h"
#include "app/hud/window_context.h"
#include "app/hud/window_requests.h"
#include "base/monotonic_clock.h"
#include "features/items/aura.h"
#include "features/items/costume_transfer.h"
#include "features/items/exchange.h"
#include "features/items/inventory.h"
#include "features/items/inventory_cells.h"
#include "features/items/inventory_sort.h"
#include "features/items/item_actions.h"
#include "features/items/item_sale.h"
#include "features/items/item_windows.h"
#include "features/items/items_state.h"
#include "net/world_records.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/game_text.h"
#include "world/name_tags.h"

namespace r6app {

namespace {

// Turns one pressed box of the inventory window into its action. PressInventory compares the box
// with the drawn boxes, looks for a cell first, lets held keys, the belt and the second set claim
// it, and hands what is left to PressCell or to the plain buttons. Moving an item takes two
// presses: the first leaves the cell in the view's selection, the second drops or uses it, and a
// split count waits beside the selection between them. Questions and inputs answer later through
// callbacks, so those copy the context they need.
constexpr double kUseWithin = 0.4;  // a second press on the cell this soon uses the item
// The desktop keys by physical code.
constexpr size_t kShift = 55, kAlt = 57, kKeyX = 62;

// Items put on by dropping them on a worn cell.
constexpr const char* kWorn[] = {"ITEM_WEAPON", "ITEM_ARMOR", "ITEM_COSTUME",
                                 "ITEM_BELT",   "ITEM_UNIQUE", "ITEM_RING"};
// Subtypes used on another item.
constexpr const char* kUsedOnItems[] = {
    "USE_CLEAN_SOCKET",        "USE_CHANGE_ATTRIBUTE",          "USE_ADD_ATTRIBUTE",
    "USE_ADD_ATTRIBUTE2",      "USE_ADD_ACCESSORY_SOCKET",      "USE_PUT_INTO_ACCESSORY_SOCKET",
    "USE_PUT_INTO_BELT_SOCKET", "USE_PUT_INTO_RING_SOCKET",     "USE_RESET_COSTUME_ATTR",
    "USE_CHANGE_COSTUME_ATTR"};

// The array length is deduced, so a word added to either list is searched with no count to update.
template <size_t N>
bool OneOf(const std::string& word, const char* const (&words)[N]) {
  return std::any_of(std::begin(words), std::end(words), [&](const char* w) { return word == w; });
}

// Null stands for no snapshot, a negative cell, an absent cell and a cell whose vnum is 0 alike,
// so callers test just the pointer. It points into the snapshot's map and is for use within this
// press, not for a callback that runs later.
const r6net::InventoryItem* ItemAt(const r6m::WindowContext& c, int32_t cell) {
  if (!c.snapshot || cell < 0) return nullptr;
  const auto it = c.snapshot->inventory.find(cell);
  return it == c.snapshot->inventory.end() || it->second.vnum == 0 ? nullptr : &it->second;
}

std::u32string Number(int64_t n) { return r6m::AsciiToUtf32(std::to_string(n)); }

// Without a name source the result is empty, so text that must name something needs its own
// fallback, as the unlock question has.
std::u32string NameOf(const InventoryPressInputs& in, uint32_t vnum) {
  return in.names ? in.names->ItemName(vnum) : std::u32string();
}

// The unsigned comparison settles both negative cases at once. Cell -1 becomes 4294967295 and is
// below no limit, while an open count of -1 becomes that same number and so opens every cell from
// 0 up.
bool Unlocked(int32_t cell, int32_t openCells) { return uint32_t(cell) < uint32_t(openCells); }

// What a dropped item does to the cell it lands on.
enum class Drop { kMove, kSocket, kUseOn };

// The first matching rule wins, and every rule needs an item on the target cell, so a drop on an
// empty cell is a plain move. The item's table entry may be missing; then only the flag and the
// vnum range can still make it a use.
Drop DropKind(const r6m::ItemInfo* info, const r6net::InventoryItem& item, bool targetHeld,
              bool targetInBag, const std::function<bool()>& canUseOn) {
  const auto useOn = [&](bool allowed) { return allowed ? Drop::kUseOn : Drop::kMove; };
  if (info && (info->type == "ITEM_SARNU" || info->subtype == "USE_DETACHMENT")) {
    return targetHeld ? Drop::kSocket : Drop::kMove;
  }
  if (info && info->subtype == "USE_TUNING") return useOn(targetHeld);
  if ((info && info->type == "ITEM_TREASURE_KEY") || (item.flags & 0x4000) != 0 ||
      (info && OneOf(info->subtype, kUsedOnItems))) {
    return useOn(targetHeld);
  }
  if (item.vnum >= 6880 && item.vnum <= 6884) return useOn(targetHeld);
  if (info && info->type == "ITEM_PET") {
    // The callback comes last in the chain, so it is asked only when the target holds an item and
    // lies in the bag.
    return useOn(targetHeld && targetInBag && canUseOn && canUseOn());
  }
  return Drop::kMove;
}

// The press on inventory cell `cell` once the held keys, the belt and the
// second set did not take it.
void PressCell(InventoryWindow& w, const BagNeighbours& near, const r6m::WindowContext& c,
               const InventoryPressInputs& in, int32_t cell) {
  InventoryView& v = w.view;
  SafeboxWindow& chests = near.chests;
  // Tables and snapshot are dereferenced without a test here; PressInventory checks both before it
  // calls.
  r6m::GameTables& tables = *c.tables;
  const r6m::InventoryLayout& layout = tables.inventoryLayout;
  const int32_t bag = layout.bagCells;
  const auto& inventory = c.snapshot->inventory;
  // While selling, a press only marks or unmarks. Every path in this block returns, so nothing
  // gets selected or moved in this mode.
  if (v.selling) {
    if (cell >= bag || !Unlocked(cell, layout.openBagCells)) return;
    // Marks are kept under the cell ItemCellAt resolves rather than the one pressed, so an item
    // has one mark however it is pressed.
    const int32_t top = r6m::ItemCellAt(tables, inventory, cell);
    const r6net::InventoryItem* item = ItemAt(c, top);
    if (!item) return;
    const r6m::ItemInfo* info = r6m::FindItemInfo(tables.itemTable, item->vnum);
    if (info && info->antiFlags.find("ANTI_SELL") != std::string::npos) {
      r6m::PushNotice(c, r6m::GameString(c, "SHOP_CANNOT_SELL_ITEM", 0), r6m::kNoticeColour, c.now);
      return;
    }
    r6m::UiSound(c, "click");
    // Erase returns 0 when the cell had no mark, and only then is one added; a second press
    // therefore takes the mark off. The vnum is stored to record which item was meant.
    if (v.marked.erase(top) == 0) v.marked[top] = item->vnum;
    return;
  }
  // A locked row asks to be unlocked.
  if (cell < bag && !Unlocked(cell, layout.openBagCells)) {
    // A pending pick is dropped even when no question can be asked, so a later press does not
    // complete a move begun before the locked row was pressed.
    v.selected = -1;
    w.pickCount = 0;
    if (!in.question) return;
    const int32_t open = layout.openBagCells;
    // The price rises by 2 for each 5 open cells past 90. With 90 to 94 open it is 2, with 95 it
    // is (5 / 5) * 2 + 2 = 4, with 100 it is 6. The first branch also keeps counts below 90 from
    // giving less than 2.
    const int32_t keys = open <= 94 ? 2 : ((open - 90) / 5) * 2 + 2;
    std::u32string key = NameOf(in, 72320);
    if (key.empty()) key = U"Llave Plateada";
    r6m::Ask(*in.question, c,
             r6m::AppText(U"¿Desbloquear una fila del inventario? Cuesta ") + Number(keys) + U" " +
                 key + U".",
             [send = c.send] { if (send) send("/unlock_inventory 0"); }, false, {});
    return;
  }
  // From here on the resolved cell stands for the pressed one, both when picking an item and when
  // comparing a second press with the first.
  const int32_t target = r6m::ItemCellAt(tables, inventory, cell);
  const r6net::InventoryItem* targetItem = ItemAt(c, target);
  const bool freeBag = !targetItem && target < bag;
  r6m::NetworkClient* net = c.network;
  // Must run before the storage's selected cell is reset, since that cell is how the item is
  // found. An empty cell or an item with no sound stays silent.
  const auto storageSound = [&](const std::map<int32_t, r6net::InventoryItem>& storage, int32_t at) {
    const auto it = storage.find(at);
    if (it == storage.end() || it->second.vnum == 0) return;
    if (const char* sound = r6m::ItemSoundName(tables, it->second.vnum, false)) r6m::UiSound(c, sound);
  };
  // A cell picked in another window goes before the bag's own selection, in the order shop, mall,
  // special storage, safebox. Each is reset to -1 once handled, or the next press on a free cell
  // would repeat the request. The shop branch passes only the shop cell, not the bag cell pressed.
  if (freeBag && in.shopOpen && in.shopCell && *in.shopCell >= 0) {
    if (in.askBuy) in.askBuy(*in.shopCell);
    *in.shopCell = -1;
    return;
  }
  if (freeBag && chests.mall.open && chests.mall.cell >= 0) {
    storageSound(c.snapshot->mall.items, chests.mall.cell);
    if (net) net->MallOut(chests.mall.cell, target);
    chests.mall.cell = -1;
    return;
  }
  if (freeBag && in.specialStorageOpen && in.specialStorageCell && *in.specialStorageCell >= 0) {
    const int32_t kind = std::clamp(in.specialStorageKind, 0, 4);
    // The source packs the storage and its cell into one number: kind 1, cell 12 is 7 * 65536 + 12
    // = 458764. The sort driver addresses these storages the same way.
    if (net) net->MoveItem((6 + kind) * 65536 + *in.specialStorageCell, target, 0);
    *in.specialStorageCell = -1;
    return;
  }
  if (freeBag && chests.storage.open && chests.storage.cell >= 0) {
    storageSound(c.snapshot->safebox.items, chests.storage.cell);
    if (net) net->SafeboxOut(chests.storage.cell, target);
    chests.storage.cell = -1;
    return;
  }
  // Only a press with nothing selected sells. With an item already picked, the press remains a
  // drop, so items can still be rearranged while the shop is open.
  if (in.shopOpen && in.shopSelling && targetItem && v.selected < 0) {
    return SellItem(w, c, in, target);
  }
  const int32_t s = v.selected;
  if (s < 0) {
    if (!targetItem) return;
    // First press of a move. The count is reset to 0 because only the split input may set one, and
    // the time is kept to recognise a quick second press.
    v.selected = target;
    w.selectTime = c.now;
    w.pickCount = 0;
    r6m::UiSound(c, "pick");
    return;
  }
  // Count and selection are both consumed before the outcome is known, so every return below
  // leaves nothing picked.
  const int32_t count = std::exchange(w.pickCount, 0);
  v.selected = -1;
  if (s == target) {
    // Picked at 10.0 and pressed again at 10.3, the item is used; at 10.5 it is merely put back,
    // the selection being cleared already.
    if (c.now - w.selectTime < kUseWithin && in.question && in.typing) {
      UseInventoryCell(*in.typing, c, WindowTakers(near.taking, c, *in.question), target);
    }
    return;
  }
  // The snapshot may have changed between the two presses; if the picked cell is now empty, the
  // drop ends without a request.
  const r6net::InventoryItem* moved = ItemAt(c, s);
  if (!moved) return;
  const r6m::ItemInfo* info = r6m::FindItemInfo(tables.itemTable, moved->vnum);
  const auto canUse = [&] { return in.canUseOn && in.canUseOn(s, target); };
  const Drop kind = DropKind(info, *moved, targetItem != nullptr, target < bag, canUse);
  const uint32_t vnum = moved->vnum;
  const bool bothInBag = s < bag && target < bag;
  // An aura, then a costume, may take the drop as one of their actions.
  if (in.question && (DropOnAura(c, *in.question, s, target) ||
                      DropOnCostume(c, *in.question, in.names, s, target))) {
    return;
  }
  // Only the target cell goes into the command; the dropped item's own cell is not sent.
  if (in.question && targetItem && bothInBag && vnum == 72325) {
    r6m::Ask(*in.question, c, NameOf(in, vnum) + U": " + NameOf(in, targetItem->vnum) + U"?",
             [send = c.send, target] {
               if (send) send("/transmute_clear " + std::to_string(target));
             }, false, {});
    return;
  }
  // Both items send the same request and differ only in the question. The network pointer is
  // captured as it is, so the client has to outlive the question.
  if (in.question && targetItem && bothInBag && (vnum == 50263 || vnum == 50264)) {
    const std::u32string name = NameOf(in, targetItem->vnum);
    const std::u32string question =
        vnum == 50263 ? r6m::AppText(U"¿Vincular ") + name +
                            r6m::AppText(U" (no podrás comerciarlo, tirarlo, venderlo ni mejorarlo)?")
                      : r6m::AppText(U"¿Iniciar la desvinculación de ") + name +
                            r6m::AppText(U" (tarda 3 días)?");
    r6m::Ask(*in.question, c, question, [net, s, target] {
      if (net) net->UseItemOn(s, target);
    }, false, {});
    return;
  }
  // A half-open range: the start is a belt cell, start plus count is not. Belt cells then follow
  // the same drop rules as bag cells.
  const bool beltCell = target >= layout.beltInventoryStart &&
                        target < layout.beltInventoryStart + layout.beltInventoryCells;
  if (target < bag || beltCell) {
    if (kind == Drop::kSocket && in.question) {
      const bool stone = info && info->type == "ITEM_SARNU";
      const std::u32string question = stone && c.hud ? c.hud->Say("ATTACH_SARNU_INFO")
                                                     : r6m::GameString(c, "REFINE_DO_YOU_SEPARATE_SARNU", 0);
      // The answer comes after this call has returned, so the callback owns a copy of the context
      // instead of referring to the caller's.
      r6m::WindowContext later = c;
      r6m::Ask(*in.question, c, question, [later, stone, s, target] {
        if (stone) r6m::UiSound(later, "sarnustone_insert");
        if (later.network) later.network->UseItemOn(s, target);
      }, false, {});
      return;
    }
    if (kind == Drop::kUseOn) {
      // The tuning item and its target are noted before the request is sent, since the drop itself
      // is not remembered anywhere else once this returns.
      if (info && info->subtype == "USE_TUNING") {
        near.refineSupport.item = vnum;
        near.refineSupport.cell = target;
      }
      if (net) net->UseItemOn(s, target);
      return;
    }
    r6m::ItemSound(c, s, false);
    // A split count applies only to an empty target. With 30 picked from a stack, an empty cell
    // gets a move of 30, while an occupied one gets 0, the count of an ordinary move.
    if (net) net->MoveItem(s, target, targetItem ? 0 : count);
    return;
  }
  // The target is neither bag nor belt here. The request names only the source cell, so the worn
  // cell pressed does not choose where the item goes, and other item types do nothing.
  if (info && OneOf(info->type, kWorn)) {
    r6m::ItemSound(c, s, true);
    if (net) net->UseItem(s);
  }
}

// Shift-click on a stack: how many of it the next move carries.
void AskPickCount(InventoryWindow& w, const r6m::WindowContext& c, const r6m::Typing& typing,
                  int32_t cell, int32_t count) {
  // Nothing stays selected while the input is open; only an accepted number selects the cell
  // again. The callback holds the window by reference, so the window must outlive the input.
  w.view.selected = -1;
  r6m::UiSound(c, "pick");
  r6m::WindowContext later = c;
  r6m::OpenInput(typing, c, r6m::GameString(c, "PICK_ITEM_TITLE", 0), true,
                 [&w, later, cell, count](const std::string& text) {
                   const int32_t n = ReadAmount(text);
                   if (n < 0) return;
                   // Typing 300 for a stack of 200 carries 200. Typing 0 falls to the next test
                   // and leaves nothing picked.
                   const int32_t m = std::min(count, n);
                   if (m < 1) return;
                   if (m > MoveCountLimit(later)) {
                     r6m::PushNotice(later, U"No se pueden mover tantos objetos de una vez.",
                                     r6m::kNoticeColour, later.now);
                     return;
                   }
                   // Leaves the same state as a first press, plus the count, so the next press on
                   // another cell finishes the split through PressCell.
                   w.view.selected = cell;
                   w.pickCount = m;
                   // A zero time keeps the next press on this cell from passing as a quick second
                   // press, which would use the item instead of dropping the pick.
                   w.selectTime = 0;
                 },
                 U"", false, 0);
}

// The money field: how much to drop, asked twice.
void AskMoneyDrop(const r6m::WindowContext& c, const r6m::Typing& typing,
                  r6m::QuestionBox& question) {
  if (!c.snapshot || c.snapshot->gold < 1) return;
  r6m::WindowContext later = c;
  // The callbacks keep the box's address, so it must still exist when the amount is entered.
  r6m::QuestionBox* asked = &question;
  r6m::OpenInput(typing, c, r6m::GameString(c, "PICK_MONEY_TITLE", 0), true,
                 [later, asked](const std::string& text) {
                   // The drop carries 32 bits: what is asked is what is sent.
                   int64_t typed = 0;
                   // Parsed by hand: leading spaces and one plus are skipped, a minus cancels, and
                   // reading stops at the first other character, so "12abc" gives 12 and "abc"
                   // gives 0, which asks nothing.
                   size_t i = 0;
                   while (i < text.size() && text[i] == ' ') ++i;
                   if (i < text.size() && text[i] == '-') return;
                   if (i < text.size() && text[i] == '+') ++i;
                   for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
                     // Capping at INT64_MAX / 20 on every digit leaves room for the next
                     // multiplication by ten, so a very long number saturates instead of
                     // overflowing.
                     typed = std::min<int64_t>(typed * 10 + (text[i] - '0'), INT64_MAX / 20);
                   }
                   const int64_t held = later.snapshot ? later.snapshot->gold : 0;
                   // The smallest of the three wins: 5000000000 typed with 6000000000 held becomes
                   // 4294967295.
                   const uint64_t amount =
                       uint64_t(std::min({typed, held, int64_t(UINT32_MAX)}));
                   if (amount < 1 || !later.tables) return;
                   // The text takes a double, which holds any 32-bit amount exactly, so the sum
                   // shown equals the sum in the callback.
                   r6m::Ask(*asked, later,
                            r6m::GameNumbers(later.tables->gameStrings, "DO_YOU_DROP_MONEY",
                                             {double(amount)}),
                            [later, amount] {
                              if (later.network) later.network->DropGold(amount);
                              r6m::UiSound(later, "money");
                            }, false, {});
                 },
                 U"", false, 0);
}

}  // namespace

// The order of the blocks is the rule here. Belt cells are resolved only after the held keys were
// tested, so link, look and split act on bag, worn and costume cells but not on belt ones. A cell
// press never reaches the buttons.
void PressInventory(InventoryWindow& w, const BagNeighbours& near, const r6m::WindowContext& c,
                    const r6m::Box& box, const InventoryPressInputs& in) {
  InventoryView& v = w.view;
  const InventoryButtons& b = w.buttons;
  const auto is = [&box](const r6m::Box& control) { return r6m::SameBox(control, box); };
  const auto click = [&c] { r6m::UiSound(c, "click"); };
  // The pressed cell: a bag box of the page shown, a worn box or a costume box.
  int32_t cell = -1;
  for (size_t k = 0; k < b.cells.size() && cell < 0; ++k) {
    // Box 7 on page 1 is cell 7 + 45 = 52.
    if (is(b.cells[k])) cell = int32_t(k) + v.page * 45;
  }
  for (size_t k = 0; k < b.wornBoxes.size() && cell < 0; ++k) {
    if (is(b.wornBoxes[k])) cell = b.wornCells[k];
  }
  for (size_t k = 0; k < b.costumeBoxes.size() && cell < 0; ++k) {
    // A costume box with no positive cell number stays unresolved, and its press goes on to the
    // buttons below.
    if (is(b.costumeBoxes[k])) cell = b.costumeCells[k] > 0 ? b.costumeCells[k] : -1;
  }
  const bool desktop = in.typing && in.typing->desktop && in.keys;
  if (cell >= 0 && desktop) {
    const auto& held = in.keys->held;
    const r6net::InventoryItem* item = ItemAt(c, cell);
    // Alt is tested first, so it wins when Shift is held as well. Without an item in the cell,
    // none of the three key actions applies and the press continues as a normal one.
    if (held[kAlt] && item) {
      click();
      return LinkInventoryItem(c, in, cell);
    }
    // The callback reports whether it took the item. If it did not, the split below is ruled out
    // by the held X and the press becomes an ordinary one.
    if (held[kShift] && held[kKeyX] && item && in.openLook && in.openLook(item->vnum)) {
      click();
      return;
    }
    // A single item cannot be split, and an input already open is not replaced. The unsigned count
    // is capped before it becomes signed.
    if (held[kShift] && !held[kKeyX] && !in.typing->textInput.view.open && item &&
        item->count >= 2) {
      return AskPickCount(w, c, *in.typing, cell,
                          int32_t(std::min<uint32_t>(item->count, INT32_MAX)));
    }
  }
  // The belt inventory.
  if (is(b.beltToggle) || is(b.beltClose)) {
    click();
    if (v.beltGrade < 0) {
      r6m::PushNotice(c, r6m::GameString(c, "BELT_INVENTORY_NEED_BELT", 0), r6m::kNoticeColour, c.now);
    } else {
      // One line serves both buttons: the toggle flips the state, while for the close button the
      // first operand is false and the belt shuts.
      v.beltOpen = is(b.beltToggle) && !v.beltOpen;
    }
    return;
  }
  const int beltStart = c.tables ? c.tables->inventoryLayout.beltInventoryStart : 246;
  for (size_t k = 0; k < b.beltBoxes.size() && cell < 0; ++k) {
    if (!is(b.beltBoxes[k])) continue;
    // A belt cell the grade does not open swallows the press, and the current selection stays.
    if (!r6m::BeltCellOpen(v.beltGrade, int(k))) return;
    cell = beltStart + int32_t(k);
  }
  if (is(b.header)) return;
  if (is(b.secondSetTab)) {
    click();
    v.secondSet = !v.secondSet;
    v.selected = -1;
    UnpinCard(w);
    return;
  }
  if (is(b.secondSetEquip)) {
    click();
    // The view returns to the first set at once, without waiting for a reply.
    r6m::SendCommand(c, "/change_equip_wa 1");
    v.secondSet = false;
    UnpinCard(w);
    return;
  }
  const int32_t bag = c.tables ? c.tables->inventoryLayout.bagCells : 90;
  // The second set spans 34 cells from the end of the bag, 90 to 123 with a bag of 90. Its items
  // are keyed from 0, hence the subtraction below.
  if (cell >= 0 && v.secondSet && cell >= bag && cell <= bag + 33) {
    if (v.selected >= 0 && v.selected < bag) {
      // What the set wears may change: a card pinned before would show it stale.
      UnpinCard(w);
      // The selection is used up whether or not the item can go into the set; an unsuitable one is
      // dropped silently.
      const int32_t s = std::exchange(v.selected, -1);
      const r6net::InventoryItem* item = ItemAt(c, s);
      if (item && c.tables && r6m::EquipPageHolds(r6m::FindItemInfo(c.tables->itemTable, item->vnum))) {
        click();
        r6m::SendCommand(c, "/change_equip_put " + std::to_string(s));
      }
      return;
    }
    // Without a snapshot there is no map to take an iterator from, so an empty one stands in. It
    // is never compared, because the next condition tests the snapshot first.
    const auto it = c.snapshot ? c.snapshot->changeEquipItems.find(cell - bag)
                               : decltype(c.snapshot->changeEquipItems.end()){};
    if (c.snapshot && it != c.snapshot->changeEquipItems.end() && it->second.vnum != 0) {
      click();
      w.equipChangeSlot = cell - bag;
      w.pinned.shown = true;
      w.pinned.anchor = box;
      w.pinned.item = it->second;
    }
    return;
  }
  if (cell >= 0) {
    if (c.tables && c.snapshot) PressCell(w, near, c, in, cell);
    return;
  }
  click();
  if (is(b.sell)) {
    // Selling can be left at any time but entered only outside a trade. Marks are cleared both
    // ways, so none carry over into the next round.
    if (v.selling || !v.trading) v.selling = !v.selling;
    v.marked.clear();
    v.selected = -1;
    return;
  }
  if (is(b.sellConfirm)) return SellMarked(w, near.chests, c, in);
  if (is(b.sort)) {
    if (!in.question || !c.hud) return;
    r6m::WindowContext later = c;
    // These two flags are fixed as the question opens, while the callback reads the trade and the
    // storage anew.
    const SortNeighbours shown{in.shopOpen, in.specialStorageOpen};
    r6m::Ask(*in.question, c, c.hud->Say("SORT_QUESTION"),
             [&w, near, later, shown, clock = in.clock] {
               // The trade and the storage as they are when the question is answered.
               SortNeighbours now = shown;
               now.tradeOpen = near.taking.exchange.view.open;
               now.storageOpen = near.chests.storage.view.open;
               now.openStorageCells = near.openStorageCells;
               // The time is taken at the answer, not at the press, so cooldown and step pacing
               // count from when sorting begins.
               StartSort(w, later, now, clock ? clock() : r6m::MonotonicSeconds());
             }, false, {});
    return;
  }
  if (is(b.sellCancel)) {
    v.selling = false;
    v.marked.clear();
    return;
  }
  if (is(b.close) || is(b.closeButton)) {
    v.open = false;
    v.selected = -1;
    return;
  }
  for (size_t k = 0; k < b.pageTabs.size(); ++k) {
    if (is(b.pageTabs[k])) {
      // The selection is kept, which lets an item picked on one page be dropped on another.
      v.page = int32_t(k);
      return;
    }
  }
  if (is(b.fold)) {
    if (c.settings) {
      // Trading has its own fold setting. The reference makes the flip land in the settings
      // themselves, and the view copies the result.
      bool& fold = v.trading ? c.settings->inventory_fold_trade : c.settings->inventory_fold;
      fold = !fold;
      v.folded = fold;
      if (c.settingsPath && !c.settingsPath->empty()) SaveSettings(*c.settingsPath, *c.settings);
    }
    return;
  }
  if (is(b.mall)) return r6m::SendCommand(c, "/click_mall");
  if (is(b.dragonSoul)) return r6m::Request(c, r6m::kRequestToggleDragonSoul);
  if (is(b.safebox)) return r6m::Request(c, r6m::kRequestOpenMenuByKey, r6m::kMenuSafebox);
  if (is(b.gemShop)) return r6m::Request(c, r6m::kRequestOpenMenuByKey, r6m::kMenuGemShop);
  if (is(b.specialStorage)) return r6m::Request(c, r6m::kRequestToggleSpecialStorage);
  if (is(b.pet)) return r6m::Request(c, r6m::kRequestOpenMenuByKey, r6m::kMenuPet);
  for (size_t n = 0; n < b.shortcutButtons.size(); ++n) {
    if (!is(b.shortcutButtons[n])) continue;
    if (!in.gameMenu) return;
    for (size_t i = 0; i < r6m::kMenuEntries.size(); ++i) {
      // A shortcut is matched by its text, the entry's key behind "menu_". One that matches no
      // entry opens nothing.
      if (std::string("menu_") + r6m::kMenuEntries[i].key == v.shortcuts[n]) {
        r6m::OpenMenuEntry(*in.gameMenu, c, i, c.now);
      }
    }
    return;
  }
  for (size_t i = 0; i < b.costumeHide.size(); ++i) {
    if (is(b.costumeHide[i])) return r6m::SendCommand(c, "/costume_hide " + std::to_string(i));
  }
  if (is(b.costume)) {
    v.costumeOpen = !v.costumeOpen;
    return;
  }
  if (is(b.costumeClose)) {
    v.costumeOpen = false;
    return;
  }
  if (is(b.offlineShop)) {
    if (c.network) c.network->OfflineShopRequest("BUTTON", 0);
    return;
  }
  if (is(b.moneyBox)) {
    if (in.typing && in.question) AskMoneyDrop(c, *in.typing, *in.question);
    return;
  }
  const InventoryLook& look = w.look;
  // Bounded by both lists, so a button without a key is never looked up.
  for (size_t k = 0; k < look.menuButtons.size() && k < look.menuKeys.size(); ++k) {
    if (is(look.menuButtons[k])) return r6m::Request(c, r6m::kRequestOpenMenuByKey, look.menuKeys[k]);
  }
  // Reached by any press that matched nothing above, after the click has sounded.
  r6m::PushNotice(c, kNotYetAvailable, r6m::kNoticeColour, c.now);
}

}  // namespace r6app
