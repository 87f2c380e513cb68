/*
 * Flying shots, the effects they leave and the markers on dropped items, all kept in w.flights.
 * LaunchServerFly turns a server message into a shot and TakeMotionShots takes shots and bursts
 * from a motion scene; both hand their shots to StartShot. UpdateProjectiles then steps and draws
 * everything: shots first, bursts next, drop markers last, so the burst of a hit already shows in
 * the frame of the hit. Positions in flight are x, height, ground y, so index 2 of such an array
 * pairs with playerY.
 */
#include "app/world/projectiles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/files/settings.h"
#include "app/hud/window_context.h"
#include "app/world/character_effects.h"
#include "app/world/later_steps.h"
#include "app/world/snow.h"
#include "app/world/world_frame.h"
#include "base/log.h"
#include "gfx/math.h"
#include "net/world_records.h"
#include "net/world_trade_records.h"
#include "world/motion_events.h"
#include "world/race_assets.h"
#include "world/race_tables.h"

namespace r6app {

const r6m::EffectMaterial kTrail = {"#white", true, 5, 2, 2, 0};

namespace {

// Ground distance from the player beyond which a hit makes no sound.
constexpr float kSoundReach = 2500;
constexpr float kDegrees = 3.14159265358979f / 180;

struct Place {
  float x = 0, y = 0, rotation = 0;
};

// The character's place by vid, the last match winning; the player's own
// place stands for the player.
bool PlaceOf(const WorldFrame& w, const r6m::NetworkClient::Snapshot& s, uint32_t vid,
             Place& out) {
  // When the vid is not in view, `out` keeps what the caller put there; the following bursts rely
  // on that for their fallback. The player's local place is used only if the snapshot also holds
  // the player's entity.
  bool found = false;
  for (const r6net::Entity& e : s.entities) {
    if (e.vid != vid) continue;
    found = true;
    out = {e.position[0], e.position[1], e.rotation};
  }
  if (found && vid == s.mainVid) out = {w.playerX, w.playerY, w.playerRotation};
  return found;
}

float RandomUnit() { return float(double(std::rand()) / 2147483648.0); }

float SoundSetting(const r6m::WindowContext& c) {
  return c.settings ? c.settings->options.sound : 1.0f;
}

// Ground x and y go to the first and third axis, with the height between them.
void PlaceAt(float out[16], float x, float height, float y) {
  float to[16];
  r6gfx::mtxTranslate(to, x, height, y);
  r6gfx::mtxMul(out, kEffectBasis, to);
}

// Leaves the hit effect where the flight ended and plays its sounds. The caller has already
// checked that g.assets is set.
void Bomb(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
          const Projectile& p) {
  const r6m::EffectData* effect = r6m::FindEffect(*g.assets, p.flight.data->hitEffect);
  if (!effect) return;
  auto burst = std::make_unique<Burst>();
  burst->instance.Start(effect);
  p.flight.Placement(burst->matrix);
  const float d = std::hypot(p.target[0] - w.playerX, p.target[2] - w.playerY);
  if (d <= kSoundReach && g.assets->playSound) {
    // Falls off in a straight line: a hit 1250 away gives (1 - 0.5) * 0.8 = 0.4, times the sound
    // setting.
    const float volume = (1 - d / kSoundReach) * 0.8f * SoundSetting(c);
    auto sounds = g.assets->effectSounds.find(effect);
    if (sounds != g.assets->effectSounds.end()) {
      for (const r6m::SoundSamples& s : sounds->second) g.assets->playSound(s, volume);
    }
  }
  w.flights.bursts.push_back(std::move(burst));
}

}  // namespace

void LaunchServerFly(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                     const r6net::ServerFly& fly) {
  if (!g.assets || !c.snapshot) return;
  const auto name = g.assets->flyNames.find(int(fly.type));
  if (name == g.assets->flyNames.end()) {
    r6m::LogHidden(false, "fly %d skipped: %s", int(fly.type), "no script");
    return;
  }
  if (w.flights.projectiles.size() >= kMaxProjectiles) {
    r6m::LogHidden(false, "fly %d skipped: %s", int(fly.type), "too many in flight");
    return;
  }
  const r6m::NetworkClient::Snapshot& s = *c.snapshot;
  if (s.entities.empty()) return;
  const r6m::FlyData* script = g.assets->flyLibrary.Find(name->second);
  Place source, target;
  // Both ends must be in view, even for the sky shots below, which then ignore the end's place.
  if (!script || !PlaceOf(w, s, fly.startVid, source) || !PlaceOf(w, s, fly.endVid, target)) {
    return;
  }
  float from[3] = {source.x, FloorAt(w, source.x, source.y) + 100, source.y};
  float to[3] = {target.x, FloorAt(w, target.x, target.y) + 100, target.y};
  uint32_t aimed = fly.endVid;
  if (fly.type >= 7 && fly.type <= 13) {
    // A shot into the sky, at no one.
    const float ground = FloorAt(w, source.x, source.y);
    from[1] = ground + 200;
    aimed = 0;
    // Spread of up to 30 degrees either side of the facing, 2000 to 5000 away and 1200 to 2700
    // above the ground. With all three at 0.5 and a rotation of 90, the shot goes straight along
    // +x, 3500 far and 1950 up.
    const float r1 = RandomUnit(), r2 = RandomUnit(), r3 = RandomUnit();
    const float a = (r1 * 60 - 30 + source.rotation) * kDegrees;
    const float reach = 2000 + r2 * 3000;
    to[0] = from[0] + reach * std::sin(a);
    to[1] = ground + 200 + 1000 + r3 * 1500;
    to[2] = from[2] + reach * std::cos(a);
  }
  StartShot(w, g, *script, from, to, aimed);
}

// Does not check kMaxProjectiles itself, so a caller has to do it first. A target vid of 0 keeps
// the shot aimed at the fixed point `to`. An attached effect that cannot be found is left out and
// the shot flies without it.
void StartShot(WorldFrame& w, const WorldServices& g, const r6m::FlyData& script,
               const float* from, const float* to, uint32_t targetVid) {
  auto p = std::make_unique<Projectile>();
  p->targetVid = targetVid;
  std::copy(to, to + 3, p->target);
  p->flight.Start(script, from, to);
  for (const std::string& effectName : script.attachedEffects) {
    const r6m::EffectData* effect = g.assets ? r6m::FindEffect(*g.assets, effectName) : nullptr;
    if (effect) {
      auto instance = std::make_unique<r6m::EffectInstance>();
      instance->Start(effect);
      p->effects.push_back(std::move(instance));
    }
  }
  w.flights.projectiles.push_back(std::move(p));
}

void TakeMotionShots(WorldFrame& w, const WorldServices& g, const r6m::MotionScene& scene,
                     uint32_t vid) {
  for (const r6m::MotionScene::Burst& b : scene.newBursts) {
    // One fishing effect a fisher: another fisher's splash leaves this one be.
    if (b.fishing) {
      for (const std::unique_ptr<Burst>& old : w.flights.bursts) {
        if (old->fisherVid == 0 || old->fisherVid != vid) continue;
        // The old burst is not erased here: it stops emitting and stays in the list until it has
        // finished. Clearing its fisher keeps later casts from matching it again.
        old->instance.StopEmitting();
        old->fisherVid = 0;
      }
    }
    auto burst = std::make_unique<Burst>();
    burst->fisherVid = b.fishing ? vid : 0;
    burst->instance.Start(b.effect);
    std::copy(b.matrix, b.matrix + 16, burst->matrix);
    // With a vid here, UpdateProjectiles rewrites the matrix at each step from that character's
    // place, `height` above the floor; with 0 the scene's matrix stays.
    burst->followVid = b.follow;
    burst->height = b.height;
    w.flights.bursts.push_back(std::move(burst));
  }
  for (const r6m::MotionScene::Launch& l : scene.launches) {
    // Tested again for each launch, since every StartShot adds one; launches over the limit are
    // dropped.
    if (l.fly && w.flights.projectiles.size() < kMaxProjectiles) {
      StartShot(w, g, *l.fly, l.from, l.to, l.target);
    }
  }
}

// Adds the flight's present position to the trail and draws a ribbon through the samples, newest
// at the front. Ages are measured on the flight's own clock, so this must run after the flight's
// update.
void DrawFlyTrail(Projectile& p, const WorldServices& g, const float* origin) {
  const r6m::FlyData& fly = *p.flight.data;
  if (!fly.trail || !(fly.trailLength > 0)) return;
  const float now = p.flight.time;
  TrailSample sample;
  sample.time = now;
  std::copy(p.flight.position, p.flight.position + 3, sample.position);
  p.trail.push_front(sample);
  while (!p.trail.empty() && now > p.trail.back().time + fly.trailLength) p.trail.pop_back();
  if (p.trail.size() < 2 || !g.assets) return;
  const float* forward = g.assets->effectCamera.forward;
  // TailColor is 0xAARRGGBB; the renderer wants red in the lowest byte.
  const uint32_t c = fly.trailColour;
  // Swaps red and blue, leaving alpha and green: 0x80FF4020 becomes 0x802040FF.
  const uint32_t colour = (c & 0xFF00FF00u) | ((c >> 16) & 0xFFu) | ((c & 0xFFu) << 16);
  // Half the ribbon's width, as the corners go this far to both sides. With size 10 and length
  // 0.5, a sample aged 0.25 gives 0.5 * 10 * 4 = 20; a rectangular trail keeps 40 throughout.
  const auto width = [&](float t) {
    if (fly.trailRect) return fly.trailSize * 4;
    return std::max(1 - (now - t) / fly.trailLength, 0.0f) * fly.trailSize * 4;
  };
  for (size_t i = 0; i + 1 < p.trail.size(); ++i) {
    const TrailSample& n = p.trail[i];
    const TrailSample& o = p.trail[i + 1];
    const float d[3] = {o.position[0] - n.position[0], o.position[1] - n.position[1],
                        o.position[2] - n.position[2]};
    // The cross product of the segment and the view direction, so the ribbon turns its flat side
    // to the camera.
    float side[3] = {d[1] * forward[2] - d[2] * forward[1], d[2] * forward[0] - d[0] * forward[2],
                     d[0] * forward[1] - d[1] * forward[0]};
    const float length = std::sqrt(side[0] * side[0] + side[1] * side[1] + side[2] * side[2]);
    // The segment has no length or points along the view; dividing by this length would break the
    // corners.
    if (length < 0.0001f) continue;
    for (float& v : side) v /= length;
    const float wn = width(n.time), wo = width(o.time);
    r6m::EffectRenderer::Corner corners[4];
    const auto corner = [&](r6m::EffectRenderer::Corner& k, const float* at, float sign, float wd) {
      k.x = at[0] + sign * side[0] * wd - origin[0];
      k.y = at[1] + sign * side[1] * wd - origin[1];
      k.z = at[2] + sign * side[2] * wd - origin[2];
      k.u = k.v = 0.5f;
    };
    corner(corners[0], n.position, 1, wn);
    corner(corners[1], n.position, -1, wn);
    corner(corners[2], o.position, 1, wo);
    corner(corners[3], o.position, -1, wo);
    g.assets->effectRenderer.Quad(kTrail, corners, colour);
  }
}

// With drop_level at 1 or more it returns before the clean-up, so old markers stay in the map
// undrawn until the level is lower again. Without an effect, markers of vanished items are still
// removed but none are started or drawn.
void KeepDropMarkers(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                     const r6m::EffectData* effect) {
  const int level = c.settings ? c.settings->options.drop_level : 0;
  if (level >= 1 || !c.snapshot || !g.assets) return;
  const float origin[3] = {w.playerX, 0, w.playerY};
  std::map<uint32_t, Burst>& markers = w.flights.dropMarkers;
  const std::vector<r6net::GroundItem>& items = c.snapshot->groundItems;
  for (auto it = markers.begin(); it != markers.end();) {
    // The snapshot keeps its ground items in ascending vid.
    const auto at = std::lower_bound(
        items.begin(), items.end(), it->first,
        [](const r6net::GroundItem& i, uint32_t vid) { return i.vid < vid; });
    const bool present = at != items.end() && at->vid == it->first;
    it = present ? std::next(it) : markers.erase(it);
  }
  if (!effect) return;
  for (const r6net::GroundItem& item : items) {
    auto [at, fresh] = markers.try_emplace(item.vid);
    Burst& b = at->second;
    // Restarting a finished instance keeps the marker going for as long as the item lies there.
    if (fresh || b.instance.Finished()) b.instance.Start(effect);
    PlaceAt(b.matrix, item.x, FloorAt(w, item.x, item.y), item.y);
    b.instance.Update(c.dt, b.matrix);
    b.instance.Render(g.assets->effectRenderer, b.matrix, g.assets->effectCamera, origin);
  }
}

void UpdateProjectiles(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c) {
  if (!g.assets || !c.snapshot) return;
  const r6m::NetworkClient::Snapshot& s = *c.snapshot;
  const float origin[3] = {w.playerX, 0, w.playerY};
  const float dt = c.dt;
  std::vector<std::unique_ptr<Projectile>>& shots = w.flights.projectiles;
  for (size_t i = 0; i < shots.size();) {
    Projectile& p = *shots[i];
    Place target;
    // Follows a moving target. Once the target is out of view, the shot heads for the last place
    // it was seen.
    if (p.targetVid != 0 && PlaceOf(w, s, p.targetVid, target)) {
      p.target[0] = target.x;
      p.target[1] = FloorAt(w, target.x, target.y) + 100;
      p.target[2] = target.y;
    }
    const bool hit = p.flight.Update(dt, p.target);
    float placed[16];
    p.flight.Placement(placed);
    for (const auto& effect : p.effects) {
      effect->Update(dt, placed);
      effect->Render(g.assets->effectRenderer, placed, g.assets->effectCamera, origin);
    }
    DrawFlyTrail(p, g, origin);
    // A shot that outruns its range disappears without a hit effect. Bomb has to come before the
    // erase, which destroys `p`; the index stays put because the next shot moves into this slot.
    if (hit || p.flight.distance > p.flight.data->range) {
      if (hit) Bomb(w, g, c, p);
      shots.erase(shots.begin() + std::ptrdiff_t(i));
      continue;
    }
    ++i;
  }
  std::vector<std::unique_ptr<Burst>>& bursts = w.flights.bursts;
  for (size_t i = 0; i < bursts.size();) {
    Burst& b = *bursts[i];
    if (b.followVid != 0) {
      // Starts from the player's place, which stands if the followed character is not in view.
      Place at{w.playerX, w.playerY, 0};
      PlaceOf(w, s, b.followVid, at);
      PlaceAt(b.matrix, at.x, FloorAt(w, at.x, at.y) + b.height, at.y);
    }
    b.instance.Update(dt, b.matrix);
    b.instance.Render(g.assets->effectRenderer, b.matrix, g.assets->effectCamera, origin);
    if (b.instance.Finished()) {
      bursts.erase(bursts.begin() + std::ptrdiff_t(i));
      continue;
    }
    ++i;
  }
  // The finder arrow is drawn right after, at the start of the quest targets' step.
  const r6m::EffectData* marker =
      g.assets ? CharacterEffect(w.characterEffects, *g.assets, "dropitem") : nullptr;
  KeepDropMarkers(w, g, c, marker);
}

}  // namespace r6app
