#pragma once
// The look of the interface as a whole, read by every window: desktop or
// touch behaviour and the desktop art. Main thread only.

namespace r6m {

// Pixels per point on a desktop screen; above 0 selects the desktop
// behaviour (pointer mode, desktop layouts, desktop fonts). Set at graphics
// start and on every resize.
extern float gDesktopPoint;

// The kit look's unit: the desktop point (at least 1) on a desktop screen,
// else the screen height over 402 design rows.
float KitUnit(float screenHeight);

// The "new_look" option's value before any settings are read.
inline constexpr bool kNewLookDefault = true;
// On the desktop, the new-look art rather than the classic skin; mirrors the
// "new_look" option.
extern bool gNewLook;

}  // namespace r6m
