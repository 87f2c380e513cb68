#include "app/world/can_pick.h"

namespace r6app {

// Until the ground items' owner rules exist every item may be picked up; the
// server refuses what is not the player's.
bool CanPick(WorldFrame&, const r6m::WindowContext&, const r6net::GroundItem&,
             const r6net::Entity&, double) {
  return true;
}

}  // namespace r6app
