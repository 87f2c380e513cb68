// The guide page: its blocks laid out one under the other every frame, the
// scrolled-out ones only measured, so section rows and the largest scroll
// do not depend on the scroll row.
#include <algorithm>
#include <cmath>

#include "features/wiki/wiki_widgets.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/hud.h"

namespace r6app {

namespace {

using GuideBlock = WikiView::GuideBlock;
using GuideChip = WikiView::GuideChip;

// Lays the blocks out with one cursor, y, in screen coordinates. Each method draws only what the
// area shows but moves y by the full height either way; a height added only when drawn would shift
// everything below it and change the largest scroll. Boxes that can be clicked go into b as they
// are drawn.
struct GuideLayout {
  const r6m::DesignPen& p;
  const WikiArea& a;
  WikiButtons& b;
  float y = 0;
  // The top of each section block in guide order, so section number n is at index n - 1.
  std::vector<float> sections;

  r6m::Hud& hud() { return p.hud; }
  float U() const { return a.u; }

  // The vertical line that ties steps together, centred under the 22-unit number circle. It is cut
  // to the visible area here, so callers need no Shows test of their own.
  void StepLine(float from, float to) {
    from = std::max(from, a.top);
    to = std::min(to, a.bottom);
    if (to > from) p.Fill({a.left + 10.5f * a.u, from, a.u, to - from}, 0, r6m::Paint{0x4A3422, 1});
  }

  void Paragraph(const std::u32string& text, uint32_t colour, bool line, float x) {
    const float u = a.u;
    const int font = hud().clientFont;
    for (const std::u32string& l : hud().WrapText(font, text, a.right - x)) {
      // One piece per wrapped line, as tall as the line, so the pieces meet down the paragraph.
      if (line) StepLine(y, y + 11.5f * u);
      if (a.Shows(y, 11.5f * u)) hud().Text(font, l, x, y + 5.5f * u, colour, true);
      y += 11.5f * u;
    }
  }

  // The 16 units are 6 before the label, 4 between label and value and 6 after; Pill places its
  // texts by the same figures, so change both together.
  float PillWidth(const GuideChip& c) {
    return hud().Width(hud().clientFont, c.label) + hud().Width(7, c.value) + 16 * a.u;
  }

  void Pill(const GuideChip& c, float x, float top) {
    const float u = a.u, w = PillWidth(c);
    WikiFramedRect(p, {x, top, w, 15 * u}, 0x4A3422, 0x1A110C, 7.5f * u);
    const float lw = hud().Width(hud().clientFont, c.label);
    hud().Text(hud().clientFont, c.label, x + 6 * u, top + 7.5f * u, 0xEDE3CF, true);
    hud().Text(7, c.value, x + 10 * u + lw, top + 7.5f * u, 0xF2C66A, false);
  }

  // Style 1 is the banner, a frame of fixed height with the pills at its right; otherwise the
  // title, the wrapped body and a row of pills stand one under the other.
  void Header(const GuideBlock& g) {
    const float u = a.u;
    if (g.style == 1) {
      if (a.Shows(y, 42 * u)) {
        WikiFramedRect(p, {a.left, y, a.width, 42 * u}, 0x6A4A2A, 0x1B120D, 2 * u);
        std::u32string title = g.title;
        for (char32_t& ch : title) {
          // Only the letters a to z are raised; accented ones stay as written.
          if (ch >= U'a' && ch <= U'z') ch = ch - U'a' + U'A';
        }
        hud().Text(1, title, a.left + 10 * u, y + 15 * u, 0xF2C66A, true);
        hud().Text(hud().clientFont, g.body, a.left + 10 * u, y + 30 * u, 0xC2B49A, true);
        float x = a.left + a.width - 8 * u;
        // Runs from the last pill to the first while x moves left, so the pills still read in file
        // order and the last one touches the right margin.
        for (size_t i = g.chips.size(); i-- > 0;) {
          x -= PillWidth(g.chips[i]);
          Pill(g.chips[i], x, y + 13.5f * u);
          x -= 4 * u;
        }
      }
      y += 48 * u;
      return;
    }
    if (a.Shows(y, 18 * u)) {
      hud().Text(1, WikiFitted(hud(), 1, g.title, a.width), a.left, y + 9 * u, 0xF2C66A, true);
    }
    y += 19 * u;
    if (!g.body.empty()) Paragraph(g.body, 0xC2B49A, false, a.left);
    if (g.chips.empty()) return;
    y += 3 * u;
    if (a.Shows(y, 15 * u)) {
      float x = a.left;
      for (const GuideChip& c : g.chips) {
        const float w = PillWidth(c);
        // The plain header has a single row of pills; those from the first that does not fit are
        // not drawn.
        if (x + w > a.right) break;
        Pill(c, x, y);
        x += w + 4 * u;
      }
    }
    y += 20 * u;
  }

