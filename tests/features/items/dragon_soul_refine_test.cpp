// The dragon-soul refine window: the server's open and result events, the
// registration rules of the three modes with their fees and missing
// material, a bag stone kept by its registered position, the presses and
// the request, and the place beside the dragon-soul window.
#include "features/items/dragon_soul_refine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "base/look.h"
#include "features/items/items_state.h"
#include "net/client/network_client.h"
#include "tests/app/hud/window_rig.h"

namespace {

class SoulRefine : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    network.published.inGame = true;
    tables.gameStrings.table["MONETARY_UNIT0"] = "Yang";
    for (const char* key : {"DRAGON_SOUL_CANNOT_REFINE_MORE", "DRAGON_SOUL_IS_NOT_DRAGON_SOUL",
                            "DRAGON_SOUL_NOT_DRAGON_SOUL_REFINE_STONE", "DRAGON_SOUL_CANNOT_REFINE",
                            "DRAGON_SOUL_INVALID_DRAGON_SOUL", "DRAGON_SOUL_NOT_ENOUGH_MATERIAL"}) {
      tables.gameStrings.table[key] = key;
    }
    Stone(kBlessed, "ITEM_MATERIAL", "MATERIAL_DS_REFINE_BLESSED");
    Stone(kPlain, "ITEM_MATERIAL", "MATERIAL_DS_REFINE_NORMAL");
    Stone(kPotion, "ITEM_USE", "USE_POTION");
    for (const char* name : {"dragonsoul/button_01", "dragonsoul/button_03", "dragonsoul/l_button01"}) {
      HudTest::hud.classicSprites[name] = r6m::Hud::Sprite{"sheet.png", 0, 0, 1, 1, 60, 20};
    }
    Open();
  }
  static constexpr uint32_t kBlessed = 100310, kPlain = 100300, kPotion = 27001;
  void Stone(uint32_t vnum, const char* type = "ITEM_DS", const char* subtype = "") {
    tables.itemTable.items[vnum].type = type;
    tables.itemTable.items[vnum].subtype = subtype;
    tables.itemTable.items[vnum].icon = "i" + std::to_string(vnum);
  }
  // A stone in the stones' inventory at `cell`; its position.
  int32_t Soul(int32_t cell, uint32_t vnum) {
    if (!tables.itemTable.items.count(vnum)) Stone(vnum);
    snapshot.dragonSoulInventory[cell].vnum = vnum;
    snapshot.dragonSoulInventory[cell].count = 1;
    return 5 << 16 | cell;
  }
  r6m::WindowContext Net() {
    r6m::WindowContext c = Context();
    c.network = &network;
    return c;
  }
  void Open() {
    snapshot.soulRefineEvents.push_back({0, 0});
    Update();
  }
  void Update() {
    r6app::UpdateSoulRefine(items.soulRefine, items.dragonSoul.view, items.inventory.view, Net());
    snapshot.soulRefineEvents.clear();
  }
  bool Add(int32_t position, uint32_t vnum) {
    hud.question = {};
    return r6app::SoulRefineAdd(items.soulRefine, Net(), hud.question, position, vnum);
  }
  std::u32string Refused() { return hud.question.view.open ? hud.question.view.text : U""; }
  void Draw() { r6app::DrawDragonSoulRefine(items.soulRefine, Net(), {}, 0, 720); }
  void Press(const r6m::Box& box) {
    r6app::PressSoulRefine(items.soulRefine, Net(), hud.question, box);
  }
  std::vector<std::pair<int, std::vector<int>>> Requests() {
    std::vector<std::pair<int, std::vector<int>>> out;
    std::lock_guard<std::mutex> lock(network.mutex);
    for (const auto& command : network.commands) {
      if (command.kind == r6m::ClientCommand::kSoulRefine) {
        out.push_back({int(command.c), std::vector<int>(command.numbers.begin(), command.numbers.end())});
      }
    }
    network.commands.clear();
    return out;
  }

  r6app::ItemsState items;
  r6m::HudState hud;
  r6m::NetworkClient network;
};

TEST_F(SoulRefine, TheOpenEventOpensBesideTheStonesAndTheBag) {
  EXPECT_TRUE(items.soulRefine.view.open);
  EXPECT_TRUE(items.dragonSoul.view.open);
  EXPECT_TRUE(items.inventory.view.open);
  EXPECT_EQ(items.soulRefine.view.needed, 1);
  EXPECT_EQ(items.soulRefine.view.fee, U"0 Yang");
}

