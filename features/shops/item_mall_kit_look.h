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

// The design pen with the kit's pictures under "ui/hud/".
struct KitPen : r6m::DesignPen {
  // "ui/hud/<name>" stretched over the box, only the uv's part shown.
  void Picture(const std::string& name, const r6m::Box& box, const float* uv = r6m::kWholePicture,
               float alpha = 1) const {
    Icon("ui/hud/" + name, box, uv, alpha);
  }
  // An item's icon (or any full picture name) over the box; an empty box draws nothing.
  void Icon(const std::string& name, const r6m::Box& box, const float* uv = r6m::kWholePicture,
            float alpha = 1) const {
    if (box.w <= 0 || box.h <= 0) return;
    DesignPen::Icon(name, box, uv, alpha);
  }
  // "ui/hud/<name>" as a nine-slice; borders in units, -1 vertically: the same
  // as across.
  void Nine(const std::string& name, const r6m::Box& box, float u, float v, float borderX,
            float borderY = -1, float alpha = 1) const {
    DesignPen::Nine("ui/hud/" + name, box, u, v, borderX, borderY, alpha);
  }
  // Right-aligned in units, so the text's end rounds as its start does.
  void Right(const std::u32string& t, float u, float v, uint32_t colour) const {
    Left(t, u - Width(t), v, colour);
  }
  // The text cut with "…" to fit m units.
  std::u32string Fit(const std::u32string& t, float m) const { return FitText(hud, t, m * s); }
};

// The kit's scroll bar: only while part of the list shows.
inline void ScrollBar(const KitPen& pen, int32_t first, int32_t visible, int32_t total, float u,
                      float v, float height) {
  if (visible <= 0 || visible >= total) return;
  pen.Nine("win_scroll_track", pen.At(u, v, 8, height), 0, 0.125f, 0, 4);
  const float thumb = height * std::clamp(float(visible) / float(total), 0.1f, 1.0f);
  const float top = v + (height - thumb) *
                            std::clamp(float(first) / float(total - visible), 0.0f, 1.0f);
  pen.Nine("win_scroll_thumb", pen.At(u, top, 8, thumb), 0, 0.1875f, 0, 6);
}

// The pages drawn in place of the category column and the grid.
void History(const KitPen& pen, const ItemMallView& v, ItemMallButtons& b);
void Roulette(const KitPen& pen, const ItemMallView& v, ItemMallButtons& b);

}  // namespace mall_kit
}  // namespace r6app
