/*
 * Draws what the pointer carries: an item icon, a ready picture or a quick-slot cell. Each entry
 * point settles on a picture and its uv, gets its rectangle from AttachedBox with the HUD's scale,
 * and hands both to Draw. Nothing is remembered between calls.
 */
#include "app/hud/attached_drawing.h"

#include <algorithm>

namespace r6m {

namespace {

constexpr float kCell = 32;
constexpr float kAlpha = 0.9f;
constexpr size_t kAllQuickCells = 32;
// An icon by name is drawn whole.

void Draw(r6m::Hud& hud, const AttachedAt& at, const r6m::ScreenImage& picture, const r6m::Box& box,
          const float* uv) {
  // The shaders are dereferenced below, so a default AttachedAt draws nothing.
  if (!at.shaders) return;
  hud.Image(at.view, *at.shaders, picture, box, uv, kAlpha, false);
}

}  // namespace

// Only the height grows with cells, so the pointer stays in the middle of the top cell. At scale 2
// with 3 cells and the pointer at (100, 100), the box starts at (68, 68) and is 64 wide and 192
// high.
r6m::Box AttachedBox(float scale, int32_t cells, float x, float y) {
  const float n = float(std::clamp(cells, 1, 3));
  const float side = kCell * scale;
  return {x - side / 2, y - side / 2, side, side * n};
}

void DrawAttachedItem(r6m::Hud& hud, const AttachedAt& at, const std::string& icon,
                      int32_t cells) {
  if (icon.empty()) return;
  Draw(hud, at, hud.Icon(icon), AttachedBox(hud.uiScale, cells, at.x, at.y), kWholePicture);
}

void DrawAttachedPicture(r6m::Hud& hud, const AttachedAt& at, const r6m::ScreenImage& picture) {
  if (picture.texture == r6m::kNoPicture) return;
  const float uv[4] = {picture.uMin, picture.vMin, picture.uMax, picture.vMax};
  Draw(hud, at, picture, AttachedBox(hud.uiScale, 1, at.x, at.y), uv);
}

void DrawAttachedQuick(r6m::Hud& hud, const AttachedAt& at, const QuickSlots& quick,
                       int32_t index) {
  if (index < 0) return;
  // The full list is used only at exactly 32 entries; with any other size the index counts within
  // the page's cells.
  const std::vector<QuickCell>& cells =
      quick.allCells.size() == kAllQuickCells ? quick.allCells : quick.pageCells;
  if (size_t(index) >= cells.size()) return;
  const QuickCell& cell = cells[size_t(index)];
  const r6m::Box box = AttachedBox(hud.uiScale, 1, at.x, at.y);
  // A texture in the cell takes precedence over its icon name and brings its own uv.
  if (cell.texture != r6m::kNoPicture) {
    r6m::ScreenImage picture;
    picture.texture = cell.texture;
    Draw(hud, at, picture, box, cell.uv);
    return;
  }
  if (cell.icon.empty()) return;
  Draw(hud, at, hud.Icon(cell.icon), box, kWholePicture);
}

}  // namespace r6m
