// The player's movement step in its fixed order: server corrections, the
// knock-back slide, the input, what holds the character, the walk over the
// ground and among the bodies, the facing and the report to the server.
#include "app/world/player_movement.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/hud/touch_controls.h"
#include "app/hud/window_context.h"
#include "app/world/combat_hooks.h"
#include "app/world/fishing.h"
#include "app/world/later_steps.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"
#include "ui/tables/game_tables.h"
#include "world/race_assets.h"
#include "base/math_constants.h"

namespace r6app {

namespace {

constexpr double kMinReportGap = 0.0625;  // no two reports closer than this
constexpr double kTurnReportGap = 0.15;   // a small turn waits this long
constexpr float kSmallTurn = 10;          // degrees
constexpr float kJoystickReach = 120;     // pixels for full input
constexpr float kJoystickDead = 0.25f;
constexpr float kCameraTurn = 0.34906587f;  // radians a second at full sideways input
constexpr float kLineSample = 40;           // at most this far between tested points
constexpr float kSafeReach = 1500;
constexpr float kCorrectionReach = 6000;
constexpr double kFishingGap = 0.5;
constexpr uint64_t kHeldAffect = 1ull << 5;

bool Wedding(const r6net::Entity& e) { return e.parts[0] >= 11901 && e.parts[0] <= 11904; }

float ClipSpeed(const r6m::Model& model, int clip) {
  if (clip < 0 || size_t(clip) >= model.animations.size()) return 0;
  const r6m::Model::Animation& a = model.animations[size_t(clip)];
  if (!(a.loopDistance > 0)) return 0;
  return a.loopDistance / std::max(a.duration, 0.01f);
}

// World units a second before the entity's own percentage: the race's, a
// walking clip's while walking on foot, the mount's running clip's mounted.
float RaceSpeed(const WorldServices& g, const r6net::Entity& e) {
  if (!g.assets) return 0;
  float speed = g.assets->wardrobe.PartsOf(e.race).runSpeed;
  if (e.mount == 0 && (e.walking || Wedding(e))) {
    if (r6m::Model* model = r6m::RaceModel(*g.assets, e.race)) {
      const float own =
          ClipSpeed(*model, r6m::StanceClip(*model, Wedding(e) ? "WEDDING" : "", "WALK"));
      if (own > 0) speed = own;
    }
  } else if (e.mount != 0) {
    if (r6m::Model* mount = r6m::RaceModel(*g.assets, int(e.mount))) {
      const float own = ClipSpeed(*mount, r6m::PickAnimation(*mount, true, "", false));
      if (own > 0) speed = own;
    }
  }
  return speed;
}

bool MovingSkill(const r6m::WindowContext& c, uint32_t skill) {
  if (skill == 0 || !c.tables) return false;
  const r6m::SkillInfo* info = c.tables->skillBook.Find(skill);
  return info && ("|" + info->flags + "|").find("|MOVING_SKILL|") != std::string::npos;
}

// The own combat actor's knock-back slide placed at `now`, easing out over a
// second; it ends once there. The actors never advance the own character's
// slide, so it is carried out here. False without one.
bool OwnPush(WorldFrame& w, const r6net::Entity& self, double now, float& x, float& y) {
  const auto it = w.combatActors.actors.find(self.vid);
  if (it == w.combatActors.actors.end() || it->second.mode != 2) return false;
  CombatActors::Actor& a = it->second;
  if (a.slideStart < 0) return false;
  const double v = std::clamp(now - a.slideStart, 0.0, 1.0);
  const float e = float(2 * v - v * v);
  x = a.slideFrom[0] + (a.slideTo[0] - a.slideFrom[0]) * e;
  y = a.slideFrom[1] + (a.slideTo[1] - a.slideFrom[1]) * e;
  a.slideProgress = e;
  a.position[0] = x, a.position[1] = y;
  if (v >= 1) a.slideStart = -1;
  return true;
}
// The own combat actor lies knocked down or is still getting up.
bool OwnLyingDown(const WorldFrame& w, const r6net::Entity& self, double now) {
  return OwnActorDown(w, self, now);
}
bool FishingWindowOpen(const WorldFrame&) { return false; }

void Report(const r6m::WindowContext& c, bool moving, float rotation, float x, float y) {
  if (c.network) c.network->ReportMovement(moving, rotation, x, y);
}

void Stop(WorldFrame& w, const r6m::WindowContext& c, double now) {
  Report(c, false, w.playerRotation, w.playerX, w.playerY);
  w.lastReport = now;
}

bool HasGround(const WorldFrame& w) { return !w.terrain.sectors.empty(); }
bool Blocked(const WorldFrame& w, float x, float y) { return TerrainBlocked(w.terrain, x, y); }

// Samples every at most 40 units from (x, y) along (dx, dy), the start left out.
bool LineBlocked(const WorldFrame& w, float x, float y, float dx, float dy) {
  const float length = std::hypot(dx, dy);
  const int samples = std::max(1, int(std::ceil(length / kLineSample)));
  for (int i = 1; i <= samples; ++i) {
    const float t = float(i) / float(samples);
    if (Blocked(w, x + dx * t, y + dy * t)) return true;
  }
  return false;
}

float Distance(float ax, float ay, float bx, float by) { return std::hypot(ax - bx, ay - by); }

// The step over the ground: the one taken, or false to stay.
bool GroundStep(WorldFrame& w, float dx, float dy, float& outX, float& outY) {
  const float x = w.playerX, y = w.playerY;
  outX = dx, outY = dy;
  if (!HasGround(w)) return true;
  PlayerMovement& m = w.movement;
  if (Blocked(w, x, y)) {
    if (!Blocked(w, x + dx, y + dy)) return true;
    const float here = Distance(x, y, m.safeX, m.safeY);
    return here > kSafeReach || Distance(x + dx, y + dy, m.safeX, m.safeY) < here;
  }
  if (!LineBlocked(w, x, y, dx, dy)) return true;
  if (!LineBlocked(w, x, y, dx, 0)) return outY = 0, true;
  if (!LineBlocked(w, x, y, 0, dy)) return outX = 0, true;
  for (const float turn : {0.6f, -0.6f, 1.2f, -1.2f}) {
    const float a = turn * m.sideStep;
    const float tx = dx * std::cos(a) - dy * std::sin(a);
    const float ty = dx * std::sin(a) + dy * std::cos(a);
    if (!LineBlocked(w, x, y, tx, ty)) {
      m.sideStep = a < 0 ? -1.0f : 1.0f;
      outX = tx, outY = ty;
      return true;
    }
  }
  return false;
}

float Wrap360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0) r += 360.0f;
  return r >= 360.0f ? 0.0f : r;
}

