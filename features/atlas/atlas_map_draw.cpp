// The atlas's map in every look: the picture cut to the zoomed and panned
// view, the marks, circles, flags, labels, waypoints, the finder target, the
// player and the pick label.
#include <algorithm>
#include <cmath>

#include "features/atlas/atlas_draw_parts.h"
#include "ui/kit/draw_clip.h"
#include "ui/hud/minimap.h"

namespace r6app {
namespace atlas_draw {

// Draws the map's layers from back to front, converting picture units to pixels through one shared
// scale and skipping points outside the part in sight. Shapes and text gather in queues, so the
// flushes between layers matter to what lies over what as much as the order of the calls does. The
// clip to the map box has to be set after the earlier queues are emptied and lifted before the
// pick label. The view is only read here; animation comes from `now` alone.
void DrawMap(const r6m::FolderPen& p, const AtlasView& v, const Geometry& g, const AtlasButtons& b,
             double now) {
  r6m::Hud& hud = p.hud;
  const float m = p.s, w = v.pictureSize.x, h = v.pictureSize.y;
  // `k` is pixels per picture unit: with g.f 0.5, scale 2 and zoom 3 it is 3, so a mark 20 units
  // right of the pan lands 60 pixels into the box.
  const float z = std::max(v.zoom, 1.0f), k = g.f * m * z;
  // Marks grow more slowly than the map: at zoom 3 they are 1.8 times as large, not 3.
  const float grow = 1 + 0.4f * (z - 1), D = grow * 6 * m;
  const auto sx = [&](float x) { return b.mapBox.x + (x - v.pan.x) * k; };
  const auto sy = [&](float y) { return b.mapBox.y + (y - v.pan.y) * k; };
  // Judges the centre only: a mark centred just outside disappears whole, one just inside is cut
  // by the clip.
  const auto visible = [&](float x, float y) {
    return 0 <= x && x <= w && 0 <= y && y <= h && v.pan.x <= x && x <= v.pan.x + w / z &&
           v.pan.y <= y && y <= v.pan.y + h / z;
  };
  // What the window queued before stays whole; a zoomed view's circles and
  // marks near its edge would reach past the map.
  hud.shapes.Flush(p.view, p.shaders.shapesProgram);
  hud.FlushText(p.view, p.shaders);
  r6m::SetDrawClip(b.mapBox);
  if (v.picture.texture != r6m::kNoPicture) {
    // The visible part as fractions of the picture: width 800, pan 200 and zoom 2 give 0.25 to
    // 0.75.
    const float uv[4] = {w > 0 ? v.pan.x / w : 0, h > 0 ? v.pan.y / h : 0,
                         w > 0 ? (w / z + v.pan.x) / w : 1, h > 0 ? (h / z + v.pan.y) / h : 1};
    hud.Image(p.view, p.shaders, v.picture, b.mapBox, uv, 1, false);
  }
  for (const AtlasView::Mark& mark : v.marks) {
    if (mark.kind == 6 || !visible(mark.x, mark.y)) continue;
    hud.shapes.Disc(sx(mark.x), sy(mark.y), D / 2, Paint{mark.colour, 1});
  }
  for (const AtlasView::Spot& spot : v.spawnCircles) {
    if (!visible(spot.x, spot.y)) continue;
    // The floor keeps the circle wider than its solid centre, whose radius is 0.6 D.
    const float cx = sx(spot.x), cy = sy(spot.y), r = std::max(k * spot.radius, 1.2f * D);
    hud.shapes.Disc(cx, cy, r, Paint{0xFF3020, 0.22f});
    hud.shapes.Ring(cx, cy, r, std::max(m, 1.0f), Paint{0xFF6040, 0.9f}, 1);
    hud.shapes.Disc(cx, cy, 0.6f * D, Paint{0xFF4030, 1});
  }
  // Puts the discs and rings down before the flags and names that go over them.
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
      p.CentredText(mark.label, sx(mark.x), sy(mark.y) - D / 2 - 7 * m, mark.colour);
    }
  }
  hud.FlushText(p.view, p.shaders);

