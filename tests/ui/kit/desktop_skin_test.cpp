// The classic desktop skin over the kit's window pictures, on the recording
// renderer: matching by texture, the replacement of each piece, the button
// family chosen by aspect (against a Python oracle), title-bar caps and the
// close picture left out at the last title bar's end.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "hud_fixture.h"
#include "recorded_quads.h"
#include "tests/support/run_process.h"
#include "widget_art.h"

namespace desktop_skin_test {

using r6m::Box;
using r6test::BoxNear;
using r6test::Quad;

constexpr float kS = 2;
const float kWholePicture[4] = {0, 0, 1, 1};

class DesktopSkin : public r6test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    r6test::AddKitArt(files);
    r6test::AddClassicArt(files);
    files["ui/hud/win_cell.png"] = r6test::SolidPng(8, 8);
    files["ui/hud/win_cell_selected.png"] = r6test::SolidPng(8, 8);
    files["ui/hud/win_button_main.png"] = r6test::SolidPng(8, 8);
    files["ui/classic/slot.png"] = r6test::SolidPng(8, 8);
    r6gfx::setViewMode(0, r6gfx::ViewMode::Sequential);
    Screen(true, false);
  }

  void Screen(bool desktop, bool newLook) {
    hud.Destroy();
    r6m::gDesktopPoint = desktop ? kS : 0;
    r6m::gNewLook = newLook;
    Create(420 * kS);
    ASSERT_FLOAT_EQ(hud.uiScale, kS);
    hud.classicSprites["public/slot_base"] = {"classic/slot.png", 0, 0, 1, 1, 32, 32};
    hud.classicSprites["public/close_button_01"].file = "classic/misc.png";
  }

  // A button family "public/<size>_button" with its normal and pressed sprites.
  void Family(const std::string& size, float w, float h) {
    for (const char* state : {"_01", "_03"}) {
      hud.classicSprites["public/" + size + "_button" + state] = {"classic/buttons.png", 0, 0,
                                                                  1, 1, w, h};
    }
  }

  void Draw(const std::string& piece, const Box& box, float alpha = 1) {
    hud.Image(0, shaders, hud.Icon("ui/hud/" + piece), box, kWholePicture, alpha, false);
  }

  std::vector<Quad> Quads() { return r6test::QuadsOf(EndFrame(), hud, shaders); }

  // The sprite name a quad shows, by its uv rectangle among the named sprites.
  std::string SpriteOf(const Quad& q, const std::vector<std::string>& names) const {
    for (const std::string& name : names) {
      const auto& s = hud.classicSprites.at(name);
      if (std::fabs(q.uv[0] - s.uMin) < 1e-5f && std::fabs(q.uv[1] - s.vMin) < 1e-5f &&
          std::fabs(q.uv[2] - s.uMax) < 1e-5f && std::fabs(q.uv[3] - s.vMax) < 1e-5f)
        return name;
    }
    return "?";
  }
};

TEST_F(DesktopSkin, OnlyTheKitTexturesAreReplacedAndOnlyInTheClassicDesktopLook) {
  // Another uv of the panel's texture is still the panel; an item icon and a
  // missing kit picture are not.
  const float corner[4] = {0, 0, 0.25f, 0.25f};
  hud.Image(0, shaders, hud.Icon("ui/hud/win_panel"), Box{10, 10, 400, 300}, corner, 1, false);
  files["icons/gem.png"] = r6test::SolidPng(4, 4);
  hud.Image(0, shaders, hud.Icon("gem"), Box{0, 0, 8, 8}, kWholePicture, 1, false);
  Draw("win_title_ornament", Box{0, 0, 30, 10});
  std::vector<Quad> quads = Quads();
  EXPECT_TRUE(r6test::QuadsWith(quads, "ui/hud/win_panel").empty());
  EXPECT_FALSE(r6test::QuadsWith(quads, "classic/board_base.png").empty());
  EXPECT_EQ(r6test::QuadsWith(quads, "gem").size(), 1u);
  EXPECT_TRUE(r6test::QuadsWith(quads, "ui/hud/win_title_ornament").empty());

  files.erase("ui/hud/win_panel_thin.png");
  Screen(true, false);
  Draw("win_panel_thin", Box{0, 0, 100, 100});
  EXPECT_TRUE(Quads().empty());  // a missing picture never matches: nothing at all

  struct Case {
    bool desktop, newLook;
  };
  for (const Case c : {Case{true, true}, Case{false, false}, Case{false, true}}) {
    Screen(c.desktop, c.newLook);
    Draw("win_title_ornament", Box{0, 0, 30, 10});
    hud.Nine(0, shaders, hud.Icon("ui/hud/win_panel"), Box{0, 0, 100, 100}, 0.2f, 0.2f, 10, 10, 1);
    quads = Quads();
    EXPECT_EQ(r6test::QuadsWith(quads, "ui/hud/win_title_ornament").size(), 1u);
    EXPECT_EQ(r6test::QuadsWith(quads, "ui/hud/win_panel").size(), 9u);
    EXPECT_TRUE(r6test::QuadsWith(quads, "classic/board_base.png").empty());
  }
}

