// Tooltip cards on the recording renderer: measuring, the layout of socket
// rows and pictures, the card's look and header band, its place near a box
// or left of a point at every screen edge, and the touch enlargement of the
// item tooltip calls.
#include <gtest/gtest.h>

#include "hud_fixture.h"
#include "recorded_quads.h"
#include "tooltip_art.h"

namespace {

using r6m::Box;
using r6m::TooltipLines;
using r6test::Quad;
using r6test::BoxNear;
using Line = r6m::TooltipLine;

constexpr float kCardScale = 2;  // the UI scale of these tests

// The gap is in layout units, not pixels; the HUD's scale is applied when the line is drawn.
Line TextLine(std::u32string text, uint32_t colour = 0xC2C2C2, float gap = 0) {
  Line line;
  line.text = std::move(text);
  line.colour = colour;
  line.gapAbove = gap;
  return line;
}

Line SocketRow(const char* kind, std::u32string text, std::u32string caption = {}) {
  Line line;
  line.socketKind = kind;
  line.text = std::move(text);
  line.caption = std::move(caption);
  return line;
}

// `n` short text lines: 12 + 17 n + 10 units high.
TooltipLines Short(int n) {
  TooltipLines lines;
  for (int i = 0; i < n; ++i) lines.push_back(TextLine(U"linea"));
  return lines;
}

// Holds the art and the HUD of the card tests. The HUD is created by Screen, not by SetUp, so a
// test must call Screen before it measures or draws, and again after it removes a picture from
// `files`.
class TooltipCards : public r6test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    r6test::AddKitArt(files);
    r6test::AddClassicArt(files);
    r6test::AddTooltipArt(files, true);
    // The tests read quads by index and take the first one for the card's background, so view 0
    // has to keep the order of the draw calls.
    r6gfx::setViewMode(0, r6gfx::ViewMode::Sequential);
  }

  // Replaces the HUD by a new one for a desktop or a touch screen. The desktop point is set before
  // Create so that the new HUD is built for the right kind; 0 stands for touch.
  void Screen(bool desktop) {
    hud.Destroy();
    r6m::gDesktopPoint = desktop ? kCardScale : 0;
    Create(420 * kCardScale);
    // A failed assert leaves only this helper, and the calling test runs on.
    ASSERT_FLOAT_EQ(hud.uiScale, kCardScale);
  }

  // Ends the frame, so a call returns what was drawn since the frame before it ended. Draws left
  // unread would turn up in the next call's quads.
  std::vector<Quad> Quads() { return r6test::QuadsOf(EndFrame(), hud, shaders); }

  // The card size in pixels at the HUD's current scale and font.
  Box Size(const TooltipLines& lines, float minWidth) {
    float w = 0, h = 0;
    hud.TooltipSize(lines, minWidth, w, h);
    return Box{0, 0, w * hud.uiScale, h * hud.uiScale};
  }
};

TEST_F(TooltipCards, MeasuringAddsEachKindOfLine) {
  Screen(false);
  const float s = hud.uiScale;
  float w = 0, h = 0;
  // With no lines the height is the top margin of 12 plus the bottom margin of 10, and the width
  // is the minimum asked for.
  EXPECT_EQ(hud.TooltipSize({}, 150, w, h), 22);
  EXPECT_EQ(w, 150);

  Line twoPictures;
  twoPictures.picture = "hair/74001";
  twoPictures.secondPicture = "hair/75001";
  Line onePicture;
  onePicture.picture = "hair/74001";
  onePicture.gapAbove = 5;
  Line socket = SocketRow("gold", U"a", U"a caption that is long enough");
  socket.extraLines = {U"one", U"two"};
  TooltipLines lines = {TextLine(U"x", 0, 3), socket, twoPictures};
  // From the left: top margin, the text line's gap and height, the socket row, its two extra lines
  // at 18 each, the pair of pictures, bottom margin. Together 262 units.
  EXPECT_EQ(hud.TooltipSize(lines, 100, w, h), 12 + 3 + 17 + 35 + 36 + 149 + 10);
  // Two pictures of 128 with 8 between them and 20 of margins make 284. Width answers in pixels,
  // so it is divided by the scale before the 60 units beside a caption are added.
  EXPECT_FLOAT_EQ(w, std::max(284.0f, hud.Width(hud.clientFont, socket.caption) / s + 60));
  EXPECT_EQ(hud.TooltipSize({onePicture}, 100, w, h), 12 + 5 + 132 + 10);
  // One picture of 128 plus 20 of margins, more than the minimum of 100.
  EXPECT_EQ(w, 148);

  const std::u32string wide(40, U'm');
  Line right = TextLine(U"izq");
  right.rightText = wide;
  hud.TooltipSize({right}, 100, w, h);
  // Left and right text share one row, so their widths add up, with the plain margins of 20.
  EXPECT_FLOAT_EQ(w, hud.Width(hud.clientFont, U"izq" + wide) / s + 20);
  Line extra = TextLine(U"x");
  extra.extraLines = {wide};
  hud.TooltipSize({extra}, 100, w, h);
  // An extra line is charged 60 units beside its text, as a caption is, even under a plain text
  // line.
  EXPECT_FLOAT_EQ(w, hud.Width(hud.clientFont, wide) / s + 60);
}

