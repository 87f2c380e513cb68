// A desktop window drawn from a layout over generated art, compared with a
// reviewed image (tests/ui/kit/golden_fixture.h): boards, title bar, thin
// boards, buttons in their three pictures, labels, texts in three
// alignments and colours, a grid, slots, bars, lines and an anchored strip.
#include <gtest/gtest.h>

#include "tests/ui/kit/golden_fixture.h"
#include "tests/ui/kit/widget_art.h"
#include "tests/ui/layouts/layout_art.h"
#include "ui/layouts/layout_draw.h"

namespace {

class LayoutGolden : public r6test::GoldenTest {
 protected:
  LayoutGolden() {
    width = 480;
    height = 320;
  }
};

double Clock() { return 0.15; }  // the second frame of the animation

TEST_F(LayoutGolden, DesktopWindow) {
  r6test::AddClassicArt(files);
  r6test::AddLayoutArt(files);
  files["ui/pc/official_strings.txt"] = r6test::Text("LAYOUT_OK\tAceptar\n");
  files["ui/pc/layouts/goldenwindow.txt"] = r6test::Text(
      "0\tWindow\tboard_with_titlebar\t0 0 300 300\n"
      "1\tStats\tthinboard_gold\t12 40 130 110\n"
      "2\tLevel\ttext\t20 46 60 16\ttext=Nivel\n"
      "2\tLevelValue\ttext\t134 46 60 16\ttext=99\ttext_horizontal_align=right\t"
      "color=4294958765\n"
      "2\tCentred\ttext\t77 70 0 16\ttext=centro\ttext_horizontal_align=center\t"
      "color=4288282367\n"
      "2\tCapitals\ttext\t20 90 60 16\ttext=HIDDEN\n"
      "2\tBar\tbar\t20 112 110 8\tcolor=3439329280\n"
      "2\tLine\tline\t20 128 110 0\tcolor=4294967295\n"
      "1\tBag\tthinboard_circle\t150 40 138 110\n"
      "2\tCells\tgrid_table\t156 46 30 30\timage=layout/cell\tx_count=4\ty_count=3\t"
      "x_step=28\ty_step=28\tx_blank=4\ty_blank=4\n"
      "1\tSlots\tslotbar\t12 160 276 44\n"
      "2\tSlot\tslot\t12 160 276 44\timage=layout/tile\t"
      "slot=0,6,6,32,32;1,44,6,32,32;bad;2,82,6,32,32\n"
      "2\tSpin\tani_image\t240 166 16 16\tframe0=layout/f0\tframe1=layout/f1\t"
      "frame2=layout/f2\n"
      "1\tOk\tbutton\t12 216 40 20\tdefault_image=layout/default\tover_image=layout/over\t"
      "down_image=layout/down\ttext=@LAYOUT_OK\n"
      "1\tHot\tbutton\t70 216 40 20\tdefault_image=layout/default\tover_image=layout/over\t"
      "down_image=layout/down\ttext=Ir\n"
      "1\tPressed\tbutton\t128 216 40 20\tdefault_image=layout/default\t"
      "over_image=layout/over\tdown_image=layout/down\ttext=Hecho\n"
      "1\tDivider\thorizontalbar\t12 250 276 20\n"
      "0\tStrip\tbar\t100 280 50 20\tcolor=2164260863\tscreen=0.25 0 0.5 0\n");
  Create();
  hud.uiScale = 1;
  // The pointer rests on "Hot" and last frame's hit list agrees.
  const r6m::Box hot{10 + 70, 10 + 216, 40, 20};
  hud.pointerX = hot.x + 10;
  hud.pointerY = hot.y + 10;
  hud.hotBox = hot;
  r6m::LayoutState state;
  state.texts["Window"] = U"Personaje";
  state.down = {"Pressed"};
  // 200 units wider than the design screen: the strip moves 50 right and grows by 100.
  state.screen = {2120, 1080};
  state.clock = Clock;
  const r6m::LayoutBoxes boxes = r6m::DrawLayout(hud, 0, shaders, "goldenwindow", 10, 10, state);
  EXPECT_EQ(boxes.count("Cells#11"), 1u);
  EXPECT_EQ(boxes.count("Slot#2"), 1u);
  EXPECT_FLOAT_EQ(boxes.at("Strip").x, 10 + 100 + 50);
  EXPECT_FLOAT_EQ(boxes.at("Strip").w, 150);
  Compare("layout_window", Render());
}

}  // namespace
