// The crafting window from real crafting packets read by the world: the
// category order and titles, the amount and its bounds, the selection when
// the list shrinks, owned and needed amounts, prices past 32 bits, the craft
// and close requests, the list scroll and the boxes drawn.
#include "features/items/cube_renewal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/hud/held_presses.h"
#include "app/hud/hud_state.h"
#include "app/hud/text_input.h"
#include "features/items/items_state.h"
#include "net/client/network_client.h"
#include "tests/app/hud/window_rig.h"
#include "tests/net/support/world_rig.h"
#include "world/name_tags.h"

namespace {

// Drives the crafting window from packets to requests. Send builds a packet and feeds it to the
// world rig, Update hands the resulting events to the window, Draw lays out its boxes, Press hits
// one of them and Requests reads what was queued for the server. The order matters: boxes come
// from the last Draw, so after a change that moves or adds buttons a test calls Update and Draw
// before it presses. Open does this for a whole recipe list.
struct CraftPacket {
  uint32_t result = 0;
  uint32_t count = 1;
  bool multi = false;
  std::vector<std::pair<uint32_t, int32_t>> materials;
  int32_t cost = 0, probability = 0, tolm = 0;
  std::string category;
};

class Crafting : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    // The network state is marked as in the game before any request is made.
    network.published.inGame = true;
    for (const char* name : {"public/close_button_01", "public/large_button_01",
                             "public/scrollbar_up_button_01", "public/scrollbar_down_button_01"}) {
      hud.classicSprites[name] = r6m::Hud::Sprite{"sheet.png", 0, 0, 1, 1, 60, 18};
    }
    for (const auto& [key, text] : std::vector<std::pair<std::string, std::string>>{
             {"cube_4", "Armas 110"}, {"cube_6", "Bandas"}, {"KESTIA_CRAFT_TITLE", "Armaduras"}}) {
      tables.gameStrings.table[key] = text;
    }
    names.itemNames[190] = U"Espada";
    names.itemNames[191] = U"Banda";
  }
  // One packet as the server sends it: 167 bytes, 171 with a Tolm price.
  void Send(int kind, const CraftPacket& p = {}) {
    std::vector<uint8_t> materials;
    for (size_t i = 0; i < 5; ++i) {
      const auto m = i < p.materials.size() ? p.materials[i] : std::pair<uint32_t, int32_t>{0, 0};
      for (uint64_t v : {uint64_t(m.first), uint64_t(uint32_t(m.second))}) {
        const auto word = r6test::LittleEndian(v, 4);
        materials.insert(materials.end(), word.begin(), word.end());
      }
    }
    r6net::Packet packet = rig.Make(
        "HEADER_GC_CUBE_RENEWAL",
        {{"subheader", kind}, {"resultVnum", p.result}, {"resultCount", p.count},
         {"flag", p.multi ? 1 : 0}, {"materials", materials}, {"cost", p.cost},
         {"probability", p.probability}, {"category", p.category}, {"value167", p.tolm}});
    // A recipe without a Tolm price is sent in the short form, so the last four bytes are cut off.
    if (p.tolm == 0) packet.bytes.resize(167);
    rig.Send(packet);
  }
  void Update() {
    // The events are moved out of the world and both lists are cleared, because a moved-from
    // vector has no promised content and events left in the snapshot would be handled again by the
    // next Update.
    snapshot.cubeEvents = std::move(rig.world.cubeEvents);
    rig.world.cubeEvents.clear();
    r6app::UpdateCubeRenewal(items.crafting, Net(), names, px, py);
    snapshot.cubeEvents.clear();
  }
  // The plain context with the network added, which the requests need for their queue.
  r6m::WindowContext Net() {
    r6m::WindowContext c = Context();
    c.network = &network;
    return c;
  }
  void Draw() { r6app::DrawCubeRenewal(items.crafting, Net()); }
  // The HUD's recipe-list drag and its amount dialog, as the application hands them.
  void Press(const r6m::Box& box) {
    const r6m::WindowContext c = Net();
    const r6app::CraftingShares shares{
        state.held.lists[size_t(r6m::DragListId::kCraftingRecipes)], r6m::AskAmountOf(state, c)};
    r6app::PressCubeRenewal(items.crafting, c, shares, box);
  }
  // Titles get a "# " in front, so one list of strings checks the order and the kind of the rows
  // together.
  std::vector<std::u32string> RowTexts() {
    std::vector<std::u32string> out;
    for (const auto& row : items.crafting.view.rows) out.push_back((row.header ? U"# " : U"") + row.text);
    return out;
  }
  // The crafting requests queued: {sub-command, first, second}.
  std::vector<std::array<int64_t, 3>> Requests() {
    std::vector<std::array<int64_t, 3>> out;
    std::lock_guard<std::mutex> lock(network.mutex);
    for (const auto& c : network.commands) {
      if (c.kind == r6m::ClientCommand::kCubeRenewal) out.push_back({int64_t(c.c), c.b, c.a});
    }
    network.commands.clear();
    return out;
  }
  // Opens the window with one recipe per packet given.
  void Open(const std::vector<CraftPacket>& recipes) {
    Send(0);
    Send(1);
    for (const CraftPacket& p : recipes) Send(2, p);
    Update();
    Draw();
  }
  // Finds the row of a recipe and presses its box. Rows and boxes are matched by the same index,
  // so this works while the list is not scrolled, and for the twelve rows that have boxes.
  void Select(int32_t recipe) {
    const auto& rows = items.crafting.view.rows;
    for (size_t i = 0; i < rows.size() && i < 12; ++i) {
      if (rows[i].recipe == recipe) return Press(items.crafting.buttons.rows[i]);
    }
    FAIL() << "recipe " << recipe << " not shown";
  }

  r6test::WorldRig rig;
  r6app::ItemsState items;
  r6m::HudState state;
  r6m::NetworkClient network;
  r6m::NameTags names;
  // The player's position, handed to each Update so the window can tell how far the player has
  // walked.
  float px = 100, py = 100;
};

