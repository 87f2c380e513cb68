// The item words no window of its own takes.
#include "features/items/items_commands.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/hud/command_args.h"
#include "app/files/settings.h"
#include "app/hud/window_context.h"
#include "features/items/costume_transfer.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_tables.h"

namespace r6app {

namespace {

constexpr uint32_t kRefused = 0xFFC8C8;

void Notice(const r6m::WindowContext& c, const std::u32string& text, uint32_t colour) {
  r6m::PushNotice(c, text, colour, c.now);
}

// A row opens five cells on top of a base of 90. Ten rows give 140 for kind 0, capped by the
// layout's bag size, and 140 for a storage kind, where eighteen rows or more stop at 180. A
// negative count is treated as zero rows. If the kind is missing it stays -1, and nothing changes.
void ManagerInventoryUnlock(std::array<int32_t, 5>& openStorageCells, const r6m::WindowContext& c,
                            const std::string& text) {
  std::vector<int32_t> fields;
  const int read = r6m::ScanFields(text, "Hide|", fields, 2);
  const int64_t rows = std::max<int64_t>(read >= 1 ? fields[0] : 0, 0);
  const int kind = read >= 2 ? fields[1] : -1;
  // Counted in 64 bits: a huge row count opens everything, never wraps.
  if (read == 2 && kind == 0) {
    if (!c.tables) return;
    auto& layout = c.tables->inventoryLayout;
    layout.openBagCells = int(std::min<int64_t>(90 + 5 * rows, layout.bagCells));
  } else if (kind >= 1 && kind <= 5) {
    // Kinds 1 to 5 map to indexes 0 to 4, and the range test above keeps the index inside the
    // array.
    openStorageCells[size_t(kind - 1)] = int32_t(90 + std::min<int64_t>(5 * rows, 90));
  }
}

}  // namespace

void ItemsCommand(std::map<int32_t, uint32_t>& itemLooks, std::array<int32_t, 5>& openStorageCells,
                  const r6m::WindowContext& c, const std::string& word, std::istream& in) {
  if (word == "ItemLook") {
    const int32_t cell = r6m::ReadArg(in, -1);
    // The cell has to be read before the look, since both come off the same stream in order. A
    // later word for the same cell replaces the look, and a look of 0 is stored as an entry, not
    // erased.
    itemLooks[cell] = r6m::ReadArg<uint32_t>(in, 0);
  } else if (word == "CostumeTransfer") {
    const int result = r6m::ReadArg(in, 0);
    if (result == 0) r6m::UiSound(c, "sarnustone_insert");
    // The test bounds the index into the reasons, so any code outside 0 to 5 gives neither sound
    // nor notice.
    if (result >= 1 && result <= 5) Notice(c, Why[result], kRefused);
  } else if (word == "PickUPMode") {
    // The options' pair, whole or not at all: the next switch builds on it.
    int32_t mode = 0, rarities = 0;
    if ((in >> mode) && (in >> rarities) && c.settings) {
      c.settings->options.pickup_mode = mode;
      c.settings->options.pickup_rarities = rarities;
    }
  } else if (word == "ManagerInventoryUnlock") {
    ManagerInventoryUnlock(openStorageCells, c, r6m::ReadArg<std::string>(in, {}));
  }
}

}  // namespace r6app
