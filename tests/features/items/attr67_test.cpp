// The sixth-and-seventh-bonus window: the material by the item's value, the
// chance with supports, the time left, which items are accepted, support
// units, the distance rule, the request on yes and the boxes drawn.
#include "features/items/attr67.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "app/hud/hud_state.h"
#include "features/items/inventory_cells.h"
#include "features/items/items_commands.h"
#include "features/items/item_windows.h"
#include "features/items/items_state.h"
#include "net/client/network_client.h"
#include "tests/app/hud/window_rig.h"
#include "world/name_tags.h"

namespace {

// Each test drives one window state through the same loop: Bag and the snapshot supply the input,
// Update turns them into the view, Draw lays out the button boxes, and Take or Press acts on the
// result. A box has to be drawn before it is pressed, because Press is handed a box that Draw
// filled. Output is checked in two places: text commands come back from Sent(), while typed
// requests collect in the network client's queue and are counted there.
class Attr67 : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    network.published.inGame = true;
    for (const char* name : {"public/close_button_01", "public/large_button_01"}) {
      hud.classicSprites[name] = r6m::Hud::Sprite{"sheet.png", 0, 0, 1, 1, 60, 18};
    }
    // The expected texts are these formats filled in, so 3601 seconds reads "1 h 1 min" and a
    // chance of 2 reads "Total: 2.0%".
    tables.gameStrings.table["KAVRUNE_TIME_LEFT"] = "%d h %d min";
    tables.gameStrings.table["ATTR_6TH_7TH_TOTAL_SUCCESS_PERCENT"] = "Total: %.1f%%";
    auto& t = tables.itemTable.items;
    // Vnums 11, 13 and 14 are of kinds the window accepts; 12 and 15 are refused for their kind
    // alone. The 75 in the weapon's first value is what selects material 39079 later.
    t[11].type = "ITEM_WEAPON";
    t[11].values[0] = 75;
    t[11].size = 2;
    t[12].type = "ITEM_ARMOR";
    t[12].subtype = "ARMOR_PENDANT";
    t[13].type = "ITEM_ARMOR";
    t[13].subtype = "ARMOR_BODY";
    t[14].type = "ITEM_RING";
    t[15].type = "ITEM_USE";
  }
  r6m::WindowContext Net() {
    r6m::WindowContext c = Context();
    c.network = &network;
    return c;
  }
  // The cell is emptied first, so a reused cell keeps no bonus from the case before. The first
  // `bonuses` slots get the nonzero types 1, 2, 3 and so on; the rest stay as a fresh item has
  // them.
  void Bag(int32_t cell, uint32_t vnum, uint32_t count = 1, int bonuses = 5) {
    auto& item = snapshot.inventory[cell];
    item = {};
    item.vnum = vnum;
    item.count = count;
    for (int i = 0; i < bonuses; ++i) item.attrType[size_t(i)] = uint8_t(i + 1);
  }
  // The open flag lasts for one update only. Left set, it could open the window again in a later
  // Update and hide a close under test.
  void Open() {
    snapshot.attr67Open = true;
    Update();
    snapshot.attr67Open = false;
  }
  void Update() { r6app::UpdateAttr67(items.attr67, items.inventory.view, Net(), names, px, py); }
  void Draw() { r6app::DrawAttr67(items.attr67, items.inventory.look, Net(), 0); }
  bool Take(int32_t cell) { return r6app::Attr67Take(items.attr67, Net(), state.question, cell); }
  void Press(const r6m::Box& box) {
    r6app::PressAttr67(items.attr67, items.inventory.view, Net(), state.question, box);
  }
  // Counts over the whole queue without removing anything, so totals add up through a test. `last`
  // receives the newest match and is left untouched when there is none.
  int Count(r6m::ClientCommand::Kind kind, r6m::ClientCommand* last = nullptr) {
    std::lock_guard<std::mutex> lock(network.mutex);
    int n = 0;
    for (const auto& c : network.commands) {
      if (c.kind != kind) continue;
      ++n;
      if (last) *last = c;
    }
    return n;
  }

  r6app::ItemsState items;
  r6m::HudState state;
  r6m::NetworkClient network;
  r6m::NameTags names;
  // The player's position, passed to each Update; the distance rule compares it with where the
  // window was opened.
  float px = 0, py = 0;
};

// Level 30 has a material of its own, with different ones at 29 and 31. The extremes fall into the
// end bands, and a missing value counts as the lowest.
TEST_F(Attr67, MaterialByTheFirstValue) {
  struct Case {
    int32_t level;
    uint32_t material;
  } cases[] = {{29, 39070}, {30, 39078}, {31, 39071}, {39, 39071}, {75, 39079}, {76, 39075},
               {105, 39080}, {106, 39077}, {120, 39081}, {INT_MIN, 39070}, {INT_MAX, 39081}};
  for (const Case& k : cases) EXPECT_EQ(r6app::Attr67Material(&k.level), k.material) << k.level;
  EXPECT_EQ(r6app::Attr67Material(nullptr), 39070u);
}

