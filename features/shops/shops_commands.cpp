// The shop windows' server words, on the shops record.
#include "features/shops/shops_commands.h"

#include <string>

#include "app/hud/command_args.h"
#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "app/hud/window_context.h"
#include "features/items/items_state.h"
#include "features/shops/gem_shop.h"
#include "features/shops/shops_state.h"
#include "features/shops/storage.h"

namespace r6app {

namespace {

// Reads text such as "101|5#102|1" into the pairs (101, 5) and (102, 1). The old list goes first,
// so each word replaces the whole wheel; a piece without a bar is skipped, which also makes a
// trailing '#' harmless.
void SetWheelItems(r6app::ShopsState& shops, const std::string& text) {
  shops.wheelItems.clear();
  for (const std::string& piece : r6m::SplitText(text, '#')) {
    const size_t bar = piece.find('|');
    if (bar == std::string::npos) continue;
    const uint32_t item = uint32_t(r6m::LeadingInt(piece.substr(0, bar)));
    shops.wheelItems.emplace_back(item, r6m::LeadingInt(piece.substr(bar + 1)));
  }
}

// Reads entries such as "3#50#1#200#0": cell 3 offers one of item 50 at price 200, not yet bought.
// Nothing is cleared here, so cells the text leaves out keep their offer until GemClear.
void SetGemItems(r6app::ShopsState& shops, const std::string& text) {
  for (const std::string& entry : r6m::SplitText(text, '|')) {
    std::vector<std::string> fields = r6m::SplitText(entry, '#');
    if (!fields.empty() && fields.back().empty()) fields.pop_back();  // a trailing '#'
    // Skipped before the cell is touched, so a short entry cannot leave an offer half written.
    if (fields.size() < 5) continue;
    r6app::GemItem& gem = shops.gemItems[r6m::LeadingInt(fields[0])];
    gem.vnum = uint32_t(r6m::LeadingInt(fields[1]));
    gem.count = r6m::LeadingInt(fields[2]);
    gem.price = r6m::LeadingInt(fields[3]);
    gem.bought = r6m::LeadingInt(fields[4]) != 0;
  }
}

}  // namespace

void ShopsCommand(r6app::ShopsState& shops, ItemsState& items, r6m::HudState& hud,
                  const r6m::WindowContext& c, const std::string& word, std::istream& in) {
  const double now = c.now;
  if (word == "OfflineShopSetFlag") {
    in >> shops.offlineShopFlags;
  } else if (word == "SetWheelItemData") {
    SetWheelItems(shops, r6m::ReadArg<std::string>(in, {}));
  } else if (word == "GetWheelGiftData") {
    in >> shops.wheelGiftItem;
    in >> shops.wheelGiftCount;
  } else if (word == "SetDragonCoin") {
    in >> shops.dragonCoins;
    // Keeps the snapshot's coin figure as it stood when this word came; without a snapshot the
    // former figure stays.
    if (c.snapshot) shops.dragonCoinsWorld = c.snapshot->itemShopCoins;
  } else if (word == "GemOpen") {
    OpenGemShop(shops, c);
  } else if (word == "GemClear") {
    shops.gemItems.clear();
    // A point in time, not a span: 60 seconds ahead until GemSetRefreshLeftTime replaces it.
    shops.gemRefreshTime = now + 60;
  } else if (word == "GemUpdateSlotCount") {
    in >> shops.gemSlotCount;
  } else if (word == "GemSetRefreshLeftTime") {
    // Seconds left become a point in time: 30 read at time 100 gives 130.
    shops.gemRefreshTime = now + r6m::ReadArg(in, 0);
  } else if (word == "GemSetBuyedSlot") {
    const int32_t cell = r6m::ReadArg(in, 0);
    // Only the bought mark changes; the cell's item, count and price stay.
    shops.gemItems[cell].bought = r6m::ReadArg(in, 0) != 0;
  } else if (word == "GemSetItemsWithString") {
    SetGemItems(shops, r6m::ReadArg<std::string>(in, {}));
  } else if (word == "OpenOfflineShop") {
    shops.offlineShopBuilderOpen = true;
    shops.offlineShopListing.clear();
    shops.offlineShopTitle.clear();
    items.inventory.view.open = true;
    // A shop cell picked earlier must not stay picked once the builder opens.
    shops.shop.view.selectedCell = -1;
  } else if (word == "OpenBackAllItem") {
    // The pointer is copied out because the answer comes later, when the context `c` refers to may
    // be gone.
    r6m::NetworkClient* network = c.network;
    r6m::Ask(hud.question, c, U"Tu tienda venció y aún tiene items. ¿Recuperarlos?",
        [network] {
          if (network) network->OfflineShopRequest("GET_ITEM", 0);
        },
        false, nullptr);
  } else if (word == "ShowMeMallPassword") {
    // The item-mall storage already showing has had its password.
    if (!items.safebox.mall.open) OpenPassword(hud, c, "MALL_PASSWORD_TITLE", "/mall_password ");
  } else if (word == "ShowMeSafeboxPassword") {
    OpenPassword(hud, c, "PASSWORD_TITLE", "/safebox_password ");
  }
}

}  // namespace r6app
