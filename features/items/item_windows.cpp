// The item windows closed by the menu key that names them, and those a used
// bag item may go to.
#include "features/items/item_windows.h"

#include <string>
#include <utility>

#include "app/hud/game_menu.h"
#include "features/items/attr67.h"
#include "features/items/dragon_soul_refine.h"
#include "features/items/exchange.h"
#include "features/items/items_state.h"
#include "features/items/safebox.h"
#include "features/items/sash.h"
#include "features/items/switchbot.h"
#include "net/client/network_client.h"

namespace r6app {

// A second press sends nothing more: the safebox branch clears the open flag and the picked cell
// as soon as it has sent the chat command, without waiting for a reply.
bool CloseItemWindowByKey(SafeboxChest& storage, SwitchbotState& switchbot, const std::string& key,
                          r6m::NetworkClient& network) {
  if (key == r6m::kMenuSafebox) {
    if (!storage.open) return false;
    network.Chat("/safebox_close", 0);
    storage.open = false;
    storage.cell = -1;
    return true;
  }
  // The exchange runs only when the key matches, so another key leaves the switchbot as it is. It
  // clears the flag and returns its former value, which is true just when this press closed the
  // window.
  return key == r6m::kMenuSwitchbot && std::exchange(switchbot.view.open, false);
}

ItemTakers WindowTakers(const TakingWindows& w, const r6m::WindowContext& c,
                        r6m::QuestionBox& question) {
  ItemTakers takers;
  if (w.sash.view.open) {
    // The callbacks hold the address of the window's record, not of w, because callers may pass a
    // temporary TakingWindows that is gone before a callback runs. The context is copied, while
    // the question box is held by reference and must outlive the takers.
    SashWindow* sash = &w.sash;
    takers.sashTake = [sash, c](int32_t cell) { return SashTake(*sash, c, cell); };
  }
  if (w.soulRefine.view.open) {
    SoulRefineWindow* refine = &w.soulRefine;
    takers.soulRefineAdd = [refine, c, &question](int32_t position, uint32_t vnum) {
      return SoulRefineAdd(*refine, c, question, position, vnum);
    };
  }
  AddExchangeTakers(w.exchange, c, takers);
  AddAttr67Takers(w.attr67, c, question, takers);
  if (w.petOfficialTake) {
    const auto* take = &w.petOfficialTake;
    takers.petOfficialTake = [take, c](int32_t cell) { return (*take)(cell, c); };
  }
  return takers;
}

TakingWindows TakingWindowsOf(ItemsState& items) {
  return {items.sash, items.soulRefine, items.exchange, items.attr67, items.petOfficialTake};
}

BagNeighbours BagNeighboursOf(ItemsState& items) {
  return {items.safebox, items.refine.support, TakingWindowsOf(items), items.openStorageCells};
}

}  // namespace r6app
