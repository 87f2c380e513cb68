// The shop search's looks rendered by llvmpipe over generated flat-coloured
// art, compared with reviewed images (golden/): the desktop kit look with
// the legend over the price bars, the touch look with its legend, the classic
// look with an open list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/look.h"
#include "features/shops/shop_search.h"
#include "tests/ui/kit/golden_fixture.h"
#include "tests/ui/kit/widget_art.h"

namespace {

// Renders the shop search window off screen from a hand-filled view and compares each picture with
// a stored one. The fixture's file map is filled with single-coloured art first, then the renderer
// is created, then scale, pointer and the desktop flag are set, and only then is the window drawn
// and compared. Which look appears depends on that flag and on which art is in the map. No search,
// server or press is involved, so a changed picture points to drawing or layout.
class ShopSearchGolden : public r6test::GoldenTest {
 protected:
  ShopSearchGolden() {
    width = 880;
    height = 520;
  }

  // Flat pictures: each kit picture and classic sprite its own colour.
  void Art() {
    // Every colour is opaque (the last byte is FF), and parts that should look alike share one,
    // such as the four page arrows.
    const struct {
      const char* name;
      uint32_t rgba;
    } kit[] = {{"bg", 0x2A1E16FF},        {"close_0", 0x8A3020FF},  {"close_1", 0xC04030FF},
               {"search_0", 0x6E5532FF},  {"search_1", 0x9A7840FF}, {"item_0", 0x1E1812FF},
               {"item_1", 0x5A4020FF},    {"pm_0", 0x5A82C8FF},     {"pm_1", 0x82AAF0FF},
               {"first_page_0", 0xC8AA64FF}, {"back_page_0", 0xC8AA64FF},
               {"next_page_0", 0xC8AA64FF},  {"last_page_0", 0xC8AA64FF},
               {"page_box_0", 0x32281EFF},   {"page_box_1", 0x966E32FF}, {"combo_img", 0x14100CFF}};
    for (const auto& k : kit) {
      // Four by four pixels are enough because a flat colour looks the same at whatever size it is
      // stretched to.
      files[std::string("ui/shopsearch/") + k.name + ".png"] = r6test::SolidPng(4, 4, k.rgba);
    }
    std::vector<r6test::SolidSprite> classic = r6test::SolidBoards();
    // These sprites carry their own sizes, unlike the kit pictures, and are added to the shared
    // boards so that one call registers both sets.
    const std::vector<r6test::SolidSprite> own = {
        {"pattern/titlebar_left", 32, 32, 0x3C2D46FF},
        {"pattern/titlebar_center", 32, 32, 0x3C2D46FF},
        {"pattern/titlebar_right", 32, 32, 0x3C2D46FF},
        {"public/close_button_01", 16, 16, 0xB42828FF},
        {"privatesearch/private_leftnameimg", 121, 21, 0x604628FF},
        {"privatesearch/private_leftslothalfimg", 37, 19, 0x14100CFF},
        {"privatesearch/private_goldslot", 94, 18, 0x14100CFF},
        {"privatesearch/private_leftslotimg", 121, 19, 0x1C1610FF},
        {"privatesearch/private_findbuttonimg01", 122, 22, 0x465F3CFF},
        {"privatesearch/private_centerimg", 16, 16, 0x181412FF},
        {"privatesearch/private_topcenterimg", 16, 16, 0x503E28FF},
        {"privatesearch/private_bottomcenterimg", 16, 16, 0x503E28FF},
        {"privatesearch/private_leftcenterimg", 16, 16, 0x503E28FF},
        {"privatesearch/private_rightcenterimg", 16, 16, 0x503E28FF},
        {"privatesearch/private_mainboxlefttop", 16, 16, 0x785A32FF},
        {"privatesearch/private_mainboxrighttop", 16, 16, 0x785A32FF},
        {"privatesearch/private_mainboxleftbottom", 16, 16, 0x785A32FF},
        {"privatesearch/private_mainboxrightbottom", 16, 16, 0x785A32FF},
        {"privatesearch/private_first_prev_btn_01", 13, 10, 0xC8AA64FF},
        {"privatesearch/private_prev_btn_01", 10, 10, 0xC8AA64FF},
        {"privatesearch/private_next_btn_01", 10, 10, 0xC8AA64FF},
        {"privatesearch/private_last_next_btn_01", 13, 10, 0xC8AA64FF},
        {"privatesearch/private_pagenumber_00", 32, 16, 0x32281EFF},
        {"privatesearch/private_pagenumber_01", 32, 16, 0x5A462DFF},
        {"privatesearch/private_pagenumber_02", 32, 16, 0x966E32FF},
        {"official/tab_menu_01", 64, 21, 0x463422FF},
        {"game/windows/money_icon", 16, 16, 0xE6BE3CFF},
    };
    classic.insert(classic.end(), own.begin(), own.end());
    r6test::AddSolidSprites(files, classic);
  }

