#pragma once
// What the HUD frame reads and writes of the atlas and the calendar until
// they are built.
#include <array>
#include <cstdint>

#include "ui/kit/draw_types.h"

namespace r6m {

struct CalendarView {
  int32_t open = 0;
  std::array<Box, 2> headerBoxes{};
  std::array<Box, 31> dayBoxes{};
  int32_t hovered = 0;  // 1 ... 31 a day; 0 none
};

struct AtlasState {
  int32_t atlasOpen = 0;
  CalendarView calendar;
};

}  // namespace r6m
