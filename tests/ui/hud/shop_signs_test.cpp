// The shop signs on the recording renderer: board sizes by style and title,
// the rounded corner, one box per sign in order, the three sprite pieces,
// and every title over every board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gfx/recording.h"
#include "tests/ui/hud/draw_span.h"
#include "tests/ui/kit/hud_fixture.h"
#include "ui/hud/shop_signs.h"

namespace {

using r6m::Box;
using r6m::ShopSign;
using r6test::Span;

constexpr uint16_t kSignView = 2;
constexpr float kSignScale = 1.5f;

void ExpectBox(const Box& got, const Box& want, const std::string& what) {
  EXPECT_FLOAT_EQ(got.x, want.x) << what;
  EXPECT_FLOAT_EQ(got.y, want.y) << what;
  EXPECT_FLOAT_EQ(got.w, want.w) << what;
  EXPECT_FLOAT_EQ(got.h, want.h) << what;
}

class ShopSignsDraw : public r6test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    files["ui/client/l.png"] = r6test::SolidPng(3, 4);
    files["ui/client/m.png"] = r6test::SolidPng(5, 4);
    files["ui/client/r.png"] = r6test::SolidPng(7, 4);
    Create(720);
    hud.uiScale = kSignScale;
    // Style 3 has the whole set; style 4 only its left piece.
    hud.classicSprites["shopsign/3_left"] = {"l.png", 0, 0, 1, 1, 48, 64};
    hud.classicSprites["shopsign/3_mid"] = {"m.png", 0, 0, 1, 1, 64, 64};
    hud.classicSprites["shopsign/3_right"] = {"r.png", 0, 0, 1, 1, 48, 64};
    hud.classicSprites["shopsign/4_left"] = {"l.png", 0, 0, 1, 1, 48, 64};
  }
  uint16_t Texture(const char* file) {
    return hud.PictureOf(hud.classicSprites[std::string("shopsign/3_") + file]).texture;
  }
  // The quad draws of the three pieces, in submit order, as 'l', 'm', 'r'.
  std::string Pieces(const r6gfx::rec::Frame& f, std::vector<Box>* spans = nullptr) {
    std::string order;
    const uint16_t l = Texture("left"), m = Texture("mid"), r = Texture("right");
    for (const r6gfx::rec::Draw* d : f.drawsIn(kSignView)) {
      const r6gfx::rec::TextureBinding* t = d->texture(0);
      if (!t) continue;
      const uint16_t id = t->texture.idx;
      const char piece = id == l ? 'l' : id == m ? 'm' : id == r ? 'r' : 0;
      if (!piece) continue;
      order += piece;
      if (spans) spans->push_back(Span(*d));
    }
    return order;
  }
};

TEST_F(ShopSignsDraw, AnEmptyListDrawsNothingAndEmptiesTheBoxes) {
  std::vector<Box> boxes(3, Box{1, 2, 3, 4});
  r6m::DrawShopSigns(hud, kSignView, shaders, {}, boxes);
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(EndFrame().drawsIn(kSignView).empty());
}

// Sprite boards are 120 + 6 per character wide (120 at least) and 40 high;
// plain ones the title's width + 56 (60 at least) and 34 high. Only the
// corner is rounded, halves away from zero.
TEST_F(ShopSignsDraw, BoxesFollowTheStyleAndTheTitleOnePerSignInOrder) {
  struct Case {
    const char* what;
    ShopSign sign;
    float width, height;  // design units; width < 0: the plain board's text rule
  };
  const std::u32string longTitle(20, U'W');
  const Case cases[] = {
      {"sprite board, one character", {200, 100, U"A", 3}, 126, 40},
      {"sprite board, no title keeps 120", {200, 100, U"", 3}, 120, 40},
      {"sprite board, twenty characters", {300, 300, longTitle, 3}, 240, 40},
      {"a left piece alone is a sprite board", {200, 100, U"AB", 4}, 132, 40},
      {"corner half rounds away from zero", {50, 10, U"A", 3}, 126, 40},
      {"plain board by the title", {400, 200, U"Tienda de Ana", 0}, -1, 34},
      {"plain board, no title keeps 60", {400, 200, U"", 0}, 60, 34},
      {"a style without sprites is plain", {400, 200, U"Tienda de Ana", 7}, -1, 34},
      {"a negative style is plain", {400, 200, U"Tienda de Ana", -2}, -1, 34},
  };
  std::vector<ShopSign> signs;
  for (const Case& c : cases) signs.push_back(c.sign);
  std::vector<Box> boxes(1, Box{9, 9, 9, 9});
  r6m::DrawShopSigns(hud, kSignView, shaders, signs, boxes);
  ASSERT_EQ(boxes.size(), signs.size());
  for (size_t i = 0; i < signs.size(); ++i) {
    const Case& c = cases[i];
    const float text = hud.Width(hud.clientFont, c.sign.text);
    const float w = c.width >= 0 ? c.width : std::max(text / kSignScale + 56, 60.0f);
    const float h = c.height;
    const Box want{std::round(c.sign.x - w * kSignScale / 2), std::round(c.sign.y - h * kSignScale / 2),
                   w * kSignScale, h * kSignScale};
    ExpectBox(boxes[i], want, c.what);
  }
  // 50 - 126 * 1.5 / 2 = -44.5 and 10 - 40 * 1.5 / 2 = -20: the corner is (-45, -20).
  EXPECT_FLOAT_EQ(boxes[4].x, -45);
  // 200 - 94.5 = 105.5 rounds up, and the width stays unrounded.
  EXPECT_FLOAT_EQ(boxes[0].x, 106);
  EXPECT_FLOAT_EQ(boxes[0].w, 189);
}

