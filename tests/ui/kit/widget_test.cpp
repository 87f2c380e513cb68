// The widget kit on the recording renderer: which look is taken, which
// pictures and rectangles each widget submits, sizes without sprites, thumb
// minima, clamps, the hover sprite of wide buttons and the label colours.
#include <gtest/gtest.h>

#include <cmath>

#include "hud_fixture.h"
#include "recorded_quads.h"
#include "widget_art.h"

namespace {

using r6gfx::rec::Draw;
using r6m::Box;
using r6test::Quad;
using r6test::BoxNear;

// Expected boxes multiply design sizes by this, while the positions passed in are already pixels:
// a 32-unit edge at x 10 ends at 10 + 32 * 2 = 74.
constexpr float kS = 2;  // the UI scale of these tests

// Fixture with the art of both looks. A test calls Screen() to build the HUD for a look, draws a
// widget, then reads back the quads, the queued label vertices or the shape batch.
class Widgets : public r6test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    r6test::AddKitArt(files);
    r6test::AddClassicArt(files);
    r6gfx::setViewMode(0, r6gfx::ViewMode::Sequential);  // as the HUD views draw
  }

  // Touch screen (kit look when the panel exists), or a desktop with or
  // without the new look; the UI scale is 2 either way.
  void Screen(bool desktop, bool newLook = false) {
    // Tests switch screens several times, so the previous HUD goes first. The globals are set
    // before Create(), and changes to the files map also take a new Screen() call to show.
    hud.Destroy();
    r6m::gDesktopPoint = desktop ? kS : 0;
    r6m::gNewLook = newLook;
    Create(420 * kS);
    ASSERT_FLOAT_EQ(hud.uiScale, kS);
  }

  // The textured quads of the frame, in order.
  std::vector<Quad> Quads() { return r6test::QuadsOf(EndFrame(), hud, shaders); }

  // The quads drawn with one picture.
  std::vector<Quad> Of(const std::vector<Quad>& quads, const std::string& picture) {
    return r6test::QuadsWith(quads, picture);
  }

  // The uv rectangle of a sprite of the classic sheet.
  std::array<float, 4> Uv(const std::string& sprite) const {
    // at() throws for an unknown name, so a misspelt sprite fails the test instead of comparing
    // with zeros.
    const r6m::Hud::Sprite& s = hud.classicSprites.at(sprite);
    return {s.uMin, s.vMin, s.uMax, s.vMax};
  }

  // Both rectangles are in the order left, top, right, bottom, as Uv() returns them.
  static void ExpectUv(const Quad& q, std::array<float, 4> uv) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(q.uv[i], uv[i], 1e-5f) << q.picture << " uv " << i;
  }

  // Colours of the label glyphs queued in the client font (shadows left out).
  std::set<uint32_t> LabelColours() {
    std::set<uint32_t> colours;
    for (const auto& v : hud.fonts[hud.clientFont]->vertices) {
      const uint32_t abgr = v.abgr;
      // Shadows are recognised by their black colour, so a label that is itself black would be
      // left out too.
      if ((abgr & 0xFFFFFF) == 0) continue;
      // Swaps red and blue to get the 0xRRGGBB form that callers pass: 0xFFD6F1FF in a vertex
      // becomes 0xFFF1D6. The vertices stay queued until a test clears them, so colours of earlier
      // labels would be counted as well.
      colours.insert((abgr & 0xFF) << 16 | (abgr & 0xFF00) | (abgr >> 16 & 0xFF));
    }
    return colours;
  }
};

TEST_F(Widgets, TheLookFollowsTheScreenTheOptionAndThePanel) {
  struct Case {
    bool desktop, newLook, panel;
    bool kit;
    float alpha;
  };
  // The kit look needs its panel picture and either a touch screen or the new-look option. Only
  // the desktop with the new look is drawn at alpha 0.84.
  const Case cases[] = {
      {false, false, true, true, 1},
      {false, true, true, true, 1},
      {false, false, false, false, 1},
      {true, false, true, false, 1},  // classic even with the panel
      {true, true, true, true, 0.84f},
      {true, true, false, false, 1},
  };
  // A copy, because the cases without a panel erase the file and later ones need it back.
  const r6test::Bytes panel = files["ui/hud/win_panel.png"];
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.desktop << c.newLook << c.panel);
    if (c.panel) {
      files["ui/hud/win_panel.png"] = panel;
    } else {
      files.erase("ui/hud/win_panel.png");
    }
    Screen(c.desktop, c.newLook);
    hud.ClientBoard(0, shaders, Box{10, 10, 200, 150}, false, false);
    // Quads() ends the frame, so each call returns what was drawn since the one before. Bare calls
    // elsewhere drop quads that the next check must not see.
    const std::vector<Quad> quads = Quads();
    ASSERT_FALSE(quads.empty());
    if (c.kit) {
      EXPECT_EQ(Of(quads, "ui/hud/win_panel").size(), 9u);
      EXPECT_FLOAT_EQ(quads[0].alpha, c.alpha);
      EXPECT_TRUE(BoxNear(quads[0].box, Box{10, 10, 16 * kS, 16 * kS}));
      // A corner covers 16 of the panel's 64 texels, hence 0.25, and is drawn 16 design units, or
      // 32 pixels, wide.
      ExpectUv(quads[0], {0, 0, 0.25f, 0.25f});
    } else {
      EXPECT_TRUE(Of(quads, "ui/hud/win_panel").empty());
      EXPECT_EQ(Of(quads, "classic/board_line_top.png").size(), 1u);
    }
  }
}

