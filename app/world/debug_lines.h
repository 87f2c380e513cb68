#pragma once
// The world frame's debug aids, only with the configuration's debug option:
// the status line, the taps on the top edge that step the debug counter or
// show the terrain's collision cells, and the counters line.
#include <vector>

#include "app/hud/touch_controls.h"

namespace r6m {
struct WindowContext;
}

namespace r6app {

struct WorldFrame;
struct WorldServices;

// Clears the debug text and shows the snapshot's status on line 16.
void DrawStatusLine(const WorldServices& g, const r6m::WindowContext& c);
// Takes the overlay's top-edge taps; with debug on, a tap left of 0.3 × the
// width advances the debug counter (0 to 4), any other toggles the collision cells.
void HandleDebugTaps(WorldFrame& w, bool debug, r6m::TouchControls& touch, float width);
// Lines 17 and 18: the frame's counters and the collision display.
void DrawDebugLines(const WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c);

}  // namespace r6app