float Arc(float a, float b) {
  const float d = std::fabs(Wrap360(a) - Wrap360(b));
  return std::min(d, 360.0f - d);
}

bool OwnVid(const WorldFrame& w, const r6net::Entity& e) { return e.vid == w.movement.playerVid; }

}  // namespace

float WalkStep(const WorldServices& g, const r6net::Entity& self, float dt) {
  const float race = RaceSpeed(g, self);
  return (race > 0 ? race : 450.0f) * float(std::max(self.movingSpeed, 0)) / 100 * dt;
}

bool PlaceNewPlayer(WorldFrame& w, const r6net::Entity& self) {
  PlayerMovement& m = w.movement;
  if (OwnVid(w, self) && m.positionKnown) return false;
  m.playerVid = self.vid;
  m.positionKnown = true;
  w.playerX = m.serverX = self.position[0];
  w.playerY = m.serverY = self.position[1];
  w.playerRotation = Wrap360(self.rotation);
  return true;
}

bool InputDirection(const r6m::WindowContext& c, float& ix, float& iy) {
  if (!c.touch) return false;
  const r6m::TouchControls& t = *c.touch;
  if (t.desktop && (t.keyMove.x != 0 || t.keyMove.y != 0)) {
    const float length = std::hypot(t.keyMove.x, t.keyMove.y);
    ix = t.keyMove.x / length, iy = t.keyMove.y / length;
    return true;
  }
  if (t.joystickFinger < 0) {
    if (!t.lockOn || t.desktop) return false;
    ix = 0, iy = -1;
    return true;
  }
  const float jx = (t.joystickPoint.x - t.joystickOrigin.x) / kJoystickReach;
  const float jy = (t.joystickPoint.y - t.joystickOrigin.y) / kJoystickReach;
  const float length = std::hypot(jx, jy);
  if (length < kJoystickDead) return false;
  ix = jx / length, iy = jy / length;
  return true;
}

