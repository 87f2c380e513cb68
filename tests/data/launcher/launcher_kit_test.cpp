// The launcher's picture cache and drawing primitives, read back from the
// recording renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "tests/data/launcher/launcher_fixture.h"

namespace {

using r6m::Box;
using r6m::Launcher;
using r6test::SeenQuad;

// Calls the launcher's primitives one at a time, without a page around them. Each test calls
// Page() first and Done() after its drawing.
class Kit : public r6test::LauncherTest {
 protected:
  // A page at scale 1 with the origin at the window's corner.
  void Page() {
    Begin(1280, 720);
    // A design unit is now one pixel, so expected boxes can be written in the same units as the
    // arguments.
    launcher.scale = 1;
    launcher.originX = launcher.originY = 0;
  }
  const r6gfx::rec::Frame& Done() {
    // Flushed before the frame ends, so that draws the launcher still holds back belong to the
    // frame returned.
    launcher.Flush();
    return EndFrame();
  }
};

void ExpectBox(const Box& got, const Box& want, float tolerance = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.w, want.w, tolerance);
  EXPECT_NEAR(got.h, want.h, tolerance);
}

// The order is left, top, right, bottom; a mirrored picture is expected with left above right.
void ExpectUv(const SeenQuad& q, float l, float t, float r, float b) {
  EXPECT_NEAR(q.uv[0], l, 1e-4f);
  EXPECT_NEAR(q.uv[1], t, 1e-4f);
  EXPECT_NEAR(q.uv[2], r, 1e-4f);
  EXPECT_NEAR(q.uv[3], b, 1e-4f);
}

// The log may hold lines from earlier tests, so compare against a count taken beforehand.
size_t LogCount(const std::string& text) {
  size_t n = 0;
  for (const std::string& line : r6m::RecentLog()) n += line.find(text) != std::string::npos;
  return n;
}

