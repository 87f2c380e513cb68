// The switchbot: attribute sets, largest values, the refresh from the
// server's slots, both choosers, slot presses and double presses, the wanted
// rows' steps and typed minimums, start and stop, and the boxes drawn.
#include "features/items/switchbot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/hud/hud_state.h"
#include "app/hud/text_input.h"
#include "features/items/items_state.h"
#include "net/client/network_client.h"
#include "tests/app/hud/window_rig.h"
#include "ui/tables/apply_table.h"
#include "world/name_tags.h"

namespace {

// The high half of every switchbot address in the expected moves: a slot is written as (window <<
// 16) | slot, so slot 3 becomes 720899. It equals what SwitchbotWindow gives when the server names
// no window.
constexpr int32_t kSwitchTestWindow = 11;

// Tests write the server's side into snapshot and the player's side into items, then run a frame:
// Update derives the view from both, Draw turns the view into button boxes. Presses go through
// those boxes, so a test has to draw a frame before it presses anything. Requests only queue up in
// network; nothing answers them, so a test that needs the server's reaction edits snapshot itself.
class Switchbot : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    network.published.inGame = true;
    for (const char* name : {"public/close_button_01", "public/large_button_01", "public/large_button_02",
                             "public/large_button_03", "public/large_button_04"}) {
      hud.classicSprites[name] = r6m::Hud::Sprite{"sheet.png", 0, 0, 1, 1, 88, 21};
    }
    tables.gameStrings.table["SHOP_INVENTORY_FULL"] = "Inventario lleno";
    // Each bonus reads "B<type> <value>".
    const auto& apply = r6m::ApplyTable();
    for (size_t t = 1; t < apply.size(); ++t) {
      // Types whose key is empty get no text, which leaves room for the fallback name tested with
      // type 200. With a text, type 5 at 12 reads "B5 12".
      if (!apply[t].key.empty()) tables.gameStrings.table[apply[t].key] = "B" + std::to_string(t) + " %d";
    }
    auto& t = tables.itemTable.items;
    // Vnum 100 is the item the switchbot accepts, two cells high; 102 is the three-high one with
    // another attribute set. 101 and 103 are refused, and 103 also serves as filler for a full
    // bag.
    t[100].type = "ITEM_WEAPON";
    t[100].size = 2;
    t[100].icon = "icon/sword.tga";
    t[101].type = "ITEM_WEAPON";
    t[101].subtype = "WEAPON_ARROW";
    t[102].type = "ITEM_ARMOR";
    t[102].subtype = "ARMOR_BODY";
    t[102].size = 3;
    t[103].type = "ITEM_USE";
    t[kChange].type = "ITEM_USE";
  }
  static constexpr uint32_t kChange = 71084;

  r6m::WindowContext Net() {
    r6m::WindowContext c = Context();
    c.network = &network;
    return c;
  }
  // The cell is reset first, so attributes or counts from an earlier use of the same cell cannot
  // leak into the next case.
  void Bag(int32_t cell, uint32_t vnum, uint32_t count = 1) {
    auto& item = snapshot.inventory[cell];
    item = {};
    item.vnum = vnum;
    item.count = count;
  }
  // Returned by reference so a test can add attributes afterwards; calling it again for the same
  // slot wipes them.
  r6net::InventoryItem& Slot(int slot, uint32_t vnum) {
    auto& item = snapshot.switchbotItems[slot];
    item = {};
    item.vnum = vnum;
    item.count = 1;
    return item;
  }
  void Open() { r6app::OpenSwitchbot(items.switchbot); }
  void Update() { r6app::UpdateSwitchbot(items.switchbot, items.inventory.view, Net(), names); }
  void Draw() {
    r6app::DrawSwitchbot(hud, 2, shaders, 1280, 720, items.switchbot.view, items.switchbot.buttons);
  }
  // The order matters: Draw places its boxes from the view, so drawing first would leave the boxes
  // one step behind the state.
  void Frame() {
    Update();
    Draw();
  }
  // The time at is in seconds and decides whether two slot presses make a double press. The box is
  // usually a reference into Buttons(), which the closing Frame refills, so it must not be used
  // after the press itself.
  void Press(const r6m::Box& box, double at) {
    const r6m::WindowContext c = Net();
    r6app::PressSwitchbot(items.switchbot, items.inventory.view, c, r6m::AskAmountOf(state, c), box,
                          at, kSwitchTestWindow);
    Frame();
  }
  // Copies the matching requests under the network's lock and leaves the queue as it was. Counts
  // therefore add up over a test unless it clears network.commands itself.
  std::vector<r6m::ClientCommand> Commands(r6m::ClientCommand::Kind kind) {
    std::lock_guard<std::mutex> lock(network.mutex);
    std::vector<r6m::ClientCommand> found;
    for (const auto& c : network.commands) {
      if (c.kind == kind) found.push_back(c);
    }
    return found;
  }
  r6app::SwitchbotView& View() { return items.switchbot.view; }
  r6app::SwitchbotButtons& Buttons() { return items.switchbot.buttons; }
  std::u32string LastChat() {
    return chatLog.lines.empty() ? std::u32string() : chatLog.lines.back().second.text;
  }
  // Indexed by slot, then alternative, then row, with five rows to an alternative. The reference
  // serves both to set up a wanted pair and to read back what a press made of it.
  r6app::SwitchWanted& Wanted(int slot, int alternative, int row) {
    return items.switchbot.wanted[size_t(slot)][size_t(alternative)][size_t(row)];
  }

  r6app::ItemsState items;
  r6m::HudState state;
  r6m::NetworkClient network;
  r6m::NameTags names;
};

