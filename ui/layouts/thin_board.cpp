#include "ui/layouts/thin_board.h"

#include <array>
#include <string>

#include "ui/kit/hud.h"

namespace r6m {

namespace {

// The eight frame pieces in drawing order: top, bottom, left and right
// edges, then the corners clockwise from the top left.
constexpr int kPieces = 8;

using PieceNames = std::array<std::string, kPieces>;

PieceNames Names(const std::string& prefix, const std::string& suffix) {
  static constexpr const char* kNames[kPieces] = {
      "line_top",       "line_bottom",     "line_left",         "line_right",
      "corner_lefttop", "corner_righttop", "corner_leftbottom", "corner_rightbottom"};
  PieceNames names;
  for (int i = 0; i < kPieces; ++i) names[size_t(i)] = prefix + kNames[i] + suffix;
  return names;
}

// The pieces' sprite names, built once rather than on every draw.
const PieceNames& NamesOf(bool gold) {
  static const PieceNames kGold = Names("pattern/thinboardgold/thinboard_", "_gold");
  static const PieceNames kCircle = Names("pattern/thinboardcircle/thinboard_", "_circle");
  return gold ? kGold : kCircle;
}

}  // namespace

void PcThinBoard(Hud& hud, uint16_t view, const HudShaders& shaders, const Box& box, bool gold) {
  const float c = (gold ? 16.0f : 4.0f) * hud.uiScale;
  const float x = box.x, y = box.y, w = box.w, h = box.h;
  hud.shapes.RoundRect(Box{x + c / 2, y + c / 2, w - c, h - c}, 0,
                       Paint{0x000000, gold ? 0.51f : 0.6f}, 0, Paint{0, 0});
  hud.shapes.Flush(view, shaders.shapesProgram);
  const Box boxes[kPieces] = {
      {x + c, y, w - 2 * c, c}, {x + c, y + h - c, w - 2 * c, c},
      {x, y + c, c, h - 2 * c}, {x + w - c, y + c, c, h - 2 * c},
      {x, y, c, c},             {x + w - c, y, c, c},
      {x, y + h - c, c, c},     {x + w - c, y + h - c, c, c},
  };
  const PieceNames& names = NamesOf(gold);
  for (int i = 0; i < kPieces; ++i) hud.DrawSpriteIn(view, shaders, names[size_t(i)], boxes[i], 1);
}

}  // namespace r6m
