// The quest list's rows until the quest window's own drawing takes them
// over: the row heights and boxes the presses and the scroll need, and the
// texts of each quest; headers keep their height and box but show nothing.
#include <algorithm>
#include <string>

#include "ui/hud/character_quest_rows.h"
#include "ui/kit/hud.h"

namespace r6m {

namespace {

constexpr uint32_t kTitleColour = 0xFFFFFF;
constexpr uint32_t kLineColour = 0xC8C8C8;
constexpr uint32_t kKitTitleColour = 0xF3E6C4;
constexpr uint32_t kKitLineColour = 0xB9A582;
constexpr Hud::FontId kKitTitleFont = 4;
constexpr Hud::FontId kKitLineFont = 8;

const CharacterView::Quest* QuestOf(const CharacterView& v, const CharacterView::QuestRow& row) {
  if (row.header || row.quest < 0 || size_t(row.quest) >= v.quests.size()) return nullptr;
  return &v.quests[size_t(row.quest)];
}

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
  while (!cut.empty()) {
    cut.pop_back();
    if (hud.Width(font, cut + U"...") <= limit) return cut + U"...";
  }
  return U"...";
}

void DrawQuest(Hud& hud, const CharacterView::Quest& q, const Box& row, float e, bool large) {
  if (large) {
    hud.Text(kKitTitleFont, Shortened(hud, kKitTitleFont, q.title, 192 * e), row.x + 40 * e,
             row.y + 14 * e, kKitTitleColour, true);
    std::u32string line = q.time;
    if (!q.counter.empty()) line += (line.empty() ? U"" : U" · ") + q.counter;
    hud.Text(kKitLineFont, line, row.x + 40 * e, row.y + 31 * e, kKitLineColour, true);
    return;
  }
  const Hud::FontId font = hud.clientFont;
  const float x = row.x + 14 * e;
  hud.Text(font, Shortened(hud, font, q.title, 192 * e), x, row.y + 8 * e, kTitleColour, true);
  hud.Text(font, q.time, x, row.y + 23 * e, kLineColour, true);
  if (!q.counter.empty()) {
    hud.Text(font, Shortened(hud, font, q.counter, 192 * e), x, row.y + 38 * e, kLineColour,
             true);
  }
}

}  // namespace

void DrawQuestRows(Hud& hud, uint16_t view, const HudShaders& shaders, const Box& area,
                   float unit, bool large, const CharacterView& v, CharacterButtons& b) {
  const float e = unit;
  const size_t rows = v.questRows.size();
  b.questList = area;
  b.questRowStep = (large ? 44 : 30) * e;
  b.questRows.clear();
  b.questRowIndex.clear();
  // The last first row from which every remaining row still fits.
  const float room = area.h + 0.5f;
  float tail = 0;
  int32_t maxScroll = int32_t(rows);
  while (maxScroll > 0) {
    const float h = RowHeight(v, v.questRows[size_t(maxScroll - 1)], large) * e;
    if (tail + h > room) break;
    tail += h;
    --maxScroll;
  }
  b.questMaxScroll = maxScroll;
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
    if (const CharacterView::Quest* q = QuestOf(v, row)) DrawQuest(hud, *q, box, e, large);
    b.questRows.push_back(box);
    b.questRowIndex.push_back(int32_t(i));
    y += h;
  }
  b.questThumb = rows == 0 ? 1.0f : float(b.questRows.size()) / float(rows);
  // The kit look writes its own empty-list line in its own face and place.
  if (rows == 0 && !large) {
    hud.ClientText(U"Sin misiones", area.x + area.w / 2, area.y + area.h / 2, true, kTitleColour);
  }
  hud.FlushText(view, shaders);
}

}  // namespace r6m
