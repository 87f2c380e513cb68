// The item windows closed by the menu key that names them.
#include <string>
#include <utility>

#include "app/hud/hud_state.h"
#include "features/items/dragon_soul_refine.h"
#include "features/items/exchange.h"
#include "features/items/inventory_cells.h"
#include "features/items/items_state.h"
#include "features/items/sash.h"
#include "net/client/network_client.h"

namespace r6app {

bool CloseItemWindowByKey(ItemsState& items, const std::string& key, r6m::NetworkClient& network) {
  if (key == "safebox") {
    if (!items.safebox.storage.open) return false;
    network.Chat("/safebox_close", 0);
    items.safebox.storage.open = false;
    items.safebox.storage.cell = -1;
    return true;
  }
  return key == "switchbot" && std::exchange(items.switchbot.view.open, false);
}

ItemTakers WindowTakers(ItemsState& items, const r6m::WindowContext& c, r6m::HudState& hud) {
  ItemTakers takers;
  if (items.sash.view.open) {
    takers.sashTake = [&items, c](int32_t cell) { return SashTake(items.sash, c, cell); };
  }
  if (items.soulRefine.view.open) {
    takers.soulRefineAdd = [&items, c, &hud](int32_t position, uint32_t vnum) {
      return SoulRefineAdd(items.soulRefine, c, hud.question, position, vnum);
    };
  }
  AddExchangeTakers(items.exchange, c, takers);
  AddAttr67Takers(items.attr67, c, hud.question, takers);
  return takers;
}

}  // namespace r6app