TEST_F(ShopSignsDraw, TheSignBoardStretchesItsThreePiecesAndShortBoxesOverlapTheCaps) {
  struct Case {
    const char* what;
    Box box;
    std::vector<Box> pieces;  // left, middle, right
  };
  const Case cases[] = {
      {"wide", {10, 20, 200, 64}, {{10, 20, 48, 64}, {58, 20, 104, 64}, {162, 20, 48, 64}}},
      {"caps follow the height", {0, 0, 100, 32},
       {{0, 0, 24, 32}, {24, 0, 52, 32}, {76, 0, 24, 32}}},
      {"narrower than two caps", {10, 20, 50, 64},
       {{10, 20, 48, 64}, {58, 20, 0, 64}, {12, 20, 48, 64}}},
  };
  for (const Case& c : cases) {
    r6m::DrawSignBoard(hud, kSignView, shaders, c.box, 3);
    std::vector<Box> spans;
    const std::string order = Pieces(EndFrame(), &spans);
    // A zero-wide middle may leave no quad at all; the caps still come in order.
    const bool middle = order == "lmr";
    EXPECT_TRUE(middle || (c.pieces[1].w == 0 && order == "lr")) << c.what << ": " << order;
    ExpectBox(spans.front(), c.pieces[0], std::string(c.what) + " left");
    ExpectBox(spans.back(), c.pieces[2], std::string(c.what) + " right");
    if (middle) ExpectBox(spans[1], c.pieces[1], std::string(c.what) + " middle");
  }
  // No sprites for the style: the thin panel, none of the pieces.
  r6m::DrawSignBoard(hud, kSignView, shaders, {10, 20, 200, 64}, 0);
  const r6gfx::rec::Frame& plain = EndFrame();
  EXPECT_EQ(Pieces(plain), "");
  EXPECT_FALSE(plain.drawsIn(kSignView).empty());
}

TEST_F(ShopSignsDraw, EveryTitleLiesOverEveryBoardCentredOnItsSign) {
  const std::vector<ShopSign> signs = {{150, 100, U"AAAA", 3}, {150, 100, U"BBBBBBBB", 0},
                                       {500, 300, U"CC", 3}};
  std::vector<Box> boxes;
  r6m::DrawShopSigns(hud, kSignView, shaders, signs, boxes);
  const r6gfx::rec::Frame& f = EndFrame();
  uint32_t lastBoard = 0, firstText = UINT32_MAX;
  std::vector<Box> texts;
  for (const r6gfx::rec::Draw* d : f.drawsIn(kSignView)) {
    if (d->program.idx == shaders.textProgram.idx) {
      firstText = std::min(firstText, d->submitIndex);
      texts.push_back(Span(*d));
    } else {
      lastBoard = std::max(lastBoard, d->submitIndex);
    }
  }
  ASSERT_FALSE(texts.empty());
  EXPECT_LT(lastBoard, firstText) << "the titles are flushed once, after the last board";
  // A title alone: its glyphs sit around its sign's point.
  r6m::DrawShopSigns(hud, kSignView, shaders, {{500, 300, U"CC", 3}}, boxes);
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const r6gfx::rec::Draw* d : EndFrame().drawsIn(kSignView)) {
    if (d->program.idx != shaders.textProgram.idx) continue;
    const Box b = Span(*d);
    x0 = std::min(x0, b.x), y0 = std::min(y0, b.y);
    x1 = std::max(x1, b.x + b.w), y1 = std::max(y1, b.y + b.h);
  }
  const float tolerance = 3 * kSignScale;
  EXPECT_NEAR((x0 + x1) / 2, 500, tolerance);
  EXPECT_NEAR((y0 + y1) / 2, 300, tolerance);
}

}  // namespace
