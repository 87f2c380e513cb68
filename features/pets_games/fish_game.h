#pragma once
// The fishing game the server opens: a fish swims about a pond for 15
// seconds and each counted tap tells the server whether the fish was in the
// marked circle. The swim is local, run in fixed steps of 1/60 s so it is
// the same at any frame rate.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "ui/kit/draw_types.h"

namespace r6m {
class Hud;
struct HudShaders;
struct WindowContext;
}  // namespace r6m

namespace r6app {

inline constexpr double kFishGameLength = 15.0;
inline constexpr double kFishStep = 1.0 / 60.0;

struct FishGameView {
  bool open = false;
  float fishX = 0, fishY = 0;  // pond units
  float fishAngle = 0;         // degrees
  int32_t fishFrame = 0, waveFrame = 0;
  bool inZone = false;
  bool hurry = false;  // half of the time or less is left
  bool ripple = false;
  float rippleX = 0, rippleY = 0;
  float timeLeft = 1;    // fraction of the game left
  int32_t hitKind = -1;  // the last tap's marker: -1 none, 0 miss, 1 hit
  float hitX = 0, hitY = 0;
  int32_t goals = 0;  // as the server counts them
  int32_t goalsNeeded = 3;
  std::u32string title;
};

// Written by the drawing only, emptied at its start.
struct FishGameButtons {
  r6m::Box panel, close, water;
};

struct FishGameWindow {
  FishGameView view;
  FishGameButtons buttons;
  int32_t id = 0;         // sent back with every command
  double endTime = 0;     // seconds of the frame clock
  double stepTime = 0;    // the last step's
  double moveAt = 0;      // the next move's start; 0 none pending
  double nextHit = 0;     // the earliest next counted tap
  bool moving = false;
  float targetX = 0, targetY = 0;
  int32_t moveTicks = 0, rippleTicks = 0, hitTicks = 0, waveTicks = 0;
  // Target, pause and start frame draws; tests seed it.
  std::minstd_rand random{std::random_device{}()};
};

// Starts game `id` (a running one restarts).
void OpenFishGame(FishGameWindow& f, const r6m::WindowContext& c, int32_t id, double now);
// Runs the steps due by `now`; a gap over one second is not replayed.
void UpdateFishGame(FishGameWindow& f, const r6m::WindowContext& c, double now);
void FishGameStep(FishGameWindow& f, const r6m::WindowContext& c, double t);
void StepFish(FishGameWindow& f, double t);
// A new target farther than 40 from the fish, and the pause before the move.
void GiveFishTarget(FishGameWindow& f, double t);
void PressFishGame(FishGameWindow& f, const r6m::WindowContext& c, const r6m::Box& box,
                   double now);
// Ends a running game; `report` sends the close command (the player's close,
// the time out), the server's own word does not.
void CloseFishGame(FishGameWindow& f, const r6m::WindowContext& c, bool report);
// close, water, panel; none while closed.
std::vector<const r6m::Box*> FishGamePressList(const FishGameWindow& f);
void DrawFishGame(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                  float height, const FishGameView& v, FishGameButtons& b);

inline constexpr char kWindowFishGame[] = "fishgame";

}  // namespace r6app
