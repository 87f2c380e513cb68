// What the desktop pointer carries, drawn glued to it: the cell's place and
// height, the pictures, and which quick-cell list a carried slot is read from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/hud/attached_drawing.h"
#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/recorded_quads.h"

namespace {

using r6test::BoxNear;
using r6test::Quad;

// Supplies four solid icon files and a loader to the shared HUD fixture, then reads back what a
// draw call left in the frame. Each test draws one carried thing and calls Drawn, which ends the
// frame, so the quads it returns belong to the draws since the previous call.
class AttachedDrawingTest : public r6test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    hud.loader = Loader();
    for (const char* icon : {"sword", "potion", "skill_a", "skill_b"}) {
      files[std::string("icons/") + icon + ".png"] = r6test::SolidPng(4, 4);
    }
  }
  std::vector<Quad> Drawn() { return r6test::QuadsOf(EndFrame(), hud, shaders); }
  r6m::AttachedAt At(float x, float y) { return {2, &shaders, x, y}; }
  // A cell showing a ready picture (a skill's icon texture).
  r6m::QuickCell Skill(const std::string& icon) {
    r6m::QuickCell cell;
    cell.texture = hud.Icon(icon).texture;
    cell.uv[0] = 0.25f;
    cell.uv[2] = 0.75f;
    return cell;
  }
  // Holds just the icon's name and no texture, unlike a skill cell, so the drawing has to look the
  // picture up itself.
  r6m::QuickCell Item(const std::string& icon) {
    r6m::QuickCell cell;
    cell.icon = icon;
    return cell;
  }
};

TEST_F(AttachedDrawingTest, ItemsHangDownFromHalfACellAboveThePointer) {
  struct Case {
    int cells;
    float scale;
    r6m::Box box;
  };
  // A cell is 32 units and the pointer sits half a cell inside the top left corner: 100 - 16 = 84.
  // The height is the cell count held between 1 and 3, so 0 and -4 give 32 and 7 gives 96. At
  // scale 1.5 the cell is 48, the corner 100 - 24 = 76 and two cells are 96 high.
  const Case cases[] = {{2, 1, {84, 84, 32, 64}},  {1, 1, {84, 84, 32, 32}},
                        {3, 1, {84, 84, 32, 96}},  {0, 1, {84, 84, 32, 32}},
                        {-4, 1, {84, 84, 32, 32}}, {7, 1, {84, 84, 32, 96}},
                        {2, 1.5f, {76, 76, 48, 96}}};
  for (const Case& c : cases) {
    hud.uiScale = c.scale;
    r6m::DrawAttachedItem(hud, At(100, 100), "sword", c.cells);
    const std::vector<Quad> quads = Drawn();
    ASSERT_EQ(quads.size(), 1u) << c.cells;
    EXPECT_EQ(quads[0].picture, "sword");
    EXPECT_TRUE(BoxNear(quads[0].box, c.box)) << c.cells << " cells at scale " << c.scale;
    EXPECT_FLOAT_EQ(quads[0].alpha, 0.9f);
    EXPECT_FLOAT_EQ(quads[0].uv[0], 0);
    EXPECT_FLOAT_EQ(quads[0].uv[3], 1);
  }
  r6m::DrawAttachedItem(hud, At(100, 100), "", 2);
  EXPECT_TRUE(Drawn().empty()) << "no icon, nothing drawn";
}

TEST_F(AttachedDrawingTest, PicturesKeepTheirOwnUvInOneCell) {
  // One minimum and one maximum are changed, so a drawing that fell back to the whole picture
  // would fail on both.
  r6m::ScreenImage picture = hud.Icon("skill_a");
  picture.uMin = 0.5f;
  picture.vMax = 0.5f;
  r6m::DrawAttachedPicture(hud, At(40, 30), picture);
  const std::vector<Quad> quads = Drawn();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_TRUE(BoxNear(quads[0].box, {24, 14, 32, 32}));
  EXPECT_FLOAT_EQ(quads[0].uv[0], 0.5f);
  EXPECT_FLOAT_EQ(quads[0].uv[3], 0.5f);
  EXPECT_FLOAT_EQ(quads[0].alpha, 0.9f);
  // A default image has no picture behind it, and the drawing must then add no quad at all.
  r6m::DrawAttachedPicture(hud, At(40, 30), r6m::ScreenImage{});
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(AttachedDrawingTest, QuickCellsComeFromAllThirtyTwoOnlyWhenThereAreThirtyTwo) {
  struct Case {
    const char* what;
    size_t allCount;
    int32_t index;
    const char* picture;  // nullptr: nothing drawn
  };
  const Case cases[] = {
      {"32 listed: the desktop's list", 32, 31, "skill_b"},
      {"32 listed, low index", 32, 1, "skill_b"},
      {"31 listed: the page's", 31, 1, "potion"},
      {"31 listed: past the page's 8", 31, 31, nullptr},
      {"none listed: the page's picture", 0, 0, "skill_a"},
      {"an empty cell", 0, 2, nullptr},
      {"a negative index", 32, -1, nullptr},
      {"past the 32", 32, 32, nullptr},
  };
  for (const Case& c : cases) {
    r6m::QuickSlots quick;
    quick.pageCells = {Skill("skill_a"), Item("potion"), r6m::QuickCell{}};
    quick.pageCells.resize(8);
    // Every cell of the long list shows skill_b, which the page never holds, so the picture drawn
    // tells which list was read.
    quick.allCells.assign(c.allCount, Skill("skill_b"));
    r6m::DrawAttachedQuick(hud, At(100, 100), quick, c.index);
    // The frame is ended before the check for an expected picture, so that a case which should
    // draw nothing cannot leave quads to the next one.
    const std::vector<Quad> quads = Drawn();
    if (!c.picture) {
      EXPECT_TRUE(quads.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(quads.size(), 1u) << c.what;
    EXPECT_EQ(quads[0].picture, c.picture) << c.what;
    EXPECT_TRUE(BoxNear(quads[0].box, {84, 84, 32, 32})) << c.what;
    // A skill's picture brings its uv; an item's icon is drawn whole.
    const bool skill = std::string(c.picture) != "potion";
    EXPECT_FLOAT_EQ(quads[0].uv[0], skill ? 0.25f : 0) << c.what;
    EXPECT_FLOAT_EQ(quads[0].uv[2], skill ? 0.75f : 1) << c.what;
  }
}

}  // namespace
