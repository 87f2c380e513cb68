// The shop signs over generated art, drawn by OpenGL on a headless context
// (Mesa llvmpipe) and compared with reviewed images: a sprite board, plain
// boards in both looks of the thin panel, and a board too short for its caps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/kit/golden_fixture.h"
#include "tests/ui/kit/widget_art.h"
#include "ui/hud/shop_signs.h"

namespace {

using r6m::ShopSign;
using r6test::Canvas;

class SignsGolden : public r6test::GoldenTest {
 protected:
  SignsGolden() {
    width = 480;
    height = 200;
  }
  // Style 2's pieces: a gold left cap, a striped brown middle, a red right cap.
  void AddSignArt() {
    Canvas art(96, 64, 0);
    art.Rect(0, 0, 48, 64, 0xC89030FF);
    art.Frame(0, 0, 48, 64, 4, 0xF8E0A0FF);
    for (int x = 48; x < 64; ++x) art.Rect(x, 0, 1, 64, (x / 4) % 2 ? 0x6A4020FF : 0x8A5830FF);
    art.Rect(64, 0, 32, 64, 0xB03828FF);
    art.Frame(64, 0, 32, 64, 4, 0xF0A090FF);
    files["ui/classic/sign.png"] = art.Png();
    std::string sheet(files["ui/pc/sprites.txt"].begin(), files["ui/pc/sprites.txt"].end());
    sheet += "shopsign/2_left classic/sign.png 0 0 48 64 96 64\n";
    sheet += "shopsign/2_mid classic/sign.png 48 0 64 64 96 64\n";
    sheet += "shopsign/2_right classic/sign.png 64 0 96 64 96 64\n";
    files["ui/pc/sprites.txt"] = r6test::Bytes(sheet.begin(), sheet.end());
  }
  void DrawScene() {
    hud.uiScale = 1;
    const std::vector<ShopSign> signs = {{110, 40, U"Pociones", 2},
                                         {330, 40, U"Tienda de Ana", 0},
                                         {110, 120, U"Ok", 9},
                                         {330, 120, U"Espadas y arcos", 2}};
    std::vector<r6m::Box> boxes;
    r6m::DrawShopSigns(hud, 0, shaders, signs, boxes);
    ASSERT_EQ(boxes.size(), signs.size());
    r6m::DrawSignBoard(hud, 0, shaders, {40, 160, 40, 32}, 2);  // caps overlap
  }
};

TEST_F(SignsGolden, ClassicPanelAndSpriteBoards) {
  r6test::AddClassicArt(files);
  AddSignArt();
  Create();
  DrawScene();
  Compare("shop_signs_classic", Render());
}

TEST_F(SignsGolden, KitPanelAndSpriteBoards) {
  r6test::AddKitArt(files);
  r6test::AddClassicArt(files);
  AddSignArt();
  Create();
  DrawScene();
  Compare("shop_signs_kit", Render());
}

}  // namespace
