#pragma once
// What the atlas's drawing units share: the window's controls drawn with the
// kit's pen, the look and the window's geometry, and the map.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "features/atlas/atlas.h"
#include "ui/kit/design_pen.h"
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

// The atlas's own pictures.
inline constexpr std::string_view kAtlasPictures = "ui/npc_location/";

inline bool HasAtlasPicture(const r6m::FolderPen& p, const std::string& name) {
  return r6m::HasPicture(p.hud, p.Named(name));
}
// "_over" under the pointer, "_down" there while held, else "_default".
inline std::string HoverName(const r6m::FolderPen& p, const std::string& name, const Box& b) {
  if (!p.Over(b)) return name + "_default";
  return name + (p.hud.pointerDown ? "_down" : "_over");
}
inline void IconButton(const r6m::FolderPen& p, const std::string& name, const Box& b) {
  p.Icon(p.Named(HoverName(p, name, b)), b);
}
inline void TextButton(const r6m::FolderPen& p, const Box& b, const std::u32string& label) {
  const Paint fill{p.Over(b) ? 0x3A2C18u : 0x000000u, 0.55f};
  p.Fill(b, 3 * p.s, fill, std::max(p.s, 1.0f), Paint{0x8A7A55, 1});
  if (!label.empty()) p.CentredText(label, b.x + b.w / 2, b.y + b.h / 2, kButtonText);
}
inline void Tab(const r6m::FolderPen& p, const Box& b, const std::u32string& label, bool selected) {
  if (selected) {
    p.Fill(b, 3 * p.s, Paint{0x6A5020, 0.85f}, std::max(p.s, 1.0f), Paint{0xC8A050, 1});
  } else {
    p.Fill(b, 3 * p.s, Paint{p.Over(b) ? 0x3A2C18u : 0x000000u, 0.55f}, std::max(p.s, 1.0f),
           Paint{0x8A7A55, 1});
  }
  p.CentredText(label, b.x + b.w / 2, b.y + b.h / 2, selected ? 0xFFE9A0 : 0xD8CCB0);
}
// A tool or bar button: "_down" while active, else by hover; dimmed to 0.45.
inline void Tool(const r6m::FolderPen& p, const std::string& name, const Box& b, bool active,
                 bool dim) {
  p.Icon(p.Named(active ? name + "_down" : HoverName(p, name, b)), b, dim ? 0.45f : 1);
}
inline void Chevron(const r6m::FolderPen& p, const Box& b, bool up) {
  const float m = p.s;
  const float cx = b.x + b.w / 2, cy = b.y + b.h / 2, hw = 5 * m, hh = 3 * m;
  const float tip = up ? cy - hh : cy + hh, base = up ? cy + hh : cy - hh;
  p.hud.shapes.Line(cx - hw, base, cx, tip, 2 * m, Paint{kButtonText, 1});
  p.hud.shapes.Line(cx, tip, cx + hw, base, 2 * m, Paint{kButtonText, 1});
  p.hud.shapes.Flush(p.view, p.shaders.shapesProgram);
}

enum class AtlasLook { kClassic, kCompact, kTouch };

// The window's size and corner, the picture scale and the map box.
struct Geometry {
  float f = 1, mapW = 0, mapH = 0;
  float width = 0, height = 0;  // units
  float x = 0, y = 0;           // pixels
  float kitBar = 0, side = 0;
};

// The picture cut to the view and everything placed on it.
void DrawMap(const r6m::FolderPen& p, const AtlasView& v, const Geometry& g, const AtlasButtons& b,
             double now);

}  // namespace atlas_draw
}  // namespace r6app
