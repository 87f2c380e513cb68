#pragma once
// The press stage's own tables and small rules, shared by the gathering,
// the dispatch and their tests: the 16 tooltip buttons with their close
// actions, a channel's number, and the list merge with the shared dialogs.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/hud/held_presses.h"
#include "app/hud/press.h"
#include "ui/kit/draw_types.h"

namespace r6app {

class Application;

// A tooltip's button and what a press on it closes: the window's shown
// tooltip, one value, no sound of its own and no request.
struct TooltipEntry {
  const char* window;
  const r6m::Box* box;
  void (*close)(Application& a);
};
inline constexpr size_t kTooltipButtons = 16;
std::array<TooltipEntry, kTooltipButtons> TooltipTable(const Application& a);

// The minimap's side buttons the press list takes (system, character,
// community, build), after its own buttons.
inline constexpr size_t kMinimapSideButtons = 4;

// The number of channel `index` named `name`: its digits read as one number,
// other characters skipped; saturates at INT32_MAX; index + 1 when below 1.
int32_t ChannelNumberOf(const std::string& name, int index);

// The boxes `row` takes this frame, in their order: the gathering's own
// rows and each built window's from its entry in the window table.
void CollectRow(const Application& a, r6m::PressRow row, std::vector<const r6m::Box*>& boxes);

// The places (1 ... 74) of the window-area candidates, in the order they
// are read: the HUD's own and each built window's from its entry.
std::vector<int> AreaOrders();

// The rows the dispatch tries after the item mall, in its order.
std::vector<r6m::PressRow> DispatchOrder();
// The rows tried before it, up to the item mall, in their order.
std::vector<r6m::PressRow> LeadOrder();

// The lists a held finger scrolls, in the order they are moved.
std::vector<r6m::DragListId> DragListOrder();

// A window's press list followed by the question box's and the text-input
// dialog's boxes: the one merge of the dispatch.
std::vector<const r6m::Box*> MergeWithDialogs(const std::vector<const r6m::Box*>& list,
                                              const std::vector<const r6m::Box*>& question,
                                              const std::vector<const r6m::Box*>& dialog);

}  // namespace r6app
