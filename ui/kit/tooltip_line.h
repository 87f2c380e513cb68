#pragma once
// One line or block of a tooltip card, as the item tooltips build it and the
// kit's cards draw it; every window that shows items shares it (the
// inventory window's record names it as its TooltipLine).
#include <cstdint>
#include <string>
#include <vector>

namespace r6m {

// A non-empty `picture` makes it a picture block, a non-empty `socketKind` a
// socket row; otherwise it is a centred text line.
struct TooltipLine {
  std::u32string text;
  uint32_t colour = 0xFFFFFF;
  float gapAbove = 0;  // units before scaling
  std::u32string rightText;
  uint32_t rightColour = 0xFFFF95;
  std::string socketKind;  // "gold" or "silver"
  std::string socketIcon;
  std::string picture;
  std::string secondPicture;
  std::u32string caption;
  std::vector<std::u32string> extraLines;
};

using TooltipLines = std::vector<TooltipLine>;

}  // namespace r6m
