// The item mall and its look preview rendered by llvmpipe over generated
// flat-coloured art, compared with reviewed images (golden/): the art look
// from "ui/itemshop/" pictures with its cards, one clipped row and a
// category sub-menu open; the kit look from "ui/hud/" pictures; the preview
// window's touch look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/look.h"
#include "features/shops/item_mall.h"
#include "features/shops/item_preview.h"
#include "tests/ui/kit/golden_fixture.h"

namespace {

// Draws hand-filled views straight through the draw functions, without a server or the model's
// update. Each test fills `files` before calling Create, then sets the look, draws, and compares
// the rendered picture with its reviewed image.
class ItemMallGolden : public r6test::GoldenTest {
 protected:
  ItemMallGolden() {
    width = 1000;
    height = 560;
  }
  void TearDown() override {
    // gDesktopPoint is a global, so a value left by one test would choose the look of the next one
    // in the same process.
    r6m::gDesktopPoint = 0;
    GoldenTest::TearDown();
  }

  void Art() {
    const struct {
      const char* name;
      uint32_t rgba;
    } art[] = {{"bg", 0x2A1E16FF},           {"close_0", 0x8A3020FF},
               {"button1_0", 0x6E5532FF},     {"button2_0", 0x5A4530FF},
               {"wheel_button_0", 0x7A4A8AFF}, {"search_box", 0x14100CFF},
               {"coin", 0xE6BE3CFF},           {"item_box", 0x3A2C20FF},
               {"buy_0", 0x2A6A2AFF},          {"button_buy_disabled", 0x4A4A4AFF},
               {"hot", 0xB8282CFF},            {"new", 0x3C8A2EFF},
               {"offer", 0xC89020FF},          {"count_left", 0x8A6A3AFF},
               {"count_back", 0x1A1410FF},     {"count_right", 0x8A6A3AFF},
               {"category_selected", 0x966E32FF}, {"category_no_selected", 0x4A3A28FF},
               {"submenu_selected", 0x32281EFF},  {"submenu_selected2", 0x6E5028FF},
               {"scrollbar_mid", 0x241C14FF},  {"scroll_mid", 0xC8AA64FF},
               {"icon/mini_coin", 0xE6BE3CFF}, {"icon/hot", 0xB8282CFF},
               {"line", 0xFFFFFFFF}};
    for (const auto& a : art) {
      files[std::string("ui/itemshop/") + a.name + ".png"] = r6test::SolidPng(4, 4, a.rgba);
    }
    // Both picture sets are present in each test, so the art and kit looks are told apart by
    // gDesktopPoint and not by which files exist.
    const struct {
      const char* name;
      uint32_t rgba;
    } kit[] = {{"win_panel", 0x2A1E16FF},       {"win_title_bar", 0x4A3422FF},
               {"win_close", 0xB42828FF},       {"win_tab", 0x3A2C20FF},
               {"win_tab_active", 0x6E5532FF},  {"win_button", 0x4A3A28FF},
               {"win_button_main", 0x2A6A2AFF}, {"win_panel_thin", 0x1E1812FF},
               {"char_subtab", 0x3A2C20FF},     {"char_subtab_active", 0x6E5532FF},
               {"opt_segment_active", 0x966E32FF}, {"win_title_ornament", 0xC8AA64FF},
               {"win_value_plate", 0x14100CFF},   {"win_separator", 0x6E5532FF},
               {"ishop/coin", 0xE6BE3CFF},        {"ishop/mini_coin", 0xE6BE3CFF},
               {"char_stat_row", 0x32281EFF},     {"win_cell", 0x14100CFF},
               {"win_square", 0x4A3A28FF},        {"win_minus", 0xF3E6C4FF},
               {"win_plus", 0xF3E6C4FF},          {"win_button_main_disabled", 0x4A4A4AFF},
               {"win_button_main_pressed", 0x1E4A1EFF}, {"win_scroll_track", 0x14100CFF},
               {"win_scroll_thumb", 0xC8AA64FF},  {"char_section_header", 0x4A3422FF},
               {"win_list_selected", 0x6E5028FF}, {"win_radio", 0x8A7A5AFF},
               {"win_radio_on", 0xF7BD48FF},      {"win_check", 0x8A7A5AFF},
               {"win_cell_selected", 0x966E32FF}, {"wheel/pointer", 0xE0E0E0FF},
               {"wheel/spin", 0x2A6A2AFF}};
    for (const auto& k : kit) {
      files[std::string("ui/hud/") + k.name + ".png"] = r6test::SolidPng(4, 4, k.rgba);
    }
    files["icons/item/41001.png"] = r6test::SolidPng(4, 4, 0x5A82C8FF);
  }

