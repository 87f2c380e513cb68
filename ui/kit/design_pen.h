#pragma once
// Drawing in design units: a window writes its lengths as its design's
// numbers, and one scale carries them to pixels from the window's corner.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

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
  // The same ending at `right` pixels on the line whose middle is `middle` pixels.
  void RightText(const std::u32string& t, float right, float middle, uint32_t colour) const {
    hud.Text(hud.clientFont, t, right - hud.Width(hud.clientFont, t), middle, colour, true);
  }
  // The same centred on (x, middle) pixels, for what is placed on a moving point.
  void CentredText(const std::u32string& t, float x, float middle, uint32_t colour) const {
    hud.TextCentred(hud.clientFont, t, x, middle, colour, true);
  }

  // The picture by its full name over the box, whole, at `alpha`.
  bool Icon(const std::string& name, const Box& box, float alpha) const {
    return Icon(name, box, kWholePicture, alpha);
  }
  // The named sprite at its own size at (u, v); a zero box when the sheets lack it.
  Box Sprite(const std::string& name, float u, float v) const {
    return hud.DrawSprite(view, shaders, name, X(u), Y(v), 1, 1);
  }
  // The named sprite stretched over a box; a zero box when it is missing.
  Box SpriteIn(const std::string& name, const Box& box, float alpha = 1) const {
    if (!hud.FindSprite(name)) return {};
    hud.DrawSpriteIn(view, shaders, name, box, alpha);
    return box;
  }
  // A filled rounded box (radius and border in pixels), drawn at once so
  // that what follows lies on it.
  void Fill(const Box& box, float radius, Paint fill, float border = 0,
            Paint borderPaint = Paint{0, 0}) const {
    hud.shapes.RoundRect(box, radius, fill, border, borderPaint);
    hud.shapes.Flush(view, shaders.shapesProgram);
  }
  // A colour laid over a box (a cell's mark), without a border.
  void Overlay(const Box& box, uint32_t colour, float alpha, float radius = 0) const {
    Fill(box, radius, Paint{colour, alpha});
  }
};

// The design pen over one folder of pictures (`folder` ends with "/"), for a
// window whose art lies in its own folder or in the kit's "ui/hud/".
struct FolderPen : DesignPen {
  std::string_view folder;

  std::string Named(const std::string& name) const { return std::string(folder) + name; }
  // The folder's picture over the box, only the uv's part shown; false, and
  // nothing drawn, without it or for an empty box.
  bool Picture(const std::string& name, const Box& box, const float* uv = kWholePicture,
               float alpha = 1) const {
    if (box.w <= 0 || box.h <= 0) return false;
    return Icon(Named(name), box, uv, alpha);
  }
  // The same with only its top `fraction` shown.
  bool Picture(const std::string& name, const Box& box, float fraction, float alpha = 1) const {
    const float uv[4] = {0, 0, 1, std::clamp(fraction, 0.0f, 1.0f)};
    return Picture(name, box, uv, alpha);
  }
  // A picture with a hover variant: `base` + "_1" under the pointer, else "_0".
  void Hovered(const std::string& base, const Box& box, float fraction = 1) const {
    Picture(base + (Over(box) ? "_1" : "_0"), box, fraction);
  }
  // A three-state button: "_1" under the pointer, "_2" held there too.
  void StateButton(const std::string& base, const Box& box, bool holds = true) const {
    const char* state = Over(box) ? (holds && hud.pointerDown ? "_2" : "_1") : "_0";
    Picture(base + state, box);
  }
  // The folder's picture as a nine-slice: u, v its corners in the picture,
  // the borders in units (borderY below 0: as across).
  void Nine(const std::string& name, const Box& box, float u, float v, float borderX,
            float borderY = -1, float alpha = 1) const {
    DesignPen::Nine(Named(name), box, u, v, borderX, borderY, alpha);
  }
  // The same with its corners a quarter in and one border all round.
  void Nine(const std::string& name, const Box& box, float border) const {
    Nine(name, box, 0.25f, 0.25f, border, border);
  }
  // A labelled button on the nine-slice `picture`; its box, for the press list.
  Box Button(const std::string& picture, const std::u32string& label, uint32_t colour, float u,
             float v, float w, float h) const {
    const Box box = At(u, v, w, h);
    Nine(picture, box, 10);
    Centred(label, u + w / 2, v + h / 2, colour);
    return box;
  }
};

// The kit's pictures live under "ui/hud/".
inline constexpr std::string_view kKitPictures = "ui/hud/";
inline FolderPen KitPen(Hud& hud, uint16_t view, const HudShaders& shaders, float x, float y,
                        float s) {
  return FolderPen{{hud, view, shaders, x, y, s}, kKitPictures};
}

}  // namespace r6m