// The set number picks the table of possible bonuses; -1 means the item cannot go in. Armour and
// costume types share the ARMOR_ subtypes, so a costume with ARMOR_FOOTS still gets set 3 while
// COSTUME_BODY gets none. Weapons are accepted except arrows.
TEST_F(Switchbot, AttributeSetsByTypeAndSubtype) {
  struct Case {
    const char* type;
    const char* subtype;
    int set;
  } cases[] = {
      {"ITEM_WEAPON", "WEAPON_SWORD", 0}, {"ITEM_WEAPON", "WEAPON_ARROW", -1},
      {"ITEM_NEW_RINGS", "", 11},         {"ITEM_ARMOR", "ARMOR_BODY", 1},
      {"ITEM_ARMOR", "ARMOR_WRIST", 2},   {"ITEM_COSTUME", "ARMOR_FOOTS", 3},
      {"ITEM_ARMOR", "ARMOR_NECK", 4},    {"ITEM_ARMOR", "ARMOR_HEAD", 5},
      {"ITEM_ARMOR", "ARMOR_SHIELD", 6},  {"ITEM_ARMOR", "ARMOR_EAR", 7},
      {"ITEM_ARMOR", "ARMOR_PENDANT", 13}, {"ITEM_ARMOR", "ARMOR_GLOVE", -1},
      {"ITEM_COSTUME", "COSTUME_BODY", -1}, {"ITEM_USE", "", -1},
      {"ITEM_RING", "", -1},
  };
  for (const Case& k : cases) {
    tables.itemTable.items[500].type = k.type;
    tables.itemTable.items[500].subtype = k.subtype;
    EXPECT_EQ(r6app::SwitchAttributeSet(Context(), 500), k.set) << k.type << " " << k.subtype;
  }
  EXPECT_EQ(r6app::SwitchAttributeSet(Context(), 77777), -1) << "not in the item table";
  // Zero and negative window numbers fall back to 11; a positive one is kept.
  EXPECT_EQ(r6app::SwitchbotWindow(0), 11);
  EXPECT_EQ(r6app::SwitchbotWindow(-1), 11);
  EXPECT_EQ(r6app::SwitchbotWindow(12), 12);
}