TEST_F(Widgets, KitBoardsAreNineSlicesOfTheirPanel) {
  Screen(false);
  hud.ClientBoard(0, shaders, Box{0, 0, 100, 80}, true, true);
  const std::vector<Quad> quads = Of(Quads(), "ui/hud/win_panel_thin");
  ASSERT_EQ(quads.size(), 9u);
  EXPECT_TRUE(BoxNear(quads[0].box, Box{0, 0, 8 * kS, 8 * kS}));
  // The slices run row by row: 0 is the top left corner, 4 the centre and 8 the bottom right.
  // Corners of 16 pixels put the last one at 84, 64.
  EXPECT_TRUE(BoxNear(quads[8].box, Box{100 - 8 * kS, 80 - 8 * kS, 8 * kS, 8 * kS}));
  EXPECT_FLOAT_EQ(quads[4].alpha, 1);
}

TEST_F(Widgets, ClassicBoardsTileWholePicturesAndStretchSheetCells) {
  Screen(true);
  const Box box{10, 20, 300, 200};
  // The board's edges are 32 design units thick, which is 64 pixels here.
  const float c = 32 * kS;
  hud.ClientBoard(0, shaders, box, false, true);
  const std::vector<Quad> quads = Quads();
  // The base repeats in both directions over the inside.
  const std::vector<Quad> base = Of(quads, "classic/board_base.png");
  ASSERT_EQ(base.size(), 1u);
  EXPECT_TRUE(BoxNear(base[0].box, Box{10 + c, 20 + c, 300 - 2 * c, 200 - 2 * c}));
  // One quad repeats its picture through uvs above 1. The inside is 172 x 72 pixels and a tile 32,
  // so the uvs end at 5.375 and 2.25.
  ExpectUv(base[0], {0, 0, (300 - 2 * c) / (16 * kS), (200 - 2 * c) / (16 * kS)});
  // An edge repeats along its length, half a texel inside across it.
  const std::vector<Quad> top = Of(quads, "classic/board_line_top.png");
  ASSERT_EQ(top.size(), 1u);
  EXPECT_TRUE(BoxNear(top[0].box, Box{10 + c, 20, 300 - 2 * c, c}));
  // With a repeating texture, filtering at v 0 would mix in the row from the opposite side, so v
  // stays half a texel, 0.5 / 32, from both ends. Along the edge the picture repeats 172 / 64 =
  // 2.6875 times.
  ExpectUv(top[0], {0, 0.5f / 32, (300 - 2 * c) / (32 * kS), 1 - 0.5f / 32});
  EXPECT_TRUE(BoxNear(Of(quads, "classic/board_line_bottom.png").at(0).box,
                      Box{10 + c, 20 + 200 - c, 300 - 2 * c, c}));
  EXPECT_TRUE(BoxNear(Of(quads, "classic/board_line_right.png").at(0).box,
                      Box{10 + 300 - c, 20 + c, c, 200 - 2 * c}));
  const std::vector<Quad> left = Of(quads, "classic/board_line_left.png");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_TRUE(BoxNear(left[0].box, Box{10, 20 + c, c, 200 - 2 * c}));
  ExpectUv(left[0], {0.5f / 32, 0, 1 - 0.5f / 32, (200 - 2 * c) / (32 * kS)});
  // Corners are cells of one sheet, stretched.
  const std::vector<Quad> corners = Of(quads, "classic/board_corners.png");
  ASSERT_EQ(corners.size(), 4u);
  // The corners come in the order left top, right top, left bottom, right bottom, so the last one
  // starts at 310 - 64 = 246 and 220 - 64 = 156.
  EXPECT_TRUE(BoxNear(corners[3].box, Box{10 + 300 - c, 20 + 200 - c, c, c}));
  ExpectUv(corners[3], Uv("pattern/board_corner_rightbottom"));
}