TEST_F(Crafting, CategoriesInTableOrderThenFirstSeen) {
  // Recipes keep the number of their arrival, whatever row they land in: the weapon came third and
  // is recipe 2 in row 1, the second sash is recipe 4 in row 4. "ZZZ" has no title and goes under
  // "Otros", ahead of "ARMADURAS" because it came first.
  Open({{191, 1, false, {}, 0, 0, 0, "SASH"},
        {190, 1, false, {}, 0, 0, 0, "ZZZ"},
        {190, 1, false, {}, 0, 0, 0, "WEAPON110"},
        {191, 1, false, {}, 0, 0, 0, "ARMADURAS"},
        {191, 1, false, {}, 0, 0, 0, "SASH"}});
  EXPECT_EQ(RowTexts(), (std::vector<std::u32string>{U"# Armas 110", U"Espada", U"# Bandas", U"Banda",
                                                     U"Banda", U"# Otros", U"Espada", U"# Armaduras",
                                                     U"Banda"}));
  EXPECT_EQ(items.crafting.view.rows[1].recipe, 2);
  EXPECT_EQ(items.crafting.view.rows[4].recipe, 4);
}

TEST_F(Crafting, AmountsStayWithinTheirLimits) {
  // Recipe 0 may be crafted several times and gives 2 each time; recipe 1 is crafted singly.
  Open({{190, 2, true, {{500, 3}}, 1000, 50, 0, "SASH"}, {191, 1, false, {}, 5, 50, 0, "SASH"}});
  Select(0);
  Update();
  Draw();
  // A reference, so it shows the boxes of the latest Draw.
  const r6app::CubeRenewalButtons& b = items.crafting.buttons;
  Press(b.minus);
  EXPECT_EQ(items.crafting.craftAmount, 1);
  Press(b.plus);
  Press(b.plus);
  EXPECT_EQ(items.crafting.craftAmount, 3);
  // Leading digits are enough, so "57x" is 57. Text without a number, 0 and negatives become 1,
  // and too large a number becomes 200.
  struct Typed {
    const char* text;
    int32_t amount;
  } typed[] = {{"abc", 1}, {"0", 1}, {"57x", 57}, {"999999999999999", 200}, {"-4", 1}, {"200", 200}};
  for (const Typed& t : typed) {
    Press(b.amount);
    ASSERT_TRUE(state.textInput.onDone) << t.text;
    // Works on a copy, so the callback stays alive even if the dialog's state changes while it
    // runs.
    const auto done = state.textInput.onDone;
    done(t.text);
    EXPECT_EQ(items.crafting.craftAmount, t.amount) << t.text;
  }
  Press(b.plus);
  EXPECT_EQ(items.crafting.craftAmount, 200);
  Update();
  EXPECT_EQ(items.crafting.view.amountText, U"200");
  // 200 crafts of 2 pieces each.
  EXPECT_EQ(items.crafting.view.result.count, 400);
  // Another recipe starts at 1; a single-craft one stays there.
  Select(1);
  EXPECT_EQ(items.crafting.craftAmount, 1);
  Update();
  Draw();
  Press(b.plus);
  EXPECT_EQ(items.crafting.craftAmount, 1);
}

