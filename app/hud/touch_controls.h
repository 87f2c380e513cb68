#pragma once
// The on-screen joystick and touch buttons. The input subsystem fills in the
// drawing and the gestures; the application lays them out and hands them
// their pictures.
#include <cstdint>
#include <vector>

#include "base/input_events.h"
#include "gfx/gfx.h"
#include "ui/kit/draw_types.h"

namespace r6m {

class TouchControls {
 public:
  struct Area {
    float x = 0, y = 0, w = 0, h = 0;
  };
  struct Point {
    float x = 0, y = 0;
  };
  // A held button let go: the index held, the button under the point, the point.
  struct Release {
    int32_t pressed = -1;
    int32_t under = -1;
    float x = 0, y = 0;
  };
  struct Picture {
    uint16_t texture = kNoPicture;
    float uMin = 0, vMin = 0, uMax = 1, vMax = 1;
    float size = 0;  // HUD pixels
  };
  enum Slot { kBase, kKnob, kLockOpen, kLockClosed, kBaseActive, kUpLit, kRightLit, kDownLit,
              kLeftLit, kLockGlow, kForward, kSlotCount };

  // Stores a changed edge shift and recomputes the layout from the stored size.
  void SetEdgeShift(float shift);
  // Lays the controls out for a screen of w × h pixels.
  void Layout(float w, float h);
  // Index of the button under the point: the first whose box holds it, else
  // on a touch screen the nearest within 3.5 % of the height; -1 for none.
  int ButtonAt(float x, float y) const;
  // Fingers holding and letting go of buttons; a release near the held
  // button records a press. Other finger roles are not handled here.
  void OnEvent(const TouchEvent& event);
  // The queued presses whose button still has, within 1 % of the height, the
  // box it had when pressed in `boxes` (this frame's buttons); empties the queue.
  std::vector<int> TakePresses(const std::vector<Area>& boxes);
  void Draw(uint16_t view, r6gfx::ProgramHandle program, r6gfx::UniformHandle sampler,
            r6gfx::UniformHandle tint);
  void DrawJoystick(uint16_t view, r6gfx::ProgramHandle program, r6gfx::UniformHandle sampler,
                    r6gfx::UniformHandle tint);
  // Releases the controls' own textures.
  void DestroyTextures();

  float screenWidth = 0, screenHeight = 0;
  float hudWidth = 0, hudHeight = 0;
  float joystickRadius = 0;
  bool pointerMode = false;
  std::vector<Area> buttons;
  std::vector<Area> windows;  // open windows' rectangles
  int32_t pressFinger = -1;   // touch id holding a button
  int32_t secondFinger = -1;  // a second finger on the same button
  int32_t pressIndex = -1;
  bool chainPresses = false;  // a new press completes the held one
  Point pressPoint, pressStart, secondPoint, releasePoint;
  std::vector<int32_t> presses;  // recorded, in order
  std::vector<Area> pressRects;  // each press's button box when recorded
  std::vector<Release> releases;  // the last 17 at most
  Picture pictures[kSlotCount];
  r6gfx::TextureHandle textures[3];
  bool swipeGestures = true;
  bool pinchGestures = true;
  bool buttonsSwapped = false;
  float edgeShift = 0;
  float bottomInset = 0;
  float arcRadius = 0;
  float anchorSize = 0;
  float anchorX = 0, anchorY = 0;
  // The camera drag (pixels) and zoom factor gathered until the world frame
  // takes them; touches, the desktop pointer drag and the wheel add to them.
  Point dragDelta;
  float zoom = 1;
  // The desktop's right button is held: pointer moves turn the camera.
  bool rightDrag = false;
  // Taps on the top edge of the screen, for the world frame's debug taps,
  // and the debug counter they advance (0 to 4).
  std::vector<Point> topTaps;
  int32_t debugCounter = 0;
};

}  // namespace r6m
