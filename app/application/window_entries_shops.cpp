// The shop windows' entries in the window table.
#include "app/application/application.h"
#include "app/application/window_table.h"
#include "features/shops/gem_shop.h"
#include "features/shops/item_mall.h"
#include "features/shops/shop.h"
#include "features/shops/shop_search.h"
#include "features/shops/shops_state.h"
#include "features/shops/special_storage.h"

namespace r6app {
namespace {

using namespace window_entry_args;

}  // namespace

std::vector<WindowEntry> ShopWindowEntries() {
  return {
      {.key = "shop",
       .isOpen = [](A a) { return a.shops.shop.view.open; },
       .close = [](M a) { a.shops.shop.view.open = false; },
       .hudRow = 33,
       .pressRow = PressRow::kShop,
       .escape = {{{8, [](A a) { return &a.shops.shop.buttons.close; }}}},
       .fixedOrder = 3,
       .fingerOrder = 2,
       .grip = [](M a) {
         ShopWindow& w = a.shops.shop;
         return WindowGrip{&w.buttons.titleBar, w.buttons.window, &w.view.position[0],
                           &w.view.position[1]};
       }},
      // No menu entry offers the gem shop: its buttons open it themselves.
      {.key = "gemshop",
       .isOpen = [](A a) { return a.shops.gemShopOpen; },
       .close = [](M a) { a.shops.gemShopOpen = false; },
       .open = [](M a) { OpenGemShop(a.shops, a.Context(kViewHud, a.clock())); },
       .hudRow = 52,
       .pressRow = PressRow::kGemShop,
       .keyedOrder = 5,
       .grip = [](M a) { return WindowGrip{nullptr, a.shops.gem.buttons.panel}; }},
      {.key = "shopsearch",
       .isOpen = [](A a) { return a.shops.search.view.open; },
       .close = [](M a) { a.shops.search.view.open = false; },
       .open = [](M a) { OpenShopSearch(a.shops.search); },
       .hudRow = 53,
       .pressRow = PressRow::kShopSearch,
       .keyedOrder = 12,
       .grip = [](M a) {
         const ShopSearch& s = a.shops.search;
         return WindowGrip{nullptr, s.view.open ? s.buttons.board : r6m::Box{}};
       },
       .menuKey = "shopsearch"},
      {.key = "storage",
       .isOpen = [](A a) { return a.shops.specialStorage.view.open; },
       .close = [](M a) { a.shops.specialStorage.view.open = false; },
       .open = [](M a) {
         if (!a.shops.specialStorage.view.open) ToggleSpecialStorage(a.shops.specialStorage);
       },
       .hudRow = 54,
       .pressRow = PressRow::kSpecialStorage,
       .keyedOrder = 19,
       .grip = [](M a) { return WindowGrip{nullptr, a.shops.specialStorage.buttons.panel}; },
       .menuKey = "storage"},
      {.key = "itemshop",
       .isOpen = [](A a) { return a.shops.mall.view.open; },
       .close = [](M a) { a.shops.mall.view.open = false; },
       .open = [](M a) { OpenItemMall(a.shops.mall, a.Context(kViewHud, a.clock()), a.clock()); },
       .hudRow = 74,
       .pressRow = PressRow::kItemShop,
       .keyedOrder = 13,
       .grip = [](M a) {
         const ItemMall& m = a.shops.mall;
         return WindowGrip{nullptr, m.view.open ? m.buttons.window : r6m::Box{}};
       },
       .menuKey = "itemshop_catalog"},
  };
}

}  // namespace r6app
