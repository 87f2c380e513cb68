// The minimap's kit look, from the pictures "ui/hud/...": the map disc or
// the temple dial in its frame, the round buttons around it, and the folded
// corner. Every box was emptied by DrawMinimap; a control whose art is missing
// keeps it empty.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/look.h"
#include "ui/hud/minimap.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/hud.h"
#include "ui/kit/hud_shaders.h"
#include "base/math_constants.h"

namespace r6m {

namespace {

// The dial's time uses the first; the floor, next-floor and bead texts use the second, whose
// widths DesignDial measures.
constexpr Hud::FontId kDialFont = 3, kSmallFont = 8;

// The side is in design units. The table below is indexed directly by mark kind, so its order must
// follow kinds 0 to 5; land flags, kind 6, are drawn apart.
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

// Design units: u pixels each; x positions are from the minimap's left edge L.
struct Design {
  Hud& hud;
  uint16_t view;
  const HudShaders& shaders;
  // L is in design units, not pixels: a pixel x is (L + x) * u. At and Button take design units,
  // while Draw, Centred and Turned take pixels.
  float u, L;

  Box At(float x, float y, float w, float h) const { return UnitPlace{L, 0, u}.At(x, y, w, h); }
  // A kit picture as a square centred on (x, y); the 44-unit hit box, empty without the art.
  Box Button(const std::string& name, float x, float y, float size) const {
    const ScreenImage& picture = hud.Icon("ui/hud/" + name);
    if (picture.texture == kNoPicture) return {};
    hud.Image(view, shaders, picture, At(x - size / 2, y - size / 2, size, size), kWholePicture, 1,
              false);
    // The hit box does not follow the drawn size: a 28-unit picture can be pressed 8 units beyond
    // each edge.
    return At(x - 22, y - 22, 44, 44);
  }
  void Draw(const std::string& name, const Box& box, float alpha) const {
    hud.DrawPicture(view, shaders, name, box, alpha);
  }
  void Centred(Hud::FontId font, const std::u32string& text, float x, float y,
               uint32_t colour) const {
    if (!text.empty()) hud.TextCentred(font, text, x, y, colour, true);
  }
  // A kit picture turned clockwise by `degrees` on a square centred on the pixel point.
  void Turned(const std::string& name, float px, float py, float side, float degrees) const {
    const float white[4] = {1, 1, 1, 1};
    hud.ImageTurned(view, shaders, hud.Icon(name), {px - side / 2, py - side / 2, side, side},
                    kWholePicture, degrees, white);
  }
};

// The plate under the map: caps of 6 of its 120 design units kept, the middle stretched.
void Plate(const Design& d, const Box& box) {
  d.hud.FillBar(d.view, d.shaders, d.hud.Icon("ui/hud/map_plate"), box, 1, 6, 120, 1);
}

void DesignDial(const Design& d, const MinimapView& v, double t) {
  const MinimapView::TempleDial& dial = v.dial;
  // Unlike in DesignMap, this centre is in design units and is multiplied by u at each use.
  const float cx = d.L + 132, cy = 76;
  d.Draw("ui/hud/zodiac_dial", d.At(68, 12, 128, 128), 1);
  // The remaining time is a share of the full turn; slivers under about 1.5 degrees are not drawn.
  if (dial.timeLeft > 0.004f) {
    const float A = 360 * std::min(dial.timeLeft, 1.0f);
    std::vector<std::array<float, 4>> pie;
    // The fan starts at the centre of both the dial and the arc picture.
    pie.push_back({cx * d.u, cy * d.u, 0.5f, 0.5f});
    auto add = [&](float a) {
      // Angles run clockwise from the top: 90 becomes 0 radians, the right-hand side. Picture
      // coordinates follow the same circle, so the wedge uncovers the arc picture without
      // stretching it.
      const float r = (a - 90) * kPi / 180, co = std::cos(r), si = std::sin(r);
      pie.push_back({(cx + 64 * co) * d.u, (cy + 64 * si) * d.u, 0.5f + 0.5f * co,
                     0.5f + 0.5f * si});
    };
    // Steps of 6 degrees, then the exact end. For a quarter left, A is 90: points at 0 to 84, then
    // 90. The strict comparison keeps the end from being added twice.
    for (int a = 0; float(a) < A; a += 6) add(float(a));
    add(A);
    std::string arc = "ui/hud/zodiac_arc";
    float alpha = 0.9f;
    if (dial.urgent) {
      if (HasPicture(d.hud, "ui/hud/zodiac_arc_red")) arc = "ui/hud/zodiac_arc_red";
      // Pulses between 0.6 and 1 every 0.8 seconds, also when the red picture is missing and the
      // ordinary arc stays.
      alpha = 0.6f + 0.4f * float(0.5 + 0.5 * std::sin(2 * kPi * t / 0.8));
    }
    d.hud.Fan(d.view, d.shaders, d.hud.Icon(arc), pie, alpha);
  }
  for (int i = 0; i < 12; ++i) {
    // Twelve signs 30 degrees apart, clockwise with index 0 at the top, so index 3 is on the
    // right.
    const float r = (30.0f * float(i) - 90) * kPi / 180;
    const float px = cx + 42.25f * std::cos(r), py = cy + 42.25f * std::sin(r);
    if (i == dial.signIndex) {
      // Drawn before the sign so that the halo lies behind it; swings between 0.55 and 1 every 1.6
      // seconds.
      const float glow = 0.55f + 0.45f * float(0.5 + 0.5 * std::sin(2 * kPi * t / 1.6));
      d.Draw("ui/hud/auto_glow", {(px - 13) * d.u, (py - 13) * d.u, 26 * d.u, 26 * d.u}, glow);
    }
    const std::string sign = "icon/item/" + std::to_string(33001 + i);
    if (!HasPicture(d.hud, sign)) continue;
    const float side = i == dial.signIndex ? 15 : 12.5f;
    // Without a current sign all twelve are equally bright; with one, it is opaque and larger
    // while the others fade.
    const float alpha = dial.signIndex == -1 ? 0.85f : i == dial.signIndex ? 1 : 0.45f;
    d.Draw(sign, {(px - side / 2) * d.u, (py - side / 2) * d.u, side * d.u, side * d.u}, alpha);
  }
  if (HasPicture(d.hud, "ui/hud/zodiac_bead"))
    d.Draw("ui/hud/zodiac_bead", d.At(72.7f, 107.3f, 28, 28), 1);
  // Texts wider than 29 units give way to their short forms, which are not measured again.
  auto fits = [&](const std::u32string& text) {
    return d.hud.Width(kSmallFont, text) <= 29 * d.u;
  };
  d.Centred(kSmallFont, fits(dial.floorText) ? dial.floorText : dial.floorShort, cx * d.u,
            59.5f * d.u, 0xFFD278);
  d.Centred(kDialFont, dial.timeText, cx * d.u, 75.625f * d.u, dial.urgent ? 0xFF7060 : kWhite);
  d.Centred(kSmallFont, fits(dial.nextText) ? dial.nextText : dial.nextShort, cx * d.u,
            91.75f * d.u, 0xD8CFC0);
  // The centre of the bead picture above: 72.7 + 14 and 107.3 + 14.
  d.Centred(kSmallFont, dial.beadText, (d.L + 86.7f) * d.u, 121.3f * d.u, kWhite);
}

void DesignMap(const Design& d, const MinimapView& v, double t, float scale) {
  // Here the centre is in pixels, and k is pixels per map unit: the 62 map units of the classic
  // disc fit a radius of 52 design units, so both looks show the same stretch of land.
  const float u = d.u, cx = (d.L + 132) * u, cy = 76 * u, k = 52 * u / 62;
  DrawMinimapTiles(d.hud, d.view, d.shaders, v, cx, cy, 52 * u, k);
  // The sprite already carries the HUD scale; dividing by it leaves k, so the camera picture
  // matches the disc.
  d.hud.DrawSpriteTurned(d.view, d.shaders, "minimap_camera", cx, cy, v.cameraAngle, k / scale,
                         1);
  for (const MinimapView::Mark& m : v.marks) {
    // Positions scale with the map factor k, but picture sizes with u.
    const float qx = cx + m.x * k, qy = cy + m.y * k;
    if (m.kind == 6) {
      DrawLandFlag(d.hud, d.view, d.shaders, qx, qy, 14 * u);
    } else if (m.kind >= 0 && m.kind <= 5) {
      // The range test above guards this index; a kind outside the table draws nothing.
      const MarkPicture& p = kMarks[size_t(m.kind)];
      const float side = p.side * u;
      d.Draw(p.name, {qx - side / 2, qy - side / 2, side, side}, 1);
    }
  }
  d.hud.shapes.Flush(d.view, d.shaders.shapesProgram);
  for (const MinimapView::Mark& m : v.questMarks) {
    if (m.kind == 1) {
      // The clockwise angle from the top, with y pointing down: a target at (64, 0) gives 90
      // degrees, which puts the arrow at the right rim, 45 units out, pointing outwards if its
      // picture points up.
      const float theta = std::atan2(m.x, -m.y);
      d.Turned("ui/hud/quest_edge_arrow", cx + std::sin(theta) * 45 * u,
               cy - std::cos(theta) * 45 * u, 16 * u, theta * 180 / kPi);
      continue;
    }
    const float qx = cx + m.x * k, qy = cy + m.y * k;
    // Runs from 0 to 1 every 1.2 seconds: the ring grows from 18 to 42 units while its opacity
    // falls from 0.75 to 0.
    const float phi = float(t / 1.2 - std::floor(t / 1.2));
    const float ring = (0.6f + 0.8f * phi) * 30 * u;
    d.Draw("ui/hud/quest_ring", {qx - ring / 2, qy - ring / 2, ring, ring}, 0.75f * (1 - phi));
    // The two pictures alternate every 0.4 seconds by the clock; the view's blink is not used in
    // this look.
    const char* target =
        std::fmod(t, 0.8) >= 0.4 ? "ui/hud/quest_target_b" : "ui/hud/quest_target_a";
    d.Draw(target, {qx - 9 * u, qy - 9 * u, 18 * u, 18 * u}, 1);
  }
  d.Turned("ui/hud/mark_player", cx, cy, 12 * u, v.playerHeading);
  // Last, so that the frame covers the disc's rim; its square is centred on the same point, (132,
  // 76).
  d.Draw("ui/hud/map_frame", d.At(72, 16, 120, 120), 1);
}

// The side buttons' 36-unit HUD boxes on the circle around the map.
Box SideBox(const Design& d, const Box& hit, float x, float y) {
  // The hit box from Button serves just as the sign that the art was drawn; the result is a
  // smaller box round the same centre.
  return hit.w > 0 ? d.At(x - 18, y - 18, 36, 36) : Box{};
}

void DesignOpen(const Design& d, const MinimapView& v, MinimapButtons& b, const MinimapLook& look,
                MinimapSide& side, float scale) {
  // On own land the frame reaches further left to take in the build button; the right edge stays
  // at 208 either way.
  b.frame = look.onOwnLand ? d.At(0, 0, 208, 184) : d.At(52, 0, 156, 184);
  const bool dialArt = HasPicture(d.hud, "ui/hud/zodiac_dial");
  if (v.dial.shown && dialArt) b.dial = d.At(102, 46, 60, 60);
  // An expanded dial without its art falls back to the map, and the flag records what was really
  // drawn.
  b.dialDrawn = v.dial.expanded && dialArt;
  if (b.dialDrawn)
    DesignDial(d, v, look.now);
  else
    DesignMap(d, v, look.now, scale);
  Plate(d, d.At(72, 140, 120, 18));
  b.close = d.Button("map_fold", 175.8f, 32.2f, 28);
  // The dial has no atlas or zoom controls, so their boxes stay empty while it shows.
  if (!b.dialDrawn) {
    // Centred on the atlas button and drawn before it, so the glow lies behind.
    if (v.attentionPulse > 0)
      d.Draw("ui/hud/auto_glow", d.At(150.8f, 94.8f, 50, 50), v.attentionPulse);
    b.atlas = d.Button("map_atlas", 175.8f, 119.8f, 28);
    b.zoomIn = d.Button("map_zoom_in", 78.3f, 45, 28);
    b.zoomOut = d.Button("map_zoom_out", 78.3f, 107, 28);
  }
  // These centres lie 62 units from the map's centre, like the fold, atlas and zoom buttons;
  // moving one should keep that distance.
  const float sx = 105.79768f, sy = 19.808916f, hx = 142.76622f, hy = 14.941924f;
  const float mx = 70, my = 75.99999f;
  side.system = SideBox(d, d.Button("map_system", sx, sy, 28), sx, sy);
  side.character = SideBox(d, d.Button("map_character", hx, hy, 28), hx, hy);
  side.community = SideBox(d, d.Button("map_community", mx, my, 28), mx, my);
  side.build = {};
  if (look.onOwnLand) {
    side.build = d.Button("map_system", 34, 34, 36);
    d.Draw("ui/hud/char_plus", d.At(23, 23, 22, 22), 1);
    d.Centred(d.hud.clientFont, U"Construir", (d.L + 34) * d.u, 58 * d.u, 0xFFE8B0);
  }
  const float mid = (d.L + 132) * d.u;
  if (b.dialDrawn) {
    d.Centred(d.hud.clientFont, v.dial.taskText, mid, 149 * d.u, 0xFFD278);
  } else {
    d.Centred(d.hud.clientFont, v.connectionName, mid, 149 * d.u, 0xFFF1D6);
    if (v.channels.size() >= 2) {
      b.channelArea = d.At(72, 136, 120, 26);
      if (v.channelListOpen) {
        const size_t m = std::min<size_t>(v.channels.size(), 8);
        for (size_t i = 0; i < m; ++i) {
          // Rows are 22 high and 24 apart, so the third starts at 210.
          b.channels[i] = d.At(80, 162 + 24 * float(i), 104, 22);
          const bool current = int32_t(i) == v.channelIndex;
          d.hud.shapes.RoundRect(b.channels[i], 6 * d.u,
                                 Paint{current ? 0x3A5A2Au : 0x1C140Cu, 0.88f}, 0, Paint{});
        }
        // All the row plates go out before the labels are flushed, or they could cover the text.
        d.hud.shapes.Flush(d.view, d.shaders.shapesProgram);
        for (size_t i = 0; i < m; ++i) {
          const Box& c = b.channels[i];
          d.Centred(d.hud.clientFont, v.channels[i], c.x + c.w / 2, c.y + c.h / 2,
                    int32_t(i) == v.channelIndex ? 0xC8FFA0 : 0xFFF1D6);
        }
        // Five channels end at 162 + 120 = 282, so the frame grows from 184 to that.
        b.frame.h = std::max(b.frame.h, (162 + 24 * float(m)) * d.u);
        // The list takes the place of the rate and ping, hence the early return; the text must be
        // flushed here because the last flush is skipped.
        d.hud.FlushText(d.view, d.shaders);
        return;
      }
    }
    if (!v.fpsText.empty()) {
      d.Centred(d.hud.clientFont, v.fpsText, mid, 168 * d.u, 0xA0FFA0);
      d.Centred(d.hud.clientFont, v.pingText, mid, 184 * d.u, v.pingColour);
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
  // Fills a square of 44-unit cells: system at (126, 34), character at (82, 34), community at
  // (126, 78). The hit boxes are 44 wide too, so they touch without overlapping.
  for (int i = 0; i < 3; ++i)
    *boxes[i] = d.Button(names[i], 126 - 44 * float(i % 2), 34 + 44 * float(i / 2), 36);
  side.build = {};
  if (look.onOwnLand) {
    // The fourth cell of that square, left free by the loop.
    side.build = d.Button("map_system", 82, 78, 36);
    d.Draw("ui/hud/char_plus", d.At(71, 67, 22, 22), 1);
    d.Centred(d.hud.clientFont, U"Construir", (d.L + 82) * d.u, 102 * d.u, 0xFFE8B0);
  }
  if (!v.fpsText.empty()) {
    d.Centred(d.hud.clientFont, v.fpsText, (d.L + 172) * d.u, 66 * d.u, 0xA0FFA0);
    d.Centred(d.hud.clientFont, v.pingText, (d.L + 172) * d.u, 82 * d.u, v.pingColour);
  }
  d.hud.FlushText(d.view, d.shaders);
}

}  // namespace

void DrawDesignMinimap(Hud& hud, uint16_t view, const HudShaders& shaders, float screenWidth,
                       float screenHeight, const MinimapView& v, MinimapButtons& b,
                       const MinimapLook& look, MinimapSide& side) {
  const float u = KitUnit(screenHeight);
  // The layout is 208 units wide and ends at the screen's right edge: with width 1920 and u 1.5, L
  // is 1280 - 208 = 1072.
  const Design d{hud, view, shaders, u, screenWidth / u - 208};
  if (v.open)
    DesignOpen(d, v, b, look, side, hud.uiScale);
  else
    DesignFolded(d, v, b, look, side);
}

}  // namespace r6m
