// The shop windows' entries in the window table.
#include "app/application/application.h"
#include "app/application/command_router.h"
#include "app/application/gem_shop_inputs.h"
#include "app/application/shop_inputs.h"
#include "app/application/shop_search_inputs.h"
#include "app/application/special_storage_inputs.h"
#include "app/application/window_table.h"
#include "app/application/gem_shop_inputs.h"
#include "app/application/item_mall_inputs.h"
#include "app/application/shop_inputs.h"
#include "app/application/shop_search_inputs.h"
#include "app/application/special_storage_inputs.h"
#include "app/application/inventory_inputs.h"
#include "features/shops/gem_shop.h"
#include "features/shops/item_mall.h"
#include "features/shops/shop.h"
#include "features/shops/shop_search.h"
#include "features/shops/shops_state.h"
#include "features/shops/special_storage.h"
#include "app/hud/hud_state.h"
#include "features/items/items_state.h"
#include "app/hud/window_context.h"

namespace r6app {
namespace {

using namespace window_entry_args;

// Row 33: the shop after the inventory it stands beside, then its tooltip.
void ShopRow(HudPass& p) {
  Application& a = p.app;
  ShopWindow& w = a.shops.shop;
  UpdateShop(a.shops, a.items, p.c, ShopInputsOf(a), p.c.now);
  DrawShop(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, w.view, w.buttons,
           InventoryWidth(a.hud, a.items.inventoryLook, p.dh));
  DrawShopTooltip(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, w, a.shops.shopTooltip);
}

// Row 52: the gem shop, then the offer's tooltip and its button.
void GemShopRow(HudPass& p) {
  Application& a = p.app;
  ShopsState& s = a.shops;
  UpdateGemShop(s, p.c, GemShopInputsOf(a), p.c.now);
  DrawGemShop(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, s.gemShopOpen, s.gem.view, s.gemShopCell,
              s.gem.buttons);
  DrawGemShopTooltip(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, s, p.desktop);
}

// Row 53: the shop search, its queue running while it is closed, then the
// offer's tooltip.
void ShopSearchRow(HudPass& p) {
  Application& a = p.app;
  ShopSearch& s = a.shops.search;
  UpdateShopSearch(s, p.c, ShopSearchInputsOf(a), p.c.now);
  DrawShopSearch(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, s.view, s.buttons);
  DrawShopSearchTooltip(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, s, p.desktop);
}

// Row 54: the special storage, then the item's tooltip and its buttons.
void SpecialStorageRow(HudPass& p) {
  Application& a = p.app;
  SpecialStorage& s = a.shops.specialStorage;
  UpdateSpecialStorage(s, a.items, p.c, SpecialStorageInputsOf(a));
  DrawSpecialStorage(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, s.view, s.buttons);
  DrawSpecialStorageTooltip(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, s, p.desktop,
                            a.shops.specialStorageTooltip);
}

// Row 74: the item mall.
void ItemMallRow(HudPass& p) {
  Application& a = p.app;
  UpdateItemMall(a.shops, p.c, ItemMallInputsOf(a), p.c.now);
  DrawItemMall(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, a.shops.mall.view, a.shops.mall.buttons,
               &a.shops.mall.scratch);
}


void GatherShop(A a, std::vector<const r6m::Box*>& boxes) { boxes = ShopPressList(a.shops.shop); }
void PressShopBox(M a, const r6m::Box& box, const r6net::Entity&, const r6m::WindowContext& c) {
  PressShop(a.shops, a.items, a.hudState, c, ShopInputsOf(a), box, c.now);
}
void GatherGemShop(A a, std::vector<const r6m::Box*>& boxes) { boxes = GemShopPressList(a.shops); }
void PressGemShopBox(M a, const r6m::Box& box, const r6net::Entity&,
                     const r6m::WindowContext& c) {
  PressGemShop(a.shops, a.hudState, c, GemShopInputsOf(a), box, c.now);
}
void GatherShopSearch(A a, std::vector<const r6m::Box*>& boxes) {
  boxes = ShopSearchPressList(a.shops.search);
}
void PressShopSearchBox(M a, const r6m::Box& box, const r6net::Entity&,
                        const r6m::WindowContext& c) {
  PressShopSearch(a.shops.search, a.hudState, c, ShopSearchInputsOf(a), box, c.now);
}
void GatherSpecialStorage(A a, std::vector<const r6m::Box*>& boxes) {
  boxes = SpecialStoragePressList(a.shops.specialStorage, a.shops.specialStorageTooltip);
}
void PressSpecialStorageBox(M a, const r6m::Box& box, const r6net::Entity&,
                            const r6m::WindowContext& c) {
  PressSpecialStorage(a.shops.specialStorage, a.items, a.hudState, c, SpecialStorageInputsOf(a),
                      box, a.shops.specialStorageTooltip, c.now);
}
// The item preview's boxes lead the mall's; the dispatch hands the mall
// every press while either is open.
void GatherItemMall(A a, std::vector<const r6m::Box*>& boxes) {
  boxes = ItemShopPressList(a.shops);
}
// Its panel keeps the joystick off it and covers the buttons under it; the
// box outlives a closed mall, so a closed one gives none.
const r6m::Box* ItemMallPanel(A a) {
  static const r6m::Box kNone;
  return a.shops.mall.view.open ? &a.shops.mall.buttons.window : &kNone;
}

}  // namespace

std::vector<WindowEntry> ShopWindowEntries() {
  return {
      {.key = "shop",
       .isOpen = [](A a) { return a.shops.shop.view.open; },
       .close = [](M a) { a.shops.shop.view.open = false; },
       .hudRow = 33,
       .pressRow = PressRow::kShop,
       .draw = {"DrawShop", ShopRow},
       .gather = GatherShop,
       .press = PressShopBox,
       .routeOrder = 22,
       .areas = {{
           {11, [](A a) { return &a.shops.shop.buttons.window; }, Covers::kInOrder},
           {23, [](A a) { return &a.shops.shopTooltip; }, Covers::kAtEnd, 2}}},
       .escape = {{{8, [](A a) { return &a.shops.shop.buttons.close; }}}},
       .fixedOrder = 3,
       .fingerOrder = 2,
       .grip = [](M a) {
         ShopWindow& w = a.shops.shop;
         return WindowGrip{&w.buttons.titleBar, w.buttons.window, &w.view.position[0],
                           &w.view.position[1]};
       },
       .rightPressOrder = 4,
       .rightPress = [](M a, P p) {
         return RightClickShop(a.shops, a.hudState, *p.c, ShopInputsOf(a), p.bx, p.by);
       },
       .tooltips = {{{2, "shop", [](A a) { return &a.shops.shopTooltip; },
                      [](M a) { CloseShopTooltip(a.shops, ShopTooltip::kShop); }}}}},
      // No menu entry offers the gem shop: its buttons open it themselves.
      {.key = "gemshop",
       .isOpen = [](A a) { return a.shops.gemShopOpen; },
       .close = [](M a) { a.shops.gemShopOpen = false; },
       .open = [](M a) { OpenGemShop(a.shops, a.Context(kViewHud, a.clock())); },
       .hudRow = 52,
       .pressRow = PressRow::kGemShop,
       .draw = {"DrawGemShop", GemShopRow},
       .gather = GatherGemShop,
       .press = PressGemShopBox,
       .routeOrder = 17,
       .areas = {{
           {59, [](A a) { return &a.shops.gem.buttons.panel; }, Covers::kInOrder},
           {60, [](A a) { return &a.shops.gemShopTooltipBox; }, Covers::kInOrder}}},
       .keyedOrder = 5,
       .grip = [](M a) { return WindowGrip{nullptr, a.shops.gem.buttons.panel}; },
       .rightPressOrder = 6,
       .rightPress = [](M a, P p) {
         return RightClickGemShop(a.shops, a.hudState, *p.c, GemShopInputsOf(a), p.bx, p.by);
       },
       .tooltips = {{{9, "gem shop", [](A a) { return &a.shops.gemShopTooltipBox; },
                      [](M a) { CloseShopTooltip(a.shops, ShopTooltip::kGemShop); }}}},
       .words = {{63, "GemOpen", false, ShopWords},
                 {64, "GemClear", false, ShopWords},
                 {65, "GemUpdateSlotCount", false, ShopWords},
                 {66, "GemSetRefreshLeftTime", false, ShopWords},
                 {67, "GemSetBuyedSlot", false, ShopWords},
                 {68, "GemSetItemsWithString", false, ShopWords}}},
      {.key = "shopsearch",
       .isOpen = [](A a) { return a.shops.search.view.open; },
       .close = [](M a) { a.shops.search.view.open = false; },
       .open = [](M a) { OpenShopSearch(a.shops.search); },
       .hudRow = 53,
       .pressRow = PressRow::kShopSearch,
       .draw = {"DrawShopSearch", ShopSearchRow},
       .gather = GatherShopSearch,
       .press = PressShopSearchBox,
       .routeOrder = 18,
       .areas = {{
           {57, [](A a) { return &a.shops.search.buttons.board; }, Covers::kInOrder},
           {58, [](A a) { return &a.shops.shopSearchTooltipBox; }, Covers::kInOrder}}},
       .keyedOrder = 12,
       .grip = [](M a) {
         const ShopSearch& s = a.shops.search;
         return WindowGrip{nullptr, s.view.open ? s.buttons.board : r6m::Box{}};
       },
       .menuKey = "shopsearch",
       .rightPressOrder = 5,
       .rightPress = [](M a, P p) {
         return RightClickShopSearch(a.shops.search, a.hudState, *p.c, ShopSearchInputsOf(a), p.bx,
                                     p.by);
       },
       .tooltips = {{{12, "shop search", [](A a) { return &a.shops.shopSearchTooltipBox; },
                      [](M a) { CloseShopTooltip(a.shops, ShopTooltip::kShopSearch); }}}}},
      {.key = "storage",
       .isOpen = [](A a) { return a.shops.specialStorage.view.open; },
       .close = [](M a) { a.shops.specialStorage.view.open = false; },
       .open = [](M a) {
         if (!a.shops.specialStorage.view.open) ToggleSpecialStorage(a.shops.specialStorage);
       },
       .hudRow = 54,
       .pressRow = PressRow::kSpecialStorage,
       .draw = {"DrawSpecialStorage", SpecialStorageRow},
       .gather = GatherSpecialStorage,
       .press = PressSpecialStorageBox,
       .routeOrder = 19,
       .areas = {{
           {55, [](A a) { return &a.shops.specialStorage.buttons.panel; }, Covers::kInOrder},
           {56, [](A a) { return &a.shops.specialStorageTooltip; }, Covers::kInOrder}}},
       .keyedOrder = 19,
       .grip = [](M a) { return WindowGrip{nullptr, a.shops.specialStorage.buttons.panel}; },
       .menuKey = "storage",
       .rightPressOrder = 7,
       .rightPress = [](M a, P p) {
         return RightClickSpecialStorage(a.shops.specialStorage, *p.c, SpecialStorageInputsOf(a),
                                         {p.x, p.y});
       },
       .tooltips = {{{4, "special storage", [](A a) { return &a.shops.specialStorageTooltip; },
                      [](M a) { CloseShopTooltip(a.shops, ShopTooltip::kSpecialStorage); }}}}},
      {.key = "itemshop",
       .isOpen = [](A a) { return a.shops.mall.view.open; },
       .close = [](M a) { a.shops.mall.view.open = false; },
       .open = [](M a) { OpenItemMall(a.shops.mall, a.Context(kViewHud, a.clock()), a.clock()); },
       .hudRow = 74,
       .pressRow = PressRow::kItemShop,
       .draw = {"DrawItemShop", ItemMallRow},
       .gather = GatherItemMall,
       .areas = {{{61, ItemMallPanel}}},
       .keyedOrder = 13,
       .grip = [](M a) {
         const ItemMall& m = a.shops.mall;
         return WindowGrip{nullptr, m.view.open ? m.buttons.window : r6m::Box{}};
       },
       .menuKey = "itemshop_catalog",
       .tooltips = {{{11, "item mall", [](A a) { return &a.shops.itemShopTooltipBox; },
                      [](M a) { CloseShopTooltip(a.shops, ShopTooltip::kItemMall); }}}},
       // The wheel of fortune and its coins are the mall's.
       .words = {{50, "SetWheelItemData", false, ShopWords},
                 {51, "OnSetWhell", false, DelegatedCommand},
                 {52, "GetWheelGiftData", false, ShopWords},
                 {53, "SetDragonCoin", false, ShopWords}}},
  };
}

}  // namespace r6app
