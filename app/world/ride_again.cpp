/*
 * Settles the three waits held in w.remount, each on its own: a wait is dropped when the player is
 * mounted, dead or out of time, and otherwise sends "/ride" once its condition holds. A skill
 * being played holds back all three rides.
 */
#include "app/world/ride_again.h"

#include "app/hud/item_cells.h"
#include "app/hud/window_context.h"
#include "app/world/mobile_buttons.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"

namespace r6app {

namespace {

constexpr int kCostumeMountCell = 21;  // a costume mount's place after the bag cells

void Ride(const r6m::WindowContext& c) {
  if (c.network) c.network->Chat("/ride", 0);
}

}  // namespace

void RideAgain(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& self,
               double now) {
  Remount& r = w.remount;
  const bool mounted = self.mount != 0;
  const bool skillSwing = w.swing.swinging && w.swing.swingSkill != 0;
  if (r.rideCostumeUntil > 0) {
    if (now > r.rideCostumeUntil || mounted || self.dead) {
      r.rideCostumeUntil = 0;
    } else if (r6m::CellItem(c, r6m::BagCellCount(c) + kCostumeMountCell) && !skillSwing) {
      // Cleared along with the ride, so the next call does not send it again.
      r.rideCostumeUntil = 0;
      Ride(c);
    }
  }
  if (r.rideHorseUntil > 0) {
    if (now > r.rideHorseUntil || mounted || self.dead) {
      r.rideHorseUntil = 0;
    } else if (c.snapshot && OwnHorseOut(w, *c.snapshot, self) && !skillSwing) {
      r.rideHorseUntil = 0;
      Ride(c);
    }
  }
  if (r.rideAfterSkill && !skillSwing) {
    // No skill is playing here, so a swing still going is a plain one, and it cancels the ride.
    const bool plainSwing = w.swing.swinging;
    if (plainSwing || mounted || self.dead || now > r.rideAfterSkillUntil) {
      r.rideAfterSkill = false;
    } else {
      r.rideAfterSkill = false;
      Ride(c);
    }
  }
}

}  // namespace r6app
