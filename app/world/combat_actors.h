#pragma once
// The combat actors' view of the rest of the game: eight hooks that the
// application installs with the game assets. The actors run only once all
// eight are set.
#include <functional>

namespace r6net {
struct Entity;
}

namespace r6m {

struct CombatActorsHost {
  std::function<bool(float x, float y)> blockedAt;
  std::function<bool(const r6net::Entity&, bool fromBehind, double& down, double& up)> knockDownTimes;
  std::function<double(const r6net::Entity&, bool fromBehind)> damageTime;
  std::function<float(const r6net::Entity&)> runSpeed;
  std::function<double(const r6net::Entity&, int motion)> motionTime;
  std::function<void(unsigned vid, float x, float y)> syncPosition;
  std::function<bool(const r6net::Entity&, double now)> actionFresh;
  std::function<bool(const r6net::Entity&, double now)> usingSkill;
};

class CombatActors : public CombatActorsHost {
 public:
  using Host = CombatActorsHost;

  bool HooksReady() const {
    return blockedAt && knockDownTimes && damageTime && runSpeed && motionTime && syncPosition &&
           actionFresh && usingSkill;
  }
};

}  // namespace r6m