// 3541 seconds is 59 minutes and 1 second, which rounds up to a full hour. INT_MAX checks that the
// rounding does not overflow: 35791394 whole minutes and a rest become 35791395, or 596523 h 15
// min. Negative time shows as zero.
TEST_F(Attr67, TimeLeftRoundsUpToAMinute) {
  struct Case {
    int seconds;
    std::u32string text;
  } cases[] = {{0, U"0 h 0 min"},    {1, U"0 h 1 min"},    {3541, U"1 h 0 min"},
               {3600, U"1 h 0 min"}, {3601, U"1 h 1 min"}, {-5, U"0 h 0 min"},
               {INT_MAX, U"596523 h 15 min"}};
  for (const Case& k : cases) EXPECT_EQ(r6app::Attr67TimeLeft(Context(), k.seconds), k.text) << k.seconds;
}

TEST_F(Attr67, OpeningAsksAndTheItemsItAccepts) {
  Open();
  EXPECT_TRUE(items.attr67.view.open);
  EXPECT_TRUE(items.inventory.view.open);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/attr67 info"});
  struct Case {
    uint32_t vnum;
    int bonuses;
    bool accepted;
  } cases[] = {{11, 5, true},  {12, 5, false}, {13, 6, true},  {13, 7, false},
               {14, 5, true},  {13, 4, false}, {15, 5, false}, {999, 5, false}};
  // The registered cell and the question are cleared on every pass, so each result belongs to its
  // own case. Take returns true for a refused item too; the refusal shows only as question text
  // and an unchanged registration.
  for (const Case& k : cases) {
    items.attr67.registered = -1;
    state.question = {};
    Bag(20, k.vnum, 1, k.bonuses);
    EXPECT_TRUE(Take(20));
    EXPECT_EQ(items.attr67.registered, k.accepted ? 20 : -1) << k.vnum << " " << k.bonuses;
    EXPECT_EQ(state.question.view.text.empty(), k.accepted) << k.vnum << " " << k.bonuses;
  }
}

TEST_F(Attr67, ChanceWithSupportsAndUnits) {
  Open();
  Bag(0, 11);
  Bag(1, 72067, 2);
  Bag(2, 72068, 1);
  Bag(3, 39079, 3);
  Take(0);
  Update();
  EXPECT_EQ(items.attr67.material, 39079u);
  EXPECT_EQ(items.attr67.view.chance, U"Total: 2.0%");
  EXPECT_TRUE(items.attr67.view.filled[1]);
  EXPECT_FALSE(items.attr67.view.materialShort);
  // Ten units give 20 percent but the bag holds only three of the material, so the view must also
  // report it short.
  items.attr67.materialUnits = 10;
  Take(1);
  items.attr67.supportUnits = 2;
  Update();
  EXPECT_EQ(items.attr67.view.chance, U"Total: 70.0%");  // 20 + 100, capped at 70
  EXPECT_TRUE(items.attr67.view.materialShort);
  items.attr67.supportUnits = 9;  // never past the stack or five
  Update();
  EXPECT_EQ(items.attr67.supportUnits, 2);
  snapshot.inventory[1].count = 1;  // the stack shrank
  Update();
  EXPECT_EQ(items.attr67.supportUnits, 1);
  items.attr67.materialUnits = 1;
  // The other support replaces the first and brings its own limit: the earlier sum of 120 stopped
  // at 70, while 102 here is limited only by 100.
  Take(2);
  Update();
  EXPECT_EQ(items.attr67.view.chance, U"Total: 100.0%");  // 2 + 100, shown as 100
  // Units stay within 1 to 10.
  items.attr67.materialUnits = 0;
  Update();
  EXPECT_EQ(items.attr67.materialUnits, 1);
  items.attr67.materialUnits = 11;
  Update();
  EXPECT_EQ(items.attr67.view.materialCount, U"10");
  // An item that left the bag is forgotten with its support.
  snapshot.inventory.erase(0);
  Update();
  EXPECT_EQ(items.attr67.registered, -1);
  EXPECT_EQ(items.attr67.support, -1);
  EXPECT_EQ(items.attr67.view.supportCount, U"0");
}

