// The shop window and its builder without a server: the covering cell
// against a brute-force model, the refresh's edge cases, the presses that
// stay in the client, the builder's prices and titles, and both looks on the
// recording renderer.
#include "features/shops/shop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "app/hud/text_input.h"
#include "features/items/items_state.h"
#include "features/shops/shop_builder.h"
#include "features/shops/shops_state.h"
#include "tests/app/hud/window_rig.h"
#include "tests/support/png_bytes.h"
#include "tests/support/utf8_text.h"
#include "tests/ui/kit/recorded_text.h"
#include "ui/kit/translation.h"

namespace {

// Draw sets the rectangle of this view and draws into it, and NpcLookBesideTheInventoryOrCentred
// reads the recorded texts back from it, so all of them must use the same id.
constexpr uint16_t kShopView = 2;

// The top cell of the item covering each cell, by walking every item down
// the rows it covers on its grid of 40.
std::vector<int32_t> BruteCovering(const r6app::ShopView& v) {
  // -1 means that no item covers the cell, which is also what ShopItemCell answers for such a
  // cell.
  std::vector<int32_t> top(80, -1);
  for (int32_t c = 0; c < 80; ++c) {
    if (!v.known[size_t(c)]) continue;
    // The clamp makes a height of 0 count as one row and caps a larger one at three.
    const int32_t h = std::clamp(v.cells[size_t(c)].height, 1, 3);
    for (int32_t r = 0; r < h; ++r) {
      const int32_t k = c + 5 * r;
      // An item stops at the end of its own grid. For c = 33 and h = 3 the rows are 33, 38 and 43;
      // 43 / 40 is 1, not 0, so 43 is left out. The same test keeps the index in range: from c =
      // 78 the next row is 83, and 83 / 40 is 2, not 1.
      if (k / 40 == c / 40) top[size_t(k)] = c;
    }
  }
  return top;
}

TEST(ShopItemCell, AgreesWithTheItemsItCoversOnRandomGrids) {
  // The fixed seed gives the same 400 grids on every run, so a failing round and cell can be
  // reproduced.
  std::mt19937 random(64);
  for (int round = 0; round < 400; ++round) {
    r6app::ShopView v;
    std::vector<bool> taken(80, false);
    for (int32_t c = 0; c < 80; ++c) {
      // About one free cell in three starts an item. Cells are visited in rising order, so
      // everything that could cover c from above has already been placed.
      if (taken[size_t(c)] || random() % 3 != 0) continue;
      int32_t h = int32_t(random() % 3) + 1;
      // Items never overlap; one may still run past its grid's last row.
      while (h > 1 && c + 5 * (h - 1) < 80 && taken[size_t(c + 5 * (h - 1))]) --h;
      v.known[size_t(c)] = true;
      v.cells[size_t(c)].height = h;
      for (int32_t r = 0; r < h; ++r) {
        // The marks deliberately cross from the first grid into the second: an item of two rows at
        // 38 also takes 43. Nothing starts at 43 then, so the grid shows whether ShopItemCell
        // wrongly reaches back to 38.
        if (c + 5 * r < 80) taken[size_t(c + 5 * r)] = true;
      }
    }
    const std::vector<int32_t> expected = BruteCovering(v);
    for (int32_t c = 0; c < 80; ++c) {
      ASSERT_EQ(r6app::ShopItemCell(v, c), expected[size_t(c)]) << "round " << round << " cell " << c;
    }
  }
}

TEST(ShopItemCell, NeverAcrossAGridNorOutside) {
  r6app::ShopView v;
  // Cell 38 lies in the last row of the first grid, 35 to 39, so its second row would be 38 + 5 =
  // 43 in the other grid.
  v.known[38] = true;
  v.cells[38].height = 2;
  EXPECT_EQ(r6app::ShopItemCell(v, 43), -1) << "38 reaches past its grid, not into 43";
  EXPECT_EQ(r6app::ShopItemCell(v, 38), 38);
  EXPECT_EQ(r6app::ShopItemCell(v, -1), -1);
  EXPECT_EQ(r6app::ShopItemCell(v, 80), -1);
  // Three rows from 30 would be 30, 35 and 40: 35 belongs to the item, while 40 is already the
  // first cell of the second grid.
  v.known[30] = true;
  v.cells[30].height = 3;
  EXPECT_EQ(r6app::ShopItemCell(v, 35), 30);
  EXPECT_EQ(r6app::ShopItemCell(v, 40), -1);
}

// Runs the shop window on hand-made state. A test edits the world's shop or the player, Update
// carries that into shops.shop.view, Draw lays out the boxes in shops.shop.buttons, and Press acts
// on one of those boxes. A press that follows a change of layout therefore needs Update and Draw
// first.
class ShopTest : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    files["c.png"] = r6test::SolidPng(4, 4);
    Create();
    // The classic pieces the window's controls need to get a box.
    for (const char* state : {"_01", "_03"}) {
      hud.classicSprites[std::string("public/middle_button") + state] = {"c.png", 0, 0, 1, 1, 61, 21};
      hud.classicSprites[std::string("public/small_button") + state] = {"c.png", 0, 0, 1, 1, 43, 21};
    }
    hud.classicSprites["public/slot_base"] = {"c.png", 0, 0, 1, 1, 32, 32};
    // The pointer starts outside the window, so the tests choose cells through presses or by
    // setting selectedCell.
    hud.pointerX = hud.pointerY = -1;
    // Items 11, 12 and 71221 take one row and 13 takes three, which makes 13 the item for tests of
    // covered cells. 71221 is the decoration named in the builder's question and in the design
    // panel.
    for (uint32_t vnum : {11u, 12u, 13u, 71221u}) {
      tables.itemTable.items[vnum].icon = "icon" + std::to_string(vnum);
      tables.itemTable.items[vnum].size = vnum == 13 ? 3 : 1;
    }
    // The inputs point at the fixture's own player and keys, so a test that moves the player or
    // holds a key needs no new wiring before the next Update or Press.
    in.player = &player;
    in.keys = &h.desktopKeys;
    in.tooltip = r6m::TooltipContextOf(tables, 0);
    in.itemName = [](uint32_t vnum) {
      const std::string n = std::to_string(vnum);
      // The digits are ASCII, so copying them one by one into a u32string is enough: 12 becomes
      // Item12.
      return U"Item" + std::u32string(n.begin(), n.end());
    };
    // The reach test measures its distances from this starting place, (1000, 2000).
    player.vid = 500;
    player.position[0] = 1000;
    player.position[1] = 2000;
  }

  // The shop as the world reports it. Changes made here reach the window only at the next Update.
  r6net::ShopState& Shop() { return snapshot.shop; }
  // Writes only these three fields of the slot, so a price in items set earlier on the same slot
  // stays.
  void Stock(int32_t cell, uint32_t vnum, uint64_t price, uint32_t count = 1) {
    Shop().slots[size_t(cell)].vnum = vnum;
    Shop().slots[size_t(cell)].price = price;
    Shop().slots[size_t(cell)].count = count;
  }
  void Update() { r6app::UpdateShop(shops.shop, items.inventory.view, Context(), in, now); }
  // Takes the pressed box itself rather than a point, so a test names the control it means.
  void Press(const r6m::Box& box) {
    r6app::PressShop(shops.shop, items.inventory, h.question, h, Context(), in, box, now);
  }
  std::vector<std::u32string> Chat() {
    std::vector<std::u32string> lines;
    for (const auto& line : chatLog.lines) lines.push_back(line.second.text);
    return lines;
  }
  // The inventory's width matters for the window's place while the inventory is open; the default
  // of 200 suits tests that don't look at the place.
  const r6gfx::rec::Frame& Draw(float inventoryWidth = 200) {
    r6gfx::setViewRect(kShopView, 0, 0, 1280, 720);
    r6app::DrawShop(hud, kShopView, shaders, 1280, 720, shops.shop.view, shops.shop.buttons,
                    inventoryWidth);
    return EndFrame();
  }

  r6app::ShopsState shops;
  r6app::ItemsState items;
  r6m::HudState h;
  r6app::ShopInputs in;
  r6net::Entity player;
};

