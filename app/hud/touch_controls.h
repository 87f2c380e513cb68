#pragma once
// The touch overlay of the world screen: the floating joystick with its run
// lock, the attack button, the camera drag and pinch, taps on open ground, the
// window drag and presses of the HUD's buttons. On a desktop screen the left
// mouse button arrives as touches. Each frame the HUD hands it the button and
// window rectangles and takes back the presses it recorded.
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
  struct Sprite {
    uint16_t texture = kNoPicture;
    float uMin = 0, vMin = 0, uMax = 1, vMax = 1;
    float size = 0;  // backbuffer pixels; drawn at size × 3/7 half-size
  };
  enum Slot { kBase, kKnob, kLockOpen, kLockClosed, kBaseActive, kUpLit, kRightLit, kDownLit,
              kLeftLit, kLockGlow, kForward, kSlotCount };

  // Stores a changed edge shift and recomputes the geometry from the stored size.
  void SetEdgeShift(float shift);
  // Sizes the overlay for a backbuffer of w × h pixels and recomputes the geometry.
  void Layout(float w, float h);
  // Index of the button under the point: the first whose box holds it, else
  // on a touch screen the nearest within 3.5 % of the height; -1 for none.
  int ButtonAt(float x, float y) const;
  // A button or an open window is under the point.
  bool OnWindow(float x, float y) const;
  // Some window strictly overlaps the square of half-size r around (x, y).
  bool Overlapped(float x, float y, float r) const;
  // Every finger role: buttons, window drag, attack, joystick and run lock,
  // camera drag, pinch and taps.
  void OnEvent(const TouchEvent& event, double now);
  // A tap by program: touch 1000 down and up at the point.
  void Click(float x, float y, double now);
  // The attack key held (down) or let go.
  void SetKeyAttack(bool down, double now);
  // The queued presses whose button still has, within 1 % of the height, the
  // box it had when pressed in `boxes` (this frame's buttons); empties the queue.
  std::vector<int> TakePresses(const std::vector<Area>& boxes);

  // The attack button, on `view` over the backbuffer.
  void Draw(uint16_t view, r6gfx::ProgramHandle program, r6gfx::UniformHandle sampler,
            r6gfx::UniformHandle tint, double now);
  // The joystick and the run lock.
  void DrawJoystick(uint16_t view, r6gfx::ProgramHandle program, r6gfx::UniformHandle sampler,
                    r6gfx::UniformHandle tint, double now);
  // The ring, disc and face textures, 128 × 128 RGBA each.
  void CreateTextures();
  // Releases the controls' own textures.
  void DestroyTextures();
  // One textured square of half-size `half` centred on (cx, cy); `uv` null is
  // the whole texture. Nothing when the transient space is short.
  static void Quad(uint16_t view, r6gfx::ProgramHandle program, r6gfx::UniformHandle sampler,
                   r6gfx::UniformHandle colour, r6gfx::TextureHandle texture, float cx, float cy,
                   float half, const float* rgba, const float* uv);
  // An upward arrow mark of two rows of discs, outlined.
  void Chevron(uint16_t view, r6gfx::ProgramHandle program, r6gfx::UniformHandle sampler,
               r6gfx::UniformHandle colour, float cx, float cy, float size, float thickness,
               float alpha) const;

  // Geometry, backbuffer pixels.
  float width = 0, height = 0;
  float viewWidth = 0, viewHeight = 0;
  float tapSlop = 100;  // a drag shorter than 0.3 of it is a tap
  float clusterSize = 1;
  float attackRadius = 50;
  Point attackCentre;
  float bottomMargin = 0;  // touches below height − bottomMargin are ignored
  float edgeShift = 0.1f;  // the attack cluster's shift from the right edge, in heights
  bool showAttack = false;
  // The screen is driven by a mouse; its left-button drag turns the camera.
  bool desktop = false;
  bool dragInDesktop = false;

  // Finger roles: a touch id, -1 none.
  int32_t joystickFinger = -1;
  int32_t dragFinger = -1;
  int32_t pinchFinger = -1;
  int32_t attackFinger = -1;  // -3 while the attack key is held
  int32_t pressFinger = -1;   // holding a button
  int32_t secondFinger = -1;  // a second finger on the same button
  int32_t windowFinger = -1;  // desktop: went down on a window
  int32_t lockFinger = -1;    // touched the engaged run lock

  Point joystickOrigin, joystickPoint;
  Point dragStart, dragLast;
  // Desktop: presses that took the drag role, counted, and the last one of
  // them whose button came up (with its point), so that a press and its
  // release both within one frame still reach the world.
  uint32_t dragPresses = 0;
  uint32_t dragLifted = 0;
  Point dragLiftPoint;
  float dragDistance = 0;
  Point pinchPoint;
  float pinchDistance = 0;
  Point windowStart, windowPoint;
  bool lockArmed = false, lockOn = false;
  double armTime = 0;
  Point lockPoint;
  double dragStartTime = 0, attackTime = 0;
  bool attackStarted = false;  // cleared by the combat that reads it

  bool chainPresses = false;  // a new press completes the held one
  int32_t pressIndex = -1;
  Point pressPoint, pressStart, secondPoint, releasePoint;
  std::vector<Area> buttons;  // this frame's, in gathering order
  std::vector<Area> windows;  // open windows' rectangles
  std::vector<int32_t> presses;  // recorded, in order
  std::vector<Area> pressRects;  // each press's button box when recorded
  std::vector<Release> releases;  // the last 17 at most
  // A cancel ended the held press: no release follows it. The held stage
  // takes the mark and ends what that press dragged.
  bool pressCancelled = false;

  // Movement keys' direction, each -1, 0 or 1 (y down).
  Point keyMove;
  // Taps on open ground, for the picking.
  std::vector<Point> taps;
  // Desktop right clicks on open ground (window pixels), for the picking too.
  std::vector<Point> rightClicks;
  // The camera drag (pixels) and zoom factor gathered until the world frame
  // takes them; touches, the desktop pointer drag and the wheel add to them.
  Point dragDelta;
  float zoom = 1;
  // Touches on the top strip of a touch screen, for the world frame's debug
  // taps, and the debug counter they advance (0 to 4).
  std::vector<Point> topTaps;
  int32_t debugCounter = 0;

  Sprite sprites[kSlotCount];
  r6gfx::TextureHandle ringTexture, discTexture, faceTexture;
};

// A wheel turn over open ground in the world zooms the camera: 0.88 a notch.
void ZoomByWheel(TouchControls& t, float delta);

}  // namespace r6m