  void Contents(const GuideBlock& g, float blockX) {
    const float u = a.u;
    float x = blockX;
    for (const GuideChip& c : g.chips) {
      const std::u32string number = r6m::NumberText(c.linkValue);
      const float nw = hud().Width(7, number);
      const float cw = nw + hud().Width(7, c.label) + 22 * u;
      // The second test keeps a button wider than the page on the row it starts, where wrapping
      // would only leave an empty row above it.
      if (x + cw > a.right && x > a.left) {
        y += 26 * u;
        x = a.left;
      }
      if (a.Shows(y, 22 * u)) {
        const r6m::Box box{x, y, cw, 22 * u};
        p.Nine("ui/hud/win_button", box, 0.14583333f, 0, std::min(0.3f * cw, 22 * u * 14 / 36), 0);
        hud().Text(7, number, x + 9 * u, y + 11 * u, 0xF2C66A, false);
        hud().Text(7, c.label, x + 13 * u + nw, y + 11 * u, 0xEDE3CF, false);
        // Box and row are pushed as a pair and must keep the same index. The row is only a section
        // index for now: the sections come later in the guide, and DrawWikiGuide turns it into a
        // scroll row once they are laid out.
        b.contents.push_back(box);
        b.contentRows.push_back(c.linkValue - 1);
      }
      x += cw + 4 * u;
    }
    y += 29 * u;
  }

  void Step(const GuideBlock& g) {
    const float u = a.u;
    // Bridges the 2 units between the circle's bottom and the end of this block.
    if (g.stepContinues) StepLine(y + 22 * u, y + 24 * u);
    if (a.Shows(y, 22 * u)) {
      WikiFramedRect(p, {a.left, y, 22 * u, 22 * u}, 0xD9A441, 0x1E120C, 11 * u);
      hud().TextCentred(1, r6m::NumberText(g.number), a.left + 11 * u, y + 11 * u, 0xF2C66A, false);
      hud().Text(3, WikiFitted(hud(), 3, g.title, a.width - 30 * u), a.left + 30 * u, y + 11 * u,
                 0xFFE7B0, false);
    }
    y += 24 * u;
  }

  void Section(const GuideBlock& g) {
    const float u = a.u;
    y += 2 * u;
    // Recorded outside the Shows test, so scrolled-out sections count too; skipping one would
    // shift the index of those after it. It is taken after the gap, at the header's own top.
    sections.push_back(y);
    if (a.Shows(y, 18 * u)) {
      p.Nine("ui/hud/char_section_header", {a.left, y, a.width, 18 * u}, 0.05f, 0, 12 * a.s, 0);
      const std::u32string number = r6m::NumberText(g.number);
      hud().Text(1, number, a.left + 12 * u, y + 9 * u, 0xF2C66A, false);
      hud().Text(3, g.title, a.left + 18 * u + hud().Width(1, number), y + 9 * u, 0xFFE7B0, false);
    }
    y += 24 * u;
  }

  // Works row by row: first it measures how many chips fit, then it draws them with the widths it
  // kept.
  void Chips(const GuideBlock& g, float blockX) {
    const float u = a.u, room = a.right - blockX;
    size_t i = 0;
    while (i < g.chips.size()) {
      // One row: the chips that fit, at least one.
      size_t end = i;
      float x = blockX;
      std::vector<float> widths;
      while (end < g.chips.size()) {
        // A chip wider than the block is narrowed to the room there is.
        const float w = std::min(WikiChipWidth(hud(), g.chips[end], u), room);
        // The first chip of a row is taken whatever its width. Without end > i, a row could stay
        // empty and the outer loop would not move on.
        if (end > i && x + w > a.right) break;
        widths.push_back(w);
        x += w + 4 * u;
        ++end;
      }
      // Spans the full 26 units, gap included, so the line does not break between chip rows.
      if (g.indented && g.stepContinues) StepLine(y, y + 26 * u);
      if (a.Shows(y, 22 * u)) {
        x = blockX;
        for (size_t k = i; k < end; ++k) {
          WikiDrawChip(p, g.chips[k], x, y + 11 * u, widths[k - i], u, b);
          x += widths[k - i] + 4 * u;
        }
      }
      y += 26 * u;
      i = end;
    }
    y += 2 * u;
  }

