// The title list's kit look: the titles with their marks on the left, the
// chosen title as it is worn on the right.
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "app/screens/music_list.h"
#include "base/look.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/hud.h"
#include "ui/kit/hud_shaders.h"
#include "ui/kit/shapes.h"

namespace r6m {

namespace {

constexpr uint32_t kLight = 0xFFF1D6, kDim = 0xC9BC9C;
constexpr float kRowInset = 0.03968254f;

void Header(const DesignPen& p, float u, float v, float w, const std::u32string& text) {
  const Box box = p.At(u, v, w, 22);
  p.Nine("ui/hud/char_section_header", box, 0.05f, 0, 12);
  p.hud.TextCentred(2, text, box.x + box.w / 2, box.y + box.h / 2, kLight, true);
}

uint32_t NameColour(int32_t style) {
  if (style == 1001 || style == 1004) return 0xFF7A6A;
  if (style == 1002 || style == 1005) return 0x7AB8FF;
  return 0xFFD040;
}

// A piece of the 512 x 256 title atlas, in atlas pixels.
void AtlasPiece(const DesignPen& p, float ax0, float ay0, float ax1, float ay1, const Box& box) {
  if (box.w <= 0 || box.h <= 0) return;
  const float uv[4] = {ax0 / 512, ay0 / 256, ax1 / 512, ay1 / 256};
  p.Icon("ui/titles/atlas", box, uv);
}

// The caller must have checked that v.selected is a valid row, since the name is read without a
// test. The styles may be fewer than the rows; a missing one counts as 0 and gets the plain form
// at the end.
void Preview(const DesignPen& p, const MusicListView& v, const Box& stage, double now) {
  const size_t sel = size_t(v.selected);
  const int32_t s = sel < v.styles.size() ? v.styles[sel] : 0;
  const uint32_t colour = NameColour(s);
  const std::u32string& name = v.rows[sel];
  const float e = p.s;
  const float cx = stage.x + 0.5f * stage.w, cy = stage.y + 0.58f * stage.h;
  const float nw = p.hud.Width(3, name);
  if (s >= 1000 && s <= 1005) {
    const float k = 0.85f * e;
    // Styles 1000 to 1002 and 1003 to 1005 share three atlas rows, 48 pixels apart: 1004 gives q =
    // 1 and ay = 48.
    const float q = float(s <= 1002 ? s - 1000 : s - 1003);
    const float ay = 48 * q;
    // The end pieces are 32 k wide and stand out 24 k beyond the name, so each reaches 8 k under
    // it. The middle piece fills the nw - 16 k between them; for a shorter name that is not
    // positive and AtlasPiece draws nothing.
    const float left = cx - nw / 2 - 24 * k, right = cx + nw / 2 + 24 * k - 32 * k;
    AtlasPiece(p, 0, ay, 32, ay + 40, Box{left, cy - 20 * k, 32 * k, 40 * k});
    AtlasPiece(p, 64, ay, 96, ay + 40, Box{right, cy - 20 * k, 32 * k, 40 * k});
    AtlasPiece(p, 43, ay, 53, ay + 40, Box{left + 32 * k, cy - 20 * k, right - left - 32 * k, 40 * k});
    if (s <= 1002) {
      // The cycle has 36 steps at 15 a second, 2.4 seconds in all: steps 0 to 23 play the sheet of
      // 6 by 4 frames, the rest hold the last frame. At now = 1, f is 15, which is column 3 of row
      // 2.
      const int f = std::min(int(std::floor(std::fmod(now * 15, 36.0))), 23);
      const float col = float(f % 6), row = float(f / 6);
      const float uv[4] = {col * 208 / 1248, row * 128 / 512, (col + 1) * 208 / 1248,
                           (row + 1) * 128 / 512};
      p.Icon(kBanners[size_t(s - 1000)], Box{cx - 104 * k, cy - 20 * k - 76 * k, 208 * k, 128 * k},
             uv);
    }
    p.hud.Text(3, name, cx - nw / 2, cy, colour, true);
  } else if (s >= 2000 && s <= 2003) {
    const float side = s == 2000 ? 76 : 64;
    const float ax = float(kAt[size_t(s - 2000)]);
    // Icon (30), gap (4) and name are centred as one group, so the name itself sits right of the
    // middle.
    const float ix = cx - (30 * e + 4 * e + nw) / 2;
    AtlasPiece(p, ax, 0, ax + side, side, Box{ix, cy - 15 * e, 30 * e, 30 * e});
    p.hud.Text(3, name, ix + 34 * e, cy, colour, true);
  } else {
    // Only these styles have an emblem; any other style reaching this branch gets just the name
    // between its marks.
    if (s >= 3000 && s <= 3009) {
      p.Icon("ui/titles/emblem_" + std::to_string(s), Box{cx - 80 * e, cy - 112 * e, 160 * e, 100 * e});
    }
    p.hud.TextCentred(3, U"\u00AB " + name + U" \u00BB", cx, cy, colour, true);
  }
}

}  // namespace

// Fills each line with words while it still fits the width. Runs of spaces collapse to one, a word
// wider than the width stands uncut on its own line, and empty text gives no lines.
std::vector<std::u32string> TitleDescriptionLines(Hud& hud, const std::u32string& text,
                                                  float width) {
  std::vector<std::u32string> lines;
  std::u32string line;
  size_t start = 0;
  // At start == size the last pass finds an empty word, which is skipped; start then moves past
  // the size and the loop ends.
  while (start <= text.size()) {
    size_t end = text.find(U' ', start);
    if (end == std::u32string::npos) end = text.size();
    const std::u32string word = text.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    if (line.empty()) {
      line = word;
    } else if (hud.Width(8, line + U" " + word) <= width) {
      line += U" " + word;
    } else {
      lines.push_back(line);
      line = word;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Lays the window out in design units of 540 by 380, scaled by e and centred, but held at the left
// and top edges when the screen is too small. The boxes of the controls are written into b along
// the way.
void DrawTitleWindow(Hud& hud, uint16_t view, const HudShaders& shaders, float width,
                     float height, const MusicListView& v, MusicListButtons& b, double now) {
  const float e = KitUnit(height);
  const float x0 = std::max((width - 540 * e) / 2, 0.0f), y0 = std::max((height - 380 * e) / 2, 0.0f);
  const DesignPen p{hud, view, shaders, x0, y0, e};

  b.panel = p.At(0, 0, 540, 380);
  p.Nine("ui/hud/win_panel", b.panel, 0.25f, 0.25f, 16);
  const Box bar = p.At(4, 4, 532, 32);
  p.Nine("ui/hud/win_title_bar", bar, 1.0f / 6, 0, 16);
  p.Icon("ui/hud/win_title_ornament", p.At(252, -5, 36, 12));
  hud.TextCentred(2, v.title, bar.x + bar.w / 2, bar.y + bar.h / 2, kLight, true);
  // The title bar's box ends at 494, before the close box at 498, so the two do not overlap
  // although the drawn bar runs on beneath the button.
  b.titleBar = p.At(4, 4, 490, 32);
  b.close = p.At(498, 2, 36, 36);
  p.Icon("ui/hud/win_close", p.At(502, 6, 28, 28));

  // Left pane: the titles.
  p.Nine("ui/hud/win_panel_thin", p.At(10, 40, 250, 332), 0.25f, 0.25f, 8);
  Header(p, 18, 48, 234, U"Todos los títulos");
  const int rows = int(v.rows.size());
  const int n = std::min(v.visibleRows, 10);
  for (int i = 0; i < n && v.scroll + i < rows; ++i) {
    // Boxes are stored by place on screen, not by title: with scroll 5 the box at index 3 belongs
    // to title 8.
    const int r = v.scroll + i;
    if (r < 0) continue;
    const size_t at = size_t(r);
    // The lists beside v.rows may be shorter than it; a title without an entry counts as not owned
    // and takes the default colour.
    const int o = at < v.ownership.size() ? v.ownership[at] : 0;
    const Box row = p.At(18, 76 + 34 * float(i), 200, 30);
    b.rowBoxes[size_t(i)] = row;
    p.Nine(r == v.selected ? "ui/hud/char_quest_row_selected" : "ui/hud/char_quest_row", row,
           kRowInset, 0, 10, -1, o != 0 ? 1 : 0.55f);
    const uint32_t colour = at < v.rowColours.size() ? uint32_t(v.rowColours[at]) : kLight;
    const float middle = row.y + row.h / 2;
    hud.Text(4, v.rows[at], row.x + 10 * e, middle, colour, true);
    p.Icon(kMarks[size_t(std::clamp(o, 0, 2))], Box{row.x + 176 * e, row.y + 7 * e, 16 * e, 16 * e});
    if (at < v.remaining.size() && !v.remaining[at].empty()) {
      // Right-aligned: the text ends at 170, six units before the mark.
      hud.Text(8, v.remaining[at], row.x + 170 * e - hud.Width(8, v.remaining[at]), middle, kDim,
               true);
    }
  }
  b.scrollUp = p.At(224, 76, 28, 28);
  // Lines the button's lower edge up with that of the last row place: for n = 6 both end at 276.
  b.scrollDown = p.At(224, 44 + 34 * float(n), 28, 28);
  for (const auto& [box, mark] : {std::pair{b.scrollUp, U"\u25B2"}, std::pair{b.scrollDown, U"\u25BC"}}) {
    p.Nine("ui/hud/win_square", box, 0.3f, 0.3f, 7);
    hud.TextCentred(8, mark, box.x + box.w / 2, box.y + box.h / 2, kLight, true);
  }
  const float track = 34 * float(n) - 72;
  hud.shapes.RoundRect(p.At(234, 108, 8, track), 4 * e, Paint{0x000000, 0.45f}, 0, Paint{0, 0});
  const float share = rows > 0 ? std::min(float(n) / float(rows), 1.0f) : 1;
  // For n = 6 and 24 rows the track is 132 and the thumb a quarter of it, 33. Scroll 9 of 18 puts
  // it halfway along the remaining 99, at 49.5.
  const float thumb = std::max(12.0f, share * track);
  // With no rows beyond the visible ones the thumb stays at the top, which also avoids a division
  // by zero.
  const float position = rows - n >= 1 ? float(v.scroll) / float(rows - n) : 0;
  hud.shapes.RoundRect(p.At(234, 108 + (track - thumb) * position, 8, thumb), 4 * e,
                       Paint{0xC8A050, 0.9f}, 0, Paint{0, 0});
  hud.shapes.Flush(view, shaders.shapesProgram);

  Header(p, 18, 284, 234, U"Título equipado");
  const Box worn = p.At(18, 310, 234, 28);
  p.Nine("ui/hud/char_quest_row", worn, kRowInset, 0, 10);
  hud.TextCentred(4, v.equipped.empty() ? U"\u2014" : v.equipped, worn.x + worn.w / 2,
                  worn.y + worn.h / 2, v.equipped.empty() ? kDim : 0xF3D58A, true);
  // Equipping depends on the selected title's ownership, removing only on a title being worn. Both
  // boxes are set in b either way; a button that does not apply is merely drawn dimmer.
  const bool canEquip = v.selected >= 0 && size_t(v.selected) < v.ownership.size() &&
                        v.ownership[size_t(v.selected)] > 0;
  const bool canRemove = !v.equipped.empty();
  b.accept = p.At(18, 343, 114, 26);
  b.extra = p.At(138, 343, 114, 26);
  for (const auto& [box, label, on] :
       {std::tuple{b.accept, U"Equipar", canEquip}, std::tuple{b.extra, U"Quitar", canRemove}}) {
    p.Nine("ui/hud/win_square", box, 0.3f, 0.3f, 8, -1, on ? 1 : 0.5f);
    hud.TextCentred(4, label, box.x + box.w / 2, box.y + box.h / 2, on ? kLight : kDim, true);
  }

  // Right pane: the chosen title as it is worn.
  p.Nine("ui/hud/win_panel_thin", p.At(270, 40, 260, 332), 0.25f, 0.25f, 8);
  // Guards both the header's read of v.rows and the call of Preview, which does not test the index
  // itself.
  const bool chosen = v.selected >= 0 && v.selected < rows;
  Header(p, 278, 48, 244, chosen ? v.rows[size_t(v.selected)] : U"Elige un título");
  const Box stage = p.At(278, 76, 244, 236);
  const float stageUv[4] = {0, 0.15f, 1, 0.882026f};
  p.Icon("ui/titles/stage", stage, stageUv);
  if (chosen) {
    Preview(p, v, stage, now);
    const size_t sel = size_t(v.selected);
    if (sel < v.descriptions.size() && !v.descriptions[sel].empty()) {
      const std::vector<std::u32string> lines =
          TitleDescriptionLines(hud, v.descriptions[sel], 236 * e);
      // Four lines at 13 units, from 322 to 361, are what the pane holds above its edge at 372;
      // further lines are dropped without a mark.
      for (size_t i = 0; i < lines.size() && i < 4; ++i) {
        hud.Text(8, lines[i], p.X(282), p.Y(322 + 13 * float(i)), kDim, true);
      }
    }
  }
  hud.FlushText(view, shaders);
}

}  // namespace r6m
