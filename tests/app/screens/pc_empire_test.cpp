// The desktop look of the empire choice from a test-written
// "selectempirewindow", on the recording renderer: the tiled pattern and
// lines, fading pictures, area boxes, the title picture's size and the text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/screens/empire_screen.h"
#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/recorded_quads.h"
#include "tests/ui/kit/recorded_text.h"

namespace pc_empire_test {

using r6m::Box;
using r6test::BoxNear;
using r6test::FindText;

// Pixels per design unit. The window size is passed to each Draw instead of being fixed, because
// the tiling and the title depend on it.
constexpr float kS = 2;

// Empire B has no rows of its own, unlike A and C, so its pictures must find their places without
// them. The area rows are 10 x 10 units, smaller than the sprites, which shows whether a box takes
// its size from the row or from the picture.
const char* const kEmpireWindow =
    "0\tTitle\ttext\t100 10 800 40\ttext=title\n"
    "0\tAtlas\tbar\t100 100 500 400\n"
    "0\tEmpireArea_A\ttext\t120 120 10 10\ttext=areaa\n"
    "0\tEmpireArea_C\ttext\t300 300 10 10\n"
    "0\tEmpireAreaFlag_A\ttext\t130 130 10 10\n"
    "0\tEmpireAreaFlag_C\ttext\t310 310 10 10\n"
    "0\tEmpireFlag_A\ttext\t700 100 100 200\n"
    "0\tEmpireFlag_C\ttext\t700 100 100 200\n"
    "0\ttext_board\tbar\t700 400 300 200\n"
    "0\tleft_button\tbutton\t100 600 30 20\ttext=left\n"
    "0\tright_button\tbutton\t140 600 30 20\ttext=right\n"
    "0\tprev_text_button\tbutton\t700 620 30 20\n"
    "0\tnext_text_button\tbutton\t740 620 30 20\n"
    "0\tselect_button\tbutton\t800 620 30 20\n"
    "0\texit_button\tbutton\t840 620 30 20\n";

class PcEmpire : public r6test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    files["ui/pc/layouts/selectempirewindow.txt"] = r6test::Text(kEmpireWindow);
    files["ui/pc/empire_title.png"] = r6test::SolidPng(11, 1);
    r6gfx::setViewMode(0, r6gfx::ViewMode::Sequential);
    r6m::gDesktopPoint = 1;
    Create(1200);
    hud.uiScale = kS;
    // Every picture its own file, so a quad names it.
    auto sprite = [&](const std::string& name, float w, float h) {
      // The part after the last slash names the file: "intro/empire/empirearea_a" becomes
      // "classic/empirearea_a.png".
      const std::string file = "classic/" + name.substr(name.rfind('/') + 1) + ".png";
      files["ui/" + file] = r6test::SolidPng(4, 4);
      // The last two numbers are the size in design units. The tile counts and the area boxes in
      // the tests follow from them, not from the 4 x 4 pixel files.
      hud.classicSprites[name] = {file, 0, 0, 1, 1, w, h};
    };
    sprite("intro/pattern/background_pattern", 128, 128);
    sprite("intro/pattern/line_pattern", 64, 64);
    for (const char* e : {"a", "b", "c"}) {
      sprite(std::string("intro/empire/empirearea_") + e, 50, 40);
      sprite(std::string("intro/empire/empireareaflag_") + e, 20, 20);
      sprite(std::string("intro/empire/empireflag_") + e, 100, 200);
    }
  }

  // Starts from fresh buttons, so a box found afterwards was set by this draw. The caller ends the
  // frame.
  r6m::EmpireButtons Draw(float w, float h, const r6m::EmpireView& v) {
    r6m::EmpireButtons b;
    r6m::DrawEmpire(hud, 0, shaders, w, h, v, b);
    return b;
  }

  // The name is matched up to its extension, so counting "empirearea_b" leaves out
  // "empireareaflag_b".
  static size_t Count(const std::vector<r6test::Quad>& quads, const std::string& file) {
    return r6test::QuadsWith(quads, "classic/" + file + ".png").size();
  }
};

