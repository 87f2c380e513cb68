// The bestiary: the list page (heading, level tabs, type and collection
// dropdowns, the collection picker or the card grid) and one monster's page
// (card, places, arrows, kind pills, stats and drops).
#include <algorithm>

#include "features/wiki/wiki_widgets.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/hud.h"

namespace r6app {

namespace {

// Draws the bestiary's two pages from a filled WikiView and records in WikiButtons the boxes that
// can be pressed and how many rows fitted. Both functions walk a running y down the area, in
// multiples of the unit u, and leave out what would pass the bottom. The boxes of cards, picker
// entries and drops are pushed in the same step as their index or item, so the paired lists must
// stay in the same order.
int32_t BestiaryColumns(const WikiArea& a) {
  // A card wants 44u and a 5u gap, and the added 5u stands for the gap the last column lacks: a
  // width of 240u gives 245 / 49 = 5 columns. The limits of 3 and 7 then make cards narrower or
  // wider than 44u.
  return std::clamp(int32_t((a.width + 5 * a.u) / (49 * a.u)), 3, 7);
}

// A card's name lines: at most two, the second cut with "…" when more follow.
std::vector<std::u32string> CardLines(r6m::Hud& hud, const std::u32string& name, float width) {
  std::vector<std::u32string> lines = hud.WrapText(4, name, width);
  if (lines.size() > 2) {
    lines.resize(2);
    lines[1] = WikiFitted(hud, 4, lines[1] + U"\u2026", width);
  }
  return lines;
}

}  // namespace

void DrawWikiBestiaryList(const r6m::DesignPen& p, const WikiArea& a, const r6m::Box& page,
                          const WikiView& v, WikiButtons& b) {
  r6m::Hud& hud = p.hud;
  const float u = a.u;
  float y = a.fixedStart;
  const std::u32string heading = hud.Tr(U"Bestiario");
  hud.Text(1, heading, a.left, y + 8 * u, 0xF2C66A, true);
  hud.Text(hud.clientFont, v.monster.tags, a.left + hud.Width(1, heading) + 8 * u, y + 9 * u,
           0xC2B49A, true);
  y += 22 * u;

  float x = a.left;
  for (size_t i = 0; i < v.levelNames.size(); ++i) {
    const bool chosen = int64_t(i) == int64_t(v.levelFilter);
    const r6m::Box tab{x, y, hud.Width(3, v.levelNames[i]) + 18 * u, 24 * u};
    p.Nine(chosen ? "ui/hud/win_tab_active" : "ui/hud/win_tab", tab, 0.1f, 0.22222222f, 6 * u,
           6 * u);
    hud.Text(3, v.levelNames[i], x + 9 * u, y + 12 * u, chosen ? 0xFFF4DA : 0xC2B49A, false);
    b.levelTabs.push_back(tab);
    x += tab.w + 2 * u;
  }
  const std::u32string tipo = hud.Tr(U"Tipo:"), mapa = hud.Tr(U"Mapa:");
  // What the map dropdown may take: the space right of the tabs, less the type dropdown's label
  // and value, the map label and the paddings.
  const float room = a.right - (x + 4 * u) - (hud.Width(4, tipo) + hud.Width(3, v.typeName) + 29 * u) -
                     4 * u - hud.Width(4, mapa) - 29 * u;
  // The dropdowns are laid from the right edge inwards, so the map box must exist before the type
  // box can be set 4u to its left.
  b.mapBox = WikiDropdown(p, mapa, v.mapFilterName, v.mapPickerOpen, a.right, std::min(room, 110 * u),
                          y, u);
  b.typeBox = WikiDropdown(p, tipo, v.typeName, false, b.mapBox.x - 4 * u, 100 * u, y, u);
  y += 27 * u;

  // The open picker takes the place of the card grid and returns early, so the column count, grid
  // rows and card boxes are not written in this case.
  if (v.mapPickerOpen) {
    const float c = (a.width - 5 * u) / 2;
    int32_t rows = 0;
    for (size_t i = 0; i < v.pickerNames.size(); ++i) {
      // Two entries a row: i % 2 picks the column and i / 2 the row, so entry 3 stands in the
      // right column, 25u below entry 1.
      const r6m::Box box{a.left + float(i % 2) * (c + 5 * u), y + 4 * u + float(i / 2) * 25 * u, c,
                         22 * u};
      if (box.y + box.h > a.bottom) break;
      WikiFramedRect(p, box, 0x4A3422, 0x1F140E, 3 * u);
      // Once the picker is scrolled, its first box holds a later entry, so the paler colour also
      // needs a scroll of 0.
      const bool all = v.scroll == 0 && i == 0;
      hud.Text(3, WikiFitted(hud, 3, v.pickerNames[i], c - 12 * u), box.x + 7 * u, box.y + 11 * u,
               all ? 0xFFE7B0 : 0x9FE0B0, false);
      b.pickerBoxes.push_back(box);
      // The picker scrolls by rows of two, so with a scroll of 3 box 1 stands for choice 7. The
      // sum is made in 64 bits and capped to fit the index type.
      b.pickerIndexes.push_back(int32_t(std::min<int64_t>(2 * int64_t(v.scroll) + int64_t(i), INT32_MAX)));
      rows = int32_t(i / 2) + 1;
    }
    b.pickerRows = std::max(rows, 1);
    return;
  }

  const int32_t n = BestiaryColumns(a);
  b.columns = n;
  // The cards share the width left by the n - 1 gaps, and the height keeps the picture's
  // proportion: 92 wide gives 112 high.
  const float c = (a.width - float(n - 1) * 5 * u) / float(n), h = c * 112 / 92;
  int32_t laid = 0;
  for (const WikiView::Row& row : v.rows) {
    // A row without cards is a heading or a notice. It takes 29u and counts as a laid row like a
    // row of cards, since the scroll also counts both.
    if (row.cards.empty()) {
      if (y + 29 * u > a.bottom && laid > 0) break;
      WikiHeadingRow(p, a, row.title, row.note, y + 4 * u);
      y += 29 * u;
      ++laid;
      continue;
    }
    std::vector<std::vector<std::u32string>> names;
    size_t most = 1;
    for (const WikiView::Card& card : row.cards) {
      names.push_back(CardLines(hud, card.name, c));
      // The card with the most name lines sets the height of the whole row, up to two lines: 26u
      // below the pictures for one line, 36u for two.
      most = std::max(most, std::min<size_t>(hud.WrapText(4, card.name, c).size(), 2));
    }
    const float H = h + 16 * u + 10 * u * float(most);
    if (y + 5 * u > a.bottom && laid > 0) break;
    // The first row is laid out whole even where it overflows, so that its
    // cards can be pressed however short the area.
    if (y + H > a.bottom + 5 * u && laid > 0) {
      // A later row that does not fit: the upper part of its pictures only.
      const float shown = std::clamp(a.bottom - y, 0.0f, h);
      // The texture is cut at the same share as the box, so the picture is cropped and not
      // squashed: 40 shown of 100 gives a lower edge of 0.4.
      const float uv[4] = {0, 0, 1, h > 0 ? shown / h : 0};
      for (size_t i = 0; i < row.cards.size(); ++i) {
        if (row.cards[i].image.empty()) continue;
        p.Icon(row.cards[i].image, {a.left + float(i) * (c + 5 * u), y, c, shown}, uv, 1);
      }
      // The cropped row adds no boxes and is not counted in `laid`, so it cannot be pressed and
      // the scroll bar still treats it as hidden.
      break;
    }
    for (size_t i = 0; i < row.cards.size(); ++i) {
      const WikiView::Card& card = row.cards[i];
      const float cx = a.left + float(i) * (c + 5 * u);
      WikiMonsterCard(p, card, {cx, y, c, h}, false, u);
      for (size_t k = 0; k < names[i].size(); ++k) {
        hud.TextCentred(4, names[i][k], cx + c / 2, y + h + (13 + 10 * float(k)) * u, 0xF3E2B8, false);
      }
      b.cards.push_back({cx, y, c, h + 26 * u});
      // This is the monster's place in the whole bestiary, as BestiaryCard set it, not its place
      // on the screen.
      b.cardIndexes.push_back(card.index);
    }
    y += H;
    ++laid;
  }
  b.gridRows = std::max(laid, 1);
  if (laid < v.rowCount) {
    WikiScrollBar(p, page.x + page.w - 10 * u, page.y + 6 * u, page.h - 12 * u, laid, v.rowCount,
                  v.scroll, 20 * u, u);
  }
}

// Fills two columns: the card with its places on the left, and the name, pills, description,
// figures and drops on the right. The same y serves both, so it is set back near the top when the
// right column begins.
void DrawWikiMonster(const r6m::DesignPen& p, const WikiArea& a, const WikiView& v,
                     WikiButtons& b) {
  r6m::Hud& hud = p.hud;
  const WikiView::Page& m = v.monster;
  const float u = a.u, y0 = a.fixedStart;
  const int font = hud.clientFont;

  const float c = std::min(0.3f * a.width, 115 * u), h = c * 112 / 92;
  WikiMonsterCard(p, m.card, {a.left, y0, c, h}, true, u);
  float y = y0 + h + 15 * u;
  hud.Text(font, hud.Tr(U"Aparece en"), a.left, y, 0xF2C66A, true);
  if (!m.places.empty()) y += 7 * u;
  const std::u32string elsewhere = hud.Tr(U"También en los otros reinos");
  for (const std::u32string& place : m.places) {
    if (place == elsewhere) {
      hud.Text(font, place, a.left + 2 * u, y + 5 * u, 0xC2B49A, true);
      y += 12 * u;
      continue;
    }
    if (y + 20 * u > a.bottom) break;
    WikiFramedRect(p, {a.left, y, c, 20 * u}, 0x4A3422, 0x1F140E, 3 * u);
    WikiFramedRect(p, {a.left + 2 * u, y + 2 * u, 16 * u, 16 * u}, 0xD9A441, 0x1E120C, 8 * u);
    p.Icon("ui/wiki/icons/map_map", {a.left + 5 * u, y + 5 * u, 10 * u, 10 * u});
    hud.Text(font, WikiFitted(hud, font, place, c - 26 * u), a.left + 22 * u, y + 10 * u, 0x9FE0B0,
             true);
    y += 23 * u;
  }

  const float x = a.left + c + 12 * u, w = a.right - x;
  // The arrows are 22u wide with 30u between them. The position text is centred in that gap, 37u
  // from the left edge of the previous arrow.
  b.next = {a.right - 22 * u, y0, 22 * u, 22 * u};
  b.previous = {a.right - 74 * u, y0, 22 * u, 22 * u};
  WikiButton(p, b.previous, false);
  WikiButton(p, b.next, false);
  hud.TextCentred(3, U"\u2039", b.previous.x + 11 * u, y0 + 10.5f * u, 0xF2C66A, false);
  hud.TextCentred(3, U"\u203A", b.next.x + 11 * u, y0 + 10.5f * u, 0xF2C66A, false);
  hud.TextCentred(font, m.position, b.previous.x + 37 * u, y0 + 11 * u, 0xC2B49A, false);
  // The name may run to 5u before the previous arrow and is fitted to that width.
  hud.Text(1, WikiFitted(hud, 1, m.card.name, b.previous.x - x - 5 * u), x, y0 + 11 * u, 0xF2C66A,
           true);

  // The kind pills, split at " · ".
  std::vector<std::u32string> parts;
  // The piece after the last separator is pushed before the loop ends, so an empty tag line still
  // gives one empty part. The step of 3 skips the separator's three characters.
  for (size_t at = 0;;) {
    const size_t next = m.tags.find(U" \u00B7 ", at);
    parts.push_back(m.tags.substr(at, next == std::u32string::npos ? std::u32string::npos : next - at));
    if (next == std::u32string::npos) break;
    at = next + 3;
  }
  const std::u32string normal = hud.Tr(U"Normal");
  float px = x;
  y = y0 + 27 * u;
  for (size_t k = 0; k < parts.size(); ++k) {
    const float pw = hud.Width(9, parts[k]) + 10 * u;
    // Pills stay on one line; the first that would cross the right edge ends the row.
    if (px + pw > a.right) break;
    uint32_t rim = 0x4A4434, fill = 0x26231C, text = 0xDCD3BC;
    if (k == 0 && m.card.boss) {
      rim = 0x8E2A22, fill = 0x4A1212, text = 0xFFB4A4;
    } else if (k + 1 == parts.size() && k >= 2 && parts[k] != normal) {
      // KindLine puts the kind first and the level second, so a last part from the third on is the
      // race or a collection. "Normal · Nivel 35" has no such part and keeps the plain colour.
      text = 0x7CC8FF;
    }
    WikiFramedRect(p, {px, y, pw, 13 * u}, rim, fill, 6.5f * u);
    hud.Text(9, parts[k], px + 5 * u, y + 6.5f * u, text, false);
    px += pw + 3 * u;
  }

  y = y0 + 45 * u;
  for (const std::u32string& line : hud.WrapText(font, m.description, w)) {
    hud.Text(font, line, x, y + 5 * u, 0xD8CBB2, true);
    y += 11.5f * u;
  }
  y += 5 * u;

  if (!m.stats.empty()) {
    // The boxes share the width left by 3u gaps: five figures in 212u get 40u each. The test for
    // an empty list also keeps this from dividing by zero.
    const float n = float(m.stats.size()), bw = (w - 3 * u * (n - 1)) / n;
    for (size_t i = 0; i < m.stats.size(); ++i) {
      const r6m::Box box{x + float(i) * (bw + 3 * u), y, bw, 26 * u};
      WikiFramedRect(p, box, 0x4A3422, 0x1F140E, 3 * u);
      hud.Text(font, m.stats[i].first, box.x + 5 * u, y + 7.5f * u, 0xC2B49A, true);
      hud.Text(7, WikiFitted(hud, 7, m.stats[i].second, bw - 7 * u), box.x + 5 * u, y + 18 * u,
               0xFFE7B0, false);
    }
    y += 31 * u;
  }

  // Set before the early returns below, so the row count is at least 1 on each way out.
  b.dropRows = 1;
  if (m.dropCount < 1 || y >= a.bottom - 25 * u) return;
  hud.Text(font, hud.Tr(U"Drops (") + r6m::NumberText(m.dropCount) + U")", x, y + 4 * u, 0xF2C66A,
           true);
  const float y1 = y + 10 * u;
  if (m.drops.empty() || y1 + 22 * u > a.bottom) return;
  // Of the 11u held back, 4u is the gap between the two columns and 7u is kept at the right edge,
  // where the scroll bar is drawn.
  const float d = (w - 11 * u) / 2;
  int32_t rows = 0;
  for (size_t i = 0; i < m.drops.size(); ++i) {
    const WikiView::Drop& drop = m.drops[i];
    const float cx = x + float(i % 2) * (d + 4 * u), cy = y1 + float(i / 2) * 25 * u;
    if (i > 0 && cy + 22 * u > a.bottom) break;
    WikiFramedRect(p, {cx, cy, d, 22 * u}, 0x4A3422, 0x1F140E, 3 * u);
    WikiItemIcon(p, drop.icon, {cx + u, cy + u, 20 * u, 20 * u}, u);
    hud.Text(font, WikiFitted(hud, font, drop.name, d - 28 * u), cx + 25 * u, cy + 11 * u, 0xEDE3CF,
             true);
    b.drops.push_back({cx, cy, d, 22 * u});
    b.dropIds.push_back({drop.vnum, drop.count});
    rows = int32_t(i / 2) + 1;
  }
  b.dropRows = std::max(rows, 1);
  // An odd last drop still needs a row, so 7 drops make 4. The bar counts in rows, which is why
  // firstDrop is halved too.
  const int32_t total = int32_t((int64_t(m.dropCount) + 1) / 2);
  if (rows > 0 && rows < total) {
    WikiScrollBar(p, a.right - 6 * u, y1, float(rows) * 25 * u - 3 * u, rows, total, m.firstDrop / 2,
                  15 * u, u);
  }
}

}  // namespace r6app
