// The item words that set layout values and options: the server's unlock of
// bag and special-storage rows, and its pick-up words.
#include "features/items/items_commands.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/hud/hud_state.h"
#include "features/items/items_state.h"
#include "tests/app/hud/window_rig.h"
#include "world/name_tags.h"

namespace {

class ItemsCommands : public r6test::WindowRig {
 protected:
  void Word(const std::string& word, const std::string& args) {
    std::istringstream in(args);
    r6app::ItemsCommand(items.itemLooks, items.openStorageCells, Context(), word, in);
  }
  r6app::ItemsState items;
};

TEST_F(ItemsCommands, UnlockOpensBagAndStorageRows) {
  struct Case {
    const char* token;
    int openBag;
    int storage3;
  } cases[] = {
      {"Hide|2|0", 100, -1},          // ten more cells of a 180-cell bag
      {"Hide|30|0", 180, -1},         // never past the bag
      {"Hide|2147483647|0", 180, -1}, // no overflow
      {"Hide|25|3", -1, 180},         // the third special storage, at most 180
      {"Hide|2147483647|3", -1, 180},
      {"Hide|2", -1, -1},             // no kind: nothing
      {"x", -1, -1},
      {"Hide|4|6", -1, -1},           // no such kind
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    tables.inventoryLayout.bagCells = 180;
    tables.inventoryLayout.openBagCells = -1;
    items.openStorageCells.fill(-1);
    Word("ManagerInventoryUnlock", c.token);
    EXPECT_EQ(tables.inventoryLayout.openBagCells, c.openBag);
    EXPECT_EQ(items.openStorageCells[2], c.storage3);
  }
}

// The server's pick-up words become the options' pair, which the next
// switch of the options window builds on; a word without both numbers
// changes nothing.
TEST_F(ItemsCommands, PickUpModeSetsTheOptionsPair) {
  settings.options.pickup_mode = 7;
  settings.options.pickup_rarities = 63;
  Word("PickUPMode", "1 0");
  EXPECT_EQ(settings.options.pickup_mode, 1);
  EXPECT_EQ(settings.options.pickup_rarities, 0);
  Word("PickUPMode", "5");
  EXPECT_EQ(settings.options.pickup_mode, 1);
  EXPECT_EQ(settings.options.pickup_rarities, 0);
  Word("PickUPMode", "x 3");
  EXPECT_EQ(settings.options.pickup_mode, 1);
  EXPECT_EQ(settings.options.pickup_rarities, 0);
}

}  // namespace
