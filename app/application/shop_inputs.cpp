// The shop window's inputs gathered from the application's records.
#include "app/application/shop_inputs.h"

#include "app/application/application.h"
#include "app/application/inventory_inputs.h"
#include "app/application/item_mall_inputs.h"
#include "app/application/item_tooltip_inputs.h"
#include "app/application/game_names.h"
#include "app/hud/game_menu.h"
#include "app/hud/hud_state.h"
#include "features/progression/progression_hooks.h"
#include "features/shops/shops_state.h"

namespace r6app {

ShopInputs ShopInputsOf(Application& a) {
  ShopInputs in{.sale = InventoryPressInputsOf(a)};
  in.player = &a.PlayerEntity();
  in.desktop = a.hudState.touchControls.desktop;
  in.keys = &a.hudState.desktopKeys;
  in.tooltip = ItemTooltipInputsOf(a);
  in.itemName = ItemNamer(a);
  // Of the windows an opening shop closes the game menu, both battle passes
  // and the event calendar are built.
  in.closeOthers = [&a] {
    r6m::CloseGameMenu(a.hudState.gameMenu);
    CloseBattlePassesOf(a.progression);
    a.CloseIfOpen(r6m::kMenuCalendar);
  };
  in.openLook = [&a](uint32_t vnum) {
    return OpenItemLook(a.shops.mall, a.shops.preview, vnum, ItemMallInputsOf(a), a.clock(), true);
  };
  return in;
}

}  // namespace r6app