// Types 71 and 72 have fixed largest values, 20 and 50, whatever the slot holds. Other types are
// looked up through the slot's item: 102 belongs to set 1, so type 1 gives 2000, and the 999 in
// set 0 would show up only if the wrong set were read.
TEST_F(Switchbot, LargestValuesAndBonusTexts) {
  EXPECT_EQ(r6app::SwitchMaxValue(Context(), 0, 71), 20) << "even with an empty slot";
  EXPECT_EQ(r6app::SwitchMaxValue(Context(), 0, 72), 50);
  EXPECT_EQ(r6app::SwitchMaxValue(Context(), 0, 1), 0) << "empty slot";
  Slot(0, 102);
  snapshot.switchbotAttributes[1] = {{1, 2000}, {5, 12}};
  snapshot.switchbotAttributes[0] = {{1, 999}};
  EXPECT_EQ(r6app::SwitchMaxValue(Context(), 0, 1), 2000) << "the body armour's set";
  EXPECT_EQ(r6app::SwitchMaxValue(Context(), 0, 2), 0) << "no entry";
  EXPECT_EQ(r6app::SwitchMaxValue(Context(), 0, 72), 50) << "72 without a table entry";
  EXPECT_EQ(r6app::SwitchBonusText(Context(), 1, 2000), U"B1 2000");
  EXPECT_EQ(r6app::SwitchBonusText(Context(), 1, 0), U"");
  EXPECT_EQ(r6app::SwitchBonusText(Context(), 0, 5), U"");
  // The table's size is the first index past its end, and -3 lies before its start; both must give
  // an empty text instead of reading outside the table.
  EXPECT_EQ(r6app::SwitchBonusText(Context(), int(r6m::ApplyTable().size()), 5), U"");
  EXPECT_EQ(r6app::SwitchBonusText(Context(), -3, 5), U"");
}

// The refresh: entries from the server's slots, the running slot's rows
// following the server, the item's lines lit where they reach a wanted
// minimum, start allowed, the change-item count and the hints.
TEST_F(Switchbot, RefreshFromTheServersSlots) {
  Open();
  Frame();
  EXPECT_EQ(View().hint, U"Toca la ranura para elegir objeto");
  EXPECT_EQ(View().itemName, U"");
  EXPECT_FALSE(View().canStart);
  items.inventory.view.selected = 4;
  Update();
  EXPECT_EQ(View().hint, U"Toca la ranura para ponerlo");

  r6net::InventoryItem& sword = Slot(0, 100);
  // Only the first two pairs hold a type, so the view gets two lines and not seven. Against the
  // minimums set below, 1500 reaches 1000 and is lit, while 8 misses 9 and stays plain.
  sword.attrType = {1, 5, 0, 0, 0, 0, 0};
  sword.attrValue = {1500, 8, 0, 0, 0, 0, 0};
  Slot(2, 102);
  snapshot.switchbot.received = true;
  snapshot.switchbot.active[2] = true;
  snapshot.switchbot.finished[1] = true;
  snapshot.switchbot.wanted[2][0] = {3, 40};
  // The server's ten pairs are flat: index 7 is 5 * 1 + 2, so it lands in alternative 1, row 2.
  snapshot.switchbot.wanted[2][7] = {5, 9};
  Bag(10, kChange, 3);
  Bag(11, 39028, 0);  // an empty stack counts once
  // Change items in this special storage count together with those in the bag, and both vnums used
  // here go into the same total.
  snapshot.specialStorages[6][0] = {};
  snapshot.specialStorages[6][0].vnum = kChange;
  snapshot.specialStorages[6][0].count = 10;
  // Slot 0 is not running, so its rows belong to the player and the next Update leaves them alone,
  // unlike the rows of slot 2.
  Wanted(0, 0, 0) = {1, 1000};
  Wanted(0, 0, 1) = {5, 9};
  Update();
  const auto& e = View().entries;
  EXPECT_TRUE(e[0].filled);
  EXPECT_EQ(e[0].item.icon, "icon/sword.tga");
  EXPECT_EQ(e[0].item.height, 2);
  EXPECT_FALSE(e[1].filled);
  EXPECT_TRUE(e[1].finished);
  EXPECT_TRUE(e[2].running);
  EXPECT_EQ(e[2].item.height, 3);
  EXPECT_EQ(Wanted(2, 0, 0).type, 3);
  EXPECT_EQ(Wanted(2, 0, 0).value, 40);
  EXPECT_EQ(Wanted(2, 1, 2).type, 5) << "the second five pairs are the second alternative";
  ASSERT_EQ(View().lines.size(), 2u);
  EXPECT_EQ(View().lines[0].text, U"B1 1500");
  EXPECT_EQ(View().lines[0].colour, r6app::kSwitchLit);
  EXPECT_EQ(View().lines[1].colour, r6app::kSwitchPlain) << "8 is below the wanted 9";
  EXPECT_TRUE(View().canStart);
  EXPECT_TRUE(View().editable);
  EXPECT_EQ(View().rows[0].name, U"B1 1000");
  EXPECT_EQ(View().rows[0].value, U"1000");
  EXPECT_EQ(View().rows[2].name, U"");
  EXPECT_EQ(View().hint, U"Toca 2 veces para sacarlo");
  EXPECT_NE(View().countText.find(U": 14"), std::u32string::npos) << "3 + 1 + 10";

  // A wanted type without text still shows its number; the running slot
  // cannot be edited.
  View().selectedSlot = 2;
  // Index 1 is row 1 of alternative 0, the one shown. It reaches the view because a running slot's
  // rows are copied from the server on each Update.
  snapshot.switchbot.wanted[2][1] = {200, 3};
  Update();
  EXPECT_EQ(View().rows[1].name, U"Bonus 200");
  EXPECT_TRUE(View().running);
  EXPECT_FALSE(View().editable);
  EXPECT_EQ(View().hint, U"Cambiando bonus...");
  ASSERT_EQ(View().lines.size(), 1u);
  EXPECT_EQ(View().lines[0].text, U"Sin bonus");
  EXPECT_EQ(View().lines[0].colour, r6app::kSwitchGrey);
  snapshot.switchbot.active[2] = false;
  snapshot.switchbot.finished[2] = true;
  Update();
  EXPECT_EQ(View().hint, U"¡Listo! Toca 2 veces para sacarlo");
}