TEST_F(ShopTest, FollowsTheWorldsShopAndItsReach) {
  Shop().open = true;
  Shop().ownerVid = 9;
  Stock(0, 11, 100);
  Update();
  // The view is updated in place, so this reference stays good through every later Update of the
  // test.
  r6app::ShopView& v = shops.shop.view;
  ASSERT_TRUE(v.open);
  EXPECT_TRUE(v.known[0]);
  EXPECT_EQ(v.cells[0].icon, "icon11");
  // Exactly 1000 units keeps it; 1000.5 along y alone closes it.
  player.position[0] = 2000;
  Update();
  EXPECT_TRUE(v.open);
  // x goes back first, so that the distance comes from y alone: 3000.5 - 2000 = 1000.5.
  player.position[0] = 1000;
  player.position[1] = 3000.5f;
  Update();
  EXPECT_FALSE(v.open);
  // The world still reports the shop: it shows again from where the player stands.
  Update();
  EXPECT_TRUE(v.open);
  // Reach is now measured from the second opening at y = 3000.5, so 3500 is 499.5 away. From the
  // first opening it would be 1500 and the window would close.
  player.position[1] = 3500;
  Update();
  EXPECT_TRUE(v.open);
  Shop().open = false;
  Update();
  EXPECT_FALSE(v.open);
}

