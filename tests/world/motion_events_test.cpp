// A clip's events as its time passes: which events a window of clip time
// fires, the sounds heard and their volume by distance, and the cap of eight
// motion effects a character runs.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "world/actor.h"
#include "world/motion_events.h"
#include "world/race_assets.h"

namespace {

constexpr float kIdentityMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr int kRace = 3;

// The window of clip time runs from u to w, with w included. A u of -1 opens it before 0, so that
// an event at 0 can fire.
struct EventCase {
  const char* what;
  float at, u, w, length;
  bool loop, fires;
};

// In a loop an event comes again at each pass: 0.25 in a 1 s loop lies at 1.25 and 2.25, just
// outside the window from 1.3 to 2.2. A one-shot has a single pass, so 1.5 in a clip of length 1
// is not reached.
TEST(MotionEvents, WindowFiresEachEventAtMostOnce) {
  const EventCase cases[] = {
      {"a new clip fires its event at 0", 0, -1, 0, 1, true, true},
      {"the same clip time again fires nothing", 0.25f, 0.5f, 0.5f, 1, true, false},
      {"first call of a 1 s loop at 0.9", 0.25f, -1, 0.9f, 1, true, true},
      {"0.9 then 2.3: 1.25 and 2.25 both lie in the window", 0.25f, 0.9f, 2.3f, 1, true, true},
      {"a window short of the next pass", 0.25f, 1.3f, 2.2f, 1, true, false},
      {"an event at the clip's end", 1, 0.5f, 1, 1, true, true},
      {"a one-shot past its end fires up to its length", 0.8f, -1, 1, 1, false, true},
      {"a one-shot never reaches an event past its length", 1.5f, -1, 1, 1, false, false},
      {"a one-shot's later call finds nothing new", 0.8f, 1, 1, 1, false, false},
      {"a microsecond loop crossed a million times", 3e-7f, 0.5f, 0.6f, 1e-6f, true, true},
      {"no length, no events", 0, -1, 1, 0, true, false},
  };
  for (const EventCase& c : cases) {
    EXPECT_EQ(r6m::EventFires(c.at, c.u, c.w, c.length, c.loop), c.fires) << c.what;
  }
}

// A model with one clip and race tables that record what plays.
struct Stage {
  r6m::RaceAssets assets;
  r6m::Model model;
  r6m::Actor actor;
  std::vector<float> volumes;
  r6m::EffectData effect;
  r6m::SoundSamples sample = std::make_shared<r6m::SoundSamples::element_type>();

