#pragma once
// How long the renderer takes to fill the window: measured once at start on a
// software rasteriser to choose the scene scale a new user's world can keep up.
#include <cstdint>

#include "gfx/gfx.h"

namespace r6app {

// The idle world's processor time a frame, in fills of one pixel with one
// texture read (the probe's least round, measured on llvmpipe beside the
// world at 50 % and 100 % of 1600 x 900): a part that does not shrink with
// the scene (the ground's and water's vertices and the composite over the
// window, about as much as filling this many pixels) and a part that does
// (this many fills a pixel).
inline constexpr double kIdleWorldFixedPixels = 4.8e6;
inline constexpr double kIdleWorldFillsAPixel = 2.3;
// The idle world's processor time a frame the pick keeps under.
inline constexpr double kIdleWorldBudgetMs = 33;

// The idle world's processor time a frame, about, at `resolution` option
// (0..3), with `fillMs` the fill of a window of `pixels`.
double IdleWorldMs(double fillMs, double pixels, int resolution);
// The largest `resolution` option whose idle world keeps under `budgetMs`;
// the smallest when none does or nothing was measured (0 or less).
int SceneScaleFor(double fillMs, double pixels, double budgetMs = kIdleWorldBudgetMs);

// Process time (all threads, ms) a frame of drawing width x height pixels
// once each from a texture, on `view` into a target of its own; 0 when the
// target cannot be made. Leaves `view` on the back buffer.
double MeasureFillMs(uint32_t width, uint32_t height, r6gfx::ViewId view);

}  // namespace r6app
