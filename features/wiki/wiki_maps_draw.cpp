// The map pages: the list of maps to choose from, and one map with its
// monsters of a level range, their highlighted drops, and its bosses and
// stones.
#include <algorithm>

#include "features/wiki/wiki_widgets.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/hud.h"

namespace r6app {

namespace {

// Lays rows downwards until the next would pass the bottom, and reports in b how many fitted.
void MapList(const r6m::DesignPen& p, const WikiArea& a, const r6m::Box& page, const WikiView& v,
             WikiButtons& b) {
  r6m::Hud& hud = p.hud;
  const float u = a.u, y0 = a.fixedStart;
  const int font = hud.clientFont;
  const std::u32string heading = hud.Tr(U"Mapas y monstruos");
  hud.Text(1, heading, a.left, y0 + 8 * u, 0xF2C66A, true);
  hud.Text(font, hud.Tr(U"Elige un mapa: sus monstruos, jefes, Sarnu y lo que sueltan."),
           a.left + hud.Width(1, heading) + 8 * u, y0 + 9 * u, 0xC2B49A, true);
  float y = y0 + 22 * u;
  int32_t laid = 0;
  // Two columns with 5 units between them fill the width.
  const float c = (a.width - 5 * u) / 2;
  for (const WikiView::AtlasRow& row : v.mapRows) {
    const float h = row.choices.empty() ? 25 * u : 26 * u;
    // The first row is drawn even if it is too tall, so the list always shows something.
    if (laid > 0 && y + h > a.bottom + 2 * u) break;
    if (row.choices.empty()) {
      WikiHeadingRow(p, a, row.title, row.note, y + 2 * u);
    } else {
      for (size_t i = 0; i < row.choices.size(); ++i) {
        const WikiView::AtlasChoice& choice = row.choices[i];
        const float x = a.left + float(i) * (c + 5 * u);
        const r6m::Box box{x, y, c, 23 * u};
        WikiFramedRect(p, box, 0x4A3422, 0x1F140E, 3 * u);
        p.Icon(choice.dungeon ? "ui/wiki/icons/c_dungeon" : "ui/wiki/icons/map_map",
               {x + 6 * u, y + 6 * u, 11 * u, 11 * u});
        const float lw = hud.Width(font, choice.levels);
        hud.Text(font, choice.levels, x + c - 6 * u - lw, y + 11.5f * u, 0xC2B49A, true);
        // The name starts 22 units in and is cut to end 2 units before the level text on the
        // right.
        hud.Text(3, WikiFitted(hud, 3, choice.name, c - 30 * u - lw), x + 22 * u, y + 11.5f * u,
                 0x9FE0B0, false);
        // choiceBoxes and choiceIds are filled together, so a box and its id share a position.
        b.choiceBoxes.push_back(box);
        b.choiceIds.push_back(choice.id);
      }
    }
    y += h;
    ++laid;
  }
  b.mapListRows = std::max(laid, 1);
  // The bar appears only when some of the rows did not fit.
  if (laid < v.mapRowCount) {
    WikiScrollBar(p, page.x + page.w - 10 * u, page.y + 6 * u, page.h - 12 * u, laid, v.mapRowCount,
                  v.scroll, 20 * u, u);
  }
}

// A small pill of `text` in font 9 at (x, y); its width.
float MapPill(const r6m::DesignPen& p, const std::u32string& text, float x, float y, uint32_t rim,
              uint32_t fill, uint32_t colour, float u) {
  // The width includes 5 units of padding on either side; it is returned so that the next pill can
  // be set beside this one.
  const float w = p.hud.Width(9, text) + 10 * u;
  WikiFramedRect(p, {x, y, w, 13 * u}, rim, fill, 6.5f * u);
  p.hud.Text(9, text, x + 5 * u, y + 6.5f * u, colour, false);
  return w;
}

// A corner radius of half the width makes the square a disc. Without an icon the empty disc is
// still drawn, so names stay aligned.
void MobCircle(const r6m::DesignPen& p, const std::string& icon, const r6m::Box& circle) {
  WikiFramedRect(p, circle, 0xD9A441, 0x1E120C, circle.w / 2);
  const float side = 0.6f * circle.w;
  if (!icon.empty()) {
    p.Icon(icon, {circle.x + (circle.w - side) / 2, circle.y + (circle.h - side) / 2, side, side});
  }
}

// The name, description and chips run across the full width; below them, monsters fill a left
// column and bosses a right one. Both columns append to the same mob lists in b, the monsters
// first.
void MapPage(const r6m::DesignPen& p, const WikiArea& a, const WikiView& v, WikiButtons& b) {
  r6m::Hud& hud = p.hud;
  const WikiView::AtlasPage& m = v.map;
  const float u = a.u, y0 = a.fixedStart;
  const int font = hud.clientFont;
  hud.Text(1, WikiFitted(hud, 1, m.name, a.width), a.left, y0 + 8 * u, 0xF2C66A, true);
  float y = y0 + 20 * u;
  if (m.description.empty()) {
    y += u;
  } else {
    std::vector<std::u32string> lines = hud.WrapText(font, m.description, a.width);
    // A longer description keeps two lines, and the second is fitted again because the added
    // ellipsis may push it past the width.
    if (lines.size() > 2) {
      lines.resize(2);
      lines[1] = WikiFitted(hud, font, lines[1] + U"\u2026", a.width);
    }
    for (const std::u32string& line : lines) {
      hud.Text(font, line, a.left, y + 4 * u, 0xC2B49A, true);
      y += 11.5f * u;
    }
    y += 3 * u;
  }
  float x = a.left;
  for (const std::u32string& chip : m.chips) {
    const float w = hud.Width(font, chip) + 13 * u;
    // Chips have a single row: the first that does not fit ends it, even if a later one is
    // shorter.
    if (x + w > a.right) break;
    WikiFramedRect(p, {x, y, w, 15 * u}, 0x4A3422, 0x1A110C, 7.5f * u);
    hud.Text(font, chip, x + 6.5f * u, y + 7.5f * u, 0xEDE3CF, true);
    x += w + 4 * u;
  }
  // The boss column takes 34% of the width, up to 131 units, and the monsters get the rest less a
  // gap of 8. A width of 300 gives 102 and 190; at 400, 34% would be 136, so the limit applies.
  const float rw = std::min(0.34f * a.width, 131 * u), rx = a.right - rw, lw = rx - 8 * u - a.left;
  y += 22 * u;
  const std::u32string title = hud.Tr(U"Monstruos y drops");
  hud.Text(7, title, a.left, y + 11 * u, 0xFFE7B0, false);

  // Range tabs from right to left; the ones that reach the title are dropped.
  b.rangeTabs.assign(m.ranges.size(), r6m::Box{});
  float end = a.left + lw;
  const float stop = a.left + hud.Width(7, title) + 5 * u;
  // The test comes before the decrement, so the unsigned index stops at 0 without wrapping. As
  // drawing starts from the last range, the first ranges are the ones dropped.
  for (size_t i = m.ranges.size(); i-- > 0;) {
    const float w = hud.Width(4, m.ranges[i]) + 16 * u, tx = end - w;
    if (tx < stop) break;
    const bool chosen = int64_t(i) == int64_t(m.range);
    const r6m::Box tab{tx, y, w, 22 * u};
    p.Nine(chosen ? "ui/hud/win_tab_active" : "ui/hud/win_tab", tab, 0.1f, 0.22222222f, 6 * u,
           6 * u);
    hud.Text(4, m.ranges[i], tx + 8 * u, y + 11 * u, chosen ? 0xFFF4DA : 0xC2B49A, false);
    b.rangeTabs[i] = tab;
    end = tx - 2 * u;
  }
  hud.Text(7, hud.Tr(U"Jefes y Sarnu"), rx, y + 11 * u, 0xFFE7B0, false);
  y += 26 * u;
  // Kept so that the boss column can start at the same height after the monsters have moved y.
  const float columnTop = y;

  p.Fill({a.left, y, lw, 15 * u}, 0, r6m::Paint{0x2A1A12, 1});
  p.Fill({a.left, y + 15 * u - a.s, lw, a.s}, 0, r6m::Paint{0x6A4A2A, 1});
  const float nameW = 0.36f * lw;
  hud.Text(9, hud.Tr(U"Monstruo"), a.left + 5 * u, y + 7.5f * u, 0xFFE7B0, false);
  hud.Text(9, hud.Tr(U"Nv"), a.left + nameW + 4 * u, y + 7.5f * u, 0xFFE7B0, false);
  hud.Text(9, hud.Tr(U"Drops destacados"), a.left + nameW + 27 * u, y + 7.5f * u, 0xFFE7B0, false);
  y += 15 * u;
  if (m.monsters.empty()) {
    // The first text needs a map with no monsters at all and at least one boss; otherwise only the
    // chosen range is empty.
    const char32_t* none = m.monsterCount == 0 && m.bossCount >= 1 ? U"Solo jefes y Sarnu."
                                                                   : U"Ninguno en este tramo.";
    hud.Text(font, hud.Tr(none), a.left + 5 * u, y + 12 * u, 0xC2B49A, true);
  }
  int32_t rows = 0;
  for (const WikiView::AtlasMob& mob : m.monsters) {
    if (y + 27 * u > a.bottom + 2 * u) break;
    p.Fill({a.left, y + 27 * u - a.s, lw, a.s}, 0, r6m::Paint{0x33241A, 1});
    MobCircle(p, mob.icon, {a.left + 2 * u, y + 3.5f * u, 20 * u, 20 * u});
    hud.Text(font, WikiFitted(hud, font, mob.name, nameW - 30 * u), a.left + 26 * u, y + 13.5f * u,
             mob.index >= 0 ? 0xF3E2B8 : 0xEDE3CF, true);
    // The box covers the name column only, not the level or the drops. mobBoxes and mobIndexes
    // must grow together.
    b.mobBoxes.push_back({a.left, y, nameW, 27 * u});
    b.mobIndexes.push_back(mob.index);
    hud.Text(font, r6m::NumberText(mob.level), a.left + nameW + 4 * u, y + 13.5f * u, 0xEDE3CF, true);
    const float dx = a.left + nameW + 25 * u, e = a.left + lw - 2 * u;
    if (mob.drops.empty()) {
      hud.Text(font, U"\u2014", a.left + nameW + 27 * u, y + 13.5f * u, 0xC2B49A, true);
    } else {
      // The first drop shows its name and takes what it needs, but leaves 25 units for another
      // cell if there are more drops. With 100 units free and a name of 60, it gets 75; the next
      // cell starts at 78 and ends exactly at 100.
      const float f = std::min(e - dx - (mob.drops.size() > 1 ? 25 * u : 0),
                               hud.Width(font, mob.drops[0].name) + 32 * u);
      // Under 50 units there is no room for a readable name, and the later drops are left out as
      // well.
      if (f >= 50 * u) {
        WikiDropCell(p, mob.drops[0], dx, y + 2.5f * u, f, true, false, u, b);
        float cx = dx + f + 3 * u;
        for (size_t i = 1; i < mob.drops.size() && cx + 22 * u <= e; ++i) {
          WikiDropCell(p, mob.drops[i], cx, y + 2.5f * u, 22 * u, false, false, u, b);
          cx += 25 * u;
        }
      }
    }
    y += 27 * u;
    ++rows;
  }
  // The count is at least 1, even when the range has no monsters or no row fitted.
  b.mobRows = std::max(rows, 1);

  y = columnTop;
  if (m.bosses.empty()) {
    hud.Text(font, hud.Tr(U"Ninguno."), rx + 2 * u, y + 8 * u, 0xC2B49A, true);
  }
  int32_t cards = 0;
  for (const WikiView::AtlasMob& boss : m.bosses) {
    const float noted = boss.note.empty() ? 0 : 13 * u;
    // The card's height is a 34-unit head, 13 for a note if there is one, 23 for each drop and 3
    // below: a note and two drops make 96.
    const float H = 34 * u + noted + 23 * u * float(boss.drops.size()) + 3 * u;
    // The first card is drawn whatever its height; later ones must fit whole.
    if (cards > 0 && y + H > a.bottom + 2 * u) break;
    p.Nine("ui/hud/win_panel_thin", {rx, y, rw, H}, 0.14583333f, 0.14583333f, 3.5f * u, 3.5f * u);
    MobCircle(p, boss.icon, {rx + 6 * u, y + 6 * u, 24 * u, 24 * u});
    hud.Text(7, WikiFitted(hud, 7, boss.name, rw - 40 * u), rx + 35 * u, y + 13 * u, 0xFFE7B0, false);
    const bool stone = boss.kind == 2;
    const float kw = MapPill(p, hud.Tr(stone ? U"Sarnu" : U"Jefe"), rx + 35 * u, y + 20 * u,
                             stone ? 0x2F5688 : 0x8E2A22, stone ? 0x14243C : 0x4A1212,
                             stone ? 0xA9D4FF : 0xFFB4A4, u);
    MapPill(p, hud.Tr(U"Nv ") + r6m::NumberText(boss.level), rx + 35 * u + kw + 3 * u, y + 20 * u,
            0x4A4434, 0x26231C, 0xDCD3BC, u);
    // Only the card's head opens the creature. Its box follows the monsters' boxes in the shared
    // list, paired with its index in the same way.
    b.mobBoxes.push_back({rx, y, rw, 34 * u});
    b.mobIndexes.push_back(boss.index);
    if (!boss.note.empty()) {
      hud.Text(font, WikiFitted(hud, font, boss.note, rw - 12 * u), rx + 6 * u, y + 39 * u, 0xC2B49A,
               true);
    }
    for (size_t i = 0; i < boss.drops.size(); ++i) {
      // The drops start below the head and the note, in the same 23-unit steps that were counted
      // in H.
      WikiDropCell(p, boss.drops[i], rx + 5 * u, y + 34 * u + noted + 23 * u * float(i), rw - 10 * u,
                   true, true, u, b);
    }
    y += H + 5 * u;
    ++cards;
  }
  b.bossRows = std::max(cards, 1);
}

}  // namespace

// A map with a name takes precedence over the list. With neither, nothing is drawn and b is left
// as it was.
void DrawWikiMaps(const r6m::DesignPen& p, const WikiArea& a, const r6m::Box& page,
                  const WikiView& v, WikiButtons& b) {
  if (!v.map.name.empty()) {
    MapPage(p, a, v, b);
  } else if (!v.mapRows.empty()) {
    MapList(p, a, page, v, b);
  }
}

}  // namespace r6app