TEST_F(ShopTest, NoticesArePrintedWhileClosed) {
  // Shop().open stays unset here: notices must reach the chat without a window to show them in.
  Shop().notices = {"NOT_ENOUGH_MONEY", "SOLDOUT"};
  Update();
  EXPECT_FALSE(shops.shop.view.open);
  ASSERT_EQ(chatLog.lines.size(), 2u);
  EXPECT_EQ(chatLog.lines[0].second.colour, 0xFFC8C8u);
  EXPECT_EQ(Chat()[0], U"SHOP_NOT_ENOUGH_MONEY") << "an unknown key shows itself";
}

TEST_F(ShopTest, TitleAndSignFallbacks) {
  Shop().open = true;
  Shop().offline = true;
  Shop().ownerVid = 9;
  // The sign is given in a single-byte encoding, where E9 is é. Without decoding, the title would
  // not match the code point U+00E9.
  snapshot.shopSigns[9] = "Ofertas\xE9";
  snapshot.shopSignStyles[9] = 4;
  r6net::Entity owner;
  owner.vid = 9;
  owner.name = "Vendedor";
  // The owner's name comes from the entity whose vid equals the shop's ownerVid.
  snapshot.entities = {owner};
  Update();
  r6app::ShopView& v = shops.shop.view;
  EXPECT_EQ(v.title, U"Ofertas\u00E9") << "the sign's text, decoded";
  EXPECT_EQ(v.style, 4);
  EXPECT_EQ(v.ownerName, U"Vendedor");
  // A title of the shop's own wins over the sign, and its signStyle then wins over the sign's
  // style 4.
  Shop().title = "Mi tienda";
  Shop().signStyle = 2;
  Update();
  EXPECT_EQ(v.title, U"Mi tienda");
  EXPECT_EQ(v.style, 2);
  // signStyle is still 2 here, yet the style ends at 0: without a title both values are taken from
  // the sign, and the signs are gone too.
  Shop().title.clear();
  snapshot.shopSigns.clear();
  snapshot.shopSignStyles.clear();
  Update();
  EXPECT_TRUE(v.title.empty());
  EXPECT_EQ(v.style, 0);
  EXPECT_EQ(v.visitsText, U"Visualizaciones: 0   Totales: 0");
}

