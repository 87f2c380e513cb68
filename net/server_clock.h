#pragma once
// The server's wall clock: the local one plus the offset the last time packet gave.
// Process-wide and lock-free, so any thread may read it.
#include <cstdint>

namespace r6net {

// Seconds since 1970 on the server's clock.
int64_t ServerClock();
// Seconds since 1970 on the local wall clock (the one SetWallClock replaces).
int64_t WallClock();
// Records the server's time in seconds since 1970, as a time packet carries it.
void SetServerTime(uint32_t serverSeconds);
// Replaces the local wall clock (seconds since 1970) and forgets the server offset;
// nullptr restores the system clock. For tests.
void SetWallClock(int64_t (*seconds)());

}  // namespace r6net