TEST_F(Kit, BarsAtFixedTimes) {
  // Bar((130, 550, 710, 16)): lane 131..839 (708 wide), 14 high from 551.
  struct Case {
    const char* what;
    double time;
    // Some cases leave 0..1: 1.7 fills the lane's 708 and no more, and −0.5 draws no fill. 0.001
    // would be 0.708 units, less than one, and is dropped too.
    float value;
    Launcher::Fill fill;
    const char* fillPicture;  // nullptr: no fill drawn
    float fillLeft, fillWidth;
    bool shine;
    float shineLeft, shineWidth, shineU0, shineU1;
  };
  // The expected shine is 60 wide and takes 2 s from just before the fill to its end. At 0.5 s
  // over a fill of 354 its left edge is 131 − 60 + 0.25 × 414 = 174.5. At 0.1 s it would be 91.7,
  // so 39.3 is cut off, 20.7 remains and u starts at 39.3 / 60 = 0.655.
  const Case cases[] = {
      {"half red, shine inside", 0.5, 0.5f, Launcher::kRed, "fill_red", 131, 354, true, 174.5f, 60,
       0, 1},
      {"half red, shine entering", 0.1, 0.5f, Launcher::kRed, "fill_red", 131, 354, true, 131,
       20.7f, 0.655f, 1},
      {"gold over full", 1.0, 1.7f, Launcher::kGold, "fill_gold", 131, 708, true, 455, 60, 0, 1},
      {"below empty", 0.5, -0.5f, Launcher::kRed, nullptr, 0, 0, false, 0, 0, 0, 0},
      {"under one unit", 0.5, 0.001f, Launcher::kGold, nullptr, 0, 0, false, 0, 0, 0, 0},
      {"countdown has no shine", 0.5, 0.5f, Launcher::kCountdown, "fill_count", 131, 354, false,
       0, 0, 0, 0},
      // a quarter of the 2.4 s glide: half of 74 % of the lane from the left
      {"busy ignores the value", 0.6, -3, Launcher::kBusy, "fill_gold", 131 + 708 * 0.37f,
       708 * 0.24f, true, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Page();
    launcher.time = c.time;
    launcher.Bar({130, 550, 710, 16}, c.value, c.fill, 34);
    const auto& frame = Done();
    const auto track = QuadsOf(frame, "track");
    ASSERT_EQ(track.size(), 1u);
    // The track picture is 32 units high for a bar of 20, with 6 of border. A bar of 16 scales
    // that by 0.8: 25.6 high, starting 4.8 above the bar. Sideways the border stays 6, so 710
    // becomes 722.
    ExpectBox(track[0].box, {124, 550 - 6 * 16 / 20.0f, 722, 16 / 20.0f * 32});
    // Both caps always: 34 / 40 of a 20 × 40 cap, centred on the bar, the right one mirrored.
    const auto caps = QuadsOf(frame, "bar_cap");
    ASSERT_EQ(caps.size(), 2u);
    // The outer edges stand 32 × 0.85 = 27.2 beyond the bar's ends: the left cap covers
    // 102.8..119.8 and the right one 850.2..867.2.
    ExpectBox(caps[0].box, {130 - 32 * 0.85f, 541, 17, 34});
    ExpectBox(caps[1].box, {840 + 32 * 0.85f - 17, 541, 17, 34});
    ExpectUv(caps[1], 1, 0, 0, 1);
    // Gathers all three colours, so a fill in the wrong one fails the picture check below, and a
    // second fill fails the count.
    std::vector<SeenQuad> fill;
    for (const char* name : {"fill_red", "fill_gold", "fill_count"}) {
      for (const SeenQuad& q : QuadsOf(frame, name)) fill.push_back(q);
    }
    if (!c.fillPicture) {
      EXPECT_TRUE(fill.empty());
      EXPECT_TRUE(QuadsOf(frame, "bar_shine").empty());
      continue;
    }
    ASSERT_EQ(fill.size(), 9u) << "nine slices";
    EXPECT_EQ(fill[0].picture, c.fillPicture);
    // The slices cover the fill grown by 14 / 20 × 8 on every side.
    float left = 1e9f, right = -1e9f;
    for (const SeenQuad& q : fill) {
      left = std::min(left, q.box.x);
      right = std::max(right, q.box.x + q.box.w);
    }
    // A half fill of 131..485 is therefore drawn over 125.4..490.6.
    EXPECT_NEAR(left, c.fillLeft - 5.6f, 1e-3f);
    EXPECT_NEAR(right, c.fillLeft + c.fillWidth + 5.6f, 1e-3f);
    const auto shine = QuadsOf(frame, "bar_shine");
    ASSERT_EQ(shine.size(), c.shine ? 1u : 0u);
    // The busy case checks just that a shine is there; its four shine numbers are placeholders.
    if (c.shine && c.fill != Launcher::kBusy) {
      ExpectBox(shine[0].box, {c.shineLeft, 551, c.shineWidth, 14});
      ExpectUv(shine[0], c.shineU0, 0, c.shineU1, 1);
    }
  }
}

TEST_F(Kit, SlicesKeepCornersWithinHalfTheBox) {
  Page();
  // "sec" is 24 × 38 design units: corners 12 × factor wide, no top or bottom row.
  launcher.Flat({100, 100, 200, 38}, false, false);
  // The box of 6 grows to 22, less than two corners of 12, so each corner shrinks to 11. The flags
  // choose the picture: false and false show "sec", true and true "sec_red_hover".
  launcher.Flat({100, 200, 6, 38}, true, true);
  const auto& frame = Done();
  const auto wide = QuadsOf(frame, "sec");
  ASSERT_EQ(wide.size(), 3u) << "rows without height are skipped";
  // grown by 8: (92, 92, 216, 54); corners 12 wide
  ExpectBox(wide[0].box, {92, 92, 12, 54});
  // A corner of 12 is half of the picture's 24 units, so u ends at 0.5.
  ExpectUv(wide[0], 0, 0, 0.5f, 1);
  ExpectBox(wide[1].box, {296, 92, 12, 54});
  ExpectBox(wide[2].box, {104, 92, 192, 54});
  const auto narrow = QuadsOf(frame, "sec_red_hover");
  ASSERT_EQ(narrow.size(), 2u) << "corners meet in the middle, no centre left";
  ExpectBox(narrow[0].box, {92, 192, 11, 54});
  ExpectBox(narrow[1].box, {103, 192, 11, 54});
}

TEST_F(Kit, QuadsTurnClockwiseAboutTheirCentre) {
  Page();
  // The centre is (5, 10), so the top-left corner lies at (−5, −10) from it. With y pointing down,
  // a clockwise quarter turn makes that (10, −5), which is (15, 5) on the page.
  launcher.Turned("spin_outer", {0, 0, 10, 20}, 90);
  const auto& frame = Done();
  const auto draws = frame.drawsIn(4);
  ASSERT_EQ(draws.size(), 1u);
  // Read from the raw draw, because Quads takes its box from two corners and that holds for
  // unturned quads alone.
  const auto* d = draws[0];
  // The top-left corner goes to the right of the centre and up: (15, 5).
  EXPECT_NEAR(d->attribute(0, r6gfx::Attrib::Position, 0), 15, 1e-4f);
  EXPECT_NEAR(d->attribute(0, r6gfx::Attrib::Position, 1), 5, 1e-4f);
  EXPECT_EQ(d->state, r6gfx::kStateWriteRgb | r6gfx::kStateBlendAlpha);
  const r6gfx::rec::TextureBinding* t = d->texture(0);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->flags, r6gfx::kSamplerUClamp | r6gfx::kSamplerVClamp);
}