TEST_F(DesktopSkin, NineSlicedPanelsBecomeOneClassicBoard) {
  hud.Nine(0, shaders, hud.Icon("ui/hud/win_panel"), Box{0, 0, 200, 160}, 0.2f, 0.2f, 20, 20, 1);
  std::vector<Quad> quads = Quads();
  EXPECT_TRUE(r6test::QuadsWith(quads, "ui/hud/win_panel").empty());
  EXPECT_EQ(r6test::QuadsWith(quads, "classic/board_corners.png").size(), 4u);
}

TEST_F(DesktopSkin, ButtonsTakeTheFamilyOfTheNearestAspect) {
  // Families 2:1, 4:1, 8:1 and 11:2; box sizes around them, on ties, flat
  // and of height 0.
  const float sizes[4][2] = {{40, 20}, {80, 20}, {160, 20}, {110, 20}};
  for (int i = 0; i < 4; ++i) {
    static const char* names[] = {"small", "middle", "large", "xlarge"};
    Family(names[i], sizes[i][0], sizes[i][1]);
  }
  const std::vector<std::array<float, 2>> boxes = {
      {40, 20}, {80, 20}, {160, 20}, {110, 20}, {60, 20},  {56.5f, 20}, {56, 20}, {113, 20},
      {10, 40}, {400, 10}, {3, 0},   {5, 0.5f}, {130, 20},   {132, 20}, {90, 20}};
  std::ostringstream input;
  for (const auto& s : sizes) input << s[0] << ' ' << s[1] << ' ';
  input << '\n';
  for (const auto& b : boxes) input << b[0] << ' ' << b[1] << '\n';
  const r6test::ProcessResult python = r6test::RunPython(
      std::string(R6M_TEST_SOURCE_DIR) + "/skin_family_oracle.py", {}, input.str());
  ASSERT_EQ(python.exitCode, 0);
  std::istringstream expected(python.out);
  const std::vector<std::string> normal = {"public/small_button_01", "public/middle_button_01",
                                           "public/large_button_01", "public/xlarge_button_01"};
  // Each family's sprites get their own uv so the quads tell them apart.
  for (int i = 0; i < 4; ++i) {
    for (const char* state : {"_01", "_03"}) {
      auto& s = hud.classicSprites.at(normal[i].substr(0, normal[i].size() - 3) + state);
      s.uMin = 0.1f * i + (state[2] == '3' ? 0.05f : 0), s.uMax = s.uMin + 0.01f;
    }
  }
  for (const auto& b : boxes) {
    int family = -1;
    expected >> family;
    Draw("win_button", Box{0, 0, b[0], b[1]});
    Draw("win_button_pressed", Box{0, 0, b[0], b[1]});
    const std::vector<Quad> quads = Quads();
    if (b[1] <= 0) continue;  // a flat box chose by w / 1 but shows nothing
    ASSERT_EQ(quads.size(), 2u) << b[0] << " x " << b[1];
    const std::string f = normal[family].substr(0, normal[family].size() - 3);
    std::vector<std::string> all;
    for (const auto& [name, sprite] : hud.classicSprites) {
      if (name.find("_button_0") != std::string::npos) all.push_back(name);
    }
    EXPECT_EQ(SpriteOf(quads[0], all), f + "_01") << b[0] << " x " << b[1];
    EXPECT_EQ(SpriteOf(quads[1], all), f + "_03") << b[0] << " x " << b[1];
    EXPECT_TRUE(BoxNear(quads[0].box, Box{0, 0, b[0], b[1]}));
  }
}

TEST_F(DesktopSkin, ButtonsFallBackToTheLargeFamilyAndSkipMissingSprites) {
  Draw("win_button_main", Box{0, 0, 40, 20});
  EXPECT_TRUE(Quads().empty());  // no family sprite at all: large, which is missing too
  Family("large", 40, 20);
  Family("xlarge", 200, 20);
  hud.classicSprites["public/large_button_01"].uMin = 0.5f;
  Draw("win_button_main", Box{0, 0, 40, 20}, 0.5f);
  const std::vector<Quad> quads = Quads();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_FLOAT_EQ(quads[0].uv[0], 0.5f);
  EXPECT_FLOAT_EQ(quads[0].alpha, 0.5f);
}

