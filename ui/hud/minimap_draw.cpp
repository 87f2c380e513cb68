// The minimap's two looks: the classic one from the sprite sheet and vector
// marks, and the design one from the kit pictures "ui/hud/...". Every box of
// the buttons is emptied first; a control whose art is missing keeps it empty.
#include <algorithm>
#include <cmath>

#include "base/look.h"
#include "app/hud/window_context.h"
#include "ui/hud/minimap.h"
#include "ui/kit/hud.h"
#include "ui/kit/hud_shaders.h"

namespace r6m {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kWhole[4] = {0, 0, 1, 1};
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr Hud::FontId kDialFont = 3, kSmallFont = 8;

struct MarkPicture {
  const char* name;
  float side;
};
// The design look's mark pictures by mark kind.
constexpr std::array<MarkPicture, 6> kMarks = {{{"ui/hud/mark_other", 10},
                                                {"ui/hud/mark_party", 12},
                                                {"ui/hud/mark_npc", 10},
                                                {"ui/hud/mark_portal", 12},
                                                {"ui/hud/mark_monster", 10},
                                                {"ui/hud/mark_boss", 12}}};

bool HasIcon(Hud& hud, const std::string& name) { return hud.Icon(name).texture != kNoPicture; }

// A sprite whose picture loads; null otherwise.
const Hud::Sprite* LoadedSprite(Hud& hud, const std::string& name) {
  const Hud::Sprite* sprite = hud.FindSprite(name);
  if (!sprite || hud.PictureOf(*sprite).texture == kNoPicture) return nullptr;
  return sprite;
}

// A classic button: the sprite at its size from its top-left corner; its box,
// empty when the art is missing.
Box SpriteButton(Hud& hud, uint16_t view, const HudShaders& shaders, const std::string& name,
                 float x, float y) {
  if (!LoadedSprite(hud, name)) return {};
  return hud.DrawSprite(view, shaders, name, x, y, 1, 1);
}

void Picture(Hud& hud, uint16_t view, const HudShaders& shaders, const std::string& name,
             const Box& box, float alpha) {
  hud.Image(view, shaders, hud.Icon(name), box, kWhole, alpha, false);
}

void Centred(Hud& hud, Hud::FontId font, const std::u32string& text, float x, float y,
             uint32_t colour) {
  if (!text.empty()) hud.TextCentred(font, text, x, y, colour, true);
}

// The disc's tiles: each sector picture clipped to the circle.
void DrawTiles(Hud& hud, uint16_t view, const HudShaders& shaders, const MinimapView& v, float cx,
               float cy, float radius, float unit) {
  for (const MinimapView::Tile& tile : v.tiles) {
    const Box rect{cx + tile.near[0] * unit, cy + tile.near[1] * unit,
                   (tile.far[0] - tile.near[0]) * unit, (tile.far[1] - tile.near[1]) * unit};
    const auto points = ClipDiscToTile(cx, cy, radius, rect, tile.image);
    if (points.size() >= 3) hud.Fan(view, shaders, tile.image, points, 1);
  }
}

// The frame-rate line: the rate, then " | " and the ping, centred as one line.
void FrameRateLine(Hud& hud, const MinimapView& v, float centre, float y) {
  if (v.fpsText.empty()) return;
  const Hud::FontId f = hud.clientFont;
  const std::u32string bar = v.pingText.empty() ? U"" : U" | ";
  const float total = hud.Width(f, v.fpsText) + hud.Width(f, bar) + hud.Width(f, v.pingText);
  float x = centre - total / 2;
  hud.Text(f, v.fpsText, x, y, 0xA0FFA0, true);
  if (v.pingText.empty()) return;
  x += hud.Width(f, v.fpsText);
  hud.Text(f, bar, x, y, 0xC8C8C8, true);
  x += hud.Width(f, bar);
  hud.Text(f, v.pingText, x, y, v.pingColour, true);
}

void ClassicOpen(Hud& hud, uint16_t view, const HudShaders& shaders, float W,
                 const MinimapView& v, MinimapButtons& b, const MinimapLook& look,
                 MinimapSide& side) {
  const float s = hud.uiScale, left = W - 136 * s;
  b.frame = {left, 0, 136 * s, 137 * s};
  const float cx = left + 68 * s, cy = 69 * s;
  DrawTiles(hud, view, shaders, v, cx, cy, 62 * s, s);
  hud.DrawSpriteTurned(view, shaders, "minimap_camera", cx, cy, v.cameraAngle, 1, 1);
  for (const MinimapView::Mark& m : v.marks) {
    if (m.kind == 6) continue;
    hud.shapes.RoundRect({cx + m.x * s - 2 * s, cy + m.y * s - 2 * s, 4 * s, 4 * s}, 2 * s,
                         Paint{m.colour, 1}, 0, Paint{});
  }
  hud.shapes.Flush(view, shaders.shapesProgram);
  for (const MinimapView::Mark& m : v.marks) {
    if (m.kind == 6) DrawLandFlag(hud, view, shaders, cx + m.x * s, cy + m.y * s, 10 * s);
  }
  for (const MinimapView::Mark& m : v.questMarks) {
    if (m.kind == 1) continue;  // outside the circle: nothing in this look
    const char* mark = v.blink == 0 ? "minimap/targetmark01" : "minimap/targetmark02";
    hud.DrawSpriteTurned(view, shaders, mark, cx + m.x * s, cy + m.y * s, 0, 1, 1);
  }
  hud.DrawSpriteTurned(view, shaders, "minimap/playermark", cx, cy, v.playerHeading, 1, 1);
  hud.DrawSprite(view, shaders, "minimap/minimap", left, 0, 1, 1);
  b.zoomIn = SpriteButton(hud, view, shaders, "minimap/minimap_scaleup_default", left + 101 * s,
                          116 * s);
  b.zoomOut = SpriteButton(hud, view, shaders, "minimap/minimap_scaledown_default",
                           left + 115 * s, 103 * s);
  b.close =
      SpriteButton(hud, view, shaders, "minimap/minimap_close_default", left + 111 * s, 6 * s);
  b.atlas = SpriteButton(hud, view, shaders, "minimap/atlas_open_default", left + 12 * s, 12 * s);
  DrawMinimapSide(hud, view, shaders, left, 0, false, look, side);

  const float mid = left + 70 * s;
  const bool shortcuts = hud.FindSprite("game/minimapa/dungeon_0") != nullptr;
  const size_t n = v.channels.size(), m = std::min<size_t>(n, 8);
  if (shortcuts) {
    b.biologist =
        SpriteButton(hud, view, shaders, "game/minimapa/biolog_0", left + 15 * s, 105 * s);
    if (v.dailyState != 0) {
      const float h = v.channelListOpen && n >= 2 ? float(m) * 22 + 6 : 0;
      const Box box{left + 47 * s, (h + (v.observerText.empty() ? 236 : 252)) * s, 46 * s,
                    46 * s};
      side.dailyX = box.x + 23 * s;
      side.dailyY = box.y + 58 * s;
      if (v.dailyState == 1) {
        const float glow = 0.55f + 0.45f * float(std::sin(3.2 * look.now));
        Picture(hud, view, shaders, "ui/hud/auto_glow",
                {box.x - 12 * s, box.y - 12 * s, 70 * s, 70 * s}, glow);
      }
      if (HasIcon(hud, "ui/hud/daily_button")) {
        Picture(hud, view, shaders, "ui/hud/daily_button", box, v.dailyState == 1 ? 1 : 0.6f);
        b.daily = box;
      }
      if (v.dailyState == 1)
        Picture(hud, view, shaders, "ui/hud/btn_chat_badge",
                {box.x + 32 * s, box.y - s, 14 * s, 14 * s}, 1);
    }
    Centred(hud, hud.clientFont, v.serverTimeLabel, mid, 166 * s, kWhite);
    Centred(hud, hud.clientFont, v.clockText, mid, 186 * s, kWhite);
  }
  Centred(hud, hud.clientFont, v.connectionName, mid, 146 * s, kWhite);

  float rateY = shortcuts ? 206 : 160;
  if (n >= 2) {
    b.channelArea = {left + 6 * s, 138 * s, 128 * s, 18 * s};
    if (v.channelListOpen) {
      const float y0 = shortcuts ? (v.observerText.empty() ? 222 : 238) : 158;
      for (size_t i = 0; i < m; ++i) {
        b.channels[i] = hud.ClientButton(view, shaders, "public/middle_button", left + 39 * s,
                                         (y0 + 22 * float(i)) * s, v.channels[i], true,
                                         int32_t(i) == v.channelIndex);
      }
      b.frame.h = std::max(b.frame.h, (y0 + 22 * float(m)) * s);
      rateY = shortcuts ? 206 : -1;  // without the shortcut art the list takes its place
    }
  }
  if (rateY >= 0) FrameRateLine(hud, v, mid, rateY * s);
  Centred(hud, hud.clientFont, v.observerText, mid, (shortcuts ? 222 : 176) * s, kWhite);
  hud.FlushText(view, shaders);
}

void ClassicFolded(Hud& hud, uint16_t view, const HudShaders& shaders, float W,
                   const MinimapView& v, MinimapButtons& b, const MinimapLook& look,
                   MinimapSide& side) {
  const float s = hud.uiScale, left = W - 132 * s;
  b.frame = {left, 0, 132 * s, 48 * s};
  b.open = SpriteButton(hud, view, shaders, "minimap/minimap_open_default", left + 100 * s, 4 * s);
  DrawMinimapSide(hud, view, shaders, left, 0, true, look, side);
  if (v.fpsText.empty()) return;
  Centred(hud, hud.clientFont, v.fpsText, W - 34 * s, 56 * s, 0xA0FFA0);
  Centred(hud, hud.clientFont, v.pingText, W - 34 * s, 72 * s, v.pingColour);
  hud.FlushText(view, shaders);
}

// Design units: u pixels each; x positions are from the minimap's left edge L.
struct Design {
  Hud& hud;
  uint16_t view;
  const HudShaders& shaders;
  float u, L;

