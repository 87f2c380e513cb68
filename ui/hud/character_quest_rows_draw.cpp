// The quest list's rows: category headers that open and close with their
// arrow, name, new mark and colour tab, and the quests of the open ones,
// from the first shown row downward while they fit.
#include <algorithm>
#include <string>

#include "ui/hud/character_quest_rows.h"
#include "ui/kit/hud.h"

namespace r6m {

namespace {

// Draws the visible part of the quest list and reports its boxes and scroll limits. DrawQuestRows
// measures rows from the end to find the furthest scroll, then walks down from the clamped first
// row, handing headers to DrawQuestHeader and quests to DrawQuestEntry. Both walks take their
// heights from RowHeight, so the limit and the drawing agree on what fits. The `large` flag picks
// the kit look throughout; otherwise the smaller classic pictures and the client font are used.
constexpr uint32_t kTitleColour = 0xFFFFFF;
constexpr uint32_t kLineColour = 0xC8C8C8;
constexpr uint32_t kKitTitleColour = 0xF3E6C4;
constexpr uint32_t kKitLineColour = 0xB9A582;
constexpr Hud::FontId kKitTitleFont = 4;
constexpr Hud::FontId kKitLineFont = 8;
// The kit's row plates stretch only sideways.
constexpr float kQuestRowInset = 0.03968254f;

void QuestPicture(Hud& hud, uint16_t view, const HudShaders& shaders, const std::string& name,
             const Box& box) {
  hud.Image(view, shaders, hud.Icon(name), box, kWholePicture, 1, false);
}

void QuestPlate(Hud& hud, uint16_t view, const HudShaders& shaders, const std::string& name,
           const Box& box, float e) {
  hud.Nine(view, shaders, hud.Icon(name), box, kQuestRowInset, 0, 10 * e, 0, 1);
}

// Gives null for a header and for a quest index outside the list, so a stale row cannot read past
// v.quests.
const CharacterView::Quest* QuestOf(const CharacterView& v, const CharacterView::QuestRow& row) {
  if (row.header || row.quest < 0 || size_t(row.quest) >= v.quests.size()) return nullptr;
  return &v.quests[size_t(row.quest)];
}

// Heights are in design units and include the gap below the row: a large header takes 38 and draws
// 35, a large quest takes 47 and draws 44. The small look needs 53 instead of 38 when a counter
// adds a third line.
float RowHeight(const CharacterView& v, const CharacterView::QuestRow& row, bool large) {
  if (row.header) return large ? 38 : 21;
  if (large) return 47;
  const CharacterView::Quest* q = QuestOf(v, row);
  return q && !q->counter.empty() ? 53 : 38;
}

// The text cut to `limit` pixels with "..." when it is wider.
std::u32string Shortened(Hud& hud, Hud::FontId font, const std::u32string& text, float limit) {
  if (hud.Width(font, text) <= limit) return text;
  std::u32string cut = text;
  // Drops one character at a time and measures again with the dots, so the result fits including
  // them. If nothing fits, the bare dots are returned even when they are wider than the limit.
  while (!cut.empty()) {
    cut.pop_back();
    if (hud.Width(font, cut + U"...") <= limit) return cut + U"...";
  }
  return U"...";
}

// What both row drawers need for one call. It holds references, so it must not be kept after
// DrawQuestRows returns.
struct QuestRowPen {
  Hud& hud;
  uint16_t view;
  const HudShaders& shaders;
  float e;
  bool large;
};

void DrawQuestHeader(const QuestRowPen& p, const CharacterView::QuestRow& row, const Box& box) {
  Hud& hud = p.hud;
  const float e = p.e;
  if (p.large) {
    QuestPlate(hud, p.view, p.shaders, row.expanded ? "ui/hud/char_quest_row_selected" : "ui/hud/char_quest_row",
          box, e);
  } else {
    QuestPicture(hud, p.view, p.shaders, "ui/quest/quest_tab_01", box);
  }
  const float u = p.large ? 1.5f : 1;
  const float middle = box.y + box.h / 2;
  // Half of the arrow's height of 13 is 6.5, which centres it on the row's middle at both sizes.
  // The large look scales it by 1.5 to 21 by 19.5 units.
  const Box arrow{box.x + (p.large ? 10 : 4) * e, middle - 6.5f * u * e, 14 * u * e, 13 * u * e};
  QuestPicture(hud, p.view, p.shaders, row.expanded ? "ui/quest/quest_up" : "ui/quest/quest_down", arrow);
  const std::u32string name = QuestCategoryName(row.category);
  const Hud::FontId font = p.large ? kKitTitleFont : hud.clientFont;
  const float nameX = arrow.x + arrow.w + (p.large ? 8 : 5) * e;
  hud.Text(font, name, nameX, middle, p.large ? kKitTitleColour : kTitleColour, true);
  if (row.unread) {
    const float side = 7 * u * e;
    // Placed from the measured width of the name, so the mark follows category names of different
    // lengths.
    QuestPicture(hud, p.view, p.shaders, "ui/quest/quest_new",
            {nameX + hud.Width(font, name) + 6 * e, middle - side / 2, side, side});
  }
  if (row.count > 0) {
    const float grow = p.large ? 1.6f : 1;
    // The large tab is 5 * 1.6 = 8 units high, so starting 4 above the middle centres it. The
    // small one starts at 12 and ends at the bottom of its 17 unit header.
    const float top = p.large ? middle - 4 * e : box.y + 12 * e;
    QuestPicture(hud, p.view, p.shaders, QuestCategoryTab(row.category),
            {box.x + box.w - 34 * e, top, 15 * e * grow, 5 * e * grow});
  }
}

void DrawQuestEntry(const QuestRowPen& p, const CharacterView::Quest& q, const Box& row, float listX,
               float rowBottom) {
  Hud& hud = p.hud;
  const float e = p.e;
  if (p.large) {
    QuestPlate(hud, p.view, p.shaders, "ui/hud/char_quest_row", row, e);
    QuestPicture(hud, p.view, p.shaders, "ui/hud/char_quest_icon_main",
            {row.x + 8 * e, row.y + 10 * e, 24 * e, 24 * e});
    // Cut at 192 units, the title ends by 232, before the new mark, which starts at 236 in a row
    // 256 wide.
    hud.Text(kKitTitleFont, Shortened(hud, kKitTitleFont, q.title, 192 * e), row.x + 40 * e,
             row.y + 14 * e, kKitTitleColour, true);
    std::u32string line = q.time;
    // The dot separates the two parts only when there is a time; a counter alone stands without
    // it.
    if (!q.counter.empty()) line += (line.empty() ? U"" : U" · ") + q.counter;
    hud.Text(kKitLineFont, line, row.x + 40 * e, row.y + 31 * e, kKitLineColour, true);
    if (q.unread) {
      QuestPicture(hud, p.view, p.shaders, "ui/quest/quest_new",
              {row.x + row.w - 20 * e, row.y + 8 * e, 10 * e, 10 * e});
    }
    return;
  }
  const Hud::FontId font = hud.clientFont;
  if (q.unread) QuestPicture(hud, p.view, p.shaders, "ui/quest/quest_new", {listX + 3 * e, row.y + 5 * e, 7 * e, 7 * e});
  const float x = listX + 14 * e;
  hud.Text(font, Shortened(hud, font, q.title, 192 * e), x, row.y + 8 * e, kTitleColour, true);
  hud.Text(font, q.time, x, row.y + 23 * e, kLineColour, true);
  if (!q.counter.empty()) {
    hud.Text(font, Shortened(hud, font, q.counter, 192 * e), x, row.y + 38 * e, kLineColour,
             true);
  }
  // The line hangs from the row's bottom, not from the text, so it moves down with the taller rows
  // that carry a counter.
  QuestPicture(hud, p.view, p.shaders, "ui/quest/quest_list_line_01",
          {listX + 2 * e, rowBottom - 6 * e, 212 * e, 5 * e});
}

}  // namespace

void DrawQuestRows(Hud& hud, uint16_t view, const HudShaders& shaders, const Box& area,
                   float unit, bool large, const CharacterView& v, CharacterButtons& b) {
  const float e = unit;
  const QuestRowPen pen{hud, view, shaders, e, large};
  const size_t rows = v.questRows.size();
  b.questList = area;
  b.questRowStep = (large ? 44 : 30) * e;
  b.questRows.clear();
  b.questRowIndex.clear();
  // The last first row from which every remaining row still fits.
  const float room = area.h + 0.5f;
  float tail = 0;
  int32_t maxScroll = int32_t(rows);
  // Adds heights from the last row upward until one no longer fits. With unit 1, a large area 329
  // high and a header followed by 10 quests, 7 quests take 7 * 47 = 329, so the walk stops at
  // maxScroll = 4.
  while (maxScroll > 0) {
    const float h = RowHeight(v, v.questRows[size_t(maxScroll - 1)], large) * e;
    if (tail + h > room) break;
    tail += h;
    --maxScroll;
  }
  b.questMaxScroll = maxScroll;
  // The stored scroll may be past the end after the list got shorter. Only this local copy is
  // corrected; the caller can use questMaxScroll to bring its own back in range.
  const int32_t first = std::clamp(v.questScroll, 0, maxScroll);
  float y = area.y;
  const float bottom = area.y + room;
  for (size_t i = size_t(first); i < rows; ++i) {
    const CharacterView::QuestRow& row = v.questRows[i];
    const float h = RowHeight(v, row, large) * e;
    if (y + h > bottom) break;
    Box box;
    if (row.header) {
      box = Box{area.x, y, (large ? 264 : 222) * e, (large ? 35 : 17) * e};
    } else if (large) {
      box = Box{area.x + 8 * e, y, 256 * e, 44 * e};
    } else {
      box = Box{area.x, y, 212 * e, h - 5 * e};
    }
    if (row.header) {
      // A row whose quest cannot be found draws nothing but keeps its box and height, so the rows
      // below stay where the scroll limit assumed them.
      DrawQuestHeader(pen, row, box);
    } else if (const CharacterView::Quest* q = QuestOf(v, row)) {
      DrawQuestEntry(pen, *q, box, area.x, y + h);
    }
    b.questRows.push_back(box);
    // Records the row's index in v.questRows, since box 0 belongs to row `first` and not to row 0
    // once the list is scrolled.
    b.questRowIndex.push_back(int32_t(i));
    y += h;
  }
  // The share of rows on show, such as 7 of 11 giving about 0.64. An empty list gives 1 and avoids
  // dividing by zero.
  b.questThumb = rows == 0 ? 1.0f : float(b.questRows.size()) / float(rows);
  // Built rows always hold the headers; a list with no rows at all says so.
  // The kit look writes its own empty-list line in its own face and place.
  if (rows == 0 && !large) {
    hud.ClientText(U"Sin misiones", area.x + area.w / 2, area.y + area.h / 2, true, kTitleColour);
  }
  hud.FlushText(view, shaders);
}

}  // namespace r6m
