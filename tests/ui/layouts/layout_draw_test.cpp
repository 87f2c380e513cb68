// Drawing layouts on the recording renderer: the boxes returned by name and
// what each element type draws, with the Hud scale at 2 so that a missing
// factor shows.
#include "ui/layouts/layout_draw.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/hex.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/recorded_quads.h"
#include "tests/ui/kit/widget_art.h"
#include "tests/ui/layouts/layout_art.h"
#include "ui/layouts/layout_element_draw.h"
#include "ui/layouts/layout_file.h"

namespace {

using r6m::Box;
using r6test::BoxNear;

constexpr float kS = 2;  // the Hud scale of these tests

// What one DrawLayout call submitted.
struct Drawn {
  // The order in which names were first put is kept here, so tests look boxes up by name or sort
  // before they compare.
  r6m::LayoutBoxes boxes;
  std::vector<r6test::Quad> quads;
  uint32_t textVertices = 0;
  std::set<uint32_t> textColours;         // 0xRRGGBB of the glyphs
  float textLeft = 1e9f, textTop = 1e9f;  // of the glyphs not in black
  // The bounds start inverted, so the first vertex replaces all four values. With no shape drawn
  // they stay inverted, which is why shapeDraws is checked beside them.
  Box shapes{1e9f, 1e9f, -1e9f, -1e9f};   // bounds of the shape vertices (x0, y0, x1, y1)
  int shapeDraws = 0;
};

// Seconds handed to the drawing as its time. A test sets them before it draws, and SetUp puts them
// back to 0 so that no test depends on an earlier one.
double gClock = 0;
double TestClock() { return gClock; }

// Draw writes a text as a layout file, draws it, ends the frame and sorts the recorded draws by
// shader program into pictures, glyphs and shapes. Tests then compare these with numbers worked
// out from the layout's design units.
class LayoutDraw : public r6test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    r6test::AddClassicArt(files);
    r6test::AddLayoutArt(files);
    // The translation has seven letters and its key nine, so a glyph count alone tells whether a
    // label was looked up or drawn as the key.
    files["ui/pc/official_strings.txt"] = r6test::Text("LAYOUT_OK\tAceptar\n");
    Create();
    hud.uiScale = kS;
    gClock = 0;
  }

  // Draws `text` as a layout of its own at (x, y).
  Drawn Draw(const std::string& text, r6m::LayoutState state = {}, float x = 0, float y = 0) {
    // A layout is read once and then kept under its name, so each text needs a new one; a reused
    // name could draw the earlier text.
    const std::string name = "layout" + std::to_string(next_++);
    files["ui/pc/layouts/" + name + ".txt"] = r6test::Text(text);
    // Only a missing clock is filled in, so a test may still pass its own.
    if (!state.clock) state.clock = TestClock;
    Drawn d;
    d.boxes = r6m::DrawLayout(hud, 0, shaders, name, x, y, state);
    const r6gfx::rec::Frame& f = EndFrame();
    d.quads = r6test::QuadsOf(f, hud, shaders);
    for (const r6gfx::rec::Draw& draw : f.draws) {
      if (draw.program.idx == shaders.textProgram.idx) {
        d.textVertices += draw.numVertices;
        for (uint32_t v = 0; v < draw.numVertices; ++v) {
          uint32_t rgb = 0;
          for (uint8_t k = 0; k < 3; ++k) {
            // Packs the three colour channels, stored as 0 to 1, back into bytes: 1, 227/255 and
            // 173/255 give 0xFFE3AD. Rounding matters because a product such as 226.99998 would
            // otherwise be cut to 226.
            rgb =
                rgb << 8 | uint32_t(std::lround(draw.attribute(v, r6gfx::Attrib::Color0, k) * 255));
          }
          d.textColours.insert(rgb);
          // Black glyphs are counted and their colour is noted, but they must not move textLeft
          // and textTop, from which the placement tests measure.
          if (rgb == 0) continue;
          d.textLeft = std::min(d.textLeft, draw.attribute(v, r6gfx::Attrib::Position, 0));
          d.textTop = std::min(d.textTop, draw.attribute(v, r6gfx::Attrib::Position, 1));
        }
      } else if (draw.program.idx == shaders.shapesProgram.idx) {
        ++d.shapeDraws;
        for (uint32_t v = 0; v < draw.numVertices; ++v) {
          const float px = draw.attribute(v, r6gfx::Attrib::Position, 0);
          const float py = draw.attribute(v, r6gfx::Attrib::Position, 1);
          // In this Box, w and h hold the right and bottom edges, not a size, so it must not be
          // passed to helpers that expect a normal box.
          d.shapes = Box{std::min(d.shapes.x, px), std::min(d.shapes.y, py),
                         std::max(d.shapes.w, px), std::max(d.shapes.h, py)};
        }
      }
    }
    return d;
  }

  // Glyph vertices of one character in the client font.
  uint32_t PerChar() {
    // One drawn character gives the unit for all the glyph counts, so no test relies on how many
    // vertices a glyph takes. Most callers first assert that it is above 0, since with 0 a text
    // that was never drawn would agree with any count.
    r6m::LayoutState st;
    st.texts["t"] = U"x";
    return Draw("0\tt\ttext\t0 0 10 10\n", st).textVertices;
  }

  static std::vector<std::string> Pictures(const Drawn& d) {
    // The pictures come in the order they were recorded, so comparing the lists checks the drawing
    // order too.
    std::vector<std::string> out;
    for (const r6test::Quad& q : d.quads) out.push_back(q.picture);
    return out;
  }

 private:
  int next_ = 0;
};