  Box At(float x, float y, float w, float h) const { return {(L + x) * u, y * u, w * u, h * u}; }
  // A kit picture as a square centred on (x, y); the 44-unit hit box, empty without the art.
  Box Button(const std::string& name, float x, float y, float size) const {
    const ScreenImage& picture = hud.Icon("ui/hud/" + name);
    if (picture.texture == kNoPicture) return {};
    hud.Image(view, shaders, picture, At(x - size / 2, y - size / 2, size, size), kWhole, 1,
              false);
    return At(x - 22, y - 22, 44, 44);
  }
  void Draw(const std::string& name, const Box& box, float alpha) const {
    Picture(hud, view, shaders, name, box, alpha);
  }
  // A kit picture turned clockwise by `degrees` on a square centred on the pixel point.
  void Turned(const std::string& name, float px, float py, float side, float degrees) const {
    const float white[4] = {1, 1, 1, 1};
    hud.ImageTurned(view, shaders, hud.Icon(name), {px - side / 2, py - side / 2, side, side},
                    kWhole, degrees, white);
  }
};

// The plate under the map: caps of 6 of its 120 design units kept, the middle stretched.
void Plate(const Design& d, const Box& box) {
  d.hud.FillBar(d.view, d.shaders, d.hud.Icon("ui/hud/map_plate"), box, 1, 6, 120, 1);
}

void DesignDial(const Design& d, const MinimapView& v, double t) {
  const MinimapView::TempleDial& dial = v.dial;
  const float cx = d.L + 132, cy = 76;
  d.Draw("ui/hud/zodiac_dial", d.At(68, 12, 128, 128), 1);
  if (dial.timeLeft > 0.004f) {
    const float A = 360 * std::min(dial.timeLeft, 1.0f);
    std::vector<std::array<float, 4>> pie;
    pie.push_back({cx * d.u, cy * d.u, 0.5f, 0.5f});
    auto add = [&](float a) {
      const float r = (a - 90) * kPi / 180, co = std::cos(r), si = std::sin(r);
      pie.push_back({(cx + 64 * co) * d.u, (cy + 64 * si) * d.u, 0.5f + 0.5f * co,
                     0.5f + 0.5f * si});
    };
    for (int a = 0; float(a) < A; a += 6) add(float(a));
    add(A);
    std::string arc = "ui/hud/zodiac_arc";
    float alpha = 0.9f;
    if (dial.urgent) {
      if (HasIcon(d.hud, "ui/hud/zodiac_arc_red")) arc = "ui/hud/zodiac_arc_red";
      alpha = 0.6f + 0.4f * float(0.5 + 0.5 * std::sin(2 * kPi * t / 0.8));
    }
    d.hud.Fan(d.view, d.shaders, d.hud.Icon(arc), pie, alpha);
  }
  for (int i = 0; i < 12; ++i) {
    const float r = (30.0f * float(i) - 90) * kPi / 180;
    const float px = cx + 42.25f * std::cos(r), py = cy + 42.25f * std::sin(r);
    if (i == dial.signIndex) {
      const float glow = 0.55f + 0.45f * float(0.5 + 0.5 * std::sin(2 * kPi * t / 1.6));
      d.Draw("ui/hud/auto_glow", {(px - 13) * d.u, (py - 13) * d.u, 26 * d.u, 26 * d.u}, glow);
    }
    const std::string sign = "icon/item/" + std::to_string(33001 + i);
    if (!HasIcon(d.hud, sign)) continue;
    const float side = i == dial.signIndex ? 15 : 12.5f;
    const float alpha = dial.signIndex == -1 ? 0.85f : i == dial.signIndex ? 1 : 0.45f;
    d.Draw(sign, {(px - side / 2) * d.u, (py - side / 2) * d.u, side * d.u, side * d.u}, alpha);
  }
  if (HasIcon(d.hud, "ui/hud/zodiac_bead"))
    d.Draw("ui/hud/zodiac_bead", d.At(72.7f, 107.3f, 28, 28), 1);
  auto fits = [&](const std::u32string& text) {
    return d.hud.Width(kSmallFont, text) <= 29 * d.u;
  };
  Centred(d.hud, kSmallFont, fits(dial.floorText) ? dial.floorText : dial.floorShort, cx * d.u,
          59.5f * d.u, 0xFFD278);
  Centred(d.hud, kDialFont, dial.timeText, cx * d.u, 75.625f * d.u,
          dial.urgent ? 0xFF7060 : kWhite);
  Centred(d.hud, kSmallFont, fits(dial.nextText) ? dial.nextText : dial.nextShort, cx * d.u,
          91.75f * d.u, 0xD8CFC0);
  Centred(d.hud, kSmallFont, dial.beadText, (d.L + 86.7f) * d.u, 121.3f * d.u, kWhite);
}

void DesignMap(const Design& d, const MinimapView& v, double t, float scale) {
  const float u = d.u, cx = (d.L + 132) * u, cy = 76 * u, k = 52 * u / 62;
  DrawTiles(d.hud, d.view, d.shaders, v, cx, cy, 52 * u, k);
  d.hud.DrawSpriteTurned(d.view, d.shaders, "minimap_camera", cx, cy, v.cameraAngle, k / scale,
                         1);
  for (const MinimapView::Mark& m : v.marks) {
    const float qx = cx + m.x * k, qy = cy + m.y * k;
    if (m.kind == 6) {
      DrawLandFlag(d.hud, d.view, d.shaders, qx, qy, 14 * u);
    } else if (m.kind >= 0 && m.kind <= 5) {
      const MarkPicture& p = kMarks[size_t(m.kind)];
      const float side = p.side * u;
      d.Draw(p.name, {qx - side / 2, qy - side / 2, side, side}, 1);
    }
  }
  d.hud.shapes.Flush(d.view, d.shaders.shapesProgram);
  for (const MinimapView::Mark& m : v.questMarks) {
    if (m.kind == 1) {
      const float theta = std::atan2(m.x, -m.y);
      d.Turned("ui/hud/quest_edge_arrow", cx + std::sin(theta) * 45 * u,
               cy - std::cos(theta) * 45 * u, 16 * u, theta * 180 / kPi);
      continue;
    }
    const float qx = cx + m.x * k, qy = cy + m.y * k;
    const float phi = float(t / 1.2 - std::floor(t / 1.2));
    const float ring = (0.6f + 0.8f * phi) * 30 * u;
    d.Draw("ui/hud/quest_ring", {qx - ring / 2, qy - ring / 2, ring, ring}, 0.75f * (1 - phi));
    const char* target =
        std::fmod(t, 0.8) >= 0.4 ? "ui/hud/quest_target_b" : "ui/hud/quest_target_a";
    d.Draw(target, {qx - 9 * u, qy - 9 * u, 18 * u, 18 * u}, 1);
  }
  d.Turned("ui/hud/mark_player", cx, cy, 12 * u, v.playerHeading);
  d.Draw("ui/hud/map_frame", d.At(72, 16, 120, 120), 1);
}

// The side buttons' 36-unit HUD boxes on the circle around the map.
Box SideBox(const Design& d, const Box& hit, float x, float y) {
  return hit.w > 0 ? d.At(x - 18, y - 18, 36, 36) : Box{};
}

void DesignOpen(const Design& d, const MinimapView& v, MinimapButtons& b, const MinimapLook& look,
                MinimapSide& side, float scale) {
  b.frame = look.onOwnLand ? d.At(0, 0, 208, 184) : d.At(52, 0, 156, 184);
  const bool dialArt = HasIcon(d.hud, "ui/hud/zodiac_dial");
  if (v.dial.shown && dialArt) b.dial = d.At(102, 46, 60, 60);
  b.dialDrawn = v.dial.expanded && dialArt;
  if (b.dialDrawn)
    DesignDial(d, v, look.now);
  else
    DesignMap(d, v, look.now, scale);
  Plate(d, d.At(72, 140, 120, 18));
  b.close = d.Button("map_fold", 175.8f, 32.2f, 28);
  if (!b.dialDrawn) {
    if (v.attentionPulse > 0)
      d.Draw("ui/hud/auto_glow", d.At(150.8f, 94.8f, 50, 50), v.attentionPulse);
    b.atlas = d.Button("map_atlas", 175.8f, 119.8f, 28);
    b.zoomIn = d.Button("map_zoom_in", 78.3f, 45, 28);
    b.zoomOut = d.Button("map_zoom_out", 78.3f, 107, 28);
  }
  const float sx = 105.79768f, sy = 19.808916f, hx = 142.76622f, hy = 14.941924f;
  const float mx = 70, my = 75.99999f;
  side.system = SideBox(d, d.Button("map_system", sx, sy, 28), sx, sy);
  side.character = SideBox(d, d.Button("map_character", hx, hy, 28), hx, hy);
  side.community = SideBox(d, d.Button("map_community", mx, my, 28), mx, my);
  side.build = {};
  if (look.onOwnLand) {
    side.build = d.Button("map_system", 34, 34, 36);
    d.Draw("ui/hud/char_plus", d.At(23, 23, 22, 22), 1);
    Centred(d.hud, d.hud.clientFont, U"Construir", (d.L + 34) * d.u, 58 * d.u, 0xFFE8B0);
  }
  const float mid = (d.L + 132) * d.u;
  if (b.dialDrawn) {
    Centred(d.hud, d.hud.clientFont, v.dial.taskText, mid, 149 * d.u, 0xFFD278);
  } else {
    Centred(d.hud, d.hud.clientFont, v.connectionName, mid, 149 * d.u, 0xFFF1D6);
    if (v.channels.size() >= 2) {
      b.channelArea = d.At(72, 136, 120, 26);
      if (v.channelListOpen) {
        const size_t m = std::min<size_t>(v.channels.size(), 8);
        for (size_t i = 0; i < m; ++i) {
          b.channels[i] = d.At(80, 162 + 24 * float(i), 104, 22);
          const bool current = int32_t(i) == v.channelIndex;
          d.hud.shapes.RoundRect(b.channels[i], 6 * d.u,
                                 Paint{current ? 0x3A5A2Au : 0x1C140Cu, 0.88f}, 0, Paint{});
        }
        d.hud.shapes.Flush(d.view, d.shaders.shapesProgram);
        for (size_t i = 0; i < m; ++i) {
          const Box& c = b.channels[i];
          Centred(d.hud, d.hud.clientFont, v.channels[i], c.x + c.w / 2, c.y + c.h / 2,
                  int32_t(i) == v.channelIndex ? 0xC8FFA0 : 0xFFF1D6);
        }
        b.frame.h = std::max(b.frame.h, (162 + 24 * float(m)) * d.u);
        d.hud.FlushText(d.view, d.shaders);
        return;
      }
    }
    if (!v.fpsText.empty()) {
      Centred(d.hud, d.hud.clientFont, v.fpsText, mid, 168 * d.u, 0xA0FFA0);
      Centred(d.hud, d.hud.clientFont, v.pingText, mid, 184 * d.u, v.pingColour);
    }
  }
  d.hud.FlushText(d.view, d.shaders);
}

void DesignFolded(const Design& d, const MinimapView& v, MinimapButtons& b,
                  const MinimapLook& look, MinimapSide& side) {
  b.frame = d.At(104, 0, 104, 80);
  b.open = d.Button("map_folded", 172, 36, 40);
  const char* names[3] = {"map_system", "map_character", "map_community"};
  Box* boxes[3] = {&side.system, &side.character, &side.community};
  for (int i = 0; i < 3; ++i)
    *boxes[i] = d.Button(names[i], 126 - 44 * float(i % 2), 34 + 44 * float(i / 2), 36);
  side.build = {};
  if (look.onOwnLand) {
    side.build = d.Button("map_system", 82, 78, 36);
    d.Draw("ui/hud/char_plus", d.At(71, 67, 22, 22), 1);
    Centred(d.hud, d.hud.clientFont, U"Construir", (d.L + 82) * d.u, 102 * d.u, 0xFFE8B0);
  }
  if (!v.fpsText.empty()) {
    Centred(d.hud, d.hud.clientFont, v.fpsText, (d.L + 172) * d.u, 66 * d.u, 0xA0FFA0);
    Centred(d.hud, d.hud.clientFont, v.pingText, (d.L + 172) * d.u, 82 * d.u, v.pingColour);
  }
  d.hud.FlushText(d.view, d.shaders);
}

}  // namespace

