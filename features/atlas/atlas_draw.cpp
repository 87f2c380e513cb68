// The atlas window's three looks (classic and compact on the desktop, touch
// elsewhere) and the map they share; every box is written here each frame.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "features/atlas/atlas.h"
#include "ui/hud/minimap.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {
namespace {

using r6m::Box;
using r6m::Paint;

constexpr uint32_t kButtonText = 0xFFE9B0;

std::string Frame(const char* pattern, int n) {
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

Geometry Place(const Pen& p, AtlasLook look, const AtlasView& v, float W, float H) {
  Geometry g;
  const float m = p.m, w = v.pictureSize.x, h = v.pictureSize.y;
  g.kitBar = p.Has("button_scale_up_default") && look != AtlasLook::kCompact ? 28 : 0;
  g.side = v.finderOpen && look != AtlasLook::kClassic && look != AtlasLook::kCompact ? 214 : 0;
  if (!(w > 0) || !(h > 0)) {
    g.f = 1;
  } else if (look == AtlasLook::kClassic) {
    g.f = 352 / std::max(w, h);
  } else {
    g.f = std::clamp(std::min((W / m - 23 - g.side) / w, (H / m - 46 - g.kitBar) / h), 1.0f, 3.0f);
    if (look == AtlasLook::kCompact) g.f = std::min(g.f, 352 / std::max(w, h));
  }
  g.mapW = w * g.f;
  g.mapH = h * g.f;
  if (look == AtlasLook::kClassic) {
    g.width = 378;
    g.height = 434;
  } else {
    g.width = g.mapW + 15 + g.side;
    g.height = std::max(g.mapH, v.finderOpen ? 300.0f : 0.0f) + 38 + g.kitBar;
  }
  // A window larger than the screen keeps its top-left corner on it.
  const auto axis = [m](float position, float screen, float size) {
    const float room = std::max(screen - size * m, 0.0f);
    return std::clamp(position >= 0 ? position : (screen - size * m) / 2, 0.0f, room);
  };
  g.x = axis(v.position.x, W, g.width);
  g.y = axis(v.position.y, H, g.height);
  return g;
}

void TitleButtons(const Pen& p, AtlasLook look, const AtlasView& v, const Geometry& g,
                  AtlasButtons& b) {
  const float m = p.m;
  if (look == AtlasLook::kTouch) {
    const Box& close = b.closeButton;
    const float z = std::min(21 * m, close.h);
    b.finderButton = Box{close.x - 3 * m - z, close.y + (close.h - z) / 2, z, z};
    const std::string icon = v.finderOpen ? "button_shrink" : "button_expand";
    if (p.Has(icon + "_default")) {
      p.Picture(p.Icon(icon + (p.Hot(b.finderButton) ? "_over" : "_default")), b.finderButton, 1);
    } else {
      p.TextButton(b.finderButton, v.finderOpen ? U"«" : U"»");
    }
    return;
  }
  const float top = g.y + 7 * m;
  const Box finderPlace{g.x + (8 + g.width - 15 - 45) * m, top, 22 * m, 21 * m};
  if (look == AtlasLook::kClassic) {
    b.finderButton = finderPlace;
    p.IconButton(v.finderOpen ? "title_hide" : "title_show", b.finderButton);
    b.compactLookButton = Box{g.x + (8 + g.width - 15 - 68) * m, top, 22 * m, 21 * m};
  } else {
    b.compactLookButton = finderPlace;
  }
  p.IconButton("title_change", b.compactLookButton);
}

void TouchFinderPanel(const Pen& p, const AtlasView& v, const Geometry& g, AtlasButtons& b) {
  const float m = p.m;
  const Box P{b.mapBox.x + b.mapBox.w + 4 * m, g.y + 30 * m, (g.side - 8) * m,
              (g.height - 38) * m};
  p.hud.ClientBoard(p.view, p.shaders, P, true, true);
  const float right = P.x + P.w, bottom = P.y + P.h, middle = P.x + P.w / 2;
  p.Centred(r6m::AppText(U"Buscador de personajes"), middle, P.y + 12 * m, 0xFFC700);
  b.regionPrevButton = Box{P.x + 6 * m, P.y + 28 * m, 20 * m, 20 * m};
  b.regionNextButton = Box{right - 26 * m, P.y + 28 * m, 20 * m, 20 * m};
  b.mapPrevButton = Box{P.x + 6 * m, P.y + 52 * m, 20 * m, 20 * m};
  b.mapNextButton = Box{right - 26 * m, P.y + 52 * m, 20 * m, 20 * m};
  p.TextButton(b.regionPrevButton, U"<");
  p.TextButton(b.regionNextButton, U">");
  p.TextButton(b.mapPrevButton, U"<");
  p.TextButton(b.mapNextButton, U">");
  p.Centred(v.finderTitle, middle, P.y + 38 * m, 0xF2E7C8);
  p.Centred(v.finderMapName, middle, P.y + 62 * m, 0xF2E7C8);
  const float tabW = (P.w - 12 * m) / 2 - 2 * m;
  b.npcTabButton = Box{P.x + 6 * m, P.y + 74 * m, tabW, 22 * m};
  b.monsterTabButton = Box{P.x + 6 * m + (P.w - 12 * m) / 2 + 2 * m, P.y + 74 * m, tabW, 22 * m};
  p.Tab(b.npcTabButton, r6m::AppText(U"Personajes"), !v.monsterTab);
  p.Tab(b.monsterTabButton, r6m::AppText(U"Monstruos"), v.monsterTab);
  p.hud.FlushText(p.view, p.shaders);

  const float top = P.y + 102 * m;
  const float reserve = v.arrowShown ? 30 * m : 0;
  const int32_t n = std::max(int32_t(std::floor((bottom - 8 * m - reserve - top) / (24 * m))), 1);
  const int32_t count = int32_t(v.finderRows.size());
  const int32_t visible = n < count ? std::max(n - 1, 1) : n;
  const int32_t first = std::clamp(v.finderScroll, 0, std::max(count - visible, 0));
  b.firstRow = first;
  b.visibleRows = visible;
  if (count == 0) {
    p.Centred(r6m::AppText(v.monsterTab ? U"Sin monstruos en este mapa"
                                        : U"Sin personajes en este mapa"),
              middle, top + 12 * m, 0x9A9A9A);
  }
  for (int32_t i = 0; i < visible && first + i < count; ++i) {
    const AtlasView::FinderRow& r = v.finderRows[size_t(first + i)];
    const Box row{P.x + 4 * m, top + 24 * m * float(i), P.w - 8 * m, 22 * m};
    b.rowButtons.push_back(row);
    if (r.selected) {
      p.Shape(row, 3, Paint{0x6A5020, 0.6f}, Paint{0, 0}, 0);
    } else if (p.Hot(row)) {
      p.Shape(row, 3, Paint{0x2A2A2A, 0.6f}, Paint{0, 0}, 0);
    }
    const float rowMiddle = row.y + row.h / 2;
    if (r.monster) {
      const uint32_t colour = r.role == 1 ? 0xFF9A40 : r.role == 2 ? 0x88DAF1 : 0xC8C8C8;
      p.Centred(r.level < 1 ? U"-" : r6m::DecodeUtf8(std::to_string(r.level)), row.x + 12 * m,
                rowMiddle, colour);
    } else {
      p.Picture(p.Icon("role_" + std::to_string(r.role)),
                Box{row.x + 2 * m, row.y + 2 * m, 18 * m, 18 * m}, 1);
    }
    p.hud.Text(p.hud.clientFont, r.name, row.x + 26 * m, rowMiddle, r.selected ? 0xFFE9A0 : 0xE8E0CC,
               true);
    if (!r.monster) {
      const Box warp{row.x + row.w - row.h, row.y, row.h, row.h};
      p.Picture(p.Icon(p.Hot(warp) ? "npc_list_move_button_over" : "npc_list_move_button_default"),
                warp, 1);
      b.warpButtons.push_back(warp);
    }
  }
  p.hud.FlushText(p.view, p.shaders);
  if (visible < count) {
    const float arrowY = bottom - 26 * m - reserve;
    if (first >= 1) {
      b.rowsUpButton = Box{middle - 26 * m, arrowY, 22 * m, 20 * m};
      p.TextButton(b.rowsUpButton, U"");
      p.Chevron(b.rowsUpButton, true);
    }
    if (first + visible < count) {
      b.rowsDownButton = Box{middle + 4 * m, arrowY, 22 * m, 20 * m};
      p.TextButton(b.rowsDownButton, U"");
      p.Chevron(b.rowsDownButton, false);
    }
  }
  if (v.arrowShown) {
    b.removeArrowButton = Box{P.x + 6 * m, bottom - 30 * m, P.w - 12 * m, 22 * m};
    p.TextButton(b.removeArrowButton, r6m::AppText(U"Quitar flecha"));
  }
  p.hud.FlushText(p.view, p.shaders);
}

void TopBar(const Pen& p, const AtlasView& v, const Geometry& g, AtlasButtons& b) {
  const float m = p.m;
  const Box bar{b.mapBox.x, g.y + 30 * m, g.mapW * m, 26 * m};
  p.Shape(bar, 2, Paint{0x000000, 0.55f}, Paint{0x5A4A32, 1}, std::max(m, 1.0f));
  if (!v.title.empty()) {
    p.hud.Text(p.hud.clientFont, v.title, bar.x + 8 * m, bar.y + bar.h / 2, 0xF2E7C8, true);
  }
  float cursor = bar.x + bar.w - 4 * m;
  const auto next = [&](Box& box) {
    cursor -= 22 * m;
    box = Box{cursor, bar.y + 2 * m, 22 * m, 22 * m};
    cursor -= 3 * m;
  };
  next(b.myLocationButton);
  p.Tool("button_my_location", b.myLocationButton, false, false);
  next(b.zoomOutButton);
  p.Tool("button_scale_down", b.zoomOutButton, false, v.zoom <= 1);
  next(b.zoomInButton);
  p.Tool("button_scale_up", b.zoomInButton, false, v.zoom >= kAtlasZoomMax);
  next(b.guildLandButton);
  p.Tool("button_show_guild_land", b.guildLandButton, false, !v.showLands);
  p.hud.FlushText(p.view, p.shaders);
}

void ClassicFrame(const Pen& p, const AtlasView& v, const Geometry& g, AtlasButtons& b) {
  const float m = p.m;
  r6m::Hud& hud = p.hud;
  const float ox = g.x + 10 * m, oy = g.y + 32 * m;
  if (hud.FindSprite("pattern/border_a_center")) {
    hud.DrawSpriteIn(p.view, p.shaders, "pattern/border_a_center",
                     Box{ox + 16 * m, oy + 16 * m, 326 * m, 358 * m}, 1);
  }
  const struct {
    const char* name;
    float u, v, w, h;
  } edges[] = {{"pattern/border_a_top", 16, 0, 326, 16},
               {"pattern/border_a_bottom", 16, 374, 326, 16},
               {"pattern/border_a_left", 0, 16, 16, 358},
               {"pattern/border_a_right", 342, 16, 16, 358}};
  for (const auto& e : edges) {
    if (!hud.FindSprite(e.name)) continue;
    hud.DrawSpriteIn(p.view, p.shaders, e.name, Box{ox + e.u * m, oy + e.v * m, e.w * m, e.h * m}, 1);
  }
  const struct {
    const char* name;
    float u, v;
  } corners[] = {{"pattern/border_a_left_top", 0, 0},
                 {"pattern/border_a_right_top", 342, 0},
                 {"pattern/border_a_left_bottom", 0, 374},
                 {"pattern/border_a_right_bottom", 342, 374}};
  for (const auto& c : corners) hud.DrawSprite(p.view, p.shaders, c.name, ox + c.u * m, oy + c.v * m, 1, 1);
  p.Shape(Box{g.x + 13 * m, g.y + 67 * m, 352 * m, 352 * m}, 0, Paint{0x000000, 1}, Paint{0, 0}, 0);
  const float tx = g.x + 13 * m, ty = g.y + 33 * m;
  p.Picture(p.Icon("tab_menu_1_atlas"), Box{tx, ty, 352 * m, 34 * m}, 1);
  if (!v.title.empty()) hud.Text(hud.clientFont, v.title, tx + 10 * m, ty + 17 * m, 0xF2E7C8, true);
  const auto at = [&](float u, float w, float vv, float h) {
    return Box{tx + u * m, ty + vv * m, w * m, h * m};
  };
  b.guildLandButton = at(218, 23, 5, 23);
  b.dropInfoButton = at(246, 21, 5, 23);
  b.zoomInButton = at(271, 25, 4, 25);
  b.zoomOutButton = at(297, 25, 4, 25);
  b.myLocationButton = at(323, 25, 4, 25);
  p.Tool("button_show_guild_land", b.guildLandButton, false, !v.showLands);
  p.Tool("button_drop_item_info", b.dropInfoButton, v.dropInfoOpen, false);
  p.Tool("button_scale_up", b.zoomInButton, false, v.zoom >= kAtlasZoomMax);
  p.Tool("button_scale_down", b.zoomOutButton, false, v.zoom <= 1);
  p.Tool("button_my_location", b.myLocationButton, false, false);
  hud.FlushText(p.view, p.shaders);
}

// The picture cut to the view and everything placed on it.
void DrawMap(const Pen& p, const AtlasView& v, const Geometry& g, const AtlasButtons& b,
             double now) {
  r6m::Hud& hud = p.hud;
  const float m = p.m, w = v.pictureSize.x, h = v.pictureSize.y;
  const float z = std::max(v.zoom, 1.0f), k = g.f * m * z;
  const float grow = 1 + 0.4f * (z - 1), D = grow * 6 * m;
  const auto sx = [&](float x) { return b.mapBox.x + (x - v.pan.x) * k; };
  const auto sy = [&](float y) { return b.mapBox.y + (y - v.pan.y) * k; };
  const auto visible = [&](float x, float y) {
    return 0 <= x && x <= w && 0 <= y && y <= h && v.pan.x <= x && x <= v.pan.x + w / z &&
           v.pan.y <= y && y <= v.pan.y + h / z;
  };
  if (v.picture.texture != r6m::kNoPicture) {
    const float uv[4] = {w > 0 ? v.pan.x / w : 0, h > 0 ? v.pan.y / h : 0,
                         w > 0 ? (w / z + v.pan.x) / w : 1, h > 0 ? (h / z + v.pan.y) / h : 1};
    hud.Image(p.view, p.shaders, v.picture, b.mapBox, uv, 1, false);
  }
  for (const AtlasView::Mark& mark : v.marks) {
    if (mark.kind == 6 || !visible(mark.x, mark.y)) continue;
    hud.shapes.Disc(sx(mark.x), sy(mark.y), D / 2, Paint{mark.colour, 1});
  }
  for (const AtlasView::Spot& spot : v.spawnCircles) {
    const float cx = sx(spot.x), cy = sy(spot.y), r = std::max(k * spot.radius, 1.2f * D);
    hud.shapes.Disc(cx, cy, r, Paint{0xFF3020, 0.22f});
    hud.shapes.Ring(cx, cy, r, std::max(m, 1.0f), Paint{0xFF6040, 0.9f}, 1);
    hud.shapes.Disc(cx, cy, 0.6f * D, Paint{0xFF4030, 1});
  }
  hud.shapes.Flush(p.view, p.shaders.shapesProgram);
  if (v.showLands) {
    const float size = std::min(2.2f + 0.6f * (z - 1), g.f * grow) * 11 * m;
    for (const AtlasView::Mark& mark : v.marks) {
      if (mark.kind != 6 || !visible(mark.x, mark.y)) continue;
      r6m::DrawLandFlag(hud, p.view, p.shaders, sx(mark.x), sy(mark.y), size);
    }
  }
  if (z >= 1.75f) {
    for (const AtlasView::Mark& mark : v.marks) {
      if (mark.kind == 6 || mark.label.empty() || !visible(mark.x, mark.y)) continue;
      p.Centred(mark.label, sx(mark.x), sy(mark.y) - D / 2 - 7 * m, mark.colour);
    }
  }
  hud.FlushText(p.view, p.shaders);

  bool anyNewest = false;
  for (const AtlasView::Mark& t : v.targets) anyNewest = anyNewest || t.kind == 1;
  const float e = 0.5f + 0.5f * float(std::sin(2 * M_PI * now / 1.2));
  const r6m::ScreenImage& waypoint = hud.Icon("ui/hud/quest_waypoint");
  const bool kit = waypoint.texture != r6m::kNoPicture;
  const std::string frame = Frame("minimap/mini_waypoint%02d", int(std::floor(now * 1000 / 67)) % 12 + 1);
  for (const bool newestPass : {false, true}) {
    for (const AtlasView::Mark& t : v.targets) {
      if ((t.kind == 1) != newestPass || !visible(t.x, t.y)) continue;
      const bool newest = t.kind == 1;
      const float x = sx(t.x), y = sy(t.y);
      float top = y;
      if (kit) {
        const float S = m * 420 / 402 * (newest ? 34 : anyNewest ? 17 : 26);
        if (newest || !anyNewest) {
          const float G = (0.85f + 0.45f * e) * 1.4f * S;
          p.Picture(hud.Icon("ui/hud/quest_waypoint_glow"), Box{x - G / 2, y - G / 2, G, G},
                    0.3f + 0.4f * e);
        }
        top = y - S * 25.1f / 26;
        p.Picture(waypoint, Box{x - S / 2, top, S, S}, !newest && anyNewest ? 0.6f : 1);
      } else if (const r6m::HudSprite* s = hud.FindSprite(frame)) {
        hud.DrawSprite(p.view, p.shaders, frame, x - s->w * m / 2, y - s->h * m / 2, 1, 1);
      }
      if (!t.label.empty() && (newest || z >= 1.75f)) {
        p.Centred(t.label, x, top - 7 * m, newest ? 0xFFD040 : 0xC8C8C8);
      }
    }
  }
  hud.FlushText(p.view, p.shaders);

  const std::string position = Frame("my_position_%02d", int(std::floor(now * 1000 / 110)) % 7 + 1);
  if (v.hasTarget && visible(v.targetPos.x, v.targetPos.y)) {
    const float size = grow * 26 * 2.2f * m, x = sx(v.targetPos.x), y = sy(v.targetPos.y);
    p.Picture(p.Icon(position), Box{x - size / 2, y - size / 2, size, size}, 1);
    p.Centred(v.targetName, x, y - size / 2 - 6 * m, 0xFFE9A0);
    hud.FlushText(p.view, p.shaders);
  }
  if (!v.browsingOther && visible(v.playerPoint.x, v.playerPoint.y)) {
    const float x = sx(v.playerPoint.x), y = sy(v.playerPoint.y);
    const bool animated = p.Has("my_position_01");
    if (animated) {
      const float size = grow * 26 * 1.5f * m;
      p.Picture(p.Icon(position), Box{x - size / 2, y - size / 2, size, size}, 1);
    }
    if (animated || int64_t(std::floor(2 * now)) % 2 == 1) {
      hud.DrawSpriteTurned(p.view, p.shaders, "minimap/playermark", x, y, v.playerAngle, grow, 1);
    }
  }

  if (!v.pickText.empty()) {
    const float tw = hud.Width(hud.clientFont, v.pickText);
    const float ax = sx(v.pickAnchor.x), ay = sy(v.pickAnchor.y);
    const float lx = std::max(ax - 5 * m, tw) - tw;
    const bool mark = v.pickImage.texture != r6m::kNoPicture;
    const float gap = mark ? 23 * m : 0;
    const float ly = std::max(ay - 16 * m, 8 * m);
    p.Shape(Box{lx - gap - 6 * m, ly - 9 * m, tw + gap + 12 * m, 18 * m}, 4, Paint{0x000000, 0.72f},
            Paint{0xC8A050, 0.8f}, m);
    hud.Text(hud.clientFont, v.pickText, lx, ly, v.pickColor, true);
    if (mark) {
      const float uv[4] = {v.pickImage.uMin, v.pickImage.vMin, v.pickImage.uMax, v.pickImage.vMax};
      hud.Image(p.view, p.shaders, v.pickImage, Box{lx - 23 * m, ly - 6 * m, 16 * m, 12 * m}, uv, 1,
                false);
    }
    hud.FlushText(p.view, p.shaders);
  }
}

}  // namespace

void DrawAtlas(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float W, float H,
               const AtlasView& v, AtlasButtons& b, double now) {
  b = AtlasButtons{};
  if (!v.open) return;
  const r6m::Look chosen = r6m::ChooseLook(hud, r6m::DesktopOrTouch());
  const AtlasLook look = chosen != r6m::Look::Desktop ? AtlasLook::kTouch
                         : v.compactLook             ? AtlasLook::kCompact
                                                     : AtlasLook::kClassic;
  const Pen p{hud, view, shaders, hud.uiScale};
  const float m = p.m;
  const Geometry g = Place(p, look, v, W, H);
  b.window = Box{g.x, g.y, g.width * m, g.height * m};
  hud.ClientBoard(view, shaders, b.window, false, true);
  b.closeButton = hud.ClientTitleBar(view, shaders, g.x + 8 * m, g.y + 7 * m, g.width - 15,
                                     hud.Say("ZONE_MAP"));
  hud.FlushText(view, shaders);
  if (look == AtlasLook::kClassic) {
    b.mapBox = Box{g.x + (13 + (352 - g.mapW) / 2) * m, g.y + (67 + (352 - g.mapH) / 2) * m,
                   g.mapW * m, g.mapH * m};
  } else {
    b.mapBox = Box{g.x + 7 * m, g.y + (g.kitBar + 30) * m, g.mapW * m, g.mapH * m};
  }
  TitleButtons(p, look, v, g, b);
  b.titleBar = Box{g.x + 8 * m, g.y + 7 * m, (g.width - 15 - 20) * m, 23 * m};
  float firstButton = b.titleBar.x + b.titleBar.w;
  for (const Box* button : {&b.finderButton, &b.compactLookButton}) {
    if (button->w > 0) firstButton = std::min(firstButton, button->x);
  }
  b.titleBar.w = std::max(firstButton - b.titleBar.x, 0.0f);
  if (g.side > 0) TouchFinderPanel(p, v, g, b);
  if (look != AtlasLook::kClassic && g.kitBar > 0) TopBar(p, v, g, b);
  if (look == AtlasLook::kClassic) ClassicFrame(p, v, g, b);
  DrawMap(p, v, g, b, now);
  if (look == AtlasLook::kClassic) DrawAtlasSide(hud, view, shaders, W, H, v, b, g.x, g.y);
}

void DrawAtlasSide(r6m::Hud&, uint16_t, const r6m::HudShaders&, float, float, const AtlasView&,
                   AtlasButtons&, float, float) {}

}  // namespace r6app