  // The view is filled directly, with values chosen so that one picture covers many row states;
  // the texts and totals must be kept consistent by hand.
  r6app::ShopSearchView Sample() {
    r6app::ShopSearchView v;
    v.open = true;
    v.categories = r6app::SearchCategories();
    v.category = 1;
    v.subCategories = r6app::SearchSubCategories(1);
    v.classes = r6app::SearchClasses();
    v.nameText = U"espada";
    // Field 1 is the highest level, so the picture has one filled filter among empty ones.
    v.filters[1] = U"75";
    const char32_t* names[6] = {U"Espada larga+9",      U"Espada de luna llena+7",
                                U"Hoja de bambú+8",     U"Espada de batalla+6",
                                U"Espada del dragón+9", U"Espada de jade+5"};
    const char32_t* sellers[6] = {U"Derav", U"ElGuerreroDeLaNoche", U"Ninja77", U"Tienda1",
                                  U"Dragon", U"Lia"};
    for (int i = 0; i < 6; ++i) {
      r6app::ShopSearchView::Row r;
      r.name = names[i];
      r.seller = sellers[i];
      // The first digit follows the row: row 0 costs 1.500.000 and row 5 costs 6.500.000. Adding
      // to the character '1' gives a digit only up to row 8.
      r.priceText = std::u32string(1, char32_t(U'1' + i)) + U".500.000 Quol";
      r.countText = U"1";
      r.affordable = i < 4;
      // Grades run from 5 down to 0, so each of the six grades appears once.
      r.grade = 5 - i;
      r.marked = i == 1;
      v.rows.push_back(r);
    }
    // The selected row is not the marked one (row 1), so both highlights can be told apart. The
    // total below repeats row 1's price, 2.500.000.
    v.selectedRow = 2;
    v.pageCount = 3;
    v.markedCount = 1;
    v.markedTotal = U"2.500.000 Quol";
    v.markedAffordable = true;
    v.markHint = U"16 objetos";
    return v;
  }

  void Draw(const std::string& name, const r6app::ShopSearchView& v, bool desktop, float px,
            float py) {
    Art();
    Create();
    hud.uiScale = 1;
    // This is a global that outlives a test, so every test here sets it, directly or through this
    // helper, instead of relying on what the previous one left.
    r6m::gDesktopPoint = desktop ? 1 : 0;
    hud.pointerX = px;
    hud.pointerY = py;
    r6app::ShopSearchButtons b;
    r6app::DrawShopSearch(hud, 0, shaders, width, height, v, b);
    // A window that was not laid out at all fails here with a clear message, apart from the image
    // comparison.
    EXPECT_GT(b.board.w, 0);
    Compare(name, Render());
  }
};

// The kit look with the pointer on the second row's price bars: the legend.
TEST_F(ShopSearchGolden, KitLookWithTheLegend) {
  r6m::gDesktopPoint = 1;
  Art();
  // Without the classic sheet the kit pictures choose the desktop kit look.
  files.erase("ui/pc/sprites.txt");
  Create();
  hud.uiScale = 1;
  // The sums give the point 752, 144 in window pixels. They hold only at scale 1 and for this
  // layout; if columns or rows move, the pointer leaves the bars and the legend is missing from
  // the picture.
  hud.pointerX = 20 + 722 + 10;
  hud.pointerY = 14 + 79 + 37 + 14;
  r6app::ShopSearchButtons b;
  r6app::DrawShopSearch(hud, 0, shaders, width, height, Sample(), b);
  // One box of price bars per sample row; the assertion stops the test before a picture of an
  // incomplete list is compared.
  ASSERT_EQ(b.priceStates.size(), 6u);
  EXPECT_FLOAT_EQ(b.board.w, 841);
  Compare("shopsearch_kit", Render());
}

TEST_F(ShopSearchGolden, TouchLookWithTheLegend) {
  r6app::ShopSearchView v = Sample();
  // The pointer is outside the window at -1, -1, so the legend has to be switched on in the view
  // instead of by hovering.
  v.legendShown = true;
  Draw("shopsearch_touch", v, false, -1, -1);
}

TEST_F(ShopSearchGolden, ClassicLookWithTheCategoryListOpen) {
  r6app::ShopSearchView v = Sample();
  // Value 2 is the category list; 1 would open the class list.
  v.openCombo = 2;
  Draw("shopsearch_classic", v, true, -1, -1);
}

}  // namespace
