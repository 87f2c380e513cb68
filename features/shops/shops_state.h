#pragma once
// What the HUD frame reads of the shop windows (shop, item mall, gem shop,
// preview, shop search, special storage): the one record the application
// holds for this folder.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "features/shops/gem_shop.h"
#include "features/shops/item_mall.h"
#include "features/shops/shop.h"
#include "features/shops/item_preview.h"
#include "features/shops/shop_search.h"
#include "features/shops/special_storage.h"
#include "ui/kit/draw_types.h"

namespace r6app {

// One offer of the gem shop.
struct GemItem {
  uint32_t vnum = 0;
  int32_t count = 0;
  int32_t price = 0;  // gems
  bool bought = false;
};

// One item placed in the offline-shop builder.
struct ShopListingDraft {
  int32_t cell = 0;  // bag cell
  uint32_t vnum = 0;
  int32_t count = 1;
  int64_t price = 0;
};

struct ShopsState {
  int32_t shopOpen = 0;
  bool ownShopMode = false;  // the window shows the player's own shop
  int32_t shopCell = -1;
  r6m::Box shopTooltip;
  ItemPreview preview;  // the item look preview over the mall or on its own
  uint8_t itemShopTooltip = 0;
  r6m::Box itemShopTooltipBox;
  int32_t specialStorageCell = -1;
  r6m::Box specialStorageTooltip;
  bool gemShopOpen = false;
  int32_t gemShopTooltip = -1;
  r6m::Box gemShopTooltipBox;
  int32_t shopSearchTooltip = -1;
  r6m::Box shopSearchTooltipBox;
  // What the server's shop words set.
  uint64_t offlineShopFlags = 0;
  std::vector<std::pair<uint32_t, int32_t>> wheelItems;  // item number, count
  uint32_t wheelGiftItem = 0;
  int32_t wheelGiftCount = 0;
  // The item-mall coins; shown while the snapshot's coins stay at coinsWorld.
  int64_t dragonCoins = -1;  // negative: none
  int64_t dragonCoinsWorld = 0;
  int32_t gemShopCell = -1;
  std::map<int32_t, GemItem> gemItems;  // by cell
  int32_t gemSlotCount = 0;
  double gemRefreshTime = 0;  // monotonic seconds
  bool gemLoaded = false;     // "/gem load" went out once
  bool offlineShopBuilderOpen = false;
  std::map<int32_t, ShopListingDraft> offlineShopListing;  // by builder cell
  std::u32string offlineShopTitle;
  int32_t mallCardTooltip = 0;    // 1 while the item mall builds a card's tooltip
  ShopSearch search;
  ShopWindow shop;
  SpecialStorage specialStorage;
  GemShop gem;
  ItemMall mall;
};

// The shop windows' tooltips a tooltip button closes.
enum class ShopTooltip : uint8_t { kShop, kSpecialStorage, kGemShop, kItemMall, kShopSearch };
inline void CloseShopTooltip(ShopsState& s, ShopTooltip tip) {
  switch (tip) {
    case ShopTooltip::kShop: s.shopCell = s.shop.view.selectedCell = -1; return;
    case ShopTooltip::kSpecialStorage:
      s.specialStorageCell = s.specialStorage.view.selected = -1;
      return;
    case ShopTooltip::kGemShop: s.gemShopTooltip = -1; return;
    case ShopTooltip::kItemMall: s.itemShopTooltip = 0; return;
    case ShopTooltip::kShopSearch: s.shopSearchTooltip = -1; return;
  }
}

// The window menu key `key` names closes when open: true when it did; false
// for a closed window or a key of another folder.
inline bool CloseShopWindowByKey(ShopsState& s, const std::string& key) {
  if (key == "gemshop") return std::exchange(s.gemShopOpen, false);
  if (CloseItemMallByKey(s.mall, key)) return true;
  return CloseShopSearchByKey(s.search, key);
}

}  // namespace r6app
