// The events of a character's clip as its time passes and the motion effects
// they leave running on it.
#include "world/motion_events.h"

#include <algorithm>
#include <cmath>

#include "gfx/math.h"
#include "world/dressed_model_draw.h"

namespace r6m {

namespace {

// Finds which timed events of a clip fell between the last call and this one and turns them into
// sounds, effects on the character and requests to the owner. PlayMotionEvents keeps the time
// window in the actor, adds effects at bones to actor.motionEffects and leaves bursts and launches
// in the MotionScene for its caller to take over. It then moves, ages and removes the running
// effects, including those just started. The model should be posed beforehand, as bone places are
// read from its nodeMatrices.
constexpr float kHearing = 2500;     // units; no sound beyond
constexpr float kEmitSeconds = 4;    // a motion effect emits no longer
constexpr float kFlightRise = 100;   // a flight without a bone leaves this high

// Null means that either the race or the clip has no entry; otherwise the pointer leads into the
// table itself.
template <class T>
const T* Lookup(const ByClip<T>& table, int race, int clip) {
  auto byRace = table.find(race);
  if (byRace == table.end()) return nullptr;
  auto byClip = byRace->second.find(clip);
  return byClip == byRace->second.end() ? nullptr : &byClip->second;
}

// Falls off linearly: at distance 1250 with a setting of 1 the result is 0.4. Past kHearing it
// would turn negative, so callers test the distance first.
float Volume(RaceAssets& assets, float distance) {
  const float setting = assets.soundVolume ? assets.soundVolume() : 1.0f;
  return (1 - distance / kHearing) * 0.8f * setting;
}

// Translation of `m` moved by the render origin: a world matrix.
void ToWorld(float* out, const float* m, const float* origin) {
  std::copy(m, m + 16, out);
  // The origin holds the two ground coordinates, which belong to the first and third axis of the
  // matrix; the second axis is height.
  out[12] += origin[0];
  out[14] += origin[1];
}

float DistanceTo(const MotionScene& scene, float x, float y) {
  return std::hypot(x - scene.origin[0], y - scene.origin[1]);
}

// A new motion effect while the character runs fewer than eight.
bool StartMotionEffect(RaceAssets& assets, Actor& actor, Model& model, const EffectData* effect,
                       const std::string& bone, const float* local, const float* matrix,
                       const float* base, const float* origin) {
  // On false the list is unchanged, so the caller must not take its last entry for the new effect.
  if (!effect || actor.motionEffects.size() >= Actor::kMotionEffects) return false;
  auto fx = std::make_unique<Actor::MotionEffect>();
  fx->instance.Start(effect);
  fx->bone = bone;
  fx->node = bone.empty() ? -1 : model.FindNode(bone);
  fx->model = &model;
  std::copy(local, local + 16, fx->local);
  // Placing comes before the sounds, because their distance is measured from fx->world.
  PlaceMotionEffect(*fx, matrix, base, origin);
  PlayEffectSounds(assets, effect,
                   std::hypot(fx->world[12] - origin[0], fx->world[14] - origin[1]));
  actor.motionEffects.push_back(std::move(fx));
  return true;
}

}  // namespace

bool EventFires(float at, float u, float w, float length, bool loop) {
  // Written as negations so that a NaN length or time also ends here.
  if (!(length > 0) || !(w > u)) return false;
  const double L = length;
  // Passes are counted from 0. With at = 0.2, length 1 and a looping window from 1.9 to 2.3, first
  // is 1 and last is 2; pass 2 puts the event at 2.2, so it fires. Without looping only pass 0 is
  // possible.
  const double first = std::floor(std::max(double(u), 0.0) / L);
  const double last = loop ? std::trunc(double(w) / L) : 0.0;
  // The first pass whose moment of the event lies past u.
  double i = std::max(first, std::floor((double(u) - at) / L) + 1);
  if (i * L + at <= u) i += 1;  // rounding at the boundary
  // The window is open at u and closed at w, so an event exactly on the border of two adjoining
  // windows fires in the earlier one only.
  return i <= last && i * L + at <= double(w);
}

void PlayEffectSounds(RaceAssets& assets, const EffectData* effect, float distance) {
  if (!effect || distance > kHearing || !assets.playSound) return;
  auto sounds = assets.effectSounds.find(effect);
  if (sounds == assets.effectSounds.end()) return;
  const float volume = Volume(assets, distance);
  for (const SoundSamples& sound : sounds->second) {
    if (sound) assets.playSound(sound, volume);
  }
}

void PlaceMotionEffect(Actor::MotionEffect& fx, const float* matrix, const float* base,
                       const float* origin) {
  // A node of -1 or a model whose matrices do not reach the node falls through to the ground place
  // in base.
  const size_t need = size_t(fx.node + 1) * 16;
  if (fx.node >= 0 && fx.model && need <= fx.model->nodeMatrices.size()) {
    float bone[16], placed[16];
    ToWorld(placed, matrix, origin);
    r6gfx::mtxMul(bone, &fx.model->nodeMatrices[size_t(fx.node) * 16], placed);
    // The left matrix applies first in mtxMul: the effect's local matrix, then the bone, then the
    // model's place in the world.
    r6gfx::mtxMul(fx.world, fx.local, bone);
    return;
  }
  float placed[16];
  ToWorld(placed, base, origin);
  r6gfx::mtxMul(fx.world, fx.local, placed);
}

void PlayMotionEvents(RaceAssets& assets, int race, Model& model, Actor& actor, float time,
                      float distance, const float* matrix, const float* base,
                      MotionScene& scene) {
  // The window of clip time this call covers: a new clip fires from 0.
  float u = actor.eventTime;
  // The start is compared as well as the clip, so the same clip begun again gets a new window. The
  // value is -1 and not 0 because the window excludes its lower end, and an event at time 0 would
  // be missed.
  if (actor.eventClip != actor.clip || actor.eventStart != actor.clipStart) u = -1;
  actor.eventClip = actor.clip;
  actor.eventStart = actor.clipStart;
  actor.eventTime = time;
  const float length = actor.clip >= 0 ? model.AnimationDuration(actor.clip) : 0;
  // A clip that does not loop stops at its length; once a call has passed the end, w no longer
  // exceeds u and nothing fires again.
  const float w = actor.loop ? time : std::min(length, time);
  const bool run = time > u && length > 0;
  auto fires = [&](float at) { return run && EventFires(at, u, w, length, actor.loop); };
  const float origin[2] = {scene.origin[0], scene.origin[1]};

  // Queued attachments.
  if (assets.suppressEffects) {
    actor.attachQueue.clear();
  } else {
    for (const auto& [effect, bone] : actor.attachQueue)
      StartMotionEffect(assets, actor, model, effect, bone, kEffectBasis, matrix, base, origin);
    // The queue is emptied whether or not each effect started, so one refused by the limit is not
    // tried again.
    actor.attachQueue.clear();
  }

  // Sounds.
  if (distance <= kHearing && assets.playSound) {
    if (const auto* sounds = Lookup(assets.motionSounds, race, actor.clip)) {
      const float volume = Volume(assets, distance);
      for (const MotionSound& sound : *sounds) {
        if (sound.samples && fires(sound.time)) assets.playSound(sound.samples, volume);
      }
    }
  }

  // Effects at bones.
  if (const auto* events = Lookup(assets.motionEffects, race, actor.clip)) {
    for (const MotionEffectEvent& event : *events) {
      if (!fires(event.time)) continue;
      float offset[16], local[16];
      r6gfx::mtxTranslate(offset, event.x, event.y, event.z);
      // The offset applies before the basis here, whereas the bursts below apply the basis first
      // and then move to a world position.
      r6gfx::mtxMul(local, offset, kEffectBasis);
      if (!StartMotionEffect(assets, actor, model, event.effect, event.bone, local, matrix, base,
                             origin)) {
        continue;
      }
      // StartMotionEffect has already placed it at the bone; with node at -1 the loop at the end
      // no longer touches its world matrix.
      if (!event.follow) actor.motionEffects.back()->node = -1;  // stays where it began
    }
  }

  // Fishing bursts at the float.
  if (scene.hasFisher) {
    if (const auto* events = Lookup(assets.fishingEffects, race, actor.clip)) {
      for (const auto& [at, effect] : *events) {
        // Running bursts and those asked for in this call count together: 60 running and 4 new
        // ones reach the limit of 64.
        if (!fires(at) || !effect || scene.bursts + scene.newBursts.size() >= kMotionBursts)
          continue;
        const float* p = scene.fisherFloat;
        PlayEffectSounds(assets, effect, DistanceTo(scene, p[0], p[1]));
        MotionScene::Burst b;
        b.effect = effect;
        float to[16];
        // The float's height is its third number, while the matrix takes height in the middle.
        r6gfx::mtxTranslate(to, p[0], p[2], p[1]);
        r6gfx::mtxMul(b.matrix, kEffectBasis, to);
        b.fishing = true;
        scene.newBursts.push_back(b);
      }
    }
  }

  // Bursts at the target.
  if (scene.hasTarget) {
    if (const auto* events = Lookup(assets.targetEffects, race, actor.clip)) {
      for (const TargetEffectEvent& event : *events) {
        if (!fires(event.time) || !event.effect ||
            scene.bursts + scene.newBursts.size() >= kMotionBursts) {
          continue;
        }
        float x = scene.target[0], y = scene.target[1];
        // Only a burst that stays is shifted sideways, with the event's y counted against the
        // world's; a following one starts right at the target.
        if (!event.follow) {
          x += event.x;
          y -= event.y;
        }
        PlayEffectSounds(assets, event.effect, DistanceTo(scene, x, y));
        MotionScene::Burst b;
        b.effect = event.effect;
        // A following burst carries the target's id and its height above the floor, so the owner
        // can keep it in place; 0 marks one that stays.
        b.follow = event.follow ? scene.targetVid : 0;
        b.height = event.follow ? event.z : 0;
        float to[16];
        r6gfx::mtxTranslate(to, x, scene.targetFloor + event.z, y);
        r6gfx::mtxMul(b.matrix, kEffectBasis, to);
        scene.newBursts.push_back(b);
      }
    }
  }

  // Flights at the target.
  if (scene.hasTarget && scene.projectiles < kMotionProjectiles) {
    if (const auto* events = Lookup(assets.flyEvents, race, actor.clip)) {
      for (const FlyEvent& event : *events) {
        if (!fires(event.time) || !event.fly) continue;
        MotionScene::Launch l;
        l.fly = event.fly;
        l.target = scene.targetVid;
        const int node = event.bone.empty() ? -1 : model.FindNode(event.bone);
        if (node >= 0 && size_t(node + 1) * 16 <= model.nodeMatrices.size()) {
          float placed[16], at[16];
          ToWorld(placed, matrix, origin);
          r6gfx::mtxMul(at, &model.nodeMatrices[size_t(node) * 16], placed);
          // Only the bone's position matters for a flight, not its rotation.
          l.from[0] = at[12], l.from[1] = at[13], l.from[2] = at[14];
        } else {
          l.from[0] = base[12] + origin[0];
          l.from[1] = base[13] + kFlightRise;
          l.from[2] = base[14] + origin[1];
        }
        l.to[0] = scene.target[0];
        l.to[1] = scene.targetFloor + kFlightRise;
        l.to[2] = scene.target[1];
        scene.launches.push_back(l);
      }
    }
  }

  // The running motion effects follow their bones, age and end.
  const float dt = assets.frameStep;
  const float renderOrigin[3] = {origin[0], 0, origin[1]};
  for (auto& fx : actor.motionEffects) {
    if (fx->node >= 0) PlaceMotionEffect(*fx, matrix, base, origin);
    // Update runs even while effects are suppressed, so they still age and end without being
    // drawn.
    fx->instance.Update(dt, fx->world);
    if (!assets.suppressEffects)
      fx->instance.Render(assets.effectRenderer, fx->world, assets.effectCamera, renderOrigin);
    fx->age += dt;
    if (fx->age > kEmitSeconds) fx->instance.StopEmitting();
  }
  // Finished effects are removed after the loop, since erasing inside it would invalidate the
  // iteration.
  std::erase_if(actor.motionEffects, [](const auto& fx) { return fx->instance.Finished(); });
}

void PlayMotionEvents(RaceAssets& assets, int race, Model& model, Actor& actor, float time,
                      float distance, const float* matrix) {
  // A default scene has no target and no float, which skips bursts and flights, and a zero origin,
  // which leaves the matrix as it is.
  MotionScene alone;
  PlayMotionEvents(assets, race, model, actor, time, distance, matrix, matrix, alone);
}

}  // namespace r6m
