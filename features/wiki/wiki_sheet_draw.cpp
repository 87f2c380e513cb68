// The item sheet's card over the wiki window: header with the item, its
// tags and description, the list with its column bar, rows and scroll bar,
// and the related list's preview chips; the boxes go to the buttons record.
#include <algorithm>
#include <cmath>
#include <string>

#include "features/wiki/wiki.h"
#include "features/wiki/wiki_widgets.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"

namespace r6app {

namespace {

// Draws the sheet that FillWikiSheet prepared and records the boxes of what can be pressed.
// DrawWikiSheet places a card in the wiki window, works downward from header to column bar, and
// derives from the space left how many rows fit; SheetLayout draws the section titles and the
// rows. The window box must already be in the buttons record, and the visible row count written
// there limits the scrolling in the fill. Most measures are multiples of one unit `u`, so the card
// scales as a whole.
constexpr uint32_t kFill[] = {0x26231C, 0x4A1212, 0x14243C, 0x26231C};
constexpr uint32_t kBorder[] = {0x4A4434, 0x8E2A22, 0x2F5688, 0x4A4434};
constexpr uint32_t kInk[] = {0xDCD3BC, 0xFFB4A4, 0xA9D4FF, 0xDCD3BC};
// Indexed by `chanceTier`: 0 and 1 share a colour, and 4 is the one for prices.
constexpr uint32_t kPill[] = {0x183A22, 0x183A22, 0x172C46, 0x2E1A40, 0x3A2C10};
constexpr uint32_t kPillInk[] = {0x8EE29E, 0x8EE29E, 0x8CC8FF, 0xD6A4FF, 0xF2C66A};
// Must stay the same text as the dash the fill writes, since rows are compared with it to choose
// muted colours and to leave out the chance pill.
constexpr char32_t kDash[] = U"\u2014";

template <size_t N>
uint32_t Clamped(const uint32_t (&table)[N], uint32_t index) {
  // An index past the end takes the last colour instead of reading outside the table.
  return table[std::min<size_t>(index, N - 1)];
}

// The card's columns and units over the kit's pen.
struct SheetLayout {
  r6m::DesignPen p;
  // `s` is the interface scale, used for hairlines; `u` is the card's larger unit, 1.32 times `s`.
  float s, u;
  float left, right;

  r6m::Hud& hud() { return p.hud; }
  // A flat rectangle queued with the card's other shapes.
  void Fill(const r6m::Box& box, uint32_t colour, float alpha = 1) {
    p.hud.shapes.RoundRect(box, 0, r6m::Paint{colour, alpha}, 0, r6m::Paint{});
  }
  // A section's title, its optional link (the switch when `isSwitch`) and
  // the divider between them.
  void Header(const std::u32string& title, const std::u32string& link, bool isSwitch, float y,
              WikiButtons& b) {
    r6m::Hud& h = hud();
    h.Text(7, title, left, y + 7 * u, 0xF2C66A, false);
    float end = right;
    if (!link.empty()) {
      const float lw = h.Width(4, link);
      end = right - lw;
      h.Text(4, link, end, y + 7 * u, 0x7CC8FF, false);
      // The box to press is wider and taller than the text: 5 units more on each side and 22 high.
      if (isSwitch) b.sheetSwitch = {right - lw - 5 * u, y - 4 * u, lw + 10 * u, 22 * u};
      end -= 6 * u;
    }
    const float from = left + h.Width(7, title) + 6 * u;
    // The divider is skipped when title and link leave no gap between them.
    if (end > from) p.Icon("ui/hud/tooltip_divider", {from, y + 6.5f * u, end - from, u});
  }

