// The shop window rendered by llvmpipe over generated flat-coloured classic
// pieces, compared with reviewed images (golden/): the NPC look with tall
// items, stack counts, a chosen cell and buy mode on; a visitor's offline
// look on its second grid with locked cells and a styled sign; the owner's
// offline look with the design rows, their hint lines, "Aplicar" and the
// earnings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/look.h"
#include "features/shops/shop.h"
#include "tests/ui/kit/golden_fixture.h"
#include "tests/ui/kit/widget_art.h"

namespace {

class ShopGolden : public r6test::GoldenTest {
 protected:
  ShopGolden() {
    width = 460;
    height = 400;
  }

  // Each classic piece its own flat colour; three item pictures.
  void ShopArt() {
    std::vector<r6test::SolidSprite> pieces = r6test::SolidBoards();
    const std::vector<r6test::SolidSprite> own = {
        {"pattern/thinboard_base", 16, 16, 0x1E1812FF},
        {"pattern/thinboard_line_top", 16, 16, 0x504030FF},
        {"pattern/thinboard_line_bottom", 16, 16, 0x504030FF},
        {"pattern/thinboard_line_left", 16, 16, 0x504030FF},
        {"pattern/thinboard_line_right", 16, 16, 0x504030FF},
        {"pattern/thinboard_corner_lefttop", 16, 16, 0x605040FF},
        {"pattern/thinboard_corner_righttop", 16, 16, 0x605040FF},
        {"pattern/thinboard_corner_leftbottom", 16, 16, 0x605040FF},
        {"pattern/thinboard_corner_rightbottom", 16, 16, 0x605040FF},
        {"pattern/titlebar_left", 32, 23, 0x3C2D46FF},
        {"pattern/titlebar_center", 32, 23, 0x3C2D46FF},
        {"pattern/titlebar_right", 32, 23, 0x3C2D46FF},
        {"public/close_button_01", 16, 16, 0xB42828FF},
        {"public/middle_button_01", 61, 21, 0x465F3CFF},
        {"public/middle_button_03", 61, 21, 0x8CB45AFF},
        {"public/small_button_01", 43, 21, 0x465F3CFF},
        {"public/small_button_03", 43, 21, 0x8CB45AFF},
        {"public/slot_base", 32, 32, 0x2A2A30FF},
        {"game/offlineshop/lock_0", 32, 32, 0x5A1E1EFF},
        {"shopsign/2_left", 48, 64, 0x2878C8FF},
        {"shopsign/2_mid", 16, 64, 0x64A0DCFF},
        {"shopsign/2_right", 48, 64, 0x2878C8FF},
    };
    pieces.insert(pieces.end(), own.begin(), own.end());
    r6test::AddSolidSprites(files, pieces);
    files["icons/item/one.png"] = r6test::SolidPng(4, 4, 0x5A82C8FF);
    files["icons/item/two.png"] = r6test::SolidPng(4, 8, 0xC8A05AFF);
    files["icons/item/three.png"] = r6test::SolidPng(4, 12, 0x5AC87AFF);
    files["icons/game/offlineshop/eyes.png"] = r6test::SolidPng(6, 4, 0xE6E6E6FF);
  }

  // Goods in cells `first`.. of the grid: one, two and three rows high.
  static void Stock(r6app::ShopView& v, int32_t first) {
    const struct {
      int32_t cell;
      const char* icon;
      int32_t height, count;
    } goods[] = {{0, "item/one", 1, 1}, {1, "item/two", 2, 3},
                 {2, "item/three", 3, 200}, {13, "item/one", 1, 25}};
    for (const auto& g : goods) {
      const size_t k = size_t(first + g.cell);
      v.known[k] = true;
      v.cells[k].icon = g.icon;
      v.cells[k].height = g.height;
      v.cells[k].count = g.count;
    }
  }

  void Draw(const std::string& name, const r6app::ShopView& v) {
    r6m::gDesktopPoint = 1;
    ShopArt();
    Create();
    hud.uiScale = 1;
    r6app::ShopButtons b;
    r6app::DrawShop(hud, 0, shaders, width, height, v, b, 0);
    EXPECT_GT(b.window.w, 0);
    EXPECT_GT(b.close.w, 0);
    Compare(name, Render());
  }
};

TEST_F(ShopGolden, NpcLookWithTallGoodsAndBuyMode) {
  r6app::ShopView v;
  v.open = true;
  v.inventoryClosed = true;
  v.title = U"Armería";
  Stock(v, 0);
  v.selectedCell = 1;
  v.buyMode = true;
  Draw("shop_npc", v);
}

TEST_F(ShopGolden, VisitorsOfflineLookOnTheSecondGrid) {
  r6app::ShopView v;
  v.open = true;
  v.inventoryClosed = true;
  v.offlineLook = true;
  v.grid = 1;
  v.unlockedCells = (uint64_t(1) << 20) - 1;  // cells 40..59 open
  v.title = U"Ofertas";
  v.ownerName = U"Derav";
  v.style = 2;
  v.visitsText = U"Visualizaciones: 4   Totales: 9";
  Stock(v, 40);
  Draw("shop_offline_visitor", v);
}

TEST_F(ShopGolden, OwnersOfflineLookWithTheDesignPanel) {
  r6app::ShopView v;
  v.open = true;
  v.inventoryClosed = true;
  v.offlineLook = true;
  v.owner = true;
  v.ownerName = U"Alda";
  v.style = 1;
  v.model = 4;
  v.designLines = {U"Diseños: requiere", U"Paquete Decorativo"};
  v.designChanged = true;
  v.earningsText = U"Ganancias: 1.234 Quol";
  v.visitsText = U"Visualizaciones: 4   Totales: 9";
  Stock(v, 0);
  Draw("shop_offline_owner", v);
}

}  // namespace
