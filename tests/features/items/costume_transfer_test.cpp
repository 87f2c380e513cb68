// A costume dropped on another: the transfer question naming the receiver
// first, the refusal of a giver without bonuses, and the drops it leaves to
// the inventory.
#include "features/items/costume_transfer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "features/items/items_commands.h"
#include "features/items/items_state.h"
#include "tests/app/hud/window_rig.h"
#include "world/name_tags.h"

namespace {

// Checks a costume dropped on another costume: the transfer question, the refusal of a giver
// without bonuses, the drops that are no transfer and the server's results. Put and Info set up
// cells and item tables, and Drop runs the feature and returns whether it dealt with the drop. The
// command goes out when the question's onYes is called, not at the drop.
class CostumeDrop : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    tables.inventoryLayout.bagCells = 90;
    Info(40, "COSTUME_WEAPON", U"Espada de gala");
    Info(41, "COSTUME_WEAPON", U"Espada de fiesta");
    Info(42, "COSTUME_BODY", U"Traje");
    Info(43, "COSTUME_HAIR", U"Peinado");
    Info(44, "COSTUME_MOUNT", U"Montura");
    Info(45, "COSTUME_MOUNT", U"Otra montura");
    tables.itemTable.items[kCard].type = "ITEM_USE";
  }
  void Info(uint32_t vnum, const char* subtype, const char32_t* name) {
    tables.itemTable.items[vnum].type = "ITEM_COSTUME";
    tables.itemTable.items[vnum].subtype = subtype;
    names.itemNames[vnum] = name;
  }
  // The cell is reset first so that a bonus from an earlier item cannot stay behind. The bonus
  // goes into slot 14 with the slots before it empty, so a search that stopped early would wrongly
  // find none.
  void Put(int32_t cell, uint32_t vnum, bool bonus) {
    snapshot.inventory[cell] = {};
    snapshot.inventory[cell].vnum = vnum;
    snapshot.inventory[cell].count = 1;
    if (bonus) snapshot.inventory[cell].attrType[14] = 7;
  }
  bool Drop(int32_t from, int32_t to) {
    return r6app::DropOnCostume(Context(), hud.question, &names, from, to);
  }

  static constexpr uint32_t kCard = r6app::kCostumeTransferItem;
  r6m::HudState hud;
  r6m::NameTags names;
};

TEST_F(CostumeDrop, TheQuestionNamesTheReceiverFirst) {
  Put(5, 40, true);
  Put(6, 41, false);
  // The transfer item has to lie somewhere in the bag; without it the same drop is no transfer.
  Put(30, kCard, false);
  ASSERT_TRUE(Drop(5, 6));
  EXPECT_EQ(hud.question.view.text,
            U"¿Transferir las bonificaciones a Espada de fiesta? Espada de gala se destruirá.");
  EXPECT_TRUE(Sent().empty());
  // No sends nothing; yes sends the cells of the asking.
  ASSERT_TRUE(hud.question.onYes);
  // The callback is kept aside and the giver's cell emptied before it runs. It still sends 5 and
  // 6, so it holds the cells and does not look at the inventory again.
  const auto yes = hud.question.onYes;
  Put(5, 0, false);
  yes();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/costume_transfer 5 6"});
}

TEST_F(CostumeDrop, AGiverWithoutBonusesIsRefused) {
  Put(5, 40, false);
  // The receiver has a bonus and the giver has none, so the refusal must come from looking at the
  // giver. The drop still counts as dealt with, which keeps the inventory from handling it too.
  Put(6, 41, true);
  Put(30, kCard, false);
  EXPECT_TRUE(Drop(5, 6));
  EXPECT_FALSE(hud.question.view.open);
  EXPECT_EQ(chatLog.lines.back().second.text, U"Ese atuendo no tiene bonificaciones que transferir.");
  EXPECT_TRUE(Sent().empty());
}

// Drops that are no transfer, each with everything else in place.
TEST_F(CostumeDrop, DropsThatAreNoTransfer) {
  // Mounts are refused even as a pair of the same subtype. Cells 95 and 250 are past the 90 bag
  // cells, so neither a transfer item nor a receiver counts there.
  struct Case {
    const char* what;
    uint32_t giver, taker;
    int32_t card;  // the transfer item's cell, -1 none
    int32_t from, to;
  } cases[] = {
      {"a body on a hair", 42, 43, 30, 5, 6},
      {"two mounts", 44, 45, 30, 5, 6},
      {"no transfer item", 40, 41, -1, 5, 6},
      {"the transfer item worn", 40, 41, 95, 5, 6},
      {"the transfer item in the belt", 40, 41, 250, 5, 6},
      {"the receiver worn", 40, 41, 30, 5, 95},
      {"an empty receiver", 40, 0, 30, 5, 6},
  };
  for (const Case& k : cases) {
    // The cells differ from case to case, so a transfer item left from one would spoil the next.
    snapshot.inventory.clear();
    Put(k.from, k.giver, true);
    if (k.taker != 0) Put(k.to, k.taker, true);
    if (k.card >= 0) Put(k.card, kCard, false);
    EXPECT_FALSE(Drop(k.from, k.to)) << k.what;
    EXPECT_FALSE(hud.question.view.open) << k.what;
  }
  EXPECT_TRUE(Sent().empty());
}

// "CostumeTransfer": 0 plays the sound, 1..5 tell why, others say nothing.
TEST_F(CostumeDrop, TheServersResults) {
  settings.options.sound = 1;
  std::vector<std::string> played;
  tables.interfaceSounds.load = [](const std::string& path) { return r6test::Bytes(path.begin(), path.end()); };
  tables.interfaceSounds.decode = [](const std::vector<uint8_t>&) {
    return std::make_shared<const std::vector<int16_t>>(4, int16_t(1));
  };
  tables.interfaceSounds.play = [&](const r6m::SoundSamples& samples, float) {
    for (const auto& [name, cached] : tables.interfaceSounds.cache) {
      if (cached == samples) played.push_back(name);
    }
  };
  r6app::ItemsState items;
  for (int result = -1; result <= 6; ++result) {
    chatLog.lines.clear();
    played.clear();
    // The command's argument arrives as text in a stream, here just the result number.
    std::istringstream in(std::to_string(result));
    r6app::ItemsCommand(items.itemLooks, items.openStorageCells, Context(), "CostumeTransfer", in);
    const std::u32string said = chatLog.lines.empty() ? U"" : chatLog.lines.back().second.text;
    // Why is indexed from 1 to 5 only; -1 and 6 lie just outside and must give neither text nor
    // sound.
    EXPECT_EQ(said, result >= 1 && result <= 5 ? r6app::Why[result] : U"") << result;
    EXPECT_EQ(played, result == 0 ? std::vector<std::string>{"sarnustone_insert"}
                                  : std::vector<std::string>{})
        << result;
  }
  // The server's result 4 uses the same words as the refusal made at the drop.
  EXPECT_EQ(std::u32string(r6app::Why[4]), U"Ese atuendo no tiene bonificaciones que transferir.");
}

}  // namespace
