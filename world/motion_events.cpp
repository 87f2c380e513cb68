// The events of a character's clip as its time passes: for now its sounds.
#include "world/motion_events.h"

#include <cmath>

namespace r6m {

namespace {

constexpr float kHearing = 2500;  // units; no motion sound beyond

}  // namespace

void PlayMotionEvents(RaceAssets& assets, int race, Model& model, Actor& actor, float time,
                      float distance, const float*) {
  if (actor.eventClip != actor.clip || actor.eventStart != actor.clipStart) {
    actor.eventClip = actor.clip;
    actor.eventStart = actor.clipStart;
    actor.eventTime = -1;  // before the clip's first moment
  }
  const float length = actor.clip >= 0 ? model.AnimationDuration(actor.clip) : 0;
  if (actor.loop && length > 0) {
    // Each pass fires its events once, however many frames or passes went by.
    const float pass = std::floor(time / length), local = time - pass * length;
    if (actor.eventTime >= 0) {
      const float lastPass = std::floor(actor.eventTime / length);
      const float lastLocal = actor.eventTime - lastPass * length;
      if (pass > lastPass) {
        PlayMotionSounds(assets, race, actor.clip, lastLocal, length, distance);
        PlayMotionSounds(assets, race, actor.clip, -1, local, distance);
      } else {
        PlayMotionSounds(assets, race, actor.clip, lastLocal, local, distance);
      }
    } else {
      PlayMotionSounds(assets, race, actor.clip, -1, local, distance);
    }
  } else {
    PlayMotionSounds(assets, race, actor.clip, actor.eventTime, time, distance);
  }
  actor.eventTime = time;
}

void PlayMotionSounds(RaceAssets& assets, int race, int clip, float from, float to,
                      float distance) {
  if (distance >= kHearing || to <= from) return;
  auto byRace = assets.motionSounds.find(race);
  if (byRace == assets.motionSounds.end()) return;
  auto byClip = byRace->second.find(clip);
  if (byClip == byRace->second.end()) return;
  if (!assets.playSound) return;
  const float setting = assets.soundVolume ? assets.soundVolume() : 1.0f;
  const float volume = (1 - distance / kHearing) * 0.8f * setting;
  for (const MotionSound& sound : byClip->second) {
    if (sound.time > from && sound.time <= to && sound.samples)
      assets.playSound(sound.samples, volume);
  }
}

}  // namespace r6m
