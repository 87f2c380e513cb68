// What happens while a press is held and when it is let go: sliders, list
// and window drags, item and quick-slot drags.
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/application/application.h"
#include "app/application/press_tables.h"
#include "app/application/window_table.h"
#include "app/hud/fixed_buttons.h"
#include "app/hud/held_presses.h"
#include "app/hud/quick_slots.h"
#include "app/hud/text_input.h"
#include "app/screens/options_window.h"
#include "base/log.h"
#include "features/atlas/atlas_hooks.h"
#include "features/pets_games/auto_hunt_hooks.h"
#include "app/screens/screens.h"
#include "app/hud/hud_state.h"
#include "features/items/items_hooks.h"
#include "ui/hud/main_hud_state.h"
#include "features/shops/shops_hooks.h"
#include "features/social/social_hooks.h"
#include "app/hud/window_context.h"

namespace r6app {
namespace {

using r6m::HeldPoint;
using r6m::PressFrame;
using r6m::PressRow;

// The held box of `row`, null when press `h` is not one of its boxes.
const r6m::Box* HeldBox(const PressFrame& frame, PressRow row, int32_t h) {
  const r6m::Box* box = nullptr;
  if (h < 0 || !r6m::PressIn(frame, row, size_t(h), &box)) return nullptr;
  return box;
}

// A list that drags: its window's name, its row and what it shows now.
struct DragListRow {
  const char* name;
  r6m::DragListId id;
  PressRow row;
  // The list's scroll for the held box, and where its first row is kept;
  // false when the box or the list's state does not allow a drag.
  ListScrollOf scroll;
  PressRow also = PressRow::kCount;  // a second row whose boxes share the list
  OwnListDrag drag = nullptr;        // a list moved by its own rule
};

// Step 3, in the lists' fixed order (their ids): the seven lists with a
// threshold, then those that scroll at once, then the item mall's modes.
// Here only the chat panel's two (through its folder's hooks: an entry holds
// one list, and the history takes the log's row too); a window's list comes
// from its entry.
const DragListRow kOwnListRows[] = {
    {"chat history and log", r6m::DragListId::kChatHistory, PressRow::kChat,
     [](Application& a, const r6m::Box* held, r6m::ListScroll& s, int32_t*& first) {
       return ChatHistoryDragOf(a.social, a.hudState.typing, a.hudState.held, held, s, first);
     },
     PressRow::kChatLog},
    {"chat panel size", r6m::DragListId::kChatResize, PressRow::kChat,
     [](Application& a, const r6m::Box* held, r6m::ListScroll& s, int32_t*& first) {
       return ChatResizeDragOf(a.social, a.hud.uiScale, held, s, first);
     }},
};

const std::vector<DragListRow>& DragListRows() {
  static const std::vector<DragListRow> rows = [] {
    std::map<r6m::DragListId, DragListRow> byId;
    for (const DragListRow& row : kOwnListRows) byId.insert_or_assign(row.id, row);
    for (const WindowEntry& e : WindowTable()) {
      if (e.list.id == r6m::DragListId::kCount) continue;
      byId.insert_or_assign(e.list.id, DragListRow{e.key, e.list.id, e.pressRow, e.list.scroll,
                                                   PressRow::kCount, e.list.drag});
    }
    std::vector<DragListRow> list;
    for (const auto& [id, row] : byId) list.push_back(row);
    return list;
  }();
  return rows;
}

void HoldLists(Application& a, const PressFrame& frame, int32_t h, HeldPoint finger,
               HeldPoint start) {
  r6m::HeldPresses& held = a.hudState.held;
  // The mall's scroll bar moves ahead of every list; it is no list.
  DragItemMallBarOf(a.shops, HeldBox(frame, PressRow::kItemShop, h), finger.y);
  for (const DragListRow& row : DragListRows()) {
    r6m::ListDrag& drag = held.lists[size_t(row.id)];
    const r6m::Box* box = HeldBox(frame, row.row, h);
    if (!box && row.also != PressRow::kCount) box = HeldBox(frame, row.also, h);
    if (row.drag) {
      row.drag(a, drag, box, finger, start);
      continue;
    }
    r6m::ListScroll scroll;
    int32_t* first = nullptr;
    const bool isHeld = box && row.scroll && row.scroll(a, box, scroll, first) && first;
    const int32_t shown = r6m::DragList(drag, isHeld, finger.y, start.y, scroll);
    if (isHeld) *first = shown;
  }
  if (!held.lists[size_t(r6m::DragListId::kChatHistory)].active) held.chatBox = nullptr;
}

// After the lists: the character window's details follow a press held on
// them, every frame, so that letting go or leaving them ends the drag. The
// quest rows drag here too once the quest page has its rows.
void HoldCharacter(Application& a, const PressFrame& frame, int32_t h,
                   const r6m::WindowContext& c) {
  const r6m::Box* box = HeldBox(frame, PressRow::kCharacter, h);
  const r6m::TouchControls& t = a.hudState.touchControls;
  r6m::DragCharacterDetails(a.mainHud.character, c, box, t.pressPoint.y, t.pressStart.y);
  r6m::DragQuestRows(a.mainHud.character, c, box, t.pressPoint.y, t.pressStart.y);
}

// Step 4: the long press on a stack and a finger's item drag.
void HoldInventory(Application& a, const PressFrame& frame, int32_t h, HeldPoint finger,
                   const r6m::WindowContext& c, double now) {
  r6m::HeldPresses& held = a.hudState.held;
  const r6m::HeldCells& cells = held.cells;
  if (cells.markForSale) return;
  const r6m::Box* box = HeldBox(frame, PressRow::kInventory, h);
  const int32_t cell = box ? r6m::CellOfBox(cells, box) : -1;
  const auto item = a.snapshot.inventory.find(cell);
  const bool hasItem = item != a.snapshot.inventory.end() && item->second.vnum != 0;
  const uint32_t count = hasItem ? item->second.count : 0;
  // The text-input dialog open (the storage's password) blocks the split.
  if (r6m::HoldSplit(held.split, cell, count, a.hudState.textInput.view.open, now)) {
    if (cells.selected) *cells.selected = -1;
    AskSplitAmount(a.items, a.hudState, c, cell, int32_t(count));
  }
  const bool dragging = held.cellDragSource >= 0;
  switch (r6m::HoldCell(held.cellHold, cell, finger, box ? box->w : 0, hasItem,
                        a.hudState.touchControls.desktop, dragging, now)) {
    case r6m::CellStep::kArmed:
      r6m::UiSound(c, "pick");
      break;
    case r6m::CellStep::kDragStarts:
      held.cellDragSource = cell;
      held.cellHold.press = h;
      if (cells.selected && *cells.selected != cell) {
        *cells.selected = cell;
        r6m::UiSound(c, "pick");
      }
      break;
    case r6m::CellStep::kNone:
      break;
  }
  // The inventory draws the dragged item where the finger is (row 87).
  std::array<float, 2>& drawn = DraggedItemPoint(a.items);
  if (held.cellDragSource < 0) {
    drawn = {-1, -1};
    return;
  }
  held.dragPoint = finger;
  drawn = {finger.x, finger.y};
  const int32_t tab = r6m::PageTabAt(cells, finger);
  if (tab >= 0 && cells.page && *cells.page != tab) {
    *cells.page = tab;
    r6m::UiSound(c, "click");
  }
}

// The place of press `h` in the run of fixed buttons from `first`, -1 outside.
int32_t FixedPlace(const r6m::HeldPresses& held, int32_t h, r6m::FixedButton first, int32_t count) {
  if (held.fixedStart < 0 || h < held.fixedStart) return -1;
  return r6m::PlaceInRun(h - held.fixedStart, first, count);
}

// The quick-slot button k (0 to 7) that press `h` is, -1 none.
int32_t QuickSlotButton(const r6m::HeldPresses& held, int32_t h) {
  return FixedPlace(held, h, r6m::FixedButton::kQuickSlot, r6m::kQuickSlotButtons);
}

bool SlotFilled(const Application& a, int32_t slot) {
  return slot >= 0 && size_t(slot) < a.snapshot.quickSlots.size() &&
         a.snapshot.quickSlots[size_t(slot)].type != 0;
}

// Step 5: a desktop drag starts from what the held box holds, first match.
void StartDesktopDrags(Application& a, const PressFrame& frame, int32_t h,
                       const r6m::WindowContext& c) {
  r6m::HeldPresses& held = a.hudState.held;
  const r6m::TouchControls& t = a.hudState.touchControls;
  if (!t.desktop || held.cellDragSource >= 0) return;
  const HeldPoint pointer =
      a.ToBackbuffer(a.hudState.pointer.lastPointer.x, a.hudState.pointer.lastPointer.y);
  r6m::DesktopDrag& drag = held.desktopDrag;
  if (!r6m::DesktopDragStarts(drag, h, pointer, t.height)) return;
  // The windows' own drags first (the shop's, the special storage's and the
  // chests' cells).
  for (const WindowEntry& e : WindowTable()) {
    if (e.dragStart && e.dragStart(a, HeldBox(frame, e.pressRow, h), c)) {
      drag.started = true;
      return;
    }
  }
  if (r6m::StartCharacterDrag(a.mainHud.character, c, HeldBox(frame, PressRow::kCharacter, h),
                              a.Picks())) {
    drag.started = true;
    return;
  }
  int32_t slot = -1;
  if (const int32_t k = QuickSlotButton(held, h); k >= 0) {
    slot = a.hudState.desktopKeys.quickPage * r6m::kQuickSlotButtons + k;
  } else if (const int32_t n = FixedPlace(held, h, r6m::FixedButton::kBarCell, r6m::kBarCellButtons);
             n >= 0) {
    slot = r6m::BarCellPosition(a.hudState.quickSlots, n);
  } else {
    drag.refused = true;  // nothing here can be carried
    return;
  }
  if (!SlotFilled(a, slot)) {
    drag.refused = true;
    return;
  }
  held.pickedQuickSlot = slot;
  drag.started = true;
  r6m::UiSound(c, "pick");
}

// Step 7: the windows a held finger moves, in the table's order: by their
// own drag, else by their handle from the corner as drawn.
void HoldWindows(Application& a, const PressFrame& frame, int32_t h, HeldPoint finger,
                 HeldPoint start) {
  r6m::WindowDrag& drag = a.hudState.held.windowDrag;
  for (const WindowEntry* w : FingerDragList()) {
    const r6m::Box* box = HeldBox(frame, w->pressRow, h);
    if (!box) continue;
    if (w->fingerDrag) {
      if (w->fingerDrag(a, drag, box, h, finger, start)) return;
      continue;
    }
    const WindowGrip grip = w->grip(a);
    if (box != grip.handle || !(box->w > 0) || !grip.x || !grip.y) continue;
    HeldPoint corner{grip.panel.x, grip.panel.y};
    r6m::DragWindow(drag, h, finger, start, corner);
    *grip.x = corner.x;
    *grip.y = corner.y;
    return;
  }
  drag = {};
}

// Step 8: holding a filled quick slot on a touch screen removes it, once.
void HoldQuickSlots(Application& a, int32_t h, const r6m::WindowContext& c, double now) {
  r6m::HeldPresses& held = a.hudState.held;
  const int32_t k = a.hudState.touchControls.desktop ? -1 : QuickSlotButton(held, h);
  const int32_t slot = k >= 0 ? a.hudState.desktopKeys.quickPage * r6m::kQuickSlotButtons + k : -1;
  if (r6m::HoldQuickSlot(held.quickSlotHold, k, SlotFilled(a, slot), now)) {
    a.network.RemoveQuickSlot(slot);
    r6m::UiSound(c, "drop");
  }
}

}  // namespace

std::vector<r6m::DragListId> DragListOrder() {
  std::vector<r6m::DragListId> ids;
  for (const DragListRow& row : DragListRows()) ids.push_back(row.id);
  return ids;
}

void Application::HoldPresses(const r6m::PressFrame& frame, const r6net::Entity&, double now) {
  // A cancelled press sends no release: what it dragged ends here.
  if (std::exchange(hudState.touchControls.pressCancelled, false)) {
    r6m::CancelCellDrag(hudState.held);
  }
  const r6m::TouchControls& t = hudState.touchControls;
  const int32_t h = t.pressFinger >= 0 ? t.pressIndex : -1;
  const HeldPoint finger{t.pressPoint.x * frame.sx, t.pressPoint.y * frame.sy};
  const HeldPoint start{t.pressStart.x * frame.sx, t.pressStart.y * frame.sy};
  const r6m::WindowContext c = Context(kViewHud, now);
  // 1. The automatic-hunt window's range row follows the finger.
  HoldAutoHuntRangeOf(petsGames, hudState.autoHunt, HeldBox(frame, PressRow::kAutoHunt, h), finger.x);
  // 2. The option sliders follow the finger; the file is written once the
  // slider is let go (EndDrags).
  r6m::HoldOptionSlider(screens, hudState.held, c, HeldBox(frame, PressRow::kOptions, h), h, finger.x);
  HoldLists(*this, frame, h, finger, start);
  HoldCharacter(*this, frame, h, c);
  // The calendar's scroll bar held: the list follows the finger's height.
  HoldCalendarBarOf(atlas, HeldBox(frame, PressRow::kCalendar, h), finger.y);
  HoldInventory(*this, frame, h, finger, c, now);
  StartDesktopDrags(*this, frame, h, c);
  // 6. The atlas pans and zooms under the finger; the desktop pointer over
  // its map asks for a label there.
  const r6m::TouchControls::Point pointer = hudState.pointer.lastPointer;
  const int32_t under = pointer.x >= 0 ? t.ButtonAt(pointer.x, pointer.y) : -1;
  TouchAtlasOf(atlas, t, HeldBox(frame, PressRow::kAtlas, h), HeldBox(frame, PressRow::kAtlas, under),
               frame.sx, frame.sy, now, pointer.x * frame.sx, pointer.y * frame.sy);
  HoldWindows(*this, frame, h, finger, start);
  HoldQuickSlots(*this, h, c, now);
}

void Application::EndDrags(const r6m::PressFrame&, std::vector<int>& taken, double now) {
  r6m::TouchControls& t = hudState.touchControls;
  r6m::HeldPresses& held = hudState.held;
  const r6m::WindowContext c = Context(kViewHud, now);
  const HeldPoint pointer =
      ToBackbuffer(hudState.pointer.lastPointer.x, hudState.pointer.lastPointer.y);
  for (const r6m::TouchControls::Release& r : t.releases) {
    if (r6m::EndDesktopDrag(held, r, !t.OnWindow(pointer.x, pointer.y), taken, c)) continue;
    if (r6m::EndCellDrag(held, r, t.OnWindow(r.x, r.y), taken) == r6m::CellDrop::kOnGround) {
      t.taps.push_back({r.x, r.y});  // the world takes it as a drop on the ground
    }
  }
  t.releases.clear();
  r6m::EndOptionSlider(screens, held, taken, c);
}

}  // namespace r6app