  void Note(const GuideBlock& g, float blockX) {
    static constexpr uint32_t kColours[3][3] = {
        {0x3F8F55, 0x12241A, 0x8EE29E}, {0xB8902F, 0x2A2110, 0xF2C14E}, {0xB23A30, 0x2C1111, 0xFF8A7A}};
    const float u = a.u;
    const int font = hud().clientFont;
    // Keeps the style inside the three colour rows.
    const int32_t k = std::clamp(g.style, 0, 2);
    // Title and body are wrapped as one string, so the body starts on the title's line. The 24
    // units at the left leave room for the round sign.
    const std::vector<std::u32string> lines =
        hud().WrapText(font, g.title + U" " + g.body, a.right - (blockX + 24 * u) - 7 * u);
    // Three lines give 10 + 34.5 = 44.5 units; a note without lines still gets the height of one.
    const float h = 10 * u + float(std::max<size_t>(lines.size(), 1)) * 11.5f * u;
    if (a.Shows(y, h)) {
      WikiFramedRect(p, {blockX, y, a.right - blockX, h}, kColours[k][0], kColours[k][1], 3 * u);
      WikiFramedRect(p, {blockX + 7 * u, y + h / 2 - 6 * u, 12 * u, 12 * u}, kColours[k][2],
                     kColours[k][0], 6 * u);
      hud().TextCentred(7, g.style < 1 ? U"i" : U"!", blockX + 13 * u, y + h / 2, 0x1A110C, false);
      for (size_t i = 0; i < lines.size(); ++i) {
        const float lx = blockX + 24 * u, ly = y + 10.5f * u + 11.5f * u * float(i);
        // The title gets its own font and colour only if it fits whole on the first line. A title
        // that wraps is drawn like the body.
        if (i == 0 && lines[0].compare(0, g.title.size(), g.title) == 0) {
          hud().Text(7, g.title, lx, ly, kColours[k][2], false);
          hud().Text(font, lines[0].substr(g.title.size()), lx + hud().Width(7, g.title), ly,
                     0xEDE3CF, true);
        } else {
          hud().Text(font, lines[i], lx, ly, 0xEDE3CF, true);
        }
      }
    }
    y += h + 6 * u;
  }