// Checks how many tiles cover windows of different sizes, with the border case where the two line
// rows leave no height between them, and an empty width that must draw nothing.
TEST_F(PcEmpire, PatternRowsAndLines) {
  struct Case {
    float w, h;
    size_t tiles, lines;
  };
  // 84 s high: no room between the lines. Taller: rows of 128 s from 42 s.
  const Case cases[] = {{1000, 168, 0, 2 * 8},
                        {1000, 168.5f, 4, 2 * 8},
                        {1000, 1200, 4 * 5, 2 * 8},
                        {0, 1200, 0, 0}};
  for (const Case& c : cases) {
    Draw(c.w, c.h, r6m::EmpireView());
    const auto quads = r6test::QuadsOf(EndFrame(), hud, shaders);
    SCOPED_TRACE(c.h);
    EXPECT_EQ(Count(quads, "background_pattern"), c.tiles);
    const auto lines = r6test::QuadsWith(quads, "classic/line_pattern.png");
    ASSERT_EQ(lines.size(), c.lines);
    if (!lines.empty()) {
      EXPECT_TRUE(BoxNear(lines.front().box, Box{0, 0, 64 * kS, 64 * kS}));
      // The last tile is column 7, at pixel 896. The lower row starts 84 pixels above the bottom
      // edge although its tiles are 128 high, so they run past the window.
      EXPECT_TRUE(BoxNear(lines.back().box, Box{7 * 64 * kS, c.h - 42 * kS, 64 * kS, 64 * kS}));
    }
  }
}

// A weight decides whether a picture is drawn and how opaque it is, but never whether the area can
// be pressed: the boxes are checked at every weight, also for the empires that are not shown.
TEST_F(PcEmpire, WeightsFadePicturesAndEveryAreaKeepsItsBox) {
  struct Case {
    float weight;
    size_t drawn;
  };
  // The limit is strict: 0.01 draws nothing, and 0.011 already draws one quad with that alpha.
  for (const Case c : {Case{0.01f, 0}, Case{0.011f, 1}, Case{1, 1}}) {
    r6m::EmpireView v;
    // Three groups of three weights, with empire B in the middle of each group.
    v.weights = {0, c.weight, 0, 0, c.weight, 0, 0, c.weight, 0};  // B shown
    const r6m::EmpireButtons b = Draw(1000, 1200, v);
    const auto quads = r6test::QuadsOf(EndFrame(), hud, shaders);
    SCOPED_TRACE(c.weight);
    EXPECT_EQ(Count(quads, "empirearea_b"), c.drawn);
    EXPECT_EQ(Count(quads, "empireareaflag_b"), c.drawn);
    EXPECT_EQ(Count(quads, "empireflag_b"), c.drawn);
    for (const char* other : {"empirearea_a", "empirearea_c", "empireareaflag_a",
                              "empireflag_a", "empireflag_c"}) {
      EXPECT_EQ(Count(quads, other), 0u) << other;
    }
    // The place comes from the layout row, the size from the sprite: 50 x 40 units instead of the
    // row's 10 x 10.
    EXPECT_TRUE(BoxNear(b.empires[0], Box{120 * kS, 120 * kS, 50 * kS, 40 * kS}));
    // Without a row, B is placed from the corner of the Atlas bar at 100, 100, moved by 17 and 16
    // units.
    EXPECT_TRUE(BoxNear(b.empires[1], Box{(100 + 17) * kS, (100 + 16) * kS, 50 * kS, 40 * kS}));
    EXPECT_TRUE(BoxNear(b.empires[2], Box{300 * kS, 300 * kS, 50 * kS, 40 * kS}));
    // At the lower weight there are no quads, and taking the first one would read past an empty
    // list.
    if (c.drawn) {
      const auto area = r6test::QuadsWith(quads, "classic/empirearea_b.png");
      EXPECT_FLOAT_EQ(area[0].alpha, c.weight);
      EXPECT_TRUE(BoxNear(r6test::QuadsWith(quads, "classic/empireareaflag_b.png")[0].box,
                          Box{170 * kS, 142 * kS, 20 * kS, 20 * kS}));
      EXPECT_TRUE(BoxNear(r6test::QuadsWith(quads, "classic/empireflag_b.png")[0].box,
                          Box{700 * kS, 100 * kS, 100 * kS, 200 * kS}));
    }
    EXPECT_TRUE(BoxNear(b.previousEmpire, Box{100 * kS, 600 * kS, 30 * kS, 20 * kS}));
    EXPECT_TRUE(BoxNear(b.nextEmpire, Box{140 * kS, 600 * kS, 30 * kS, 20 * kS}));
    EXPECT_TRUE(BoxNear(b.previousPage, Box{700 * kS, 620 * kS, 30 * kS, 20 * kS}));
    EXPECT_TRUE(BoxNear(b.nextPage, Box{740 * kS, 620 * kS, 30 * kS, 20 * kS}));
    EXPECT_TRUE(BoxNear(b.choose, Box{800 * kS, 620 * kS, 30 * kS, 20 * kS}));
    EXPECT_TRUE(BoxNear(b.back, Box{840 * kS, 620 * kS, 30 * kS, 20 * kS}));
  }
  // A missing area sprite: no picture and no box to press.
  hud.classicSprites.erase("intro/empire/empirearea_c");
  r6m::EmpireView v;
  // With all weights at full, the missing sprite is the one reason left for the empty box.
  v.weights.fill(1);
  EXPECT_TRUE(BoxNear(Draw(1000, 1200, v).empires[2], Box{}));
}

