// The second equipment set through the real frame on the recording renderer:
// a bag item put on it, an item taken off it and a worn one swapped, by a
// right click on the desktop and by presses and the pinned card on a touch
// screen, each checked by the exact lines the server gets.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "app/application/command_router.h"
#include "app/hud/hud_state.h"
#include "app/hud/window_requests.h"
#include "app/world/world_frame.h"
#include "base/input_events.h"
#include "features/items/item_actions.h"
#include "features/items/items_state.h"
#include "net/world.h"
#include "tests/app/screens/login_flow_fixture.h"
#include "tests/support/png_bytes.h"

namespace {

using r6m::Box;
using r6m::PressRow;

constexpr uint32_t kSword = 190;
constexpr uint32_t kSpear = 310;
constexpr uint32_t kArmour = 11200;
constexpr int32_t kBagCell = 3;
constexpr int32_t kBody = 0;
constexpr int32_t kWeapon = 4;

class SecondSet : public r6test::LoginFlow, public testing::WithParamInterface<bool> {
 protected:
  bool Desktop() const { return GetParam(); }

  // In the world with the inventory open on the second set; `worn` is
  // what the second set wears (wear index, item).
  void Enter(const std::vector<std::pair<int32_t, uint32_t>>& worn) {
    world.platform.desktopPoint = Desktop() ? 1 : 0;
    player.vid = 77;
    player.type = 6;
    player.level = 30;
    EnterWorld(player, true);
    app->Frame();
    ASSERT_TRUE(app->InWorld());
    auto& table = app->tables.itemTable.items;
    table[kSword] = Record("sword", "ITEM_WEAPON", "WEAPON_SWORD", 2);
    table[kSpear] = Record("spear", "ITEM_WEAPON", "WEAPON_TWO_HANDED", 2);
    table[kArmour] = Record("armour", "ITEM_ARMOR", "ARMOR_BODY", 2);
    r6net::World& w = *app->network.world;
    w.inventory[kBagCell] = Item(kSword);
    for (const auto& [wear, vnum] : worn) w.changeEquipItems[wear] = Item(vnum);
    // The desktop's classic art draws the set's tabs with its newer pictures.
    const r6test::Bytes png = r6test::SolidPng(16, 16);
    world.platform.packed["ui/inv/art.png"] = std::string(png.begin(), png.end());
    for (const char* name : {"rework_inv/new_equipment_bg", "game/windows/tab_button_small_01",
                             "game/windows/tab_button_small_03"}) {
      app->hud.classicSprites[name] = {"inv/art.png", 0, 0, 1, 1, 16, 16};
    }
    // The server tells the page is there before its tab shows.
    r6app::HandleCommandLine(*app, "ChangeEquipPage 1");
    app->Route({r6m::kRequestToggleInventory, ""});
    app->Frame();
    app->Frame();
    r6app::InventoryButtons& b = app->items.inventory.buttons;
    ASSERT_GT(b.secondSetTab.w, 0);
    Press(PressRow::kInventory, b.secondSetTab);
    app->Frame();
    ASSERT_TRUE(app->items.inventory.view.secondSet);
    ASSERT_GT(WornBox(kWeapon).w, 0);
    Sent();
  }

  static r6m::ItemInfo Record(const char* icon, const char* type, const char* subtype, int size) {
    r6m::ItemInfo info;
    info.icon = icon;
    info.type = type;
    info.subtype = subtype;
    info.size = size;
    return info;
  }
  static r6net::InventoryItem Item(uint32_t vnum) {
    r6net::InventoryItem item;
    item.vnum = vnum;
    item.count = 1;
    return item;
  }

  const Box& WornBox(int32_t wear) {
    const r6app::InventoryButtons& b = app->items.inventory.buttons;
    const int32_t bag = app->tables.inventoryLayout.bagCells;
    for (size_t k = 0; k < b.wornBoxes.size(); ++k) {
      if (b.wornCells[k] == bag + wear) return b.wornBoxes[k];
    }
    ADD_FAILURE() << "no worn box for " << wear;
    return b.panel;
  }
  const Box& BagBox(int32_t cell) { return app->items.inventory.buttons.cells[size_t(cell)]; }

  // A press on `box` of `row` as the overlay records it, and the frame that dispatches it.
  void Press(PressRow row, const Box& box) {
    const r6m::PressGroup& g = app->presses.groups[size_t(row)];
    int index = -1;
    for (size_t i = 0; i < g.boxes.size(); ++i) {
      if (g.boxes[i] == &box) index = int(g.start + i);
    }
    // The action buttons stand by position, without their boxes in the group.
    const auto& actions = app->items.inventory.actions;
    if (row == PressRow::kItemActions && &box >= actions.data() && &box < actions.data() + actions.size()) {
      index = int(g.start + size_t(&box - actions.data()));
    }
    auto& t = app->hudState.touchControls;
    ASSERT_GE(index, 0);
    ASSERT_LT(size_t(index), t.buttons.size());
    t.presses.push_back(index);
    t.pressRects.push_back(t.buttons[size_t(index)]);
    app->Frame();
  }

