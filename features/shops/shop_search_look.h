#pragma once
// What the shop search's three looks share while they draw: the window's
// corner and scale, design units to pixels, and the kit's pictures.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "features/shops/shop_search.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/draw_types.h"
#include "ui/kit/hud.h"
#include "ui/kit/scale_guard.h"

namespace r6app {

// The shop search's pictures lie under "ui/shopsearch/".
inline r6m::FolderPen SearchPen(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                                float x, float y, float s) {
  return r6m::FolderPen{{hud, view, shaders, x, y, s}, "ui/shopsearch/"};
}

// The open drop-down (0 class, 1 category, 2 sub-category): its entries, the
// chosen one and the boxes its rows take.
struct OpenComboList {
  const std::vector<std::u32string>& list;
  int32_t chosen;
  std::vector<r6m::Box>& out;
};
inline OpenComboList OpenCombo(const ShopSearchView& v, ShopSearchButtons& b, int j) {
  if (j == 0) return {v.classes, v.classFilter, b.classOptions};
  if (j == 1) return {v.categories, v.category, b.categoryOptions};
  return {v.subCategories, v.subCategory, b.subCategoryOptions};
}

// The text a closed drop-down shows (0 class, 1 category, 2 sub-category):
// its chosen entry translated, nothing for a choice outside its list; the
// sub-category's choice is kept within its list, "-" for an empty one.
std::u32string ClosedComboText(const ShopSearchView& v, int j);

// Where a look puts its page numbers, in units: the first box's corner, the
// step to the next, the box's size and the numbers' middle line.
struct PageStrip {
  float u = 0, v = 0, step = 0, w = 0, h = 0, textV = 0;
};
// The five-page block's numbers: each box painted by `paint` (its box, its
// left edge in units, whether it is the page shown), its number centred over
// it, and the box and its page recorded.
void DrawPageNumbers(const r6m::FolderPen& pen, const ShopSearchView& v, ShopSearchButtons& b,
                     const PageStrip& strip,
                     const std::function<void(const r6m::Box&, float, bool)>& paint);
// The line under the list centred at (u, v): the listed count with nothing
// marked, else the marked count and their total, red when not affordable.
void DrawMarkedLine(const r6m::FolderPen& pen, const ShopSearchView& v, float u, float at);

using r6m::ScaleGuard;

}  // namespace r6app