// A grade-1 stone first in grade mode: its fee, ten cells, and the missing
// ones shown as its own number with the strength digit 0.
TEST_F(SoulRefine, GradeModeByTheFirstStone) {
  Stone(121230);
  EXPECT_TRUE(Add(Soul(3, 121235), 121235));
  Update();
  const r6app::DragonSoulRefineView& v = items.soulRefine.view;
  EXPECT_EQ(v.fee, U"50.000 Yang");
  EXPECT_EQ(v.needed, 10);
  EXPECT_TRUE(v.present[0]);
  for (size_t i = 1; i < 15; ++i) {
    EXPECT_EQ(v.placeholder[i], i < 10) << i;
    EXPECT_EQ(v.cells[i].icon, i < 10 ? "i121230" : "") << i;
  }
  // Another grade is refused; the same type and grade with another step goes next.
  EXPECT_TRUE(Add(Soul(4, 122235), 122235));
  EXPECT_EQ(Refused(), U"DRAGON_SOUL_INVALID_DRAGON_SOUL");
  EXPECT_TRUE(Add(Soul(5, 121335), 121335));
  EXPECT_EQ(Refused(), U"");
  EXPECT_EQ(items.soulRefine.state.stones.at(1), 5 << 16 | 5);
  // The same position twice: nothing.
  EXPECT_TRUE(Add(5 << 16 | 5, 121335));
  EXPECT_EQ(items.soulRefine.state.stones.size(), 2u);
  // A refine with cells missing is refused; nothing goes to the server.
  Draw();
  Press(items.soulRefine.buttons.refine);
  EXPECT_EQ(Refused(), U"DRAGON_SOUL_NOT_ENOUGH_MATERIAL");
  EXPECT_TRUE(Requests().empty());
}

// Step mode wants the step to match as well; a full set goes to the server
// with the fifteen positions.
TEST_F(SoulRefine, StepModeAndTheRequest) {
  Draw();
  Press(items.soulRefine.buttons.modes[1]);
  EXPECT_EQ(items.soulRefine.view.mode, 1);
  Add(Soul(0, 113300), 113300);  // step 3: one stone needed
  Update();
  EXPECT_EQ(items.soulRefine.view.needed, 1);
  EXPECT_EQ(items.soulRefine.view.fee, U"50.000 Yang");
  Add(Soul(1, 113200), 113200);
  EXPECT_EQ(Refused(), U"DRAGON_SOUL_INVALID_DRAGON_SOUL");
  Add(Soul(2, 114300), 114300);
  EXPECT_EQ(Refused(), U"DRAGON_SOUL_INVALID_DRAGON_SOUL");
  Draw();
  Press(items.soulRefine.buttons.refine);
  std::vector<int> cells(15, 0);
  cells[0] = 5 << 16 | 0;
  EXPECT_EQ(Requests(), (std::vector<std::pair<int, std::vector<int>>>{{3, cells}}));
  // Not a dragon soul, and a step above 3.
  Press(items.soulRefine.buttons.modes[1]);  // the current mode: only the click
  EXPECT_EQ(items.soulRefine.state.stones.size(), 1u);
  Press(items.soulRefine.buttons.modes[0]);
  Press(items.soulRefine.buttons.modes[1]);
  EXPECT_TRUE(items.soulRefine.state.stones.empty());
  Add(Soul(3, 114400), 114400);
  EXPECT_EQ(Refused(), U"DRAGON_SOUL_CANNOT_REFINE");
  Add(7, kPotion);
  EXPECT_EQ(Refused(), U"DRAGON_SOUL_IS_NOT_DRAGON_SOUL");
}

