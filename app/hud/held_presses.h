#pragma once
// What a held press keeps from frame to frame: list and window drags, the
// inventory hold with its long press, desktop drags and the quick-slot hold,
// and the steps that move each record one frame. The application runs them
// before a frame's presses are taken and ends the drags on the releases.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/hud/touch_controls.h"
#include "ui/kit/draw_types.h"

namespace r6m {

struct WindowContext;

using HeldPoint = TouchControls::Point;

// Nearest integer, halves away from 0; saturates at the int range, NaN is 0.
int32_t RoundHalfAway(float v);

// One draggable list's hold.
struct ListDrag {
  bool active = false, dragging = false;
  float anchorY = 0;
  int32_t anchorFirst = 0;
  // Set for the one frame in which a hold that moved the list ends: the
  // press its release makes comes in that frame, after the hold's end, and
  // is no press on a row.
  bool dragEnded = false;
};
// What a held list shows and how it may scroll.
struct ListScroll {
  int32_t first = 0;        // the first row shown now
  float rowHeight = 0;      // drawable pixels; the list does not move without one
  float threshold = 0.3f;   // of a row, before a drag moves the list; 0: at once
  int32_t sign = -1;        // -1: dragging down shows earlier rows; +1 the chat's older lines
  bool clamped = true;
  int32_t lo = 0, hi = 0;
};
// One frame of a list held (`held`) or not; the first row to show. A hold
// anchors at `startY`, where its press went down (a slow frame may carry the
// press and the first moves together), and moves the list once the finger
// went past the threshold; the frame it ends in marks whether it did.
int32_t DragList(ListDrag& d, bool held, float fingerY, float startY, const ListScroll& s);

// The draggable lists, each under its window's name.
enum class DragListId : uint8_t {
  kMusicList, kCraftingRecipes, kBattlePassEx, kWikiPage, kTargetDrops, kRanking, kTracker,
  kCalendar, kMissions, kChatHistory, kChatResize, kItemShop,
  kCount
};
inline constexpr size_t kDragLists = size_t(DragListId::kCount);

// A window moved by its drag box. `press` is the held index that grabbed it.
struct WindowDrag {
  bool dragging = false;
  int32_t press = -1;
  float grabX = 0, grabY = 0;
};
// One frame of press `press` holding a window's drag box at `finger`: the
// first frame takes the grab offset of `start`, where the press went down,
// from the window's position `pos`; every frame moves `pos` to finger - grab,
// each coordinate at least 0.
void DragWindow(WindowDrag& d, int32_t press, HeldPoint finger, HeldPoint start,
                HeldPoint& pos);

// Removing a quick slot by holding it on a touch screen.
struct QuickSlotHold {
  int32_t button = -1;   // quick-slot button held, -1 none
  double start = 0;
  bool sent = false;     // this hold removed its slot already
  bool removed = false;  // for the dispatch: swallow the release press; it clears it
};
inline constexpr double kQuickSlotHoldSeconds = 0.6;
// One frame of quick-slot button `button` (-1 none) held; `filled` when its
// slot holds something. True once per hold, when it was held past 0.6 s.
bool HoldQuickSlot(QuickSlotHold& q, int32_t button, bool filled, double now);

// A desktop drag out of a held box.
struct DesktopDrag {
  int32_t press = -1;  // the held index it watches
  HeldPoint start;     // the pointer when that hold began
  bool started = false;
  bool refused = false;  // an empty source: no drag for the rest of this hold
};
inline constexpr float kDesktopDragShare = 0.012f;  // of the input height
// One frame of hold `h` (-1 none) with the pointer at `pointer`: true when a
// drag should start now. A started drag outlives its hold until released.
bool DesktopDragStarts(DesktopDrag& d, int32_t h, HeldPoint pointer, float inputHeight);

// The inventory hold: the cell under the finger, where and when it went down.
struct CellHold {
  int32_t cell = -1;
  HeldPoint anchor;
  double start = 0;
  bool armed = false;
  bool cancelled = false;  // left its radius before arming
  int32_t press = -1;      // the dragged press index, -1 none
};
enum class CellStep : uint8_t { kNone, kArmed, kDragStarts };
inline constexpr double kCellArmSeconds = 0.3;
// One frame of `cell` (-1 none) under the finger at `finger`: arms a finger
// that stays within half a cell of where it went down for 0.3 s (at once on a
// desktop) over an item, and starts the drag when an armed finger leaves.
// Nothing while an item is dragged already.
CellStep HoldCell(CellHold& hold, int32_t cell, HeldPoint finger, float cellSize, bool hasItem,
                  bool desktop, bool dragging, double now);

// The long press on a stack.
struct SplitTimer {
  int32_t cell = -1;
  double start = 0;
  bool opened = false;  // once per hold
};
inline constexpr double kSplitSeconds = 1.0;
// True once per hold when `cell` stayed under the finger more than 1 s and
// holds a stack of at least 2; `blocked` while the password box is open.
bool HoldSplit(SplitTimer& t, int32_t cell, uint32_t count, bool blocked, double now);

// The inventory's cells as the hold reads them: handed in by the inventory
// window's drawing (empty while it is not drawn). Boxes in drawable pixels.
struct HeldCells {
  const Box* bag = nullptr;  // 90 bag boxes of the page shown
  const Box* worn = nullptr;  // 16 equipment boxes
  const int32_t* wornCells = nullptr;  // the equipment position of each
  const Box* belt = nullptr;  // 36 belt boxes
  const Box* pageTabs = nullptr;
  int32_t pageTabCount = 0;  // at most 4, fewer than the bag's pages
  int32_t* page = nullptr;
  int32_t* selected = nullptr;
  bool largeBag = false;      // 90 cells a view, two pages at once
  bool markForSale = false;
  int32_t equipPageCell = -1;  // the first equipment box's cell on the equipment-change page
  int32_t bagCells = 0;
  int32_t beltStart = 0;
  // The top cell of the item covering a bag cell, the cell itself when none.
  std::function<int32_t(int32_t)> covering;
};
// The inventory cell behind `box`, -1 when it is none of the cells.
int32_t CellOfBox(const HeldCells& cells, const Box* box);
// The page tab under `p` (drawable pixels), -1 none.
int32_t PageTabAt(const HeldCells& cells, HeldPoint p);

// Every record of the held presses, kept by the HUD.
struct HeldPresses {
  std::array<ListDrag, kDragLists> lists{};
  // The chat history and chat log share one record keyed by the held box.
  const Box* chatBox = nullptr;
  CellHold cellHold;
  SplitTimer split;
  int32_t cellDragSource = -1;  // cell whose item a finger drags, -1 none
  HeldPoint dragPoint;          // the dragged item's icon, drawable pixels
  int32_t pickedQuickSlot = -1;  // quick slot carried by a desktop drag, -1 none
  DesktopDrag desktopDrag;
  WindowDrag windowDrag;
  QuickSlotHold quickSlotHold;
  // Until the inventory window hands its cells, nothing is held there.
  HeldCells cells;
  // Where the 75 fixed buttons (quick slots 0 to 7 first) start among the
  // presses; the skill bar's stretch sets it, -1 until then.
  int32_t fixedStart = -1;
  // The option slider being dragged, -1 none; its file write is due once
  // the slider is let go.
  int32_t sliderPress = -1;
  bool saveDue = false;
};

// A cancelled press ends its item drag without a drop: nothing moves and
// nothing stays picked.
void CancelCellDrag(HeldPresses& held);
// What a release does to a finger's item drag.
enum class CellDrop : uint8_t { kNotDragged, kOnButton, kOnGround, kInWindow };
// Ends the cell drag `held` when `release` lets go of its press: the press
// leaves `taken`, a drop on another button adds that button. Outside every
// window (`onWindow` false) it is a drop on the ground.
CellDrop EndCellDrag(HeldPresses& held, const TouchControls::Release& release, bool onWindow,
                     std::vector<int>& taken);
// Ends the desktop drag when `release` lets go of its press, which leaves
// `taken`. Let go over no button and off every window (`offWindows`), the
// carried quick slot is removed; over another button, that button takes the
// press and places the slot; over its own, the slot is put down. False,
// nothing changed, when the release is not the drag's.
bool EndDesktopDrag(HeldPresses& held, const TouchControls::Release& release, bool offWindows,
                    std::vector<int>& taken, const WindowContext& c);

}  // namespace r6m