// Lines joining more pieces than one lookup of the whole can replace are
// translated piece by piece: nothing Spanish is shown in another language.
TEST_F(ShopTest, VisitsAndOpeningQuestionAreTranslatedWhole) {
  // The language is shared by the whole program. The destructor sets Spanish again even when an
  // ASSERT leaves the test early, so later tests still see the texts they expect.
  struct Spanish {
    ~Spanish() { r6m::SetAppLanguage("es"); }
  } restore;
  const struct {
    const char* code;
    std::u32string visits, opening, note;
  } cases[] = {
      {"en", U"Views: 4   Total: 9", U"Open the shop here? It costs ",
       U" and lasts 7 days. Without an active Item71221, it will open with the classic design."},
      {"it", U"Visualizzazioni: 4   Totali: 9", U"Aprire il negozio qui? Costa ",
       U" e dura 7 giorni. Senza Item71221 attivo, si aprirà con l'aspetto classico."},
      {"es", U"Visualizaciones: 4   Totales: 9", U"¿Abrir la tienda aquí? Cuesta ",
       U" y dura 7 días. Sin Item71221 activo saldrá con el diseño clásico."},
  };
  for (const auto& k : cases) {
    r6m::SetAppLanguage(k.code);
    // Each language starts from fresh state; a listing or question left by the previous one would
    // otherwise decide the result.
    shops = {};
    h.question = {};
    Shop() = {};
    Shop().open = true;
    Shop().offline = true;
    Shop().realWatcherCount = 4;
    Shop().displayedCount = 9;
    Update();
    EXPECT_EQ(r6m::AppText(shops.shop.view.visitsText), k.visits) << k.code;

    // The world's shop has to be gone before the builder's window can be tested.
    Shop() = {};
    shops.shop.builder.open = true;
    snapshot.inventory[7].vnum = 12;
    snapshot.inventory[7].count = 5;
    Update();
    Draw();
    Press(shops.shop.buttons.styleBack);  // a design that needs the decoration
    items.inventory.view.selected = 7;
    Press(shops.shop.buttons.cells[3]);
    ASSERT_TRUE(h.textInput.view.open) << k.code;
    // Stands in for the player confirming the typed price; the item is listed only when this
    // callback runs.
    h.textInput.onDone("1.000");
    shops.shop.builder.title = U"Tienda";
    Update();
    Draw();
    Press(shops.shop.buttons.openOrTakeMoney);
    ASSERT_TRUE(h.question.view.open) << k.code;
    const std::u32string shown = r6m::AppText(h.question.view.text);
    // rfind with position 0 can match only at the very start, so this is a starts-with test. The
    // price between opening and note is not compared.
    EXPECT_EQ(shown.rfind(k.opening, 0), 0u) << k.code << ": " << r6test::Utf8(shown);
    EXPECT_TRUE(shown.ends_with(k.note)) << k.code << ": " << r6test::Utf8(shown);
  }
}

TEST_F(ShopTest, PriceLineColours) {
  Shop().open = true;
  Update();
  struct Case {
    uint64_t price;
    uint32_t colour;
  };
  // Each limit is tried on both sides: 500000 is the first price in the top colour, 50000 the
  // first in the middle one, and one less falls to the next colour down.
  for (const Case& c : {Case{500000, 0xFFC800}, Case{499999, 0xD9D9D9}, Case{50000, 0xD9D9D9},
                        Case{49999, 0xB3B3B3}}) {
    Stock(0, 11, c.price);
    // The tooltip is built for the chosen cell, and its last line is the price.
    shops.shop.view.selectedCell = 0;
    Update();
    const r6app::ShopView& v = shops.shop.view;
    ASSERT_FALSE(v.tooltip.empty());
    EXPECT_EQ(v.tooltip.back().colour, c.colour) << c.price;
    EXPECT_EQ(v.tooltip.back().gapAbove, 5);
  }
  // The price in money is still 49999 from the last case, which alone would give 0xB3B3B3. The
  // price in items decides the colour instead.
  Shop().slots[0].itemVnumBuy = 12;
  Shop().slots[0].itemCountBuy = 3;
  Update();
  EXPECT_EQ(shops.shop.view.tooltip.back().colour, 0xFFC800u);
  EXPECT_EQ(r6app::BuyPriceText(in, Shop().slots[0]), U"Item12 x3");
}

