/*
 * Reads the clock in nanoseconds and derives milliseconds, cut to whole ones, and seconds from
 * that.
 */
#include "base/monotonic_clock.h"

#include <time.h>

namespace r6m {

int64_t MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

int64_t MonotonicMs() { return MonotonicNs() / 1000000; }

double MonotonicSeconds() { return double(MonotonicNs()) / 1e9; }

}  // namespace r6m
