#pragma once
// An open drop-down list: a panel under its field with one row an entry,
// the chosen row and the one under the pointer lit.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/kit/design_pen.h"
#include "ui/kit/draw_types.h"

namespace r6m {

// How a list looks, in design units where it is a length.
struct DropListLook {
  float rowHeight = 17;
  float textDrop = 7;    // from a row's top to its text's middle
  float textMiddle = 0;  // where the texts centre across
  Paint panel;
  uint32_t edge = 0;
  bool edgeStrips = false;  // the edge as four strips over the panel, else as its border
  uint32_t light = 0;       // the lit rows' colour
  float chosenAlpha = 0.6f, overAlpha = 0.35f;
  uint32_t chosenText = 0xFFFFFF, text = 0xFFFFFF;
};

// Draws the list whose panel stands at (u, top), w wide, its rows 2 in from
// its edges; each row's box goes to `rows`, in order, for the press list.
void DrawDropList(const DesignPen& pen, const DropListLook& look,
                  const std::vector<std::u32string>& entries, int32_t chosen, float u, float top,
                  float w, std::vector<Box>& rows);

}  // namespace r6m
