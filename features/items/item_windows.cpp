// The item windows closed by the menu key that names them.
#include <string>
#include <utility>

#include "app/hud/hud_state.h"
#include "features/items/exchange.h"
#include "features/items/inventory_cells.h"
#include "features/items/items_state.h"
#include "net/client/network_client.h"

namespace r6app {

bool CloseItemWindowByKey(ItemsState& items, const std::string& key, r6m::NetworkClient& network) {
  if (key == "safebox") {
    if (!items.safeboxOpen) return false;
    network.Chat("/safebox_close", 0);
    items.safeboxOpen = false;
    items.safeboxCell = -1;
    return true;
  }
  return key == "switchbot" && std::exchange(items.switchbot.view.open, false);
}

ItemTakers WindowTakers(ItemsState& items, const r6m::WindowContext& c, r6m::HudState& hud) {
  ItemTakers takers = ExchangeTakers(items, c, &hud);
  AddAttr67Takers(items.attr67, c, hud.question, takers);
  return takers;
}

}  // namespace r6app