// canStart needs an item and one pair with both a type and a minimum.
TEST_F(Switchbot, StartNeedsAnItemAndOneWantedPair) {
  Open();
  struct Case {
    bool item;
    r6app::SwitchWanted pair;
    int alternative;
    bool canStart;
  } cases[] = {
      {true, {1, 1}, 0, true},  {true, {1, 1}, 1, true},   {false, {1, 1}, 0, false},
      {true, {0, 5}, 0, false}, {true, {1, 0}, 0, false},  {true, {0, 0}, 1, false},
  };
  // The pair goes into row 3 to show that any row will do, and the cases with alternative 1 show
  // that the tab not on screen counts too. A minimum without a type, or a type without a minimum,
  // is not a wanted pair.
  for (const Case& k : cases) {
    snapshot.switchbotItems.clear();
    if (k.item) Slot(0, 100);
    items.switchbot.wanted = {};
    Wanted(0, k.alternative, 3) = k.pair;
    Update();
    EXPECT_EQ(View().canStart, k.canStart) << k.item << " " << k.pair.type << "/" << k.pair.value;
  }
}

TEST_F(Switchbot, BonusChooserOffersTheSetsBonusesNotChosenElsewhere) {
  Open();
  Frame();
  Press(Buttons().names[0], 1);
  EXPECT_EQ(View().bonusChooser, -1) << "no item in the slot";
  EXPECT_EQ(LastChat(), U"Primero pon un objeto en la ranura.");

  r6net::InventoryItem& sword = Slot(0, 100);
  // Of these five, 2 drops out because its largest value is 0 and 3 because row 1 of the same
  // alternative holds it, which leaves 1, 5 and 141.
  snapshot.switchbotAttributes[0] = {{1, 2000}, {2, 0}, {3, 30}, {5, 12}, {141, 9}};
  Wanted(0, 0, 1) = {3, 10};   // taken in another row
  Wanted(0, 0, 0) = {5, 4};    // this row's own type stays offered
  Wanted(0, 1, 2) = {1, 100};  // another alternative does not count
  Frame();
  Press(Buttons().names[0], 2);
  EXPECT_EQ(View().bonusChooser, 0);
  EXPECT_EQ(items.switchbot.chooser, (std::vector<int32_t>{1, 5, 141})) << "2 has no text at 0";
  ASSERT_EQ(View().choices.size(), 3u);
  EXPECT_EQ(View().choices[0], U"B1 2000");
  // Choosing sets the type with its largest value and closes the chooser.
  ASSERT_EQ(Buttons().choices.size(), 3u);
  Press(Buttons().choices[1], 3);
  EXPECT_EQ(View().bonusChooser, -1);
  EXPECT_EQ(Wanted(0, 0, 0).type, 5);
  EXPECT_EQ(Wanted(0, 0, 0).value, 12);

  // 71 and 72 lead when the item's first bonus is one of them, even when
  // another row holds them.
  sword.attrType[0] = 72;
  Wanted(0, 0, 2) = {71, 20};
  snapshot.switchbotAttributes[0][71] = 20;
  Frame();
  Press(Buttons().names[1], 4);
  // Type 5 is gone because row 0 now holds it, and 2 still has no value. 71 is offered although
  // row 2 holds it, and appears once although the set lists it too; 72 needs no entry in the set.
  EXPECT_EQ(items.switchbot.chooser, (std::vector<int32_t>{71, 72, 1, 3, 141})) << "row 1 holds 3 itself";
  Press(Buttons().chooserClose, 5);
  EXPECT_EQ(View().bonusChooser, -1);

  // An item whose set has no usable bonus opens nothing.
  snapshot.switchbotAttributes.clear();
  // The first bonus has to change as well: as long as it is 71 or 72, that pair leads the list
  // even without any entry in the set.
  sword.attrType[0] = 1;
  Frame();
  Press(Buttons().names[1], 6);
  EXPECT_EQ(View().bonusChooser, -1);
  EXPECT_EQ(LastChat(), U"Este objeto no puede cambiar bonus en el dopador.");
}

