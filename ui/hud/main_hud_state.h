#pragma once
// What the HUD frame reads of the main HUD's windows (player panel and minimap) until they are built: the boxes their drawing keeps stay zero.
#include <array>

#include "ui/kit/draw_types.h"

namespace r6m {

struct MainHudState {
  Box minimapPanel;
  // The buttons beside the minimap, in the order the area takes them.
  std::array<Box, 6> minimapSideButtons{};
};

}  // namespace r6m
