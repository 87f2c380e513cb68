// Movement: the move, sync and walk-mode branches, speed learning and stretching,
// coasting of running players, held movement packets and the per-frame interpolation.
#include <algorithm>
#include <cmath>

#include "net/wire_read.h"
#include "net/world.h"
#include "net/world_layout.h"

namespace r6net {
namespace {

// The Entity type value for players: they snap to the spot on attacks, never have a move
// stretched, and alone get run speed and coasting.
constexpr uint8_t kPlayer = 6;
constexpr float kCoastUnits = 100.0f;

// A duration in ms from a float quotient, at least 1. A learned speed can be tiny, so the
// quotient can exceed what 32 bits hold (and converting it would be undefined).
uint32_t DurationMs(float ms) {
  // The negated test also catches NaN, which fails every comparison. The floor of 1 matters
  // because a moveDuration of 0 means an untimed move or a coast from rest.
  if (!(ms >= 1.0f)) return 1;
  // As a float this constant rounds to 4294967296, so every value that passes fits in 32 bits.
  if (ms >= 4294967295.0f) return UINT32_MAX;
  return uint32_t(ms);
}

float Distance(float x0, float y0, float x1, float y1) { return std::hypot(x1 - x0, y1 - y0); }

// The arguments are dx then dy, so 0 degrees points along +y and 90 along +x. A step of (-1, 0)
// gives -90, which the added 360 and fmod turn into 270.
float Heading(float dx, float dy) {
  return std::fmod(std::atan2(dx, dy) * 180.0f / 3.1415927f + 360.0f, 360.0f);
}

}  // namespace

// Until untilMs, OnMove queues this entity's packets instead of applying them. A second call
// replaces the deadline, even with an earlier one.
void World::HoldOrders(uint32_t vid, int64_t untilMs) {
  if (vid == mainVid) return;
  heldUntil[vid] = untilMs;
}

// Start and target shift along with the position because Advance recomputes the position from
// them; shifting the position alone would be undone on the next pass.
void World::Accumulate(uint32_t vid, float dx, float dy) {
  if (vid == mainVid) return;
  Entity* e = FindMutable(vid);
  if (!e) return;
  e->position[0] += dx;
  e->position[1] += dy;
  e->moveStart[0] += dx;
  e->moveStart[1] += dy;
  e->moveTarget[0] += dx;
  e->moveTarget[1] += dy;
}

// The recalibrate flag keeps the next timed move from teaching a non-player an inflated speed,
// since that move may also cover the gap this jump left.
void World::Reposition(uint32_t vid, float x, float y) {
  Entity* e = FindMutable(vid);
  if (!e) return;
  e->position[0] = e->moveStart[0] = e->moveTarget[0] = x;
  e->position[1] = e->moveStart[1] = e->moveTarget[1] = y;
  e->moving = false;
  e->recalibrate = true;
}

// One entity's move at `nowMs`. The result depends only on the move and the time, not on
// the position before, so advancing an unchanged entity twice to the same time is harmless.
void World::Advance(Entity& e, int64_t nowMs) {
  if (!e.moving) return;
  const int64_t elapsed = nowMs - e.moveStartMs;
  // A duration of 0 is a coast from rest: test it before dividing.
  if (e.moveDuration != 0) {
    // From 100 to 300 over 1000 ms, 250 ms in: t is 0.25 and the position 150.
    const float t = float(elapsed) / float(e.moveDuration);
    if (t < 1.0f) {
      e.position[0] = e.moveStart[0] + (e.moveTarget[0] - e.moveStart[0]) * t;
      e.position[1] = e.moveStart[1] + (e.moveTarget[1] - e.moveStart[1]) * t;
      return;
    }
  }
  if (e.coasting && e.speed > 0) {
    // Speed is in units per ms and only time past the timed part counts. At 0.5, a 1000 ms move
    // stands 50 units past its target at 1100 ms and ends at 1200 ms, 100 units past.
    const float c = std::min(e.speed * float(elapsed - int64_t(e.moveDuration)), kCoastUnits);
    e.position[0] = e.moveTarget[0] + e.coastDirection[0] * c;
    e.position[1] = e.moveTarget[1] + e.coastDirection[1] * c;
    if (c >= kCoastUnits) e.moving = e.coasting = false;
    return;
  }
  e.position[0] = e.moveTarget[0];
  e.position[1] = e.moveTarget[1];
  e.moving = false;
}

void World::ReplayHeld(int64_t nowMs) {
  // While this is set, OnMove applies packets without the hold check and Update doesn't start a
  // nested replay inside this loop.
  replaying = true;
  for (auto it = heldUntil.begin(); it != heldUntil.end();) {
    if (it->second > nowMs) {
      ++it;
      continue;
    }
    // The vid is copied before the erase, which destroys the entry it is read from.
    const uint32_t vid = it->first;
    it = heldUntil.erase(it);
    // The due packets leave the shared queue, in arrival order, before any is handled, so handling
    // never runs while heldPackets is being walked.
    std::vector<Packet> due;
    for (auto& [heldVid, packet] : heldPackets)
      if (heldVid == vid) due.push_back(std::move(packet));
    if (due.empty()) continue;
    heldPackets.erase(std::remove_if(heldPackets.begin(), heldPackets.end(),
                                     [vid](const auto& held) { return held.first == vid; }),
                      heldPackets.end());
    for (const Packet& packet : due) Handle(packet, nowMs);
  }
  replaying = false;
}

void World::Update(int64_t nowMs) {
  if (!replaying && !heldUntil.empty()) ReplayHeld(nowMs);
  // The first call at a new time advances every mover; further calls at that time advance only the
  // entities OnMove touched since. A burst of packets in one millisecond thus costs one full pass.
  if (!passed_ || nowMs != passMs_) {
    passed_ = true;
    passMs_ = nowMs;
    size_t kept = 0;
    for (Entity* e : movers_) {
      Advance(*e, nowMs);
      // Compacts the list in place, dropping entities whose move has ended.
      if (e->moving) movers_[kept++] = e;
    }
    movers_.resize(kept);
  } else {
    // Everything else already stands where this time puts it.
    for (Entity* e : touched_) Advance(*e, nowMs);
  }
  touched_.clear();
}

bool World::OnMove(const Packet& packet, int64_t nowMs) {
  const MoveLayout& l = Layout().move;
  const auto& b = packet.bytes;
  const uint32_t vid = ReadU32(b, l.vid.at);
  if (!Find(vid)) return true;
  if (!replaying) {
    auto held = heldUntil.find(vid);
    if (held != heldUntil.end() && held->second > nowMs) {
      heldPackets.emplace_back(vid, packet);
      return true;
    }
  }
  // Brings positions up to nowMs, so the new move starts where the entity stands now rather than
  // where the last pass left it.
  Update(nowMs);
  Entity* found = FindMutable(vid);  // a replay may have removed it
  if (!found) return true;
  Entity& e = *found;
  const bool wasMoving = e.moving;

  const int32_t f = ReadU8(b, l.func.at);
  const int32_t arg = ReadU8(b, l.arg.at);
  const float rotation = float(ReadU8(b, l.rot.at)) * 5.0f;
  const float x = float(ReadI32(b, l.x.at));
  const float y = float(ReadI32(b, l.y.at));
  const bool skill = l.funcSkill >= 1 && (f & l.funcSkill);
  // The skill flag is a high bit and the bits below it hold the index: with 128, a func of 133 is
  // skill 5.
  const int32_t skillIndex = skill ? (f & (l.funcSkill - 1)) : -1;
  int32_t kind = Order::kOther;
  if (skill) kind = Order::kSkill;
  else if (f == l.funcMobSkill) kind = Order::kMobSkill;
  else if (f == l.funcAttack) kind = Order::kAttack;
  else if (f == l.funcCombo) kind = Order::kCombo;
  else if (f == l.funcMove) kind = Order::kWalk;
  PushCapped(orders, Order{vid, kind, arg, skillIndex, x, y, rotation, ReadU32(b, l.duration.at), nowMs}, kOrderCap);

  float d = 0;
  if (kind == Order::kSkill || kind == Order::kMobSkill || kind == Order::kAttack || kind == Order::kCombo) {
    e.lastAttackMs = nowMs;
    e.attackArg = arg;
    e.attackSkill = skillIndex;
    e.mobSkillArg = kind == Order::kMobSkill ? arg : -1;
    e.rotation = rotation;
    d = Distance(e.position[0], e.position[1], x, y);
    // Non-players slide to a moderately distant attack spot; nearer or farther ones are taken at
    // once. For d = 300 and speed 0.3, the 0.5 floor gives 600 ms.
    if (e.type != kPlayer && d >= 50 && d < 2000) {
      e.moveStart = {e.position[0], e.position[1]};
      e.moveTarget = {x, y};
      e.moveStartMs = nowMs;
      e.moveDuration = DurationMs(d / std::max(e.speed, 0.5f));
      e.moving = true;
      e.recalibrate = e.coasting = false;
    } else {
      e.position[0] = e.moveStart[0] = e.moveTarget[0] = x;
      e.position[1] = e.moveStart[1] = e.moveTarget[1] = y;
      e.moving = e.recalibrate = false;
    }
  } else {
    e.moveStart = {e.position[0], e.position[1]};
    e.moveTarget = {x, y};
    e.rotation = rotation;
    e.moveStartMs = nowMs;
    e.moveDuration = ReadU32(b, l.duration.at);
    e.moving = e.moveTarget != e.moveStart;
    d = Distance(e.moveStart[0], e.moveStart[1], x, y);
    if (e.moving && e.moveDuration != 0) {
      const float measured = d / float(e.moveDuration);
      const float s = e.speed;
      // With a known speed of 0.4 the limit is 0.5: 600 units in 1000 ms measures 0.6, so the move
      // is stretched to 1500 ms and the flag stays set for the next one.
      if (e.recalibrate && e.type != kPlayer && measured > (s > 0 ? 1.25f * s : 0.9f)) {
        e.moveDuration = DurationMs(d / (s > 0 ? s : 0.5f));  // too fast for what it was: stretched
      } else {
        e.speed = measured;
        e.recalibrate = false;
      }
    }
    if (e.moving && d > 30) e.rotation = Heading(x - e.moveStart[0], y - e.moveStart[1]);
    e.coasting = false;
  }

  // Running players move at their class's run speed and coast past a walk's target.
  if (e.type == kPlayer && e.mount == 0 && !e.walking && e.race <= 7 && runSpeeds[e.race] > 0) {
    // Replaces any speed learned above. A run speed of 450 at movingSpeed 100 gives 0.45 units per
    // ms; the floor of 1 keeps the division below from hitting zero.
    e.speed = runSpeeds[e.race] * float(std::max(e.movingSpeed, 1)) / 100.0f / 1000.0f;
    if (e.moving && e.moveDuration != 0) e.moveDuration = DurationMs(d / e.speed);
    if (f == l.funcMove) {
      if (d > 1) {
        e.coastDirection = {(x - e.moveStart[0]) / d, (y - e.moveStart[1]) / d};
      } else {
        // Too short a step gives no usable direction, so the facing is used, with the same axes as
        // Heading.
        const float radians = e.rotation * 3.1415927f / 180.0f;
        e.coastDirection = {std::sin(radians), std::cos(radians)};
      }
      e.coasting = true;
      if (!e.moving) {
        e.moving = true;
        // Zero makes Advance skip the timed part and coast straight from the target.
        e.moveDuration = 0;
      }
    }
  }
  // An untimed wait at a moderate distance is walked rather than jumped: 450 units at the fallback
  // 0.45 take 1000 ms.
  if (e.moveDuration == 0 && f == l.funcWait && d > 1 && d < 3000)
    e.moveDuration = DurationMs(d / (e.speed > 0 ? e.speed : 0.45f));
  if (!((e.moving && e.moveDuration != 0) || e.coasting)) {
    e.position[0] = e.moveTarget[0];
    e.position[1] = e.moveTarget[1];
    e.moving = false;
  }

  if (e.moving) {
    // An entity stopped since the last pass can still be listed although wasMoving is false, hence
    // the search for a duplicate.
    if (!wasMoving && std::find(movers_.begin(), movers_.end(), &e) == movers_.end()) movers_.push_back(&e);
    if (std::find(touched_.begin(), touched_.end(), &e) == touched_.end()) touched_.push_back(&e);
  }
  return true;
}

bool World::OnSyncPosition(const Packet& packet, int64_t nowMs) {
  const auto& b = packet.bytes;
  if (b.size() <= 14) return true;
  // Records of 12 bytes, vid, x and y, follow a 3-byte head; an incomplete last record is ignored.
  for (int64_t at = 3; at + 12 <= int64_t(b.size()); at += 12) {
    Entity* e = FindMutable(ReadU32(b, at));
    if (!e) continue;
    Update(nowMs);
    // Looked up again because Update may replay held packets that remove the entity.
    e = FindMutable(ReadU32(b, at));
    if (!e) continue;
    const float x = float(ReadI32(b, at + 4));
    const float y = float(ReadI32(b, at + 8));
    // Recorded before the position is overwritten, so the shove keeps both ends.
    PushCapped(shoves, Shove{e->vid, e->position[0], e->position[1], x, y}, kShoveCap);
    e->position[0] = e->moveStart[0] = e->moveTarget[0] = x;
    e->position[1] = e->moveStart[1] = e->moveTarget[1] = y;
    e->moving = e->recalibrate = false;
  }
  return true;
}

bool World::OnWalkMode(const Packet& packet, int64_t) {
  const auto& b = packet.bytes;
  if (b.size() <= 5) return true;
  // OnMove gives run speed and coasting only to players with this flag off.
  if (Entity* e = FindMutable(ReadU32(b, 1))) e->walking = b[5] != 0;
  return true;
}

}  // namespace r6net