// Two different cases: a layout file that exists but is empty, and a name for which no file was
// written. The second calls DrawLayout itself because Draw would write the file first.
TEST_F(LayoutDraw, AnUnknownLayoutDrawsNothing) {
  const Drawn d = Draw("");
  EXPECT_TRUE(d.boxes.empty());
  EXPECT_TRUE(d.quads.empty());
  const Drawn none = [&] {
    Drawn out;
    out.boxes = r6m::DrawLayout(hud, 0, shaders, "never_written", 0, 0, {});
    return out;
  }();
  EXPECT_TRUE(none.boxes.empty());
}

TEST_F(LayoutDraw, BoxesAreDesignUnitsTimesScaleFromTheOrigin) {
  // The origin is in pixels and is not scaled, while the element's numbers are. Panel starts at
  // 100 + 10 * 2 = 120 and 50 + 20 * 2 = 90, and is 600 x 400.
  const Drawn d =
      Draw("0\tPanel\tboard\t10 20 300 200\n0\tOdd\tno_such_type\t1 2 3 4\n", {}, 100, 50);
  ASSERT_EQ(d.boxes.size(), 2u);
  EXPECT_TRUE(BoxNear(d.boxes.at("Panel"), Box{100 + 10 * kS, 50 + 20 * kS, 300 * kS, 200 * kS}));
  // An unknown type draws nothing but keeps its box.
  EXPECT_TRUE(BoxNear(d.boxes.at("Odd"), Box{100 + 1 * kS, 50 + 2 * kS, 3 * kS, 4 * kS}));
  r6m::LayoutState moved;
  // An offset is in design units and is added before scaling: (10 + 5) * 2 = 30 and (20 - 7) * 2 =
  // 26 pixels from the origin.
  moved.offsets["Panel"] = {5, -7};
  const Drawn m = Draw("0\tPanel\tboard\t10 20 300 200\n", moved, 100, 50);
  EXPECT_TRUE(BoxNear(m.boxes.at("Panel"), Box{100 + 15 * kS, 50 + 13 * kS, 300 * kS, 200 * kS}));
}

TEST_F(LayoutDraw, TextKeysSkippedSubtreesAndHiddenElements) {
  // The first field is the depth: A holds B and D, and B holds C. A text key uses only the direct
  // parent, so C is reached by "B/C", without A.
  const std::string tree =
      "0\tA\timage\t0 0 10 10\timage=layout/a\n"
      "1\tB\timage\t0 20 10 10\timage=layout/cell\n"
      "2\tC\ttext\t0 40 10 10\n"
      "1\tD\ttext\t0 60 10 10\n";
  const uint32_t perChar = PerChar();
  ASSERT_GT(perChar, 0u);
  r6m::LayoutState texts;
  // The plain names are decoys. If they were used in place of the keys, ten characters would be
  // drawn and not three.
  texts.texts = {{"B/C", U"ab"}, {"C", U"never"}, {"A/D", U"q"}, {"D", U"never"}};
  const Drawn all = Draw(tree, texts);
  EXPECT_EQ(all.boxes.size(), 4u);
  EXPECT_EQ(all.textVertices, 3 * perChar);  // "ab" by B/C, "q" by A/D
  EXPECT_EQ(Pictures(all), (std::vector<std::string>{"layout/a.png", "layout/cell.png"}));

  // Skipping B drops its picture and everything beneath it but still returns B's own box. D stands
  // at B's depth, so it ends the skipped part and is drawn.
  r6m::LayoutState skipB = texts;
  skipB.skipped = {"B"};
  const Drawn skipped = Draw(tree, skipB);
  EXPECT_EQ(skipped.boxes.count("B"), 1u);
  EXPECT_EQ(skipped.boxes.count("C"), 0u);
  EXPECT_EQ(skipped.boxes.count("D"), 1u);
  EXPECT_EQ(skipped.textVertices, 1 * perChar);  // D only
  EXPECT_EQ(Pictures(skipped), (std::vector<std::string>{"layout/a.png"}));

  // Hiding is narrower than skipping: only A's own picture goes, while its box and all its
  // descendants stay.
  r6m::LayoutState hideA = texts;
  hideA.hidden = {"A"};
  const Drawn hidden = Draw(tree, hideA);
  EXPECT_EQ(hidden.boxes.size(), 4u);
  EXPECT_EQ(hidden.textVertices, 3 * perChar);
  EXPECT_EQ(Pictures(hidden), (std::vector<std::string>{"layout/cell.png"}));
}

