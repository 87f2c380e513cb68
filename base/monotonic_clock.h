#pragma once
// The program's one monotonic clock (CLOCK_MONOTONIC). Every timer, pacing
// and animation reads it here, so their readings can be compared. Any thread.
#include <cstdint>

namespace r6m {

int64_t MonotonicNs();
int64_t MonotonicMs();
double MonotonicSeconds();

}  // namespace r6m
