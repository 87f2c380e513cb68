/*
 * Draws the shared list window for one frame and writes the boxes of its controls into the buttons
 * record, which later presses are matched against. A title list goes to DrawTitleWindow when the
 * kit look is available; otherwise the lists share one path of board, title bar, the rows from
 * `v.scroll` on, scroll bar and buttons. The flags `countries` and `titles` choose the width, the
 * flag column and the button set. Measures are design units multiplied by `hud.uiScale`, and
 * FlushText comes last, after the text calls.
 */
#include <algorithm>

#include "app/screens/music_list.h"
#include "ui/kit/hud.h"
#include "ui/kit/hud_shaders.h"
#include "ui/kit/shapes.h"
#include "ui/layouts/look_chooser.h"

namespace r6m {

void DrawMusicList(Hud& hud, uint16_t view, const HudShaders& shaders, float width, float height,
                   const MusicListView& v, MusicListButtons& b, double now) {
  b = {};
  if (!v.open) return;
  // Only the title list has a kit look.
  if (ChooseLook(hud, {}, v.titles ? "ui/hud/char_quest_row" : "") == Look::Kit) {
    DrawTitleWindow(hud, view, shaders, width, height, v, b, now);
    return;
  }
  const float u = hud.uiScale;
  const float w = v.titles ? 300 : v.countries ? 240 : 170;
  // The place passed to Moved is the right edge, with the top 450 units above the bottom; the max
  // keeps it from going negative on a small screen.
  const float x = hud.Moved(r6m::kWindowMusicList, 0, std::max(width - w * u, 0.0f));
  const float y = hud.Moved(r6m::kWindowMusicList, 1, std::max(height - 450 * u, 0.0f));
  b.panel = {x, y, w * u, 300 * u};
  hud.ClientBoard(view, shaders, b.panel, false, true);
  b.close = hud.ClientTitleBar(view, shaders, x + 8 * u, y + 7 * u, w - 15,
                               v.title.empty() ? hud.Say("MUSICLIST_TITLE") : v.title);
  b.titleBar = {x + 8 * u, y + 7 * u, (w - 35) * u, 23 * u};

  const int rows = int(v.rows.size());
  const float flagSpace = v.countries ? 20 : 0;
  // Rows past the end get no box: theirs stay zero from the reset above.
  for (int i = 0; i < MusicListView::kShownRows && v.scroll + i < rows; ++i) {
    const int n = v.scroll + i;
    if (n < 0) continue;
    const float rx = x + 15 * u, ry = y + (50 + 20 * float(i)) * u;
    const std::u32string& text = v.rows[size_t(n)];
    if (n == v.selected) {
      // The highlight's width is estimated at 6 units a character, capped at the row's: ten
      // characters in the country list give 20 + 60 + 4 = 84, below the cap of 195.
      const float hw = std::min(w - 45, flagSpace + 6 * float(text.size()) + 4);
      hud.shapes.RoundRect(Box{rx, ry, hw * u, 16 * u}, 0, Paint{0x0000B3, 0.7f}, 0, Paint{0, 0});
      hud.shapes.Flush(view, shaders.shapesProgram);
    }
    const int cell = size_t(n) < v.rowIds.size() ? v.rowIds[size_t(n)] : 0;
    if (v.countries && cell > 0) {
      // Cells count from 1 in a 16 by 16 sheet: cell 18 is column 1, row 1.
      const float col = float((cell - 1) % 16), row = float((cell - 1) / 16);
      const float uv[4] = {col / 16, row / 16, (col + 1) / 16, (row + 1) / 16};
      const ScreenImage& flags = hud.Icon("ui/flags/countries");
      if (flags.texture != kNoPicture) {
        hud.Image(view, shaders, flags, Box{rx + 2 * u, ry + 2 * u, 16 * u, 12 * u}, uv, 1, false);
      }
    }
    const uint32_t colour =
        size_t(n) < v.rowColours.size() ? uint32_t(v.rowColours[size_t(n)]) : 0xFFFFFF;
    hud.Text(hud.clientFont, text, rx + (flagSpace + 2) * u, ry + 8 * u, colour, true);
    b.rowBoxes[size_t(i)] = {rx, ry, (w - 45) * u, 16 * u};
  }

  // With 25 rows and scroll 5 the position is 5 / 15 and the thumb 10 / 25; up to ten rows the
  // position stays 0, which also avoids dividing by zero.
  const float position = rows > 10 ? float(v.scroll) / float(rows - 10) : 0;
  const float thumb = rows > 0 ? std::min(10.0f / float(rows), 1.0f) : 1;
  hud.ClientScrollBar(view, shaders, x + (w - 27) * u, y + 40 * u, 220, position, thumb,
                      b.scrollUp, b.scrollDown);

  const float by = y + 265 * u;
  if (v.titles) {
    b.accept = hud.ClientButton(view, shaders, "public/middle_button", x + 15 * u, by, U"Equipar",
                                true, false);
    b.extra = hud.ClientButton(view, shaders, "public/middle_button", x + 85 * u, by, U"Quitar",
                               true, false);
    b.dismiss = hud.ClientButton(view, shaders, "public/middle_button", x + 155 * u, by,
                                 U"Cerrar", true, false);
  } else {
    b.accept = hud.ClientButton(view, shaders, "public/small_button", x + 15 * u, by,
                                hud.Say("OK"), true, false);
    b.dismiss = hud.ClientButton(view, shaders, "public/small_button", x + 60 * u, by,
                                 hud.Say("CANCEL"), true, false);
    b.extra = v.countries ? hud.ClientButton(view, shaders, "public/middle_button", x + 115 * u,
                                             by, U"Buscar", true, false)
                          : hud.ClientButton(view, shaders, "public/small_button", x + 115 * u,
                                             by, hud.Say("MARKLIST_REFRESH"), true, false);
  }
  hud.FlushText(view, shaders);
}

}  // namespace r6m