void DrawStudioMinimap(MinimapState& m, const WindowContext& c) {
  if (!c.hud || !c.shaders) return;
  MinimapView view;
  view.connectionName = U"Wexana2 CH1";
  MinimapSide side;
  DrawMinimap(*c.hud, c.view, *c.shaders, c.width, c.height, view, m.buttons,
              MinimapLook{0, false, c.now}, side);
}

void DrawMinimap(Hud& hud, uint16_t view, const HudShaders& shaders, float screenWidth,
                 float screenHeight, const MinimapView& v, MinimapButtons& b,
                 const MinimapLook& look, MinimapSide& side) {
  b = {};
  side = {};
  if (look.panelStyle == 0 && HasIcon(hud, "ui/hud/map_frame")) {
    DrawDesignMinimap(hud, view, shaders, screenWidth, screenHeight, v, b, look, side);
    return;
  }
  DrawClassicMinimap(hud, view, shaders, screenWidth, v, b, look, side);
}

void DrawClassicMinimap(Hud& hud, uint16_t view, const HudShaders& shaders, float screenWidth,
                        const MinimapView& v, MinimapButtons& b, const MinimapLook& look,
                        MinimapSide& side) {
  if (v.open)
    ClassicOpen(hud, view, shaders, screenWidth, v, b, look, side);
  else
    ClassicFolded(hud, view, shaders, screenWidth, v, b, look, side);
}