// Strength mode: the stone goes to cell 0 with its fee, the soul to cell 1
// under its grade and step's limit; removing the stone clears the fee.
TEST_F(SoulRefine, StrengthMode) {
  Draw();
  Press(items.soulRefine.buttons.modes[2]);
  Update();
  EXPECT_EQ(items.soulRefine.view.needed, 2);
  EXPECT_TRUE(items.soulRefine.view.placeholder[0]);
  EXPECT_FALSE(items.soulRefine.view.placeholder[1]);
  struct Case {
    uint32_t vnum;
    std::u32string refused;
  } souls[] = {
      {123440, U""},  // grade 3, step 4, strength 4: the limit is 5
      {123450, U"DRAGON_SOUL_CANNOT_REFINE_MORE"},
      {125000, U"DRAGON_SOUL_CANNOT_REFINE_MORE"},  // grade 5
      {120230, U"DRAGON_SOUL_CANNOT_REFINE_MORE"},  // grade 0 step 2 stops at 3
  };
  int32_t cell = 10;
  for (const Case& k : souls) {
    items.soulRefine.state.stones.erase(1);
    Add(Soul(cell++, k.vnum), k.vnum);
    EXPECT_EQ(Refused(), k.refused) << k.vnum;
    EXPECT_EQ(items.soulRefine.state.stones.count(1), k.refused.empty() ? 1u : 0u) << k.vnum;
  }
  Add(Soul(20, kPotion), kPotion);
  EXPECT_EQ(Refused(), U"DRAGON_SOUL_NOT_DRAGON_SOUL_REFINE_STONE");
  Add(Soul(21, kBlessed), kBlessed);
  Update();
  EXPECT_EQ(items.soulRefine.view.fee, U"20.000 Yang");
  Add(Soul(22, kPlain), kPlain);
  EXPECT_EQ(Refused(), U"DRAGON_SOUL_IS_NOT_DRAGON_SOUL");
  Draw();
  Press(items.soulRefine.buttons.cells[0]);
  Update();
  EXPECT_EQ(items.soulRefine.view.fee, U"0 Yang");
  EXPECT_EQ(r6app::SoulRefineStoneFee(Net(), kPlain), 10000);
  EXPECT_EQ(r6app::SoulRefineStoneFee(Net(), kPotion), 0);
}

// A bag stone registered through the bag's use keeps its window-1 position;
// the next refill finds it by its cell. A stone that leaves is dropped.
TEST_F(SoulRefine, ABagStoneStaysRegistered) {
  Stone(121230);
  snapshot.inventory[7].vnum = 121230;
  snapshot.inventory[7].count = 1;
  EXPECT_TRUE(Add(0x10000 | 7, 121230));
  Update();
  Update();
  EXPECT_TRUE(items.soulRefine.view.present[0]);
  EXPECT_EQ(items.soulRefine.state.stones.size(), 1u);
  snapshot.inventory.erase(7);
  Update();
  EXPECT_TRUE(items.soulRefine.state.stones.empty());
  EXPECT_FALSE(items.soulRefine.state.known);
  // The result event: the registration cleared, the result shown from its position.
  Add(Soul(2, 121230), 121230);
  Soul(9, 131000);
  snapshot.soulRefineEvents.push_back({5, 5 << 16 | 9});
  Update();
  EXPECT_TRUE(items.soulRefine.state.stones.empty());
  EXPECT_TRUE(items.soulRefine.view.resultShown);
  EXPECT_EQ(items.soulRefine.view.result.icon, "i131000");
}

// The close button tells the server; the classic window sits below-left of
// the dragon-soul panel.
TEST_F(SoulRefine, CloseAndPlace) {
  r6m::gDesktopPoint = 1;
  HudTest::hud.classicSprites.erase("dragonsoul/button_01");
  HudTest::hud.classicSprites.erase("dragonsoul/button_03");
  HudTest::hud.classicSprites["public/close_button_01"] = r6m::Hud::Sprite{"sheet.png", 0, 0, 1, 1, 20, 20};
  const r6m::Box soul{900, 100, 287, 525};
  r6app::DrawDragonSoulRefine(items.soulRefine, Net(), soul, 0, 720);
  const float v = std::min((720.0f - 37 - 8) / 565, 1.0f);
  const r6app::DragonSoulRefineButtons& b = items.soulRefine.buttons;
  EXPECT_FLOAT_EQ(b.panel.x, 900 - 287 * v);
  EXPECT_FLOAT_EQ(b.panel.y, 100 + 273 * v);
  EXPECT_FLOAT_EQ(b.cells[6].x, b.panel.x + (15 + 32) * v);
  EXPECT_EQ(b.modes[0].w, 0);  // no button sprite: not pressable
  ASSERT_EQ(r6app::SoulRefinePressBoxes(items.soulRefine).size(), 23u);
  Press(b.close);
  EXPECT_FALSE(items.soulRefine.view.open);
  EXPECT_EQ(Requests(), (std::vector<std::pair<int, std::vector<int>>>{{1, {}}}));
  r6app::DrawDragonSoulRefine(items.soulRefine, Net(), soul, 0, 720);
  EXPECT_EQ(b.panel.w, 0);
}

}  // namespace