// A keyed text is exactly the parent's name, '/', and the element's name:
// padded levels are parents with empty names, and names may hold '/'.
TEST_F(LayoutDraw, TextKeysJoinTheParentAndTheNameExactly) {
  const uint32_t perChar = PerChar();
  ASSERT_GT(perChar, 0u);
  struct Case {
    const char* what;
    std::string tree;
    std::map<std::string, std::u32string, std::less<>> texts;
    size_t chars;
  };
  // In the first case C has depth 2 straight after depth 0, so its parent is an unnamed level and
  // the key is "/C", not "A/C". The two slash cases split differently yet give the same key
  // "A/x/y", so a key cannot be taken apart at a slash to find parent and name.
  const Case cases[] = {
      {"a padded level", "0\tA\tboard\t0 0 10 10\n2\tC\ttext\t0 0 10 10\n",
       {{"/C", U"ab"}, {"A/C", U"never"}}, 2},
      {"a slash in the parent", "0\tA/x\tboard\t0 0 10 10\n1\ty\ttext\t0 0 10 10\n",
       {{"A/x/y", U"abc"}}, 3},
      {"a slash in the name", "0\tA\tboard\t0 0 10 10\n1\tx/y\ttext\t0 0 10 10\n",
       {{"A/x/y", U"abc"}}, 3},
      {"near misses", "0\tA\tboard\t0 0 10 10\n1\tC\ttext\t0 0 10 10\n",
       {{"A/CC", U"never"}, {"AA/C", U"never"}, {"B/C", U"never"}, {"A/", U"never"}}, 0},
      {"the key wins over the plain name", "0\tA\tboard\t0 0 10 10\n1\tC\ttext\t0 0 10 10\n",
       {{"A/C", U"ab"}, {"C", U"never"}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    r6m::LayoutState st;
    st.texts = c.texts;
    EXPECT_EQ(Draw(c.tree, st).textVertices, c.chars * perChar);
  }
}

TEST_F(LayoutDraw, NegativeDepthIsATopElementForTheTreeAndForSkipping) {
  // Depth -3 has to act as 0. Then B is A's child, keyed "A/B" and skipped with it, while C, at
  // depth 0, ends the skip and draws its one character. Were -3 kept as it is, C would count as
  // deeper than A and vanish too.
  const std::string tree =
      " -3\tA\ttext\t0 0 10 10\n"
      "1\tB\ttext\t0 20 10 10\n"
      "0\tC\ttext\t0 40 10 10\n";
  const uint32_t perChar = PerChar();
  r6m::LayoutState st;
  st.texts = {{"A/B", U"ab"}, {"C", U"c"}};
  st.skipped = {"A"};
  const Drawn d = Draw(tree, st);
  EXPECT_EQ(d.boxes.count("A"), 1u);
  EXPECT_EQ(d.boxes.count("B"), 0u);
  EXPECT_EQ(d.textVertices, 1 * perChar);
  st.skipped.clear();
  EXPECT_EQ(Draw(tree, st).textVertices, 3 * perChar);
}

TEST_F(LayoutDraw, AnchorsFollowALargerScreen) {
  struct Case {
    const char* screen;
    Box box;
  };
  // The four "screen" factors apply to x, y, width and height. A factor of 1 adds 640 units across
  // or 360 down on this screen, that is 2560 - 1920 and 1440 - 1080; 0.5 adds 320. In the last
  // case 300 - 640 and 200 - 360 fall below zero and end at 0.
  const Case cases[] = {
      {"", {10 * kS, 20 * kS, 300 * kS, 200 * kS}},
      {"1 0 0 0", {(10 + 640) * kS, 20 * kS, 300 * kS, 200 * kS}},
      {"0 1 0 0", {10 * kS, (20 + 360) * kS, 300 * kS, 200 * kS}},
      {"0 0 1 1", {10 * kS, 20 * kS, (300 + 640) * kS, (200 + 360) * kS}},
      {"0.5 0 0 0", {(10 + 320) * kS, 20 * kS, 300 * kS, 200 * kS}},
      {"0 0 -1 -1", {10 * kS, 20 * kS, 0, 0}},  // a negative size becomes 0
  };
  r6m::LayoutState st;
  st.screen = {2560, 1440};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    const Drawn d = Draw(std::string("0\tP\tboard\t10 20 300 200\tscreen=") + c.screen + "\n", st);
    EXPECT_TRUE(BoxNear(d.boxes.at("P"), c.box));
  }
  // The design screen leaves anchored elements where they are.
  const Drawn design = Draw("0\tP\tboard\t10 20 300 200\tscreen=1 1 1 1\n");
  EXPECT_TRUE(BoxNear(design.boxes.at("P"), Box{10 * kS, 20 * kS, 300 * kS, 200 * kS}));
}

TEST_F(LayoutDraw, NestedElementsOutsideTheClipAreLeftOut) {
  r6m::LayoutState st;
  st.clipTop = 100;
  st.clipBottom = 300;
  struct Case {
    const char* what;
    int depth;
    float y, h;  // design units; the screen y is twice that
    bool kept;
  };
  // The band runs from 100 to 300 pixels, and a nested element must fit in it whole, with about
  // half a pixel to spare. A y of 49.75 lies at 99.5 and stays; 49.25 lies at 98.5 and goes,
  // though most of it is inside. At the bottom (130 + 20.25) * 2 = 300.5 stays and 301.5 goes. For
  // height 0, (138.25 + 12) * 2 is again 300.5. Quarters are exact in a float, so rounding cannot
  // tip a case.
  const Case cases[] = {
      {"inside", 1, 60, 20, true},
      {"top at clipTop - 0.5", 1, 49.75f, 10, true},
      {"top one pixel above that", 1, 49.25f, 10, false},
      {"bottom at clipBottom + 0.5", 1, 130, 20.25f, true},
      {"bottom one pixel below that", 1, 130, 20.75f, false},
      {"height 0 counts as 12 units", 1, 138.25f, 0, true},
      {"height 0, a pixel lower", 1, 138.75f, 0, false},
      {"a top element is never clipped", 0, 0, 500, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Root lies at y 0, above the band, yet it is kept as a top element, so the walk still reaches
    // Child.
    const std::string text = "0\tRoot\tboard\t0 0 1 1\n" + std::to_string(c.depth) +
                             "\tChild\timage\t0 " + std::to_string(c.y) + " 10 " +
                             std::to_string(c.h) + "\timage=layout/cell\tscaled=1\n";
    const Drawn d = Draw(text, st);
    EXPECT_EQ(d.boxes.count("Child"), c.kept ? 1u : 0u);
    EXPECT_EQ(r6test::QuadsWith(d.quads, "layout/cell.png").size(), c.kept ? 1u : 0u);
  }
  // Without a band nothing is clipped, however far out a nested element lies.
  for (const char* y : {"1055555555", "-1055555555"}) {
    SCOPED_TRACE(y);
    const Drawn d = Draw(std::string("0\tRoot\tboard\t0 0 1 1\n1\tChild\timage\t0 ") + y +
                         " 10 10\timage=layout/cell\tscaled=1\n");
    EXPECT_EQ(d.boxes.count("Child"), 1u);
  }
}

TEST_F(LayoutDraw, ButtonPicturesFollowDownHoverAndHeld) {
  const std::string full =
      "0\tBtn\tbutton\t10 10 40 20\tdefault_image=layout/default\tover_image=layout/over\t"
      "down_image=layout/down\n";
  const std::string noOver =
      "0\tBtn\ttoggle_button\t10 10 40 20\tdefault_image=layout/default\tover_image=\t"
      "down_image=layout/down\n";
  const Box button{10 * kS, 10 * kS, 40 * kS, 20 * kS};
  struct Case {
    const char* what;
    const std::string* layout;
    bool down, pointerOver, held, hover;
    bool hotElsewhere;  // another window's control is under the pointer
    const char* picture;
  };
  // The cases fix an order of precedence. The caller's down state wins wherever the pointer is;
  // next, a pointer held on the button shows the down picture; then a pointer merely on it shows
  // the over picture, provided hover is on and the picture is named. Otherwise the default is
  // drawn.
  const Case cases[] = {
      {"plain", &full, false, false, false, true, false, "layout/default.png"},
      {"down away from the pointer", &full, true, false, false, true, false, "layout/down.png"},
      {"down under the pointer", &full, true, true, false, true, false, "layout/down.png"},
      {"down under the held pointer", &full, true, true, true, true, false, "layout/down.png"},
      {"under the pointer", &full, false, true, false, true, false, "layout/over.png"},
      {"under the held pointer", &full, false, true, true, true, false, "layout/down.png"},
      {"hover off", &full, false, true, false, false, false, "layout/default.png"},
      {"covered by another window", &full, false, true, false, true, true, "layout/default.png"},
      {"an empty over picture keeps the default", &noOver, false, true, false, true, false,
       "layout/default.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hud.pointerX = c.pointerOver ? button.x + 5 : 1000;
    hud.pointerY = c.pointerOver ? button.y + 5 : 1000;
    hud.pointerDown = c.held;
    // The pointer lying in the button's box is not enough: the Hud's hot box must be the button's
    // as well. With the hot box elsewhere, the button under the same pointer keeps its default
    // picture.
    hud.hotBox = c.hotElsewhere ? Box{300, 300, 50, 50} : button;
    r6m::LayoutState st;
    st.hover = c.hover;
    if (c.down) st.down = {"Btn"};
    const Drawn d = Draw(*c.layout, st);
    ASSERT_EQ(d.quads.size(), 1u);
    EXPECT_EQ(d.quads[0].picture, c.picture);
    // Drawn at its picture's size times the scale, from the box's corner.
    EXPECT_TRUE(BoxNear(d.quads[0].box, Box{button.x, button.y, 40 * kS, 20 * kS}));
  }
}

// A screen draws the same layout frame after frame: each frame's pictures
// follow that frame's state and sprite table, not what an earlier frame found.
TEST_F(LayoutDraw, PicturesOfOneLayoutFollowEachFrame) {
  // The file keeps one name for all steps. Draw would give every step a new layout, and then
  // nothing remembered from an earlier frame could show up.
  files["ui/pc/layouts/kept.txt"] = r6test::Text(
      "0\tBtn\tbutton\t10 10 40 20\tdefault_image=layout/default\tover_image=layout/over\t"
      "down_image=layout/down\n"
      "0\tPic\timage\t100 10 40 20\timage=layout/default\n");
  struct Step {
    const char* what;
    bool down;
    const char* spriteFile;  // "layout/default"'s file; null: the sprite is removed
    std::vector<std::string> pictures;
  };
  // Both elements use "layout/default", so editing its file changes both pictures and removing it
  // leaves none. With the sprite gone, a pressed button still finds its own down picture, so only
  // Pic is missing from that frame.
  const Step steps[] = {
      {"plain", false, "layout/default.png", {"layout/default.png", "layout/default.png"}},
      {"pressed", true, "layout/default.png", {"layout/down.png", "layout/default.png"}},
      {"plain again", false, "layout/default.png", {"layout/default.png", "layout/default.png"}},
      {"its file edited", false, "layout/over.png", {"layout/over.png", "layout/over.png"}},
      {"its sprite removed", false, nullptr, {}},
      {"pressed without it", true, nullptr, {"layout/down.png"}},
      {"back", false, "layout/default.png", {"layout/default.png", "layout/default.png"}},
  };
  // A copy, not a reference: the steps erase the entry from the map, and the last one needs the
  // sprite back whole.
  const r6m::Hud::Sprite kept = hud.classicSprites.at("layout/default");
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.spriteFile) {
      // Restoring the whole sprite before setting its file makes each step independent of the edit
      // or removal before it.
      hud.classicSprites["layout/default"] = kept;
      hud.classicSprites["layout/default"].file = step.spriteFile;
    } else {
      hud.classicSprites.erase("layout/default");
    }
    r6m::LayoutState st;
    st.clock = TestClock;
    if (step.down) st.down = {"Btn"};
    r6m::DrawLayout(hud, 0, shaders, "kept", 0, 0, st);
    Drawn d;
    d.quads = r6test::QuadsOf(EndFrame(), hud, shaders);
    EXPECT_EQ(Pictures(d), step.pictures);
  }
}

TEST_F(LayoutDraw, LabelsOfButtonsAndTexts) {
  const uint32_t perChar = PerChar();
  ASSERT_GT(perChar, 0u);
  struct Case {
    const char* type;
    std::string text;        // the file's "text"
    const char32_t* caller;  // the caller's entry; null: none
    size_t chars;            // of the label drawn
    uint32_t colour;
  };
  // Buttons and texts treat the file's label differently: a button drops "OK" but draws "Ok",
  // while a text draws "OK" and drops "ABC". "@LAYOUT_OK" must give the 7 letters of the
  // translation, not the 9 of the key. An empty caller entry also differs: the button falls back
  // on the file's label in the caller's colour, the text draws nothing.
  const Case cases[] = {
      {"button", "OK", nullptr, 0, 0},
      {"button", "Ok", nullptr, 2, 0xFFFFFF},
      {"button", "@LAYOUT_OK", nullptr, 7, 0xFFFFFF},
      {"button", "@UNKNOWN_KEY", nullptr, 11, 0xFFFFFF},  // Say of an unknown key is the key
      {"button", "\xC3\xA9t\xC3\xA9", nullptr, 0, 0},     // not plain ASCII
      {"button", "Ok", U"abc", 3, 0xFFE3AD},
      {"button", "Ok", U"", 2, 0xFFE3AD},  // an empty entry still colours the file's label
      {"button", "", nullptr, 0, 0},
      {"radio_button", "go", nullptr, 2, 0xFFFFFF},
      {"text", "OK", nullptr, 2, 0xFFFFFF},
      {"text", "7", nullptr, 1, 0xFFFFFF},
      {"text", "ABC", nullptr, 0, 0},
      {"text", "abc", nullptr, 3, 0xFFFFFF},
      {"text", "@LAYOUT_OK", nullptr, 7, 0xFFFFFF},
      {"text", "\xC3\xA9", nullptr, 0, 0},  // two bytes, the first not ASCII
      {"text", "abc", U"", 0, 0},           // an empty caller text draws nothing
      {"text", "abc", U"xy", 2, 0xFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " \"" + c.text + "\"");
    r6m::LayoutState st;
    // The entry is made only when the case has one, because an empty entry and no entry give
    // different results.
    if (c.caller) st.texts["L"] = c.caller;
    const Drawn d =
        Draw("0\tL\t" + std::string(c.type) + "\t10 10 40 20\ttext=" + c.text + "\n", st);
    EXPECT_EQ(d.textVertices, c.chars * perChar);
    if (c.chars > 0) {
      EXPECT_EQ(d.textColours.count(c.colour), 1u);
    }
  }
}

// A layout is read once, but a label naming an interface string follows the
// table on every frame (a language switch changes it under a cached layout).
TEST_F(LayoutDraw, KeyedLabelsFollowTheStringsOfEachFrame) {
  const uint32_t perChar = PerChar();
  ASSERT_GT(perChar, 0u);
  files["ui/pc/layouts/keyed.txt"] = r6test::Text(
      "0\tB\tbutton\t10 10 40 20\ttext=@LAYOUT_OK\n0\tT\ttext\t10 40 40 20\ttext=@LAYOUT_OK\n");
  // Draws by the fixed name without touching the file, so any change in the count between two
  // calls can come only from the string table.
  auto textVertices = [&] {
    r6m::DrawLayout(hud, 0, shaders, "keyed", 0, 0, r6m::LayoutState{});
    uint32_t n = 0;
    for (const r6gfx::rec::Draw& draw : EndFrame().draws) {
      if (draw.program.idx == shaders.textProgram.idx) n += draw.numVertices;
    }
    return n;
  };
  EXPECT_EQ(textVertices(), 2 * 7 * perChar);  // "Aceptar" twice
  // Only the table changes here: two labels of 7 letters become two of 2, with the layout still
  // the one read before.
  hud.interfaceStrings["LAYOUT_OK"] = U"Si";
  EXPECT_EQ(textVertices(), 2 * 2 * perChar);
}

TEST_F(LayoutDraw, TextPlacementAndColour) {
  // Every variant is measured against the plain one, so the test needs no absolute glyph position,
  // which would depend on the font.
  const std::string base = "0\tL\ttext\t100 50 40 20\ttext=abc";
  const Drawn left = Draw(base + "\n");
  const Drawn right = Draw(base + "\ttext_horizontal_align=right\n");
  const Drawn centreV = Draw(base + "\tvalign=center\n");
  const Drawn coloured = Draw(base + "\tcolor=4278190335\n");
  const Drawn centred = Draw(base + "\thalign=center\n");
  // Right alignment moves the text left by its full width, so it ends where the plain text begins,
  // at the box's left edge and not its right one. Centring moves it by half the width, and the
  // wider tolerance there leaves room for rounding to a whole pixel.
  EXPECT_NEAR(left.textLeft - right.textLeft, hud.Width(hud.clientFont, U"abc"), 0.01f);
  EXPECT_NEAR(left.textTop - centreV.textTop, 6 * kS, 0.01f);
  // 4278190335 is 0xFF0000FF: alpha comes first, then red, green and blue, so the glyphs are blue.
  EXPECT_EQ(coloured.textColours.count(0x0000FF), 1u);
  EXPECT_NEAR(left.textLeft - centred.textLeft, hud.Width(hud.clientFont, U"abc") / 2, 0.51f);
  // A button's text_x places its label from the box's left edge, not centred.
  const Drawn atX = Draw("0\tB\tbutton\t100 50 40 20\ttext=abc\ttext_x=5\n");
  EXPECT_NEAR(atX.textLeft - left.textLeft, 5 * kS, 0.01f);
}

TEST_F(LayoutDraw, GridCells) {
  struct Case {
    const char* counts;
    int cells;
    int checkedIndex;
    Box checked;  // design units from the element's corner
  };
  // Cells are numbered along the rows. With 3 columns, index 4 is column 1 of row 1: x = 10 + 4 =
  // 14 and y = 12 + 2 = 14. A count that is 0, negative, unreadable or absent acts as 1. With the
  // huge counts, index 4095 is still in the first row, at 4095 * 14 units, and the total stops at
  // kMaxGridCells.
  const Case cases[] = {
      {"x_count=0\ty_count=3", 3, 2, {0, 28, 10, 12}},  // one under the other
      {"x_count=3\ty_count=2", 6, 4, {14, 14, 10, 12}},
      {"", 1, 0, {0, 0, 10, 12}},
      {"x_count=-5\ty_count=abc", 1, 0, {0, 0, 10, 12}},
      {"x_count=1000000000\ty_count=1000000000",
       int(r6m::kMaxGridCells),
       4095,
       {4095 * 14.0f, 0, 10, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counts);
    const auto start = std::chrono::steady_clock::now();
    const Drawn d = Draw(std::string("0\tG\tgrid_table\t5 6 100 100\timage=layout/cell\t") +
                         "x_step=10\ty_step=12\tx_blank=4\ty_blank=2\t" + c.counts + "\n");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    // One more than the cells, because the grid element returns a box under its own name as well.
    EXPECT_EQ(d.boxes.size(), size_t(c.cells) + 1);
    EXPECT_EQ(r6test::QuadsWith(d.quads, "layout/cell.png").size(), size_t(c.cells));
    EXPECT_EQ(d.boxes.count("G#" + std::to_string(c.cells)), 0u);
    const Box& cell = d.boxes.at("G#" + std::to_string(c.checkedIndex));
    EXPECT_TRUE(BoxNear(cell, Box{(5 + c.checked.x) * kS, (6 + c.checked.y) * kS, c.checked.w * kS,
                                  c.checked.h * kS}));
  }
}

TEST_F(LayoutDraw, SlotEntriesNeedAllFiveNumbers) {
  struct Case {
    const char* slots;
    std::vector<int> indices;
  };
  // Entries are split at ';', and a bad or empty one is passed over without ending the list. A
  // leading blank, a plus sign and letters after the fifth number are accepted: "+3,1,2,3,4x"
  // gives slot 3. An index that comes twice gives one name.
  const Case cases[] =
      {
          {"0,0,0,32,32;bad;5,40,0,32,32", {0, 5}},
          {"7,1,2,3;8, 1,2,3,4;9 ,1,2,3,4", {8}},  // four numbers; blank after a comma only
          {" -2,1,2,3,4;;+3,1,2,3,4x", {-2, 3}},
          {"1,1,2,3,4;1,9,9,9,9", {1}},
          {"", {}},
      };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slots);
    const Drawn d =
        Draw(std::string("0\tS\tslot\t10 20 100 100\timage=layout/cell\tslot=") + c.slots + "\n");
    std::vector<int> got;
    for (const auto& [name, box] : d.boxes) {
      if (name.rfind("S#", 0) == 0) got.push_back(std::stoi(name.substr(2)));
    }
    std::vector<int> want = c.indices;
    // Boxes are returned in the order first put, and only the set of indices matters here, so both
    // lists are sorted as numbers.
    std::sort(want.begin(), want.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want);
  }
  const Drawn d = Draw("0\tS\tslot\t10 20 100 100\timage=layout/cell\tslot=5,40,1,32,30\n");
  // The slot's numbers after its index are relative to the element: x = 10 + 40 = 50 and y = 20 +
  // 1 = 21 units, with the size 32 x 30 taken as it stands.
  EXPECT_TRUE(BoxNear(d.boxes.at("S#5"), Box{50 * kS, 21 * kS, 32 * kS, 30 * kS}));
  // A later entry of the same index replaces the box.
  const Drawn twice = Draw("0\tS\tslot\t0 0 1 1\tslot=1,1,2,3,4;1,9,9,9,9\n");
  EXPECT_TRUE(BoxNear(twice.boxes.at("S#1"), Box{9 * kS, 9 * kS, 9 * kS, 9 * kS}));
}

