#pragma once
// Counts every allocation of the process, so a benchmark can report those of
// one frame: link allocation_count.cpp into the benchmark.
#include <atomic>

namespace r6bench {

extern std::atomic<long> gAllocations;

}  // namespace r6bench
