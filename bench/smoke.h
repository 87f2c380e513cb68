#pragma once
// A benchmark's smoke run (R6M_BENCH_SMOKE set, as the bench-smoke tests set it): one short
// pass with small inputs, so that each benchmark's set-up stays alive; its figures mean
// nothing. Fixed counts, times and sizes go through these.
#include <cstdint>
#include <cstdlib>

namespace r6bench {

inline bool Smoke() { return std::getenv("R6M_BENCH_SMOKE") != nullptr; }
// A fixed number of iterations: one in a smoke run.
inline int64_t Runs(int64_t runs) { return Smoke() ? 1 : runs; }
// A benchmark's own minimum time in seconds: a millisecond in a smoke run.
inline double MinTime(double seconds) { return Smoke() ? 0.001 : seconds; }
// An input's size, or its smoke size.
template <class T>
T Sized(T full, T smoke) {
  return Smoke() ? smoke : full;
}

}  // namespace r6bench
