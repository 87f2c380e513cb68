// The thin board on the recording renderer: the dark fill inside the frame,
// then the eight frame pieces stretched over the edges and corners, for the
// gold and the round-cornered board.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gfx/recording.h"
#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/recorded_quads.h"
#include "ui/layouts/thin_board.h"

namespace {

using r6m::Box;

constexpr uint16_t kView = 3;
constexpr float kScale = 1.5f;
const char* const kPieces[8] = {"line_top",       "line_bottom",     "line_left",
                                "line_right",     "corner_lefttop",  "corner_righttop",
                                "corner_leftbottom", "corner_rightbottom"};

class ThinBoard : public r6test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // Every piece of both boards is its own picture, so each quad names it.
    for (const char* kind : {"gold", "circle"}) {
      for (const char* piece : kPieces) {
        const std::string file = std::string(piece) + "_" + kind + ".png";
        files["ui/client/" + file] = r6test::SolidPng(4, 4);
      }
    }
    Create(720);
    hud.uiScale = kScale;
    for (const char* kind : {"gold", "circle"}) {
      for (const char* piece : kPieces) {
        const std::string name = std::string("pattern/thinboard") + kind + "/thinboard_" + piece +
                                 "_" + kind;
        hud.classicSprites[name] = {std::string(piece) + "_" + kind + ".png", 0, 0, 1, 1, 8, 8};
      }
    }
  }
};

TEST_F(ThinBoard, FillThenEightPiecesOverEdgesAndCorners) {
  const Box box{100, 50, 200, 80};
  struct Case {
    bool gold;
    const char* kind;
    float edge;   // c: the frame's width in units
    float alpha;  // the fill's
  };
  const Case cases[] = {{true, "gold", 16, 0.51f}, {false, "circle", 4, 0.6f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind);
    r6m::PcThinBoard(hud, kView, shaders, box, k.gold);
    const r6gfx::rec::Frame& frame = EndFrame();
    const float c = k.edge * kScale, x = box.x, y = box.y, w = box.w, h = box.h;
    // The fill is drawn first, under the frame.
    ASSERT_FALSE(frame.draws.empty());
    const r6gfx::rec::Draw& fill = frame.draws.front();
    ASSERT_EQ(fill.program.idx, shaders.shapesProgram.idx);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (uint32_t i = 0; i < fill.numVertices; ++i) {
      const float px = fill.attribute(i, r6gfx::Attrib::Position, 0);
      const float py = fill.attribute(i, r6gfx::Attrib::Position, 1);
      x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
      EXPECT_NEAR(fill.attribute(i, r6gfx::Attrib::Color0, 3), k.alpha, 0.003f);
      EXPECT_EQ(fill.attribute(i, r6gfx::Attrib::Color0, 0), 0.0f);
    }
    EXPECT_TRUE(r6test::BoxNear(Box{x0, y0, x1 - x0, y1 - y0},
                                Box{x + c / 2, y + c / 2, w - c, h - c}));
    const Box want[8] = {{x + c, y, w - 2 * c, c},     {x + c, y + h - c, w - 2 * c, c},
                         {x, y + c, c, h - 2 * c},     {x + w - c, y + c, c, h - 2 * c},
                         {x, y, c, c},                 {x + w - c, y, c, c},
                         {x, y + h - c, c, c},         {x + w - c, y + h - c, c, c}};
    const std::vector<r6test::Quad> quads = r6test::QuadsOf(frame, hud, shaders);
    ASSERT_EQ(quads.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
      SCOPED_TRACE(kPieces[i]);
      EXPECT_EQ(quads[i].picture, std::string(kPieces[i]) + "_" + k.kind + ".png");
      EXPECT_TRUE(r6test::BoxNear(quads[i].box, want[i]));
      EXPECT_FLOAT_EQ(quads[i].alpha, 1);
    }
  }
}

// On the desktop the pieces are the same sprites, not the kit's skins.
TEST_F(ThinBoard, DesktopScreenDrawsTheSamePieces) {
  r6m::gDesktopPoint = 1;
  r6m::PcThinBoard(hud, kView, shaders, Box{10, 10, 60, 30}, false);
  const std::vector<r6test::Quad> quads = r6test::QuadsOf(EndFrame(), hud, shaders);
  ASSERT_EQ(quads.size(), 8u);
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(quads[i].picture, std::string(kPieces[i]) + "_circle.png");
  }
}

}  // namespace
