// The gem shop's inputs gathered from the application's records.
#include "app/application/gem_shop_inputs.h"

#include "app/application/application.h"
#include "app/application/item_tooltip_inputs.h"
#include "app/application/game_names.h"
#include "app/hud/hud_state.h"

namespace r6app {

GemShopInputs GemShopInputsOf(Application& a) {
  GemShopInputs in;
  in.player = &a.PlayerEntity();
  in.desktop = a.hudState.touchControls.desktop;
  in.pointerX = a.hud.pointerX;
  in.pointerY = a.hud.pointerY;
  in.tooltip = ItemTooltipInputsOf(a);
  in.itemName = ItemNamer(a);
  return in;
}

}  // namespace r6app