TEST_F(Switchbot, ChooserPagesOfTwentyBonusesAndTenItems) {
  Open();
  Slot(0, 100);
  // Each largest value is 10 + type, so a chosen type can be told by its value. 25 types make a
  // page of 20 and one of 5; the last choice there is type 25 with 35.
  for (int t = 1; t <= 25; ++t) snapshot.switchbotAttributes[0][t] = 10 + t;
  Frame();
  Press(Buttons().names[0], 1);
  EXPECT_EQ(View().pages, 2);
  EXPECT_EQ(View().choices.size(), 20u);
  // Ten lines of 24 from 32 below the chooser's top.
  ASSERT_EQ(Buttons().choices.size(), 20u);
  const float s = hud.uiScale;
  // The choices fill two columns, left then right, so index 19 is the right cell of the tenth
  // line, 32 + 9 * 24 = 248 units down.
  EXPECT_NEAR(Buttons().choices[19].y - Buttons().chooser.y, (32 + 9 * 24) * s, 0.01);
  EXPECT_NEAR(Buttons().choices[19].h, 22 * s, 0.01);
  EXPECT_NEAR(Buttons().choices[1].x - Buttons().choices[0].x, 266 * s, 0.01);
  Press(Buttons().next, 2);
  EXPECT_EQ(View().page, 1);
  EXPECT_EQ(View().choices.size(), 5u);
  Press(Buttons().next, 3);
  EXPECT_EQ(View().page, 1) << "the last page stays";
  Press(Buttons().choices[4], 4);
  EXPECT_EQ(Wanted(0, 0, 0).type, 25);
  EXPECT_EQ(Wanted(0, 0, 0).value, 35);

  // The item chooser: an empty slot without a selected bag cell opens it
  // with the bag's switchbot-able items, ten per page in five lines of 36.
  for (int32_t cell = 0; cell < 12; ++cell) Bag(cell, 100);
  Bag(20, 101);  // arrows never go in
  Bag(21, 103);
  Bag(200, 100);  // past the bag
  Press(Buttons().slots[3], 10);
  EXPECT_EQ(View().itemChooser, 3);
  EXPECT_EQ(View().pages, 2);
  ASSERT_EQ(Buttons().choices.size(), 10u);
  EXPECT_NEAR(Buttons().choices[9].y - Buttons().chooser.y, (32 + 4 * 36) * s, 0.01);
  EXPECT_NEAR(Buttons().choices[9].h, 34 * s, 0.01);
  EXPECT_EQ(View().choiceIcons[0].icon, "icon/sword.tga");
  Press(Buttons().next, 11);
  EXPECT_EQ(View().choices.size(), 2u);
  Press(Buttons().choices[1], 12);
  EXPECT_EQ(View().itemChooser, -1);
  const auto moves = Commands(r6m::ClientCommand::kMoveItem);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].a, 11u);
  EXPECT_EQ(moves[0].b, uint32_t((kSwitchTestWindow << 16) | 3));
  EXPECT_EQ(moves[0].count, 0u);
}

