#pragma once
// Wheel turns on lists: lists that scroll by whole rows share one carry of
// the fractions a fine wheel or a touchpad sends, so small turns add up to a
// row across events; the lists that move a row per rounded notch round.
#include <cstdint>
#include <limits>

namespace r6m {

// No upper bound: the list only stops at its first row.
constexpr int32_t kNoLastRow = std::numeric_limits<int32_t>::max();

// `carry` takes `delta` (notches, up positive); its whole part, truncated
// toward 0, is taken out and returned. A delta that is not finite is ignored,
// so one bad event cannot poison every later turn.
int32_t TakeWholeNotches(float& carry, float delta);
// The first row after a turn by whole notches: first − the whole notches,
// kept within 0 and max(last, 0).
int32_t ScrollRows(int32_t first, float& carry, float delta, int32_t last);
// The notches rounded to the nearest whole, halves away from 0.
int32_t RoundNotches(float delta);
// The last first row of a list of `rows` showing `visible` at once.
int32_t LastFirstRow(int32_t rows, int32_t visible);

}  // namespace r6m