  void Recipe(const GuideBlock& g, float blockX) {
    // Result and maker are both needed below. The row can be shorter when the guide's chip limit
    // was reached while it was built.
    if (g.rows.empty() || g.rows[0].size() < 2) return;
    static constexpr uint32_t kBoxes[4] = {0x183A22, 0x2E3414, 0x172C46, 0x2E1A40};
    static constexpr uint32_t kTexts[4] = {0x8EE29E, 0xD6E07A, 0x8CC8FF, 0xD6A4FF};
    const float u = a.u;
    const size_t n = g.chips.size();
    // Materials stand two to a row of 26 units, so five need 3 rows, or 78 units. The minimum of
    // 42 leaves room for the 40-unit frame of the result, and the other 45 hold the margins and
    // the bottom line.
    const float gh = std::max(26 * u * float((n + 1) / 2), 42 * u), H = gh + 45 * u;
    if (a.Shows(y, H)) {
      const GuideChip& result = g.rows[0][0];
      const GuideChip& maker = g.rows[0][1];
      p.Nine("ui/hud/win_panel_thin", {blockX, y, a.right - blockX, H}, 0.14583333f, 0.14583333f,
             3.5f * u, 3.5f * u);
      // A is the width of both material columns. Of the 153 units taken off, 33 go to the margin,
      // the gap and the arrow, which leaves 120 for the result's frame and name.
      const float A = a.right - blockX - 153 * u, cw = (A - 4 * u) / 2;
      for (size_t i = 0; i < n; ++i) {
        // Even indexes go left and odd ones right: the third chip, index 2, opens the second row.
        WikiDrawChip(p, g.chips[i], blockX + 9 * u + float(i % 2) * (cw + 4 * u),
                     y + 8 * u + float(i / 2) * 26 * u + 11 * u, cw, u, b);
      }
      const float ax = blockX + 9 * u + A + 4 * u, my = y + 8 * u + gh / 2;
      GuideChip arrow;
      arrow.kind = 4;
      WikiDrawChip(p, arrow, ax, my, 15 * u, u, b);
      const float rx = ax + 20 * u;
      const r6m::Box frame{rx, my - 20 * u, 40 * u, 40 * u};
      WikiItemFrame(p, result.picture, frame, 6 * u, 32 * u);
      std::vector<std::u32string> lines = hud().WrapText(
          7, result.value.empty() ? result.label : result.label + U" " + result.value, a.right - rx - 50 * u);
      // A longer name is cut after two lines so that it stays beside the frame.
      if (lines.size() > 2) lines.resize(2);
      const float m = float(lines.size());
      for (size_t j = 0; j < lines.size(); ++j) {
        // Centres the lines on the frame: a single one sits at the middle, two sit 5 units above
        // and below it.
        hud().Text(7, lines[j], rx + 46 * u, my - 5 * u * (m - 1) + 10 * u * float(j), result.colour,
                   false);
      }
      // The result is drawn by hand here, so its click box is added by hand too, over frame and
      // name. Box and link must be pushed together, as they are matched by index.
      b.chips.push_back({rx, my - 20 * u, a.right - rx - 5 * u, 40 * u});
      b.chipLinks.push_back({result.linkKind, result.linkValue});
      p.Fill({blockX + 9 * u, y + 8 * u + gh + 3.5f * u, a.right - blockX - 18 * u, a.s}, 0,
             r6m::Paint{0x4A3422, 1});
      const float by = y + 8 * u + gh + 18 * u;
      // The maker is capped so that 150 units stay free for the cost and the chance.
      const float mw = std::min(a.right - blockX - 9 * u - 150 * u, WikiChipWidth(hud(), maker, u));
      WikiDrawChip(p, maker, blockX + 9 * u, by, mw, u, b);
      float c = blockX + 9 * u + mw + 5 * u;
      if (!g.title.empty()) {
        GuideChip cost;
        cost.kind = 2;
        cost.label = hud().Tr(U"Coste");
        cost.value = g.title;
        const float w = WikiChipWidth(hud(), cost, u);
        WikiDrawChip(p, cost, c, by, w, u, b);
        c += w + 5 * u;
      }
      const int32_t k = std::clamp(g.style, 0, 3);
      const std::u32string exito = hud().Tr(U"Éxito");
      const float ew = hud().Width(7, exito), vw = hud().Width(9, g.extra);
      // The 25 units are 7 before the word, 4 to the inner box, 9 of padding inside that box and 5
      // after it.
      WikiFramedRect(p, {c, by - 11 * u, ew + vw + 25 * u, 22 * u}, 0x6A4A2A, 0x1F140E, 11 * u);
      p.Fill({c + ew + 11 * u, by - 7 * u, vw + 9 * u, 14 * u}, 7 * u, r6m::Paint{kBoxes[k], 1});
      hud().Text(7, exito, c + 7 * u, by, 0xEDE3CF, false);
      hud().Text(9, g.extra, c + ew + 15.5f * u, by, kTexts[k], false);
    }
    y += H + 6 * u;
  }

  void Table(const GuideBlock& g, float blockX) {
    if (g.rows.empty()) return;
    const float u = a.u, w = a.right - blockX;
    // The heading row sets the columns for the whole table; at least one, so that the division
    // below has no zero. Further cells in longer rows are not drawn.
    const size_t columns = std::max<size_t>(g.rows[0].size(), 1);
    const float cw = w / float(columns);
    const int font = hud().clientFont;
    for (size_t r = 0; r < g.rows.size(); ++r) {
      const float rh = r == 0 ? 17 * u : 27 * u, mid = y + rh / 2;
      if (a.Shows(y, rh)) {
        if (r == 0) {
          p.Fill({blockX, y, w, 17 * u}, 0, r6m::Paint{0x2A1A12, 1});
          p.Fill({blockX, y + 17 * u - a.s, w, a.s}, 0, r6m::Paint{0x6A4A2A, 1});
        } else {
          p.Fill({blockX, y + rh - a.s, w, a.s}, 0, r6m::Paint{0x33241A, 1});
        }
        const std::vector<GuideChip>& row = g.rows[r];
        // A table with an empty heading row shows its lines but no cells.
        const size_t cells = g.rows[0].empty() ? 0 : std::min(row.size(), columns);
        for (size_t j = 0; j < cells; ++j) {
          const GuideChip& c = row[j];
          const float cx = blockX + float(j) * cw;
          if (r == 0) {
            hud().Text(9, WikiFitted(hud(), 9, c.label, cw - 7 * u), cx + 5 * u, mid, 0xFFE7B0, false);
          } else if (c.kind == 5) {
            hud().Text(font, WikiFitted(hud(), font, c.label, cw - 7 * u), cx + 5 * u, mid, 0xEDE3CF,
                       true);
          } else {
            // The chip keeps its own width unless the cell is narrower, leaving 2 units on either
            // side.
            WikiDrawChip(p, c, cx + 2 * u, mid, std::min(cw - 4 * u, WikiChipWidth(hud(), c, u)), u, b);
          }
        }
      }
      y += rh;
    }
    y += 6 * u;
  }

