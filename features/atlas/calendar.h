#pragma once
// The event calendar as far as the input reaches it: whether it shows, the
// list the wheel scrolls and the panel that takes the wheel. The window lays
// the panel out as it draws; until it is built it never opens.
#include <cstdint>

#include "ui/kit/draw_types.h"

namespace r6m {

struct CalendarView {
  int32_t open = 0;  // 1 while the calendar shows
  int32_t rows = 0;
  int32_t visibleRows = 0;
  int32_t firstRow = 0;  // the first visible row of the list
};

struct CalendarButtons {
  Box panel;  // the whole window, also where the wheel scrolls the list (HUD pixels)
};

}  // namespace r6m