// Slot presses: a selected bag item goes in (or is refused), a second quick
// press on the selected filled slot takes its item out, never on a running
// slot, and a full bag says so.
TEST_F(Switchbot, SlotPressesAndDoublePresses) {
  Open();
  Frame();
  Bag(7, 103);
  items.inventory.view.selected = 7;
  Press(Buttons().slots[1], 1);
  EXPECT_EQ(LastChat(), U"Ese objeto no puede ir al dopador.");
  EXPECT_EQ(items.inventory.view.selected, -1);
  EXPECT_TRUE(Commands(r6m::ClientCommand::kMoveItem).empty());
  // Even a useless selection counts as an attempt to put something in: it is dropped, and the item
  // chooser stays shut although the slot is empty.
  items.inventory.view.selected = 30;  // an empty bag cell is refused the same way
  Press(Buttons().slots[1], 1.5);
  EXPECT_EQ(items.inventory.view.selected, -1);
  EXPECT_EQ(View().itemChooser, -1);
  EXPECT_TRUE(Commands(r6m::ClientCommand::kMoveItem).empty());
  Bag(8, 100);
  items.inventory.view.selected = 8;
  Press(Buttons().slots[1], 2);
  auto moves = Commands(r6m::ClientCommand::kMoveItem);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].a, 8u);
  EXPECT_EQ(moves[0].b, uint32_t((kSwitchTestWindow << 16) | 1));
  EXPECT_EQ(items.inventory.view.selected, -1);
  EXPECT_EQ(View().selectedSlot, 1);

  // Plays the server's part: the move was only queued, so the item is taken from the bag and
  // placed in the slot by hand.
  snapshot.inventory.erase(8);
  Slot(1, 100);
  Slot(2, 100);
  struct Case {
    const char* label;
    int slot;
    double first, second;
    bool running;
    bool out;
  } cases[] = {
      {"0.44 s apart", 1, 10, 10.44, false, true},
      {"0.46 s apart", 1, 20, 20.46, false, false},
      {"running", 1, 30, 30.1, true, false},
      {"another slot first", 2, 40, 40.1, false, true},
  };
  for (const Case& k : cases) {
    network.commands.clear();
    snapshot.switchbot.active[1] = k.running;
    View().selectedSlot = 0;  // the first press only selects
    Press(Buttons().slots[size_t(k.slot)], k.first);
    EXPECT_TRUE(Commands(r6m::ClientCommand::kMoveItem).empty()) << k.label;
    Press(Buttons().slots[size_t(k.slot)], k.second);
    moves = Commands(r6m::ClientCommand::kMoveItem);
    ASSERT_EQ(moves.size(), k.out ? 1u : 0u) << k.label;
    if (k.out) {
      EXPECT_EQ(moves[0].a, uint32_t((kSwitchTestWindow << 16) | k.slot)) << k.label;
      EXPECT_EQ(moves[0].b, 0u) << k.label << ": the first free cell for two rows";
    }
  }
  // A full bag: nothing moves and the chat says so.
  snapshot.switchbot.active[1] = false;
  // Every cell is taken, so no place for the two-high item exists. The last case left slot 2
  // selected, so the first press below selects slot 1 and only the second asks for its item.
  for (int32_t cell = 0; cell < tables.inventoryLayout.bagCells; ++cell) Bag(cell, 103);
  network.commands.clear();
  Press(Buttons().slots[1], 50);
  Press(Buttons().slots[1], 50.2);
  EXPECT_TRUE(Commands(r6m::ClientCommand::kMoveItem).empty());
  EXPECT_EQ(LastChat(), U"Inventario lleno");
}

