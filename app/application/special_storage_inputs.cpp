// The special storage's inputs gathered from the application's records.
#include "app/application/special_storage_inputs.h"

#include "app/application/application.h"
#include "app/application/item_tooltip_inputs.h"
#include "app/application/game_names.h"
#include "app/hud/hud_state.h"
#include "features/items/items_state.h"
#include "features/shops/shops_state.h"

namespace r6app {

// Gathers one SpecialStorageInputs from the player, HUD, items and shops records. The player and
// openStorageCells are borrowed pointers, so the result must not outlive the application, while
// the open flags show the moment of the call.
SpecialStorageInputs SpecialStorageInputsOf(Application& a) {
  SpecialStorageInputs in;
  in.player = &a.PlayerEntity();
  in.desktop = a.hudState.touchControls.desktop;
  in.pointer = a.hudState.pointer.lastPointer;
  // Window size first, then HUD size: a swapped pair would still compile.
  in.scale = {float(a.gfx.windowWidth), float(a.gfx.windowHeight), float(a.gfx.hudWidth),
              float(a.gfx.hudHeight)};
  in.tooltip = ItemTooltipInputsOf(a);
  in.itemName = ItemNamer(a);
  in.tradeOpen = a.items.exchange.active != 0;
  in.shopOpen = a.shops.shop.view.open;
  in.safeboxOpen = a.items.safebox.storage.open;
  in.openStorageCells = &a.items.openStorageCells;
  return in;
}

}  // namespace r6app
