// The item mall's inputs gathered from the application's records.
#include "app/application/item_mall_inputs.h"

#include "app/application/application.h"
#include "app/application/item_tooltip_inputs.h"
#include "app/application/game_names.h"
#include "features/shops/shops_state.h"
#include "net/server_clock.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {

// The player pointer and the item lookup refer to the live application, so the result must not
// outlive it. The tooltip context is finished here, with its own reading of the server clock, and
// does not advance afterwards.
ItemMallInputs ItemMallInputsOf(Application& a) {
  ItemMallInputs in;
  in.desktop = r6m::DesktopScreen();
  in.serverNow = r6net::ServerClock();
  in.itemName = ItemNamer(a);
  in.itemInfo = [&a](uint32_t vnum) { return r6m::FindItemInfo(a.tables, vnum); };
  in.player = &a.PlayerEntity();
  in.tooltip = ItemTooltipInputsOf(a);
  in.previewOpen = a.shops.preview.view.open;
  return in;
}

}  // namespace r6app