void UpdatePlayer(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                  const r6net::Entity& self, double now, float dt, const float* steer) {
  PlayerMovement& m = w.movement;
  const float ex = self.position[0], ey = self.position[1];
  auto differs = [&] { return std::fabs(ex - m.serverX) > 1 || std::fabs(ey - m.serverY) > 1; };

  // 1. Server corrections inside the window after a dismount are absorbed.
  if (m.positionKnown && now < w.correctionUntil && differs() &&
      Distance(ex, ey, w.playerX, w.playerY) <= kCorrectionReach) {
    m.serverX = ex, m.serverY = ey;
    if (self.mount == 0) {
      w.correctionUntil = 0;
      Stop(w, c, now);
    }
  }

  // 2. A new character is taken as it stands; a jump of the server's position
  // (a warp or a correction) moves the local place too.
  if (!PlaceNewPlayer(w, self) && differs()) {
    w.playerX = ex, w.playerY = ey;
    m.serverX = ex, m.serverY = ey;
  }
  if (!Blocked(w, w.playerX, w.playerY)) m.safeX = w.playerX, m.safeY = w.playerY;

  // 3. A knock-back slide places the character and holds it.
  float pushX = 0, pushY = 0;
  const bool pushed = OwnPush(w, self, now, pushX, pushY);
  if (pushed) w.playerX = pushX, w.playerY = pushY;

  // 4. Input.
  float ix = 0, iy = 0;
  const bool input = InputDirection(c, ix, iy);

  // 5. Fishing holds the character; input pulls or casts.
  const bool fishing = HasFishingState(w, self.vid);
  if (fishing && !FishingWindowOpen(w) && input && SelfFishing(w, self.vid, now) &&
      now - m.lastFishingAsk >= kFishingGap) {
    m.lastFishingAsk = now;
    if (c.network) c.network->Fishing(0);
  }

  // 6. What holds the character.
  const SkillSwing& s = w.swing;
  const bool alive = !self.dead;
  const bool movingSwing = s.swinging && MovingSkill(c, s.swingSkill);
  const bool held = fishing || OwnLyingDown(w, self, now) || pushed ||
                    (self.affectFlags & kHeldAffect) != 0 ||
                    (s.swinging && !(movingSwing && alive));
  if (!alive && !s.swinging) {
    if (w.moving) Stop(w, c, now);
    w.moving = false;
    w.blockedAhead = false;
    return;
  }

  // 7. Standing, or a moving skill carrying the character straight ahead.
  const float facing = w.playerRotation * r6m::kPi / 180;
  float dirX = 0, dirY = 0;
  if (movingSwing && !input && !steer && !held) {
    dirX = std::sin(facing), dirY = std::cos(facing);
  } else if (held || (!input && !steer)) {
    if (w.moving) {
      Stop(w, c, now);
    } else if (s.swinging && alive) {
      const double part =
          s.swingLength > 0 ? std::min((now - s.swingStart) / s.swingLength, 1.0) : 1.0;
      const float covered = s.lungeDistance * float(part);
      const float more = covered - s.lungeDone;
      w.swing.lungeDone = covered;
      const float fromX = w.playerX, fromY = w.playerY;
      const float toX = fromX + std::sin(facing) * more, toY = fromY + std::cos(facing) * more;
      if (more != 0 && (!HasGround(w) || !Blocked(w, toX, toY))) {
        w.playerX = toX, w.playerY = toY;
        if (c.snapshot) {
          CollideWithActors(w, c.snapshot->entities, self, s.swingSkill != 0, fromX, fromY, dt);
        }
      }
    }
    w.moving = false;
    w.blockedAhead = false;
    return;
  } else if (input) {
    // 8. The screen's direction turned by the camera; sideways input turns the camera.
    const float yaw = w.camera.yaw;
    dirX = std::cos(yaw) * ix + std::sin(yaw) * iy;
    dirY = -std::sin(yaw) * ix + std::cos(yaw) * iy;
    w.camera.yaw -= kCameraTurn * ix * dt;
  } else {
    dirX = steer[0], dirY = steer[1];
  }

  // 9. Speed.
  const float length = WalkStep(g, self, dt);
  const float wantX = dirX * length, wantY = dirY * length;

  // 10. The ground.
  const float fromX = w.playerX, fromY = w.playerY;
  float stepX = 0, stepY = 0;
  const bool stepped = (wantX != 0 || wantY != 0) && GroundStep(w, wantX, wantY, stepX, stepY);
  if (stepped) w.playerX += stepX, w.playerY += stepY;

  // 11. Ran into blocked ground ahead.
  w.blockedAhead = HasGround(w) && (wantX != 0 || wantY != 0) &&
                   LineBlocked(w, fromX, fromY, wantX, wantY) &&
                   !Blocked(w, w.playerX, w.playerY);

  // 12. Other bodies.
  if (stepped && c.snapshot) {
    CollideWithActors(w, c.snapshot->entities, self, s.swinging && s.swingSkill != 0, fromX,
                      fromY, dt);
  }
  if (!Blocked(w, w.playerX, w.playerY)) m.safeX = w.playerX, m.safeY = w.playerY;

  // 13. Facing.
  const float before = w.playerRotation;
  if (dirX != 0 || dirY != 0) w.playerRotation = Wrap360(std::atan2(dirX, dirY) * 180 / r6m::kPi);

  // 14. The report, throttled: small turns wait longer than large ones.
  if (w.moving) {
    const double since = now - w.lastReport;
    if (since < kMinReportGap) return;
    if (since < kTurnReportGap && Arc(w.playerRotation, before) <= kSmallTurn) return;
  }
  Report(c, true, w.playerRotation, w.playerX, w.playerY);
  w.lastReport = now;
  w.moving = true;
}

