// The hunt's loot: its own and the party's, never a stranger's; one request
// per item, asked again after 60 s at the earliest.
#include <algorithm>
#include <cmath>

#include "app/hud/window_context.h"
#include "app/world/auto_hunt.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"

namespace r6app {
namespace {

// An item asked for at 100 s counts as pending up to 103, is passed over after that, and loses its
// entry once 160 is past, so it can then be asked for again.
constexpr double kForgetAsked = 60;
constexpr double kAskedWait = 3;
constexpr float kPickReach = 280, kWalkReach = 1000;

// Loot without an owner name counts as the player's. The snapshot is read unchecked, so the caller
// has to test it first.
bool Ours(const r6m::WindowContext& c, const r6net::Entity& self, const std::string& owner) {
  if (owner.empty() || owner == self.name) return true;
  const auto& party = c.snapshot->party;
  return std::any_of(party.begin(), party.end(), [&](const auto& m) { return m.name == owner; });
}

}  // namespace

bool AutoHuntLoot(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& self,
                  double now) {
  std::map<uint32_t, double>& asked = w.hunt.pickAsked;
  for (auto it = asked.begin(); it != asked.end();) {
    it = now - it->second > kForgetAsked ? asked.erase(it) : std::next(it);
  }
  if (!c.snapshot) return false;
  bool busy = false;
  uint32_t walkTo = 0;
  // Starting at the walking limit leaves out loot 1000 or more away without a separate test.
  float nearest = kWalkReach;
  for (const r6net::GroundItem& item : c.snapshot->groundItems) {
    if (!Ours(c, self, item.ownerName)) continue;
    const auto was = asked.find(item.vid);
    if (was != asked.end() && now - was->second > kAskedWait) continue;
    const float d = std::hypot(item.x - w.playerX, item.y - w.playerY);
    if (d < kPickReach) {
      // Set before the pending test, so an unanswered request near by also holds the hunt here
      // instead of letting it walk off.
      busy = true;
      if (was != asked.end()) continue;  // asked a moment ago: its answer is on the way
      if (c.network) {
        // While moving, the current position is reported before the pick-up request, so the
        // request follows an up-to-date place.
        if (w.moving) {
          c.network->ReportMovement(true, w.playerRotation, w.playerX, w.playerY);
          w.lastReport = now;
        }
        c.network->PickUp(item.vid);
      }
      asked[item.vid] = now;
    } else if (d < nearest) {
      nearest = d;
      walkTo = item.vid;
    }
  }
  if (busy) return true;
  if (walkTo == 0) return false;
  w.pickupVid = walkTo;
  return true;
}

}  // namespace r6app
