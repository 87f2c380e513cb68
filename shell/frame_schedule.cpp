#include "shell/frame_schedule.h"

#include <algorithm>

namespace r6shell {

double FrameSchedule::WaitTime(double now, bool driverLive) const {
  double due = driverLive ? std::min(nextTick_, nextIdle_) : nextIdle_;
  return std::max(0.0, due - now);
}

bool FrameSchedule::DriverTick(double now, bool driverLive) {
  if (!driverLive || now < nextTick_) return false;
  lastFrame_ = now;
  // A late tick starts a new cadence instead of running the missed ones.
  nextTick_ = now - nextTick_ >= period_ ? now + period_ : nextTick_ + period_;
  return true;
}

bool FrameSchedule::IdleTick(double now) {
  if (now < nextIdle_) return false;
  nextIdle_ = now + kIdlePeriod;
  return now - lastFrame_ >= kIdleAfter;
}

}  // namespace r6shell
