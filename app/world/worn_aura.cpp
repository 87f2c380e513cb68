#include "app/world/worn_aura.h"

#include "app/hud/window_context.h"
#include "net/world_trade_records.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/item_rules.h"

namespace r6app {

namespace {

constexpr int32_t kAuraCell = 18;  // past the bag cells

}  // namespace

uint32_t OwnAuraItem(const r6m::WindowContext& c) {
  if (!c.snapshot || !c.tables) return 0;
  const auto worn = c.snapshot->inventory.find(c.tables->inventoryLayout.bagCells + kAuraCell);
  if (worn == c.snapshot->inventory.end() || worn->second.vnum == 0) return 0;
  // Only a chosen style asks the item table; it is read on first use.
  if (worn->second.sockets[3] != 0) r6m::FindItemInfo(*c.tables, 0);
  return r6m::AuraShownVnum(c.tables->itemTable, worn->second);
}

}  // namespace r6app
