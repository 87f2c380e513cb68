#pragma once
// The inventory window's view record. So far it holds the one type the
// item tooltips share with every window that shows items; the window's own
// state comes with the item windows.
#include <cstdint>
#include <string>
#include <vector>

namespace r6m {

struct InventoryView {
  // One line or block of a tooltip card. A non-empty `picture` makes it a
  // picture block, a non-empty `socketKind` a socket row; otherwise it is a
  // centred text line.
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
};

using TooltipLines = std::vector<InventoryView::TooltipLine>;

}  // namespace r6m
