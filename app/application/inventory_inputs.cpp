/*
 * Gathers the application's scattered item, shop, pet and HUD state into the input structs that
 * the bag, the chests, the item actions and the sort take. Flags and settings are copied at the
 * call, so a struct describes one moment and has to be built again for the next. Pointers and
 * closures reach back into the live application instead, and their work is done only when the
 * receiver calls them. The bag and the chests share one tooltip builder. HandHeldCells runs the
 * other way: it writes the bag's boxes into the HUD's held-press state rather than returning a
 * struct.
 */
#include "app/application/inventory_inputs.h"

#include <algorithm>

#include "app/application/application.h"
#include "app/application/item_mall_inputs.h"
#include "app/application/item_tooltip_inputs.h"
#include "app/application/shop_inputs.h"
#include "app/hud/held_presses.h"
#include "app/hud/hud_state.h"
#include "app/hud/item_cells.h"
#include "app/hud/window_context.h"
#include "base/monotonic_clock.h"
#include "features/items/inventory_cells.h"
#include "features/items/items_state.h"
#include "features/items/use_on_target.h"
#include "features/pets_games/pets_games_state.h"
#include "features/shops/shops_state.h"
#include "features/social/chat_links.h"
#include "features/social/social_state.h"
#include "ui/tables/item_tooltip.h"

