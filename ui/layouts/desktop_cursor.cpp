#include "ui/layouts/desktop_cursor.h"

#include "base/look.h"
#include "base/platform.h"
#include "ui/layouts/cursor_pixels.h"

namespace r6m {

std::string ChooseCursor(const CursorScene& s) {
  if (!s.inWorld) return "cursor";
  if (s.rightHeld && s.mouseRight == kCameraRightButton && s.rightTravel >= kRotateTravel) {
    return "cursor_camera_rotate";
  }
  if (s.chatHeightDrag || s.overChatStrip) return "cursor_vsize";
  if (s.overWhisperGrip) return "cursor_hvsize";
  // A shop open in neither mode leaves the choice to the rules below.
  if (s.shopOpen && s.shopBuy) return "cursor_buy";
  if (s.shopOpen && s.shopSell) return "cursor_sell";
  if (s.inventorySell) return "cursor_sell";
  if (s.groundItemUnder) return "cursor_pick";
  switch (s.characterType) {
    case 0:
    case 2: return "cursor_attack";
    case 1: return "cursor_talk";
    case 4: return "cursor_door";
    default: return "cursor";
  }
}

void ShowDesktopCursor(DesktopCursor& state, Platform& platform, Hud& hud, uint16_t view,
                       const HudShaders& shaders, const std::string& name, float x, float y) {
  if (name != state.offered || gDesktopPoint != state.offeredPoint) {
    state.offered = name;
    state.offeredPoint = gDesktopPoint;
    // The platform asks for the pixels only the first time it sees the name
    // at its scale, on this thread, within this call.
    state.imageShown = platform.ShowCursorImage(
        name, [&hud, &name](std::vector<uint8_t>& pixels, int& w, int& h, int& hx, int& hy) {
          return CursorPixels(hud, name, pixels, w, h, hx, hy);
        });
  }
  // The system cursor shows with an image cursor; otherwise it is hidden
  // exactly while the game draws its sprite.
  const bool show = state.imageShown || !DrawCursor(hud, view, shaders, name, x, y);
  if (!state.systemCursorTold || state.systemCursorShown != show) {
    state.systemCursorTold = true;
    state.systemCursorShown = show;
    platform.ShowSystemCursor(show);
  }
}

}  // namespace r6m