void DrawDesignMinimap(Hud& hud, uint16_t view, const HudShaders& shaders, float screenWidth,
                       float screenHeight, const MinimapView& v, MinimapButtons& b,
                       const MinimapLook& look, MinimapSide& side) {
  const float u = KitUnit(screenHeight);
  const Design d{hud, view, shaders, u, screenWidth / u - 208};
  if (v.open)
    DesignOpen(d, v, b, look, side, hud.uiScale);
  else
    DesignFolded(d, v, b, look, side);
}

void DrawMinimapSide(Hud& hud, uint16_t view, const HudShaders& shaders, float x, float y,
                     bool folded, const MinimapLook& look, MinimapSide& side) {
  if (look.panelStyle != 0) return;
  const float s = hud.uiScale;
  auto box = [&](float ox, float oy, float fx, float fy) {
    return folded ? Box{x + fx * s, y + fy * s, 30 * s, 30 * s}
                  : Box{x + ox * s, y + oy * s, 30 * s, 30 * s};
  };
  const Box system = box(-13, 28, 68, 4);
  side.system = {};
  if (HasIcon(hud, "ui/mobile/system_n")) {
    Picture(hud, view, shaders, "ui/mobile/system_n", system, 1);
    side.system = system;
  }
  // Sprites a half texel inside their rectangle, so neighbours on the sheet do not bleed in.
  auto sprite = [&](const std::string& name, const Box& at) -> Box {
    const Hud::Sprite* p = LoadedSprite(hud, name);
    if (!p || p->w <= 0 || p->h <= 0) return {};
    const float du = (p->uMax - p->uMin) / p->w / 2, dv = (p->vMax - p->vMin) / p->h / 2;
    const float uv[4] = {p->uMin + du, p->vMin + dv, p->uMax - du, p->vMax - dv};
    hud.Image(view, shaders, hud.PictureOf(*p), at, uv, 1, false);
    return at;
  };
  side.character = sprite("game/taskbar/character_button_01", box(-16, 59, 68, 37));
  side.community = sprite("game/taskbar/community_button_01", box(-6, 90, 68, 71));
}

