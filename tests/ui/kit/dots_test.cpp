// Dots on the real rasteriser (Mesa's llvmpipe, headless): each is the disc
// of pixels whose centres lie within its radius of its centre, in its colour,
// and nothing else.
#include "ui/kit/dots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gfx/readback.h"
#include "tests/gfx/draw_test_support.h"

namespace {

using r6m::Dots;
using r6m::Paint;

struct Dot {
  float cx, cy, r;
};

TEST(DotsOnOpenGl, EachPaintsThePixelsWhoseCentresLieWithinItsRadius) {
  constexpr uint16_t kSize = 96;
  std::string error;
  if (!r6test::StartOpenGl(kSize, error)) GTEST_SKIP() << "no headless OpenGL context: " << error;
  const r6test::RendererStop stop;
  const r6gfx::ProgramHandle program = r6gfx::loadProgram("vs_dot", "fs_dot", error);
  ASSERT_TRUE(r6gfx::isValid(program)) << error;
  // The minimap's marks at HUD scales 1 to 2.75, and larger ones, at
  // whole, half and odd fractional places.
  const Dot dots[] = {{10, 10, 2},         {25.5f, 10.5f, 2.5f}, {40.3f, 11.7f, 3.75f},
                      {60.25f, 12, 5.5f},  {80.6f, 14.1f, 8},    {15.5f, 40, 1.5f},
                      {40.1f, 45.9f, 11},  {75, 60.5f, 17.25f},  {20.7f, 75.2f, 6}};
  Dots batch;
  for (const Dot& d : dots) batch.Add(d.cx, d.cy, d.r, Paint{0xFF8040, 1});
  batch.Add(50, 85, 0, Paint{0xFFFFFF, 1});  // no radius: nothing
  r6gfx::setViewClear(0, r6gfx::kClearColor | r6gfx::kClearDepth, 0x000000FF);
  ASSERT_TRUE(batch.Flush(0, program));
  r6gfx::frame();
  std::vector<uint8_t> rgba;
  uint32_t w = 0, h = 0;
  ASSERT_TRUE(r6gfx::readBackBuffer(rgba, w, h, error)) << error;
  ASSERT_EQ(w, kSize);
  int painted = 0, wrong = 0;
  for (uint32_t y = 0; y < h && wrong <= 8; ++y) {
    for (uint32_t x = 0; x < w && wrong <= 8; ++x) {
      bool inside = false, edge = false;
      for (const Dot& d : dots) {
        const float dx = float(x) + 0.5f - d.cx, dy = float(y) + 0.5f - d.cy;
        const float far = std::sqrt(dx * dx + dy * dy) - d.r;
        inside = inside || far <= 0;
        edge = edge || std::fabs(far) < 0.02f;  // too close to call in floats
      }
      if (edge) continue;
      const uint8_t* p = &rgba[(size_t(y) * w + x) * 4];  // red, green, blue, alpha
      const bool lit = p[0] != 0 || p[1] != 0 || p[2] != 0;
      if (lit && !(p[0] == 0xFF && p[1] == 0x80 && p[2] == 0x40)) {
        ++wrong;
        ADD_FAILURE() << "pixel " << x << ", " << y << " in another colour";
      }
      if (lit != inside) {
        ++wrong;
        ADD_FAILURE() << "pixel " << x << ", " << y << (inside ? " left out" : " painted");
      }
      painted += lit;
    }
  }
  EXPECT_EQ(wrong, 0);
  if (wrong == 0) {
    EXPECT_GT(painted, 1500);
  }
  r6gfx::destroy(program);
}

}  // namespace
