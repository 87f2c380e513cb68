#pragma once
// The desktop cursor: which cursor fits what lies under the pointer, and
// showing it as a system cursor image when the platform can make one, else
// as the game's sprite drawn above everything with the system cursor hidden.
#include <cstdint>
#include <string>

#include "ui/kit/hud.h"

namespace r6m {

class Platform;

// What the cursor choice reads this frame; the application fills it.
struct CursorScene {
  bool inWorld = false;  // in client mode with the world screen current
  // The right button held, its setting ("mouse_right") and the |dx| + |dy|
  // the pointer travelled since it went down.
  bool rightHeld = false;
  int mouseRight = 0;
  float rightTravel = 0;
  bool chatHeightDrag = false;   // the chat panel's height being dragged
  bool overChatStrip = false;    // the pointer on that panel's height strip
  bool overWhisperGrip = false;  // the pointer on the whisper window's corner grip
  bool shopOpen = false, shopBuy = false, shopSell = false;
  bool inventorySell = false;
  bool groundItemUnder = false;
  // The type of the character under the pointer; -1 none, or its vid is not
  // in the frame's entity list.
  int characterType = -1;
};

// The right-button setting that turns the camera, and how far the pointer
// must travel with the button held before the camera cursor shows.
constexpr int kCameraRightButton = 2;
constexpr float kRotateTravel = 6;

// The first rule that holds, "cursor" by default and outside the world.
std::string ChooseCursor(const CursorScene& scene);

// What the platform was last told; the platform hears of the cursor only
// when the name or the desktop point changes, and of the system cursor only
// when it should show or hide.
struct DesktopCursor {
  // Whether the platform was last told to show its system cursor; until it
  // is told once the state is unknown (a new window shows its cursor), so
  // the first frame always says which.
  bool systemCursorShown = false;
  bool systemCursorTold = false;
  std::string offered;             // the name last offered as an image; empty: none
  float offeredPoint = 0;          // the desktop point it was offered at
  bool imageShown = false;         // the platform shows that image
};

// Shows `name` at (x, y) in the view's pixels: the platform's image cursor,
// else the sprite drawn in `view` with the system cursor hidden, else (no
// sprite) the system cursor.
void ShowDesktopCursor(DesktopCursor& state, Platform& platform, Hud& hud, uint16_t view,
                       const HudShaders& shaders, const std::string& name, float x, float y);

}  // namespace r6m
