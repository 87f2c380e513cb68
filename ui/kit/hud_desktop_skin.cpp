// Kit window pieces on the desktop classic look. Which pieces exist is known
// here; their classic drawing comes with the desktop layout windows, so until
// then only the title ornament (which the classic look leaves out) is taken.
#include "ui/kit/hud.h"

namespace r6m {

namespace {

constexpr const char* kWindowPieces[] = {
    "win_panel", "win_panel_thin",    "win_title_bar",      "win_title_ornament",
    "win_close", "win_button",        "win_button_pressed", "win_button_main",
    "win_cell",  "win_cell_selected",
};
constexpr const char* kLeftOut = "win_title_ornament";

}  // namespace

bool Hud::DesktopSkin(uint16_t, const HudShaders&, const ScreenImage& picture, const Box&, float) {
  if (picture.texture == kNoPicture) return false;
  for (const char* piece : kWindowPieces) {
    const std::string name = std::string("ui/hud/") + piece;
    const auto it = iconCache.find(name);  // a piece's picture is drawn only after Icon made it
    if (it == iconCache.end() || it->second.texture != picture.texture) continue;
    return std::string_view(piece) == kLeftOut;
  }
  return false;
}

}  // namespace r6m
