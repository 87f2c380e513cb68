// The wiki's wheel and finger drags: the shown sheet's rows, else the
// page's one scroll, which the next update clamps.
#include <algorithm>
#include <cmath>
#include <functional>

#include "app/hud/held_presses.h"
#include "app/hud/wheel_rows.h"
#include "features/wiki/wiki.h"
#include "features/wiki/wiki_state.h"

namespace r6app {

namespace {

bool HeldIn(const std::vector<r6m::Box>& list, const r6m::Box* held) {
  const std::less<const r6m::Box*> before;
  return !list.empty() && !before(held, list.data()) && before(held, list.data() + list.size());
}

int32_t SheetMostScroll(const WikiState& s) {
  return std::max(s.view.sheet.rowCount - std::max(s.buttons.sheetVisibleRows, 1), 0);
}

}  // namespace

bool WheelWiki(WikiState& s, float x, float y, float delta) {
  WikiView& v = s.view;
  if (!v.open || !r6m::BoxHolds(s.buttons.window, x, y)) return false;
  // Whole notches, the fraction kept; the page's refill bounds it from above.
  int32_t& first = v.sheet.shown ? v.sheet.firstRow : v.scroll;
  first = r6m::ScrollRows(first, s.wheelCarry, delta,
                          v.sheet.shown ? SheetMostScroll(s) : r6m::kNoLastRow);
  return true;
}

bool WikiListDrag(WikiState& s, const r6m::Box* held, r6m::ListScroll& scroll, int32_t*& first) {
  WikiView& v = s.view;
  const WikiButtons& b = s.buttons;
  if (!held || !v.open) return false;
  scroll.threshold = 0.3f;
  scroll.sign = -1;
  scroll.lo = 0;
  if (v.sheet.shown) {
    if (held != &b.sheetPanel && !HeldIn(b.sheetRows, held)) return false;
    const float rows = float(std::max(b.sheetVisibleRows, 1));
    first = &v.sheet.firstRow;
    scroll.first = v.sheet.firstRow;
    scroll.rowHeight = b.sheetPanel.h / rows;
    scroll.hi = SheetMostScroll(s);
    return true;
  }
  if (held != &b.content) return false;
  first = &v.scroll;
  scroll.first = v.scroll;
  if (!v.searchShown && !v.guideShown && !v.eventsShown) {
    // A text page moves by its lines.
    scroll.rowHeight = b.content.h / float(std::max(b.linesShown, 1));
    scroll.hi = std::max(v.lineCount - b.linesShown, 0);
    return true;
  }
  // The scrolling pages move by rows of 20 wiki units; the back button is 22.
  scroll.rowHeight = b.back.h * 20 / 22;
  scroll.hi = v.searchShown ? b.searchMaxScroll : v.guideShown ? b.guideMaxScroll : b.eventsMaxScroll;
  return true;
}

void DragWiki(WikiState& s, r6m::ListDrag& drag, const r6m::Box* held, float fingerY, float startY) {
  // The press that ends a drag comes in the frame the hold ends, while the
  // drag is still active here; a mark outliving that frame was a release off
  // every box, and must not eat a later tap.
  if (!drag.active) s.wikiDragged = false;
  r6m::ListScroll scroll;
  int32_t* first = nullptr;
  const bool holding = WikiListDrag(s, held, scroll, first) && first;
  const int32_t shown = r6m::DragList(drag, holding, fingerY, startY, scroll);
  if (!holding) return;
  *first = shown;
  // The sheet's rows moved under the finger: letting go is no press on one.
  if (first == &s.view.sheet.firstRow && drag.active &&
      std::fabs(fingerY - drag.anchorY) > scroll.rowHeight / 2) {
    s.wikiDragged = true;
  }
}

}  // namespace r6app
