// The drop that asks for a costume transfer; the question keeps the cells
// as they were when asked.
#include "features/items/costume_transfer.h"

#include <algorithm>
#include <string>

#include "app/hud/item_cells.h"
#include "app/hud/question_box.h"
#include "app/hud/window_context.h"
#include "net/world_records.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_tables.h"
#include "world/name_tags.h"

namespace r6app {

namespace {

// Checks a drop of one costume on another and, if it qualifies as a transfer, asks the player
// before sending the command. Drops that don't qualify return false and stay with the inventory; a
// giver without bonuses is refused with a notice and counts as handled. Nothing is changed
// locally: the command carries the two cells, giver first.
bool TransferKind(const std::string& subtype) {
  return subtype == "COSTUME_BODY" || subtype == "COSTUME_HAIR" || subtype == "COSTUME_WEAPON";
}

}  // namespace

bool DropOnCostume(const r6m::WindowContext& c, r6m::QuestionBox& question,
                   const r6m::NameTags* names, int32_t from, int32_t to) {
  const int32_t bag = r6m::BagCellCount(c);
  if (from < 0 || to < 0 || from >= bag || to >= bag || !c.tables || !c.snapshot) return false;
  const r6net::InventoryItem* giver = r6m::CellItem(c, from);
  const r6net::InventoryItem* taker = r6m::CellItem(c, to);
  if (!giver || !taker || giver->vnum == 0 || taker->vnum == 0) return false;
  const r6m::ItemInfo* gives = r6m::FindItemInfo(c.tables->itemTable, giver->vnum);
  const r6m::ItemInfo* takes = r6m::FindItemInfo(c.tables->itemTable, taker->vnum);
  // The subtypes are already known to be equal, so testing the giver's against the allowed kinds
  // covers both costumes.
  if (!gives || !takes || gives->type != "ITEM_COSTUME" || takes->type != "ITEM_COSTUME" ||
      gives->subtype != takes->subtype || !TransferKind(gives->subtype)) {
    return false;
  }
  const auto& inventory = c.snapshot->inventory;
  // Only cells from 0 to bag - 1 count, so a transfer item held outside the bag doesn't pay.
  const bool paid = std::any_of(inventory.begin(), inventory.end(), [bag](const auto& cell) {
    return cell.first >= 0 && cell.first < bag && cell.second.vnum == kCostumeTransferItem;
  });
  if (!paid) return false;
  // One non-zero bonus type is enough; the values aren't looked at.
  const bool bonuses = std::any_of(giver->attrType.begin(), giver->attrType.end(),
                                   [](uint8_t type) { return type != 0; });
  if (!bonuses) {
    r6m::PushNotice(c, U"Ese atuendo no tiene bonificaciones que transferir.", 0xFFC8C8, c.now);
    return true;
  }
  // Without a name table the question is still asked, with the names left blank.
  const auto name = [names](uint32_t vnum) {
    return names ? names->ItemName(vnum) : std::u32string();
  };
  const std::string line = "/costume_transfer " + std::to_string(from) + " " + std::to_string(to);
  r6m::Ask(question, c,
           r6m::AppText(U"¿Transferir las bonificaciones a ") + name(taker->vnum) + U"? " +
               name(giver->vnum) + r6m::AppText(U" se destruirá."),
           [send = c.send, line] {
             if (send) send(line);
           },
           false, {});
  return true;
}

}  // namespace r6app
