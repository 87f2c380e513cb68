#pragma once
// The combat actors' view of the rest of the game: eight hooks that the
// application installs with the game assets. The actors run only once all
// eight are set.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace r6net {
struct Entity;
struct Order;
struct Shove;
}  // namespace r6net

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

  // One character in view, as far as the drawing moves and shakes it.
  struct Actor {
    int mode = 0;  // 0 fighter, 1 follower, 2 the own character
    float position[2] = {0, 0};
    bool walking = false;
    float walkTarget[2] = {0, 0};
    int64_t actionStart = -1;  // ms; -1 none
    int skillMotion = -1;      // the motion of a player skill; -1 none
    double shakeUntil = 0;     // seconds: the drawing shakes the model until then
  };
  std::map<uint32_t, Actor> actors;  // by vid

  // Advances the actors between the server's orders; until the combat actors
  // are built it leaves them as they are.
  void Update(double now, const std::vector<r6net::Entity>& entities,
              const std::deque<r6net::Order>& orders, const std::deque<r6net::Shove>& shoves,
              uint32_t ownVid) {
    (void)now, (void)entities, (void)orders, (void)shoves, (void)ownVid;
  }

  bool HooksReady() const {
    return blockedAt && knockDownTimes && damageTime && runSpeed && motionTime && syncPosition &&
           actionFresh && usingSkill;
  }
};

}  // namespace r6m
