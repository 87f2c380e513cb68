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
#include "ui/kit/hud.h"

namespace r6app {
namespace mall_kit {

inline constexpr float kContentRight = 965;  // the content panel's right edge
inline constexpr uint32_t kGold = 0xF7BD48, kDim = 0xB8A888;

// Nine-slice insets shared by several pieces.
inline constexpr float kRowU = 0.03731343f, kRowV = 0.2777778f;        // "char_stat_row"
inline constexpr float kButtonU = 0.14583333f, kButtonV = 0.3888889f;  // "win_button*"

struct KitPen {
  r6m::Hud& hud;
  uint16_t view;
  const r6m::HudShaders& shaders;
  float x = 0, y = 0, s = 1;

  r6m::Box At(float u, float v, float w, float h) const {
    return {x + u * s, y + v * s, w * s, h * s};
  }
  // "ui/hud/<name>" stretched over the box, only the uv's part shown.
  void Picture(const std::string& name, const r6m::Box& box, const float* uv = r6m::kWholePicture,
               float alpha = 1) const {
    Icon("ui/hud/" + name, box, uv, alpha);
  }
  // An item's icon (or any full picture name) over the box.
  void Icon(const std::string& name, const r6m::Box& box, const float* uv = r6m::kWholePicture,
            float alpha = 1) const {
    const r6m::ScreenImage& p = hud.Icon(name);
    if (p.texture == r6m::kNoPicture || box.w <= 0 || box.h <= 0) return;
    hud.Image(view, shaders, p, box, uv, alpha, false);
  }
  // "ui/hud/<name>" as a nine-slice; borders in units, -1 vertically: the same
  // as across.
  void Nine(const std::string& name, const r6m::Box& box, float u, float v, float borderX,
            float borderY = -1, float alpha = 1) const {
    const r6m::ScreenImage& p = hud.Icon("ui/hud/" + name);
    hud.Nine(view, shaders, p, box, u, v, borderX * s, borderY < 0 ? -1 : borderY * s, alpha);
  }
  float Width(const std::u32string& t) const { return hud.Width(hud.clientFont, t) / s; }
  // Texts in the current font, (u, v) the middle of their line.
  void Left(const std::u32string& t, float u, float v, uint32_t colour) const {
    hud.Text(hud.clientFont, t, x + u * s, y + v * s, colour, true);
  }
  void Centred(const std::u32string& t, float u, float v, uint32_t colour) const {
    hud.TextCentred(hud.clientFont, t, x + u * s, y + v * s, colour, true);
  }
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