TEST_F(Crafting, OwnedAndNeededAndPricesInSixtyFourBits) {
  tables.inventoryLayout.bagCells = 90;
  snapshot.inventory[3] = {};
  snapshot.inventory[3].vnum = 500;
  snapshot.inventory[3].count = 4;
  snapshot.inventory[7].vnum = 500;
  snapshot.inventory[7].count = 0;  // a stack counts at least one
  snapshot.inventory[95].vnum = 500;  // beyond the bag: not counted
  snapshot.inventory[95].count = 50;
  snapshot.specialStorages[2][1].vnum = 500;
  snapshot.specialStorages[2][1].count = 10;
  snapshot.specialStorages[4][0].vnum = 501;
  snapshot.specialStorages[4][0].count = 1;
  snapshot.gem = 5'000'000'000;
  // 4 in cell 3, 1 for the stack with count 0 and 10 from the special storage make 15; the 50 in
  // cell 95 are left out.
  EXPECT_EQ(r6app::CubeRenewalHave(Context(), 500), 15);
  // One craft costs 2,000,000,000 of each money, close to the top of a signed 32-bit number, so
  // any larger amount has to be multiplied in 64 bits.
  Open({{190, 1, true, {{500, 5}, {501, 2}}, 2'000'000'000, 45, 2'000'000'000, "SASH"}});
  EXPECT_TRUE(items.crafting.view.rows[1].craftable == false);  // two of 501 needed
  Select(0);
  Update();
  Draw();
  Press(items.crafting.buttons.plus);
  Press(items.crafting.buttons.plus);
  // At amount 3 the needs are 5 * 3 = 15 of item 500, which is just enough, and 2 * 3 = 6 of item
  // 501, of which there is 1. The Tolm price is 6,000,000,000 against 5,000,000,000 owned.
  Update();
  const r6app::CubeRenewalView& v = items.crafting.view;
  EXPECT_EQ(v.materialText[0], U"15/15");
  EXPECT_TRUE(v.materialEnough[0]);
  EXPECT_EQ(v.materialText[1], U"1/6");
  EXPECT_FALSE(v.materialEnough[1]);
  EXPECT_FALSE(v.materialUsed[2]);
  EXPECT_EQ(v.chance, U"Probabilidad: 45%");
  EXPECT_EQ(v.tolmPrice, U"6000000000 Tolm");
  EXPECT_FALSE(v.tolmEnough);
  EXPECT_FALSE(v.price.empty());
  // Owning exactly the price is enough.
  snapshot.gem = 6'000'000'000;
  Update();
  EXPECT_TRUE(v.tolmEnough);
}

TEST_F(Crafting, ASelectionPastAShorterListIsCleared) {
  Open({{190, 1, false, {}, 0, 0, 0, "SASH"}, {191, 1, false, {}, 0, 0, 0, "SASH"}});
  Select(1);
  EXPECT_EQ(items.crafting.view.selected, 1);
  // The new list comes without a new opening, so the window is still open with recipe 1 selected
  // when the list shrinks to recipe 0. Keeping the selection would point past the end.
  Send(1);
  Send(2, {190, 1, false, {}, 0, 0, 0, "SASH"});
  Update();
  EXPECT_EQ(items.crafting.view.selected, -1);
  Draw();
  EXPECT_EQ(items.crafting.buttons.make.w, 0);  // no details, no OK
}

TEST_F(Crafting, CraftAndCloseRequests) {
  Open({{190, 1, true, {}, 0, 0, 0, "SASH"}, {191, 1, true, {}, 0, 0, 0, "SASH"}});
  // Drops whatever opening the window queued, so the comparisons below see their own requests.
  Requests();
  Select(1);
  Update();
  Draw();
  Press(items.crafting.buttons.plus);
  Press(items.crafting.buttons.plus);
  Press(items.crafting.buttons.make);
  // Sub-command 4 carries the recipe, 1, and the amount, 1 plus two presses.
  EXPECT_EQ(Requests(), (std::vector<std::array<int64_t, 3>>{{4, 1, 3}}));
  Press(items.crafting.buttons.cancel);
  EXPECT_EQ(Requests(), (std::vector<std::array<int64_t, 3>>{{5, 0, 0}}));
  EXPECT_FALSE(items.crafting.view.open);
  // Walking 1000 units away closes and tells the server; 999 does not.
  Open({});
  px += 999;
  Update();
  EXPECT_TRUE(items.crafting.view.open);
  // The x distance is still 999, so it is the 1000 on y that closes the window.
  py -= 1000;
  Update();
  EXPECT_FALSE(items.crafting.view.open);
  EXPECT_EQ(Requests(), (std::vector<std::array<int64_t, 3>>{{5, 0, 0}}));
}

