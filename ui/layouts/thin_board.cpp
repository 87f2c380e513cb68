#include "ui/layouts/thin_board.h"

#include <string>

#include "ui/kit/hud.h"

namespace r6m {

void PcThinBoard(Hud& hud, uint16_t view, const HudShaders& shaders, const Box& box, bool gold) {
  const float c = (gold ? 16.0f : 4.0f) * hud.uiScale;
  const std::string prefix =
      gold ? "pattern/thinboardgold/thinboard_" : "pattern/thinboardcircle/thinboard_";
  const std::string suffix = gold ? "_gold" : "_circle";
  const float x = box.x, y = box.y, w = box.w, h = box.h;
  hud.shapes.RoundRect(Box{x + c / 2, y + c / 2, w - c, h - c}, 0,
                       Paint{0x000000, gold ? 0.51f : 0.6f}, 0, Paint{0, 0});
  hud.shapes.Flush(view, shaders.shapesProgram);
  struct Piece {
    const char* name;
    Box box;
  };
  const Piece pieces[] = {
      {"line_top", {x + c, y, w - 2 * c, c}},
      {"line_bottom", {x + c, y + h - c, w - 2 * c, c}},
      {"line_left", {x, y + c, c, h - 2 * c}},
      {"line_right", {x + w - c, y + c, c, h - 2 * c}},
      {"corner_lefttop", {x, y, c, c}},
      {"corner_righttop", {x + w - c, y, c, c}},
      {"corner_leftbottom", {x, y + h - c, c, c}},
      {"corner_rightbottom", {x + w - c, y + h - c, c, c}},
  };
  for (const Piece& p : pieces) hud.DrawSpriteIn(view, shaders, prefix + p.name + suffix, p.box, 1);
}

}  // namespace r6m