void CollideWithActors(WorldFrame& w, const std::vector<r6net::Entity>& entities,
                       const r6net::Entity& self, bool skillSwing, float fromX, float fromY,
                       float dt) {
  const float r0 = BodyRadius(w.bodyTable, self);
  if (!(r0 > 0)) return;
  int overlaps = 0;
  for (const r6net::Entity& e : entities) {
    if (e.vid == self.vid || e.dead || (e.race >= 30000 && e.race <= 30020)) continue;
    if (skillSwing && e.type != 4) continue;
    const float r = BodyRadius(w.bodyTable, e);
    if (!(r > 0)) continue;
    const float ex = e.position[0], ey = e.position[1];
    const float reach = r0 + r;
    const float dNew = Distance(ex, ey, w.playerX, w.playerY);
    const float dOld = Distance(ex, ey, fromX, fromY);
    if (!(dNew < reach && dNew <= dOld)) continue;
    const bool solid = e.type == 2 || e.type == 4 || e.type == 5;
    if (solid || ++overlaps > 1 || dOld <= 0) {
      w.playerX = fromX, w.playerY = fromY;
      return;
    }
    // Slide along the body: the move toward it is dropped, the rest kept short.
    const float nx = (fromX - ex) / dOld, ny = (fromY - ey) / dOld;
    float mx = w.playerX - fromX, my = w.playerY - fromY;
    const float along = mx * nx + my * ny;
    mx -= along * nx, my -= along * ny;
    const float rest = std::hypot(mx, my), limit = 300 * dt;
    if (rest > limit) mx *= limit / rest, my *= limit / rest;
    w.playerX = fromX + mx, w.playerY = fromY + my;
    const float dSlid = Distance(ex, ey, w.playerX, w.playerY);
    if (dSlid < reach && dSlid < dOld) {
      w.playerX = fromX, w.playerY = fromY;
      return;
    }
  }
}

}  // namespace r6app
