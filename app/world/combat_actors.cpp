// The combat actors: orders, walks, slides, throws, flinches and blows.
#include "app/world/combat_actors.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"

namespace r6app {

namespace {

using Order = r6net::Order;
using Actor = CombatActors::Actor;

constexpr float kNear = 50;          // an attack closer than this starts where it stands
constexpr float kOvershoot = 100;    // a lone move runs on this far and comes back
constexpr float kThrowSlide = 150;   // a longer slide knocks down
constexpr float kDefaultSpeed = 450; // units per second when nothing better is known
// Both are bits of Entity::affectFlags. kPushable lets a blow push a victim the player does not
// currently own; kSteady refuses every slide and the throw of a blow.
constexpr uint64_t kPushable = 1ull << 5;
constexpr uint64_t kSteady = 1ull << 16;
// OwnBlow computes no push for this race, though it can still repeat a slide that is under way.
constexpr int kUnpushedRace = 2493;

bool Fighter(uint8_t kind) { return kind == 0 || kind == 6 || kind == 7; }
bool Steady(const r6net::Entity& e) { return (e.affectFlags & kSteady) != 0; }
int64_t Ms(double now) { return int64_t(now * 1000); }

// Degrees in 0..360, with 0 along +y and 90 along +x. For dx = -1, dy = 0 atan2 gives -90, which
// becomes 270.
float Rotation(float dx, float dy) {
  return std::fmod(float(std::atan2(dx, dy) * 180 / M_PI) + 360.0f, 360.0f);
}

// Eased slide progress: fast at first, slowing to its end over 1 s.
float Eased(double now, double start) {
  // Halfway through, at 0.5 s, 2 * 0.5 - 0.25 = 0.75 of the way is done.
  const double v = std::clamp(now - start, 0.0, 1.0);
  return float(2 * v - v * v);
}

// Stores the order's kind, arg and motion beside the target, so that Advance can carry them out on
// arrival. Any flinch or fall is dropped, since it would hold the walk back.
void StartWalk(Actor& a, const Order& o, double now) {
  a.walking = true;
  a.walkTarget[0] = o.x;
  a.walkTarget[1] = o.y;
  a.walkRotation = o.rotation;
  a.overshooting = false;
  a.pendingKind = Order::Kind(o.kind);
  a.pendingArg = o.arg;
  a.pendingMotion = o.skill;
  a.reaction = 0;
  // Must be tested before actionEnd is cleared, because ActionRunning reads it. Only an action cut
  // short loses its start time; a finished one keeps it.
  if (ActionRunning(a, now)) a.actionStart = -1;
  a.actionEnd = 0;
}

}  // namespace

// The reaction stays 2 after the actor is up again, until something replaces it, so callers
// combine this with Falling, StandingUp or dead.
bool KnockedDown(const Actor& a) { return a.reaction == 2; }
bool Falling(const Actor& a, double now) {
  return a.reaction == 2 && now < a.reactionStart + a.downTime;
}
// With reactionStart 10, downTime 1 and upTime 0.5 the actor falls until 11 and stands up until
// 11.5.
bool StandingUp(const Actor& a, double now) {
  const double up = a.reactionStart + a.downTime;
  return a.reaction == 2 && up <= now && now < up + a.upTime;
}
bool Flinching(const Actor& a, double now) {
  return a.reaction == 1 && now < a.reactionStart + a.flinchTime;
}
// actionStart is in ms and only its sign counts here; actionEnd is in seconds like `now`.
bool ActionRunning(const Actor& a, double now) { return a.actionStart >= 0 && now < a.actionEnd; }
bool SpecialActionRunning(const Actor& a, double now) {
  return ActionRunning(a, now) && (a.mobMotion >= 0 || a.skillMotion >= 0);
}

// The binary search needs inView_ sorted by vid. The pointers lead into the vector given to
// Update, so they are good only while that vector is unchanged.
r6net::Entity* CombatActors::InView(uint32_t vid) const {
  auto it = std::lower_bound(inView_.begin(), inView_.end(), vid,
                             [](const auto& p, uint32_t v) { return p.first < v; });
  return it != inView_.end() && it->first == vid ? it->second : nullptr;
}

// Takes up an actor in mid-course from the snapshot: a walk continues to its target, and an attack
// begun at 5000 ms with a motion of 0.7 s runs until 5.7.
CombatActors::Actor CombatActors::Built(const r6net::Entity& e, int mode, double now) const {
  Actor a;
  a.mode = mode;
  a.monster = e.type == 0;
  a.createdAt = now;
  a.position[0] = e.position[0];
  a.position[1] = e.position[1];
  a.rotation = e.rotation;
  a.dead = e.dead;
  a.walking = e.moving && !e.dead;
  if (a.walking) {
    a.walkTarget[0] = e.moveTarget[0];
    a.walkTarget[1] = e.moveTarget[1];
    a.walkRotation = e.rotation;
  }
  a.actionStart = e.lastAttackMs;
  a.actionArg = e.attackArg;
  a.mobMotion = e.mobSkillArg;
  a.skillMotion = e.attackSkill;
  a.actionEnd = a.actionStart >= 0 ? double(a.actionStart) / 1000 + motionTime(e, a.mobMotion) : 0;
  return a;
}

// The order of steps matters: index the entities, match the actors to them, apply orders, then
// shoves, and only then move everyone. Until all hooks are set the entities stay untouched.
void CombatActors::Update(double now, std::vector<r6net::Entity>& entities,
                          const std::deque<r6net::Order>& orders,
                          const std::deque<r6net::Shove>& shoves, uint32_t playerVid) {
  if (!HooksReady()) return;
  // The first frame and a clock running backwards give 0. The cap keeps a stall from becoming a
  // leap: at 450 units per second a step is at most 112.5 units.
  const double dt = lastUpdate < 0 || now < lastUpdate ? 0 : std::min(now - lastUpdate, 0.25);
  lastUpdate = now;

  // A later entity with the same vid replaces an earlier one.
  inView_.clear();
  for (r6net::Entity& e : entities) inView_.emplace_back(e.vid, &e);
  std::stable_sort(inView_.begin(), inView_.end(),
                   [](const auto& l, const auto& r) { return l.first < r.first; });
  // Walking backwards, unique keeps the first it meets, which is the latest entity. From 5a, 5b, 7
  // it keeps 7 and 5b at the back of the vector, and the erase removes what lies in front of them.
  auto last = std::unique(inView_.rbegin(), inView_.rend(),
                          [](const auto& l, const auto& r) { return l.first == r.first; });
  inView_.erase(inView_.begin(), last.base());

  for (const r6net::Entity& e : entities) {
    if (InView(e.vid) != &e) continue;
    const int mode = e.vid == playerVid ? 2 : Fighter(e.type) ? 0 : 1;
    auto it = actors.find(e.vid);
    if (it == actors.end()) {
      actors.emplace(e.vid, Built(e, mode, now));
    } else if (it->second.mode != mode) {
      // A changed mode, for example when this vid becomes the player's, starts the actor afresh,
      // as each mode uses the state differently.
      it->second = Built(e, mode, now);
    }
  }
  // From here on each actor has an entity in inView_, which is why the steps below dereference
  // InView without a null test.
  for (auto it = actors.begin(); it != actors.end();) {
    it = InView(it->first) ? std::next(it) : actors.erase(it);
  }

  for (const Order& o : orders) {
    auto it = actors.find(o.vid);
    if (it == actors.end()) continue;
    Actor& a = it->second;
    // An actor built this frame already stands as the snapshot shows it, so orders reach it from
    // the next frame on.
    if (a.mode == 0 && a.createdAt != now) {
      Apply(a, *InView(o.vid), o, now);
    } else if (o.kind == Order::kSkill && !a.monster) {
      r6m::LogHidden(false, "others: skill order vid=%u not applied (new this frame or not a fighter)",
                o.vid);
    }
  }

  for (const r6net::Shove& s : shoves) {
    auto it = actors.find(s.vid);
    if (it == actors.end()) continue;
    Actor& a = it->second;
    if (a.createdAt == now || a.mode == 2) continue;
    const r6net::Entity& e = *InView(s.vid);
    if (a.mode == 0) {
      SlideTo(a, e, s.toX, s.toY, now, false);
      continue;
    }
    const bool sliding = a.slideStart >= 0 && now - a.slideStart < 1;
    // A repeated shove to within 20 units of the running slide's end is ignored, as it would
    // restart the easing.
    if (sliding && std::hypot(s.toX - a.slideTo[0], s.toY - a.slideTo[1]) < 20) continue;
    const bool inSkill =
        e.attackSkill >= 0 && e.lastAttackMs >= 0 && now - double(e.lastAttackMs) / 1000 < 4;
    if (inSkill) {
      a.position[0] = a.slideFrom[0] = a.slideTo[0] = s.toX;
      a.position[1] = a.slideFrom[1] = a.slideTo[1] = s.toY;
      a.slideStart = -1;
    } else {
      SlideTo(a, e, s.toX, s.toY, now, false);
    }
  }

  // For a follower the entity leads and the actor records it, except while it slides, lies or is
  // held. For a fighter the actor leads, and its place, walk and action overwrite the entity's.
  // The own character only takes over `dead`.
  for (auto& [vid, a] : actors) {
    r6net::Entity& e = *InView(vid);
    if (a.mode == 1) {
      Follow(a, e, now, dt);
    } else if (a.mode == 2) {
      a.dead = e.dead;
    } else {
      Advance(a, e, now, dt);
      e.position[0] = a.position[0];
      e.position[1] = a.position[1];
      e.rotation = a.rotation;
      e.moving = Walks(a, e, now);
      e.lastAttackMs = a.actionStart;
      e.attackArg = a.actionArg;
      e.attackSkill = a.skillMotion;
      e.mobSkillArg = a.mobMotion;
    }
  }
}

void CombatActors::Apply(Actor& a, const r6net::Entity& e, const Order& o, double now) {
  if (o.kind == Order::kAppear) {
    a = Built(e, a.mode, now);
    // Built stamped the actor with `now`, which would make Update skip its remaining orders of
    // this frame.
    a.createdAt = -1;
    a.position[0] = o.x;
    a.position[1] = o.y;
    a.walking = false;
    return;
  }
  // Relies on the acting kinds lying between kAttack and kSkill in the enum, as does the test on
  // arrival in Advance.
  const bool acting = o.kind >= Order::kAttack && o.kind <= Order::kSkill;
  // Someone standing up is let through: StartWalk and Act clear the reaction, so the order cuts
  // the rising short.
  if (e.dead || (KnockedDown(a) && (Falling(a, now) || a.dead))) {
    if (o.kind == Order::kSkill && !a.monster) {
      r6m::LogHidden(false, "others: skill order vid=%u dropped (dead or lying)", o.vid);
    }
    // Only the time is noted. The order itself is dropped and not made up for later.
    if (acting) a.deferredAt = Ms(now);
    return;
  }
  const float away = std::hypot(o.x - a.position[0], o.y - a.position[1]);
  if (!a.monster) {
    if (o.kind == Order::kSkill) {
      r6m::LogHidden(false, "others: skill order vid=%u motion=%d away=%.0f%s", o.vid, o.skill,
                double(away), away >= kNear ? " (walks there first)" : "");
    } else if (SpecialActionRunning(a, now) && !(o.kind == Order::kOther && away <= 1)) {
      r6m::LogHidden(false, "others: skill of vid=%u cut by order %d away=%.0f", o.vid, o.kind,
                double(away));
    }
  }
  if (!acting) {
    // A kWalk order starts a walk even at distance 0. Another order within 1 unit just sets the
    // place and leaves a running action alone.
    if (o.kind == Order::kWalk || away > 1) {
      StartWalk(a, o, now);
    } else {
      a.walking = false;
      a.position[0] = o.x;
      a.position[1] = o.y;
      a.rotation = o.rotation;
    }
    return;
  }
  // At 30 units the actor is put on the order's point and acts at once; at 80 it walks there first
  // and acts on arrival.
  if (away < kNear) {
    a.position[0] = o.x;
    a.position[1] = o.y;
    Act(a, e, Order::Kind(o.kind), o.arg, o.skill, o.rotation, now);
  } else {
    StartWalk(a, o, now);
    a.deferredAt = Ms(now);
  }
}

void CombatActors::Act(Actor& a, const r6net::Entity& e, Order::Kind kind, int arg, int motion,
                       float rotation, double now) {
  a.walking = false;
  a.reaction = 0;
  a.rotation = rotation;
  a.actionStart = Ms(now);
  a.actionArg = arg;
  a.mobMotion = kind == Order::kMobSkill ? arg : -1;
  a.skillMotion = kind == Order::kSkill ? motion : -1;
  // A player skill counts as 1.5 s whatever its clip; other actions last as long as the motion
  // hook says, but at least 0.1 s so that they register as running.
  const double length = a.skillMotion >= 0 ? 1.5 : std::max(motionTime(e, a.mobMotion), 0.1);
  a.actionEnd = now + length;
}

void CombatActors::Advance(Actor& a, const r6net::Entity& e, double now, double dt) {
  a.dead = e.dead;
  // Adds only the progress since the last frame, so a slide and a walk can add up. The dead slide
  // on too, as this comes before the test for death.
  if (a.slideStart >= 0) {
    const float eased = Eased(now, a.slideStart);
    a.position[0] += a.slideDelta[0] * (eased - a.slideProgress);
    a.position[1] += a.slideDelta[1] * (eased - a.slideProgress);
    a.slideProgress = eased;
    if (now - a.slideStart >= 1) a.slideStart = -1;
  }
  if (e.dead) a.walking = false;
  if (e.dead || !a.walking) return;
  // These returns leave `walking` set, so the walk is only paused and goes on once the reaction or
  // action is over.
  if (KnockedDown(a) && (Falling(a, now) || StandingUp(a, now))) return;
  if (Flinching(a, now) || ActionRunning(a, now)) return;

  float speed = runSpeed(e);
  // Written as a negation so that NaN falls back as well.
  if (!(speed > 0)) speed = e.speed > 0 ? e.speed * 1000 : kDefaultSpeed;
  const float step = float(speed * dt);
  const float dx = a.walkTarget[0] - a.position[0], dy = a.walkTarget[1] - a.position[1];
  const float dist = std::hypot(dx, dy);
  if (dist > 1) a.rotation = Rotation(dx, dy);
  if (dist > step) {
    a.position[0] += dx / dist * step;
    a.position[1] += dy / dist * step;
    return;
  }
  // The end of a plain walk is within this step. With 5 units left and a step of 7.5 the actor
  // goes 2.5 past the end, and its target moves to 100 beyond it. Switching the pending kind to
  // kOther makes this happen once per order; a new order replaces it through StartWalk.
  if (dist > 1 && a.pendingKind == Order::kWalk) {
    const float ux = dx / dist, uy = dy / dist;
    a.position[0] += ux * step;
    a.position[1] += uy * step;
    a.overshooting = true;
    a.realTarget[0] = a.walkTarget[0];
    a.realTarget[1] = a.walkTarget[1];
    a.walkTarget[0] += ux * kOvershoot;
    a.walkTarget[1] += uy * kOvershoot;
    a.pendingKind = Order::kOther;
    return;
  }
  a.position[0] = a.walkTarget[0];
  a.position[1] = a.walkTarget[1];
  if (a.overshooting) {
    // At the far point: back to the true end of the move.
    a.overshooting = false;
    a.walkTarget[0] = a.realTarget[0];
    a.walkTarget[1] = a.realTarget[1];
    return;
  }
  a.walking = false;
  if (a.pendingKind == Order::kOther || a.pendingKind == Order::kWalk) {
    a.rotation = a.walkRotation;
  } else if (a.pendingKind >= Order::kAttack && a.pendingKind <= Order::kSkill) {
    // The action starts now, on arrival, and faces the way the order asked, not the way walked.
    Act(a, e, a.pendingKind, a.pendingArg, a.pendingMotion, a.walkRotation, now);
  }
}

// The first case that applies decides the place: a slide, death, a fall, a held position. Those
// write the actor's place over the entity's; otherwise the entity's is taken over.
void CombatActors::Follow(Actor& a, r6net::Entity& e, double now, double) {
  a.dead = e.dead;
  if (a.slideStart >= 0) {
    const float eased = Eased(now, a.slideStart);
    // Interpolates between fixed ends, unlike Advance, because a follower does not walk by itself
    // during the slide.
    a.position[0] = a.slideFrom[0] + (a.slideTo[0] - a.slideFrom[0]) * eased;
    a.position[1] = a.slideFrom[1] + (a.slideTo[1] - a.slideFrom[1]) * eased;
    a.slideProgress = eased;
    if (now - a.slideStart >= 1) a.slideStart = -1;
  } else if (e.dead) {
    // Stays where it fell.
  } else if (Falling(a, now)) {
    // Walks reads this flag for followers, so a fallen one does not count as walking.
    e.moving = false;
  } else if (a.holdPosition && e.moveStartMs == a.holdMoveStart &&
             e.position[0] == a.holdNetPosition[0] && e.position[1] == a.holdNetPosition[1]) {
    // The network layer has not moved it since the refused slide.
  } else {
    a.holdPosition = false;
    a.position[0] = e.position[0];
    a.position[1] = e.position[1];
    return;
  }
  e.position[0] = a.position[0];
  e.position[1] = a.position[1];
}

// Starts a slide only if the whole way is free, and changes nothing on refusal. Delta and progress
// serve Advance; the from and to points serve Follow.
bool CombatActors::Slide(Actor& a, const r6net::Entity& e, float x, float y, double now) {
  if (Steady(e)) return false;
  const float dx = x - a.position[0], dy = y - a.position[1];
  // One stuck on blocked ground may be pushed off it.
  if (!blockedAt(a.position[0], a.position[1])) {
    // Tests 100 points up to and including the end; over 150 units that is one every 1.5.
    for (int i = 1; i <= 100; ++i) {
      const float f = float(i) / 100;
      if (blockedAt(a.position[0] + dx * f, a.position[1] + dy * f)) return false;
    }
  }
  a.slideStart = now;
  a.slideDelta[0] = dx;
  a.slideDelta[1] = dy;
  a.slideProgress = 0;
  a.slideFrom[0] = a.position[0];
  a.slideFrom[1] = a.position[1];
  a.slideTo[0] = x;
  a.slideTo[1] = y;
  a.holdPosition = false;
  return true;
}

bool CombatActors::SlideTo(Actor& a, const r6net::Entity& e, float x, float y, double now,
                           bool fromBehind) {
  const float fromX = a.position[0], fromY = a.position[1];
  if (!Slide(a, e, x, y, now)) {
    if (a.mode == 1) {
      // Remembers what the network layer said at the refusal. Follow keeps the actor in place
      // until one of these values changes.
      a.holdPosition = true;
      a.holdMoveStart = e.moveStartMs;
      a.holdNetPosition[0] = e.position[0];
      a.holdNetPosition[1] = e.position[1];
    }
    return false;
  }
  // A slide of exactly 150 does not throw. The result tells only whether the slide began, even if
  // Throw refuses.
  if (std::hypot(x - fromX, y - fromY) > kThrowSlide) {
    const bool busy = a.mode == 0 ? SpecialActionRunning(a, now) : usingSkill(e, now);
    if (!busy) Throw(a, e, fromBehind, now);
  }
  return true;
}

bool CombatActors::Throw(Actor& a, const r6net::Entity& e, bool fromBehind, double now) {
  // Walks is false for the own character, so walking protects the others from a throw but not the
  // player.
  if (Walks(a, e, now) || e.mount != 0) return false;
  double down = 0, up = 0;
  if (!knockDownTimes(e, fromBehind, down, up) || !(down > 0)) return false;
  a.reaction = 2;
  a.reactionStart = now;
  a.downTime = down;
  a.upTime = up;
  a.fromBehind = fromBehind;
  a.actionEnd = 0;
  return true;
}

// `walking` alone says that a fighter has somewhere to go; this says whether it is moving there
// right now.
bool CombatActors::Walks(const Actor& a, const r6net::Entity& e, double now) const {
  if (a.mode == 1) return e.moving;
  if (a.mode == 2) return false;
  const bool lying = KnockedDown(a) && (Falling(a, now) || a.dead || StandingUp(a, now));
  return a.walking && !e.dead && !lying && !Flinching(a, now) && !ActionRunning(a, now);
}

void CombatActors::OwnBlow(const r6net::Entity& victim, int kind, float push, bool knock,
                           unsigned playerVid, float fromX, float fromY, float attackerRotation,
                           double now) {
  auto it = actors.find(victim.vid);
  if (it == actors.end() || victim.dead || victim.vid == playerVid || it->second.mode == 2) {
    return;
  }
  Actor& a = it->second;
  // Followers get just the shake and the hit time; slides, throws and flinches below are for
  // fighters.
  a.shakeUntil = now + 0.1;
  a.lastHitAt = now;
  if (a.mode == 1) return;

  // Behind means that both face within 90 degrees of each other. The cosine needs no wrapping: 10
  // against 350 gives about 0.94, 0 against 180 gives -1.
  const bool fromBehind = std::cos((attackerRotation - victim.rotation) * M_PI / 180) >= 0;
  // Ownership counts for 3 s after ownerMs.
  const bool owned = victim.owner == playerVid && victim.ownerMs >= 0 &&
                     now - double(victim.ownerMs) / 1000 <= 3;
  const bool pushable = (victim.affectFlags & kPushable) != 0 || owned;
  const bool steady = Steady(victim);

  bool aimed = false;
  float target[2] = {0, 0};
  if (knock && push > 0 && pushable && !steady && victim.race != kUnpushedRace) {
    const float dx = a.position[0] - fromX, dy = a.position[1] - fromY;
    const float dist = std::hypot(dx, dy);
    if (dist >= 1 && push > 0.001f) {
      const float ux = dx / dist, uy = dy / dist;
      // A push of 1.0 sums 0.7 + 0.4 + 0.1 = 1.2 units. Each partial sum is tested against the
      // ground, and one blocked point cancels the push as a whole.
      float speed = push - 0.3f, total = 0;
      bool cancelled = false;
      // Each term 0.3 shorter than the one before: push - 0.3, push - 0.6, ...
      for (int n = 0; speed > 0 && n < 100; ++n) {
        total += speed;
        if (blockedAt(a.position[0] + ux * total, a.position[1] + uy * total)) {
          cancelled = true;
          break;
        }
        if (speed <= 0.001f) break;
        speed -= 0.3f;
      }
      if (!cancelled && total > 0) {
        aimed = true;
        target[0] = a.position[0] + ux * total;
        target[1] = a.position[1] + uy * total;
      }
    }
  }
  // Reached when the push was cancelled or not allowed, so neither kPushable nor the race matters
  // here.
  if (!aimed && knock && a.slideStart >= 0 && now - a.slideStart < 1 && !steady) {
    // The recent slide again, from where the victim stands.
    aimed = true;
    target[0] = a.position[0] + a.slideDelta[0];
    target[1] = a.position[1] + a.slideDelta[1];
  }
  // The target is reported to the network only once the slide has been accepted.
  if (aimed && SlideTo(a, victim, target[0], target[1], now, fromBehind)) {
    syncPosition(victim.vid, target[0], target[1]);
  }

  // SlideTo may just have thrown the victim, and a flinch would overwrite that fall.
  if (KnockedDown(a) && (Falling(a, now) || a.dead)) return;
  // A kind 1 blow ends here whether or not the throw succeeds; a steady victim goes on to the
  // flinch instead.
  if (kind == 1 && !steady) {
    if (!SpecialActionRunning(a, now) && !StandingUp(a, now)) Throw(a, victim, fromBehind, now);
    return;
  }
  if (ActionRunning(a, now) || Walks(a, victim, now)) return;
  const double t = damageTime(victim, fromBehind);
  // Without a damage clip the time is 0 and the current reaction stays.
  if (t > 0) {
    a.reaction = 1;
    a.reactionStart = now;
    a.fromBehind = fromBehind;
    a.flinchTime = t;
  }
}

bool CombatActors::SelfBlow(const r6net::Entity& self, bool knock, bool fromBehind,
                            bool shakeOnly, double now) {
  auto it = actors.find(self.vid);
  if (it == actors.end() || it->second.mode != 2) return false;
  Actor& a = it->second;
  if (KnockedDown(a) && (Falling(a, now) || a.dead)) return false;
  // A knock during the rising is ignored altogether, while a plain blow replaces the rising with a
  // flinch.
  if (KnockedDown(a) && StandingUp(a, now) && knock) return false;
  if (shakeOnly) {
    a.shakeUntil = now + 0.1;
    return false;
  }
  // If the throw is refused, the blow still makes the character flinch.
  if (knock && !Steady(self) && Throw(a, self, fromBehind, now)) return true;
  a.reaction = 1;
  a.reactionStart = now;
  a.fromBehind = fromBehind;
  a.flinchTime = std::min(damageTime(self, fromBehind), 0.6);
  return false;
}

}  // namespace r6app
