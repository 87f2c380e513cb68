#pragma once
// The characters in view between and along the server's orders: fighters
// walk to their orders' points and act there, everyone slides, flinches and
// falls. The actors reach terrain, models and the network only through eight
// hooks that the application installs with the game assets; they run only
// once all eight are set.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "net/world_records.h"

namespace r6app {

struct CombatActorsHost {
  std::function<bool(float x, float y)> blockedAt;
  std::function<bool(const r6net::Entity&, bool fromBehind, double& down, double& up)>
      knockDownTimes;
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
  // Times are frame seconds unless marked ms (-1 none).
  struct Actor {
    int mode = 0;  // 0 fighter, 1 follower, 2 the own character
    bool monster = false;
    bool overshooting = false;  // walks on past a move's end, then back to realTarget
    float realTarget[2] = {0, 0};
    double createdAt = 0;  // -1 after an appear order
    double lastHitAt = -10;
    float slideFrom[2] = {0, 0}, slideTo[2] = {0, 0};
    // A follower whose slide was refused stays put while the network layer's
    // move start and position are still these.
    bool holdPosition = false;
    int64_t holdMoveStart = -1;
    float holdNetPosition[2] = {0, 0};
    float position[2] = {0, 0};
    float rotation = 0;  // degrees
    bool dead = false;
    bool walking = false;
    float walkTarget[2] = {0, 0};
    float walkRotation = 0;
    r6net::Order::Kind pendingKind = r6net::Order::kOther;  // carried out on arrival
    int pendingArg = 0;
    int pendingMotion = -1;
    double slideStart = -1;  // -1 no slide
    float slideDelta[2] = {0, 0};
    float slideProgress = 1;
    int reaction = 0;  // 0 none, 1 flinch, 2 knocked down
    double reactionStart = 0, downTime = 0, upTime = 0, flinchTime = 0;
    bool fromBehind = false;
    int64_t actionStart = -1;  // ms
    int actionArg = 0;
    int mobMotion = -1;
    int skillMotion = -1;  // the motion of a player skill
    double actionEnd = 0;
    int64_t deferredAt = -1;  // ms: an attack that had to wait (walk, lying, dead)
    double shakeUntil = 0;    // the drawing shakes the model until then
  };
  std::map<uint32_t, Actor> actors;  // by vid
  double lastUpdate = -1;

  // The per-frame step, right after the snapshot was read; writes the
  // fighters' and followers' places back into `entities`.
  void Update(double now, std::vector<r6net::Entity>& entities,
              const std::deque<r6net::Order>& orders, const std::deque<r6net::Shove>& shoves,
              uint32_t playerVid);
  void Apply(Actor& a, const r6net::Entity& e, const r6net::Order& order, double now);
  void Act(Actor& a, const r6net::Entity& e, r6net::Order::Kind kind, int arg, int motion,
           float rotation, double now);
  void Advance(Actor& a, const r6net::Entity& e, double now, double dt);
  void Follow(Actor& a, r6net::Entity& e, double now, double dt);
  bool Slide(Actor& a, const r6net::Entity& e, float x, float y, double now);
  bool SlideTo(Actor& a, const r6net::Entity& e, float x, float y, double now, bool fromBehind);
  bool Throw(Actor& a, const r6net::Entity& e, bool fromBehind, double now);
  bool Walks(const Actor& a, const r6net::Entity& e, double now) const;
  // A blow of the player, or one seen between others (knock false), lands.
  void OwnBlow(const r6net::Entity& victim, int kind, float push, bool knock, unsigned playerVid,
               float fromX, float fromY, float attackerRotation, double now);
  // A blow lands on the own character; true when it threw it.
  bool SelfBlow(const r6net::Entity& self, bool knock, bool fromBehind, bool shakeOnly,
                double now);

  bool HooksReady() const {
    return blockedAt && knockDownTimes && damageTime && runSpeed && motionTime && syncPosition &&
           actionFresh && usingSkill;
  }

 private:
  // This frame's entities by vid, sorted; kept to spare the allocation.
  std::vector<std::pair<uint32_t, r6net::Entity*>> inView_;
  r6net::Entity* InView(uint32_t vid) const;
  Actor Built(const r6net::Entity& e, int mode, double now) const;
};

// The derived states of an actor at `now`.
bool KnockedDown(const CombatActors::Actor& a);
bool Falling(const CombatActors::Actor& a, double now);
bool StandingUp(const CombatActors::Actor& a, double now);
bool Flinching(const CombatActors::Actor& a, double now);
bool ActionRunning(const CombatActors::Actor& a, double now);
bool SpecialActionRunning(const CombatActors::Actor& a, double now);

}  // namespace r6app