  void Row(const WikiView::SheetRow& row, float y, float x2, float w2, WikiButtons& b) {
    r6m::Hud& h = hud();
    const int font = h.clientFont;
    // `m` is the middle line of the 23-unit row. The level column is 27 units wide, the same as in
    // the column bar, so the two must change together.
    const float m = y + 11.5f * u, x3 = x2 + w2, x4 = x3 + 27 * u;
    Fill({left, y + 23 * u - s, right - left, s}, 0x33241A);
    const r6m::Box icon{left + 2 * u, y + 1.5f * u, 20 * u, 20 * u};
    if (row.isItem) {
      // The flush sends out the shapes queued so far, this row's line among them, before the item
      // frame is drawn.
      p.hud.shapes.Flush(p.view, p.shaders.shapesProgram);
      WikiItemFrame(p, row.icon, icon, 3.5f * u, 16 * u);
    } else {
      WikiFramedRect(p, icon, 0xD9A441, 0x1E120C, 10 * u);
      if (!row.icon.empty()) p.Icon(row.icon, {icon.x + 4 * u, icon.y + 4 * u, 12 * u, 12 * u});
    }
    // A row leads somewhere with an item link or a bestiary position; -1 is the value for no
    // position.
    const bool leads = row.linkItem != 0 || row.bestiaryIndex >= 0;
    const float pill = row.tag.empty() ? 0 : h.Width(9, row.tag) + 10 * u;
    // The pill's width is taken off first so that it still fits after the title. On a full-width
    // card the source column has 85 units, which leaves 52 for title and pill; the title keeps at
    // least 20.
    const std::u32string title =
        WikiFitted(h, font, row.title, std::max(20 * u, x2 - left - 26 * u - pill - 7 * u));
    h.Text(font, title, left + 26 * u, m, leads ? 0xF3E2B8 : 0xEDE3CF, true);
    if (pill > 0) {
      const r6m::Box box{left + 26 * u + h.Width(font, title) + 4 * u, m - 6 * u, pill, 12 * u};
      WikiFramedRect(p, box, Clamped(kBorder, row.kind), Clamped(kFill, row.kind), 6 * u);
      h.Text(9, row.tag, box.x + 5 * u, m, Clamped(kInk, row.kind), false);
    }
    h.Text(font, WikiFitted(h, font, row.where, w2 - 7 * u), x2 + 5 * u, m,
           row.where == kDash ? 0xC2B49A : 0x9FE0B0, true);
    h.Text(font, WikiFitted(h, font, row.level, 21 * u), x3 + 5 * u, m, 0xEDE3CF, true);
    if (row.chance == kDash) {
      h.Text(font, row.chance, x4 + 5 * u, m, 0xC2B49A, true);
    } else {
      // The column is 80 units wide: text cut to 65 plus 10 of padding, starting 3 units in, ends
      // at 78.
      const std::u32string chance = WikiFitted(h, 9, row.chance, 65 * u);
      const r6m::Box box{x4 + 3 * u, m - 7 * u, h.Width(9, chance) + 10 * u, 14 * u};
      p.hud.shapes.RoundRect(box, 7 * u, r6m::Paint{Clamped(kPill, row.chanceTier), 1}, 0,
                             r6m::Paint{});
      p.hud.shapes.Flush(p.view, p.shaders.shapesProgram);
      h.Text(9, chance, x4 + 8 * u, m, Clamped(kPillInk, row.chanceTier), false);
    }
    // A row that leads nowhere still adds an empty box, so that a box's index stays the index of
    // its row in `sheet.rows`.
    b.sheetRows.push_back(leads ? r6m::Box{left, y, right - left, 23 * u} : r6m::Box{});
  }
};

}  // namespace

// Rows and chips are appended to `b`, so those lists must be empty at the start for the indices to
// match. Nothing in `b` is touched while the sheet is hidden.
void DrawWikiSheet(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                   const WikiView& v, WikiButtons& b) {
  const WikiView::ItemSheet& sheet = v.sheet;
  if (!sheet.shown) return;
  const float s = hud.uiScale, u = 1.32f * s;
  const r6m::Box& win = b.window;
  hud.shapes.RoundRect(win, 0, r6m::Paint{0x080503, 0.66f}, 0, r6m::Paint{});
  hud.shapes.Flush(view, shaders.shapesProgram);

  // The card, centred in the window and shrunk with it.
  const float cw = std::max(std::min(281 * u, win.w - 12 * u), 0.0f);
  // The lower bound of 0 keeps a very small window from giving a negative size.
  const float ch = std::max(std::min(340 * u, win.h - 20 * u), 0.0f);
  // Rounding puts the corner on whole pixels even when the space around the card is odd.
  const r6m::Box card{std::round(win.x + (win.w - cw) / 2), std::round(win.y + (win.h - ch) / 2),
                      cw, ch};
  b.sheetPanel = card;
  SheetLayout layout{{hud, view, shaders}, s, u, card.x + 9 * u, card.x + card.w - 9 * u};
  layout.p.Nine("ui/hud/tooltip_panel", card, 0.06f, 0.05f, 8 * s, 8 * s);
  const float left = layout.left, right = layout.right, width = right - left;
  const int font = hud.clientFont;

  // The header band: back, title, close.
  const float hy = card.y + 7 * u;
  layout.p.Nine("ui/hud/tooltip_header_gold", {left, hy, width, 22 * u}, 0.18478261f, 0, 12 * u, 0);
  b.sheetClose = {right - 24 * u, hy, 22 * u, 22 * u};
  layout.p.Icon("ui/hud/win_close", {b.sheetClose.x + 3 * u, hy + 3 * u, 16 * u, 16 * u});
  float titleX = left + 12 * u;
  if (sheet.canGoBack) {
    b.sheetBack = {left + 3 * u, hy, 22 * u, 22 * u};
    layout.p.Icon("ui/wiki/icons/back", {left + 8 * u, hy + 5.5f * u, 11 * u, 11 * u});
    titleX = left + 27 * u;
  }
  hud.Text(1, WikiFitted(hud, 1, sheet.name, b.sheetClose.x - titleX - 4 * u), titleX,
           hy + 11 * u, 0xFFFFFF, true);

  // The icon, the tag pills and two lines of description.
  b.sheetIcon = {left, hy + 28 * u, 40 * u, 40 * u};
  WikiItemFrame(layout.p, sheet.icon, b.sheetIcon, 6 * u, 32 * u);
  float x = left + 48 * u;
  for (const std::u32string& tag : sheet.tags) {
    const float w = hud.Width(9, tag) + 10 * u;
    // Stops at the first tag that would pass the right edge, so later tags are left out even if
    // they are shorter.
    if (x + w > right) break;
    WikiFramedRect(layout.p, {x, hy + 30 * u, w, 13 * u}, 0x4A4434, 0x26231C, 6.5f * u);
    hud.Text(9, tag, x + 5 * u, hy + 36.5f * u, 0xDCD3BC, false);
    x += w + 4 * u;
  }
  const float textWidth = right - (left + 48 * u);
  std::vector<std::u32string> lines = hud.WrapText(
      font,
      sheet.description.empty() ? hud.Tr(U"Toca el icono para ver todos sus datos.")
                                : sheet.description,
      textWidth);
  if (lines.size() > 2) {
    lines.resize(2);
    // The ellipsis is added before fitting, because the second line may already fill the width.
    lines[1] = WikiFitted(hud, font, lines[1] + U"\u2026", textWidth);
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    hud.Text(font, lines[i], left + 48 * u, hy + 52 * u + 11 * u * float(i), 0xC2B49A, true);
  }

  // The list's header; a footer for the related list's chips when it is not shown.
  const float yl = hy + 73 * u;
  float footer = 0;
  if (sheet.showingRelated) {
    layout.Header(sheet.listTitle + U" · " + r6m::DecodeUtf8(std::to_string(sheet.rowCount)),
                  hud.Tr(U"‹ Dónde conseguirlo"), true, yl, b);
  } else {
    layout.Header(sheet.listTitle, U"", false, yl, b);
    // Reserves the footer's height only if there is something to show in it; the row count below
    // depends on this.
    if (sheet.relatedCount >= 1) footer = 39 * u;
  }

  // The column bar.
  const float yc = yl + 16 * u;
  layout.Fill({left, yc, width, 15 * u}, 0x2A1A12);
  layout.Fill({left, yc + 15 * u - s, width, s}, 0x6A4A2A);
  hud.shapes.Flush(view, shaders.shapesProgram);
  const float w2 = std::min(0.27f * width, 95 * u);
  // The columns are laid out from the right edge with fixed widths for chance and level, so the
  // source column takes what remains.
  const float x2 = right - 80 * u - 27 * u - w2, x3 = x2 + w2, x4 = x3 + 27 * u;
  const float bar = yc + 7.5f * u;
  hud.Text(9, hud.Tr(U"Fuente"), left + 5 * u, bar, 0xFFE7B0, false);
  hud.Text(9, hud.Tr(U"Dónde"), x2 + 5 * u, bar, 0xFFE7B0, false);
  hud.Text(9, hud.Tr(U"Nv"), x3 + 5 * u, bar, 0xFFE7B0, false);
  hud.Text(9, hud.Tr(U"Probabilidad"), x4 + 5 * u, bar, 0xFFE7B0, false);

  // The rows that fit.
  const float yr = yc + 15 * u;
  const float room = (card.y + card.h - 7 * u - footer - yr) / (23 * u);
  // A full card has 222 units for rows, so 222 / 23 = 9.65 gives 9; with the footer 183 / 23 =
  // 7.96 gives 7. The cap of 1e6 keeps the conversion to int in range when the unit is tiny.
  const int32_t visible = std::max(1, room >= 1 ? int32_t(std::min(room, 1e6f)) : 0);
  // FillWikiSheet reads this to limit the scroll position.
  b.sheetVisibleRows = visible;
  if (sheet.rows.empty()) {
    hud.Text(font,
             sheet.showingRelated
                 ? hud.Tr(U"Nada.")
                 : hud.Tr(U"No sale de monstruos, cofres ni tiendas: mira las misiones y eventos."),
             left + 5 * u, yr + 12 * u, 0xC2B49A, true);
  }
  for (size_t i = 0; i < sheet.rows.size() && i < size_t(visible); ++i) {
    layout.Row(sheet.rows[i], yr + 23 * u * float(i), x2, w2, b);
  }
  hud.shapes.Flush(view, shaders.shapesProgram);

  // The scroll bar when the list is longer than the rows that fit.
  if (visible < sheet.rowCount) {
    const r6m::Box track{right + 2 * u, yr, 5 * u, 23 * u * float(visible)};
    layout.p.Nine("ui/hud/win_scroll_track", track, 0, 0.125f, 0, 4 * s);
    // With 9 of 30 rows visible the thumb takes 0.3 of the track. The lower limits, here and in
    // the next line, keep it large enough to see in long lists.
    const float share = std::clamp(float(visible) / float(sheet.rowCount), 0.08f, 1.0f);
    const float h = std::max(15 * u, track.h * share);
    // Runs from 0 at the first row to 1 at the last possible position: with 30 rows and 9 visible,
    // row 21 puts the thumb at the bottom.
    const float at = std::clamp(float(sheet.firstRow) / float(std::max(sheet.rowCount - visible, 1)),
                                0.0f, 1.0f);
    layout.p.Nine("ui/hud/win_scroll_thumb", {track.x, track.y + at * (track.h - h), track.w, h}, 0,
                  0.1875f, 0, 6 * s);
  }

  // The footer: the related list's first chips and its switch button.
  if (footer > 0) {
    const float yf = card.y + card.h - 7 * u - 39 * u;
    layout.Header(sheet.relatedTitle, U"", false, yf, b);
    const float yc2 = yf + 16 * u;
    const std::u32string button = hud.Tr(U"Ver los ") +
                                  r6m::DecodeUtf8(std::to_string(sheet.relatedCount)) +
                                  U" \u203A";
    const float bw = hud.Width(4, button) + 14 * u;
    float cx = left;
    for (const WikiView::Drop& chip : sheet.relatedPreview) {
      // Each chip leaves room for the button and a gap of 4 units, so the button placed after the
      // last chip cannot pass the right edge.
      const float w = std::min(right - bw - 4 * u - cx, hud.Width(font, chip.name) + 29 * u);
      // A chip this narrow would show hardly any name. Ending the loop here, not skipping, keeps
      // the box indices equal to those of `relatedPreview`.
      if (w < 60 * u) break;
      const r6m::Box box{cx, yc2, w, 22 * u};
      WikiFramedRect(layout.p, box, 0x4A3422, 0x1F140E, 3 * u);
      WikiItemFrame(layout.p, chip.icon, {cx + u, yc2 + u, 20 * u, 20 * u}, 3.5f * u, 16 * u);
      hud.Text(font, WikiFitted(hud, font, chip.name, w - 28 * u), cx + 25 * u, yc2 + 11 * u,
               0xF3E2B8, true);
      b.sheetPreviews.push_back(box);
      cx += w + 4 * u;
    }
    // The switch box is set here or in the list's header, never both, since the footer exists only
    // while the related list is not shown.
    b.sheetSwitch = {cx, yc2, bw, 22 * u};
    WikiFramedRect(layout.p, b.sheetSwitch, 0x4A3422, 0x1F140E, 3 * u);
    hud.Text(4, button, cx + 7 * u, yc2 + 11 * u, 0x7CC8FF, false);
  }
  hud.FlushText(view, shaders);
}

}  // namespace r6app
