// The scene scale the client picks on a software rasteriser: the start
// probe's choice on the first world frame, then steps by the measured
// processor time a frame, held between steps, and nothing once the player
// chose.
#include "app/world/scene_scale.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using r6app::kScaleSettleSeconds;

TEST(SceneScale, StepsFollowTheMeasuredFramesHeldApartAndLeaveThePlayersChoice) {
  struct Stretch {
    double seconds, cpuMsAFrame;
    bool loading = false;  // the loading screen over the world
    // When set, the frame's cost at each option instead of cpuMsAFrame.
    std::vector<double> atOption = {};
  };
  struct Row {
    const char* what;
    bool active;           // false: the player saved a scale
    int probed, inUse;     // the start probe's option, the scene's at the first frame
    std::vector<Stretch> frames;
    std::vector<int> steps;  // the options changed to, in order
    double playerSetsAt = -1;  // the player presses a scale then
    int playerSets = 2;        // the option pressed
  };
  const std::vector<Row> rows = {
      {"the probe's choice on the first frame, kept near the budget", true, 1, 3,
       {{20, 30}}, {1}},
      {"the probe's choice already in use", true, 3, 3, {{20, 20}}, {}},
      {"slow frames step down one step at a time", true, 3, 3,
       {{30, 0, false, {30, 34, 36, 40}}}, {2, 1, 0}},
      {"a slow start goes down at once to the scale its area keeps in the budget", true, 3, 3,
       {{20, 0, false, {25, 32, 45, 60}}}, {1}},
      {"and to the least when none does", true, 3, 3, {{20, 0, false, {50, 60, 70, 80}}}, {0}},
      {"a slow start at the probe's lower scale too", true, 1, 3,
       {{20, 0, false, {30, 60, 70, 80}}}, {1, 0}},
      {"fast frames step up one step at a time", true, 0, 3, {{20, 5}}, {0, 1, 2, 3}},
      {"a loaded stretch moves down, an idle one back up", true, 2, 2,
       {{6, 60}, {20, 8}}, {0, 1, 2, 3}},
      {"a later loaded stretch moves down a step at a time", true, 3, 3,
       {{8, 0, false, {25, 25, 25, 25}}, {20, 0, false, {40, 45, 50, 60}}}, {2, 1, 0}},
      {"no step within the hold time", true, 3, 3, {{3.9, 80}}, {}},
      {"a saved scale is kept", false, 1, 2, {{20, 80}, {20, 2}}, {}},
      {"slow frames under the loading screen are not measured", true, 3, 3,
       {{10, 672, true}, {20, 25}}, {}},
      {"nor the first frames after it", true, 3, 3,
       {{6, 20, true}, {kScaleSettleSeconds - 0.2, 400}, {20, 25}}, {}},
      {"a loading within the stay starts the settling again", true, 3, 3,
       {{8, 25}, {3, 672, true}, {kScaleSettleSeconds - 0.2, 400}, {20, 25}}, {}},
      {"settled slow frames after the loading still step down", true, 3, 3,
       {{6, 20, true}, {20, 0, false, {50, 60, 70, 80}}}, {0}},
      {"a lower scale no cheaper than the one above goes back up and stays there", true, 3, 3,
       {{30, 0, false, {40, 40, 40, 40}}}, {2, 3}},
      {"a cheaper lower scale is kept", true, 3, 3, {{40, 0, false, {20, 25, 30, 40}}}, {2}},
      {"the player's choice ends the pick", true, 1, 3, {{20, 80}}, {1}, 1},
      {"the player's choice before the world keeps the probe's out", true, 1, 3, {{20, 80}},
       {}, 0},
      {"the player's choice of the scale in use ends the pick too", true, 1, 3, {{20, 80}},
       {1}, 1, 1},
      {"as does one of the whole scale before the world", true, 1, 3, {{20, 80}}, {}, 0, 3},
  };
  constexpr double kFrame = 0.05;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    r6app::SceneScalePick p;
    p.active = row.active;
    p.probed = row.probed;
    p.option = row.inUse;
    p.budgetMs = 33;
    int inUse = row.inUse;
    double now = 100, cpu = 5000, lastStep = -1e9;
    std::vector<int> steps;
    bool playerSet = false;
    for (const Stretch& s : row.frames) {
      for (double t = 0; t < s.seconds; t += kFrame) {
        if (!playerSet && row.playerSetsAt >= 0 && now - 100 >= row.playerSetsAt) {
          playerSet = true;
          inUse = row.playerSets;
          bool chosen = true;
          int picked = p.option;
          r6app::TakeScaleChoice(p, chosen, picked);
          EXPECT_FALSE(chosen);
          EXPECT_EQ(picked, row.active ? -1 : p.option) << "the settings save the player's scale";
          EXPECT_FALSE(p.active);
        }
        const int option = r6app::StepSceneScale(p, now, cpu, inUse, !s.loading);
        if (option >= 0) {
          EXPECT_NE(option, inUse);
          if (!steps.empty()) {
            EXPECT_GE(now - lastStep, r6app::kScaleHoldSeconds - 1e-9);
          }
          steps.push_back(option);
          lastStep = now;
          inUse = option;
        }
        now += kFrame;
        cpu += s.atOption.empty() ? s.cpuMsAFrame : s.atOption[size_t(inUse)];
      }
    }
    EXPECT_EQ(steps, row.steps);
  }
}

