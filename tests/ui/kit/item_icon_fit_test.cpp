// Item pictures fitted into their frames by aspect.
#include "ui/kit/item_icon_fit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/ui/kit/recorded_quads.h"

namespace {

using r6m::Box;
using r6test::BoxNear;

TEST(ItemIconFit, SquareTallAndWidePicturesAndOnesWithoutASize) {
  const Box box{10, 20, 40, 80};
  // A missing picture, one without size (0 ÷ 0) and one measured as 0 wide.
  r6m::ScreenImage missing;
  r6m::ScreenImage undefined;
  undefined.texture = 1;
  undefined.aspect = std::nanf("");
  r6m::ScreenImage flat;
  flat.texture = 1;
  flat.aspect = 0;
  for (const r6m::ScreenImage& image : {missing, undefined, flat}) {
    EXPECT_TRUE(BoxNear(r6m::FitItemIcon(image, box, 32, 1), {14, 44, 32, 32}));
  }
  r6m::ScreenImage tall;
  tall.texture = 1;
  tall.aspect = 0.5f;
  EXPECT_TRUE(BoxNear(r6m::FitItemIcon(tall, box, 32, 1), {10 + (40 - 39) / 2.0f, 21, 39, 78}));
  r6m::ScreenImage wide;
  wide.texture = 1;
  wide.aspect = 2;
  EXPECT_TRUE(BoxNear(r6m::FitItemIcon(wide, box, 32, 1), {14, 52, 32, 16}));
}

}  // namespace
