#pragma once
// What the atlas's drawing units share: the pen over the kit with the
// window's controls, the look and the window's geometry, and the map.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "features/atlas/atlas.h"
#include "ui/kit/hud.h"

namespace r6app {
namespace atlas_draw {

using r6m::Box;
using r6m::Paint;

inline constexpr uint32_t kButtonText = 0xFFE9B0;

inline std::string Frame(const char* pattern, int n) {
  char name[96];
  std::snprintf(name, sizeof name, pattern, n);
  return name;
}

struct Pen {
  r6m::Hud& hud;
  uint16_t view;
  const r6m::HudShaders& shaders;
  float m;

  bool Hot(const Box& b) const { return r6m::BoxHolds(b, hud.pointerX, hud.pointerY); }
  const r6m::ScreenImage& Icon(const std::string& name) const {
    return hud.Icon("ui/npc_location/" + name);
  }
  bool Has(const std::string& name) const { return Icon(name).texture != r6m::kNoPicture; }
  void Picture(const r6m::ScreenImage& p, const Box& box, float alpha,
               const float* uv = r6m::kWholePicture) const {
    if (p.texture == r6m::kNoPicture) return;
    hud.Image(view, shaders, p, box, uv, alpha, false);
  }
  // "_over" under the pointer, "_down" there while held, else "_default".
  std::string Hovered(const std::string& name, const Box& b) const {
    if (!Hot(b)) return name + "_default";
    return name + (hud.pointerDown ? "_down" : "_over");
  }
  void IconButton(const std::string& name, const Box& b) const {
    Picture(Icon(Hovered(name, b)), b, 1);
  }
  void Shape(const Box& b, float radius, Paint fill, Paint border, float width) const {
    hud.shapes.RoundRect(b, radius * m, fill, width, border);
    hud.shapes.Flush(view, shaders.shapesProgram);
  }
  void Centred(const std::u32string& t, float x, float y, uint32_t colour) const {
    hud.TextCentred(hud.clientFont, t, x, y, colour, true);
  }
  void TextButton(const Box& b, const std::u32string& label) const {
    const Paint fill{Hot(b) ? 0x3A2C18u : 0x000000u, 0.55f};
    Shape(b, 3, fill, Paint{0x8A7A55, 1}, std::max(m, 1.0f));
    if (!label.empty()) Centred(label, b.x + b.w / 2, b.y + b.h / 2, kButtonText);
  }
  void Tab(const Box& b, const std::u32string& label, bool selected) const {
    if (selected) {
      Shape(b, 3, Paint{0x6A5020, 0.85f}, Paint{0xC8A050, 1}, std::max(m, 1.0f));
    } else {
      Shape(b, 3, Paint{Hot(b) ? 0x3A2C18u : 0x000000u, 0.55f}, Paint{0x8A7A55, 1},
            std::max(m, 1.0f));
    }
    Centred(label, b.x + b.w / 2, b.y + b.h / 2, selected ? 0xFFE9A0 : 0xD8CCB0);
  }
  // A tool or bar button: "_down" while active, else by hover; dimmed to 0.45.
  void Tool(const std::string& name, const Box& b, bool active, bool dim) const {
    Picture(Icon(active ? name + "_down" : Hovered(name, b)), b, dim ? 0.45f : 1);
  }
  void Chevron(const Box& b, bool up) const {
    const float cx = b.x + b.w / 2, cy = b.y + b.h / 2, hw = 5 * m, hh = 3 * m;
    const float tip = up ? cy - hh : cy + hh, base = up ? cy + hh : cy - hh;
    hud.shapes.Line(cx - hw, base, cx, tip, 2 * m, Paint{kButtonText, 1});
    hud.shapes.Line(cx, tip, cx + hw, base, 2 * m, Paint{kButtonText, 1});
    hud.shapes.Flush(view, shaders.shapesProgram);
  }
};

enum class AtlasLook { kClassic, kCompact, kTouch };

// The window's size and corner, the picture scale and the map box.
struct Geometry {
  float f = 1, mapW = 0, mapH = 0;
  float width = 0, height = 0;  // units
  float x = 0, y = 0;           // pixels
  float kitBar = 0, side = 0;
};

// The picture cut to the view and everything placed on it.
void DrawMap(const Pen& p, const AtlasView& v, const Geometry& g, const AtlasButtons& b,
             double now);

}  // namespace atlas_draw
}  // namespace r6app
