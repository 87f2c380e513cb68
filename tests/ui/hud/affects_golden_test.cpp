// The affect row with a tooltip and the alert row beside a stand-in minimap,
// over generated art, drawn by OpenGL on a headless context (Mesa llvmpipe)
// and compared with reviewed images.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/kit/golden_fixture.h"
#include "tests/ui/kit/widget_art.h"
#include "ui/hud/affects.h"
#include "ui/hud/alert_icons.h"
#include "ui/hud/main_hud.h"

namespace {

using r6test::Canvas;
using r6test::Framed;

class AffectsGolden : public r6test::GoldenTest {
 protected:
  AffectsGolden() {
    width = 320;
    height = 160;
  }
};

// Four icons from the top-left corner (central panel style): a red and a
// green framed square, a gap where a picture is missing, a blue square; the
// second icon's tooltip is centred under it in white.
TEST_F(AffectsGolden, RowWithTooltip) {
  files["icons/buff_red.png"] = Framed(16, 16, 2, 0xFFE0A0FF, 0xB02020FF).Png();
  files["ui/hud/buff_green.png"] = Framed(16, 16, 2, 0xFFFFFFFF, 0x20A040FF).Png();
  files["icons/buff_blue.png"] = Framed(16, 16, 2, 0xC0C0FFFF, 0x2040C0FF).Png();
  Create();
  const std::vector<r6m::AffectIcon> icons = {{"item:buff_red", U"Rojo"},
                                              {"picture:ui/hud/buff_green", U"Verde 1 m"},
                                              {"picture:ui/hud/none", U"nada"},
                                              {"item:buff_blue", U"Azul"}};
  std::vector<r6m::Box> boxes;
  r6m::DrawAffects(hud, 0, shaders, float(height), r6m::kPanelCentral, icons, 1, boxes);
  ASSERT_EQ(boxes.size(), 4u);
  Compare("affects_row", Render());
}

// Two alerts left of a grey stand-in minimap frame: yellow glow discs at
// their mid pulse under an orange and a purple round picture; the first
// (orange) stands nearest the frame.
TEST_F(AffectsGolden, AlertsBesideTheMinimap) {
  Canvas orange(32, 32, 0);
  Canvas purple(32, 32, 0);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const int dx = x - 16, dy = y - 16;
      if (dx * dx + dy * dy < 196) {
        orange.Set(x, y, 0xF08020FF);
        purple.Set(x, y, 0x8030C0FF);
      }
    }
  }
  files["icons/alert_atlas.png"] = orange.Png();
  files["icons/alert_skill.png"] = purple.Png();
  Create();
  const r6m::Box frame{220, 20, 90, 90};
  hud.shapes.RoundRect(frame, 0, r6m::Paint{0x606060, 1}, 0, r6m::Paint{0, 0});
  hud.shapes.Flush(0, shaders.shapesProgram);
  std::vector<r6m::Box> boxes;
  // A 402-pixel screen's unit of 1: 24-pixel icons.
  r6m::DrawAlertIcons(hud, 0, shaders, 402, frame, {"alert_atlas", "alert_skill"}, boxes, 0);
  ASSERT_EQ(boxes.size(), 2u);
  Compare("alerts_row", Render());
}

}  // namespace