TEST_F(Widgets, AFilledThinBoardDrawsItsShadeBeforeItsEdges) {
  Screen(true);
  hud.ClientBoard(0, shaders, Box{0, 0, 100, 80}, true, true);
  // The raw frame is read because the shade has no texture and would be missing from Quads(). The
  // reference holds for this one frame.
  const r6gfx::rec::Frame& frame = EndFrame();
  ASSERT_FALSE(frame.draws.empty());
  const Draw& shade = frame.draws[0];
  EXPECT_EQ(shade.program.idx, shaders.shapesProgram.idx);
  // One rectangle inside the 16-pixel edges, black at alpha 0.51.
  float minX = 1e9, maxX = -1e9;
  for (uint32_t i = 0; i < shade.numVertices; ++i) {
    minX = std::min(minX, shade.attribute(i, r6gfx::Attrib::Position, 0));
    maxX = std::max(maxX, shade.attribute(i, r6gfx::Attrib::Position, 0));
    // Colours are stored in bytes, so alpha may be off by half a step: 0.51 * 255 = 130.05 is kept
    // as 130.
    EXPECT_NEAR(shade.attribute(i, r6gfx::Attrib::Color0, 3), 0.51f, 0.5f / 255);
    EXPECT_EQ(shade.attribute(i, r6gfx::Attrib::Color0, 0), 0);
  }
  EXPECT_FLOAT_EQ(minX, 16 * kS);
  // Thin edges take 32 pixels on each side, which leaves the shade x 32 to 68 of the 100.
  EXPECT_FLOAT_EQ(maxX, 100 - 16 * kS);
  // More draws must follow the shade; drawn after the edges it would darken them.
  EXPECT_GT(frame.draws.size(), 1u);
}

TEST_F(Widgets, ButtonsPickTheirPictureByState) {
  struct Case {
    bool enabled, pressed;
    const char* kit;
    const char* classic;
  };
  // Disabled wins over pressed. The classic sheet has no picture of its own for a disabled button
  // and uses "_03" for both states.
  const Case cases[] = {
      {true, false, "ui/hud/win_button", "public/btn_01"},
      {true, true, "ui/hud/win_button_pressed", "public/btn_03"},
      {false, false, "ui/hud/win_button_disabled", "public/btn_03"},
      {false, true, "ui/hud/win_button_disabled", "public/btn_03"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kit);
    Screen(false);
    // The empty label leaves nothing but the button's picture in the frame, so all the quads can
    // be checked against one name.
    const Box kit = hud.ClientButton(0, shaders, "public/btn", 5, 6, U"", c.enabled, c.pressed);
    EXPECT_TRUE(BoxNear(kit, Box{5, 6, 60 * kS, 20 * kS}));  // the classic sprite's size
    const std::vector<Quad> nine = Quads();
    ASSERT_FALSE(nine.empty());
    EXPECT_EQ(Of(nine, c.kit).size(), nine.size());
    // Three slices of fixed height: caps of min(0.3 w, h 14/36).
    EXPECT_FLOAT_EQ(nine[0].box.w, std::min(0.3f * kit.w, kit.h * 14 / 36));
    // The box is 120 x 40 pixels, so the cap is min(36, 15.56) = 15.56 wide, while its uv still
    // ends at the picture's 7-texel cap.
    EXPECT_NEAR(nine[0].uv[2], 7.0f / 48, 1e-6f);

    Screen(true);
    const Box classic = hud.ClientButton(0, shaders, "public/btn", 5, 6, U"", c.enabled, c.pressed);
    EXPECT_TRUE(BoxNear(classic, Box{5, 6, 60 * kS, 20 * kS}));
    const std::vector<Quad> quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    ExpectUv(quads[0], Uv(c.classic));
  }
}

TEST_F(Widgets, ButtonsWithoutSprites) {
  Screen(false);
  // The kit look can draw a button without a classic sprite and falls back to 61 x 21 design
  // pixels. The wide form keeps the width it was given and takes the height of 21.
  EXPECT_TRUE(BoxNear(hud.ClientButton(0, shaders, "none", 1, 2, U"Ok", true, false),
                      Box{1, 2, 61 * kS, 21 * kS}));
  EXPECT_TRUE(BoxNear(hud.ClientButtonWide(0, shaders, "none", 1, 2, 80, U"Ok", true, false),
                      Box{1, 2, 80 * kS, 21 * kS}));
  Quads();
  Screen(true);
  // The kit buttons above queued their labels here; they must go, or the check for no label below
  // would fail.
  hud.fonts[hud.clientFont]->vertices.clear();
  EXPECT_TRUE(BoxNear(hud.ClientButton(0, shaders, "none", 1, 2, U"Ok", true, false), Box{}));
  EXPECT_TRUE(
      BoxNear(hud.ClientButtonWide(0, shaders, "none", 1, 2, 80, U"Ok", true, false), Box{}));
  EXPECT_TRUE(Quads().empty());
  EXPECT_TRUE(hud.fonts[hud.clientFont]->vertices.empty());  // no label without its button
  // A pressed button whose "_03" sprite is missing has no box either.
  files["ui/pc/sprites.txt"] = r6test::Text("only_01 classic/buttons.png 0 0 60 20 64 64\n");
  // The sheet now lists "only_01" alone, and a new screen is needed for it to count. The pressed
  // button asks for "only_03" and gets an empty box.
  Screen(true);
  EXPECT_TRUE(BoxNear(hud.ClientButton(0, shaders, "only", 1, 2, U"", true, true), Box{}));
}