// The rows: steps of a fifth of the largest value, never below 1, capped at
// the largest; typed minimums capped, saturated and checked.
TEST_F(Switchbot, RowStepsAndTypedMinimums) {
  Open();
  Slot(0, 100);
  snapshot.switchbotAttributes[0] = {{1, 12}, {2, 4}, {3, 0}};
  Wanted(0, 0, 0) = {1, 12};
  Wanted(0, 0, 1) = {2, 4};
  Frame();
  // The cases build on each other. A fifth of 12 is 2 in whole numbers, and a fifth of 4 is 0,
  // raised to 1. Row 0 goes 12, 10, then down to 2, then 1 where it would reach 0, up to 5, then
  // 7, 9, 11 and 12, where it stays.
  struct Case {
    const char* label;
    int row;
    bool more;
    int presses;
    int value;
  } steps[] = {
      {"12 steps down by 2", 0, false, 1, 10}, {"to 2", 0, false, 4, 2},
      {"never below 1", 0, false, 3, 1},       {"up by 2", 0, true, 2, 5},
      {"capped at 12", 0, true, 9, 12},        {"4 steps by 1", 1, false, 2, 2},
  };
  double at = 1;
  for (const Case& k : steps) {
    for (int i = 0; i < k.presses; ++i) {
      Press(k.more ? Buttons().more[size_t(k.row)] : Buttons().less[size_t(k.row)], at += 1);
    }
    EXPECT_EQ(Wanted(0, 0, k.row).value, k.value) << k.label;
  }
  // Typed values: capped at the largest value; with none, up to 16 bits.
  Wanted(0, 0, 2) = {3, 1};
  Wanted(0, 0, 3) = {72, 1};
  Frame();
  // Row 3 wants type 72 and is capped at 50; row 2 wants type 3, whose largest value is 0 and so
  // sets no cap below 65535. "0", "abc" and "-5" leave the earlier value, while "12x" is read up
  // to the letter. It also brings the row down to 12, so the last case proves that an overflowing
  // number saturates.
  struct Typed {
    int row;
    const char* text;
    int value;
  } typed[] = {
      {3, "999", 50},    {2, "999", 999},  {2, "70000", 65535}, {2, "0", 65535},
      {2, "abc", 65535}, {2, "-5", 65535}, {2, "12x", 12},
      {2, "99999999999999999999", 65535},
  };
  for (const Typed& k : typed) {
    Press(Buttons().values[size_t(k.row)], at += 1);
    ASSERT_TRUE(state.textInput.view.open) << k.text;
    state.typing.text.assign(k.text, k.text + std::char_traits<char>::length(k.text));
    // Despite its name, this call also confirms the amount typed here and passes it to the row
    // whose value box was pressed.
    r6m::AcceptPassword(state, Net());
    EXPECT_EQ(Wanted(0, 0, k.row).value, k.value) << k.text;
  }
  EXPECT_EQ(state.textInput.view.title, U"Valor mínimo (máx. 0)");
  // Clearing empties the row; a row without a type ignores the steps.
  Press(Buttons().clear[0], at += 1);
  EXPECT_EQ(Wanted(0, 0, 0).type, 0);
  EXPECT_EQ(Wanted(0, 0, 0).value, 0);
  // The cleared row has type 0, so there is no largest value to step towards and the minimum stays
  // 0.
  Press(Buttons().more[0], at += 1);
  EXPECT_EQ(Wanted(0, 0, 0).value, 0);
  // The second alternative's rows are their own.
  Press(Buttons().tabs[1], at += 1);
  EXPECT_EQ(View().alternative, 1);
  Press(Buttons().clear[1], at += 1);
  // Clearing row 1 on the second tab must leave row 1 of alternative 0 with its type 2.
  EXPECT_EQ(Wanted(0, 0, 1).type, 2);
  // While running nothing changes and the chat says why.
  snapshot.switchbot.active[0] = true;
  Frame();
  Press(Buttons().clear[1], at += 1);
  EXPECT_EQ(LastChat(), U"Detén el dopador para cambiar los bonus.");
}

