#pragma once
// The event calendar as far as the input reaches it: whether it shows, the
// list the wheel scrolls and the panel that takes the wheel. The window lays
// the panel out as it draws; until it is built it never opens.
#include <array>
#include <cstdint>

#include "ui/kit/draw_types.h"

namespace r6app {

struct CalendarView {
  int32_t open = 0;  // 1 while the calendar shows
  int32_t rows = 0;
  int32_t visibleRows = 0;
  int32_t firstRow = 0;  // the first visible row of the list
  int32_t hovered = 0;   // 1 ... 31 the day under the pointer; 0 none
};

struct CalendarButtons {
  r6m::Box panel;  // the whole window, also where the wheel scrolls the list (HUD pixels)
  r6m::Box scrollBar;  // the list's scroll bar, dragged by a held press
  std::array<r6m::Box, 2> headerBoxes{};
  std::array<r6m::Box, 31> dayBoxes{};
};

}  // namespace r6app
