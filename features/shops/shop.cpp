// The shop window's refresh from the world's shop, its presses, the
// purchase question and the purchase.
#include "features/shops/shop.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "app/hud/desktop_keys.h"
#include "app/hud/item_cells.h"
#include "app/hud/question_box.h"
#include "app/hud/window_context.h"
#include "base/input_events.h"
#include "features/shops/shop_builder.h"
#include "net/world.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/game_text.h"
#include "ui/tables/item_tooltip.h"

namespace r6app {

namespace {

// The digits are plain ASCII, so widening each char to char32_t gives the right text without a
// decoder.
std::u32string Decimal(uint64_t n) {
  const std::string digits = std::to_string(n);
  return std::u32string(digits.begin(), digits.end());
}

std::u32string NameOf(const ShopInputs& in, uint32_t vnum) {
  return in.itemName ? in.itemName(vnum) : std::u32string();
}

// Caps the price at the largest int64_t. A plain cast of anything above it would turn negative.
int64_t AsMoney(uint64_t price) {
  return int64_t(std::min<uint64_t>(price, uint64_t(std::numeric_limits<int64_t>::max())));
}

// Without the tables there are no game strings to format with, so the bare digits stand in.
std::u32string Money(const r6m::WindowContext& c, uint64_t amount) {
  if (!c.tables) return Decimal(amount);
  return r6m::MoneyText(c.tables->gameStrings, AsMoney(amount));
}

// The style a shop's sign shows: its title's digit, else the world's sign.
int32_t ShopStyle(const r6net::ShopState& shop, const r6m::WindowContext& c) {
  if (!shop.title.empty()) return int32_t(shop.signStyle);
  if (c.snapshot) {
    const auto it = c.snapshot->shopSignStyles.find(shop.ownerVid);
    if (it != c.snapshot->shopSignStyles.end()) return int32_t(it->second);
  }
  return 0;
}

// Offline shops and NPC shops are left by different requests, so the shop passed in must be the
// one that is open. Without a network nothing is sent.
void Leave(const r6net::ShopState& shop, const r6m::WindowContext& c) {
  if (!c.network) return;
  if (shop.offline) {
    c.network->LeaveOfflineShop();
  } else {
    c.network->LeaveShop();
  }
}

void Notice(const r6m::WindowContext& c, const std::u32string& text) {
  r6m::PushNotice(c, text, kShopNotice, c.now);
}

// Shift and X held on the desktop ask for a look preview instead of a press.
bool LookKeysHeld(const ShopInputs& in) {
  if (!in.keys) return false;
  const auto& held = in.keys->held;
  return in.desktop && held[size_t(r6m::KeyEvent::Physical::Shift)] &&
         held[size_t(r6m::KeyEvent::Physical::X)];
}

// The preview dresses the player's own character, so it must be in view.
bool OwnCharacterInView(const r6m::WindowContext& c) {
  if (!c.snapshot) return false;
  const auto& all = c.snapshot->entities;
  return std::any_of(all.begin(), all.end(),
                     [&c](const r6net::Entity& e) { return e.vid == c.snapshot->mainVid; });
}

// The range test comes first and guards the index, so callers may pass -1 for no cell.
bool Slotted(const r6net::ShopState& shop, int32_t cell) {
  return cell >= 0 && cell < kShopCells && shop.slots[size_t(cell)].vnum != 0;
}

void FillTooltip(ShopWindow& w, const r6m::WindowContext& c, const ShopInputs& in,
                 const r6net::ShopState& shop) {
  ShopView& v = w.view;
  // Cleared before any test, so each early return below leaves no tooltip from an earlier cell.
  v.tooltip.clear();
  v.tooltipWidth = 190;
  const int32_t cell = w.tipCell;
  if (!Slotted(shop, cell) || !in.player || !in.tooltip.strings || !c.tables) return;
  const r6net::ShopState::Slot& slot = shop.slots[size_t(cell)];
  // The tooltip builder takes an inventory item, so the goods are copied into one with their
  // sockets and attributes.
  r6net::InventoryItem item;
  item.vnum = slot.vnum;
  item.count = slot.count;
  item.sockets = slot.sockets;
  item.attrType = slot.attrType;
  item.attrValue = slot.attrValue;
  r6m::ItemTooltip(in.tooltip, item, in.player->level, in.player->affectFlags, v.tooltip,
                   v.tooltipWidth, false);
  r6m::TooltipLine price;
  price.gapAbove = 5;
  // A nonzero itemVnumBuy means the slot is paid with items. Its price then reads as name and
  // count, and slot.price is not shown.
  if (slot.itemVnumBuy != 0) {
    price.text = r6m::GameFormat(c.tables->gameStrings, "TOOLTIP_BUYPRICE", {BuyPriceText(in, slot)});
    price.colour = 0xFFC800;
  } else {
    price.text = r6m::GameFormat(c.tables->gameStrings, "TOOLTIP_BUYPRICE", {Money(c, slot.price)});
    // The colour rises with the price: 500000 and more gets 0xFFC800, 50000 to 499999 gets
    // 0xD9D9D9, anything less 0xB3B3B3.
    price.colour = slot.price >= 500000 ? 0xFFC800 : slot.price >= 50000 ? 0xD9D9D9 : 0xB3B3B3;
  }
  v.tooltip.push_back(price);
}

}  // namespace

// The index is the style number. StyleName clamps to 0..5, so its bounds must change with the
// number of names here.
const char32_t* const kStyles[6] = {U"Normal", U"Fuego", U"Hielo", U"Papel", U"Cinta", U"Alas"};

const char32_t* StyleName(int32_t style) { return kStyles[std::clamp(style, 0, 5)]; }

// Looks for a tall item's top cell by walking up at most two rows of 5. With a height 3 item in
// cell 2, cell 12 finds 7 empty, then 2 with height 3, and returns 2.
int32_t ShopItemCell(const ShopView& v, int32_t cell) {
  if (cell < 0 || cell >= kShopCells) return -1;
  const auto height = [&v](int32_t k) {
    return v.known[size_t(k)] ? v.cells[size_t(k)].height : 0;
  };
  if (height(cell) >= 1) return cell;
  const int32_t up = cell - 5;
  // Both tests are needed. Dividing by 40 keeps the search in its own grid: cell 42 does not look
  // at 37. A negative cell needs its own test, because -2 / 40 rounds to 0 and would pass for the
  // first grid.
  if (up < 0 || up / 40 != cell / 40) return -1;
  // An item directly above settles the answer: it either reaches down here or ends before this
  // cell, and the row above it is not asked.
  if (height(up) >= 1) return height(up) >= 2 ? up : -1;
  const int32_t up2 = cell - 10;
  if (up2 < 0 || up2 / 40 != up / 40) return -1;
  if (height(up2) >= 1) return height(up2) >= 3 ? up2 : -1;
  return -1;
}

int32_t ShopTipCell(const ShopWindow& w, bool desktop, float pointerX, float pointerY) {
  // On touch screens the selection is returned as it is, even while the window is closed.
  // FillTooltip and other callers must check the cell themselves.
  if (!desktop) return w.view.selectedCell;
  if (!w.view.open) return -1;
  for (int32_t k = 0; k < kShopCells; ++k) {
    if (r6m::BoxHolds(w.buttons.cells[size_t(k)], pointerX, pointerY)) {
      // The pointer may rest on the lower part of a tall item, so the cell under it is turned into
      // the item's top cell, where the goods are stored.
      return ShopItemCell(w.view, k);
    }
  }
  return -1;
}

std::u32string BuyPriceText(const ShopInputs& in, const r6net::ShopState::Slot& slot) {
  return NameOf(in, slot.itemVnumBuy) + U" x" + Decimal(slot.itemCountBuy);
}

// Compares the world's shop with the view to notice opening and closing, then refills the view
// from the snapshot. The order matters: the cells must be filled before the tooltip's cell is
// looked up, since that lookup reads their heights.
void UpdateShop(ShopWindow& w, const InventoryView& bag, const r6m::WindowContext& c,
                const ShopInputs& in, double now) {
  ShopView& v = w.view;
  // While the builder is open it has the window to itself, and the world's shop is not followed.
  if (w.builder.open) return UpdateShopBuilder(w, bag, c, in);
  if (!c.snapshot) return;
  const r6net::ShopState& shop = c.snapshot->shop;
  const r6net::Entity* player = in.player;
  // This branch runs once per opening, because v.open is set in it. Choices that must survive from
  // frame to frame, such as the grid and the modes, are therefore reset here and not in the refill
  // below.
  if (shop.open && !v.open) {
    v.open = true;
    w.openedAt = player ? std::array<float, 2>{player->position[0], player->position[1]}
                        : std::array<float, 2>{};
    v.selectedCell = -1;
    v.grid = 0;
    v.buyMode = v.sellMode = false;
    if (in.closeOthers) in.closeOthers();
  } else if (!shop.open && v.open) {
    v.open = false;
  }
  // Refusals reach the chat whether the window shows or not.
  for (const std::string& word : shop.notices) {
    Notice(c, r6m::GameString(c, "SHOP_" + word, 0));
  }
  if (!v.open) {
    v.tooltip.clear();
    return;
  }
  v.inventoryClosed = !bag.open;
  // The two axes are tested apart, so the reach is a square around the opening place. With
  // kShopReach at 1000, a player 900 away on both axes keeps the shop.
  if (player && (std::fabs(player->position[0] - w.openedAt[0]) > kShopReach ||
                 std::fabs(player->position[1] - w.openedAt[1]) > kShopReach)) {
    Leave(shop, c);
    v.open = false;
    v.tooltip.clear();
    return;
  }
  v.offlineLook = shop.offline;
  v.title.clear();
  v.ownerName.clear();
  v.unlockedCells = uint64_t(shop.flag);
  v.builder = false;
  v.owner = shop.offline && shop.isOwner;
  v.style = ShopStyle(shop, c);
  v.designChanged = false;
  v.designLines.clear();
  v.decorationActive = false;
  ShopBuilderState& b = w.builder;
  if (v.owner) {
    // The shop type carries the model number above 30000: type 30004 is model 4. Smaller types
    // count as model 0.
    v.model = shop.type >= 30000 ? int32_t(shop.type - 30000) : 0;
    // The design choices are filled once for each shop, keyed by its owner's vid. Refilling them
    // every frame would undo what the player is picking.
    if (b.designOwner != shop.ownerVid) {
      b.designOwner = shop.ownerVid;
      b.designStyle = v.style;
      b.designModel = v.model;
      // The title was cleared above, so the draft title starts empty. An empty draft means that
      // the title has not been changed.
      b.designTitle = v.title;
    }
    // Must come before the next lines, which replace the shop's own style and model in the view
    // with the chosen ones. After them the comparison would find no difference.
    v.designChanged = b.designStyle != v.style || b.designModel != v.model || !b.designTitle.empty();
    v.style = b.designStyle;
    v.model = b.designModel;
    v.title = b.designTitle;
    v.decorationActive = ShopDecorationActive(c);
    v.designLines = DesignLines(in, v.decorationActive, b.designStyle, b.designModel);
  } else {
    // Leaving the owner's view forgets whose design was held, so the next own shop fills the
    // choices afresh from its own style and model.
    b.designOwner = 0;
  }
  v.earningsText = v.owner ? r6m::AppText(U"Ganancias: ") + Money(c, shop.money) : std::u32string();
  // The middle piece is translated here: a lookup of the whole line
  // replaces only a leading and a trailing one.
  v.visitsText = shop.offline ? r6m::AppText(U"Visualizaciones: ") +
                                    Decimal(shop.realWatcherCount) +
                                    r6m::AppText(U"   Totales: ") + Decimal(shop.displayedCount)
                              : std::u32string();
  // The shop's own title wins, else the sign known for its owner is used. An NPC shop keeps the
  // title and owner name cleared above.
  if (shop.offline) {
    if (!shop.title.empty()) {
      v.title = r6m::DecodeCp1252(shop.title);
    } else if (const auto sign = c.snapshot->shopSigns.find(shop.ownerVid);
               sign != c.snapshot->shopSigns.end()) {
      v.title = r6m::DecodeCp1252(sign->second);
    }
    for (const r6net::Entity& e : c.snapshot->entities) {
      if (e.vid == shop.ownerVid) v.ownerName = r6m::DecodeCp1252(e.name);
    }
  }
  for (int32_t k = 0; k < kShopCells; ++k) {
    const r6net::ShopState::Slot& slot = shop.slots[size_t(k)];
    if (slot.vnum == 0) {
      v.known[size_t(k)] = false;
      continue;
    }
    const r6m::ItemInfo* info = c.tables ? r6m::FindItemInfo(*c.tables, slot.vnum) : nullptr;
    // Goods without a record in the item tables stay unknown. Their cell then has no height for
    // ShopItemCell, and presses treat it as empty.
    v.known[size_t(k)] = info != nullptr;
    if (!info) continue;
    InventoryView::Slot& cell = v.cells[size_t(k)];
    cell = {};
    cell.icon = info->icon;
    // Heights stay within 1 to 3 because ShopItemCell looks no more than two rows up and takes a
    // height below 1 for an empty cell.
    cell.height = std::clamp(info->size, 1, 3);
    // Capped before the cast, so a huge count does not turn negative.
    cell.count = int32_t(std::min<uint32_t>(slot.count, INT32_MAX));
  }
  // The presses and the purchase question read this copy. It is not refreshed while the window is
  // closed or the builder is open, because both cases return earlier.
  w.copy = shop;
  w.tipCell = ShopTipCell(w, in.desktop, c.hud ? c.hud->pointerX : -1,
                          c.hud ? c.hud->pointerY : -1);
  FillTooltip(w, c, in, shop);
  (void)now;
}

void BuyShopItem(const r6net::ShopState& shop, const r6m::WindowContext& c, int32_t cell) {
  if (!c.network) return;
  if (shop.offline) {
    // An offline shop is named by its owner id, or by the owner's vid when the id is 0.
    c.network->BuyFromOfflineShop(shop.ownerId != 0 ? shop.ownerId : shop.ownerVid, cell);
  } else {
    c.network->BuyFromShop(cell);
  }
}

void AskBuy(ShopWindow& w, r6m::QuestionBox& question, const r6m::WindowContext& c,
            const ShopInputs& in, int32_t cell) {
  const r6net::ShopState& shop = w.copy;
  if (!Slotted(shop, cell)) return;
  // Copied by value on purpose: the answer compares this record with what the cell holds by then.
  // A reference into w.copy would follow the change and always match.
  const r6net::ShopState::Slot slot = shop.slots[size_t(cell)];
  const std::u32string price =
      slot.itemVnumBuy != 0 ? BuyPriceText(in, slot) : Money(c, slot.price);
  const std::u32string name = NameOf(in, slot.vnum);
  std::u32string text;
  if (c.tables) {
    // The count is named in the question when there is more than one, and must match the text's
    // order of name, count and price.
    text = slot.count > 1 ? r6m::GameFormat(c.tables->gameStrings, "DO_YOU_BUY_ITEM2",
                                            {name, Decimal(slot.count), price})
                          : r6m::GameFormat(c.tables->gameStrings, "DO_YOU_BUY_ITEM1",
                                            {name, price});
  }
  // The answer may come after the shop changed: it buys only what was named.
  ShopWindow* at = &w;
  // The question keeps the window by address and copies the rest, so w must outlive the question
  // while c need not. The pointers held inside the context must still be valid when the answer
  // comes.
  const uint32_t owner = shop.ownerVid;
  const bool offline = shop.offline;
  const r6m::WindowContext later = c;
  r6m::Ask(question, c, text,
           [at, owner, offline, cell, slot, later] {
             const r6net::ShopState& now = at->copy;
             const r6net::ShopState::Slot& s = now.slots[size_t(cell)];
             // The window test is needed beside the others, since the copy stays as it was after
             // the window closes and would still match.
             if (!at->view.open || !now.open || now.ownerVid != owner ||
                 now.offline != offline || s.vnum != slot.vnum || s.price != slot.price ||
                 s.count != slot.count || s.itemVnumBuy != slot.itemVnumBuy ||
                 s.itemCountBuy != slot.itemCountBuy) {
               return;
             }
             BuyShopItem(now, later, cell);
           },
           false, nullptr);
}

// A press is handled by the first part that takes it: the builder, the close button, the owner's
// buttons, the modes, then the cells.
void PressShop(ShopWindow& w, InventoryWindow& bag, r6m::QuestionBox& question,
               const r6m::Typing& typing, const r6m::WindowContext& c, const ShopInputs& in,
               const r6m::Box& box, double now) {
  ShopView& v = w.view;
  const ShopButtons& b = w.buttons;
  // Controls are told apart by address, not by place, so the caller must pass a box of w.buttons
  // itself, such as one from ShopPressList. A copy with the same numbers matches nothing.
  const auto is = [&box](const r6m::Box& control) { return &control == &box; };
  // The bare window and the title bar take the press without a sound or an action.
  if (is(b.titleBar) || is(b.window)) return;
  r6m::UiSound(c, "click");
  if (w.builder.open) return PressShopBuilder(w, bag.view, question, typing, c, in, box);
  const r6net::ShopState& shop = c.snapshot ? c.snapshot->shop : w.copy;
  if (is(b.close)) {
    Leave(shop, c);
    v.open = false;
    return;
  }
  // The owner's own buttons come first. A press that is none of them goes on to the grid, the
  // modes and the cells below.
  if (v.owner) {
    if (PressOwnerDesign(w, question, typing, c, box)) return;
    if (is(b.openOrTakeMoney)) {
      if (c.network) c.network->OfflineShopRequest("TAKE_MONEY", 0);
      return;
    }
    if (is(b.cancelOrCloseShop)) {
      ShopWindow* at = &w;
      // The pointer is copied out because the answer runs after this call has returned, when c may
      // be gone.
      r6m::NetworkClient* network = c.network;
      r6m::Ask(question, c, U"¿Cerrar tu tienda? Sus items vuelven a tu inventario.",
               [at, network] {
                 if (network) network->OfflineShopRequest("DESTROY_OFFLINE_SHOP", 0);
                 at->view.open = false;
               },
               false, nullptr);
      return;
    }
  }
  if (is(b.gridToggle)) {
    // Flips between 0 and 1 in the offline look. An NPC shop has the one grid and stays at 0.
    v.grid = v.offlineLook ? 1 - v.grid : 0;
    v.selectedCell = -1;
    return;
  }
  if (is(b.buyMode)) {
    v.buyMode = !v.buyMode;
    // Buying and selling exclude each other: turning either on turns the other off.
    v.sellMode = false;
    if (v.buyMode) Notice(c, r6m::GameString(c, "SHOP_BUY_INFO", 0));
    return;
  }
  if (is(b.sellMode)) {
    v.buyMode = false;
    v.sellMode = !v.sellMode;
    if (v.sellMode) {
      // Selling needs goods to pick from, so the bag opens with the mode.
      bag.view.open = true;
      Notice(c, r6m::GameString(c, "SHOP_SELL_INFO", 0));
    }
    return;
  }
  const int32_t last = v.offlineLook ? kShopCells : 40;
  for (int32_t i = 0; i < last; ++i) {
    if (!is(b.cells[size_t(i)])) continue;
    // The second grid's cells are locked one by one: cell 43 needs bit 3. A press on a locked cell
    // ends here and leaves the selection alone.
    if (v.offlineLook && i >= 40 && ((v.unlockedCells >> (i - 40)) & 1) == 0) return;
    const int32_t top = ShopItemCell(v, i);
    // A press on any part of a tall item acts on its top cell. A cell no item covers stands for
    // itself and turns out unknown below.
    const int32_t d = top >= 0 ? top : i;
    const bool known = v.known[size_t(d)];
    // openLook is asked last because it acts, opening the preview. When it returns false for an
    // item without a look, the press goes on as a normal one.
    if (known && LookKeysHeld(in) && OwnCharacterInView(c) && in.openLook &&
        in.openLook(w.copy.slots[size_t(d)].vnum)) {
      return;
    }
    if (v.owner) {
      if (!known) return;
      r6m::NetworkClient* network = c.network;
      r6m::Ask(question, c, U"¿Quitar este item de tu tienda?",
               [network, d] {
                 if (network) network->OfflineShopRequest("REMOVE_ITEM", d);
               },
               false, nullptr);
      return;
    }
    if (bag.view.selected >= 0) {
      // The bag's pick is used up by the press whether or not it is sold. On an offline shop,
      // which buys nothing, the press just drops it.
      const int32_t picked = std::exchange(bag.view.selected, -1);
      if (!w.copy.offline) SellItem(bag, c, in.sale, picked);
      return;
    }
    if (!known) {
      v.selectedCell = -1;
      return;
    }
    if (v.buyMode) return AskBuy(w, question, c, in, d);
    // A second press on the same cell buys without a question. After a press at 10.0 s, one at
    // 10.3 buys, while one at 10.5 selects again and starts a new 0.4 s.
    if (d == v.selectedCell && now - w.selectTime < kShopBuyWithin) {
      BuyShopItem(w.copy, c, d);
      // Dropping the selection makes a third quick press select again instead of buying twice.
      v.selectedCell = -1;
      return;
    }
    v.selectedCell = d;
    w.selectTime = now;
    r6m::UiSound(c, "pick");
    return;
  }
}

bool RightClickShop(ShopWindow& w, r6m::QuestionBox& question, const r6m::WindowContext& c,
                    const ShopInputs& in, float x, float y) {
  // An owner does not buy from the own shop, and the builder has nothing to sell, so both leave
  // the right press to others.
  if (!w.view.open || w.view.owner || w.builder.open) return false;
  // Passing true asks for the cell under the given point, whatever is selected.
  const int32_t cell = ShopTipCell(w, true, x, y);
  if (cell < 0 || !w.view.known[size_t(cell)]) return false;
  AskBuy(w, question, c, in, cell);
  return true;
}

void CloseShopTooltip(ShopWindow& w) { w.view.selectedCell = -1; }

bool StartShopDrag(ShopWindow& w, const r6m::Box* held, const r6m::DesktopPicks& picks) {
  ShopView& v = w.view;
  if (!held || !v.open || w.builder.open) return false;
  for (int32_t i = 0; i < kShopCells; ++i) {
    if (held != &w.buttons.cells[size_t(i)]) continue;
    const int32_t top = ShopItemCell(v, i);
    if (top < 0 || !v.known[size_t(top)]) return false;
    // Cleared before the new pick is set. The other way round, a clearing that covers the shop's
    // pick would wipe it at once.
    r6m::ClearDesktopPicks(picks);
    v.selectedCell = top;
    return true;
  }
  return false;
}

// When it returns false, icon and cells are left as the caller had them.
bool CarriedShopItem(const ShopView& v, bool& ends, std::string& icon, int32_t& cells) {
  ends = v.open && v.selectedCell >= 0 && v.selectedCell < kShopCells;
  if (!ends || !v.known[size_t(v.selectedCell)]) return false;
  const InventoryView::Slot& slot = v.cells[size_t(v.selectedCell)];
  icon = slot.icon;
  cells = slot.height;
  return true;
}

void ShopCommand(ShopWindow& w, InventoryView& bag, r6m::QuestionBox& question,
                 const r6m::WindowContext& c, const std::string& word, std::istream& in) {
  if (word == "OfflineShopSetFlag") {
    in >> w.builder.unlockedCells;
  } else if (word == "OpenOfflineShop") {
    w.builder.open = true;
    // Each opening starts with no goods and no title, while the chosen style and model remain from
    // the last time.
    w.builder.listing.clear();
    w.builder.title.clear();
    bag.open = true;
    w.view.selectedCell = -1;
  } else if (word == "OpenBackAllItem") {
    r6m::NetworkClient* network = c.network;
    r6m::Ask(question, c, U"Tu tienda venció y aún tiene items. ¿Recuperarlos?",
        [network] {
          if (network) network->OfflineShopRequest("GET_ITEM", 0);
        },
        false, nullptr);
  }
}

std::vector<const r6m::Box*> ShopPressList(const ShopWindow& w) {
  const ShopButtons& b = w.buttons;
  // A window of zero width was not drawn, so it offers no boxes to press.
  if (!(b.window.w > 0)) return {};
  std::vector<const r6m::Box*> list = {&b.close,     &b.titleBar,       &b.buyMode,
                                       &b.sellMode,  &b.gridToggle,     &b.openOrTakeMoney,
                                       &b.cancelOrCloseShop, &b.titleSign, &b.styleBack,
                                       &b.styleForward, &b.modelBack,   &b.modelForward,
                                       &b.apply};
  for (const r6m::Box& cell : b.cells) list.push_back(&cell);
  // The window comes last because it lies under all the others. Tried earlier, it would take their
  // presses.
  list.push_back(&b.window);
  return list;
}

bool ShopBuying(const ShopWindow& w) { return w.view.open && w.view.buyMode; }
bool ShopSelling(const ShopWindow& w) { return w.view.open && w.view.sellMode; }

}  // namespace r6app
