#pragma once
// What the shop search's three looks share while they draw: the window's
// corner and scale, design units to pixels, and the kit's pictures.
#include <cstdint>
#include <string>
#include <vector>

#include "features/shops/shop_search.h"
#include "ui/kit/draw_types.h"
#include "ui/kit/hud.h"

namespace r6app {

struct SearchPen {
  r6m::Hud& hud;
  uint16_t view;
  const r6m::HudShaders& shaders;
  float x = 0, y = 0, s = 1;  // the window's corner in pixels and its scale

  r6m::Box At(float u, float v, float w, float h) const {
    return {x + u * s, y + v * s, w * s, h * s};
  }
  float X(float u) const { return x + u * s; }
  float Y(float v) const { return y + v * s; }
  bool Over(const r6m::Box& b) const { return r6m::BoxHolds(b, hud.pointerX, hud.pointerY); }
  // The picture "ui/shopsearch/<name>" over the box; false without it.
  bool Picture(const std::string& name, const r6m::Box& box, float alpha = 1) const {
    const r6m::ScreenImage& p = hud.Icon("ui/shopsearch/" + name);
    if (p.texture == r6m::kNoPicture) return false;
    hud.Image(view, shaders, p, box, r6m::kWholePicture, alpha, false);
    return true;
  }
  // A three-state button: "_1" under the pointer, "_2" held there too.
  void Button(const std::string& name, const r6m::Box& box, bool holds = true) const {
    const bool over = Over(box);
    const char* state = over ? (holds && hud.pointerDown ? "_2" : "_1") : "_0";
    Picture(name + state, box);
  }
  void Centred(const std::u32string& text, float u, float v, uint32_t colour) const {
    hud.TextCentred(hud.clientFont, text, X(u), Y(v), colour, true);
  }
  void Left(const std::u32string& text, float u, float v, uint32_t colour) const {
    hud.Text(hud.clientFont, text, X(u), Y(v), colour, true);
  }
};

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

// Saves the Hud's scale and font, and puts the scale back and the font to 11.
struct ScaleGuard {
  r6m::Hud& hud;
  float saved;
  explicit ScaleGuard(r6m::Hud& h) : hud(h), saved(h.uiScale) {}
  ~ScaleGuard() {
    hud.uiScale = saved;
    hud.clientFont = 11;
  }
  ScaleGuard(const ScaleGuard&) = delete;
  ScaleGuard& operator=(const ScaleGuard&) = delete;
};

}  // namespace r6app