TEST_F(TooltipCards, SocketRowsAndPicturesKeepTheirPlaces) {
  Screen(false);
  Line stone = SocketRow("gold", U"Piedra", U"+5");
  stone.socketIcon = "stone_crit";
  stone.gapAbove = 5;
  Line pictures;
  pictures.picture = "hair/74001";
  pictures.secondPicture = "hair/75001";
  pictures.gapAbove = 5;
  const TooltipLines lines = {stone, pictures};
  const float x = 40, y = 30, s = kCardScale;
  // The result is the depth reached by the last line, 206 units here; unlike TooltipSize it leaves
  // out the bottom margin of 10.
  EXPECT_EQ(hud.DrawTooltipLines(0, shaders, lines, x, y, 300), 12 + 5 + 35 + 5 + 149);
  const std::vector<Quad> quads = Quads();
  ASSERT_EQ(quads.size(), 4u);
  EXPECT_EQ(quads[0].picture, "ui/hud/tooltip_socket_empty");
  // The row starts at 12 + 5 = 17 units. The 34 unit frame begins one unit higher, so that the 32
  // unit icon, drawn after it, lies on the row's top with the frame showing around it.
  EXPECT_TRUE(BoxNear(quads[0].box, Box{x + 8 * s, y + 16 * s, 34 * s, 34 * s}));
  EXPECT_EQ(quads[1].picture, "stone_crit");
  EXPECT_TRUE(BoxNear(quads[1].box, Box{x + 10 * s, y + 17 * s, 32 * s, 32 * s}));
  // The pair is centred in the width passed in: (300 - 264) / 2 = 18 units from the left, the
  // second picture 128 + 8 = 136 further on.
  const float top = 12 + 5 + 35 + 5, left = (300 - 264) / 2.0f;
  EXPECT_TRUE(BoxNear(quads[2].box, Box{x + left * s, y + top * s, 128 * s, 128 * s}));
  EXPECT_TRUE(BoxNear(quads[3].box, Box{x + (left + 136) * s, y + top * s, 128 * s, 128 * s}));

  // Without the socket picture the classic frame of the row's kind, at its size.
  files.erase("ui/hud/tooltip_socket_empty.png");
  Screen(false);
  hud.DrawTooltipLines(0, shaders, {SocketRow("silver", U"Hueco")}, x, y, 300);
  const std::vector<Quad> frame = Quads();
  ASSERT_EQ(frame.size(), 1u);
  EXPECT_EQ(frame[0].picture, "classic/sarnu.png");
  EXPECT_TRUE(BoxNear(frame[0].box, Box{x + 9 * s, y + 11 * s, 32 * s, 32 * s}));
  // The silver cell ends at pixel 32 of a picture 64 wide, so its right texture edge is 0.5; the
  // gold cell would end at 1.
  EXPECT_NEAR(frame[0].uv[2], 0.5f, 1e-6f) << "the silver cell";
}

