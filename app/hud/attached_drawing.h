#pragma once
// What the desktop pointer carries, drawn glued to it: a cell of 32 HUD
// units whose top-left is half a cell up and left of the pointer, so that a
// one-cell picture is centred on it, at alpha 0.9.
#include <cstdint>
#include <string>

#include "app/hud/quick_slots.h"
#include "ui/kit/hud.h"

namespace r6m {

// The where and how of every carried drawing.
struct AttachedAt {
  uint16_t view = 0;
  const r6m::HudShaders* shaders = nullptr;
  float x = 0, y = 0;  // the pointer, in the view's pixels
};

// The cell under the pointer as the carried drawings place it: `cells`
// cells high (clamped to 1..3), hanging down from half a cell above.
r6m::Box AttachedBox(float scale, int32_t cells, float x, float y);

// An item's icon by name with its height in cells; nothing for no icon.
void DrawAttachedItem(r6m::Hud& hud, const AttachedAt& at, const std::string& icon,
                      int32_t cells);
// A ready picture with its own uv; nothing for no picture.
void DrawAttachedPicture(r6m::Hud& hud, const AttachedAt& at, const r6m::ScreenImage& picture);
// The quick cell `index`: from all 32 cells when the desktop lists them,
// else from the page's; nothing out of range or without a picture.
void DrawAttachedQuick(r6m::Hud& hud, const AttachedAt& at, const QuickSlots& quick,
                       int32_t index);

}  // namespace r6m