TEST_F(ShopTest, ModesAndSelectionStayInTheClient) {
  Shop().open = true;
  Stock(0, 11, 100);
  Stock(2, 13, 100);
  Update();
  Draw();
  r6app::ShopView& v = shops.shop.view;
  const r6app::ShopButtons& b = shops.shop.buttons;
  Press(b.buyMode);
  EXPECT_TRUE(v.buyMode);
  // Buying and selling exclude each other, so pressing one while the other is on switches over in
  // a single press.
  Press(b.sellMode);
  EXPECT_FALSE(v.buyMode);
  EXPECT_TRUE(v.sellMode);
  EXPECT_TRUE(items.inventory.view.open) << "selling opens the inventory";
  Press(b.sellMode);
  EXPECT_FALSE(v.sellMode);
  EXPECT_EQ(Chat(), (std::vector<std::u32string>{U"SHOP_BUY_INFO", U"SHOP_SELL_INFO"}))
      << "turning a mode off prints nothing";
  // A press on a cell a three-row item covers picks its top cell.
  Press(b.cells[12]);
  EXPECT_EQ(v.selectedCell, 2);
  Press(b.cells[1]);
  EXPECT_EQ(v.selectedCell, -1) << "an empty cell clears the choice";
}

TEST_F(ShopTest, TheQuestionNamesTheGoodsAndYesWaitsForTheServer) {
  Shop().open = true;
  Stock(4, 11, 1500, 3);
  Update();
  r6app::AskBuy(shops.shop, h.question, Context(), in, 4);
  ASSERT_TRUE(h.question.view.open);
  EXPECT_EQ(h.question.view.text, U"DO_YOU_BUY_ITEM2") << "the key of a stack above 1";
  // Closed by hand, so that an open question after the next call could only come from that call.
  h.question.view.open = false;
  r6app::AskBuy(shops.shop, h.question, Context(), in, 5);
  EXPECT_FALSE(h.question.view.open) << "an empty cell asks nothing";
}

// The builder: a price from the digits typed, titles cut by bytes, wraps.
TEST(ShopBuilder, PricesAndTitles) {
  EXPECT_EQ(r6app::ShopPrice("1.500.000"), 1500000);
  EXPECT_EQ(r6app::ShopPrice("abc"), 0);
  // Every character that is not a digit is skipped, not treated as the end: 1, 2 and 3 join to
  // 123.
  EXPECT_EQ(r6app::ShopPrice("12 Quol 3"), 123);
  // Twenty nines don't fit in 64 bits, so the result stops at the largest value instead of
  // wrapping round. The next line gives that value exactly.
  EXPECT_EQ(r6app::ShopPrice("99999999999999999999"), INT64_MAX) << "never negative";
  EXPECT_EQ(r6app::ShopPrice("9223372036854775807"), INT64_MAX);
  const std::string forty(40, 'a');
  // The limit cuts 40 bytes down to 32.
  EXPECT_EQ(r6app::ShopTitle(forty, 32), std::u32string(32, U'a'));
  // Byte 80 is the euro sign in Windows-1252, so the title is decoded from that code page.
  EXPECT_EQ(r6app::ShopTitle("\x80 ok", 32), U"\u20AC ok");
  EXPECT_EQ(r6app::StyleName(7), std::u32string(U"Alas"));
  // An index outside the list of styles falls back to Normal.
  EXPECT_EQ(r6app::StyleName(-1), std::u32string(U"Normal"));
}