TEST_F(TooltipCards, TheHeaderBandFollowsTheFirstLinesColour) {
  struct Case {
    uint32_t colour;
    const char* header;
  };
  // Several shades share a band, so the choice can't be a match on one exact colour. Full yellow
  // 0xFFFF00 gives gold but the pale 0xFFF3A0 gives white, and the dark 0x303080 is still blue.
  const Case cases[] = {
      {0x8FB6F2, "ui/hud/tooltip_header_blue"},  {0x8AB98E, "ui/hud/tooltip_header_green"},
      {0x40C040, "ui/hud/tooltip_header_green"}, {0xE57976, "ui/hud/tooltip_header_red"},
      {0xE03030, "ui/hud/tooltip_header_red"},   {0xFFFF00, "ui/hud/tooltip_header_gold"},
      {0xFFC800, "ui/hud/tooltip_header_gold"},  {0xFFF3A0, "ui/hud/tooltip_header_white"},
      {0xF2E7C1, "ui/hud/tooltip_header_white"}, {0x303080, "ui/hud/tooltip_header_blue"},
  };
  Screen(false);
  const float s = kCardScale;
  for (const Case& c : cases) {
    const Box card{10, 20, 200 * s, 60 * s};
    hud.DrawTooltipCard(0, shaders, {TextLine(U"t", c.colour, 7)}, card, 200);
    const std::vector<Quad> quads = Quads();
    ASSERT_FALSE(quads.empty());
    EXPECT_EQ(quads.front().picture, "ui/hud/tooltip_panel");
    std::vector<Quad> band;
    for (const Quad& q : quads) {
      // rfind from position 0 only finds the prefix at the very start, so this keeps the names
      // that begin with it.
      if (q.picture.rfind("ui/hud/tooltip_header_", 0) == 0) band.push_back(q);
    }
    ASSERT_EQ(band.size(), 3u) << std::hex << c.colour;  // a three-slice
    EXPECT_EQ(band[0].picture, c.header) << std::hex << c.colour;
    EXPECT_NEAR(band[0].box.x, card.x + 6 * s, 1e-3f);
    // The first line's gap moves the band down with its text: 7 + 4 = 11 units under the card's
    // top. Sideways it leaves 6 units on both sides, from 6 to 194 of a card 200 wide.
    EXPECT_NEAR(band[0].box.y, card.y + (7 + 4) * s, 1e-3f);
    EXPECT_NEAR(band[2].box.x + band[2].box.w, card.x + 194 * s, 1e-3f);
    EXPECT_NEAR(band[0].box.h, 24 * s, 1e-3f);
  }
  // A card whose first line is a socket row gets no band at all.
  hud.DrawTooltipCard(0, shaders, {SocketRow("gold", U"s")}, Box{0, 0, 200, 90}, 200);
  for (const Quad& q : Quads()) EXPECT_EQ(q.picture.find("header"), std::string::npos);
}

TEST_F(TooltipCards, TheCardIsTheKitPanelOnTouchAndABoardElsewhere) {
  const TooltipLines lines = Short(1);
  const Box card{0, 0, 200, 80};
  Screen(true);  // desktop without the new look: the classic thin board
  hud.DrawTooltipCard(0, shaders, lines, card, 100);
  std::vector<Quad> quads = Quads();
  EXPECT_TRUE(r6test::QuadsWith(quads, "ui/hud/tooltip_panel").empty());
  EXPECT_FALSE(r6test::QuadsWith(quads, "classic/thinboard_corners.png").empty());

  files.erase("ui/hud/tooltip_panel.png");
  Screen(false);  // touch without the card panel: the kit's thin board
  hud.DrawTooltipCard(0, shaders, lines, card, 100);
  quads = Quads();
  ASSERT_FALSE(quads.empty());
  EXPECT_EQ(quads.front().picture, "ui/hud/win_panel_thin");
  // Without lines not even the background is drawn. The Quads call above has ended the frame, so
  // the empty list below speaks for this call alone.
  EXPECT_EQ(hud.DrawTooltipCard(0, shaders, {}, card, 100), 0);
  EXPECT_TRUE(Quads().empty());
}

