#pragma once
// The combat actors' hooks as open ground without skills answers them.
#include "app/world/combat_actors.h"
#include "net/world_records.h"

namespace r6test {

// Nothing blocks, nobody is in a fresh action or a skill, a motion lasts a
// second; a knock-down takes `down` and `up` seconds (none when `down` is
// below 0), a flinch `flinch` seconds, and everyone runs at `run`.
inline void OpenGroundHooks(r6app::CombatActors& a, double down, double up, double flinch,
                            float run) {
  a.blockedAt = [](float, float) { return false; };
  a.knockDownTimes = [down, up](const r6net::Entity&, bool, double& d, double& u) {
    if (down < 0) return false;
    d = down, u = up;
    return true;
  };
  a.damageTime = [flinch](const r6net::Entity&, bool) { return flinch; };
  a.runSpeed = [run](const r6net::Entity&) { return run; };
  a.motionTime = [](const r6net::Entity&, int) { return 1.0; };
  a.syncPosition = [](unsigned, float, float) {};
  a.actionFresh = [](const r6net::Entity&, double) { return false; };
  a.usingSkill = [](const r6net::Entity&, double) { return false; };
}

}  // namespace r6test
