#pragma once
// The scene's scale a software rasteriser's world keeps, for a player who
// saved none: the start probe's choice taken on the first world frame (the
// screens before keep the whole scale), then stepped by the measured
// processor time a frame, one step at most every few seconds.

namespace r6app {

// Frames are measured this long for a decision.
inline constexpr double kScaleWindowSeconds = 2;
// The least time between two steps, the first one included.
inline constexpr double kScaleHoldSeconds = 4;
// Frames right after the loading read the rest of the world's files: they
// are not measured until the world has been shown this long.
inline constexpr double kScaleSettleSeconds = 2;
// A step up only where the frame, grown with the scene's area, would keep
// this share of the budget: a step never undoes itself.
inline constexpr double kScaleUpShare = 0.8;
// How long a scale's measured frame is remembered beside the others'.
inline constexpr double kScaleMemorySeconds = 30;

struct SceneScalePick {
  bool active = false;  // the client picks: a software rasteriser, no saved scale
  int probed = -1;      // the start probe's option, taken on the first world frame
  int option = 3;       // the option the pick last set
  double budgetMs = 33;  // processor time a frame
  double windowStart = -1, windowCpuMs = 0;
  int windowFrames = 0;
  double lastStep = -1e300;
  double settledSince = -1;  // the first frame of the world shown, no loading over it
  double measuredMs = 0;  // the last window's processor time a frame
  int beside = -1;  // the higher option the last step up found no dearer, -1 none
  // The first measured window may go down more than a step: the start
  // probe's guess swings with the machine's load, the measured frame less.
  bool corrected = false;
  // Each option's last measured frame and when (-1: none): a lower scale
  // stays only while it is cheaper than a higher one measured.
  double measuredAt[4] = {-1, -1, -1, -1};
  double measuredWhen[4] = {-1, -1, -1, -1};
  // A change decided at a frame's end waits for the next world frame's start:
  // that frame's scene views, scissors and composite all take the new size.
  int pending = -1;
  int pendingFrom = -1;  // the option in use when it was decided
  bool pendingFromProbe = false;
  bool pendingResumes = false;  // the world's last scale taken again on coming back
  // Another screen than the world shows: the scene draws whole there and the
  // world's scale (`option`) waits for the next stay.
  bool away = false;
};

// One world frame at `now` (seconds) with `cpuMs` the process's processor
// time so far and `inUse` the option the scene is drawn at: the option to
// change to, or -1 to keep it. `settled`: the world is shown, no loading
// over it; other frames are never measured. A scale the player set
// meanwhile, before the world too, ends the pick.
int StepSceneScale(SceneScalePick& p, double now, double cpuMs, int inUse, bool settled);
// A frame of another screen than the world (`resolution` and `picked` the
// settings' places): the scene goes back to the whole scale while the pick
// keeps the world's. True when `resolution` changed. A scale the player set
// meanwhile ends the pick.
bool SetSceneScaleAside(SceneScalePick& p, int& resolution, int& picked);
// The first world frame after: the world's last scale becomes the pending
// change, unless the player chose a scale while away, which ends the pick.
void ResumeSceneScale(SceneScalePick& p, int resolution, int& picked);
// A scale the player pressed (`chosen`, cleared here), the one in use
// too, ends the pick: the settings then save it as the player's.
void TakeScaleChoice(SceneScalePick& p, bool& chosen, int& picked);
// The process's processor time over all its threads, in ms.
double ProcessCpuMs();

}  // namespace r6app
