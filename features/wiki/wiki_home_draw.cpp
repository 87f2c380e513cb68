// The wiki home page: the welcome heading, the grid of topic tiles and the
// band of most-searched chips.
#include <algorithm>

#include "features/wiki/wiki_widgets.h"
#include "ui/kit/hud.h"

namespace r6app {

void DrawWikiHome(const r6m::DesignPen& p, const WikiArea& a, const WikiView& v, WikiButtons& b) {
  r6m::Hud& hud = p.hud;
  const float u = a.u, s = a.s, T = a.fixedStart;
  const int font = hud.clientFont;
  hud.Text(1, hud.Tr(U"Bienvenido a la Wiki"), a.left, T + 8 * u, 0xF2C66A, true);
  hud.Text(font, hud.Tr(U"Busca cualquier objeto, monstruo o mapa, o empieza por una de estas guías."),
           a.left, T + 23 * u, 0xC2B49A, true);

  // The grid is laid out for two rows of three, whatever the number of tiles.
  const float G = T + 36 * u, g = 6 * u;
  const float tw = (a.width - 2 * g) / 3;
  // The 55 units kept back hold the band's header and one row of chips. When the height is not
  // capped at 50 units, the chips start 29 units above the bottom and end 7 above it, and a second
  // row would not pass the check below.
  const float th = std::min((a.bottom - G - 55 * u) / 2 - g, 50 * u);
  for (size_t i = 0; i < v.tiles.size(); ++i) {
    const WikiView::Tile& tile = v.tiles[i];
    const float x = a.left + float(i % 3) * (tw + g), y = G + float(i / 3) * (th + g);
    const r6m::Box box{x, y, tw, th};
    if (tile.featured) {
      p.Nine("ui/hud/win_button_main", box, 0.14583333f, 0.3888889f, 7 * u, 7 * u);
    } else {
      p.Nine("ui/hud/win_panel_thin", box, 0.14583333f, 0.14583333f, 3.5f * u, 3.5f * u);
    }
    const float side = std::min(th - 8 * u, 30 * u);
    const r6m::Box frame{x + 8 * u, y + (th - side) / 2, side, side};
    p.Nine("ui/hud/item_frame", frame, 0.20833333f, 0.20833333f, 3.5f * u, 3.5f * u);
    const float in = 0.62f * side;
    p.Icon("ui/wiki/icons/" + tile.picture + "_gold",
           {frame.x + (side - in) / 2, frame.y + (side - in) / 2, in, in});
    const float tx = frame.x + side + 7 * u, wt = x + tw - 6 * u - tx;
    const size_t n = std::min<size_t>(tile.lines.size(), 2);
    // The text block is centred in the tile: 12 units for the title and 10.5 for each line, so 33
    // with two lines.
    const float top = y + (th - (12 * u + float(n) * 10.5f * u)) / 2;
    hud.Text(3, WikiFitted(hud, 3, tile.title, wt), tx, top + 5 * u,
             tile.featured ? 0xFFF4DA : 0xF2C66A, false);
    for (size_t k = 0; k < n; ++k) {
      hud.Text(font, WikiFitted(hud, font, tile.lines[k], wt), tx, top + (k == 0 ? 17 : 27.5f) * u,
               tile.featured ? 0xF3DCC0 : 0xC2B49A, true);
    }
    b.tiles.push_back(box);
  }

  const float H = G + 2 * (th + g) + 3 * u;
  p.Nine("ui/hud/char_section_header", {a.left, H, a.width, 18 * u}, 0.05f, 0, 12 * s, 0);
  hud.Text(3, hud.Tr(U"Lo más buscado"), a.left + 12 * u, H + 9 * u, 0xFFE7B0, false);
  float x = a.left, y = H + 23 * u;
  for (const WikiView::TopSearch& chip : v.topSearches) {
    const float cw = hud.Width(font, chip.label) + 30 * u;
    // The second test keeps a chip wider than the whole band at the start of its row, where moving
    // down would gain nothing.
    if (x + cw > a.right && x > a.left) {
      y += 26 * u;
      x = a.left;
    }
    // Stopping here, not skipping to a narrower chip, keeps the boxes matched to the first entries
    // of v.topSearches.
    if (y + 22 * u > a.bottom + 5 * u) break;
    WikiFramedRect(p, {x, y, cw, 22 * u}, 0x4A3422, 0x1F140E, 3 * u);
    const r6m::Box frame{x + u, y + u, 20 * u, 20 * u};
    // A negative value marks a monster, drawn in a round frame: the corner radius is half the
    // 20-unit side.
    if (chip.monster < 0) {
      WikiFramedRect(p, frame, 0xD9A441, 0x1E120C, 10 * u);
      p.Icon(chip.picture, {frame.x + 4 * u, frame.y + 4 * u, 12 * u, 12 * u});
    } else {
      WikiItemIcon(p, chip.picture, frame, u);
    }
    hud.Text(font, chip.label, x + 25 * u, y + 11 * u, 0xF3E2B8, true);
    b.topSearches.push_back({x, y, cw, 22 * u});
    x += cw + 4 * u;
  }
}

}  // namespace r6app