TEST_F(Widgets, AWideButtonNoWiderThanItsSpriteIsAPlainButton) {
  for (bool desktop : {false, true}) {
    SCOPED_TRACE(desktop);
    Screen(desktop);
    // 60 design pixels of sprite plus half a pixel.
    const Box plain = hud.ClientButton(0, shaders, "public/btn", 3, 4, U"A", true, false);
    // Quads and colours of the plain button are kept for comparison, then the queue is cleared so
    // that the colours read later come from the wide button alone.
    const std::vector<Quad> plainQuads = Quads();
    const std::set<uint32_t> plainColours = LabelColours();
    hud.fonts[hud.clientFont]->vertices.clear();
    // 60.5 is exactly half a design pixel over the sprite's 60 and still counts as plain, so the
    // returned box is 120 pixels wide, not 121.
    const Box wide = hud.ClientButtonWide(0, shaders, "public/btn", 3, 4, 60.5f, U"A", true, false);
    const std::vector<Quad> wideQuads = Quads();
    EXPECT_TRUE(BoxNear(plain, wide));
    ASSERT_EQ(plainQuads.size(), wideQuads.size());
    for (size_t i = 0; i < plainQuads.size(); ++i) {
      EXPECT_EQ(plainQuads[i].picture, wideQuads[i].picture);
      EXPECT_TRUE(BoxNear(plainQuads[i].box, wideQuads[i].box));
    }
    EXPECT_EQ(LabelColours(), plainColours);
    hud.fonts[hud.clientFont]->vertices.clear();
    // At 61 the limit is passed, and the box takes the requested width: 122 pixels by the sprite's
    // 40.
    EXPECT_TRUE(BoxNear(hud.ClientButtonWide(0, shaders, "public/btn", 3, 4, 61, U"A", true, false),
                        Box{3, 4, 61 * kS, 20 * kS}));
    Quads();
  }
  // Without a sprite the natural width is 60.5 design pixels.
  Screen(false);
  // At the limit the plain fallback of 61 x 21 is returned, half a unit wider than asked. Just
  // above it, 60.6 is taken as given and makes 121.2 pixels.
  EXPECT_TRUE(BoxNear(hud.ClientButtonWide(0, shaders, "none", 0, 0, 60.5f, U"", true, false),
                      Box{0, 0, 61 * kS, 21 * kS}));
  EXPECT_TRUE(BoxNear(hud.ClientButtonWide(0, shaders, "none", 0, 0, 60.6f, U"", true, false),
                      Box{0, 0, 60.6f * kS, 21 * kS}));
}

TEST_F(Widgets, WideClassicButtonsAreThreeSlices) {
  Screen(true);
  const Box box = hud.ClientButtonWide(0, shaders, "public/btn", 10, 10, 150, U"", true, false);
  const std::vector<Quad> quads = Quads();
  ASSERT_EQ(quads.size(), 3u);
  const auto uv = Uv("public/btn_01");
  const float cap = 10;  // min(60 / 3, 10)
  // A cap is 10 of the sprite's 60 texels, so it takes one sixth of the uv range at either end.
  const float u1 = uv[0] + (uv[2] - uv[0]) * cap / 60, u2 = uv[2] - (uv[2] - uv[0]) * cap / 60;
  EXPECT_TRUE(BoxNear(quads[0].box, Box{10, 10, cap * kS, 20 * kS}));
  ExpectUv(quads[0], {uv[0], uv[1], u1, uv[3]});
  // The caps keep their scale and the middle takes the stretch: 300 pixels less two caps of 20
  // leave 260 for 40 texels.
  EXPECT_TRUE(BoxNear(quads[1].box, Box{10 + cap * kS, 10, box.w - 2 * cap * kS, 20 * kS}));
  ExpectUv(quads[1], {u1, uv[1], u2, uv[3]});
  EXPECT_TRUE(BoxNear(quads[2].box, Box{10 + box.w - cap * kS, 10, cap * kS, 20 * kS}));
  ExpectUv(quads[2], {u2, uv[1], uv[2], uv[3]});
}

