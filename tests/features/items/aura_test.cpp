// An item dropped on an aura: which drops are aura actions, what each sends
// at once or after its question, and which are left to the inventory.
#include "features/items/aura.h"
#include "features/items/sash.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "tests/app/hud/window_rig.h"

namespace {

constexpr int32_t kAura = 3, kDropped = 12;

class AuraDrop : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    tables.inventoryLayout.bagCells = 90;
    Info(10, "ITEM_COSTUME", "COSTUME_AURA");
    Info(11, "ITEM_COSTUME", "COSTUME_AURA");
    Info(20, "ITEM_ARMOR", "ARMOR_SHIELD");
    Info(21, "ITEM_ARMOR", "ARMOR_EAR");
    Info(22, "ITEM_ARMOR", "ARMOR_HEAD");
    Info(30, "ITEM_COSTUME", "COSTUME_BODY");
    auto& t = tables.gameStrings.table;
    t["AURA_NOTICE_DEL_ABSORDITEM"] = "Absorber?";
    t["AURA_IMPOSSIBLE_ABSORBITEM"] = "Ya absorbe algo.";
    t["AURA_CLEAR_QUESTION_WHEN_USE"] = "Borrar?";
    t["CHANGE_LOOK_CHANGE_AURA_ITEM_QUESTION"] = "Cambiar aspecto?";
    t["CHANGE_LOOK_COST"] = "Coste: %s";
    t["MONETARY_UNIT0"] = "Yang";
  }
  void Info(uint32_t vnum, const char* type, const char* subtype) {
    tables.itemTable.items[vnum].type = type;
    tables.itemTable.items[vnum].subtype = subtype;
  }
  void Put(int32_t cell, uint32_t vnum, uint32_t count = 1) {
    snapshot.inventory[cell].vnum = vnum;
    snapshot.inventory[cell].count = count;
  }

  r6m::HudState hud;
};

TEST_F(AuraDrop, ActionsByTheDroppedItem) {
  struct Case {
    const char* what;
    uint32_t dropped, count;
    int32_t absorbed;  // the aura's socket 0
    bool taken;
    std::vector<std::string> atOnce;
    std::u32string question, notice;
    std::vector<std::string> onYes;
  } cases[] = {
      {"a shield", 20, 1, 0, true, {}, U"Absorber?", U"", {"/aura absorb 3 12"}},
      {"an earring", 21, 1, 0, true, {}, U"Absorber?", U"", {"/aura absorb 3 12"}},
      {"a shield on a full aura", 20, 1, 4, true, {}, U"", U"Ya absorbe algo.", {}},
      {"growth items", 49990, 7, 0, true, {"/aura growth 3 7 49990"}, U"", U"", {}},
      {"the last growth item", 49993, 1, 0, true, {"/aura growth 3 1 49993"}, U"", U"", {}},
      {"the erase item", 49980, 1, 0, true, {}, U"Borrar?", U"", {"/aura erase 3"}},
      {"a boost", 49984, 1, 0, true, {"/aura boost 3 12"}, U"", U"", {}},
      {"another aura", 11, 1, 0, true, {}, U"Cambiar aspecto? (Coste: 1.000.000)", U"",
       {"/aura style 3 12"}},
      {"a helmet", 22, 1, 0, false, {}, U"", U"", {}},
      {"a costume", 30, 1, 0, false, {}, U"", U"", {}},
      {"an unknown item", 49994, 1, 0, false, {}, U"", U"", {}},
  };
  for (const Case& k : cases) {
    hud.question = {};
    chatLog.lines.clear();
    Put(kAura, 10);
    snapshot.inventory[kAura].sockets[0] = k.absorbed;
    Put(kDropped, k.dropped, k.count);
    EXPECT_EQ(r6app::DropOnAura(Context(), hud, kDropped, kAura), k.taken) << k.what;
    EXPECT_EQ(Sent(), k.atOnce) << k.what;
    EXPECT_EQ(hud.question.view.open, !k.question.empty()) << k.what;
    if (!k.question.empty()) {
      EXPECT_EQ(hud.question.view.text, k.question) << k.what;
      // The cells were fixed when asked: a later move changes nothing.
      Put(kDropped, 0);
      ASSERT_TRUE(hud.question.onYes) << k.what;
      hud.question.onYes();
      EXPECT_EQ(Sent(), k.onYes) << k.what;
    }
    const std::u32string said = chatLog.lines.empty() ? U"" : chatLog.lines.back().second.text;
    EXPECT_EQ(said, k.notice) << k.what;
  }
}

// Only two bag items with an aura as the target count.
TEST_F(AuraDrop, OnlyBagItemsOnAnAura) {
  Put(kAura, 10);
  Put(kDropped, 49990, 2);
  Put(95, 10);  // an aura worn, beyond the bag
  Put(40, 30);  // no aura
  struct Case {
    int32_t from, to;
  } refused[] = {{kDropped, 95}, {95, kAura}, {kDropped, 40}, {kDropped, 41}, {41, kAura},
                 {-1, kAura}};
  for (const Case& k : refused) {
    EXPECT_FALSE(r6app::DropOnAura(Context(), hud, k.from, k.to)) << k.from << " " << k.to;
  }
  EXPECT_TRUE(Sent().empty());
}

// The money without its unit; a text that is only the unit stays whole.
TEST_F(AuraDrop, MoneyDigits) {
  EXPECT_EQ(r6app::MoneyDigits(Context(), 1000000), U"1.000.000");
  EXPECT_EQ(r6app::MoneyDigits(Context(), 999), U"999");
  tables.gameStrings.table["MONETARY_UNIT0"] = "";
  EXPECT_EQ(r6app::MoneyDigits(Context(), 1234), U"1.234");
}

}  // namespace