  bool anyNewest = false;
  // Visibility is not asked here, so a newest target out of sight still makes the others small and
  // faint.
  for (const AtlasView::Mark& t : v.targets) anyNewest = anyNewest || t.kind == 1;
  // Swings between 0 and 1 every 1.2 seconds; at 0.3 seconds it is 1.
  const float e = 0.5f + 0.5f * float(std::sin(2 * M_PI * now / 1.2));
  const r6m::ScreenImage& waypoint = hud.Icon("ui/hud/quest_waypoint");
  const bool kit = waypoint.texture != r6m::kNoPicture;
  // Twelve frames of 67 ms, numbered from 1: at 1 second, 14 % 12 + 1 = 3.
  const std::string frame = Frame("minimap/mini_waypoint%02d", int(std::floor(now * 1000 / 67)) % 12 + 1);
  // The newest targets go in the second pass, over the others.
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
          p.Icon("ui/hud/quest_waypoint_glow", Box{x - G / 2, y - G / 2, G, G}, 0.3f + 0.4f * e);
        }
        // Hangs the icon above the target, whose point lies just inside the lower edge.
        top = y - S * 25.1f / 26;
        p.Icon("ui/hud/quest_waypoint", Box{x - S / 2, top, S, S}, !newest && anyNewest ? 0.6f : 1);
      } else if (const r6m::HudSprite* s = hud.FindSprite(frame)) {
        hud.DrawSprite(p.view, p.shaders, frame, x - s->w * m / 2, y - s->h * m / 2, 1, 1);
      }
      if (!t.label.empty() && (newest || z >= 1.75f)) {
        p.CentredText(t.label, x, top - 7 * m, newest ? 0xFFD040 : 0xC8C8C8);
      }
    }
  }
  hud.FlushText(p.view, p.shaders);

  const std::string position = Frame("my_position_%02d", int(std::floor(now * 1000 / 110)) % 7 + 1);
  if (v.hasTarget && visible(v.targetPos.x, v.targetPos.y)) {
    const float size = grow * 26 * 2.2f * m, x = sx(v.targetPos.x), y = sy(v.targetPos.y);
    p.Icon(p.Named(position), Box{x - size / 2, y - size / 2, size, size});
    p.CentredText(v.targetName, x, y - size / 2 - 6 * m, 0xFFE9A0);
    hud.FlushText(p.view, p.shaders);
  }
  if (!v.browsingOther && visible(v.playerPoint.x, v.playerPoint.y)) {
    const float x = sx(v.playerPoint.x), y = sy(v.playerPoint.y);
    const bool animated = HasAtlasPicture(p, "my_position_01");
    if (animated) {
      const float size = grow * 26 * 1.5f * m;
      p.Icon(p.Named(position), Box{x - size / 2, y - size / 2, size, size});
    }
    // Without the animated picture the mark blinks, shown in the second half of each second.
    if (animated || int64_t(std::floor(2 * now)) % 2 == 1) {
      hud.DrawSpriteTurned(p.view, p.shaders, "minimap/playermark", x, y, v.playerAngle, grow, 1);
    }
  }
  // The pick label is kept on the screen instead, and may stand past the map.
  r6m::ClearDrawClip();

  if (!v.pickText.empty()) {
    const float tw = hud.Width(hud.clientFont, v.pickText);
    const float ax = sx(v.pickAnchor.x), ay = sy(v.pickAnchor.y);
    // The text ends 5 units left of the anchor but never starts left of the screen: an end at 30
    // with width 50 moves the start to 0.
    const float lx = std::max(ax - 5 * m, tw) - tw;
    const bool mark = v.pickImage.texture != r6m::kNoPicture;
    const float gap = mark ? 23 * m : 0;
    const float ly = std::max(ay - 16 * m, 8 * m);
    p.Fill(Box{lx - gap - 6 * m, ly - 9 * m, tw + gap + 12 * m, 18 * m}, 4 * p.s,
           Paint{0x000000, 0.72f}, m, Paint{0xC8A050, 0.8f});
    hud.Text(hud.clientFont, v.pickText, lx, ly, v.pickColor, true);
    if (mark) {
      const float uv[4] = {v.pickImage.uMin, v.pickImage.vMin, v.pickImage.uMax, v.pickImage.vMax};
      hud.Image(p.view, p.shaders, v.pickImage, Box{lx - 23 * m, ly - 6 * m, 16 * m, 12 * m}, uv, 1,
                false);
    }
    hud.FlushText(p.view, p.shaders);
  }
}

}  // namespace atlas_draw
}  // namespace r6app
