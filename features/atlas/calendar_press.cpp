/*
 * Opens the calendar and turns presses on its drawn boxes into state changes: the press list
 * offers the boxes in order of priority, and the press handler finds which one was hit and edits
 * the view. Both work on the same CalendarButtons, because a box is told by its address and a copy
 * would match nothing. Apart from the click sound and the request to open a game's menu, a press
 * changes the view alone.
 */
#include "features/atlas/calendar_press.h"

#include <algorithm>

#include "app/hud/window_context.h"
#include "app/hud/window_requests.h"
#include "ui/kit/box_position.h"

namespace r6app {

void OpenCalendar(CalendarView& v) {
  v.open = 1;
  v.hovered = 0;
  v.selectedRow = -1;
  v.tab = 0;
  v.firstRow = 0;
  v.monthOffset = 0;
  v.selectedDay = 0;
}

std::vector<const r6m::Box*> CalendarPressList(const CalendarButtons& b) {
  std::vector<const r6m::Box*> list;
  if (!(b.panel.w > 0)) return list;
  list = {&b.close, &b.todayButton, &b.tabs[0], &b.tabs[1], &b.cardsGame, &b.kingGame,
          &b.previousMonth, &b.nextMonth, &b.scrollUp, &b.scrollDown, &b.scrollBar,
          &b.rowPopup, &b.dayPopup};
  for (const r6m::Box& row : b.rowBoxes) list.push_back(&row);
  for (const r6m::Box& day : b.dayBoxes) list.push_back(&day);
  list.push_back(&b.listArea);
  list.push_back(&b.panel);
  return list;
}

void PressCalendar(CalendarView& v, const CalendarButtons& b, const r6m::WindowContext& c,
                   const r6m::Box& box) {
  const auto is = [&box](const r6m::Box& other) { return &box == &other; };
  // The board and the list's free area let go of the selection silently.
  if (is(b.panel) || is(b.listArea)) {
    v.selectedRow = -1;
    v.selectedDay = 0;
    return;
  }
  if (is(b.scrollBar)) return;  // the held press drags it
  r6m::UiSound(c, "click");
  // With 20 rows and 8 visible the last first row is 12; a list that fits gives 0, which keeps the
  // clamp's bounds in order.
  const int32_t lastFirst = std::max(b.rowCount - b.visibleRows, 0);
  if (is(b.rowPopup) || is(b.dayPopup)) {
    v.selectedRow = -1;
    v.selectedDay = 0;
  } else if (is(b.close)) {
    v.open = 0;
  } else if (is(b.todayButton)) {
    v.tab = v.firstRow = v.monthOffset = 0;
    v.selectedRow = -1;
    v.selectedDay = 0;
  } else if (is(b.tabs[0]) || is(b.tabs[1])) {
    v.tab = is(b.tabs[0]) ? 0 : 1;
    v.firstRow = 0;
    v.selectedRow = -1;
  } else if (is(b.cardsGame) || is(b.kingGame)) {
    v.open = 0;
    r6m::Request(c, r6m::kRequestOpenMenuByKey, is(b.cardsGame) ? "okey" : "catchking");
  } else if (is(b.previousMonth) || is(b.nextMonth)) {
    v.monthOffset = is(b.nextMonth) ? 1 : 0;
    v.firstRow = 0;
    v.selectedDay = 0;
  } else if (is(b.scrollUp) || is(b.scrollDown)) {
    v.firstRow = std::clamp(v.firstRow + (is(b.scrollUp) ? -3 : 3), 0, lastFirst);
  } else if (const int32_t k = r6m::BoxPosition(b.rowBoxes, box); k >= 0) {
    const int32_t row = v.firstRow + k;
    v.selectedRow = v.selectedRow == row ? -1 : row;
    v.selectedDay = 0;
  } else if (const int32_t d = r6m::BoxPosition(b.dayBoxes, box); d >= 0) {
    // Days count from 1 because 0 means none: box 4 selects day 5, and a second press on it gives
    // 0 again.
    v.selectedDay = v.selectedDay == d + 1 ? 0 : d + 1;
  }
}

}  // namespace r6app
