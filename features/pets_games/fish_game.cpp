// The fishing game's fixed-step swim, its taps and its end.
#include "features/pets_games/fish_game.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "app/hud/window_context.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"

namespace r6app {

namespace {

// Runs the fishing game: a fish swims between random targets in fixed steps while taps are judged
// and reported as commands. OpenFishGame resets the window, UpdateFishGame replays the steps due,
// and FishGameStep moves the clock, markers, pictures and fish by one step. StepFish makes one
// stride and asks for a new target on arrival. Everything lives in FishGameWindow, and the steps
// and taps do nothing to a closed game's fish, since callers test view.open first.
constexpr float kPondStartX = 124, kPondStartY = 0;
constexpr float kArrival = 10;       // a stride ending this near the target is not taken
constexpr float kTargetSpacing = 40;  // a new target lies farther than this
constexpr int kTargetTries = 100;
constexpr int kMarkTicks = 30;  // ripple and marker last 0.5 s
constexpr double kPi = 3.1415927;
// Step times are sums of 1/60 s: a step due at an instant counts as at it.
constexpr double kStepSlack = 1e-6;

std::string FishCommand(const FishGameWindow& f, const std::string& tail) {
  return "/fish_game " + std::to_string(f.id) + tail;
}

// The remainder gives 0 to range - 1, so `range` must not be 0.
uint32_t FishDraw(FishGameWindow& f, uint32_t range) { return uint32_t(f.random()) % range; }

// One second's pause with one chance in three, else a fifth.
void ScheduleMove(FishGameWindow& f, double t) {
  f.moveAt = t + (FishDraw(f, 3) == 1 ? 1.0 : 0.2);
}

// Draws x from 3 to 242 and y from 3 to 190 until one is far enough from the fish. If all the
// tries fail the old target stands, so the loop can't hang.
void PickTarget(FishGameWindow& f) {
  const FishGameView& v = f.view;
  for (int i = 0; i < kTargetTries; ++i) {
    const float x = float(FishDraw(f, 240) + 3), y = float(FishDraw(f, 188) + 3);
    if (std::hypot(double(x) - v.fishX, double(y) - v.fishY) > kTargetSpacing) {
      f.targetX = x;
      f.targetY = y;
      return;
    }
  }
}

// Tests the fish's stored position, edges included, against a 127-unit square.
bool InZone(float x, float y) { return x >= 60 && x <= 187 && y >= 34 && y <= 161; }

// Counts ticks of 4: true on the fourth.
bool FourthTick(int32_t& ticks) {
  if (ticks >= 3) {
    ticks = 0;
    return true;
  }
  ++ticks;
  return false;
}

}  // namespace

void OpenFishGame(FishGameWindow& f, const r6m::WindowContext& c, int32_t id, double now) {
  f.id = id;
  f.view = FishGameView{};
  f.view.open = true;
  const std::u32string title = r6m::GameString(c, "FISHGAME_TITLE", 0);
  // Getting the key itself back counts as having no text, like an empty result.
  f.view.title = title.empty() || title == U"FISHGAME_TITLE" ? r6m::AppText(U"Pesca") : title;
  f.view.fishX = kPondStartX;
  f.view.fishY = kPondStartY;
  f.view.fishFrame = int32_t(FishDraw(f, 4));
  f.moveAt = f.nextHit = 0;
  f.moving = false;
  f.moveTicks = f.rippleTicks = f.hitTicks = f.waveTicks = 0;
  f.endTime = now + kFishGameLength;
  f.stepTime = now;
  // Runs while moveAt is 0, so it sets time and zone without starting a move. Target and pause are
  // drawn after it; a seeded test depends on that order of draws.
  FishGameStep(f, c, now);
  PickTarget(f);
  ScheduleMove(f, now);
}

void UpdateFishGame(FishGameWindow& f, const r6m::WindowContext& c, double now) {
  if (!f.view.open) return;
  // After a gap from 10 to 14 s, stepTime jumps to 13 and 60 steps run. endTime doesn't shift, so
  // the skipped time still counts.
  if (now - f.stepTime > 1) f.stepTime = now - 1;
  // `open` is tested again each round because a step may end the game.
  while (f.view.open && f.stepTime + kFishStep <= now + kStepSlack) {
    f.stepTime += kFishStep;
    FishGameStep(f, c, f.stepTime);
  }
}

void FishGameStep(FishGameWindow& f, const r6m::WindowContext& c, double t) {
  FishGameView& v = f.view;
  const double left = f.endTime - t;
  if (left <= kStepSlack) {
    v.timeLeft = 0;
    CloseFishGame(f, c, true);
    return;
  }
  v.timeLeft = float(left / kFishGameLength);
  v.hurry = left <= kFishGameLength / 2 + kStepSlack;
  // Judged before StepFish runs, so a stride taken in this step shows in the zone flag one step
  // later.
  v.inZone = InZone(v.fishX, v.fishY);
  if (f.moveAt != 0 && t >= f.moveAt - kStepSlack) {
    f.moveAt = 0;
    f.moving = true;
    v.ripple = true;
    v.rippleX = v.fishX;
    v.rippleY = v.fishY;
    f.rippleTicks = 0;
  }
  if (v.hitKind >= 0) {
    // Rises one unit every other step, 15 units over the marker's 30 steps.
    if (f.hitTicks % 2 == 0) v.hitY -= 1;
    if (++f.hitTicks >= kMarkTicks) v.hitKind = -1;
  }
  if (v.ripple && ++f.rippleTicks >= kMarkTicks) v.ripple = false;
  if (FourthTick(f.waveTicks)) v.waveFrame = (v.waveFrame + 1) % 4;
  // One stride every four steps, 15 a second.
  if (FourthTick(f.moveTicks)) {
    v.fishFrame = (v.fishFrame + 1) % 4;
    StepFish(f, t);
  }
}

void StepFish(FishGameWindow& f, double t) {
  if (!f.moving) return;
  FishGameView& v = f.view;
  const double ix = std::trunc(double(v.fishX)), iy = std::trunc(double(v.fishY));
  const double dx = f.targetX - ix, dy = f.targetY - iy;
  bool arrived = std::hypot(dx, dy) <= kArrival;
  if (!arrived) {
    const double d = std::sqrt(dx * dx + dy * dy + 1e-12);
    double a = std::acos(std::clamp(dy / d, -1.0, 1.0)) * (180 / kPi);
    // acos covers 0 to 180 degrees, so a target to the left is mirrored into 180 to 360. From 100,
    // 50 towards 200, 50 the angle is 90, the stride ends at 120, 50 and fishAngle becomes 450 -
    // 360 = 90.
    if (dx / d < 0) a = 360 - a;
    const double radians = a * (kPi / 180);
    const double nx = ix + std::trunc(20 * std::sin(radians));
    const double ny = iy + std::trunc(20 * std::cos(radians));
    arrived = std::hypot(f.targetX - nx, f.targetY - ny) <= kArrival;
    if (!arrived) {
      v.fishX = float(nx);
      v.fishY = float(ny);
      v.fishAngle = float(std::fmod(360 - a + 180, 360.0));
    }
  }
  if (arrived) {
    f.moving = false;
    GiveFishTarget(f, t);
  }
}

void GiveFishTarget(FishGameWindow& f, double t) {
  PickTarget(f);
  ScheduleMove(f, t);
}

void PressFishGame(FishGameWindow& f, const r6m::WindowContext& c, const r6m::Box& box,
                   double now) {
  FishGameView& v = f.view;
  if (!v.open) return;
  // Boxes are told apart by address, so `box` must be one of those from FishGamePressList; a copy
  // matches nothing.
  if (&box == &f.buttons.close) {
    r6m::UiSound(c, "click");
    CloseFishGame(f, c, true);
  } else if (&box == &f.buttons.water) {
    if (now < f.nextHit) return;  // one counted tap a second
    f.nextHit = now + 1;
    v.hitKind = v.inZone ? 1 : 0;
    v.hitX = v.fishX;
    v.hitY = v.fishY;
    f.hitTicks = 0;
    r6m::SendCommand(c, FishCommand(f, v.inZone ? " score 1" : " score 0"));
  }
}

void CloseFishGame(FishGameWindow& f, const r6m::WindowContext& c, bool report) {
  // Clears the flag and tests its old value at once, so a second call sends no second command.
  if (!std::exchange(f.view.open, false)) return;
  if (report) r6m::SendCommand(c, FishCommand(f, " close"));
}

std::vector<const r6m::Box*> FishGamePressList(const FishGameWindow& f) {
  if (!f.view.open) return {};
  // The panel comes last because it contains the other two.
  return {&f.buttons.close, &f.buttons.water, &f.buttons.panel};
}

}  // namespace r6app