  // A filled page whose card states come from remainders of i, so that one picture shows many
  // combinations. The texts are written by hand and need not agree with the numbers: each card
  // says "250 Coins" whatever its listPrice.
  r6app::ItemMallView Sample() {
    r6app::ItemMallView v;
    v.open = true;
    v.loaded = true;
    v.tab = 3;
    v.coinText = U"12.500";
    v.coinLine = U"12.500 Monedas Dragón";
    const char32_t* names[] = {U"Traje de luna", U"Capa real", U"Montura lobo", U"Peinado",
                               U"Estola", U"Espada", U"Anillo", U"Poción", U"Caja",
                               U"Ticket", U"Sombrero", U"Botas"};
    for (int i = 0; i < 12; ++i) {
      r6app::ItemMallView::Card c;
      c.entryId = uint32_t(i + 1);
      c.name = names[i];
      c.slot.icon = "item/41001";
      c.slot.height = 1 + i % 3;
      c.listPrice = 250 * (i + 1);
      c.finalPrice = c.listPrice;
      c.discount = i % 4 == 1 ? 20 : 0;
      c.priceText = U"250 Coins";
      if (c.discount > 0) c.oldPriceText = U"312 (-20%)";
      // The first condition wins: card 9 fits both and gets badge 0 although it has a discount,
      // while cards 1 and 5 get badge 2. The rest get -1, no badge.
      c.badge = i % 3 == 0 ? 0 : i % 4 == 1 ? 2 : -1;
      c.stock = i % 5 == 0 ? 3 : -1;
      if (c.stock > 0) c.stockText = U"Quedan 3";
      c.secondBadge = i % 3 == 0 ? 0 : -1;
      c.stackable = i % 2 == 0;
      c.count = 1;
      // Card 4 is the one that cannot be bought, which puts the disabled buy button and its state
      // text in the picture.
      c.canBuy = i != 4;
      c.timeText = i == 2 ? U"2d 3h 10m" : U"";
      if (!c.canBuy) c.stateText = U"Sin monedas";
      v.cards.push_back(c);
    }
    for (int i = 0; i < 9; ++i) {
      // The number in the name is a single character, '1' + i, so this works for at most nine
      // categories. categoryGroups is filled in step, entry i belonging to category i.
      v.categories.push_back({i + 1, U"Categoría " + std::u32string(1, char32_t(U'1' + i))});
      v.categoryGroups.push_back({{0, U"Trajes"}, {1, U"Peinados"}, {2, U"Estolas"}});
    }
    return v;
  }
};

TEST_F(ItemMallGolden, ArtLookWithASubMenuOpen) {
  Art();
  Create();
  hud.uiScale = 1;
  r6m::gDesktopPoint = 1;
  // The pointer on the second category row: its sub-menu opens beside it.
  hud.pointerX = 10 + 60;
  hud.pointerY = 16 + 76 + 57 + 20;
  r6app::ItemMallButtons b;
  r6app::ItemMallScratch scratch;
  const r6app::ItemMallView v = Sample();
  r6app::DrawItemMall(hud, 0, shaders, width, height, v, b, &scratch);
  // Checked before the picture is compared: if the kit look had been drawn instead, the test stops
  // here with a clear reason and not with a large picture difference.
  ASSERT_FLOAT_EQ(b.window.w, 981) << "the art look";
  // The three rows are the three groups Sample gives each category, so the sub-menu did open for
  // the row under the pointer.
  EXPECT_EQ(b.subMenuRows.size(), 3u);
  Compare("itemmall_art", Render());
}

TEST_F(ItemMallGolden, KitLook) {
  Art();
  Create();
  hud.uiScale = 1;
  // The art pictures are registered here too, yet the kit look must be drawn while this is 0.
  r6m::gDesktopPoint = 0;
  r6app::ItemMallButtons b;
  r6app::DrawItemMall(hud, 0, shaders, width, height, Sample(), b);
  EXPECT_GT(b.window.w, 0);
  Compare("itemmall_kit", Render());
}

// The wheel is a picture with a marked top-left quarter, turned by -72
// degrees: prize 2 (the tall one) stands under the pointer.
TEST_F(ItemMallGolden, KitRoulettePage) {
  Art();
  // RGBA bytes, row by row. One differently coloured quarter makes the turn visible; a wheel of a
  // single colour would hide a wrong angle or direction.
  std::vector<uint8_t> wheel;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool marked = x < 4 && y < 4;
      const uint8_t pixel[4] = {uint8_t(marked ? 0xC8 : 0x5A), uint8_t(marked ? 0x28 : 0x45),
                                uint8_t(marked ? 0x2C : 0x30), 0xFF};
      wheel.insert(wheel.end(), pixel, pixel + 4);
    }
  }
  files["ui/hud/wheel/wheel.png"] = r6test::Png(8, 8, wheel);
  Create();
  hud.uiScale = 1;
  r6m::gDesktopPoint = 0;
  r6app::ItemMallView v = Sample();
  v.tab = 5;
  v.cards.clear();
  // Ten prizes share the circle, 36 degrees each, so -72 turns the wheel by two prizes and brings
  // index 2 to the pointer.
  v.wheelAngle = -72;
  v.tickets = 2;
  v.wheelHint = U"Pulsa GIRAR";
  v.prizeText = U"Caja x2";
  v.prizeSlot.icon = "item/41001";
  for (int k = 0; k < 10; ++k) {
    r6app::ItemMallView::Prize p;
    p.slot.icon = "item/41001";
    // The prize meant to stand under the pointer is the only one two cells high, so the reviewed
    // image shows whether the angle and the prize order agree.
    p.slot.height = k == 2 ? 2 : 1;
    p.slot.count = k % 3 == 0 ? 5 : 1;
    v.prizes.push_back(p);
  }
  r6app::ItemMallButtons b;
  r6app::DrawItemMall(hud, 0, shaders, width, height, v, b);
  // A width above 0 shows that the accept button was laid out for the prize set above.
  EXPECT_GT(b.rewardAccept.w, 0);
  Compare("itemmall_kit_roulette", Render());
}

TEST_F(ItemMallGolden, PreviewTouchLook) {
  Art();
  Create();
  r6m::gDesktopPoint = 0;
  r6app::ItemPreviewView v;
  v.open = true;
  v.dressed = true;
  v.title = U"Traje de luna";
  v.race = 2;
  v.female = true;
  // Available and unavailable choices are mixed so that both states are in the picture: the second
  // race and the male figure are off, while the chosen race 2 and the female figure can be used.
  v.raceAvailable = {true, false, true, true};
  v.maleAvailable = false;
  r6app::ItemPreviewButtons b;
  r6app::DrawItemPreview(hud, 0, shaders, width, height, v, b);
  EXPECT_GT(b.race3.w, 0);
  Compare("itempreview_touch", Render());
}

}  // namespace
