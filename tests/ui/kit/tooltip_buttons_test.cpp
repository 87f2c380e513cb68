// The action buttons under a tooltip card: their rows and where the block
// goes when the screen has no room below the card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/look.h"
#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/recorded_quads.h"

namespace {

using r6m::Box;
using r6test::BoxNear;

class TooltipButtons : public r6test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    Create(720);
    r6m::gDesktopPoint = 1;  // buttons at the plain scale
    s = hud.uiScale;
  }
  std::vector<Box> Draw(int n, const Box& card, float screenHeight = 720,
                        float screenWidth = 1280) {
    std::vector<std::u32string> labels(size_t(n), U"Usar");
    std::vector<Box> boxes;
    block = hud.DrawTooltipButtons(2, shaders, screenHeight, card, labels, boxes, screenWidth);
    return boxes;
  }
  float s = 1;
  Box block;
};

TEST_F(TooltipButtons, RowsByCount) {
  const Box card{400, 100, 200, 150};
  struct Case {
    int n, columns, rows;
  } cases[] = {{1, 1, 1}, {3, 3, 1}, {4, 2, 2}, {5, 3, 2}, {6, 3, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    const std::vector<Box> boxes = Draw(c.n, card);
    ASSERT_EQ(boxes.size(), size_t(c.n));
    const float w = float(c.columns) * 61 * s + float(c.columns - 1) * 4 * s;
    const float h = float(c.rows) * 21 * s + float(c.rows - 1) * 4 * s;
    EXPECT_TRUE(BoxNear(block, {400 + (200 - w) / 2, 250 + 2 * s, w, h}))
        << "centred, 2 units under the card";
    EXPECT_TRUE(BoxNear(boxes[0], {block.x, block.y, 61 * s, 21 * s}));
    EXPECT_NEAR(boxes.back().y, block.y + block.h - 21 * s, 1e-3);
    if (c.n > 1) {
      EXPECT_NEAR(boxes[1].x - boxes[0].x, 65 * s, 1e-3);
    }
  }
  EXPECT_TRUE(Draw(0, card).empty());
  EXPECT_EQ(block.w, 0);
}

TEST_F(TooltipButtons, AboveThenBesideTheCard) {
  // No room below: above the card.
  Draw(3, Box{400, 300, 200, 400});
  EXPECT_NEAR(block.y, 300 - 2 * s - 21 * s, 1e-3);
  // No room above either: left of the card, its bottom 2 units over the card's.
  Draw(3, Box{400, 10, 200, 705});
  EXPECT_NEAR(block.x, 400 - 2 * s - block.w, 1e-3);
  EXPECT_NEAR(block.y + block.h, 715 - 2 * s, 1e-3);
  // No room on the left: right of it.
  Draw(3, Box{20, 10, 200, 705});
  EXPECT_NEAR(block.x, 220 + 2 * s, 1e-3);
  // Near the right edge the block stays 2 units inside it.
  Draw(3, Box{1200, 100, 80, 50});
  EXPECT_NEAR(block.x + block.w, 1280 - 2 * s, 1e-3);
}

}  // namespace
