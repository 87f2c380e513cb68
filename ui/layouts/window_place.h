#pragma once
// Where a window stands by default beside a column at the screen's right
// (the one that holds the bag), on the bottom bar, kept on the screen, or in
// the screen's middle.
#include <algorithm>
#include <cmath>

#include "ui/kit/hud.h"

namespace r6m {

// The left edge of a window w units wide at scale s whose right edge stands
// gap units left of a column `column` pixels wide at the screen's right.
inline float BesideColumn(float screenWidth, float column, float w, float gap, float s) {
  return screenWidth - column - (w + gap) * s;
}

// The top of a window h units high at scale s standing `reserve` pixels
// above the screen's bottom (the bottom bar's height, or 0).
inline float AboveBottom(float screenHeight, float reserve, float h, float s) {
  return screenHeight - reserve - h * s;
}

// A window's edge kept on the screen: from 0 to the screen less the
// window's length in pixels; 0 when it does not fit.
inline float KeptOnScreen(float at, float screen, float length) {
  return std::clamp(at, 0.0f, std::max(screen - length, 0.0f));
}

// The corner of a window w × h pixels in the middle of a screen width ×
// height pixels, on whole pixels and never past the top or left edge; where
// the player moved the window kept under `key`, there instead.
struct WindowCorner {
  float x = 0, y = 0;
};
inline WindowCorner CentredCorner(const Hud& hud, const char* key, float width, float height,
                                  float w, float h) {
  const float x = hud.Moved(key, 0, std::max(std::round((width - w) / 2), 0.0f));
  const float y = hud.Moved(key, 1, std::max(std::round((height - h) / 2), 0.0f));
  return {x, y};
}

// A window beside such a column: the column's width in pixels, the gap
// between them in units, and the bottom bar's height in pixels (or 0).
struct BesideColumnPlace {
  float column = 0, gap = 4, reserve = 0;
};

// The corner of a window w × h units at scale s: where the player put it
// (savedX, savedY at or above 0, each on its own), else beside the column
// and above the bottom bar; kept on the screen.
inline WindowCorner BesideColumnCorner(float screenWidth, float screenHeight,
                                       const BesideColumnPlace& at, float w, float h, float s,
                                       float savedX = -1, float savedY = -1) {
  const float x = savedX >= 0 ? savedX : BesideColumn(screenWidth, at.column, w, at.gap, s);
  const float y = savedY >= 0 ? savedY : AboveBottom(screenHeight, at.reserve, h, s);
  return {KeptOnScreen(x, screenWidth, w * s), KeptOnScreen(y, screenHeight, h * s)};
}

}  // namespace r6m