// The picture is 1430 units wide, 2860 pixels, as long as that is at most 95 percent of the
// window. Below about 3010 pixels it shrinks with the window.
TEST_F(PcEmpire, TheTitlePictureKeepsItsSizeUntilTheScreenIsNarrower) {
  struct Case {
    float w, tw;
  };
  const float full = 1430 * kS;
  // The second case sits exactly on the border and must still give the full size. At 2000 pixels
  // the width becomes 1900.
  for (const Case c : {Case{full / 0.95f + 10, full}, Case{full / 0.95f, full},
                       Case{2000, 0.95f * 2000}}) {
    r6m::EmpireView v;
    v.titlePicture = "ui/pc/empire_title";
    v.title = U"texto";
    Draw(c.w, 1200, v);
    const r6gfx::rec::Frame& frame = EndFrame();
    const auto title = r6test::QuadsWith(r6test::QuadsOf(frame, hud, shaders), "ui/pc/empire_title");
    ASSERT_EQ(title.size(), 1u) << c.w;
    // The 11 x 1 file sets the proportion: 1900 / 11 is about 173 pixels high. The full size has
    // the same shape, since 1430 / 11 = 130.
    const float th = c.tw == full ? 130 * kS : c.tw / 11;
    // Centred across the window, so a width of 1900 leaves 50 pixels on each side. The top is 10
    // units below the Title row, at pixel 40.
    EXPECT_TRUE(BoxNear(title[0].box, Box{(c.w - c.tw) / 2, (10 + 10) * kS, c.tw, th})) << c.w;
    // A picture that loads takes the place of the title text, even though the view gives both.
    EXPECT_FALSE(r6test::HasText(r6test::TextsOf(frame, hud, shaders, 0), U"texto"));
  }
}

// When the title picture cannot be found, the view's text is drawn in its place. A second, empty
// view then shows that neither earlier texts nor the layout's own words come back.
TEST_F(PcEmpire, TheTitleTextAndTheLines) {
  r6m::EmpireView v;
  v.titlePicture = "ui/pc/missing";
  v.title = U"Imperio";
  v.lines = {U"primera", U"segunda"};
  Draw(2000, 1200, v);
  auto texts = r6test::TextsOf(EndFrame(), hud, shaders, 0);
  const r6test::TextRun* title = FindText(texts, U"Imperio");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->colour, 0xF2E2B0u);
  // Centred in the 800-unit Title row. The width is asked from the HUD, so the check holds
  // whatever the glyph sizes are.
  EXPECT_NEAR(title->x, 100 * kS + (800 * kS - hud.Width(1, U"Imperio")) / 2, 1);
  EXPECT_EQ(FindText(texts, U"title"), nullptr);  // the layout's own is hidden
  EXPECT_EQ(FindText(texts, U"areaa"), nullptr);
  const r6test::TextRun* second = FindText(texts, U"segunda");
  ASSERT_NE(second, nullptr);
  // Lines begin 6 units inside the text board, whose left edge is at 700.
  EXPECT_NEAR(second->x, 706 * kS, 1);
  const r6test::TextRun* first = FindText(texts, U"primera");
  ASSERT_NE(first, nullptr);
  // One line is 16 units high, so the baselines are 32 pixels apart.
  EXPECT_NEAR(second->baseline - first->baseline, 16 * kS, 0.5f);

  v = r6m::EmpireView();
  Draw(2000, 1200, v);
  texts = r6test::TextsOf(EndFrame(), hud, shaders, 0);
  EXPECT_EQ(FindText(texts, U"primera"), nullptr);
  EXPECT_EQ(FindText(texts, U"title"), nullptr);
}

}  // namespace pc_empire_test
