// The item tooltip's inputs gathered from the application's records.
#include "app/application/item_tooltip_inputs.h"

#include "app/application/application.h"
#include "app/application/game_names.h"
#include "features/items/items_state.h"
#include "features/pets_games/pets_games_state.h"
#include "features/shops/item_preview.h"
#include "features/shops/shops_state.h"
#include "net/server_clock.h"

namespace r6app {

r6m::TooltipContext ItemTooltipInputsOf(Application& a) {
  r6m::TooltipContext context = r6m::TooltipContextOf(a.tables, r6net::ServerClock());
  context.itemName = ItemNamer(a);
  context.monsterName = MobNamer(a);
  context.pictureLoads = [&a](const std::string& name) { return r6m::HasPicture(a.hud, name); };
  context.levelOverride = a.items.levelOverride;
  context.petMode = a.petsGames.petOfficial.systemMode;
  context.mallCard = a.shops.mall.cardTooltip;
  context.looks = &a.items.itemLooks;
  context.hasItemLook = [&a](uint32_t vnum) { return HasItemLook(r6m::FindItemInfo(a.tables, vnum)); };
  // The snapshot carries no item map yet, so no item is found among its
  // items and none shows a transmuted look.
  context.cell = -1;
  context.socketSlots = a.profile.Const("ITEM_SOCKET_SLOT_MAX_NUM", 3);
  context.petLines = [&a, now = context.now](const r6net::InventoryItem& item,
                                             r6m::TooltipLines& lines) {
    PetOfficialTooltip(a.petsGames.petOfficial, item, r6m::FindItemInfo(a.tables, item.vnum), now,
                       lines);
  };
  return context;
}

}  // namespace r6app
