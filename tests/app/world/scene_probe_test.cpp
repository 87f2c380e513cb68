// The scene scale a new user's world starts at on a software rasteriser.
#include "app/world/scene_probe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The scene scale for the idle world's budget: the largest whose estimate
// keeps under it, the smallest when none does or nothing was measured.
TEST(SceneProbe, TheSceneScaleIsTheLargestThatKeepsTheIdleWorldUnderItsBudget) {
  struct Case {
    double fillMs, pixels;
    int option;
  };
  // At a megapixel the estimate is fill x (4.8 + 2.3 s^2): 7.1, 6.272, 5.77175
  // and 5.375 fills for the options 3 to 0.
  const Case cases[] = {
      {1, 1e6, 3},   {4.6, 1e6, 3},  {4.7, 1e6, 2},  {5.2, 1e6, 2}, {5.3, 1e6, 1},
      {5.7, 1e6, 1}, {5.8, 1e6, 0},  {50, 1e6, 0},   {0, 1e6, 0},   {-1, 1e6, 0},
      {std::nan(""), 1e6, 0},        {5, 0, 0},
      // A small window fills fast, but the fixed part stays.
      {0.42, 64000, 3}, {0.44, 64000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fillMs) + " ms over " + std::to_string(c.pixels));
    const int option = r6app::SceneScaleFor(c.fillMs, c.pixels);
    EXPECT_EQ(option, c.option);
    if (c.fillMs > 0 && c.pixels > 0 && option > 0) {
      EXPECT_LE(r6app::IdleWorldMs(c.fillMs, c.pixels, option), r6app::kIdleWorldBudgetMs);
    }
    if (c.fillMs > 0 && c.pixels > 0 && option < 3) {
      EXPECT_GT(r6app::IdleWorldMs(c.fillMs, c.pixels, option + 1), r6app::kIdleWorldBudgetMs);
    }
  }
}

}  // namespace
