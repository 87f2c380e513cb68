/*
 * Ends the pick of an inventory cell and turns it into a question whose answers send the drop or
 * destroy request. The cell, the item's vnum and the count are copied into the answers when the
 * question is asked. When an answer comes, StillHolds compares them with the snapshot of that
 * moment before anything is sent.
 */
#include "app/world/drop_picked.h"

#include <algorithm>
#include <string>

#include "app/hud/question_box.h"
#include "app/hud/touch_controls.h"
#include "app/hud/window_context.h"
#include "app/world/world_frame.h"
#include "ui/tables/game_tables.h"
#include "world/name_tags.h"

namespace r6app {

namespace {

// The cell still holds the item asked about: the answer may come after the
// inventory changed, and must not drop or destroy what moved in meanwhile.
bool StillHolds(const r6m::NetworkClient::Snapshot* s, int32_t cell, uint32_t vnum) {
  if (!s) return false;
  const auto it = s->inventory.find(cell);
  return it != s->inventory.end() && it->second.vnum == vnum;
}

}  // namespace

void DropPicked(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c) {
  PickWindows& windows = w.picking.windows;
  if (!windows.pickedCell) return;
  const int32_t cell = *windows.pickedCell;
  *windows.pickedCell = -1;
  // The pick is already over at this point, so the early returns below leave nothing on the
  // pointer.
  if (!c.snapshot || !windows.question) return;
  const auto held = c.snapshot->inventory.find(cell);
  if (held == c.snapshot->inventory.end() || held->second.vnum == 0) return;
  r6m::QuestionBox& q = *windows.question;
  const int32_t bagCells = c.tables ? c.tables->inventoryLayout.bagCells : 0;
  // Cells from bagCells on get a notice instead of the question. Without tables bagCells is 0, so
  // cell 0 and up are refused too.
  if (cell >= bagCells) {
    r6m::Ask(q, c, r6m::GameString(c, "DROP_ITEM_FAILURE_EQUIP_ITEM", 0), nullptr, true, nullptr);
    return;
  }
  const uint32_t vnum = held->second.vnum;
  // A count of 0 is taken as 1, so the question and the request name at least one item.
  const int n = int(std::max<uint32_t>(held->second.count, 1));
  std::u32string text = r6m::GameString(
      c, held->second.count > 1 ? "HOW_MANY_ITEM_DO_YOU_DROP2" : "HOW_MANY_ITEM_DO_YOU_DROP1", n);
  // Without name tags the "%s" stays in the text.
  if (const size_t at = text.find(U"%s"); at != std::u32string::npos && g.nameTags) {
    text.replace(at, 2, g.nameTags->ItemName(vnum));
  }
  // The frame's snapshot and the client live as long as the application.
  const r6m::NetworkClient::Snapshot* s = c.snapshot;
  r6m::NetworkClient* network = c.network;
  r6m::Ask(q, c, text, [s, network, cell, vnum, n] {
    if (network && StillHolds(s, cell, vnum)) network->DropItem(cell, n);
  }, false, nullptr);
  if (!c.touch || !c.touch->desktop) return;
  q.view.yesLabel = U"Tirar";
  q.view.noLabel = r6m::GameString(c, "CANCEL", 0);
  if (q.view.noLabel.empty()) q.view.noLabel = U"Cancelar";
  q.view.thirdLabel = U"Destruir";
  q.onThird = [s, network, cell, vnum] {
    if (network && StillHolds(s, cell, vnum)) {
      // The command names the cell and not the item, so the vnum check just above is what ties it
      // to the item asked about.
      network->Chat("/destroy_item " + std::to_string(cell), 0);
    }
  };
}

}  // namespace r6app
