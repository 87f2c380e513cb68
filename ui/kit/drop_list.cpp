/*
 * Draws an open list in two passes: panel, edge and row lights go out as one shape batch, then the
 * labels, so that text lies over the lights.
 */
#include "ui/kit/drop_list.h"

#include <algorithm>

#include "ui/kit/hud_shaders.h"

namespace r6m {

void DrawDropList(const DesignPen& pen, const DropListLook& look,
                  const std::vector<std::u32string>& entries, int32_t chosen, float u, float top,
                  float w, std::vector<Box>& rows) {
  Hud& hud = pen.hud;
  const float n = float(entries.size());
  // The 4 is 2 units above and 2 below the rows: three rows of 17 give 55.
  const Box panel = pen.At(u, top, w, 4 + look.rowHeight * n);
  const float edge = std::max(pen.s, 1.0f);
  if (look.edgeStrips) {
    hud.shapes.RoundRect(panel, 0, look.panel, 0, {});
    const Paint strip{look.edge, 1};
    hud.shapes.RoundRect({panel.x, panel.y, panel.w, edge}, 0, strip, 0, {});
    hud.shapes.RoundRect({panel.x, panel.y + panel.h - edge, panel.w, edge}, 0, strip, 0, {});
    hud.shapes.RoundRect({panel.x, panel.y, edge, panel.h}, 0, strip, 0, {});
    hud.shapes.RoundRect({panel.x + panel.w - edge, panel.y, edge, panel.h}, 0, strip, 0, {});
  } else {
    hud.shapes.RoundRect(panel, 0, look.panel, edge, {look.edge, 1});
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    const Box row = pen.At(u + 2, top + 2 + look.rowHeight * float(i), w - 4, look.rowHeight);
    // Appended after whatever the vector already holds; nothing is cleared here.
    rows.push_back(row);
    // The chosen row keeps its own light under the pointer; -1 lights none as chosen.
    if (int32_t(i) == chosen) {
      hud.shapes.RoundRect(row, 0, {look.light, look.chosenAlpha}, 0, {});
    } else if (pen.Over(row)) {
      hud.shapes.RoundRect(row, 0, {look.light, look.overAlpha}, 0, {});
    }
  }
  hud.shapes.Flush(pen.view, pen.shaders.shapesProgram);
  for (size_t i = 0; i < entries.size(); ++i) {
    // textMiddle counts from the pen's corner, not from u, so a list placed elsewhere needs its
    // own value.
    pen.Centred(entries[i], look.textMiddle,
                top + 2 + look.rowHeight * float(i) + look.textDrop,
                int32_t(i) == chosen ? look.chosenText : look.text);
  }
  hud.FlushText(pen.view, pen.shaders);
}

}  // namespace r6m
