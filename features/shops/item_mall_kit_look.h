#pragma once
// What the item mall's kit look shares between its files while it draws:
// the window's corner and scale, "ui/hud/" pictures whole or as nine-slices,
// texts placed by their line's middle, and the kit's scroll bar.
#include <algorithm>
#include <cstdint>
#include <string>

#include "features/shops/item_mall.h"
#include "features/shops/shop_search.h"
#include "features/shops/shop_search_look.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/hud.h"

namespace r6app {
namespace mall_kit {

inline constexpr float kContentRight = 965;  // the content panel's right edge
inline constexpr uint32_t kGold = 0xF7BD48, kDim = 0xB8A888;

// Nine-slice insets shared by several pieces.
inline constexpr float kRowU = 0.03731343f, kRowV = 0.2777778f;        // "char_stat_row"
inline constexpr float kButtonU = 0.14583333f, kButtonV = 0.3888889f;  // "win_button*"

// The kit's scroll bar: only while part of the list shows.
inline void ScrollBar(const r6m::FolderPen& pen, int32_t first, int32_t visible, int32_t total,
                      float u, float v, float height) {
  if (visible <= 0 || visible >= total) return;
  pen.Nine("win_scroll_track", pen.At(u, v, 8, height), 0, 0.125f, 0, 4);
  const float thumb = height * std::clamp(float(visible) / float(total), 0.1f, 1.0f);
  const float top = v + (height - thumb) *
                            std::clamp(float(first) / float(total - visible), 0.0f, 1.0f);
  pen.Nine("win_scroll_thumb", pen.At(u, top, 8, thumb), 0, 0.1875f, 0, 6);
}

// The pages drawn in place of the category column and the grid.
void History(const r6m::FolderPen& pen, const ItemMallView& v, ItemMallButtons& b);
void Roulette(const r6m::FolderPen& pen, const ItemMallView& v, ItemMallButtons& b);

}  // namespace mall_kit
}  // namespace r6app
