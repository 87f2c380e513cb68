#pragma once
// The shop windows (shop, item mall with its look preview, gem shop, shop
// search, special storage): the one record the application holds for this
// folder.
#include "features/shops/gem_shop.h"
#include "features/shops/item_mall.h"
#include "features/shops/item_preview.h"
#include "features/shops/shop.h"
#include "features/shops/shop_search.h"
#include "features/shops/shops_hooks.h"
#include "features/shops/special_storage.h"

namespace r6app {

struct ShopsState {
  ShopWindow shop;
  ItemPreview preview;  // over the mall, or on its own from the bag and the shops
  ItemMall mall;
  GemShop gem;
  ShopSearch search;
  SpecialStorage specialStorage;
};

}  // namespace r6app