TEST_F(Attr67, AddOnYesSendsTheRequestAndCloses) {
  Open();
  Bag(0, 11);
  Bag(5, 72066, 3);
  Take(0);
  Take(5);
  items.attr67.materialUnits = 4;
  Update();
  Draw();
  // Taking the support starts it at one unit, and this press makes it the two that the request
  // carries below.
  Press(items.attr67.buttons.supportMore);
  Update();
  Draw();
  // A box of zero width was not drawn, and pressing it would prove nothing.
  ASSERT_GT(items.attr67.buttons.add.w, 0);
  Press(items.attr67.buttons.add);
  ASSERT_TRUE(state.question.onYes);
  EXPECT_EQ(Count(r6m::ClientCommand::kAttr67), 0);
  // Called through a copy, so the function outlives the question even if running it resets the
  // question.
  const auto yes = state.question.onYes;
  yes();
  r6m::ClientCommand sent;
  ASSERT_EQ(Count(r6m::ClientCommand::kAttr67, &sent), 1);
  EXPECT_EQ(sent.c, 4);                 // material units
  EXPECT_EQ(sent.x, 2);                 // support units
  EXPECT_EQ(sent.b, 5u);                // support cell
  EXPECT_EQ(sent.a, 0u);                // registered cell
  EXPECT_EQ(Count(r6m::ClientCommand::kAttr67Close), 1);
  EXPECT_FALSE(items.attr67.view.open);
}

TEST_F(Attr67, WalkingFiveHundredKeepsAndFurtherCloses) {
  struct Case {
    float dx;
    bool open;
  } cases[] = {{500, true}, {-500, true}, {500.1f, false}};
  for (const Case& k : cases) {
    // Back to 0 before opening, so every distance is measured from the same place. Only the last
    // case closes the window, hence the single close request at the end.
    px = 0;
    Open();
    px = k.dx;
    Update();
    EXPECT_EQ(items.attr67.view.open, k.open) << k.dx;
  }
  EXPECT_EQ(Count(r6m::ClientCommand::kAttr67Close), 1);
}

TEST_F(Attr67, KeptItemShowsItsTimeAndTheSpeedItem) {
  std::istringstream keep("72000 3601");
  r6app::Attr67Command(items.attr67, Context(), "Attr67Keep", keep);
  Open();
  // Drops the info request sent on opening, so the next check sees the speed command alone.
  Sent();
  EXPECT_TRUE(items.attr67.view.kept);
  EXPECT_EQ(items.attr67.view.timeLeft, U"1 h 1 min");
  Bag(7, 72348);
  EXPECT_TRUE(Take(7));
  EXPECT_EQ(Sent(), std::vector<std::string>{"/attr67 speed 7"});
  Bag(8, 11);
  EXPECT_TRUE(Take(8));
  EXPECT_EQ(items.attr67.registered, -1);  // kept: other items are ignored
  Draw();
  EXPECT_EQ(items.attr67.buttons.slots[0].w, 0);
  EXPECT_EQ(items.attr67.buttons.take.w, 0);  // not ready
  // The time left follows the clock: moving it on by the full 3601 seconds makes the item ready
  // without another server word.
  now += 3601;
  Update();
  Draw();
  EXPECT_TRUE(items.attr67.view.ready);
  Press(items.attr67.buttons.take);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/attr67 take"});
  // A speed item used with the window closed asks; the next keep tells the time.
  r6app::CloseAttr67(items.attr67, Net());
  // Cell 7 still holds the speed item from above; this time it is used from the inventory rather
  // than offered to the window.
  r6app::UseInventoryCell(state, Net(),
                          r6app::WindowTakers(r6app::TakingWindowsOf(items), Net(), state.question), 7);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/attr67 speed 7"});
  EXPECT_TRUE(items.attr67.announce);
}

// On the recording backend: nothing while closed; open, left of the
// inventory at the bottom, the sections where the layout puts them.
TEST_F(Attr67, BoxesBesideTheInventory) {
  Draw();
  EXPECT_EQ(items.attr67.buttons.panel.w, 0);
  Open();
  Draw();
  // A reference, so the checks after the second Draw read the new boxes.
  const r6app::Attr67Buttons& b = items.attr67.buttons;
  // The scale stops at 1.4 though 712 / 224 is about 3.18. The panel is then 442.4 wide and 313.6
  // high, with its top at 406.4.
  const float q = 1.4f;  // (720 - 8) / 224 is past the cap
  const float inventory = r6app::InventoryWidth(hud, items.inventory.look, 720);
  EXPECT_NEAR(b.panel.x, 1280 - inventory - 316 * q, 0.01);
  EXPECT_NEAR(b.panel.y, 720 - 224 * q, 0.01);
  EXPECT_NEAR(b.slots[2].y - b.panel.y, (111 + 32) * q, 0.01);
  EXPECT_NEAR(b.materialMore.x - b.panel.x, 256 * q, 0.01);
  EXPECT_NEAR(b.helpMark.w, 24 * q, 0.01);
  Press(b.helpMark);
  Draw();
  // Boxes of the page before must be cleared, or a press could still hit a slot that is no longer
  // shown.
  EXPECT_EQ(b.slots[0].w, 0);  // the help page draws no slots
  EXPECT_EQ(b.add.w, 0);
}

}  // namespace
