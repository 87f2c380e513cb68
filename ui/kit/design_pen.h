#pragma once
// Drawing in design units: a window writes its lengths as its design's
// numbers, and one scale carries them to pixels from the window's corner.
#include <cstdint>
#include <string>

#include "ui/kit/draw_types.h"
#include "ui/kit/hud.h"

namespace r6m {

// The box (u, v, w, h) in units from a corner at (x, y) pixels, s pixels a unit.
inline Box DesignBox(float x, float y, float s, float u, float v, float w, float h) {
  return Box{x + u * s, y + v * s, w * s, h * s};
}

// Where a window's units land: its corner in pixels and its scale.
struct DesignPlace {
  float x = 0, y = 0, s = 1;

  Box At(float u, float v, float w, float h) const { return DesignBox(x, y, s, u, v, w, h); }
  float X(float u) const { return x + u * s; }
  float Y(float v) const { return y + v * s; }
};

// A design centred in unit space (the kit screens' frame): the corner is in
// units too, and the sum is scaled, so the numbers match the design's own.
struct UnitPlace {
  float ox = 0, oy = 0, k = 1;

  Box At(float u, float v, float w, float h) const {
    return Box{(ox + u) * k, (oy + v) * k, w * k, h * k};
  }
};

// The kit screens' frame as a placement.
inline UnitPlace FramePlace(const KitFrame& f) { return UnitPlace{f.ox, f.oy, f.k}; }

// The placement with the HUD it draws on: pictures, nine-slices and texts
// in the client font, all placed in units.
struct DesignPen {
  Hud& hud;
  uint16_t view;
  const HudShaders& shaders;
  float x = 0, y = 0, s = 1;  // the window's corner in pixels and its scale

  Box At(float u, float v, float w, float h) const { return DesignBox(x, y, s, u, v, w, h); }
  float X(float u) const { return x + u * s; }
  float Y(float v) const { return y + v * s; }
  bool Over(const Box& b) const { return BoxHolds(b, hud.pointerX, hud.pointerY); }
  // A text's width in the client font, in units.
  float Width(const std::u32string& t) const { return hud.Width(hud.clientFont, t) / s; }

  // The picture by its full name over the box; false, and nothing drawn, without it.
  bool Icon(const std::string& name, const Box& box, const float* uv = kWholePicture,
            float alpha = 1) const {
    const ScreenImage& p = hud.Icon(name);
    if (p.texture == kNoPicture) return false;
    hud.Image(view, shaders, p, box, uv, alpha, false);
    return true;
  }
  // A nine-slice of the picture by its full name: u, v its corners in the
  // picture, the borders in units (borderY below 0: as across).
  void Nine(const std::string& name, const Box& box, float u, float v, float borderX,
            float borderY = -1, float alpha = 1) const {
    hud.Nine(view, shaders, hud.Icon(name), box, u, v, borderX * s,
             borderY < 0 ? -1 : borderY * s, alpha);
  }
  // Texts in the client font, (u, v) the start, middle or end of their line's middle.
  void Left(const std::u32string& t, float u, float v, uint32_t colour) const {
    hud.Text(hud.clientFont, t, X(u), Y(v), colour, true);
  }
  void Centred(const std::u32string& t, float u, float v, uint32_t colour) const {
    hud.TextCentred(hud.clientFont, t, X(u), Y(v), colour, true);
  }
  void Right(const std::u32string& t, float u, float v, uint32_t colour) const {
    hud.Text(hud.clientFont, t, X(u) - hud.Width(hud.clientFont, t), Y(v), colour, true);
  }
};

}  // namespace r6m
