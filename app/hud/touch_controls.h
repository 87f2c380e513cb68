#pragma once
// The on-screen joystick and touch buttons. The input subsystem fills in the
// drawing and the gestures; the application lays them out and hands them
// their pictures.
#include <cstdint>
#include <vector>

#include "gfx/gfx.h"

namespace r6m {

class TouchControls {
 public:
  struct Area {
    float x = 0, y = 0, w = 0, h = 0;
  };
  struct Picture {
    uint16_t texture = 0xFFFF;
    float uMin = 0, vMin = 0, uMax = 1, vMax = 1;
    float size = 0;  // HUD pixels
  };
  enum Slot { kBase, kKnob, kLockOpen, kLockClosed, kBaseActive, kUpLit, kRightLit, kDownLit,
              kLeftLit, kLockGlow, kForward, kSlotCount };

  // Stores a changed edge shift and recomputes the layout from the stored size.
  void SetEdgeShift(float shift);
  // Lays the controls out for a screen of w × h pixels.
  void Layout(float w, float h);
  // Index of the button whose box holds the point, or -1.
  int ButtonAt(float x, float y) const;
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
};

}  // namespace r6m