// The figure a step acted on is the window's processor time a frame.
TEST(SceneScale, TheMeasuredFigureIsTheProcessorTimeAFrameOverTheWindow) {
  r6app::SceneScalePick p;
  p.active = true;
  p.option = 3;
  double now = 0, cpu = 0;
  int option = -1;
  for (int frame = 0; frame < 400 && option < 0; ++frame) {
    option = r6app::StepSceneScale(p, now, cpu, 3, true);
    now += 0.1;
    cpu += frame % 2 ? 40 : 60;  // 50 a frame
  }
  EXPECT_EQ(option, 2);
  EXPECT_NEAR(p.measuredMs, 50, 0.5);
}

// Leaving the world lays its scale aside for the whole one; coming back makes
// it the pending change, the one decided at the last world frame included.
TEST(SceneScale, AnotherScreenDrawsWholeAndTheWorldGetsItsScaleBack) {
  struct Row {
    const char* what;
    bool active;
    int option;
    bool decided;          // `option` decided at the last world frame, not applied yet
    int resolution;        // the settings' scale on leaving
    int setAway;           // the scale the player sets while away, -1 none
    int awayResolution;    // the settings' scale away
    bool changed;          // SetSceneScaleAside changed it
    int pendingBack;       // the pending change on coming back, -1 none
    bool activeAfter;
    int pickedAfter;       // the settings' picked scale after coming back
  };
  const Row rows[] = {
      {"the world's lower scale comes back", true, 1, false, 1, -1, 3, true, 1, true, 3},
      {"so does one decided at its last frame", true, 0, true, 1, -1, 3, true, 0, true, 3},
      {"the whole scale stays as it is", true, 3, false, 3, -1, 3, false, -1, true, 3},
      {"the player's scale set while away ends the pick", true, 1, false, 1, 2, 2, true, -1, false,
       -1},
      {"as does one set in the world unnoticed", true, 1, false, 2, -1, 2, false, -1, false, -1},
      {"a saved scale is never touched", false, 1, false, 1, -1, 1, false, -1, false, 7},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    r6app::SceneScalePick p;
    p.active = row.active;
    p.option = row.option;
    if (row.decided) {
      p.pending = row.option;  // StepSceneScale leaves the new option in `option`
      p.pendingFrom = row.resolution;
    }
    int resolution = row.resolution, picked = row.active ? row.resolution : 7;
    EXPECT_EQ(r6app::SetSceneScaleAside(p, resolution, picked), row.changed);
    EXPECT_EQ(r6app::SetSceneScaleAside(p, resolution, picked), false) << "once a stay";
    if (row.setAway >= 0) resolution = row.setAway;
    EXPECT_EQ(resolution, row.awayResolution);
    EXPECT_EQ(p.pending, -1);
    r6app::ResumeSceneScale(p, resolution, picked);
    EXPECT_EQ(p.pending, row.pendingBack);
    if (row.pendingBack >= 0) {
      EXPECT_EQ(p.pendingFrom, 3);
    }
    EXPECT_EQ(p.active, row.activeAfter);
    EXPECT_EQ(picked, row.pickedAfter);
    EXPECT_FALSE(p.away);
  }
}

}  // namespace