TEST_F(Kit, EmptyBoxesAndMissingPicturesDrawNothing) {
  Page();
  // Erased before anything is drawn, since the launcher keeps a picture once it has read it.
  files.erase("ui/launcher/hero.png");
  files.erase("ui/launcher/logo.png");
  files.erase("ui/launcher/flourish.png");
  launcher.Image("sheet", {10, 10, 0, 50}, 1);
  launcher.Image("sheet", {10, 10, 50, -1}, 1);
  launcher.Rect({0, 0, 0, 10}, 0xFFFFFF, 1, 2);
  launcher.Hero(100, 10, 400);
  launcher.Logo(100, 10, 60);
  launcher.InnerFrame({0, 0, 0, 0}, 30);
  const auto& frame = Done();
  // hero_glow.png is still served, so this also shows that a missing hero takes its glow with it.
  EXPECT_TRUE(frame.draws.empty());
}

TEST_F(Kit, MissingPictureIsLoggedOnceAndReadAgainAfterDestroy) {
  Page();
  files.erase("ui/launcher/orb.png");
  const std::string line = "launcher: ui/launcher/orb.png missing";
  const size_t before = LogCount(line);
  // Three draws but one read and one log line: the failed load is remembered too, as a picture of
  // width 0.
  for (int i = 0; i < 3; ++i) launcher.Orb({0, 0, 40, 40}, false);
  EXPECT_EQ(reads["ui/launcher/orb.png"], 1);
  EXPECT_EQ(LogCount(line), before + 1);
  EXPECT_EQ(launcher.Pic("orb").width, 0);
  // Destroy empties the cache, so the next draw asks for the file again.
  launcher.Destroy();
  // Not square, unlike the fixture's orb, so that swapped width and height would show.
  files["ui/launcher/orb.png"] = r6test::SolidPng(80, 60);
  launcher.Orb({0, 0, 40, 40}, false);
  EXPECT_EQ(reads["ui/launcher/orb.png"], 2);
  EXPECT_EQ(launcher.Pic("orb").width, 40) << "half the pixel size";
  EXPECT_EQ(launcher.Pic("orb").height, 30);
  const auto& frame = Done();
  ASSERT_EQ(QuadsOf(frame, "orb").size(), 1u);
  // The orb is drawn 8 units beyond its box on every side: 40 becomes 56.
  ExpectBox(QuadsOf(frame, "orb")[0].box, {-8, -8, 56, 56});
}

TEST_F(Kit, HoverNeedsThePointerInsideTheMappedBox) {
  Page();
  launcher.scale = 2;
  launcher.originX = 10;
  launcher.originY = 20;
  const Box b{5, 5, 10, 10};  // pixels 20..40 × 30..50
  struct Case {
    float x, y;
    bool hovered;
  };
  // Left and top edges belong to the box, right and bottom edges don't: x = 20 is inside, x = 40
  // is outside.
  const Case cases[] = {{-1, -1, false}, {20, 30, true}, {39.9f, 49.9f, true},
                        {40, 35, false}, {25, 50, false}, {19.9f, 35, false}};
  for (const Case& c : cases) {
    launcher.pointerX = c.x;
    launcher.pointerY = c.y;
    EXPECT_EQ(launcher.Hovered(b), c.hovered) << c.x << "," << c.y;
  }
  launcher.pointerX = launcher.pointerY = -1;
  // This box covers (−1, −1) on the screen, so just the rule that a negative pointer means no
  // pointer can make it false.
  EXPECT_FALSE(launcher.Hovered({-100, -100, 1000, 1000})) << "no pointer, nothing hovered";
}