void DrawLandFlag(Hud& hud, uint16_t view, const HudShaders& shaders, float x, float y,
                  float size) {
  const Box box{x - size / 2, y - size / 2, size, size};
  if (HasIcon(hud, "ui/hud/guild_land_flag")) {
    Picture(hud, view, shaders, "ui/hud/guild_land_flag", box, 1);
    return;
  }
  if (const Hud::Sprite* sprite = hud.FindSprite("minimap/guildarea01")) {
    const float uv[4] = {sprite->uMin, sprite->vMin, sprite->uMax, sprite->vMax};
    hud.Image(view, shaders, hud.PictureOf(*sprite), box, uv, 1, false);
  }
}

std::vector<std::array<float, 4>> ClipDiscToTile(float cx, float cy, float radius,
                                                 const Box& tile, const ScreenImage& picture) {
  using Point = std::array<float, 4>;
  std::vector<Point> poly;
  for (int i = 0; i < 48; ++i) {
    const double a = double(i) * 7.5 * 3.14159265358979323846 / 180;
    poly.push_back({cx + radius * float(std::cos(a)), cy + radius * float(std::sin(a)), 0, 0});
  }
  // One side at a time: keep the inside points and the crossings of every edge
  // that crosses the side (axis 0 x, 1 y; keep >= limit when `low`).
  auto clip = [&](int axis, float limit, bool low) {
    std::vector<Point> out;
    auto inside = [&](const Point& p) { return low ? p[axis] >= limit : p[axis] <= limit; };
    for (size_t i = 0; i < poly.size(); ++i) {
      const Point& a = poly[i];
      const Point& b = poly[(i + 1) % poly.size()];
      const bool ia = inside(a), ib = inside(b);
      if (ia) out.push_back(a);
      if (ia != ib) {
        const float f = (limit - a[axis]) / (b[axis] - a[axis]);
        Point c{a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f, 0, 0};
        c[size_t(axis)] = limit;
        out.push_back(c);
      }
    }
    poly.swap(out);
  };
  clip(0, tile.x, true);
  clip(0, tile.x + tile.w, false);
  clip(1, tile.y, true);
  clip(1, tile.y + tile.h, false);
  if (poly.size() < 3) return {};
  for (Point& p : poly) {
    const float fx = tile.w != 0 ? (p[0] - tile.x) / tile.w : 0;
    const float fy = tile.h != 0 ? (p[1] - tile.y) / tile.h : 0;
    p[2] = picture.uMin + (picture.uMax - picture.uMin) * fx;
    p[3] = picture.vMin + (picture.vMax - picture.vMin) * fy;
  }
  return poly;
}

}  // namespace r6m