TEST_F(TooltipCards, ACardNearABoxStaysOnTheScreen) {
  Screen(false);
  const float sw = 800, sh = 600, s = kCardScale, d = 4 * s;
  const TooltipLines small = Short(2);  // 56 units high
  const Box size = Size(small, 100);
  const float W = size.w, H = size.h;
  ASSERT_EQ(H, 56 * s);
  // 12 + 17 * 16 + 10 = 294 units, or 588 pixels: it fits the screen's 600 but neither the space
  // above nor below a box at 200.
  const TooltipLines tall = Short(16);  // taller than the room above and below
  const Box big = Size(tall, 100);
  struct Case {
    const char* where;
    const TooltipLines* lines;
    Box anchor;
    float gap;
    Box card;
  };
  const Box middle{380, 300, 40, 40};
  // Above the box is tried first, then below, then a side. For the middle box the small card of
  // 112 pixels ends 8 above 300, so it starts at 180; a gap of 10 units lifts it 20 more, to 160.
  // In the corners centring would push it off the screen, so x is held at 0 or at sw - W. The tall
  // cards, centred on 220, would start at -74 and are held at 0.
  const Case cases[] = {
      {"above", &small, middle, 0, Box{400 - W / 2, 300 - d - H, W, H}},
      {"above with a gap", &small, middle, 10, Box{400 - W / 2, 300 - d - 10 * s - H, W, H}},
      {"below at the top", &small, Box{380, 10, 40, 40}, 0, Box{400 - W / 2, 50 + d, W, H}},
      {"top-left corner", &small, Box{0, 0, 40, 40}, 0, Box{0, 40 + d, W, H}},
      {"top-right corner", &small, Box{760, 0, 40, 40}, 0, Box{sw - W, 40 + d, W, H}},
      {"right of a box on the left", &tall, Box{10, 200, 40, 40}, 0, Box{50 + d, 0, big.w, big.h}},
      {"left of a box on the right", &tall, Box{700, 200, 40, 40}, 0,
       Box{700 - d - big.w, 0, big.w, big.h}},
  };
  // Guards the last two cases: if the tall card fitted in the 352 pixels below the box, it would
  // never go to a side.
  ASSERT_GT(big.h, 600 - 240 - d);
  for (const Case& c : cases) {
    const Box card = hud.DrawTooltipNear(0, shaders, sw, sh, *c.lines, 100, c.anchor, c.gap);
    EXPECT_TRUE(BoxNear(card, c.card)) << c.where;
    const std::vector<Quad> quads = Quads();
    ASSERT_FALSE(quads.empty()) << c.where;
    // The first quad is the card's background, so its corner proves that the returned box is also
    // where the card was drawn.
    EXPECT_NEAR(quads.front().box.x, card.x, 1e-3f) << c.where << ": the card is drawn there";
    EXPECT_NEAR(quads.front().box.y, card.y, 1e-3f) << c.where;
  }
}

TEST_F(TooltipCards, AWideBoxSendsATallCardToTheFartherSide) {
  Screen(false);
  const TooltipLines tall = Short(16);
  const Box big = Size(tall, 100);
  const float sw = 600, sh = 560;
  // Neither side has room: the card goes to the edge away from the box.
  Box card = hud.DrawTooltipNear(0, shaders, sw, sh, tall, 100, Box{40, 250, 540, 40}, 0);
  // The box covers 40 to 580 of 600, leaving 40 pixels on the left and 20 on the right, both too
  // narrow for a card of at least 200. The next call mirrors this with 10 and 50.
  EXPECT_EQ(card.x, 0) << "the box is nearer the right edge";
  card = hud.DrawTooltipNear(0, shaders, sw, sh, tall, 100, Box{10, 250, 540, 40}, 0);
  EXPECT_EQ(card.x, sw - big.w);
  // Beside a box, the card is centred on it but stays gap units above the bottom.
  card = hud.DrawTooltipNear(0, shaders, sw, sh, tall, 100, Box{10, 500, 40, 40}, 5);
  // The card is 588 pixels high on a screen of 560, so the bottom limit is 560 - 588 - 10 = -38
  // and the top edge wins with 0.
  EXPECT_EQ(card.y, std::max(0.0f, sh - big.h - 5 * kCardScale));
  EXPECT_TRUE(BoxNear(hud.DrawTooltipNear(0, shaders, sw, sh, {}, 100, Box{}, 0), Box{}));
  EXPECT_TRUE(Quads().size() > 0);
}

TEST_F(TooltipCards, ACardLeftOfAPointFallsBackAndClamps) {
  Screen(false);
  const TooltipLines lines = Short(2);
  const Box size = Size(lines, 120);
  const float s = kCardScale;
  // 700 is the point the card goes left of, 50 the x it falls back to, 100 its wished top, and the
  // last number the bottom margin.
  Box card = hud.DrawTooltip(0, shaders, 600, lines, 120, 700, 50, 100, 0);
  EXPECT_TRUE(BoxNear(card, Box{700 - size.w - 4 * s, 100, size.w, size.h}));
  card = hud.DrawTooltip(0, shaders, 600, lines, 120, 200, 50, 100, 0);  // would leave the screen
  // At least 240 pixels wide, the card can't end 8 left of 200, so it starts 8 right of the second
  // x instead.
  EXPECT_EQ(card.x, 50 + 4 * s);
  card = hud.DrawTooltip(0, shaders, 600, lines, 120, 700, 50, 590, 30);
  // The bottom margin counts in pixels here and isn't multiplied by the scale, unlike the gap of
  // DrawTooltipNear: 600 - 112 - 30 = 458.
  EXPECT_EQ(card.y, 600 - size.h - 30);
  card = hud.DrawTooltip(0, shaders, 600, lines, 120, 700, 50, -20, 0);
  EXPECT_EQ(card.y, 0);
  card = hud.DrawTooltip(0, shaders, 100, Short(8), 120, 700, 50, 40, 0);  // taller than the screen
  // Short(8) is 316 pixels high against a screen of 100; the top limit is applied last, so the
  // first lines stay visible.
  EXPECT_EQ(card.y, 0);
  EXPECT_TRUE(BoxNear(hud.DrawTooltip(0, shaders, 600, {}, 120, 700, 50, 100, 0), Box{}));
}