TEST_F(LayoutDraw, AnimatedPicturesRunAtTenFramesASecond) {
  const std::string three =
      "0\tA\tani_image\t0 0 16 16\tframe0=layout/f0\tframe1=layout/f1\t"
      "frame2=layout/f2\n";
  const std::string gap = "0\tA\tani_image\t0 0 16 16\tframe0=layout/f0\tframe2=layout/f2\n";
  struct Case {
    const std::string* layout;
    double seconds;
    const char* picture;
  };
  // The frame is the number of whole tenths of a second, modulo the number of frames: 0.35 gives 3
  // % 3 = 0, and 1000.05 gives 10000 % 3 = 1. In the layout with a gap the frames end at the first
  // missing number, so frame2 is never reached and f0 stays.
  const Case cases[] = {
      {&three, 0, "layout/f0.png"},    {&three, 0.05, "layout/f0.png"},
      {&three, 0.1, "layout/f1.png"},  {&three, 0.25, "layout/f2.png"},
      {&three, 0.35, "layout/f0.png"}, {&three, 1000.05, "layout/f1.png"},
      {&gap, 0.15, "layout/f0.png"},   {&gap, 0.25, "layout/f0.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    gClock = c.seconds;
    EXPECT_EQ(Pictures(Draw(*c.layout)), std::vector<std::string>{c.picture});
  }
  // Frames are counted from frame0, so without it there is no animation at all, even though frame1
  // is named.
  EXPECT_TRUE(Draw("0\tA\tani_image\t0 0 16 16\tframe1=layout/f1\n").quads.empty());
}

TEST_F(LayoutDraw, SameNamesKeepTheLaterBoxUnlessSkipped) {
  const std::string twins = "0\tT\tboard\t1 1 10 10\n0\tT\tboard\t2 2 20 20\n";
  EXPECT_TRUE(BoxNear(Draw(twins).boxes.at("T"), Box{2 * kS, 2 * kS, 20 * kS, 20 * kS}));
  // A skipped element puts its box only where the name has none yet, the same rule as
  // LayoutBoxes::Keep, so the first twin's box survives.
  r6m::LayoutState st;
  st.skipped = {"T"};
  EXPECT_TRUE(BoxNear(Draw(twins, st).boxes.at("T"), Box{1 * kS, 1 * kS, 10 * kS, 10 * kS}));
}

TEST_F(LayoutDraw, PicturesStretchedTiledOrAtTheirOwnSize) {
  struct Case {
    const char* line;
    bool tile;
    std::vector<Box> quads;
  };
  // The tile sprite is 8 x 8, so at its own size it covers 16 pixels, and stretched to its 50-unit
  // box 100. Either scaled=1 or a width anchor stretches an expanded picture. With tiling on,
  // "rect" widens the box by multiples of its size: one width on the left and right gives 300,
  // half a height above and below gives 200. Two numbers are too few, and nothing is drawn.
  const Case cases[] = {
      {"image\t10 10 50 50\timage=layout/tile", false, {{20, 20, 16, 16}}},
      {"expanded_image\t10 10 50 50\timage=layout/tile", false, {{20, 20, 16, 16}}},
      {"expanded_image\t10 10 50 50\timage=layout/tile\tscaled=1", false, {{20, 20, 100, 100}}},
      {"expanded_image\t10 10 50 50\timage=layout/tile\tscreen=0 0 1 0",
       false,
       {{20, 20, 100, 100}}},
      {"expanded_image\t10 10 50 50\timage=layout/tile\trect=1,0.5,1,0.5",
       true,
       {{20 - 100, 20 - 50, 300, 200}}},
      {"expanded_image\t10 10 50 50\timage=layout/tile\trect=1,0.5", true, {}},
      {"expanded_image\t10 10 50 50\timage=layout/tile\trect=1,0.5,1,0.5",
       false,
       {{20, 20, 16, 16}}},
      {"image\t10 10 50 50\timage=layout/missing", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    r6m::LayoutState st;
    st.tileExpanded = c.tile;
    const Drawn d = Draw(std::string("0\tI\t") + c.line + "\n", st);
    // Asserted because the loop below indexes both lists by the same i.
    ASSERT_EQ(d.quads.size(), c.quads.size());
    for (size_t i = 0; i < d.quads.size(); ++i) EXPECT_TRUE(BoxNear(d.quads[i].box, c.quads[i]));
    EXPECT_EQ(d.boxes.count("I"), 1u);
  }
}

TEST_F(LayoutDraw, ShapesOfBarsLinesAndSlotBars) {
  struct Case {
    const char* line;
    bool solid;
    int draws;
    Box bounds;  // x0, y0, x1, y1 of the shape vertices when drawn
  };
  // A line without height, or without any size, is still one design unit thick, which is 2 pixels
  // here. The last bar names no colour and is drawn with solidBars set.
  const Case cases[] = {
      {"line\t10 10 50 0\tcolor=4294967295", false, 1, {20, 20, 120, 20 + kS}},
      {"line\t10 10 0 0\tcolor=4294967295", false, 1, {20, 20, 20 + kS, 20 + kS}},
      {"bar\t10 10 50 20\tcolor=2147483648", false, 1, {20, 20, 120, 60}},
      {"bar\t10 10 50 20", true, 1, {20, 20, 120, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    r6m::LayoutState st;
    st.solidBars = c.solid;
    const Drawn d = Draw(std::string("0\tS\t") + c.line + "\n", st);
    EXPECT_EQ(d.shapeDraws, c.draws);
    if (c.draws == 0) continue;
    EXPECT_NEAR(d.shapes.x, c.bounds.x, 0.51f);
    EXPECT_NEAR(d.shapes.y, c.bounds.y, 0.51f);
    EXPECT_NEAR(d.shapes.w, c.bounds.w, 0.51f);
    EXPECT_NEAR(d.shapes.h, c.bounds.h, 0.51f);
  }
}

TEST_F(LayoutDraw, TitleBarsReturnTheirCloseButton) {
  // In the board the title bar starts 8 units in and is 15 units narrower than the board, so W's
  // button lies at 18 * 2 + 267 * 2 = 570 pixels. T is the bar itself: 10 * 2 + 182 * 2 = 384. A
  // horizontalbar returns no close button.
  const Drawn d = Draw(
      "0\tW\tboard_with_titlebar\t10 10 300 200\n0\tT\ttitlebar\t10 300 200 20\n"
      "0\tH\thorizontalbar\t10 400 200 20\n");
  ASSERT_EQ(d.boxes.count("W.close"), 1u);
  ASSERT_EQ(d.boxes.count("T.close"), 1u);
  EXPECT_EQ(d.boxes.count("H.close"), 0u);
  // The classic close button sits at the bar's right end: width - 18 units in.
  EXPECT_NEAR(d.boxes.at("W.close").x, (10 + 8) * kS + (300 - 15 - 18) * kS, 0.01f);
  EXPECT_NEAR(d.boxes.at("T.close").x, 10 * kS + (200 - 18) * kS, 0.01f);
  EXPECT_GT(d.boxes.at("W.close").w, 0);
}

// Compares a result with the expected b. NaN matches only NaN, and infinities must have the same
// sign; both are settled first because their difference is NaN or infinite and would fail the
// tolerance. For large values the relative part dominates: at 1000000 a gap of about 10 is
// allowed, since a float keeps only some seven digits.
bool Close(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  if (std::isinf(a) || std::isinf(b)) return a == b;
  return std::fabs(a - b) <= 1e-3f + 1e-5f * std::fabs(b);
}

// The Python walk (layout_oracle.py, BOX_STATE) over generated files, valid
// and hostile: the same names with the same boxes, grid cells and slots
// included; close buttons depend on the art and are left out.
TEST_F(LayoutDraw, BoxesAgreeWithAnIndependentWalkOnGeneratedFiles) {
  const r6test::TempDir folder;
  constexpr int kFiles = 1500;
  // The script is given the folder and the number of files; its printed walk is read below, and
  // the layouts it walked are read back from the folder.
  const r6test::ProcessResult python =
      r6test::RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/layout_oracle.py",
                        {folder.path(), std::to_string(kFiles), "41", "boxes"});
  ASSERT_EQ(python.exitCode, 0);
  std::map<std::string, std::map<std::string, std::array<float, 4>>> expected;
  std::istringstream lines(python.out);
  std::string line, current;
  while (std::getline(lines, line)) {
    if (line.rfind("== ", 0) == 0) {
      current = line.substr(3);
      // The bare look-up creates the entry, so a file for which no box is listed still counts
      // towards kFiles and is still compared, with nothing expected.
      expected[current];
      continue;
    }
    std::istringstream fields(line);
    std::string name, number;
    std::array<float, 4> box{};
    fields >> name;
    for (float& f : box) {
      // Each number is read as text and converted with strtof, because extracting a float from a
      // stream fails on "nan" and "inf", which hostile files can lead to.
      fields >> number;
      f = std::strtof(number.c_str(), nullptr);
    }
    expected[current][name] = box;
  }
  ASSERT_EQ(expected.size(), size_t(kFiles));
  // The scale, the screen, the clip band, the origin 7, 11 and the index rules below have to match
  // the state used by the Python walk. A change on one side alone makes the files differ.
  hud.uiScale = 1.5f;
  int differing = 0;
  size_t boxes = 0;
  for (const auto& [file, want] : expected) {
    const std::string text = r6test::ReadWholeFile(folder / file);
    // Parsed here only to learn the element names for the state; DrawLayout reads the file again
    // by its own path.
    const std::vector<r6m::UiElement> elements = r6m::ParseLayout(text);
    r6m::LayoutState st;
    st.screen = {2560, 1440};
    st.clipTop = 100;
    st.clipBottom = 700;
    st.clock = TestClock;
    // The elements are chosen by index, but the state is keyed by name, so a name used twice is
    // affected everywhere it occurs. Index 11 is hidden, 10 is skipped and 8 is offset.
    for (size_t i = 0; i < elements.size(); ++i) {
      if (i % 7 == 3) st.skipped.insert(elements[i].name);
      if (i % 5 == 1) st.hidden.insert(elements[i].name);
      if (i % 6 == 2) st.offsets[elements[i].name] = {3, -4};
    }
    files["ui/pc/layouts/" + file + ".txt"] = r6test::Bytes(text.begin(), text.end());
    const r6m::LayoutBoxes got = r6m::DrawLayout(hud, 0, shaders, file, 7, 11, st);
    EndFrame();
    std::map<std::string, std::array<float, 4>> mine;
    for (const auto& [name, b] : got) {
      // The length is tested first because size() - 6 would wrap round for a shorter name and
      // compare would throw.
      if (name.size() < 6 || name.compare(name.size() - 6, 6, ".close") != 0) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(name.data());
        // Names may be empty or hold blanks and raw bytes, so they are compared in hexadecimal;
        // the leading dot keeps an empty name readable as a field of its line.
        mine["." + r6m::HexText(bytes, name.size())] = {b.x, b.y, b.w, b.h};
      }
    }
    boxes += mine.size();
    bool same = mine.size() == want.size();
    // Both maps are sorted by name, so they can be walked in step. The sizes were compared first,
    // which keeps b from running past its end.
    for (auto a = mine.cbegin(), b = want.cbegin(); same && a != mine.cend(); ++a, ++b) {
      same = a->first == b->first;
      for (int k = 0; same && k < 4; ++k) same = Close(a->second[k], b->second[k]);
    }
    // Every differing file is counted, but only the first three are reported in full, so a general
    // fault does not flood the output.
    if (!same && ++differing <= 3) {
      std::string report;
      for (const auto& [name, b] : mine) {
        const auto it = want.find(name);
        char row[200];
        std::snprintf(row, sizeof row, "%s: %g %g %g %g", name.c_str(), b[0], b[1], b[2], b[3]);
        report += row;
        if (it == want.end()) {
          report += " (not in Python's)\n";
        } else {
          std::snprintf(row, sizeof row, " / %g %g %g %g\n", it->second[0], it->second[1],
                        it->second[2], it->second[3]);
          report += row;
        }
      }
      for (const auto& [name, b] : want) {
        if (!mine.count(name)) report += name + ": only in Python's\n";
      }
      ADD_FAILURE() << file << " differs (C++ / Python):\n" << report;
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(boxes, size_t(10 * kFiles));  // the walk is reached, not only empty files
}

}  // namespace
