#pragma once
// The desktop's frame work outside any one window: windows dragged by their
// panels or title strips, the camera turned and zoomed by keys, and the
// presses on open ground that the picking turns into walking and attacking.
// The application gathers the windows and hands them in; nothing here draws.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/hud/desktop_keys.h"
#include "app/hud/input.h"
#include "app/hud/touch_controls.h"
#include "app/world/picking.h"
#include "ui/kit/draw_types.h"
#include "ui/kit/hud.h"

namespace r6app {

using DesktopPoint = r6m::TouchControls::Point;

struct DesktopWindows {
  // The fixed window being dragged (index into the list handed in), -1 none,
  // and the pointer's distance from its corner when the drag began.
  int32_t draggedWindow = -1;
  DesktopPoint dragGrab;
  // The keyed window being dragged; empty for none. Drawable pixels.
  std::string appDragKey;
  DesktopPoint appDragStart, appDragOffset;
  r6m::Box appDragBox;
  bool appDragPressed = false;  // a press was under way in the previous frame
  bool pressHeld = false;       // a world press was queued in the previous frame
  bool leftOnWorld = false;     // the left button was held on open ground
  DesktopPoint worldPressPoint;  // input units
  uint32_t pressesSeen = 0;      // the touch controls' dragPresses last frame
};

// Input units to drawable pixels: drawable size / input size, per axis.
struct DesktopScale {
  float x = 1, y = 1;
};
DesktopScale ScaleOf(float drawableW, float drawableH, float inputW, float inputH);

// A window that keeps its own corner; its panel (drawable pixels, w 0: not
// drawn) and where its corner is kept.
struct FixedWindow {
  r6m::Box panel;
  float* x = nullptr;
  float* y = nullptr;
};
// The fixed window under the start of a window-finger press follows the
// finger, keeping its first grab distance; its corner stays at 0 or more,
// and nothing holds it off the right or bottom edge.
void DragDesktopWindow(DesktopWindows& d, const r6m::TouchControls& t, DesktopScale k,
                       const std::vector<FixedWindow>& windows);

// A window whose displacement is kept in the HUD's offset table by key.
struct KeyedWindow {
  const char* key = "";
  r6m::Box panel;
};
// What else decides whether a press may start a keyed drag.
struct AppDragInputs {
  DesktopPoint pointer;  // the last pointer point, input units
  float width = 0, height = 0;  // drawable
  float scale = 1;              // the HUD's interface scale s
  bool desktopDragStarted = false;
  int32_t cellDragSource = -1;
};
// The first frame of a press on a keyed window's title strip (40 s high,
// without its right 44 s) picks the window, the last of the table that
// matches; the panel then follows the pointer with its corner on the screen.
void DragAppWindow(DesktopWindows& d, const r6m::TouchControls& t, DesktopScale k,
                   const std::vector<KeyedWindow>& windows, const AppDragInputs& in,
                   r6m::Hud::ByName<r6m::Hud::DragOffset>& offsets);

// E/Q turn, T/G tilt, F/PageDown and R/PageUp zoom while held; Control keeps
// Q, F and G for their shortcuts, Alt keeps G.
void TurnCameraByKeys(r6m::TouchControls& t, const std::array<uint8_t, r6m::kHeldKeyCodes>& held,
                      float cameraSens, float dt);

// What the world-press step needs beyond the touch controls and pointer.
struct WorldPressInputs {
  int32_t mouseLeft = 0;     // 0 attack, 1 automatic attack, 2 camera
  bool carrying = false;     // something rides on the pointer
  int32_t cellDragSource = -1;
  bool desktopDragStarted = false;
  bool chatOpen = false;
  bool chatTargetEmpty = true;
};
struct WorldPressResult {
  bool closeChat = false;        // the plain chat line gives way to the press
  bool setAutoAttack = false;    // autoAttack below is this frame's mode
  bool autoAttack = false;
};
// A frame without the world: the left presses made meanwhile are not the world's.
void SkipWorldPresses(DesktopWindows& d, const r6m::TouchControls& t);
// One frame of the world press: queues {point, released, first} records.
WorldPressResult QueueWorldPress(DesktopWindows& d, std::vector<SmartTap>& presses,
                                 const r6m::TouchControls& t, const r6m::Pointer& pointer,
                                 const WorldPressInputs& in);

}  // namespace r6app