TEST_F(DesktopSkin, TitleBarsAreThreePiecesWithTheirCloseButton) {
  struct Case {
    float w, cap;
  };
  for (const Case c : {Case{300, 32 * kS}, Case{100, 50}, Case{64 * kS, 32 * kS}}) {
    Draw("win_title_bar", Box{20, 40, c.w, 30}, 0.3f);
    const float top = 40 + 15 - 11 * kS, height = 32 * kS;
    const std::vector<Quad> quads = Quads();
    const auto left = r6test::QuadsWith(quads, "classic/titlebar_left.png");
    const auto right = r6test::QuadsWith(quads, "classic/titlebar_right.png");
    ASSERT_EQ(left.size(), 1u);
    ASSERT_EQ(right.size(), 1u);
    EXPECT_TRUE(BoxNear(left[0].box, Box{20, top, c.cap, height}));
    EXPECT_TRUE(BoxNear(right[0].box, Box{20 + c.w - c.cap, top, c.cap, height}));
    EXPECT_FLOAT_EQ(left[0].alpha, 1);  // always opaque
    for (const Quad& q : r6test::QuadsWith(quads, "classic/titlebar_center.png")) {
      EXPECT_NEAR(q.box.w, c.w - 2 * c.cap, 1e-3f);
    }
    const auto close = r6test::QuadsWith(quads, "classic/misc.png");
    ASSERT_EQ(close.size(), 1u);
    EXPECT_TRUE(BoxNear(close[0].box, Box{20 + c.w - 18 * kS, top + 3 * kS, 16 * kS, 16 * kS}));
    EXPECT_TRUE(BoxNear(hud.skinTitleBar, Box{20, top, c.w, 23 * kS}));
  }
}

TEST_F(DesktopSkin, TheCloseAtTheLastTitleBarsEndIsLeftOut) {
  // Before any title bar every close picture is drawn, at its box's smaller
  // side when below 16 s, centred.
  Draw("win_close", Box{100, 100, 40, 10});
  std::vector<Quad> quads = Quads();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_TRUE(BoxNear(quads[0].box, Box{115, 100, 10, 10}));
  Draw("win_close", Box{100, 100, 50, 50}, 0.4f);
  quads = Quads();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_TRUE(BoxNear(quads[0].box, Box{109, 109, 32, 32}));
  EXPECT_FLOAT_EQ(quads[0].alpha, 0.4f);

  hud.skinTitleBar = Box{0, 100, 300, 46};  // right end R = 300; 20 s = 40
  EndFrame();
  struct Case {
    Box box;
    bool drawn;
  };
  const Case cases[] = {
      {{280, 110, 10, 10}, false},  // at the end
      {{339.9f, 110, 10, 10}, false},
      {{340, 110, 10, 10}, true},   // x = R + 20 s
      {{210, 110, 10, 10}, true},   // x + w = R - 40 s
      {{210.1f, 110, 10, 10}, false},
      {{280, 186, 10, 10}, true},   // y = bar bottom + 20 s
      {{280, 185.9f, 10, 10}, false},
      {{280, 50, 10, 10}, true},    // y + h = bar top - 20 s
      {{280, 50.1f, 10, 10}, false},
  };
  for (const Case& c : cases) {
    Draw("win_close", c.box);
    EXPECT_EQ(Quads().size(), c.drawn ? 1u : 0u) << c.box.x << ", " << c.box.y;
  }
}

TEST_F(DesktopSkin, CellsAreSlotsAndTheSelectedOneIsHighlighted) {
  Draw("win_cell", Box{10, 10, 40, 40}, 0.6f);
  Draw("win_cell_selected", Box{60, 10, 40, 40});
  const r6gfx::rec::Frame& frame = EndFrame();
  const std::vector<Quad> quads = r6test::QuadsOf(frame, hud, shaders);
  const auto slots = r6test::QuadsWith(quads, "classic/slot.png");
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_TRUE(BoxNear(slots[0].box, Box{10, 10, 40, 40}));
  EXPECT_FLOAT_EQ(slots[0].alpha, 0.6f);
  int shapeDraws = 0;
  for (const auto& d : frame.draws) {
    if (d.program.idx == shaders.shapesProgram.idx) ++shapeDraws;
  }
  EXPECT_EQ(shapeDraws, 1);  // the highlight only, flushed at once
  EXPECT_EQ(frame.draws.back().program.idx, shaders.shapesProgram.idx);
}

}  // namespace desktop_skin_test
