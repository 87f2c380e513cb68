// The shop search's inputs gathered from the application's records.
#include "app/application/shop_search_inputs.h"

#include "app/application/application.h"
#include "app/application/item_tooltip_inputs.h"
#include "app/application/game_names.h"
#include "app/hud/hud_state.h"

namespace r6app {

// Fills a fresh ShopSearchInputs from the live application for the caller. The player is a
// borrowed pointer and the itemInfo lambda captures the application by reference, so the result
// must not outlive it.
ShopSearchInputs ShopSearchInputsOf(Application& a) {
  ShopSearchInputs in;
  in.player = &a.PlayerEntity();
  in.desktop = a.hudState.touchControls.desktop;
  in.tooltip = ItemTooltipInputsOf(a);
  in.itemName = ItemNamer(a);
  in.itemInfo = [&a](uint32_t vnum) { return r6m::FindItemInfo(a.tables, vnum); };
  return in;
}

}  // namespace r6app