TEST_F(ShopTest, BuilderPlacesAPricedItemAndWraps) {
  shops.shop.builder.open = true;
  snapshot.inventory[7].vnum = 12;
  snapshot.inventory[7].count = 5;
  Update();
  r6app::ShopView& v = shops.shop.view;
  ASSERT_TRUE(v.open);
  EXPECT_TRUE(v.builder);
  Draw();
  const r6app::ShopButtons& b = shops.shop.buttons;
  r6app::ShopBuilderState& s = shops.shop.builder;
  // One step back from the first style, 0, wraps to the last, 5.
  Press(b.styleBack);
  EXPECT_EQ(s.builderStyle, 5);
  // Back, forward and back again ends on 12, and one more step forward gives 0, so the models wrap
  // between 0 and 12 in both directions.
  Press(b.modelBack);
  Press(b.modelForward);
  Press(b.modelBack);
  EXPECT_EQ(s.builderModel, 12);
  Press(b.modelForward);
  EXPECT_EQ(s.builderModel, 0);
  // No pick: the hint.
  Press(b.cells[3]);
  ASSERT_TRUE(h.question.view.open);
  h.question.view.open = false;
  items.inventory.view.selected = 7;
  Press(b.cells[3]);
  ASSERT_TRUE(h.textInput.view.open);
  EXPECT_EQ(items.inventory.view.selected, -1) << "the pick is dropped";
  h.textInput.onDone("1.500.000");
  // The listing is keyed by the shop cell, 3, not by bag slot 7, and takes the whole stack of 5
  // with it.
  ASSERT_EQ(shops.shop.builder.listing.count(3), 1u);
  EXPECT_EQ(shops.shop.builder.listing[3].price, 1500000);
  EXPECT_EQ(shops.shop.builder.listing[3].count, 5);
  // The same bag item cannot be placed twice.
  items.inventory.view.selected = 7;
  // Closed by hand, because the check below must see whether the press on cell 4 opens it again.
  h.textInput.view.open = false;
  Press(b.cells[4]);
  EXPECT_FALSE(h.textInput.view.open);
  // A second-grid cell is unusable until its bit is set.
  Update();
  Draw();
  // Cells of the second grid get boxes only once that grid is shown, hence the Update and Draw
  // before cell 41 is pressed.
  Press(b.gridToggle);
  Update();
  Draw();
  Press(b.cells[41]);
  EXPECT_FALSE(h.question.view.open);
  EXPECT_FALSE(h.textInput.view.open);
  // The item leaves the bag: its listing goes.
  snapshot.inventory.erase(7);
  // Update compares the listing with the bag and drops what is no longer there.
  Update();
  EXPECT_TRUE(shops.shop.builder.listing.empty());
}

TEST_F(ShopTest, ClosedLeavesNoBoxes) {
  Draw();
  const r6app::ShopButtons& b = shops.shop.buttons;
  // A width of 0 marks a control that isn't shown; the other tests read it the same way.
  EXPECT_EQ(b.window.w, 0);
  for (const r6m::Box& cell : b.cells) EXPECT_EQ(cell.w, 0);
  EXPECT_TRUE(r6app::ShopPressList(shops.shop).empty());
}

TEST_F(ShopTest, NpcLookBesideTheInventoryOrCentred) {
  Shop().open = true;
  Stock(0, 11, 10, 1);
  Stock(1, 12, 10, 7);
  items.inventory.view.open = true;
  Update();
  Draw(200);
  const r6app::ShopButtons& b = shops.shop.buttons;
  const float s = hud.uiScale;
  // The window stands directly left of the inventory: 1280 - 200 - 188 = 892 at a scale of 1.
  EXPECT_FLOAT_EQ(b.window.x, 1280 - 200 - (184 + 4) * s);
  EXPECT_FLOAT_EQ(b.window.y, (720 - 37 * s - 328 * s) / 2);
  // The NPC look has a single grid, so cells stop at 39 and there is nothing to toggle.
  EXPECT_GT(b.cells[39].w, 0);
  EXPECT_EQ(b.cells[40].w, 0);
  EXPECT_EQ(b.gridToggle.w, 0);
  items.inventory.view.open = false;
  Update();
  const std::vector<r6test::TextRun> texts = r6test::TextsOf(Draw(), hud, shaders, kShopView);
  EXPECT_FLOAT_EQ(b.window.x, (1280 - 184 * s) / 2);
  bool seven = false, one = false;
  for (const r6test::TextRun& t : texts) {
    // Whole runs of text are compared, so a price of 10 is not taken for a count of 1.
    seven |= t.text == U"7";
    one |= t.text == U"1";
  }
  EXPECT_TRUE(seven);
  EXPECT_FALSE(one) << "a stack of 1 shows no count";
  // 0 is a place, −1 the default.
  shops.shop.view.position = {0, 0};
  Draw();
  EXPECT_EQ(b.window.x, 0);
  EXPECT_EQ(b.window.y, 0);
}

