#pragma once
// When the client loop runs frames: a frame driver at the display's refresh
// rate (60 per second when it is not known) while the window is visible, timed
// here because the buffer swap does not wait for vertical sync everywhere
// (virtual X servers, some drivers), and an idle timer
// every 0.2 s that runs a frame when the driver has been silent for 0.5 s,
// so a minimized window still ticks five times a second.
namespace r6shell {

class FrameSchedule {
 public:
  static constexpr double kDriverPeriod = 1.0 / 60.0;
  static constexpr double kIdlePeriod = 0.2;
  static constexpr double kIdleAfter = 0.5;

  // `refreshRate`: frames per second of the display, 0 or less when unknown.
  explicit FrameSchedule(double now, int refreshRate = 0)
      : period_(DriverPeriod(refreshRate)), nextTick_(now), nextIdle_(now + kIdlePeriod) {}

  static double DriverPeriod(int refreshRate) {
    return refreshRate > 0 ? 1.0 / refreshRate : kDriverPeriod;
  }

  // Seconds to wait for events before something is due.
  double WaitTime(double now, bool driverLive) const;
  // The driver fires when due (recording the time, whether or not a frame
  // follows); true when it fired.
  bool DriverTick(double now, bool driverLive);
  // The idle timer fires when due; true when it wants a frame.
  bool IdleTick(double now);

  double LastFrame() const { return lastFrame_; }
  double Period() const { return period_; }

 private:
  double period_;
  double nextTick_;
  double nextIdle_;
  double lastFrame_ = -1e9;
};

}  // namespace r6shell
