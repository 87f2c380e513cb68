// The transmutation question and its command.
#include "features/items/transmute.h"

#include <string>

#include "app/hud/item_cells.h"
#include "app/hud/question_box.h"
#include "app/hud/window_context.h"
#include "features/items/sash.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/item_rules.h"
#include "world/name_tags.h"

namespace r6app {

namespace {

constexpr uint32_t kTransmuteRefused = 0xFFC8C8;

// Folds an unset slot (-1), a cell without an item and an item with vnum 0 into one null result,
// so callers need a single test.
const r6net::InventoryItem* TransmuteItemAt(const r6m::WindowContext& c, int32_t cell) {
  if (cell < 0) return nullptr;
  const r6net::InventoryItem* item = r6m::CellItem(c, cell);
  return item && item->vnum != 0 ? item : nullptr;
}

}  // namespace

// The checks go from both items being present to their kinds matching, and the first failure
// pushes one notice and ends the call. Nothing is sent from here; the command leaves only through
// the function handed to r6m::Ask.
void AskTransmute(const SashWindow& w, const r6m::WindowContext& c, r6m::QuestionBox& question,
                  const r6m::NameTags& names) {
  const auto refuse = [&c](const char* key) {
    r6m::PushNotice(c, r6m::GameString(c, key, 0), kTransmuteRefused, c.now);
  };
  const int32_t base = w.transmuteSlots[0], look = w.transmuteSlots[1];
  const int32_t scroll = w.transmuteSlots[2];
  const r6net::InventoryItem* baseItem = TransmuteItemAt(c, base);
  const r6net::InventoryItem* lookItem = TransmuteItemAt(c, look);
  if (!baseItem || !lookItem) return refuse("CHANGE_LOOK_INSERT_CHANGE_LOOK_ITEM");
  const r6m::ItemInfo* baseInfo =
      c.tables ? r6m::FindItemInfo(c.tables->itemTable, baseItem->vnum) : nullptr;
  const r6m::ItemInfo* lookInfo =
      c.tables ? r6m::FindItemInfo(c.tables->itemTable, lookItem->vnum) : nullptr;
  // lookInfo is tested before its fields are read. Type and subtype must both match, so two pieces
  // of armour with different subtypes are refused.
  if (!r6m::Transmutable(baseInfo) || !lookInfo || baseInfo->type != lookInfo->type ||
      baseInfo->subtype != lookInfo->subtype) {
    return refuse("CHANGE_LOOK_DO_NOT_CHANGE_LOOK_ITEM");
  }
  // The scroll is optional: a cell that no longer holds an item counts as none, which brings back
  // the money cost and leaves the third number out of the command.
  const bool withScroll = TransmuteItemAt(c, scroll) != nullptr;
  std::u32string cost = withScroll ? names.ItemName(kTransmuteScroll)
                                   : r6m::GameString(c, "CHANGE_LOOK_COST", 0);
  const size_t at = cost.find(U"%s");
  // Only a text with the placeholder gets the price; one without it is shown as it is.
  if (at != std::u32string::npos) cost.replace(at, 2, MoneyDigits(c, kTransmutePrice));
  const std::u32string text =
      r6m::GameString(c, "CHANGE_LOOK_CHANGE_ITEM", 0) + U" (" + cost + U")";
  // The cells go as they are now; later registrations do not change the command.
  std::string line = "/transmute " + std::to_string(base) + " " + std::to_string(look);
  if (withScroll) line += " " + std::to_string(scroll);
  // Holds copies of the sender and the line, because the answer comes after this call has
  // returned. An empty sender makes yes do nothing.
  r6m::Ask(question, c, text, [send = c.send, line] {
    if (send) send(line);
  }, false, {});
}

// A refusal leaves the slots alone, so the player can correct the choice and ask again. Numbers
// outside 0..9 are ignored.
void TransmuteResult(SashWindow& w, const r6m::WindowContext& c, int result) {
  // Indexed by the result itself. Entry 0 is never read because success is handled first, and the
  // 1..8 test keeps the index inside the array.
  static const char* const kKeys[9] = {nullptr,
                                       "CHANGE_LOOK_OPEN_OTHER_WINDOW",
                                       "CHANGE_LOOK_INSERT_ITEM",
                                       "CHANGE_LOOK_DO_NOT_REGISTER_ITEM",
                                       "CHANGE_LOOK_DO_NOT_REGISTER_ITEM",
                                       "CHANGE_LOOK_DO_NOT_CHANGE_LOOK_ITEM",
                                       "CHANGE_LOOK_NEED_MONEY",
                                       "CHANGE_LOOK_NEED_MONEY",
                                       "CHANGE_LOOK_DO_NOT_CHANGE_LOOK_ITEM"};
  if (result == 0) {
    r6m::UiSound(c, "sarnustone_insert");
    // The base item stays registered. With the look slot at -1, the next OK is refused until
    // another look item is put in.
    w.transmuteSlots[1] = w.transmuteSlots[2] = -1;
  } else if (result >= 1 && result <= 8) {
    r6m::PushNotice(c, r6m::GameString(c, kKeys[result], 0), kTransmuteRefused, c.now);
  } else if (result == 9) {
    r6m::PushNotice(c, U"Habla con Ossandiren para transfigurar.", kTransmuteRefused, c.now);
  }
}

}  // namespace r6app