namespace r6app {

InventoryInputs InventoryInputsOf(Application& a, const r6net::Entity& player,
                                  const r6m::WindowContext& c) {
  InventoryInputs in;
  in.cubeOpen = a.items.cube.view.open;
  in.craftingOpen = a.items.crafting.view.open;
  in.attr67Open = a.items.attr67.view.open;
  in.foldSetting = a.settings.inventory_fold;
  in.shopBuilderOpen = a.shops.shop.builder.open;
  in.shopOpen = a.shops.shop.view.open;
  in.specialStorageOpen = a.shops.specialStorage.view.open;
  in.tradeOpen = a.items.exchange.view.open;
  in.dragonSoulOpen = a.items.dragonSoul.view.open;
  in.sashOpen = a.items.sash.view.open;
  // The sash slots count as consumed only while its window is open in the change-look mode;
  // otherwise consumedCells keeps its default, even if transmuteSlots still holds cells.
  if (a.items.sash.view.open && a.items.sash.view.changeLook) {
    in.consumedCells = a.items.sash.transmuteSlots;
  }
  in.itemLooks = &a.items.itemLooks;
  in.foldTradeSetting = a.settings.inventory_fold_trade;
  in.desktop = a.hudState.touchControls.desktop;
  in.clock = r6m::MonotonicSeconds();
  in.summonedPetCell = a.petsGames.petCell;
  // The hovered cell is looked up when asked for, not here. The closure holds the window context
  // by reference, so it must not be called after the caller's context is gone.
  in.hoverCell = [&a, &c] {
    return DesktopHoverCell(a.items.inventory, c, a.hudState.pointer.lastPointer,
                            a.hudState.held.cellDragSource);
  };
  in.tooltip = ItemTooltipOf(a, player);
  return in;
}

decltype(InventoryInputs::tooltip) ItemTooltipOf(Application& a, const r6net::Entity& player) {
  // The tooltip context is built anew on each call, so it reads the server clock and window states
  // of that moment. The player is held by reference and must outlive the returned builder; the
  // closing false leaves the price out.
  return [&a, &player](const r6net::InventoryItem& item, r6m::TooltipLines& lines, float& width) {
    r6m::ItemTooltip(ItemTooltipInputsOf(a), item, player.level, player.affectFlags, lines, width,
                     false);
  };
}

ItemActionInputs ItemActionInputsOf(const Application& a) {
  ItemActionInputs in;
  in.tradeOpen = a.items.exchange.view.open;
  in.shopOpen = a.shops.shop.view.open;
  in.ownShop = a.shops.shop.view.owner;
  in.shopPanel = a.shops.shop.buttons.window;
  return in;
}

SafeboxInputs SafeboxInputsOf(Application& a, const r6net::Entity& player) {
  SafeboxInputs in;
  in.desktop = a.hudState.touchControls.desktop;
  in.pointer = a.hudState.pointer.lastPointer;
  in.tooltip = ItemTooltipOf(a, player);
  return in;
}

InventoryPressInputs InventoryPressInputsOf(Application& a) {
  InventoryPressInputs in;
  in.question = &a.hudState.question;
  in.typing.emplace(a.hudState);
  in.keys = &a.hudState.desktopKeys;
  in.gameMenu = &a.hudState.gameMenu;
  in.names = &a.nameTags;
  in.makeLink = MakeItemLink;
  in.whisperPartner = a.social.whisper.whisperPartner;
  // Here an open shop builder makes the shop count as closed, unlike in ItemActionInputsOf and
  // SortNeighboursOf. The selling flag below builds on this value, so the order of the two lines
  // matters.
  in.shopOpen = a.shops.shop.view.open && !a.shops.shop.builder.open;
  in.shopSelling = in.shopOpen && a.shops.shop.view.sellMode;
  in.shopCell = &a.shops.shop.view.selectedCell;
  in.specialStorageOpen = a.shops.specialStorage.view.open;
  in.specialStorageKind = a.shops.specialStorage.view.kind;
  in.specialStorageCell = &a.shops.specialStorage.view.selected;
  // No context is passed to this function, so the purchase question makes its own at the press,
  // with the clock of that moment.
  in.askBuy = [&a](int32_t cell) {
    const r6m::WindowContext c = a.Context(kViewHud, a.clock());
    AskBuy(a.shops.shop, a.hudState.question, c, ShopInputsOf(a), cell);
  };
  // The rule is made from the present snapshot on each call, so a bag that changed after the
  // inputs were gathered is still judged as it is now.
  in.canUseOn = [&a](int32_t user, int32_t target) {
    return CanUseItemOn(UseOnRuleOf(a.snapshot.inventory, a.tables, a.nameTags), user, target);
  };
  in.clock = a.clock;
  in.openLook = [&a](uint32_t vnum) {
    return OpenItemLook(a.shops.mall, a.shops.preview, vnum, ItemMallInputsOf(a), a.clock(), true);
  };
  return in;
}

SortNeighbours SortNeighboursOf(const Application& a) {
  SortNeighbours near;
  near.shopOpen = a.shops.shop.view.open;
  near.specialStorageOpen = a.shops.specialStorage.view.open;
  near.tradeOpen = a.items.exchange.view.open;
  near.storageOpen = a.items.safebox.storage.view.open;
  near.openStorageCells = a.items.openStorageCells;
  return near;
}

void HandHeldCells(Application& a) {
  InventoryWindow& w = a.items.inventory;
  InventoryButtons& b = w.buttons;
  const r6m::InventoryLayout& layout = a.tables.inventoryLayout;
  r6m::HeldCells& cells = a.hudState.held.cells;
  // These are raw pointers into the window's own button arrays, not copies. They hold only while
  // those arrays stay in place, so hand them over again after anything that could resize them.
  cells.bag = b.cells.data();
  cells.worn = b.wornBoxes.data();
  cells.wornCells = b.wornCells.data();
  cells.belt = b.beltBoxes.data();
  cells.pageTabs = b.pageTabs.data();
  // Limits the tabs to those that have a box: with 4 bag pages and 2 tab boxes the count is 2,
  // which keeps a reader of pageTabs within the array.
  cells.pageTabCount = std::min(layout.bagPages, int(b.pageTabs.size()));
  // Page and selection go as pointers, so a held press works on the window's live values, while
  // the large-bag and sale flags below are copies that age until the next call.
  cells.page = &w.view.page;
  cells.selected = &w.view.selected;
  cells.largeBag = w.view.largeBag;
  cells.markForSale = w.view.selling;
  // The worn boxes carry the cells of the set they show.
  cells.equipPageCell = -1;
  cells.bagCells = layout.bagCells;
  cells.beltStart = layout.beltInventoryStart;
  // The closure is stored inside the application it refers to, and it searches the current
  // snapshot at each call.
  cells.covering = [&a](int32_t cell) {
    return r6m::ItemCellAt(a.tables, a.snapshot.inventory, cell);
  };
}

}  // namespace r6app
