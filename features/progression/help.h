#pragma once
// The help sheet: the game's control hints over the darkened world, with a
// close button in its upper left corner. The options window's help row
// opens it; any press closes it (the HUD frame's press stage).
#include <cstdint>
#include <string>
#include <vector>

#include "ui/kit/draw_types.h"

namespace r6m {
class Hud;
struct HudShaders;
}  // namespace r6m

namespace r6app {

// The help sheet's close button, as last drawn.
struct HelpSheet {
  r6m::Box close;
};

// The texts of the sixteen hint keys that have one, in their order.
std::vector<std::u32string> HelpLines(const r6m::Hud& hud);

// Darkens the screen, lists the lines and draws the close button, whose box
// goes to `close` (zero without the button's art).
void DrawHelp(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
              float height, const std::vector<std::u32string>& lines, r6m::Box& close);

inline constexpr char kWindowHelp[] = "help";

}  // namespace r6app