TEST_F(Kit, PicturesCoverTheirBoxAndKindsClamp) {
  Page();
  r6m::NewsItem plain = r6test::Item(20240101, 7, U"t");
  launcher.NewsPicture(plain, {100, 100, 200, 100}, 60);
  r6m::NewsItem pictured = r6test::Item(20240101, 0, U"t");
  // Borrowing a cached texture lets QuadsOf find the quad by name. The aspect is set by hand and
  // needn't match the logo's art.
  pictured.picture.texture = launcher.Pic("logo").texture;  // any texture
  pictured.picture.aspect = 1;
  launcher.NewsPicture(pictured, {0, 0, 100, 50}, 60);
  const auto& frame = Done();
  // kind 7 shows kind 3: its 4:3 picture cut top and bottom for a 2:1 box
  const auto kind = QuadsOf(frame, "kind3");
  ASSERT_EQ(kind.size(), 1u);
  // The box is twice as wide as high, so (4 / 3) / 2 = 0.667 of the picture's height fits and
  // 0.167 is cut at each end. The square picture below keeps half, 0.25..0.75.
  ExpectUv(kind[0], 0, (1 - (4.0f / 3) / 2) / 2, 1, 1 - (1 - (4.0f / 3) / 2) / 2);
  const auto icon = QuadsOf(frame, "kind3_icon");
  ASSERT_EQ(icon.size(), 1u);
  ExpectBox(icon[0].box, {170, 120, 60, 60});
  const auto logo = QuadsOf(frame, "logo");
  ASSERT_EQ(logo.size(), 1u) << "the item's own picture replaces the kind picture";
  ExpectUv(logo[0], 0, 0.25f, 1, 0.75f);

  EXPECT_EQ(Launcher::KindLabel(7), Launcher::KindLabel(3));
  EXPECT_EQ(Launcher::KindLabel(-2), Launcher::KindLabel(0));
  EXPECT_EQ(Launcher::KindLabel(0), U"[ACTUALIZACIÓN]");
  EXPECT_EQ(Launcher::KindColor(9), 0x8FB3E8u);
}

TEST_F(Kit, HeroAndLogoScaleByTheirArt) {
  Page();
  launcher.Hero(1075, 40, 700);
  launcher.Logo(640, 82, 62);
  const auto& frame = Done();
  // hero art 200 × 450 design: r = 700 / (450 - 64)
  const float r = 700.0f / 386;
  ASSERT_EQ(QuadsOf(frame, "hero").size(), 1u);
  ExpectBox(QuadsOf(frame, "hero")[0].box, {1075 - 100 * r, 40 - 32 * r, 200 * r, 450 * r}, 1e-2f);
  // The glow follows the height of 700: 0.8 of it wide and 1.14 high, starting 0.38 to the left
  // and 0.11 above.
  ExpectBox(QuadsOf(frame, "hero_glow")[0].box, {1075 - 266, 40 - 77, 560, 798}, 1e-2f);
  EXPECT_NEAR(QuadsOf(frame, "hero_glow")[0].alpha, 0.21f, 1e-6f);
  // logo 200 × 100 design at 62 / 58; flourish 300 × 30 stretched to 62 × 5.4 wide
  ExpectBox(QuadsOf(frame, "logo")[0].box,
            {640 - 100 * 62 / 58.0f, 82 - 24 * 62 / 58.0f, 200 * 62 / 58.0f, 100 * 62 / 58.0f},
            1e-2f);
  // The art's ratio of 10 to 1 is kept: 334.8 wide and 33.48 high, centred a little below the
  // logo's 62.
  const float l = 62 * 5.4f, lh = l / 10;
  ExpectBox(QuadsOf(frame, "flourish")[0].box, {640 - l / 2, 82 + 62 * 1.06f - lh / 2, l, lh},
            1e-2f);
}

}  // namespace
