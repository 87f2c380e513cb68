// The held presses' steps one frame at a time: list drags with their
// threshold and rounding, window drags, the quick-slot hold, the desktop
// drag start, the inventory hold and its long press, the cell under a box
// and the end of an item drag.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "app/hud/held_presses.h"

namespace {

using r6m::HeldPoint;

TEST(HeldPresses, RoundsHalvesAwayFromZeroAndSaturates) {
  struct Case {
    float v;
    int32_t want;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const Case& c : std::vector<Case>{{0.5f, 1},
                                         {-0.5f, -1},
                                         {1.49f, 1},
                                         {2.5f, 3},
                                         {-2.5f, -3},
                                         {-0.49f, 0},
                                         {nan, 0},
                                         {1e20f, std::numeric_limits<int32_t>::max()},
                                         {-1e20f, std::numeric_limits<int32_t>::min()}}) {
    EXPECT_EQ(r6m::RoundHalfAway(c.v), c.want) << c.v;
  }
}

// A fake list of 20 rows, 10 shown, rows 10 pixels high, at row 5: the
// finger goes down at y 100 and then moves to `y`.
TEST(HeldPresses, ListDragWaitsForItsThresholdThenFollowsTheFinger) {
  struct Case {
    const char* name;
    float threshold;
    int32_t sign;
    bool clamped;
    std::vector<float> ys;  // the finger on the frames after the anchor
    int32_t want;           // first row after the last frame
    bool dragging;
  };
  for (const Case& c : std::vector<Case>{
           {"under 0.3 of a row", 0.3f, -1, true, {102.9f}, 5, false},
           {"past 0.3 of a row, rounds to 0", 0.3f, -1, true, {103.1f}, 5, true},
           {"half a row down rounds away", 0.3f, -1, true, {105}, 4, true},
           {"half a row up rounds away", 0.3f, -1, true, {95}, 6, true},
           {"back under the threshold stays dragging", 0.3f, -1, true, {120, 101}, 5, true},
           {"clamped at the top", 0.3f, -1, true, {300}, 0, true},
           {"clamped at the end", 0.3f, -1, true, {-300}, 10, true},
           {"unclamped goes past", 0.3f, -1, false, {-300}, 45, true},
           {"threshold 0 moves at once", 0, -1, true, {106}, 4, true},
           {"threshold 0.5 waits", 0.5f, -1, true, {104.9f}, 5, false},
           {"the chat shows older lines downward", 0.3f, 1, true, {120}, 7, true},
       }) {
    r6m::ListDrag d;
    r6m::ListScroll s;
    s.first = 5;
    s.rowHeight = 10;
    s.threshold = c.threshold;
    s.sign = c.sign;
    s.clamped = c.clamped;
    s.lo = 0;
    s.hi = 10;
    EXPECT_EQ(r6m::DragList(d, true, 100, 100, s), 5) << c.name;  // the anchor frame
    int32_t first = 5;
    for (float y : c.ys) first = r6m::DragList(d, true, y, 100, s);
    EXPECT_EQ(first, c.want) << c.name;
    EXPECT_EQ(d.dragging, c.dragging) << c.name;
  }
}

TEST(HeldPresses, AListLetGoOrWithoutRowsDoesNotDrag) {
  r6m::ListDrag d;
  r6m::ListScroll s;
  s.first = 3;
  s.rowHeight = 10;
  s.hi = 8;
  r6m::DragList(d, true, 100, 100, s);
  r6m::DragList(d, true, 150, 100, s);
  EXPECT_TRUE(d.dragging);
  // Let go: the record is inactive, marked for the frame of the release's
  // press only; the next hold anchors anew at its row.
  EXPECT_EQ(r6m::DragList(d, false, 150, 100, s), 3);
  EXPECT_FALSE(d.active);
  EXPECT_TRUE(d.dragEnded);
  r6m::DragList(d, false, 150, 100, s);
  EXPECT_FALSE(d.dragEnded);
  EXPECT_EQ(r6m::DragList(d, true, 150, 150, s), 3);
  EXPECT_EQ(d.anchorY, 150);
  // No row height: never a drag, never a division by 0.
  s.rowHeight = 0;
  EXPECT_EQ(r6m::DragList(d, true, 400, 400, s), 3);
  EXPECT_FALSE(d.active);
  // Fewer rows than shown: the range is empty and the list stays at its start.
  s.rowHeight = 10;
  s.first = 0;
  s.hi = -4;
  r6m::DragList(d, true, 100, 100, s);
  EXPECT_EQ(r6m::DragList(d, true, 0, 100, s), 0);
}

// A slow frame that carried the press and its first moves together: the
// hold counts from where the press went down, not from its first frame.
TEST(HeldPresses, AHoldFirstSeenAfterItMovedCountsFromThePress) {
  r6m::ListDrag d;
  r6m::ListScroll s;
  s.first = 5;
  s.rowHeight = 10;
  s.hi = 20;
  EXPECT_EQ(r6m::DragList(d, true, 60, 100, s), 9);
  EXPECT_EQ(r6m::DragList(d, true, 30, 100, s), 12);
  r6m::WindowDrag w;
  HeldPoint pos{200, 100};
  r6m::DragWindow(w, 7, {280, 150}, {230, 110}, pos);
  EXPECT_FLOAT_EQ(pos.x, 250);
  EXPECT_FLOAT_EQ(pos.y, 140);
}

TEST(HeldPresses, AWindowFollowsItsGrabAndStopsAtZero) {
  struct Case {
    HeldPoint to;
    HeldPoint want;
  };
  // A window at (200, 100) grabbed at (230, 110): the grab is (30, 10).
  for (const Case& c : std::vector<Case>{{{330, 160}, {300, 150}},
                                         {{20, 160}, {0, 150}},
                                         {{330, 5}, {300, 0}},
                                         {{-50, -50}, {0, 0}},
                                         {{230, 110}, {200, 100}}}) {
    r6m::WindowDrag d;
    HeldPoint pos{200, 100};
    r6m::DragWindow(d, 7, {230, 110}, {230, 110}, pos);
    EXPECT_EQ(pos.x, 200);  // the first frame only grabs
    r6m::DragWindow(d, 7, c.to, {230, 110}, pos);
    EXPECT_FLOAT_EQ(pos.x, c.want.x) << c.to.x << "," << c.to.y;
    EXPECT_FLOAT_EQ(pos.y, c.want.y) << c.to.x << "," << c.to.y;
  }
  // Another press grabs anew instead of jumping.
  r6m::WindowDrag d;
  HeldPoint pos{200, 100};
  r6m::DragWindow(d, 7, {230, 110}, {230, 110}, pos);
  r6m::DragWindow(d, 8, {500, 500}, {500, 500}, pos);
  EXPECT_EQ(pos.x, 200);
  EXPECT_EQ(d.grabX, 300);
}

TEST(HeldPresses, AQuickSlotHeldPastSixTenthsIsRemovedOnce) {
  struct Case {
    double held;
    bool filled;
    bool removed;
  };
  for (const Case& c : std::vector<Case>{{0.59, true, false},
                                         {0.61, true, true},
                                         {0.6, true, false},
                                         {2.0, false, false}}) {
    r6m::QuickSlotHold q;
    EXPECT_FALSE(r6m::HoldQuickSlot(q, 3, c.filled, 10));
    int sends = 0;
    for (double t = 10; t <= 10 + c.held + 1e-9; t += 0.01) {
      sends += r6m::HoldQuickSlot(q, 3, c.filled, std::min(t, 10 + c.held));
    }
    sends += r6m::HoldQuickSlot(q, 3, c.filled, 10 + c.held);
    EXPECT_EQ(sends, c.removed ? 1 : 0) << c.held;
    EXPECT_EQ(q.removed, c.removed) << c.held;
  }
  // Another button restarts the timer; the flag waits for the dispatch.
  r6m::QuickSlotHold q;
  r6m::HoldQuickSlot(q, 1, true, 0);
  EXPECT_TRUE(r6m::HoldQuickSlot(q, 1, true, 0.7));
  EXPECT_FALSE(r6m::HoldQuickSlot(q, 2, true, 0.71));
  EXPECT_FALSE(r6m::HoldQuickSlot(q, 2, true, 1.3));
  EXPECT_TRUE(q.removed);
  EXPECT_TRUE(r6m::HoldQuickSlot(q, 2, true, 1.4));
  EXPECT_FALSE(r6m::HoldQuickSlot(q, -1, true, 5));
  EXPECT_FALSE(r6m::HoldQuickSlot(q, -1, true, 9));
}

TEST(HeldPresses, ADesktopDragStartsPastOnePointTwoPercentOfTheHeight) {
  struct Case {
    HeldPoint to;
    bool starts;
  };
  // 1.2 % of 500 is 6 pixels, in any direction.
  for (const Case& c : std::vector<Case>{{{105.9f, 100}, false},
                                         {{106.1f, 100}, true},
                                         {{100, 93.9f}, true},
                                         {{104, 104}, false},
                                         {{105, 105}, true}}) {
    r6m::DesktopDrag d;
    EXPECT_FALSE(r6m::DesktopDragStarts(d, 4, {100, 100}, 500));
    EXPECT_EQ(r6m::DesktopDragStarts(d, 4, c.to, 500), c.starts) << c.to.x << "," << c.to.y;
  }
  // A refused hold never starts, however far the mouse goes; a new hold may.
  r6m::DesktopDrag d;
  r6m::DesktopDragStarts(d, 4, {100, 100}, 500);
  d.refused = true;
  EXPECT_FALSE(r6m::DesktopDragStarts(d, 4, {400, 400}, 500));
  EXPECT_FALSE(r6m::DesktopDragStarts(d, 5, {400, 400}, 500));
  EXPECT_TRUE(r6m::DesktopDragStarts(d, 5, {420, 400}, 500));
  // A started drag outlives its hold until released.
  d.started = true;
  EXPECT_FALSE(r6m::DesktopDragStarts(d, -1, {0, 0}, 500));
  EXPECT_EQ(d.press, 5);
  EXPECT_TRUE(d.started);
}

// A touch hold on a 40-pixel cell at (100, 100).
TEST(HeldPresses, AnItemArmsAfterThreeTenthsAndDragsWhenTheFingerLeaves) {
  struct Frame {
    double t;
    HeldPoint p;
    r6m::CellStep want;
  };
  struct Case {
    const char* name;
    bool desktop, hasItem;
    std::vector<Frame> frames;
  };
  using S = r6m::CellStep;
  for (const Case& c : std::vector<Case>{
           {"arms, then starts",
            false,
            true,
            {{0.29, {105, 100}, S::kNone}, {0.31, {105, 100}, S::kArmed},
             {0.4, {115, 100}, S::kNone}, {0.5, {121, 100}, S::kDragStarts}}},
           {"leaves before arming: cancelled",
            false,
            true,
            {{0.1, {125, 100}, S::kNone},
             {0.5, {100, 100}, S::kNone},
             {0.9, {150, 100}, S::kNone}}},
           {"an empty cell never arms",
            false,
            false,
            {{0.5, {100, 100}, S::kNone}, {0.9, {150, 100}, S::kNone}}},
           {"a desktop arms at once",
            true,
            true,
            {{0.0, {100, 100}, S::kArmed}, {0.01, {130, 100}, S::kDragStarts}}},
       }) {
    r6m::CellHold hold;
    EXPECT_EQ(r6m::HoldCell(hold, 12, {100, 100}, 40, c.hasItem, c.desktop, false, 0), S::kNone);
    for (const Frame& f : c.frames) {
      EXPECT_EQ(r6m::HoldCell(hold, 12, f.p, 40, c.hasItem, c.desktop, false, f.t), f.want)
          << c.name << " at " << f.t;
    }
  }
  // Another cell restarts the hold; an item dragged already stops it.
  r6m::CellHold hold;
  hold.press = 9;
  r6m::HoldCell(hold, 12, {100, 100}, 40, true, false, false, 0);
  r6m::HoldCell(hold, 13, {100, 100}, 40, true, false, false, 0.5);
  EXPECT_EQ(hold.start, 0.5);
  EXPECT_EQ(hold.press, 9);
  EXPECT_EQ(r6m::HoldCell(hold, 13, {100, 100}, 40, true, false, true, 1.0), S::kNone);
}

TEST(HeldPresses, TheSplitDialogOpensOncePerHoldOnAStackOfTwo) {
  struct Case {
    uint32_t count;
    bool blocked;
    int opens;
  };
  for (const Case& c : std::vector<Case>{{1, false, 0}, {2, false, 1}, {200, false, 1},
                                         {2, true, 0}}) {
    r6m::SplitTimer t;
    int opens = 0;
    for (double at = 0; at <= 2.0; at += 0.05) {
      opens += r6m::HoldSplit(t, 7, c.count, c.blocked, at);
    }
    EXPECT_EQ(opens, c.opens) << c.count;
  }
  // One second exactly is not more than one; a new hold opens again.
  r6m::SplitTimer t;
  EXPECT_FALSE(r6m::HoldSplit(t, 7, 2, false, 0));
  EXPECT_FALSE(r6m::HoldSplit(t, 7, 2, false, 1.0));
  EXPECT_TRUE(r6m::HoldSplit(t, 7, 2, false, 1.01));
  EXPECT_FALSE(r6m::HoldSplit(t, -1, 0, false, 1.2));
  EXPECT_FALSE(r6m::HoldSplit(t, 7, 2, false, 1.3));
  EXPECT_TRUE(r6m::HoldSplit(t, 7, 2, false, 2.31));
}

TEST(HeldPresses, TheCellBehindABox) {
  std::array<r6m::Box, 90> bag{};
  std::array<r6m::Box, 16> worn{};
  std::array<int32_t, 16> wornCells{};
  std::array<r6m::Box, 36> belt{};
  for (size_t i = 0; i < 16; ++i) wornCells[i] = 180 + int32_t(i);
  belt[2] = {10, 10, 20, 20};
  int32_t page = 3;
  r6m::HeldCells cells;
  cells.bag = bag.data();
  cells.worn = worn.data();
  cells.wornCells = wornCells.data();
  cells.belt = belt.data();
  cells.page = &page;
  cells.bagCells = 180;
  cells.beltStart = 300;
  // A two-cell item at 140 covers 145.
  cells.covering = [](int32_t cell) { return cell == 145 ? 140 : cell; };
  struct Case {
    const char* name;
    const r6m::Box* box;
    bool largeBag;
    int32_t equipPage;
    int32_t want;
  };
  const r6m::Box other;
  for (const Case& c : std::vector<Case>{
           {"bag box 1, page 3", &bag[1], false, -1, 136},
           {"covered cell", &bag[10], false, -1, 140},
           {"large bag, page 3 shows 2 and 3", &bag[1], true, -1, 91},
           {"equipment box 4", &worn[4], false, -1, 184},
           {"equipment box 0 on the change page", &worn[0], false, 400, 400},
           {"equipment box 1 on the change page", &worn[1], false, 400, 181},
           {"a drawn belt box", &belt[2], false, -1, 302},
           {"a belt box not drawn", &belt[3], false, -1, -1},
           {"another box", &other, false, -1, -1},
           {"no box", nullptr, false, -1, -1},
       }) {
    cells.largeBag = c.largeBag;
    cells.equipPageCell = c.equipPage;
    EXPECT_EQ(r6m::CellOfBox(cells, c.box), c.want) << c.name;
  }
  // Past the bag's cells no covering is asked.
  page = 40;
  cells.largeBag = false;
  EXPECT_EQ(r6m::CellOfBox(cells, &bag[0]), 1800);
}

TEST(HeldPresses, AnItemDragEndsWhereItIsLetGo) {
  struct Case {
    const char* name;
    r6m::TouchControls::Release release;
    bool onWindow;
    r6m::CellDrop want;
    std::vector<int> taken;
    int32_t selected;
  };
  using D = r6m::CellDrop;
  for (const Case& c : std::vector<Case>{
           {"on another button", {5, 9, 50, 50}, true, D::kOnButton, {2, 9}, 12},
           {"outside every window", {5, -1, 50, 50}, false, D::kOnGround, {2}, 12},
           {"inside a window", {5, -1, 50, 50}, true, D::kInWindow, {2}, -1},
           {"on its own cell", {5, 5, 50, 50}, true, D::kInWindow, {2}, -1},
           {"another press", {6, -1, 50, 50}, false, D::kNotDragged, {2, 5}, 12},
       }) {
    r6m::HeldPresses held;
    int32_t selected = 12;
    held.cells.selected = &selected;
    held.cellDragSource = 12;
    held.cellHold.press = 5;
    std::vector<int> taken{2, 5};
    EXPECT_EQ(r6m::EndCellDrag(held, c.release, c.onWindow, taken), c.want) << c.name;
    EXPECT_EQ(taken, c.taken) << c.name;
    EXPECT_EQ(selected, c.selected) << c.name;
    EXPECT_EQ(held.cellDragSource, c.want == D::kNotDragged ? 12 : -1) << c.name;
  }
}

}  // namespace
