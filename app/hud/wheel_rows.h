#pragma once
// Wheel turns: every wheel reads its event through these steps, which turn
// nothing for a delta that is not a finite number and saturate a huge one,
// so one bad event neither jumps a list nor leaves it dead. Lists that
// scroll by whole rows share one carry of the fractions a fine wheel or a
// touchpad sends, so small turns add up to a row across events; the lists
// that move a row per rounded notch round; some move one row an event;
// sheets scroll by pixels.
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
// One row an event, whatever its size: -1 for a turn up, else 1; 0 for a
// delta that is not finite.
int32_t RowPerEvent(float delta);
// A sheet's offset in pixels after `perNotch` pixels a notch the other way
// of the turn, kept within 0 and max(most, 0).
float ScrollPixels(float offset, float delta, float perNotch, float most);
// A zoom factor after a turn: times `perNotch` to the power of the notches,
// kept within 1e-6 and 1e6.
float ZoomByNotches(float zoom, float delta, float perNotch);
// The last first row of a list of `rows` showing `visible` at once.
int32_t LastFirstRow(int32_t rows, int32_t visible);

}  // namespace r6m