// Start sends the selected slot's ten pairs, alternative 0 first; stop only
// while running; start is ignored unless allowed.
TEST_F(Switchbot, StartAndStopRequests) {
  Open();
  Slot(1, 100);
  View().selectedSlot = 1;
  Frame();
  Press(Buttons().start, 1);
  EXPECT_TRUE(Commands(r6m::ClientCommand::kSwitchbotStart).empty()) << "nothing wanted yet";
  Wanted(1, 0, 0) = {1, 300};
  Wanted(1, 1, 4) = {72, 50};
  Frame();
  Press(Buttons().start, 2);
  Press(Buttons().stop, 3);
  const auto starts = Commands(r6m::ClientCommand::kSwitchbotStart);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].c, 1);
  // Twenty numbers, type and minimum in turn. Alternative 1, row 4 is the tenth pair and so ends
  // the list; unused rows are sent as zeros to keep the positions fixed.
  const std::vector<int32_t> pairs = {1, 300, 0, 0, 0, 0, 0, 0, 0, 0,
                                      0, 0,   0, 0, 0, 0, 0, 0, 72, 50};
  EXPECT_EQ(starts[0].numbers, pairs);
  EXPECT_TRUE(Commands(r6m::ClientCommand::kSwitchbotStop).empty()) << "not running";
  snapshot.switchbot.active[1] = true;
  Frame();
  Press(Buttons().start, 4);
  Press(Buttons().stop, 5);
  // The queue was not cleared, so a count of 1 is the earlier start alone: the press on a running
  // slot added nothing.
  EXPECT_EQ(Commands(r6m::ClientCommand::kSwitchbotStart).size(), 1u);
  ASSERT_EQ(Commands(r6m::ClientCommand::kSwitchbotStop).size(), 1u);
  EXPECT_EQ(Commands(r6m::ClientCommand::kSwitchbotStop)[0].c, 1);
  Press(Buttons().close, 6);
  EXPECT_FALSE(View().open);
}

// On the recording backend: nothing while closed; open, centred, with the
// slot columns, rows and buttons where the layout puts them.
TEST_F(Switchbot, BoxesWhereTheLayoutPutsThem) {
  // Drawn while closed: every box must have no width and the press list must be empty, so that a
  // closed window cannot catch presses.
  Frame();
  const r6app::SwitchbotButtons& b = Buttons();
  EXPECT_EQ(b.panel.w, 0);
  EXPECT_EQ(b.close.w, 0);
  EXPECT_EQ(b.slots[0].w, 0);
  EXPECT_TRUE(b.choices.empty());
  EXPECT_TRUE(r6app::SwitchbotPressBoxes(b).empty());
  Open();
  Slot(4, 102);
  Frame();
  const float s = hud.uiScale;
  // Centred in unscaled units, rounded to a whole unit and only then scaled. At scale 1 that is
  // (1280 - 564) / 2 = 358 across and (720 - 300) / 2 = 210 down.
  EXPECT_NEAR(b.panel.x, s * std::round((1280 / s - 564) / 2), 0.01);
  EXPECT_NEAR(b.panel.y, s * std::round((720 / s - 300) / 2), 0.01);
  EXPECT_NEAR(b.panel.w, 564 * s, 0.01);
  // Slots begin 18 units in and repeat every 46, so slot 4 sits at 202; rows begin at 70 and
  // repeat every 34, so row 4 sits at 206.
  EXPECT_NEAR(b.slots[4].x - b.panel.x, (18 + 46 * 4) * s, 0.01);
  EXPECT_NEAR(b.slots[4].h, 98 * s, 0.01);
  EXPECT_NEAR(b.names[4].y - b.panel.y, (70 + 34 * 4) * s, 0.01);
  EXPECT_NEAR(b.clear[2].x - b.panel.x, 533 * s, 0.01);
  EXPECT_NEAR(b.tabs[1].x - b.panel.x, 402 * s, 0.01);
  EXPECT_GT(b.start.w, 0);
  EXPECT_GT(b.close.w, 0);
  // The chooser and its paging buttons get boxes only while a chooser is open, so here they must
  // stay empty although the window is drawn.
  EXPECT_EQ(b.chooser.w, 0);
  EXPECT_EQ(b.previous.w, 0);
  EXPECT_EQ(View().entries[4].item.height, 3) << "drawn 96 high over the three bases";
}

}  // namespace