  // A right click on the middle of `box`, as the shell delivers it in window pixels.
  void RightClick(const Box& box) {
    const float k = float(app->gfx.windowWidth) / float(app->gfx.hudWidth);
    r6m::PointerEvent e;
    e.x = (box.x + box.w / 2) * k;
    e.y = (box.y + box.h / 2) * k;
    app->OnPointer(e);
    e.kind = r6m::PointerEvent::kSecondaryDown;
    app->OnPointer(e);
    e.kind = r6m::PointerEvent::kSecondaryUp;
    app->OnPointer(e);
    app->Frame();
  }

  std::vector<std::string> SecondSetLines() {
    std::vector<std::string> lines;
    for (const std::string& line : Sent()) {
      if (line.rfind("/change_equip", 0) == 0) lines.push_back(line);
    }
    return lines;
  }

  r6net::Entity player;
};

// A session on the second set: a bag sword put on its empty weapon place,
// a bag spear swapped for the worn sword, the spear taken off. On the
// desktop each is one right click; on touch a bag item is picked and put on
// by a press on the set's cell, and a worn item comes off by the take button
// of the card its press pins.
TEST_P(SecondSet, PutSwapAndTakeSendTheirLines) {
  ASSERT_NO_FATAL_FAILURE(Enter({}));
  r6app::ItemsState& items = app->items;
  r6net::World& w = *app->network.world;
  // The bag item at `cell` goes onto the weapon place.
  const auto putOn = [&](int32_t cell) {
    if (Desktop()) return RightClick(BagBox(cell));
    Press(PressRow::kInventory, BagBox(cell));
    ASSERT_EQ(items.inventory.view.selected, cell);
    Press(PressRow::kInventory, WornBox(kWeapon));
    EXPECT_FALSE(items.inventory.pinned.shown) << "a picked item goes on, no card";
    EXPECT_EQ(items.inventory.view.selected, -1);
  };

  putOn(kBagCell);
  EXPECT_EQ(SecondSetLines(), std::vector<std::string>{"/change_equip_put 3"});
  // The server wears it there, and the spear comes into the bag.
  w.inventory.erase(kBagCell);
  w.changeEquipItems[kWeapon] = Item(kSword);
  w.inventory[5] = Item(kSpear);
  app->Frame();

  putOn(5);
  EXPECT_EQ(SecondSetLines(), std::vector<std::string>{"/change_equip_put 5"});
  w.changeEquipItems[kWeapon] = Item(kSpear);
  w.inventory[5] = Item(kSword);
  app->Frame();

  if (Desktop()) {
    RightClick(WornBox(kWeapon));
    EXPECT_EQ(SecondSetLines(), std::vector<std::string>{"/change_equip_take 4"});
    return;
  }
  Press(PressRow::kInventory, WornBox(kWeapon));
  ASSERT_TRUE(items.inventory.pinned.shown);
  EXPECT_EQ(items.inventory.pinned.item.vnum, kSpear);
  EXPECT_TRUE(SecondSetLines().empty()) << "the press only shows the card";
  app->Frame();
  EXPECT_GT(items.inventory.tooltip.w, 0) << "the card is drawn";
  const Box& take = items.inventory.actions[r6app::kTakeActionPosition];
  ASSERT_GT(take.w, 0);
  Press(PressRow::kItemActions, take);
  EXPECT_EQ(SecondSetLines(), std::vector<std::string>{"/change_equip_take 4"});
  EXPECT_FALSE(items.inventory.pinned.shown);
  app->Frame();
  EXPECT_EQ(items.inventory.actions[r6app::kTakeActionPosition].w, 0) << "no take button left";
}

// A press on a worn cell of the set pins its card, on the desktop too; the
// card goes with what changes the set or hides it: a bag item put on it,
// the inventory closed, the tab that hides the set.
TEST_P(SecondSet, ThePinnedCardGoesWithWhatChangesTheSet) {
  ASSERT_NO_FATAL_FAILURE(Enter({{kBody, kArmour}}));
  r6app::ItemsState& items = app->items;
  const Box& take = items.inventory.actions[r6app::kTakeActionPosition];
  struct Step {
    const char* name;
    std::function<void()> act;
  };
  const Step steps[] = {
      {"a bag item put on the set",
       [&] {
         Press(PressRow::kInventory, BagBox(kBagCell));
         Press(PressRow::kInventory, WornBox(kWeapon));
       }},
      {"the inventory closed",
       [&] {
         app->Route({r6m::kRequestToggleInventory, ""});
         app->Frame();
         app->Route({r6m::kRequestToggleInventory, ""});
         app->Frame();
       }},
      {"the tab", [&] { Press(PressRow::kInventory, items.inventory.buttons.secondSetTab); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    Press(PressRow::kInventory, WornBox(kBody));
    ASSERT_TRUE(items.inventory.pinned.shown);
    app->Frame();
    EXPECT_GT(take.w, 0);
    step.act();
    EXPECT_FALSE(items.inventory.pinned.shown);
    app->Frame();
    EXPECT_EQ(take.w, 0);
  }
  EXPECT_FALSE(items.inventory.view.secondSet);
  EXPECT_EQ(SecondSetLines(), std::vector<std::string>{"/change_equip_put 3"});
}

INSTANTIATE_TEST_SUITE_P(DesktopAndTouch, SecondSet, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) {
                           return p.param ? std::string("Desktop") : std::string("Touch");
                         });

}  // namespace
