// The minimap's look choice and its classic look, from the sprite sheet and
// vector marks (the kit look is in minimap_kit_draw.cpp). Every box of the
// buttons is emptied first; a control whose art is missing keeps it empty.
#include <algorithm>
#include <cmath>

#include "app/hud/window_context.h"
#include "ui/hud/minimap.h"
#include "ui/kit/hud.h"
#include "ui/kit/hud_shaders.h"
#include "ui/layouts/look_chooser.h"

namespace r6m {

namespace {


// A sprite whose picture loads; null otherwise.
const Hud::Sprite* LoadedSprite(Hud& hud, const std::string& name) {
  const Hud::Sprite* sprite = hud.FindSprite(name);
  // A name on the sheet is not enough: its picture may still fail to load, and callers take a
  // non-null result as leave to give the control a box.
  if (!sprite || hud.PictureOf(*sprite).texture == kNoPicture) return nullptr;
  return sprite;
}

// A classic button: the sprite at its size from its top-left corner; its box,
// empty when the art is missing.
Box SpriteButton(Hud& hud, uint16_t view, const HudShaders& shaders, const std::string& name,
                 float x, float y) {
  // Tested before drawing, because the box returned here becomes the control's hit box and must be
  // empty when no art shows.
  if (!LoadedSprite(hud, name)) return {};
  return hud.DrawSprite(view, shaders, name, x, y, 1, 1);
}

void Centred(Hud& hud, Hud::FontId font, const std::u32string& text, float x, float y,
             uint32_t colour) {
  // Text calls take no view, so nothing is submitted until the caller's FlushText; x and y are
  // pixels already scaled.
  if (!text.empty()) hud.TextCentred(font, text, x, y, colour, true);
}

// The frame-rate line: the rate, then " | " and the ping, centred as one line.
void FrameRateLine(Hud& hud, const MinimapView& v, float centre, float y) {
  // The ping is only an appendix to the rate: without a rate the line is left out, even when a
  // ping is known.
  if (v.fpsText.empty()) return;
  const Hud::FontId f = hud.clientFont;
  const std::u32string bar = v.pingText.empty() ? U"" : U" | ";
  // The three pieces are measured together and then drawn left to right. With widths 40, 12 and 28
  // the total is 80, so the rate starts at centre - 40, the bar at centre and the ping at centre +
  // 12.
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
  // Offsets below are classic pixels times the HUD scale, measured from the left edge. On a screen
  // 1920 wide at scale 1, left is 1784 and the disc's centre is (1852, 69).
  const float s = hud.uiScale, left = W - 136 * s;
  b.frame = {left, 0, 136 * s, 137 * s};
  const float cx = left + 68 * s, cy = 69 * s;
  // One map unit is s pixels in this look, so the marks below use the same factor as the tiles; a
  // different one would shift them against the terrain.
  DrawMinimapTiles(hud, view, shaders, v, cx, cy, 62 * s, s);
  hud.DrawSpriteTurned(view, shaders, "minimap_camera", cx, cy, v.cameraAngle, 1, 1);
  // The marks' rounded squares are discs; as dots they cost a software
  // rasteriser one primitive each instead of a polygon's triangles.
  for (const MinimapView::Mark& m : v.marks) {
    // Land flags are pictures, not dots; they wait for the second pass so that they come after the
    // flushed dots.
    if (m.kind == 6) continue;
    hud.dots.Add(cx + m.x * s, cy + m.y * s, 2 * s, Paint{m.colour, 1});
  }
  // The queued marks go out here, before the flags, quest marks and player mark that belong above
  // them.
  hud.shapes.Flush(view, shaders.shapesProgram);
  hud.dots.Flush(view, shaders.dotsProgram);
  for (const MinimapView::Mark& m : v.marks) {
    if (m.kind == 6) DrawLandFlag(hud, view, shaders, cx + m.x * s, cy + m.y * s, 10 * s);
  }
  for (const MinimapView::Mark& m : v.questMarks) {
    if (m.kind == 1) continue;  // outside the circle: nothing in this look
    const char* mark = v.blink == 0 ? "minimap/targetmark01" : "minimap/targetmark02";
    hud.DrawSpriteTurned(view, shaders, mark, cx + m.x * s, cy + m.y * s, 0, 1, 1);
  }
  hud.DrawSpriteTurned(view, shaders, "minimap/playermark", cx, cy, v.playerHeading, 1, 1);
  // The frame comes after everything inside the disc, so it overlaps marks that reach the rim; the
  // buttons follow because they sit on the frame.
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
  // This one sprite decides the whole layout below the map: with it come the clock lines, the
  // biologist and daily buttons and lower places for the rate, the observers and the list.
  const bool shortcuts = hud.FindSprite("game/minimapa/dungeon_0") != nullptr;
  // At most 8 channels get a row, the number of boxes in MinimapButtons; a higher limit here needs
  // a larger array there.
  const size_t n = v.channels.size(), m = std::min<size_t>(n, 8);
  if (shortcuts) {
    b.biologist =
        SpriteButton(hud, view, shaders, "game/minimapa/biolog_0", left + 15 * s, 105 * s);
    if (v.dailyState != 0) {
      // An open list pushes the daily button down by its rows plus 6. Three channels give 3 * 22 +
      // 6 = 72, so the button moves from 236 to 308, or from 252 to 324 when the observer line is
      // present. The condition must match the one that draws the list.
      const float h = v.channelListOpen && n >= 2 ? float(m) * 22 + 6 : 0;
      const Box box{left + 47 * s, (h + (v.observerText.empty() ? 236 : 252)) * s, 46 * s,
                    46 * s};
      // Centred under the button, 12 units below its lower edge (58 - 46).
      side.dailyX = box.x + 23 * s;
      side.dailyY = box.y + 58 * s;
      if (v.dailyState == 1) {
        // Swings between 0.1 and 1 about every two seconds. The halo is drawn before the button so
        // that it lies behind it, 12 units wider on each side.
        const float glow = 0.55f + 0.45f * float(std::sin(3.2 * look.now));
        hud.DrawPicture(view, shaders, "ui/hud/auto_glow",
                        {box.x - 12 * s, box.y - 12 * s, 70 * s, 70 * s}, glow);
      }
      if (HasPicture(hud, "ui/hud/daily_button")) {
        // With nothing to claim the button is dimmed but keeps its box, so it can still be
        // pressed.
        hud.DrawPicture(view, shaders, "ui/hud/daily_button", box, v.dailyState == 1 ? 1 : 0.6f);
        b.daily = box;
      }
      if (v.dailyState == 1)
        hud.DrawPicture(view, shaders, "ui/hud/btn_chat_badge",
                        {box.x + 32 * s, box.y - s, 14 * s, 14 * s}, 1);
    }
    Centred(hud, hud.clientFont, v.serverTimeLabel, mid, 166 * s, kWhite);
    Centred(hud, hud.clientFont, v.clockText, mid, 186 * s, kWhite);
  }
  Centred(hud, hud.clientFont, v.connectionName, mid, 146 * s, kWhite);

  // Below the clock lines, or directly under the connection name when they are absent; a negative
  // value leaves the line out.
  float rateY = shortcuts ? 206 : 160;
  // With a single channel there is nothing to choose, so neither the area nor the list gets a box,
  // even if the list is marked open.
  if (n >= 2) {
    b.channelArea = {left + 6 * s, 138 * s, 128 * s, 18 * s};
    if (v.channelListOpen) {
      // The list starts where the observer line would be, and 16 units lower when that line is
      // shown.
      const float y0 = shortcuts ? (v.observerText.empty() ? 222 : 238) : 158;
      for (size_t i = 0; i < m; ++i) {
        b.channels[i] = hud.ClientButton(view, shaders, "public/middle_button", left + 39 * s,
                                         (y0 + 22 * float(i)) * s, v.channels[i], true,
                                         int32_t(i) == v.channelIndex);
      }
      // The frame grows to cover the list but never shrinks: two channels starting at 158 end at
      // 202, which replaces the usual 137.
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
  // Only the rate and ping are text here, so without a rate there is nothing to flush.
  if (v.fpsText.empty()) return;
  // The folded corner is narrow, so rate and ping are stacked 16 units apart rather than joined as
  // in FrameRateLine.
  Centred(hud, hud.clientFont, v.fpsText, W - 34 * s, 56 * s, 0xA0FFA0);
  Centred(hud, hud.clientFont, v.pingText, W - 34 * s, 72 * s, v.pingColour);
  hud.FlushText(view, shaders);
}

}  // namespace

void DrawStudioMinimap(MinimapState& m, const WindowContext& c) {
  if (!c.hud || !c.shaders) return;
  // A fresh view, so the live one in the state is untouched; its defaults give an open map without
  // tiles or marks. The boxes do land in the state's buttons, while the side boxes are dropped on
  // return.
  MinimapView view;
  view.connectionName = U"Wexana2 CH1";
  MinimapSide side;
  DrawMinimap(*c.hud, c.view, *c.shaders, c.width, c.height, view, m.buttons,
              MinimapLook{0, false, c.now}, side);
}

void DrawMinimap(Hud& hud, uint16_t view, const HudShaders& shaders, float screenWidth,
                 float screenHeight, const MinimapView& v, MinimapButtons& b,
                 const MinimapLook& look, MinimapSide& side) {
  // Both looks set boxes just for what they draw. Without this reset a control from the previous
  // frame, or from the other look, would keep its old box.
  b = {};
  side = {};
  // Only the gauge panel style has the kit minimap beside it.
  if (ChooseLook(hud, {}, look.panelStyle == 0 ? "ui/hud/map_frame" : "") == Look::Kit) {
    DrawDesignMinimap(hud, view, shaders, screenWidth, screenHeight, v, b, look, side);
    return;
  }
  DrawClassicMinimap(hud, view, shaders, screenWidth, v, b, look, side);
}

void DrawClassicMinimap(Hud& hud, uint16_t view, const HudShaders& shaders, float screenWidth,
                        const MinimapView& v, MinimapButtons& b, const MinimapLook& look,
                        MinimapSide& side) {
  // No screen height is needed: this look scales by the HUD's own factor, while the kit look
  // derives its unit from the height.
  if (v.open)
    ClassicOpen(hud, view, shaders, screenWidth, v, b, look, side);
  else
    ClassicFolded(hud, view, shaders, screenWidth, v, b, look, side);
}

void DrawMinimapSide(Hud& hud, uint16_t view, const HudShaders& shaders, float x, float y,
                     bool folded, const MinimapLook& look, MinimapSide& side) {
  // For other panel styles the boxes stay as DrawMinimap emptied them.
  if (look.panelStyle != 0) return;
  const float s = hud.uiScale;
  // Each button has two places: (ox, oy) beside the open map, (fx, fy) in a column when folded.
  // Negative ox values put the open ones left of the map's edge: with x 1784 and scale 1 the
  // system button starts at 1771.
  auto box = [&](float ox, float oy, float fx, float fy) {
    return folded ? Box{x + fx * s, y + fy * s, 30 * s, 30 * s}
                  : Box{x + ox * s, y + oy * s, 30 * s, 30 * s};
  };
  const Box system = box(-13, 28, 68, 4);
  side.system = {};
  if (HasPicture(hud, "ui/mobile/system_n")) {
    hud.DrawPicture(view, shaders, "ui/mobile/system_n", system, 1);
    side.system = system;
  }
  // Sprites a half texel inside their rectangle, so neighbours on the sheet do not bleed in.
  auto sprite = [&](const std::string& name, const Box& at) -> Box {
    const Hud::Sprite* p = LoadedSprite(hud, name);
    // A zero size would divide by zero in the inset below.
    if (!p || p->w <= 0 || p->h <= 0) return {};
    // A sprite 32 wide on a sheet 512 wide spans 0.0625 of it; 0.0625 / 32 / 2 is half of 1/512,
    // the inset on each side.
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
  // Shared by both looks, which pass different sizes. The kit picture is preferred, then the
  // classic sprite; with neither, no flag is drawn.
  const Box box{x - size / 2, y - size / 2, size, size};
  if (HasPicture(hud, "ui/hud/guild_land_flag")) {
    hud.DrawPicture(view, shaders, "ui/hud/guild_land_flag", box, 1);
    return;
  }
  if (const Hud::Sprite* sprite = hud.FindSprite("minimap/guildarea01")) {
    const float uv[4] = {sprite->uMin, sprite->vMin, sprite->uMax, sprite->vMax};
    hud.Image(view, shaders, hud.PictureOf(*sprite), box, uv, 1, false);
  }
}

void DrawMinimapTiles(Hud& hud, uint16_t view, const HudShaders& shaders, const MinimapView& v,
                      float cx, float cy, float radius, float unit) {
  for (const MinimapView::Tile& tile : v.tiles) {
    // The corners are map units from the centre. With the centre at (1852, 69) and unit 1, a tile
    // from (-32, -32) to (32, 32) becomes the 64-pixel square at (1820, 37).
    const Box rect{cx + tile.near[0] * unit, cy + tile.near[1] * unit,
                   (tile.far[0] - tile.near[0]) * unit, (tile.far[1] - tile.near[1]) * unit};
    const auto points = ClipDiscToTile(cx, cy, radius, rect, tile.image);
    if (points.size() >= 3) hud.Fan(view, shaders, tile.image, points, 1);
  }
}

std::vector<std::array<float, 4>> ClipDiscToTile(float cx, float cy, float radius,
                                                 const Box& tile, const ScreenImage& picture) {
  using Point = std::array<float, 4>;
  // The circle is cut by the tile's four sides in turn. A convex shape stays convex under such
  // cuts, which lets the caller draw the result as a fan.
  std::vector<Point> poly;
  // 48 steps of 7.5 degrees make the full turn; the last point is at 352.5, and the wrap in the
  // clipping closes the ring. The picture coordinates stay 0 until the outline is final.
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
        // The divisor is not zero, since the two ends lie on different sides of the limit. From 10
        // to 30 with limit 15, f is 0.25.
        const float f = (limit - a[axis]) / (b[axis] - a[axis]);
        Point c{a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f, 0, 0};
        // Set exactly, because rounding in the interpolation could leave the point slightly past
        // the side and its picture coordinate outside the sprite.
        c[size_t(axis)] = limit;
        out.push_back(c);
      }
    }
    // The next side works on this result; an emptied outline passes through the remaining cuts
    // unchanged.
    poly.swap(out);
  };
  clip(0, tile.x, true);
  clip(0, tile.x + tile.w, false);
  clip(1, tile.y, true);
  clip(1, tile.y + tile.h, false);
  if (poly.size() < 3) return {};
  for (Point& p : poly) {
    // The position within the tile becomes the same share of the picture: 16 pixels into a
    // 64-pixel tile is 0.25, which on a picture spanning u 0 to 0.5 gives 0.125. A tile without
    // width or height uses its low edge.
    const float fx = tile.w != 0 ? (p[0] - tile.x) / tile.w : 0;
    const float fy = tile.h != 0 ? (p[1] - tile.y) / tile.h : 0;
    p[2] = picture.uMin + (picture.uMax - picture.uMin) * fx;
    p[3] = picture.vMin + (picture.vMax - picture.vMin) * fy;
  }
  return poly;
}

}  // namespace r6m
