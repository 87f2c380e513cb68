#pragma once
// One layout element drawn by its type, at its screen box; the layout walk
// (layout_draw.cpp) has already placed, clipped and recorded it.
#include <cstdint>
#include <string>

#include "ui/layouts/layout_draw.h"

namespace r6m {

struct ElementFrame {
  Box box;                                     // on the screen
  const std::u32string* callerText = nullptr;  // the caller's text entry, if any
  bool down = false;                           // named in the caller's `down`
  double seconds = 0;                          // the layout's clock reading
  std::u32string* scratch = nullptr;           // room for a label made from the file
};

void DrawElement(Hud& hud, uint16_t view, const HudShaders& shaders, const UiElement& e,
                 const ElementFrame& f, const LayoutState& state, LayoutBoxes& boxes);

// A grid's cells beyond this many (in row order) are left out: counts come
// from downloaded files and real grids are far smaller.
inline constexpr int64_t kMaxGridCells = 4096;

}  // namespace r6m
