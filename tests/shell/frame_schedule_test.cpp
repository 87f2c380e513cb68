// The starting window size and when the client loop runs frames.
#include <gtest/gtest.h>

#include "shell/frame_schedule.h"
#include "shell/window_rules.h"

namespace {

using r6shell::FrameSchedule;

TEST(ContentSize, NinetyPercentOfTheScreenUpTo1600AtSixteenByNine) {
  const struct {
    double w, h;
    int width, height;
  } cases[] = {{2560, 1415, 1600, 900}, {1440, 875, 1296, 729}, {1280, 680, 1152, 612},
               {1280, 800, 1152, 648}};
  for (const auto& c : cases) {
    int width = 0, height = 0;
    r6shell::ContentSize(c.w, c.h, width, height);
    EXPECT_EQ(width, c.width) << c.w << "x" << c.h;
    EXPECT_EQ(height, c.height) << c.w << "x" << c.h;
  }
}

// Runs the loop's timing at `step` seconds from `start` to `end`; counts the
// frames of each source.
struct Counts {
  int driven = 0, idle = 0;
};
Counts Simulate(FrameSchedule& schedule, double start, double end, bool live, double step = 0.001) {
  Counts run;
  for (double now = start; now < end; now += step) {
    if (schedule.DriverTick(now, live)) ++run.driven;
    if (schedule.IdleTick(now)) ++run.idle;
  }
  return run;
}

TEST(FrameSchedule, DrivesSixtyFramesASecondWhileVisible) {
  FrameSchedule schedule(0.0);
  Counts run = Simulate(schedule, 0.0, 1.0, true);
  EXPECT_GE(run.driven, 59);
  EXPECT_LE(run.driven, 61);
  EXPECT_EQ(run.idle, 0);
}

// The swap does not wait everywhere: the driver itself never runs more frames
// than the display shows, and 60 when the display does not say.
TEST(FrameSchedule, DrivesAtTheDisplaysRefreshRate) {
  const struct {
    int refresh, frames;
  } cases[] = {{0, 60}, {-1, 60}, {30, 30}, {75, 75}, {144, 144}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refresh);
    FrameSchedule schedule(0.0, c.refresh);
    // Even a loop that spins without waiting gets no more.
    Counts run = Simulate(schedule, 0.0, 1.0, true, 0.0001);
    EXPECT_GE(run.driven, c.frames - 1);
    EXPECT_LE(run.driven, c.frames + 1);
  }
}

TEST(FrameSchedule, IdleFramesFiveTimesASecondHalfASecondAfterTheLastDrivenOne) {
  FrameSchedule schedule(0.0);
  Simulate(schedule, 0.0, 1.0, true);
  double last = schedule.LastFrame();
  // Minimized: the driver is silent.
  int idle = 0;
  double first = -1;
  for (double now = 1.0; now < 3.0; now += 0.001) {
    EXPECT_FALSE(schedule.DriverTick(now, false));
    if (schedule.IdleTick(now)) {
      ++idle;
      if (first < 0) first = now;
    }
  }
  EXPECT_GE(first - last, FrameSchedule::kIdleAfter);
  EXPECT_LT(first - last, FrameSchedule::kIdleAfter + FrameSchedule::kIdlePeriod + 0.01);
  EXPECT_GE(idle, 7);  // about (2 - 0.5) / 0.2
  EXPECT_LE(idle, 9);
  EXPECT_EQ(schedule.LastFrame(), last);  // idle frames do not count as driven
}

TEST(FrameSchedule, ALateTickStartsANewCadence) {
  FrameSchedule schedule(0.0);
  EXPECT_TRUE(schedule.DriverTick(0.0, true));
  EXPECT_TRUE(schedule.DriverTick(0.5, true));  // a long frame
  EXPECT_FALSE(schedule.DriverTick(0.51, true));
  EXPECT_TRUE(schedule.DriverTick(0.5 + FrameSchedule::kDriverPeriod, true));
}

TEST(FrameSchedule, AHiddenWindowWaitsOnlyForTheIdleTimer) {
  FrameSchedule schedule(10.0);
  EXPECT_EQ(schedule.WaitTime(10.0, true), 0.0);
  EXPECT_NEAR(schedule.WaitTime(10.0, false), FrameSchedule::kIdlePeriod, 1e-9);
  EXPECT_EQ(schedule.WaitTime(11.0, false), 0.0);
}

}  // namespace
