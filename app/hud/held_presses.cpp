/*
 * Moves the records of held presses forward one frame at a time and settles drags when a press is
 * let go. A changed press, cell or button restarts its record, and later frames measure time or
 * distance from that start. HoldCell only reports that a drag starts: its caller must set
 * cellDragSource and the hold's press before EndCellDrag can match a release. Cells are found by
 * the address of their box, through the pointers in HeldCells.
 */
#include "app/hud/held_presses.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/hud/window_context.h"

namespace r6m {

// The range checks come before the rounding because narrowing an out-of-range result to int32_t
// would not saturate. 2.5 gives 3, -2.5 gives -3, and 3e9 gives the largest int.
int32_t RoundHalfAway(float v) {
  if (!(v == v)) return 0;
  constexpr float kTop = 2147483520.0f;  // the largest float below 2^31
  if (v >= kTop) return std::numeric_limits<int32_t>::max();
  if (v <= -kTop) return std::numeric_limits<int32_t>::min();
  return int32_t(std::lround(v));
}

// The row is worked out from the anchor on each frame, so rounding errors do not add up. With
// 20-pixel rows, threshold 0.3, sign -1 and first row 10, nothing moves up to about 6 pixels; at
// 50 pixels down, 2.5 rounds to 3 and row 7 comes first, if the range allows it.
int32_t DragList(ListDrag& d, bool held, float fingerY, float startY, const ListScroll& s) {
  if (!held || !(s.rowHeight > 0)) {
    const bool moved = d.active && d.dragging;
    d = {};
    // Set after the reset; the next frame without a hold clears it, since active is false by then.
    d.dragEnded = moved;
    return s.first;
  }
  if (!d.active) d = {true, false, startY, s.first};
  const float dy = fingerY - d.anchorY;
  if (!d.dragging && std::fabs(dy) > s.threshold * s.rowHeight) d.dragging = true;
  if (!d.dragging) return s.first;
  // Summed in 64 bits, because a saturated distance plus the anchor row can leave the int range.
  const int64_t first = int64_t(d.anchorFirst) + int64_t(s.sign) * RoundHalfAway(dy / s.rowHeight);
  if (!s.clamped) {
    return int32_t(std::clamp<int64_t>(first, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
  }
  // An empty range (fewer rows than shown) keeps the list at its start.
  return int32_t(std::clamp<int64_t>(first, s.lo, std::max(s.lo, s.hi)));
}

// The grab stays fixed for the whole press: with the window at x 100 and the press at 110 it is
// 10, so a finger at 130 puts the window at 120.
void DragWindow(WindowDrag& d, int32_t press, HeldPoint finger, HeldPoint start,
                HeldPoint& pos) {
  if (!d.dragging || d.press != press) {
    // The grab is taken from the window itself, so a title bar inset from
    // the window's corner does not make the window jump by the inset.
    d = {true, press, start.x - pos.x, start.y - pos.y};
  }
  pos.x = std::max(0.0f, finger.x - d.grabX);
  pos.y = std::max(0.0f, finger.y - d.grabY);
}

// A release comes in as button -1 and restarts the record, but leaves `removed` set for the
// dispatch.
bool HoldQuickSlot(QuickSlotHold& q, int32_t button, bool filled, double now) {
  if (button != q.button) {
    q.button = button;
    q.start = now;
    q.sent = false;
    return false;
  }
  if (button < 0 || q.sent || !filled || !(now - q.start > kQuickSlotHoldSeconds)) return false;
  q.sent = true;
  q.removed = true;
  return true;
}

// Sets neither `started` nor `refused`, so it keeps answering true beyond the distance until the
// caller sets one. At an input height of 1000 the pointer must move more than 12 pixels.
bool DesktopDragStarts(DesktopDrag& d, int32_t h, HeldPoint pointer, float inputHeight) {
  if (h != d.press) {
    // A started drag waits for its release; only a new hold replaces it.
    if (d.started && h < 0) return false;
    d = {h, pointer, false, false};
    return false;
  }
  if (h < 0 || d.started || d.refused) return false;
  const float dx = pointer.x - d.start.x, dy = pointer.y - d.start.y;
  return std::sqrt(dx * dx + dy * dy) > kDesktopDragShare * inputHeight;
}

CellStep HoldCell(CellHold& hold, int32_t cell, HeldPoint finger, float cellSize, bool hasItem,
                  bool desktop, bool dragging, double now) {
  if (cell != hold.cell) {
    const int32_t press = hold.press;
    // The press is carried over because a dragging finger crosses other cells, and EndCellDrag
    // still has to match the release against it.
    hold = {cell, finger, now, false, false, press};
    return CellStep::kNone;
  }
  if (cell < 0 || dragging || hold.cancelled) return CellStep::kNone;
  const float dx = finger.x - hold.anchor.x, dy = finger.y - hold.anchor.y;
  const bool within = std::sqrt(dx * dx + dy * dy) <= cellSize / 2;
  if (!hold.armed) {
    if (!within) {
      // Coming back into the radius does not help; only a change of cell allows a new try.
      hold.cancelled = true;
    } else if (hasItem && now - hold.start >= (desktop ? 0.0 : kCellArmSeconds)) {
      hold.armed = true;
      return CellStep::kArmed;
    }
    return CellStep::kNone;
  }
  if (within) return CellStep::kNone;
  hold.armed = false;
  return CellStep::kDragStarts;
}

// `blocked` holds the answer back without stopping the clock: a hold already past 1 s opens as
// soon as the block ends.
bool HoldSplit(SplitTimer& t, int32_t cell, uint32_t count, bool blocked, double now) {
  if (cell != t.cell) {
    t = {cell, now, false};
    return false;
  }
  if (cell < 0 || t.opened || blocked || count < 2 || !(now - t.start > kSplitSeconds)) {
    return false;
  }
  t.opened = true;
  return true;
}

namespace {

// The place of `box` among `count` boxes from `first`, -1 when outside.
int32_t PlaceIn(const Box* first, size_t count, const Box* box) {
  // Compared by address, so a copy of a box is never found.
  if (!first || !box) return -1;
  for (size_t i = 0; i < count; ++i) {
    if (first + i == box) return int32_t(i);
  }
  return -1;
}

bool Inside(const Box& b, HeldPoint p) {
  return BoxHolds(b, p.x, p.y);
}

}  // namespace

int32_t CellOfBox(const HeldCells& cells, const Box* box) {
  int32_t n = PlaceIn(cells.bag, 90, box);
  if (n >= 0) {
    const int32_t page = cells.page ? *cells.page : 0;
    // Box 10 is cell 100 on page 2 of the small bag (2 * 45 + 10), and on page 2 or 3 of the large
    // one (1 * 90 + 10).
    const int32_t cell = n + (cells.largeBag ? page / 2 * 90 : page * 45);
    if (cell < cells.bagCells && cells.covering) {
      const int32_t top = cells.covering(cell);
      return top >= 0 ? top : cell;
    }
    return cell;
  }
  if ((n = PlaceIn(cells.worn, 16, box)) >= 0) {
    if (n == 0 && cells.equipPageCell >= 0) return cells.equipPageCell;
    return cells.wornCells ? cells.wornCells[n] : -1;
  }
  if ((n = PlaceIn(cells.belt, 36, box)) >= 0) {
    // A belt box without width is not counted as a cell.
    return cells.belt[n].w > 0 ? cells.beltStart + n : -1;
  }
  return -1;
}

int32_t PageTabAt(const HeldCells& cells, HeldPoint p) {
  if (!cells.pageTabs) return -1;
  for (int32_t k = 0; k < std::min(cells.pageTabCount, 4); ++k) {
    if (Inside(cells.pageTabs[k], p)) return k;
  }
  return -1;
}

// Clears the hold's press too, so the later release of that press is not taken for a drop.
void CancelCellDrag(HeldPresses& held) {
  if (held.cellDragSource < 0) return;
  held.cellDragSource = -1;
  held.cellHold = {};
  if (held.cells.selected) *held.cells.selected = -1;
}

CellDrop EndCellDrag(HeldPresses& held, const TouchControls::Release& release, bool onWindow,
                     std::vector<int>& taken) {
  if (held.cellDragSource < 0 || release.pressed < 0 || release.pressed != held.cellHold.press) {
    return CellDrop::kNotDragged;
  }
  held.cellDragSource = -1;
  held.cellHold.press = -1;
  // The drag's press must not also act as a click: with pressed 5 and under 9, `taken` loses 5 and
  // gains 9.
  taken.erase(std::remove(taken.begin(), taken.end(), release.pressed), taken.end());
  if (release.under >= 0 && release.under != release.pressed) {
    taken.push_back(release.under);
    return CellDrop::kOnButton;
  }
  // A release over the pressed button itself counts as inside the window. Only that outcome clears
  // the selection; the other two drops leave it set.
  if (release.under < 0 && !onWindow) return CellDrop::kOnGround;
  if (held.cells.selected) *held.cells.selected = -1;
  return CellDrop::kInWindow;
}

bool EndDesktopDrag(HeldPresses& held, const TouchControls::Release& release, bool offWindows,
                    std::vector<int>& taken, const WindowContext& c) {
  DesktopDrag& drag = held.desktopDrag;
  if (!drag.started || release.pressed < 0 || release.pressed != drag.press) return false;
  drag = {};
  taken.erase(std::remove(taken.begin(), taken.end(), release.pressed), taken.end());
  if (release.under < 0) {
    // Let go on a window but over no button, the slot stays carried.
    if (offWindows && held.pickedQuickSlot >= 0) {
      if (c.network) c.network->RemoveQuickSlot(held.pickedQuickSlot);
      UiSound(c, "drop");
      held.pickedQuickSlot = -1;
    }
  } else if (release.under != release.pressed) {
    taken.push_back(release.under);  // the drop target places the carried slot
  } else {
    held.pickedQuickSlot = -1;
  }
  return true;
}

}  // namespace r6m
