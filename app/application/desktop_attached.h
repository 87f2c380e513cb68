#pragma once
// What the desktop pointer carries this frame, drawn glued to it by the HUD
// frame: an item picked from a cell, a skill picture, a quick slot.
#include <cstdint>
#include <string>

#include "ui/kit/draw_types.h"

namespace r6app {

class Application;

struct AttachedPiece {
  enum class Kind : uint8_t { kNone, kItem, kPicture, kQuick };
  Kind kind = Kind::kNone;
  std::string icon;  // kItem: the item's icon and its height in cells
  int32_t cells = 0;
  r6m::ScreenImage picture;  // kPicture
  int32_t slot = -1;         // kQuick
};

// The first carried thing in the windows' order; none off a desktop screen.
AttachedPiece CarriedPiece(Application& a);

}  // namespace r6app