  void Boxes(const GuideBlock& g, float blockX) {
    const float u = a.u;
    if (g.chips.empty()) {
      y += 2 * u;
      return;
    }
    const int font = hud().clientFont;
    // Up to four boxes to a row. The width stays the same in the last row, so six boxes make a row
    // of four and one of two, each a quarter wide.
    const size_t n = std::clamp<size_t>(g.chips.size(), 1, 4);
    const float bw = (a.right - blockX - float(n - 1) * 4 * u) / float(n);
    for (size_t first = 0; first < g.chips.size(); first += n) {
      const size_t end = std::min(first + n, g.chips.size());
      std::vector<std::vector<std::u32string>> details;
      float gh = 18 * u;
      for (size_t k = first; k < end; ++k) {
        const GuideChip& c = g.chips[k];
        details.push_back(c.detail.empty() ? std::vector<std::u32string>()
                                           : hud().WrapText(font, c.detail, bw - 12 * u));
        // The tallest box sets the height of its row, so details are wrapped even when the row is
        // scrolled out. Three lines give 18 + 31.5 units, plus 5 at the bottom.
        gh = std::max(gh, 18 * u + 10.5f * u * float(details.back().size()));
      }
      gh += 5 * u;
      if (a.Shows(y, gh)) {
        for (size_t k = first; k < end; ++k) {
          const GuideChip& c = g.chips[k];
          const float bx = blockX + float(k - first) * (bw + 4 * u);
          p.Nine("ui/hud/win_panel_thin", {bx, y, bw, gh}, 0.14583333f, 0.14583333f, 3.5f * u,
                 3.5f * u);
          hud().Text(1, c.label, bx + 6 * u, y + 10 * u, 0xF2C66A, false);
          if (!c.value.empty()) {
            hud().Text(7, c.value, bx + bw - 6 * u - hud().Width(7, c.value), y + 10 * u, 0xFFE7B0,
                       false);
          }
          const std::vector<std::u32string>& lines = details[k - first];
          for (size_t i = 0; i < lines.size(); ++i) {
            hud().Text(font, lines[i], bx + 6 * u, y + 22 * u + 10.5f * u * float(i), 0xC2B49A, true);
          }
        }
      }
      y += gh + 4 * u;
    }
    y += 2 * u;
  }
};

}  // namespace

void DrawWikiGuide(const r6m::DesignPen& p, const WikiArea& a, const WikiView& v, WikiButtons& b) {
  GuideLayout l{p, a, b, a.scrollStart, {}};
  const float u = a.u;
  for (const GuideBlock& g : v.guide) {
    // 30 units clear the step's circle and line up with its title.
    const float blockX = g.indented ? a.left + 30 * u : a.left;
    switch (g.kind) {
      case 'H': l.Header(g); break;
      case 'C': l.Contents(g, blockX); break;
      case 'T':
        l.Paragraph(g.body, 0xEDE3CF, g.indented && g.stepContinues, blockX);
        l.y += 4 * u;
        break;
      case 'P': l.Step(g); break;
      case 'S': l.Section(g); break;
      case 'K':
      case 'F': l.Chips(g, blockX); break;
      case 'N': l.Note(g, blockX); break;
      case 'R': l.Recipe(g, blockX); break;
      case 'X': l.Table(g, blockX); break;
      case 'B': l.Boxes(g, blockX); break;
      default: break;
    }
  }
  // Needs the y reached after the last block, and must come before the loop, which limits the rows
  // to it.
  b.guideMaxScroll = a.MaxScroll(l.y, v.scroll);
  for (int32_t& row : b.contentRows) {
    if (row < 0 || size_t(row) >= l.sections.size()) {
      row = 0;
    } else {
      // One scroll row is 20 units. Adding the current scroll cancels the shift of the drawn
      // position: at scroll 3, a section 85 units below the top gives 4.25 + 3, so row 7. The
      // small addend keeps a section exactly on a row from being floored to the row before by
      // rounding.
      const double at = std::floor(double(l.sections[size_t(row)] - a.top) / (20.0 * u) +
                                   double(v.scroll) + 0.001);
      // Limited while still a double, because casting a value outside the int range is undefined.
      row = int32_t(std::clamp(at, 0.0, double(INT32_MAX)));
    }
    row = std::min(row, b.guideMaxScroll);
  }
}

}  // namespace r6app
