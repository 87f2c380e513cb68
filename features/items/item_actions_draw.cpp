// The inventory's item tooltip over the windows and the picked item's
// action buttons under it.
#include <string>
#include <vector>

#include "app/hud/window_context.h"
#include "app/hud/touch_controls.h"
#include "features/items/item_actions.h"
#include "ui/kit/hud.h"

namespace r6app {

void DrawInventoryTooltip(InventoryWindow& w, const r6m::WindowContext& c,
                          const ItemActionInputs& in) {
  w.actions = {};
  w.tooltip = {};
  if (!c.hud || !c.shaders) return;
  const InventoryView& v = w.view;
  if (!v.open || v.dragPoint[0] >= 0) return;
  if (w.hoverCellBox.w > 0 && !v.tooltip.empty()) {
    w.tooltip = c.hud->DrawItemTooltipAt(c.view, *c.shaders, c.width, c.height,
                                                     v.tooltip, v.tooltipWidth,
                                                     w.hoverCellBox, 0);
    return;
  }
  // The second set's pinned card beside its cell, with the one button that
  // takes the item off; a picked bag item's card goes before it.
  if (w.pinned.shown && !w.pinned.lines.empty() && v.selected < 0) {
    w.tooltip =
        c.hud->DrawItemTooltipAt(c.view, *c.shaders, c.width, c.height, w.pinned.lines,
                                 w.pinned.width, w.pinned.anchor, ActionReserve(1));
    if (!(w.tooltip.w > 0)) return;
    std::vector<r6m::Box> boxes;
    c.hud->DrawTooltipButtons(c.view, *c.shaders, c.height, w.tooltip, {U"Sacar"},
                              boxes, c.width);
    if (!boxes.empty()) w.actions[kTakeActionPosition] = boxes[0];
    return;
  }
  if ((c.touch && c.touch->desktop) || v.selected < 0 || v.tooltip.empty()) return;
  // The card stands left of the panel (right of it without room), with room
  // kept under it for as many buttons as it will offer.
  const auto offered = ItemActionLabels(ItemActionCaseOf(w, c, in, true));
  const r6m::Box& panel =
      in.shopOpen && in.shopPanel.w > 0 ? in.shopPanel : w.buttons.panel;
  w.tooltip = c.hud->DrawItemTooltip(
      c.view, *c.shaders, c.height, v.tooltip, v.tooltipWidth, panel.x, panel.x + panel.w,
      panel.y + 0.06f * panel.h, ActionReserve(offered.size()));
  if (!(w.tooltip.w > 0)) return;
  std::vector<std::u32string> labels;
  for (const auto& entry : offered) labels.push_back(entry.second);
  std::vector<r6m::Box> boxes;
  c.hud->DrawTooltipButtons(c.view, *c.shaders, c.height, w.tooltip, labels, boxes,
                            c.width);
  for (size_t i = 0; i < offered.size() && i < boxes.size(); ++i) {
    w.actions[ItemActionPosition(offered[i].first)] = boxes[i];
  }
}

}  // namespace r6app