TEST_F(ShopTest, OfflineLookGridsLocksAndVisitorSign) {
  Shop().open = true;
  Shop().offline = true;
  Shop().flag = 1;  // cell 40 unlocked
  Stock(40, 11, 10);
  Update();
  r6app::ShopView& v = shops.shop.view;
  Draw();
  const r6app::ShopButtons& b = shops.shop.buttons;
  EXPECT_EQ(b.titleSign.w, 0) << "a visitor without a title has no sign";
  EXPECT_GT(b.cells[0].w, 0);
  // Cell 40 is unlocked and stocked, yet has no box while the first grid is shown.
  EXPECT_EQ(b.cells[40].w, 0);
  EXPECT_GT(b.buyMode.w, 0);
  EXPECT_EQ(b.openOrTakeMoney.w, 0);
  Press(b.gridToggle);
  EXPECT_EQ(v.grid, 1);
  Draw();
  // The two grids replace each other: after the toggle the first forty cells lose their boxes.
  for (int k = 0; k < 40; ++k) EXPECT_EQ(b.cells[size_t(k)].w, 0);
  EXPECT_FLOAT_EQ(b.cells[40].x, b.window.x + 219 * hud.uiScale);
  // A locked cell only clicks.
  Press(b.cells[41]);
  EXPECT_EQ(v.selectedCell, -1);
  Press(b.cells[40]);
  EXPECT_EQ(v.selectedCell, 40);
}

TEST_F(ShopTest, OwnersDesignPanelFillsFromTheShop) {
  Shop().open = true;
  Shop().offline = true;
  Shop().isOwner = true;
  Shop().ownerVid = 9;
  Shop().type = 30004;
  Shop().title = "Casa";
  Shop().signStyle = 1;
  Shop().money = 1234;
  Update();
  r6app::ShopView& v = shops.shop.view;
  EXPECT_TRUE(v.owner);
  // The model is the shop's type less 30000, so 30004 gives 4.
  EXPECT_EQ(v.model, 4);
  EXPECT_EQ(v.style, 1);
  EXPECT_FALSE(v.designChanged);
  EXPECT_EQ(v.designLines, (std::vector<std::u32string>{U"Diseños: requiere", U"Item71221"}));
  Draw();
  const r6app::ShopButtons& b = shops.shop.buttons;
  // The design still equals the shop's, so there is nothing to apply and the button is absent.
  EXPECT_EQ(b.apply.w, 0);
  Press(b.styleForward);
  Update();
  EXPECT_TRUE(v.designChanged);
  EXPECT_EQ(v.style, 2) << "the window previews the design";
  Draw();
  EXPECT_GT(b.apply.w, 0);
}

// Shift and X held on the desktop over a cell with a look open the preview on
// the player's own character instead of choosing or buying; without any of
// the conditions the press goes on as usual.
TEST_F(ShopTest, ShiftAndXOpenTheLookPreviewOfACell) {
  Shop().open = true;
  Stock(0, 11, 100);
  Stock(2, 13, 100);  // three rows: cell 12 is covered by it
  // The preview needs the player's own character, found among the entities by mainVid.
  snapshot.mainVid = player.vid;
  snapshot.entities = {player};
  std::vector<uint32_t> looked;
  // Returning false means the item has no look; the press then goes on and chooses the cell.
  in.openLook = [&looked](uint32_t vnum) {
    if (vnum != 13) return false;  // only the tall item has a look
    looked.push_back(vnum);
    return true;
  };
  in.desktop = true;
  Update();
  Draw();
  r6app::ShopView& v = shops.shop.view;
  const r6app::ShopButtons& b = shops.shop.buttons;
  auto& held = h.desktopKeys.held;
  const auto hold = [&held](bool shift, bool x) {
    held[size_t(r6m::KeyEvent::Physical::Shift)] = shift;
    held[size_t(r6m::KeyEvent::Physical::X)] = x;
  };
  hold(true, true);
  Press(b.cells[12]);
  EXPECT_EQ(looked, std::vector<uint32_t>{13}) << "the covering item's look";
  EXPECT_EQ(v.selectedCell, -1) << "nothing chosen";
  Press(b.cells[0]);
  EXPECT_EQ(v.selectedCell, 0) << "an item without a look is chosen as usual";
  struct Case {
    const char* what;
    bool shift, x, desktop, inView;
  };
  // Each case takes away just one of the conditions, so a failure points at the condition that is
  // no longer checked.
  for (const Case& c : {Case{"Shift alone", true, false, true, true},
                        Case{"X alone", false, true, true, true},
                        Case{"touch input", true, true, false, true},
                        Case{"own character not in view", true, true, true, false}}) {
    looked.clear();
    // Cleared before each case, so the 2 expected below can only come from this press: cell 12
    // belongs to the item at 2.
    v.selectedCell = -1;
    hold(c.shift, c.x);
    in.desktop = c.desktop;
    snapshot.entities.clear();
    if (c.inView) snapshot.entities = {player};
    Press(b.cells[12]);
    EXPECT_TRUE(looked.empty()) << c.what;
    EXPECT_EQ(v.selectedCell, 2) << c.what;
  }
}

