#pragma once
// What the item mall's art look shares between its files while it draws:
// the window's corner and scale, "ui/itemshop/" pictures with their hover
// and clipped variants, piece rows placed by their line's top, the scroll bar.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "features/shops/item_mall.h"
#include "features/shops/shop_search_look.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/hud.h"

namespace r6app {
namespace mall_art {

inline constexpr float kGridBottom = 513, kTextBottom = 496;

// One element of a piece row: a picture "icon/<name>" or a text.
struct Piece {
  std::string picture;
  float w = 0, h = 0;
  std::u32string text;
  uint32_t colour = 0xFFFFFF;
};

// One tab head: the box it fills, its picture's base name and its pieces.
struct Head {
  r6m::Box* box;
  const char* base;
  std::vector<Piece> pieces;
};

inline Piece Pic(const char* name, float w, float h) { return Piece{name, w, h, {}, 0xFFFFFF}; }
inline Piece Say(std::u32string text, uint32_t colour = 0xFFFFFF) {
  return Piece{"", 0, 0, std::move(text), colour};
}

inline constexpr const char* kRibbons[] = {"hot", "new", "offer"};

inline float LineHeight(int font) {
  return font == 18 ? 16 : font == 17 ? 14 : font == 16 ? 13 : 12;
}

inline std::u32string Number(int64_t n) {
  const std::string s = std::to_string(n);
  return std::u32string(s.begin(), s.end());
}

// Grouped with "." and never negative.
inline std::u32string Grouped(int64_t n) { return Dotted(std::max<int64_t>(n, 0)); }

// The folder pen over "ui/itemshop/" with the art's turned pictures and piece rows.
struct ArtPen : r6m::FolderPen {
  void Turned(const std::string& name, const r6m::Box& box, float angle) const {
    const r6m::ScreenImage& p = hud.Icon(name);
    if (p.texture == r6m::kNoPicture) return;
    const float tint[4] = {1, 1, 1, 1};
    hud.ImageTurned(view, shaders, p, box, r6m::kWholePicture, angle, tint);
  }
  float TextWidth(int font, const std::u32string& t) const { return hud.Width(font, t) / s; }
  // A piece row whose line top is v; align 0 left, 1 centred, 2 right.
  void Row(int font, const std::vector<Piece>& pieces, float u, float v, int align) const {
    float width = 0;
    for (const Piece& p : pieces) width += p.picture.empty() ? TextWidth(font, p.text) : p.w;
    float at = align == 1 ? u - width / 2 : align == 2 ? u - width : u;
    const float middle = v + LineHeight(font) / 2;
    for (const Piece& p : pieces) {
      if (!p.picture.empty()) {
        Picture("icon/" + p.picture, At(at, std::round(middle - p.h / 2), p.w, p.h));
        at += p.w;
      } else {
        hud.Text(font, p.text, x + at * s, y + middle * s, p.colour, true);
        at += TextWidth(font, p.text);
      }
    }
  }
  void Text(int font, const std::u32string& t, float u, float v, uint32_t colour,
            int align) const {
    Row(font, {Say(t, colour)}, u, v, align);
  }
};

// The art look's scroll bar at x with position p.
inline void ScrollBar(const ArtPen& pen, float u, float p) {
  pen.Picture("scrollbar_top", pen.At(u, 76, 10, 2));
  pen.Picture("scrollbar_mid", pen.At(u, 78, 10, 431));
  pen.Picture("scrollbar_bottom", pen.At(u, 509, 10, 2));
  const float t = p < 0 ? 78 : std::round(std::min(p, 1.0f) * 349) + 78;
  pen.Picture("scroll_top", pen.At(u + 2, t, 6, 27));
  pen.Picture("scroll_mid", pen.At(u + 2, t + 27, 6, 28));
  pen.Picture("scroll_bottom", pen.At(u + 2, t + 55, 6, 27));
}

// The pages drawn in place of the grid and the column.
void History(const ArtPen& pen, const ItemMallView& v, ItemMallButtons& b);
void Roulette(const ArtPen& pen, const ItemMallView& v, ItemMallButtons& b,
              ItemMallScratch& scratch);
// The reward popup, centred on the screen.
void Reward(const ArtPen& pen, float width, float height, const ItemMallView& v,
            ItemMallButtons& b);

}  // namespace mall_art
}  // namespace r6app
