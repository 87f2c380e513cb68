// The tooltip cards of one item of every builder branch, drawn through the
// item tooltip call on a desktop (classic board) and a touch screen (card
// panel, header band, enlarged text), compared with reviewed images.
#include <gtest/gtest.h>

#include "tests/ui/kit/golden_fixture.h"
#include "tests/ui/kit/tooltip_art.h"
#include "tooltip_world.h"

namespace {

class TooltipGolden : public r6test::GoldenTest {
 protected:
  TooltipGolden() {
    width = 1720;
    height = 760;
  }

  // The cards in columns, top to bottom, each with the placement the item
  // tooltip call gives a point at its right.
  void DrawCards(bool touch) {
    r6test::TooltipWorld world;
    float x = 8, y = 8, columnWidth = 0;
    for (const r6test::NamedItem& named : r6test::TooltipItems()) {
      if (named.name == "sword_look") continue;
      r6m::TooltipContext context = world.Context();
      const r6m::TooltipLines lines = world.Build(named.item, context);
      const float scale = touch ? 1.2f : 1;
      hud.uiScale = scale;
      hud.clientFont = touch ? 13 : 11;
      float w = 0, h = 0;
      hud.TooltipSize(lines, 190, w, h);
      hud.uiScale = 1;
      hud.clientFont = 11;
      if (y + h * scale > height) {
        x += columnWidth + 8;
        y = 8;
        columnWidth = 0;
      }
      const r6m::Box card =
          hud.DrawItemTooltip(0, shaders, height, lines, 190, x + (w + 4) * scale, 0, y, 0);
      EXPECT_NEAR(card.x, x, 1e-3f) << named.name;
      EXPECT_NEAR(card.h, h * scale, 1e-3f) << named.name << " keeps its enlargement";
      y += card.h + 8;
      columnWidth = std::max(columnWidth, card.w);
    }
    EXPECT_LE(x + columnWidth, width) << "every card is on the canvas";
  }
};

TEST_F(TooltipGolden, DesktopCards) {
  r6test::AddKitArt(files);
  r6test::AddClassicArt(files);
  r6test::AddTooltipArt(files, false);
  r6m::gDesktopPoint = 1;
  Create();
  DrawCards(false);
  Compare("tooltips_desktop", Render());
}

TEST_F(TooltipGolden, TouchCards) {
  r6test::AddKitArt(files);
  r6test::AddClassicArt(files);
  r6test::AddTooltipArt(files, true);
  Create();
  DrawCards(true);
  Compare("tooltips_touch", Render());
}

}  // namespace