// The offline look's model: the builder's model, the owner's design model,
// a visitor's shop type; none in the NPC look, without a type, or under the
// look preview or a question. The drawer gets the preview box and turns the
// model by itself.
TEST_F(ShopTest, TheModelPreviewDrawsTheShopsModel) {
  struct Drawn {
    int model;
    float box[4];
    bool turnsItself;
    bool dressed;
  };
  std::vector<Drawn> drawn;
  const r6app::WindowModelDraw draw = [&drawn](int model, const float* box, r6m::Actor&, double,
                                               const r6net::Entity* entity, float angle) {
    // A NaN angle tells the drawer to turn the model by itself, and a null entity means that no
    // character's equipment is put on it.
    drawn.push_back({model, {box[0], box[1], box[2], box[3]}, std::isnan(angle), entity != nullptr});
  };
  // Draws once and gives the model asked for, or -1 if the drawer was not called.
  const auto model = [&]() {
    drawn.clear();
    r6app::DrawShopModel(shops.shop, shops.preview.view.open, h.question.view.open, now, draw);
    return drawn.empty() ? -1 : drawn.back().model;
  };
  Shop().open = true;
  Shop().type = 30002;
  Update();
  Draw();
  EXPECT_EQ(model(), -1) << "the NPC look has no model";
  Shop().offline = true;
  Update();
  Draw();
  EXPECT_EQ(model(), 30002) << "a visitor sees the shop's type";
  const r6m::Box& preview = shops.shop.buttons.modelPreview;
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].box[0], preview.x);
  EXPECT_EQ(drawn[0].box[1], preview.y);
  EXPECT_EQ(drawn[0].box[2], preview.w);
  EXPECT_EQ(drawn[0].box[3], preview.h);
  EXPECT_TRUE(drawn[0].turnsItself);
  EXPECT_FALSE(drawn[0].dressed);
  h.question.view.open = true;
  EXPECT_EQ(model(), -1) << "under a question";
  h.question.view.open = false;
  shops.preview.view.open = true;
  EXPECT_EQ(model(), -1) << "under the look preview";
  shops.preview.view.open = false;
  // The boxes of the last Draw remain, so from here an Update is enough and a missing model cannot
  // be blamed on a missing box.
  Shop().type = 0;
  Update();
  EXPECT_EQ(model(), -1) << "a shop without a type";
  Shop().isOwner = true;
  Shop().ownerVid = 9;
  Shop().type = 30004;
  Update();
  EXPECT_EQ(model(), 30004);
  // The shop's type is still 30004; the design being edited wins and gives 30000 + 7.
  shops.shop.builder.designModel = 7;
  Update();
  EXPECT_EQ(model(), 30007) << "the owner sees the design model";
  Shop().open = false;
  Update();
  EXPECT_EQ(model(), -1) << "closed";
  shops.shop.builder.builderModel = 12;
  // The command carries no arguments, so its stream is empty.
  std::istringstream none;
  // This command opens the builder and keeps the model 12 set above, which is drawn as 30000 + 12.
  r6app::ShopCommand(shops.shop, items.inventory.view, h.question, Context(), "OpenOfflineShop", none);
  Update();
  EXPECT_EQ(model(), 30012) << "the builder's model";
}

}  // namespace
