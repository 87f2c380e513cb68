// The temple dial's pie in the minimap's design look, vertex by vertex on
// the recording renderer against a Python reference: starts at the top,
// grows clockwise, ends exactly at its fraction, and is absent at 0.004.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "minimap_art.h"
#include "tests/support/run_process.h"
#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/recorded_quads.h"
#include "ui/hud/minimap.h"

namespace {

const std::string kPieOracle = std::string(R6M_TEST_SOURCE_DIR) + "/dial_pie_oracle.py";

// Collects what the renderer recorded for one picture, so that the pie can be compared as a plain
// vertex list.
class DialPie : public r6test::HudTest {
 protected:
  // The vertices of the draws showing a picture: x, y, u, v each.
  std::vector<std::array<float, 4>> VerticesWith(const r6gfx::rec::Frame& f, uint16_t texture) {
    std::vector<std::array<float, 4>> out;
    for (const r6gfx::rec::Draw& d : f.draws) {
      // The program is compared first, so the texture slot is read only for textured quads; other
      // draws may have none bound.
      if (d.program.idx != shaders.quadProgram.idx || d.texture(0)->texture.idx != texture) {
        continue;
      }
      for (uint32_t i = 0; i < d.numVertices; ++i) {
        out.push_back({d.attribute(i, r6gfx::Attrib::Position, 0),
                       d.attribute(i, r6gfx::Attrib::Position, 1),
                       d.attribute(i, r6gfx::Attrib::TexCoord0, 0),
                       d.attribute(i, r6gfx::Attrib::TexCoord0, 1)});
      }
    }
    return out;
  }
};

TEST_F(DialPie, FanFollowsTheReference) {
  r6test::AddMinimapDesignArt(files);
  Create();
  const uint16_t arc = hud.Icon("ui/hud/zodiac_arc").texture;
  // The values straddle the cutoff at 0.004, and 1.7 asks for more than a full turn.
  const float fractions[] = {0.004f, 0.0041f, 0.0166f, 0.3f, 0.5f, 0.999f, 1.0f, 1.7f};
  for (float t : fractions) {
    // View, look and boxes are made anew for each fraction, so nothing carries over from the one
    // before.
    r6m::MinimapView v;
    v.open = true;
    v.dial.shown = v.dial.expanded = true;
    v.dial.timeLeft = t;
    v.dial.signIndex = 3;
    r6m::MinimapButtons b;
    r6m::MinimapLook look;
    r6m::MinimapSide side;
    r6m::DrawMinimap(hud, 0, shaders, 1280, 804, v, b, look, side);
    const r6gfx::rec::Frame f = EndFrame();
    // The reference gets the centre and half width of the dial as it was really drawn, so this
    // test does not depend on where the layout puts it.
    const std::vector<r6test::Quad> dial =
        r6test::QuadsWith(r6test::QuadsOf(f, hud, shaders), "ui/hud/zodiac_dial");
    ASSERT_EQ(dial.size(), 1u) << t;
    const r6m::Box& box = dial[0].box;
    char question[128];
    // Nine significant digits carry a float through text unchanged, so the reference judges 0.0041
    // against the cutoff by the same value.
    std::snprintf(question, sizeof question, "%.6f %.6f %.6f %.9g\n",
                  double(box.x + box.w / 2), double(box.y + box.h / 2), double(box.w / 2),
                  double(t));
    const r6test::ProcessResult r = r6test::RunPython(kPieOracle, {}, question);
    ASSERT_EQ(r.exitCode, 0);
    std::vector<std::array<float, 4>> want;
    std::istringstream in(r.out);
    // A pie that is not drawn yields "end" at once, leaving an empty list to match no vertices.
    for (std::string line; std::getline(in, line) && line != "end";) {
      std::array<float, 4> p{};
      ASSERT_EQ(std::sscanf(line.c_str(), "%f %f %f %f", &p[0], &p[1], &p[2], &p[3]), 4);
      want.push_back(p);
    }
    const std::vector<std::array<float, 4>> got = VerticesWith(f, arc);
    SCOPED_TRACE(t);
    // Equal sizes must be certain before the loop indexes both lists. Positions may differ by 2e-3
    // pixels, texture coordinates by 1e-4.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i][0], want[i][0], 2e-3) << i;
      EXPECT_NEAR(got[i][1], want[i][1], 2e-3) << i;
      EXPECT_NEAR(got[i][2], want[i][2], 1e-4) << i;
      EXPECT_NEAR(got[i][3], want[i][3], 1e-4) << i;
    }
  }
}

}  // namespace
