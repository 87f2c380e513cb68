#pragma once
// The guild war board's view: built each frame by the HUD frame while a war
// map shows a war, drawn by the social windows.
#include <cstdint>
#include <string>

#include "ui/kit/draw_types.h"

namespace r6app {

struct WarBoardView {
  bool open = false;
  std::u32string firstName, secondName;
  int32_t firstBracket = 0, secondBracket = 0;
  int32_t firstScore = 0, secondScore = 0;
  r6m::ScreenImage firstMark, secondMark;
  int32_t ownSide = 2;  // 0 first guild, 1 second, 2 neither
};

}  // namespace r6app