TEST_F(Widgets, WideClassicButtonsShowTheirHoverSpriteUnderThePointer) {
  struct Case {
    bool enabled, pressed, pointerDown, hot;
    const char* sprite;
    bool hover;
  };
  // Hover needs an enabled button that is not already pressed and whose box is the hot one. With
  // the pointer down it shows the pressed sprite yet still counts as hover.
  const Case cases[] = {
      {true, false, false, true, "public/btn_02", true},
      {true, false, true, true, "public/btn_03", true},
      {true, false, false, false, "public/btn_01", false},
      {false, false, false, true, "public/btn_03", false},  // never for a disabled button
      {true, true, false, true, "public/btn_03", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    Screen(true);
    // The hot box has to be the button's own box in pixels, 300 x 40 at 10, 10; the pointer at 50,
    // 20 lies inside it.
    const Box box{10, 10, 150 * kS, 20 * kS};
    hud.pointerX = 50, hud.pointerY = 20;
    hud.pointerDown = c.pointerDown;
    hud.hotBox = c.hot ? box : Box{};
    // Cleared first, so that a true value afterwards can come from this button alone.
    hud.hoverDrawn = false;
    hud.ClientButtonWide(0, shaders, "public/btn", 10, 10, 150, U"", c.enabled, c.pressed);
    const std::vector<Quad> quads = Quads();
    ASSERT_EQ(quads.size(), 3u);
    // The three sprites are stacked in one sheet at rows 0, 20 and 40, so the top v is enough to
    // tell them apart.
    EXPECT_NEAR(quads[0].uv[1], Uv(c.sprite)[1], 1e-6f);
    EXPECT_EQ(hud.hoverDrawn, c.hover);
  }
}

TEST_F(Widgets, LabelsAreCentredInTheColoursOfTheLookAndState) {
  struct Case {
    bool desktop, enabled;
    uint32_t colour;
  };
  const Case cases[] = {{false, true, 0xFFF1D6},
                        {false, false, 0x8A7A66},
                        {true, true, 0xFFFFFF},
                        {true, false, 0x9A9A9A}};
  for (const Case& c : cases) {
    Screen(c.desktop);
    const Box box =
        hud.ClientButton(0, shaders, "public/btn", 40, 30, U"Guardar", c.enabled, false);
    EXPECT_EQ(LabelColours(), std::set<uint32_t>{c.colour});
    float minX = 1e9, maxX = -1e9;
    for (const auto& v : hud.fonts[hud.clientFont]->vertices) {
      // The shadow is left out so that it cannot shift the measured middle of the label.
      if ((v.abgr & 0xFFFFFF) == 0) continue;
      minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
    }
    EXPECT_NEAR((minX + maxX) / 2, box.x + box.w / 2, 3 * kS);  // glyph boxes, not advances
    Quads();
    // Glyphs of this label would otherwise mix into the colours and extent of the next case.
    hud.fonts[hud.clientFont]->vertices.clear();
  }
  Screen(false);
  hud.ClientText(U"Nivel", 100, 50, true, 0x123456);
  const float w = hud.Width(hud.clientFont, U"Nivel");
  float minX = 1e9;
  for (const auto& v : hud.fonts[hud.clientFont]->vertices) minX = std::min(minX, v.x);
  // Centred text starts half its width to the left of the given x. The tolerance covers the gap
  // between a glyph's box and its advance.
  EXPECT_NEAR(minX, 100 - w / 2, 2 * kS);
  EXPECT_EQ(LabelColours(), std::set<uint32_t>{0x123456});
  // A label on a box not given (its picture missing) is not drawn at all.
  hud.fonts[hud.clientFont]->vertices.clear();
  // An all-zero box, one without width and one without height all count as missing, even when the
  // position is set.
  for (const Box& none : {Box{}, Box{0, 0, 0, 20}, Box{30, 40, 50, 0}}) {
    hud.BoxLabel(hud.clientFont, none, U"Nivel", 0x123456, true);
  }
  EXPECT_TRUE(hud.fonts[hud.clientFont]->vertices.empty());
  // The same call with a real box does draw, around its middle at 30 + 50 / 2 = 55, so the empty
  // result above is due to the boxes.
  hud.BoxLabel(hud.clientFont, Box{30, 40, 50, 20}, U"Nivel", 0x123456, true);
  minX = 1e9;
  for (const auto& v : hud.fonts[hud.clientFont]->vertices) minX = std::min(minX, v.x);
  EXPECT_NEAR(minX, 55 - w / 2, 2 * kS);
}

TEST_F(Widgets, GaugesClampTheirFill) {
  Screen(true);
  struct Case {
    float fraction;
    float fill;  // design pixels; 0: none drawn
  };
  const float width = 100;
  // The fill runs over the width less 24 design units: (100 - 24) * 0.5 = 38, and 76 when full.
  // Fractions outside 0 to 1 are clamped, and NaN draws no fill.
  const Case cases[] = {{-0.5f, 0}, {0, 0}, {0.5f, 38}, {1, 76}, {1.5f, 76}, {NAN, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fraction);
    hud.ClientGauge(0, shaders, 5, 5, width, c.fraction, "red");
    const std::vector<Quad> quads = Quads();
    ASSERT_EQ(quads.size(), c.fill > 0 ? 4u : 3u);
    // The slot's centre lies between two 16-unit ends: x 37, 200 - 64 = 136 pixels wide.
    EXPECT_TRUE(BoxNear(quads[1].box, Box{5 + 16 * kS, 5, width * kS - 32 * kS, 8 * kS}));
    if (c.fill > 0) {
      // The fill is the last quad, over the slot, and starts 12 units in: 5 + 24 = 29 pixels.
      EXPECT_TRUE(BoxNear(quads[3].box, Box{5 + 12 * kS, 5, c.fill * kS, 8 * kS}));
      ExpectUv(quads[3], Uv("pattern/gauge_red"));
    }
  }
}

TEST_F(Widgets, SlidersSizeAndClamp) {
  // Kit look without the classic bar: 120 x 11 design pixels.
  const r6test::Bytes sheet = files["ui/pc/sprites.txt"];
  // An empty sheet takes away the classic bar, from which the kit slider would otherwise take its
  // size.
  files["ui/pc/sprites.txt"] = r6test::Text("");
  Screen(false);
  for (float value : {-1.0f, 0.0f, 0.25f, 3.0f}) {
    SCOPED_TRACE(value);
    const float v = std::clamp(value, 0.0f, 1.0f);
    const Box box = hud.ClientSlider(0, shaders, 10, 20, value);
    EXPECT_TRUE(BoxNear(box, Box{10, 20, 120 * kS, 11 * kS}));
    const std::vector<Quad> quads = Quads();
    // At 0, and at -1 which is clamped to 0, the fill is left out rather than drawn with no width.
    EXPECT_EQ(Of(quads, "ui/hud/win_slider_fill").empty(), v == 0);
    const std::vector<Quad> thumb = Of(quads, "ui/hud/win_slider_thumb");
    ASSERT_EQ(thumb.size(), 1u);
    const float centre = 20 + 11 * kS / 2;
    // The thumb's middle sits on the value, so at the ends it reaches 7 units past the bar. For
    // 0.25 its left side is 10 + 60 - 14 = 56.
    EXPECT_TRUE(
        BoxNear(thumb[0].box, Box{10 + v * 120 * kS - 7 * kS, centre - 7 * kS, 14 * kS, 14 * kS}));
    const std::vector<Quad> track = Of(quads, "ui/hud/win_slider_track");
    ASSERT_FALSE(track.empty());
    // The track is 5 units high and centred on the bar: 31 - 5 = 26.
    EXPECT_FLOAT_EQ(track[0].box.y, centre - 2.5f * kS);
  }
  files["ui/pc/sprites.txt"] = sheet;
  Screen(false);
  // With the sheet back, the kit slider takes the 100 x 9 of the classic bar.
  EXPECT_TRUE(BoxNear(hud.ClientSlider(0, shaders, 0, 0, 0.5f), Box{0, 0, 100 * kS, 9 * kS}));
  Quads();
  // Classic: the cursor travels the bar less its own width.
  Screen(true);
  const Box bar = hud.ClientSlider(0, shaders, 10, 20, 2);
  EXPECT_TRUE(BoxNear(bar, Box{10, 20, 100 * kS, 9 * kS}));
  const std::vector<Quad> quads = Quads();
  ASSERT_EQ(quads.size(), 2u);
  // The value 2 is clamped to 1, and the 9-unit cursor stays inside the bar, unlike the kit thumb:
  // 10 + 200 - 18 = 192.
  EXPECT_FLOAT_EQ(quads[1].box.x, 10 + (100 * kS - 9 * kS));
  files["ui/pc/sprites.txt"] = r6test::Text("");
  Screen(true);
  // The classic look has no fallback size: without its sprites the slider returns an empty box.
  EXPECT_TRUE(BoxNear(hud.ClientSlider(0, shaders, 10, 20, 0.5f), Box{}));
}

TEST_F(Widgets, ScrollThumbsHaveAMinimumLength) {
  struct Case {
    float height, position, thumb;
  };
  // The cases cover thumbs under the minimum length, values outside 0 to 1 and both ends of the
  // travel.
  const Case cases[] = {{100, 0, 0.05f}, {100, 0.5f, 0.05f}, {100, 7, 0.5f},
                        {200, -1, 2},    {100, 1, 0.3f},     {60, 0.5f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.height << " " << c.position << " " << c.thumb);
    const float p = std::clamp(c.position, 0.0f, 1.0f), t = std::clamp(c.thumb, 0.0f, 1.0f);
    Screen(false);
    Box up, down;
    hud.ClientScrollBar(0, shaders, 10, 20, c.height, c.position, c.thumb, up, down);
    // In the kit look the top and bottom quarters of the bar are the up and down boxes: 50 pixels
    // each for a height of 100.
    EXPECT_TRUE(BoxNear(up, Box{10, 20, 16 * kS, c.height * 0.25f * kS}));
    EXPECT_TRUE(BoxNear(down, Box{10, 20 + c.height * 0.75f * kS, 16 * kS, c.height * 0.25f * kS}));
    const std::vector<Quad> thumb = Of(Quads(), "ui/hud/win_scroll_thumb");
    ASSERT_FALSE(thumb.empty());
    // A share of 0.05 on a height of 100 gives 5, raised to 16. At position 0.5 the thumb then
    // starts at 20 + 0.5 * 84 * 2 = 104.
    const float length = std::max(std::round(c.height * t), 16.0f);
    float top = 1e9, bottom = -1e9;
    // The thumb may be drawn in several slices, so its extent is gathered from all of them.
    for (const Quad& q : thumb)
      top = std::min(top, q.box.y), bottom = std::max(bottom, q.box.y + q.box.h);
    EXPECT_NEAR(top, 20 + p * (c.height - length) * kS, 1e-3f);
    EXPECT_NEAR(bottom - top, length * kS, 1e-3f);

    Screen(true);
    hud.ClientScrollBar(0, shaders, 10, 20, c.height, c.position, c.thumb, up, down);
    EXPECT_TRUE(BoxNear(up, Box{10, 20, 16 * kS, 17 * kS}));
    EXPECT_TRUE(BoxNear(down, Box{10, 20 + (c.height - 17) * kS, 16 * kS, 17 * kS}));
    // The two 17-unit arrow buttons are taken off before the thumb is measured.
    const float inner = c.height - 34;
    const float classicLength = std::max(std::round(inner * t), 12.0f);
    // The travel is rounded in design units before it is scaled. For height 100, position 1 and
    // share 0.3, inner is 66 and the thumb 20, so it starts at 20 + (39 + 20) * 2 = 138.
    const float thumbTop = 20 + (std::round(p * (inner - classicLength - 7)) + 20) * kS;
    const std::vector<Quad> quads = Quads();
    const std::vector<Quad> misc = Of(quads, "classic/misc.png");
    // The order of the quads matters below: the thumb's pieces are picked by index 2, 3 and 4.
    ASSERT_EQ(misc.size(), 5u);  // up, down, top, middle, bottom
    EXPECT_TRUE(BoxNear(misc[2].box, Box{10, thumbTop, 16 * kS, 4 * kS}));
    // The two end pieces take 4 units each, so the minimum length of 12 still leaves 4 for the
    // middle.
    EXPECT_TRUE(
        BoxNear(misc[3].box, Box{10, thumbTop + 4 * kS, 16 * kS, (classicLength - 8) * kS}));
    EXPECT_TRUE(
        BoxNear(misc[4].box, Box{10, thumbTop + (classicLength - 4) * kS, 16 * kS, 4 * kS}));
  }
}

TEST_F(Widgets, TitleBarsAnswerTheirCloseBox) {
  Screen(false);
  Box close = hud.ClientTitleBar(0, shaders, 10, 30, 200, U"Inventario");
  // The kit's close box is larger than the 24 x 24 cross it belongs to, which makes it easier to
  // hit: it reaches 10 units further left and 8 on the other three sides.
  EXPECT_TRUE(BoxNear(close, Box{10 + 165 * kS, 30 - 8 * kS, 42 * kS, 40 * kS}));
  std::vector<Quad> quads = Quads();
  const std::vector<Quad> ornament = Of(quads, "ui/hud/win_title_ornament");
  ASSERT_EQ(ornament.size(), 1u);
  // The ornament is centred on the bar, (200 - 26) / 2 = 87, and begins 5 units above it.
  EXPECT_TRUE(BoxNear(ornament[0].box, Box{10 + 87 * kS, 30 - 5 * kS, 26 * kS, 9 * kS}));
  const std::vector<Quad> x = Of(quads, "ui/hud/win_close");
  ASSERT_EQ(x.size(), 1u);
  EXPECT_TRUE(BoxNear(x[0].box, Box{10 + 175 * kS, 30, 24 * kS, 24 * kS}));
  EXPECT_EQ(LabelColours(), std::set<uint32_t>{0xFFF1D6});

  Screen(true);
  close = hud.ClientTitleBar(0, shaders, 10, 30, 200, U"Inventario");
  // The classic close box is as large as its 16 x 16 sprite and ends 2 units before the bar's
  // right side.
  EXPECT_TRUE(BoxNear(close, Box{10 + 182 * kS, 30 + 3 * kS, 16 * kS, 16 * kS}));
  quads = Quads();
  const std::vector<Quad> centre = Of(quads, "classic/titlebar_center.png");
  ASSERT_EQ(centre.size(), 1u);
  EXPECT_TRUE(BoxNear(centre[0].box, Box{10 + 32 * kS, 30, 136 * kS, 32 * kS}));
  // The centre repeats along the bar: 200 less two 32-unit ends is 136, or 4.25 tiles.
  ExpectUv(centre[0], {0, 0, 136.0f / 32, 1});
  EXPECT_TRUE(BoxNear(Of(quads, "classic/titlebar_right.png").at(0).box,
                      Box{10 + 168 * kS, 30, 32 * kS, 32 * kS}));
  EXPECT_EQ(LabelColours(), std::set<uint32_t>{0xFFFFFF});
  files["ui/pc/sprites.txt"] = r6test::Text("");
  Screen(true);
  // Without its sprites the classic title bar has no close box to answer with.
  EXPECT_TRUE(BoxNear(hud.ClientTitleBar(0, shaders, 10, 30, 200, U"x"), Box{}));
}

TEST_F(Widgets, HorizontalBarsUseTheTopOfTheirSprites) {
  Screen(true);
  hud.ClientHorizontalBar(0, shaders, 10, 10, 200);
  std::vector<Quad> quads = Quads();
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_TRUE(BoxNear(quads[0].box, Box{10, 10, 32 * kS, 17 * kS}));
  // 17 of the sprite's 32 rows are used, 17 / 32 = 0.53125, which keeps the magenta rows out.
  ExpectUv(quads[0], {0, 0, 1, 0.53125f});
  // The right end is drawn before the centre, so the centre is the last quad.
  EXPECT_TRUE(BoxNear(quads[1].box, Box{10 + 168 * kS, 10, 32 * kS, 17 * kS}));
  EXPECT_TRUE(BoxNear(quads[2].box, Box{10 + 32 * kS, 10, 136 * kS, 17 * kS}));
  ExpectUv(quads[2], {0, 0, 136.0f / 32, 0.53125f});

  Screen(false);
  hud.ClientHorizontalBar(0, shaders, 10, 10, 200);
  quads = Quads();
  const std::vector<Quad> panel = Of(quads, "ui/hud/win_panel_thin");
  ASSERT_EQ(panel.size(), 9u);
  EXPECT_FLOAT_EQ(panel[0].alpha, 0.7f);
  // The kit look builds the bar from the thin panel at alpha 0.7, with 6-unit corners instead of
  // the 8 of a thin board.
  EXPECT_TRUE(BoxNear(panel[0].box, Box{10, 10, 6 * kS, 6 * kS}));
  const std::vector<Quad> line = Of(quads, "ui/hud/win_separator");
  ASSERT_EQ(line.size(), 3u);
  // The separator's 3 rows start 19 units below the top of the bar.
  EXPECT_FLOAT_EQ(line[0].box.y, 10 + 19 * kS);
  EXPECT_FLOAT_EQ(line[0].box.h, 3 * kS);
}

// Corners of the triangles of one colour in the shape batch.
Box Extent(const r6m::Shapes& shapes, uint32_t abgr) {
  // The start values are turned inside out, so the first match sets all four sides. If no vertex
  // matches, x1 stays below x0 and an empty box is returned.
  float x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (const auto& v : shapes.vertices) {
    // The packed colour must match exactly, alpha included, so shapes that share a colour are
    // measured as one.
    if (v.abgr != abgr) continue;
    x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
  }
  return x1 < x0 ? Box{} : Box{x0, y0, x1 - x0, y1 - y0};
}

TEST_F(Widgets, ShapeBarsFillFromEitherSide) {
  Screen(false);
  const Box box{10, 10, 104, 12};
  const uint32_t fill = r6m::PackPaint(r6m::Paint{0x30C040, 1});
  hud.Bar(box, 0.5f, false, 0x30C040, 0xFFFFFF);
  // The border takes 2 pixels on each side, so the inside is 100 wide and half of it is 50.
  EXPECT_TRUE(BoxNear(Extent(hud.shapes, fill), Box{10 + kS, 10 + kS, 50, 12 - 2 * kS}));
  EXPECT_TRUE(BoxNear(Extent(hud.shapes, r6m::PackPaint(r6m::Paint{0xFFFFFF, 1})), box));
  // Vertices stay in the batch between calls; left there, the first bar would widen the extent of
  // the second.
  hud.shapes.vertices.clear();
  hud.Bar(box, 0.25f, true, 0x30C040, 0xFFFFFF);
  // Filled from the right: the inside ends at 112, and a quarter of 100 puts the left side at 87.
  EXPECT_TRUE(BoxNear(Extent(hud.shapes, fill), Box{10 + 104 - kS - 25, 10 + kS, 25, 12 - 2 * kS}));
  hud.shapes.vertices.clear();
  hud.Bar(box, 0, false, 0x30C040, 0xFFFFFF);
  EXPECT_TRUE(BoxNear(Extent(hud.shapes, fill), Box{}));
  hud.shapes.vertices.clear();
}

TEST_F(Widgets, TheHaloPulsesEvery1Point6Seconds) {
  Screen(false);
  const Box box{20, 20, 40, 10};
  // Alpha swings between 0.3 and 0.75, with its peak at half the period. At 0.4 s it is halfway,
  // (0.3 + 0.75) / 2 = 0.525, and 1.6 and 2.4 s repeat 0 and 0.8.
  const std::pair<double, float> cases[] = {
      {0, 0.3f}, {0.8, 0.75f}, {1.6, 0.3f}, {2.4, 0.75f}, {0.4, 0.525f}};
  for (auto [t, alpha] : cases) {
    hud.shapes.vertices.clear();
    hud.HpHalo(box, t);
    // The extent is looked up by packed colour, so a wrong alpha finds no vertices and fails the
    // box check. The halo reaches 4 pixels past the bar on all sides: 48 x 18 at 16, 16.
    const uint32_t abgr = r6m::PackPaint(r6m::Paint{0xE0483C, alpha});
    EXPECT_TRUE(
        BoxNear(Extent(hud.shapes, abgr), Box{20 - 2 * kS, 20 - 2 * kS, 40 + 4 * kS, 10 + 4 * kS}))
        << t;
  }
  hud.shapes.vertices.clear();
}

}  // namespace