TEST_F(Crafting, TwelveRowsNeverScrollAndThirteenDo) {
  std::vector<CraftPacket> eleven(11, CraftPacket{190, 1, false, {}, 0, 0, 0, "SASH"});
  Open(eleven);  // a title and 11 recipes
  ASSERT_EQ(items.crafting.view.rows.size(), 12u);
  r6m::ListScroll s;
  int32_t* first = nullptr;
  EXPECT_FALSE(r6app::CraftingListDrag(items.crafting, &items.crafting.buttons.list, s, first));
  float carry = 0;
  // The wheel is taken over the window even when there is nothing to scroll.
  EXPECT_TRUE(r6app::WheelCrafting(items.crafting, true, carry, -3));
  Press(items.crafting.buttons.scrollDown);
  EXPECT_EQ(items.crafting.view.scroll, 0);
  // 14 recipes and their title are 15 rows, three more than fit, so the last scroll position is 3.
  eleven.resize(14, eleven.front());
  Open(eleven);
  ASSERT_TRUE(r6app::CraftingListDrag(items.crafting, &items.crafting.buttons.rows[3], s, first));
  EXPECT_EQ(s.hi, 3);
  EXPECT_FLOAT_EQ(s.rowHeight, items.crafting.buttons.list.h / 12);
  // Seven and a half steps would pass the end; the scroll stops at 3.
  EXPECT_TRUE(r6app::WheelCrafting(items.crafting, true, carry, -7.5f));
  EXPECT_EQ(items.crafting.view.scroll, 3);
  // The release of a drag on a row selects nothing.
  state.held.lists[size_t(r6m::DragListId::kCraftingRecipes)].dragEnded = true;
  Draw();
  // The box holds a recipe, so without the drag mark this press would select it. The press uses up
  // the mark, and the next one counts again.
  Press(items.crafting.buttons.rows[2]);
  EXPECT_EQ(items.crafting.view.selected, -1);
  EXPECT_FALSE(state.held.lists[size_t(r6m::DragListId::kCraftingRecipes)].dragEnded);
}

// On the recording backend: closed, nothing; open, centred, the list's rows
// 21 apart with titles taking no box, the plates by the Tolm price.
TEST_F(Crafting, BoxesCentredWithRowsAndPlates) {
  Draw();
  EXPECT_EQ(items.crafting.buttons.panel.w, 0);
  Open({{190, 1, true, {{500, 1}}, 10, 0, 0, "SASH"}});
  const r6app::CubeRenewalButtons& b = items.crafting.buttons;
  // The window is 660 wide at a scale of 1.3, so 858 pixels, and starts at (1280 - 858) / 2 = 211.
  EXPECT_FLOAT_EQ(b.panel.x, std::round((1280 - 660 * 1.3f) / 2));
  EXPECT_FLOAT_EQ(b.panel.w, 660 * 1.3f);
  EXPECT_EQ(b.rows[0].w, 0);  // the title
  // Row 1 starts 59.5 * 1.3 = 77.35 pixels under the panel's top.
  EXPECT_NEAR(b.rows[1].y - b.panel.y, (61 - 1.5) * 1.3, 0.01);
  // There is no third row, so its box is empty and cannot be pressed.
  EXPECT_EQ(b.rows[2].w, 0);
  EXPECT_EQ(b.result.w, 0);
  Select(0);
  Update();
  Draw();
  // The fifth material box has its place even though the recipe uses one material.
  EXPECT_NEAR(b.materials[4].x - b.panel.x, 605 * 1.3, 0.01);
  EXPECT_NEAR(b.plus.x - b.panel.x, 388 * 1.3, 0.01);
  EXPECT_GT(b.make.w, 0);
  // The window's 1.3 must not remain in the shared HUD, or what is drawn next would be enlarged
  // too.
  EXPECT_FLOAT_EQ(hud.uiScale, 1);
}

// The touch card's request names the item and its count as the press
// wrote them; what no number reads as is 0, and each is held to 32 bits.
TEST(CraftItemRequest, ReadsTheItemAndItsCountWithinThirtyTwoBits) {
  struct Case {
    std::string argument;
    uint32_t vnum, count;
  };
  for (const Case& c : std::vector<Case>{{"500 3", 500, 3},
                                         {"27001 200", 27001, 200},
                                         {"190", 190, 0},
                                         {"", 0, 0},
                                         {"-5 4294967296", 0, 4294967295u},
                                         {"99999999999 -1", 4294967295u, 0}}) {
    SCOPED_TRACE(c.argument);
    // Both start at 1, so an expected 0 proves that the call wrote it.
    uint32_t vnum = 1, count = 1;
    // Values outside the range are held at its ends instead of wrapping: -5 becomes 0, and
    // 4294967296, one too many, becomes 4294967295.
    r6app::CraftItemOf(c.argument, vnum, count);
    EXPECT_EQ(vnum, c.vnum);
    EXPECT_EQ(count, c.count);
  }
}

}  // namespace