TEST_F(TooltipCards, TouchScreensEnlargeTheItemTooltipOnlyWhenItFits) {
  Screen(false);
  const TooltipLines lines = Short(3);
  // Scale and font are changed by hand only to measure the enlarged card. Both are put back before
  // drawing, since the draw calls start from the HUD's own values and must leave them as they
  // were.
  hud.uiScale = kCardScale * 1.2f;
  hud.clientFont = 13;
  const Box enlarged = Size(lines, 190);
  hud.uiScale = kCardScale;
  hud.clientFont = 11;
  const Box plain = Size(lines, 190);
  const Box anchor{300, 500, 40, 40};

  // The margin of 20 is divided by 1.2 and then scaled by 2.4, so it stays 40 pixels, as at the
  // plain scale; only the 4 unit distance grows, from 8 to 9.6.
  Box card = hud.DrawItemTooltipAt(0, shaders, 800, 600, lines, 190, anchor, 20);
  EXPECT_FLOAT_EQ(card.w, enlarged.w);
  EXPECT_FLOAT_EQ(card.h, enlarged.h);
  // It fits: the gap is the margin over 1.2, in the enlarged scale.
  EXPECT_NEAR(card.y, 500 - 4 * kCardScale * 1.2f - 20 / 1.2f * kCardScale * 1.2f - enlarged.h, 1e-3f);
  EXPECT_EQ(hud.uiScale, kCardScale);
  EXPECT_EQ(hud.clientFont, 11);

  // Taller than the screen less the margin once enlarged: plain scale and font.
  const float screen = (enlarged.h + plain.h) / 2 + 20 * kCardScale;
  // This screen height lies halfway between the two cards once the margin of 40 pixels is taken
  // off, so the enlarged card just misses and the plain one fits.
  card = hud.DrawItemTooltipAt(0, shaders, 800, screen, lines, 190, anchor, 20);
  EXPECT_FLOAT_EQ(card.h, plain.h);
  EXPECT_FLOAT_EQ(card.w, plain.w);
  card = hud.DrawItemTooltip(0, shaders, screen, lines, 190, 700, 0, 0, 20);
  EXPECT_FLOAT_EQ(card.h, plain.h);
  card = hud.DrawItemTooltip(0, shaders, 600, lines, 190, 700, 0, 590, 20);
  EXPECT_FLOAT_EQ(card.h, enlarged.h);
  EXPECT_NEAR(card.y, 600 - enlarged.h - 20 * kCardScale, 1e-3f) << "the margin in the HUD's own scale";
  EXPECT_EQ(hud.uiScale, kCardScale);
  EXPECT_EQ(hud.clientFont, 11);

  // Font 11 is already set by the calls above, so another value is needed to show that a call
  // without lines sets it too.
  hud.clientFont = 15;  // the calls always leave font 11 behind
  hud.DrawItemTooltipAt(0, shaders, 800, 600, {}, 190, anchor, 20);
  EXPECT_EQ(hud.clientFont, 11);
  EndFrame();
}

TEST_F(TooltipCards, DesktopsNeverEnlargeTheItemTooltip) {
  Screen(true);
  const TooltipLines lines = Short(3);
  const Box plain = Size(lines, 190);
  const Box card =
      hud.DrawItemTooltipAt(0, shaders, 800, 600, lines, 190, Box{300, 500, 40, 40}, 20);
  EXPECT_FLOAT_EQ(card.w, plain.w);
  EXPECT_FLOAT_EQ(card.h, plain.h);
  // The margin is divided by 1.2 on desktops as well, though nothing is enlarged: 20 / 1.2 * 2 is
  // about 33.3 pixels instead of 40.
  EXPECT_NEAR(card.y, 500 - 4 * kCardScale - 20 / 1.2f * kCardScale - plain.h, 1e-3f);
  const Box left = hud.DrawItemTooltip(0, shaders, 600, lines, 190, 700, 0, 100, 20);
  EXPECT_FLOAT_EQ(left.h, plain.h);
  EXPECT_EQ(hud.uiScale, kCardScale);
  EndFrame();
}

}  // namespace
