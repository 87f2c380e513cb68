#include "app/world/mount_key.h"

#include <cstdint>

#include "app/hud/item_cells.h"
#include "app/hud/window_context.h"
#include "app/world/mobile_buttons.h"
#include "app/world/skill_use.h"
#include "app/world/world_frame.h"

namespace r6app {

namespace {

// The riding items: the even numbers from 71114 to 71120.
bool RidingItem(uint32_t vnum) { return vnum >= 71114 && vnum <= 71120 && vnum % 2 == 0; }

}  // namespace

void PressMountKey(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& player,
                   double now) {
  if (player.mount != 0) {
    PrepareDismount(w, c, player, now);
    return r6m::SendCommand(c, "/unmount");
  }
  if (!c.snapshot) return;
  const int bag = r6m::BagCellCount(c);
  // The inventory map is ordered by cell: the lowest bag cell comes first.
  for (const auto& [cell, item] : c.snapshot->inventory) {
    if (cell < 0 || cell >= bag || !RidingItem(item.vnum)) continue;
    CommitSkillUse(w, c);
    if (c.network) c.network->UseItem(cell);
    return;
  }
}

}  // namespace r6app