  explicit Stage(float length, bool loop) {
    r6m::Model::Animation clip;
    clip.name = "WAIT";
    clip.duration = length;
    model.animations.push_back(clip);
    actor.clip = 0;
    // The tests hand clip time straight to Play, so 10 is only a mark: a changed clipStart tells
    // that the clip began again.
    actor.clipStart = 10;
    actor.loop = loop;
    // The lambda keeps the address of this Stage, so a Stage must not be copied or moved.
    assets.playSound = [this](const r6m::SoundSamples&, float volume) {
      volumes.push_back(volume);
    };
    // An emitter that runs long enough to count.
    r6m::ParticleSystemData p;
    p.maxCount = 10;
    // Longer than any test plays, so an emitter seen to stop was not ended by its cycle.
    p.cycleLength = 100;
    p.rateCurve = r6m::Curve{{{0, 1}}};
    p.lifeCurve = r6m::Curve{{{0, 10}}};
    effect.particleSystems.push_back(p);
  }
  void Sound(float at) { assets.motionSounds[kRace][0].push_back({at, sample}); }
  void Effects(int n) {
    for (int i = 0; i < n; ++i) {
      // All n events lie at 0.1, so one Play past that time asks for n effects at once. They point
      // at the Stage's own effect data.
      r6m::MotionEffectEvent e;
      e.time = 0.1f;
      e.effect = &effect;
      assets.motionEffects[kRace][0].push_back(e);
    }
  }
  void Play(float t, float distance = 0) {
    // The scene is new on each call; what carries over from one call to the next lives in the
    // actor.
    r6m::MotionScene scene;
    r6m::PlayMotionEvents(assets, kRace, model, actor, t, distance, kIdentityMatrix, kIdentityMatrix, scene);
  }
};

TEST(MotionEvents, SoundsOfALoopFireOncePerPassCrossed) {
  Stage s(1, true);
  s.Sound(0.25f);
  s.Play(0.9f);
  EXPECT_EQ(s.volumes.size(), 1u) << "a new clip fires from 0";
  s.Play(2.3f);
  EXPECT_EQ(s.volumes.size(), 2u) << "once in one call, though two passes went by";
  s.Play(2.3f);
  EXPECT_EQ(s.volumes.size(), 2u);
  s.actor.clipStart = 20;  // the clip begins again
  s.Play(2.3f);
  EXPECT_EQ(s.volumes.size(), 3u);
}

TEST(MotionEvents, OneShotPastItsEndPlaysUpToItsLength) {
  Stage s(1, false);
  s.Sound(0.5f);
  s.Sound(1.5f);
  // Time 3 is held at the clip's length of 1, so 0.5 fires and 1.5 does not. Time 4 is held at 1
  // as well and opens no new window.
  s.Play(3);
  EXPECT_EQ(s.volumes.size(), 1u);
  s.Play(4);
  EXPECT_EQ(s.volumes.size(), 1u);
}

TEST(MotionEvents, SoundsFadeWithDistanceAndStopBeyond2500) {
  Stage s(1, true);
  s.Sound(0.25f);
  s.Effects(1);
  s.Play(0.5f, 1250);
  ASSERT_EQ(s.volumes.size(), 1u);
  EXPECT_FLOAT_EQ(s.volumes[0], 0.4f);  // (1 - 1250 / 2500) * 0.8

  Stage far(1, true);
  far.Sound(0.25f);
  far.Effects(1);
  // The fade formula would give (1 - 2600 / 2500) * 0.8, a negative volume, so the sound must not
  // be played at all.
  far.Play(0.5f, 2600);
  EXPECT_TRUE(far.volumes.empty());
  EXPECT_EQ(far.actor.motionEffects.size(), 1u) << "effects still show";
}

TEST(MotionEvents, ACharacterRunsAtMostEightMotionEffects) {
  Stage s(1, true);
  s.Effects(9);
  s.Play(0.5f);
  EXPECT_EQ(s.actor.motionEffects.size(), 8u) << "the ninth event is refused";
  // An attachment comes from the queue, not from the clip, yet takes its place among the same
  // eight. A refused one leaves the queue and is not tried again.
  s.actor.attachQueue.push_back({&s.effect, ""});
  s.Play(0.6f);
  EXPECT_EQ(s.actor.motionEffects.size(), 8u) << "and so is a queued attachment";
  EXPECT_TRUE(s.actor.attachQueue.empty());

  Stage hidden(1, true);
  hidden.assets.suppressEffects = true;
  hidden.actor.attachQueue.push_back({&hidden.effect, ""});
  hidden.Play(0.5f);
  EXPECT_TRUE(hidden.actor.motionEffects.empty()) << "hidden equipment effects drop the queue";
  EXPECT_TRUE(hidden.actor.attachQueue.empty());
}

TEST(MotionEvents, AnEffectOutlivesItsEmissionByFourSeconds) {
  Stage s(100, true);
  s.Effects(1);
  s.assets.frameStep = 0.1f;
  float t = 0;
  // The first call reaches 0.1 and starts the effect; the 44 after it bring the clip to about 4.5.
  // The effect is still listed although its emitter has stopped, so the end of emission alone does
  // not remove it.
  for (int i = 0; i < 45; ++i) s.Play(t += 0.1f);
  ASSERT_EQ(s.actor.motionEffects.size(), 1u);
  EXPECT_FALSE(s.actor.motionEffects[0]->instance.systems[0].emitting);
}

}  // namespace
