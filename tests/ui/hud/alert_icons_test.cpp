// The alert row on the recording renderer: placement left of the minimap's
// frame, hit boxes that touch without overlapping, the pulse, missing
// pictures, and no boxes at all without a minimap.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/look.h"
#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/recorded_quads.h"
#include "ui/hud/alert_icons.h"
#include "ui/kit/hud.h"

namespace {

using r6m::Box;

// Draws one frame of the row per call and sorts the result by program: shape draws are the glows,
// quads are the pictures. The hit boxes stay in the member until the next call.
class AlertIcons : public r6test::HudTest {
 protected:
  struct Drawn {
    int shapeDraws = 0;
    std::vector<r6test::Quad> quads;
  };
  Drawn Draw(const Box& anchor, const std::vector<std::string>& pictures, double now) {
    r6m::DrawAlertIcons(hud, 0, shaders, 804, anchor, pictures, boxes, now);
    const r6gfx::rec::Frame f = EndFrame();
    Drawn d;
    for (const r6gfx::rec::Draw& draw : f.draws) {
      if (draw.program.idx == shaders.shapesProgram.idx) ++d.shapeDraws;
    }
    d.quads = r6test::QuadsOf(f, hud, shaders);
    return d;
  }
  std::vector<Box> boxes;
};

TEST_F(AlertIcons, RowRunsLeftFromTheMinimapWithTouchingHitBoxes) {
  files["icons/atlas_alert.png"] = r6test::SolidPng(4, 4);
  files["icons/skill_alert.png"] = r6test::SolidPng(4, 4);
  Create(804);
  const float u = 804.f / 402;  // 2: the row's own unit without a desktop scale
  const Box anchor{600, 20, 180, 180};
  const Drawn d = Draw(anchor, {"atlas_alert", "skill_alert", "missing_alert"}, 0);
  ASSERT_EQ(boxes.size(), 3u) << "a missing picture still gets its box";
  EXPECT_EQ(d.shapeDraws, 3) << "and its glow";
  ASSERT_EQ(d.quads.size(), 2u);
  const float f = 24 * u;
  // With u = 2 the first icon is at 600 + 4 - 72 = 532, 144, and its box runs from 520 to 592. The
  // second box runs from 448 to 520. A margin of 6 units around a 24 unit icon makes the box as
  // wide as the step of 36, so neighbours meet exactly.
  for (size_t k = 0; k < 3; ++k) {
    const float x = anchor.x + 2 * u - 36 * u * float(k + 1);
    const float y = anchor.y + anchor.h - f - 4 * u;
    EXPECT_TRUE(r6test::BoxNear(boxes[k], Box{x - 6 * u, y - 6 * u, 36 * u, 36 * u}));
    if (k < 2) {
      EXPECT_TRUE(r6test::BoxNear(d.quads[k].box, Box{x, y, f, f}));
    }
  }
  EXPECT_EQ(d.quads[0].picture, "atlas_alert") << "the first alert is nearest the minimap";
  EXPECT_LT(boxes[0].x + boxes[0].w, anchor.x + 36 * u);
  for (size_t k = 1; k < 3; ++k) {
    EXPECT_FLOAT_EQ(boxes[k].x + boxes[k].w, boxes[k - 1].x) << "touching, not overlapping";
  }
  // The pulse: alpha 0.75 + 0.25 p with p = 0.5 + 0.5 sin(6 now).
  const struct {
    double now;
    float alpha;
  } pulses[] = {{0, 0.875f}, {M_PI / 12, 1.0f}, {M_PI / 4, 0.75f}};
  // The times hit the middle, the top and the bottom of the sine: 6 * pi / 12 is a quarter turn,
  // with p = 1, and 6 * pi / 4 is three quarters, with p = 0.
  for (const auto& c : pulses) {
    EXPECT_NEAR(Draw(anchor, {"atlas_alert"}, c.now).quads.at(0).alpha, c.alpha, 1e-4) << c.now;
  }
}

TEST_F(AlertIcons, DesktopUnitAndNothingWithoutAMinimap) {
  files["icons/atlas_alert.png"] = r6test::SolidPng(4, 4);
  Create(804);
  boxes = {Box{1, 1, 1, 1}};
  // An anchor of zero width stands for a missing minimap.
  Drawn d = Draw(Box{600, 20, 0, 180}, {"atlas_alert"}, 0);
  EXPECT_TRUE(boxes.empty()) << "no stale box can be pressed";
  EXPECT_EQ(d.shapeDraws, 0);
  EXPECT_TRUE(d.quads.empty());
  d = Draw(Box{600, 20, 180, 180}, {}, 0);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(d.shapeDraws, 0);
  // A desktop scale below 1 still gives a unit of 1.
  const struct {
    float point, unit;
  } units[] = {{0.5f, 1}, {1.5f, 1.5f}};
  for (const auto& c : units) {
    r6m::gDesktopPoint = c.point;
    // The boxes are 36 wide at scale 0.5 and 54 at 1.5, whatever the screen height.
    Draw(Box{600, 20, 180, 180}, {"atlas_alert"}, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FLOAT_EQ(boxes[0].w, 36 * c.unit) << c.point;
  }
  // The scale is a global that outlives the test. At 0 the unit comes from the screen height
  // again, as the row test expects.
  r6m::gDesktopPoint = 0;
}

}  // namespace
