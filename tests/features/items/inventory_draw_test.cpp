// The inventory window's boxes as its classic and kit looks lay them out on
// the recording renderer, and the sizes other windows take from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <sstream>
#include <string>

#include "base/look.h"
#include "features/items/inventory.h"
#include "features/items/inventory_draw_parts.h"
#include "tests/app/hud/window_rig.h"
#include "tests/support/run_process.h"
#include "tests/ui/kit/recorded_quads.h"
#include "ui/tables/inventory_layout.h"

namespace {

using r6m::Box;
using r6test::BoxNear;

// Fixture for the drawing tests: `view` and `layout` go into each draw, `b` and `look` carry its
// result. All four stay between calls, so a test can change one setting, draw again and compare.
// SetUp leaves `gDesktopPoint` alone, so a test must set that global before it draws.
class InventoryDraw : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    Create(1080);
    view.open = true;
  }
  void Sprite(const std::string& name, float w, float h) {
    hud.classicSprites[name] = r6m::Hud::Sprite{"sheet.png", 0, 0, 1, 1, w, h};
  }
  // The sprites of the classic new art that the tests look at.
  void NewArt() {
    // The desktop setting alone gives the old art; the new art appears once these sprites are
    // registered. The sizes matter too, because they come back in the boxes: the 76 by 20 tab
    // gives a page tab of 76 * s by 20 * s.
    Sprite("rework_inv/new_equipment_bg", 156, 180);
    Sprite("public/slot_base", 32, 32);
    Sprite("game/windows/tab_button_large_03", 76, 20);
    Sprite("game/windows/tab_button_large_01", 76, 20);
    Sprite("game/new_inventory/costume_0", 30, 30);
    Sprite("game/new_inventory/switch_0", 32, 32);
    Sprite("game/belt_inventory/btn_expand_normal", 10, 108);
    Sprite("game/belt_inventory/btn_minimize_normal", 10, 108);
  }
  void Draw(float w = 1920, float h = 1080) {
    r6app::DrawInventory(hud, 2, shaders, w, h, view, b, look, layout);
  }
  r6app::InventoryView view;
  r6app::InventoryButtons b;
  r6app::InventoryLook look;
  r6m::InventoryLayout layout;
};

// Compares raw bytes with a value-initialised object, so a member added to InventoryButtons is
// covered without a change here. Bit patterns count, not values: a box holding -0.0f would be
// reported as not empty.
bool AllEmpty(const r6app::InventoryButtons& b) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&b);
  const r6app::InventoryButtons empty{};
  const auto* zero = reinterpret_cast<const unsigned char*>(&empty);
  for (size_t i = 0; i < sizeof b; ++i) {
    if (bytes[i] != zero[i]) return false;
  }
  return true;
}

TEST_F(InventoryDraw, AClosedWindowLeavesEveryBoxEmpty) {
  NewArt();
  r6m::gDesktopPoint = 1;
  // Stale values, as an earlier open frame would leave them: the closed draw has to clear the
  // boxes, not merely skip them.
  b.panel = {1, 2, 3, 4};
  b.cells[10] = {1, 2, 3, 4};
  view.open = false;
  Draw();
  EXPECT_TRUE(AllEmpty(b));
  EXPECT_FALSE(look.open);
}

TEST_F(InventoryDraw, ClassicNewArtOnTheDesktop) {
  NewArt();
  r6m::gDesktopPoint = 1;
  view.beltGrade = 2;
  const float scale = hud.uiScale;
  // The scale shrinks so that 565 units fit the height left after 45 units, and it never grows
  // past `uiScale`. With a `uiScale` of 2 that is (540 - 45) / 565 = 0.876, so s is about 1.75;
  // with 1 the quotient is above 1 and s stays 1.
  const float s = scale * std::min((1080 / scale - 45) / 565, 1.0f);
  Draw();
  // The new art is 544 units tall although the scale is fitted to 565, the height of the old art.
  // The panel touches the right edge of the screen and is centred vertically.
  const float h = 544 * s, x = 1920 - 176 * s, y = (1080 - h) / 2;
  EXPECT_TRUE(BoxNear(b.panel, {x, y, 176 * s, h}));
  EXPECT_TRUE(BoxNear(b.header, {x + 73 * s, y + 7 * s, 72 * s, 23 * s}));
  EXPECT_TRUE(BoxNear(b.cells[0], {x + 8 * s, y + 246 * s, 32 * s, 32 * s}));
  // Cell 44 is the last of a page, row 8 and column 4 in rows of five: 8 + 4 * 32 = 136 across and
  // 8 * 32 = 256 down from the first cell.
  EXPECT_TRUE(BoxNear(b.cells[44], {x + 136 * s, y + (246 + 256) * s, 32 * s, 32 * s}));
  EXPECT_EQ(b.cells[45].w, 0);
  // The weapon, three cells tall, and the belt on the board.
  EXPECT_TRUE(BoxNear(b.wornBoxes[4], {x + 16 * s, y + 39 * s, 32 * s, 96 * s}));
  EXPECT_EQ(b.wornCells[4], 94);
  // Box 4 shows cell 90 + 4, but the belt in box 11 does not follow that run: its cell is 113.
  EXPECT_EQ(b.wornCells[11], 113);
  EXPECT_TRUE(BoxNear(b.pageTabs[1], {x + 88 * s, y + 224 * s, 76 * s, 20 * s}));
  EXPECT_EQ(b.pageTabs[2].w, 0);
  EXPECT_TRUE(BoxNear(b.costume, {x + 89 * s, y + 38 * s, 30 * s, 30 * s}));
  // Sprites that are missing: no box.
  EXPECT_EQ(b.dragonSoul.w, 0);
  EXPECT_EQ(b.sort.w, 0);
  EXPECT_EQ(b.offlineShop.w, 0);
  // Side column without feature flags; the belt button at its left edge.
  EXPECT_TRUE(BoxNear(b.sideColumn, {x - 44 * s, y, 44 * s, 372 * s}));
  // The sprite is 10 units wide and ends where the side column starts, at x - 44 * s. The box
  // reaches 8 units further left and 4 further right, which makes 22.
  EXPECT_TRUE(BoxNear(b.beltToggle, {x - 54 * s - 8 * s, y + 47 * s, 22 * s, 108 * s}));
  EXPECT_TRUE(look.open);
  // Buttons without a sprite are left out of the list, and `menuKeys` runs beside it index by
  // index. The assertion stops the test before index 0 is read from an empty list.
  ASSERT_EQ(look.menuButtons.size(), 1u);  // only the switchbot's sprite exists
  EXPECT_EQ(look.menuKeys[0], "switchbot");
  EXPECT_TRUE(BoxNear(look.menuButtons[0], {x - 38 * s, y + 8 * s, 32 * s, 32 * s}));
}

TEST_F(InventoryDraw, FeatureFlagsLengthenTheSideColumn) {
  NewArt();
  r6m::gDesktopPoint = 1;
  look.featureFlags = {true, false, true, false};
  Draw();
  // Dividing by the panel's width and multiplying by its 176 units turns pixels back into layout
  // units, so the check does not depend on the scale. The two flags that are on add 72 units to
  // the plain 372.
  EXPECT_NEAR(b.sideColumn.h / b.panel.w * 176, 372 + 72, 1e-2);
}

TEST_F(InventoryDraw, ClassicOldArtMapsItsCellsToTheLayout) {
  r6m::gDesktopPoint = 1;
  Sprite("public/slot_base", 32, 32);
  Sprite("game/windows/tab_button_large_03", 76, 20);
  Sprite("public/parameter_slot_05", 60, 18);
  // With the default layout the worn cells start at 90. A bag of 180 cells pushes them to 180, so
  // box 9 must show 189; the belt and costume cells come from their own layout fields.
  layout.bagCells = 180;
  layout.beltCell = 203;
  layout.costumeStart = 199;
  layout.bagPages = 1;
  view.costumeOpen = true;
  Draw();
  EXPECT_EQ(b.wornCells[0], 180);
  EXPECT_EQ(b.wornCells[9], 189);   // arrows in old art
  EXPECT_EQ(b.wornCells[11], 203);  // 113 becomes the belt cell
  EXPECT_EQ(b.costumeCells[0], 199);
  EXPECT_EQ(b.costumeCells[1], 200);
  // One page: one tab; no side column, sell switch or belt button in old art.
  EXPECT_GT(b.pageTabs[0].w, 0);
  EXPECT_EQ(b.pageTabs[1].w, 0);
  EXPECT_EQ(b.sideColumn.w, 0);
  EXPECT_EQ(b.sell.w, 0);
  EXPECT_EQ(b.beltToggle.w, 0);
  const float s = b.panel.w / 176;
  EXPECT_NEAR(b.panel.h, 565 * s, 1e-3);
  EXPECT_TRUE(BoxNear(b.moneyBox, {b.panel.x + 66 * s, b.panel.y + 537 * s, 60 * s, 18 * s}));
}

TEST_F(InventoryDraw, ClassicBeltPanelOpensOnlyTheGradesCells) {
  NewArt();
  r6m::gDesktopPoint = 1;
  view.beltOpen = true;
  view.beltGrade = 4;
  Draw();
  const float s = b.panel.w / 176;
  // The panel ends where the side column begins: 246 is its own width of 202 plus the column's 44.
  EXPECT_TRUE(BoxNear(b.beltPanel, {b.panel.x - 246 * s, b.panel.y + 47 * s, 202 * s, 202 * s}));
  // Box 7 is the second box of the second row of six: a margin of 5 plus one box of 32 gives 37
  // both ways. Six boxes and two margins make up the 202.
  EXPECT_TRUE(BoxNear(b.beltBoxes[7], {b.beltPanel.x + 37 * s, b.beltPanel.y + 37 * s, 32 * s,
                                       32 * s}));
  EXPECT_GT(b.beltBoxes[35].w, 0);
}

TEST_F(InventoryDraw, KitLookFoldedAndUnfolded) {
  // The kit look needs both this picture and a `gDesktopPoint` of 0; without the picture the
  // window keeps its classic measures.
  files["ui/hud/win_panel.png"] = r6test::SolidPng(8, 8);
  r6m::gDesktopPoint = 0;
  const float scale = hud.uiScale;
  Draw();
  // Here 406 units must fit the screen height, and unlike the classic scale the factor may exceed
  // 1, up to the cap. A `uiScale` of 2 gives 1.33 and is capped; 3 gives about 0.887.
  const float f = std::min(1080 / (scale * 406), 1.0447761f);
  const float P = scale * f;
  EXPECT_FLOAT_EQ(look.fitFactor, f);
  EXPECT_TRUE(BoxNear(b.panel, {(1920 - 384 * P) / 2, (1080 - 406 * P) / 2, 384 * P, 406 * P}));
  const float x = b.panel.x, y = b.panel.y;
  EXPECT_TRUE(BoxNear(b.cells[0], {x + 196 * P, y + 44 * P, 36 * P, 36 * P}));
  EXPECT_TRUE(BoxNear(b.wornBoxes[4], {x + (14 + 3.375f) * P, y + (44 + 3.375f) * P, 36 * P,
                                       108 * P}));
  EXPECT_TRUE(BoxNear(b.moneyBox, {x + 14 * P, y + 366 * P, 168 * P, 30 * P}));
  // Two tabs of 88 units, grown 2 up and 6 down.
  EXPECT_TRUE(BoxNear(b.pageTabs[1], {x + 288 * P, y + 370 * P, 88 * P, 30 * P}));
  // An empty shortcut leaves its gap.
  view.shortcuts[1].clear();
  view.folded = true;
  Draw();
  EXPECT_TRUE(look.folded);
  EXPECT_NEAR(b.panel.w, 202 * P, 1e-3);
  // Folding removes the left 182 units: the width drops from 384 to 202 and the first cell moves
  // from 196 to 14 within the panel.
  EXPECT_TRUE(BoxNear(b.cells[0], {b.panel.x + 14 * P, b.panel.y + 44 * P, 36 * P, 36 * P}));
  // The unfolded draw above filled these boxes, so a zero width also shows that nothing is carried
  // over from the previous draw.
  EXPECT_EQ(b.wornBoxes[0].w, 0);
  EXPECT_EQ(b.moneyBox.w, 0);
  view.folded = false;
  Draw();
  EXPECT_GT(b.shortcutButtons[0].w, 0);
  EXPECT_EQ(b.shortcutButtons[1].w, 0);
  EXPECT_NEAR(b.shortcutButtons[2].x - b.shortcutButtons[0].x, 86 * P, 1e-3);
  // One page: no tabs in the kit look.
  layout.bagPages = 1;
  Draw();
  EXPECT_EQ(b.pageTabs[0].w, 0);
}

// Every cell box of each look against the Python transcription of the
// window's tables (tests/features/items/inventory_boxes_oracle.py).
void MatchOracle(const char* look, const r6app::InventoryButtons& b, float s,
                 const r6m::InventoryLayout& layout) {
  SCOPED_TRACE(look);
  const auto text = [](float v) { return std::to_string(v); };
  const r6test::ProcessResult python = r6test::RunPython(
      std::string(R6M_TEST_SOURCE_DIR) + "/inventory_boxes_oracle.py",
      {look, text(s), text(b.panel.x), text(b.panel.y), text(b.costumePanel.x),
       text(b.costumePanel.y), std::to_string(layout.bagCells),
       std::to_string(layout.costumeStart), std::to_string(layout.beltCell)});
  // This assertion leaves only MatchOracle; the calling test goes on to its next look.
  ASSERT_EQ(python.exitCode, 0);
  std::istringstream lines(python.out);
  std::string kind;
  int i = 0, worn = 0, costume = 0, bag = 0;
  Box want;
  // Bag rows end after the four box numbers, while the other kinds carry a cell number as well. It
  // is therefore read further down, once the kind is known; reading it for a bag row would swallow
  // the next row's kind.
  while (lines >> kind >> i >> want.x >> want.y >> want.w >> want.h) {
    SCOPED_TRACE(kind + " " + std::to_string(i));
    const auto near = [&want](const Box& got) {
      return std::fabs(got.x - want.x) < 0.01f && std::fabs(got.y - want.y) < 0.01f &&
             std::fabs(got.w - want.w) < 0.01f && std::fabs(got.h - want.h) < 0.01f;
    };
    int cell = -1;
    if (kind == "bag") {
      EXPECT_TRUE(near(b.cells[size_t(i)]));
      ++bag;
      continue;
    }
    lines >> cell;
    if (kind == "worn") {
      EXPECT_TRUE(near(b.wornBoxes[size_t(i)]));
      EXPECT_EQ(b.wornCells[size_t(i)], cell);
      ++worn;
    } else {
      EXPECT_TRUE(near(b.costumeBoxes[size_t(i)]));
      EXPECT_EQ(b.costumeCells[size_t(i)], cell);
      ++costume;
    }
  }
  // The counts keep the comparison from passing on short or empty output, when the loop would
  // check little or nothing.
  EXPECT_EQ(bag, 45);
  EXPECT_EQ(worn, std::string(look) == "kit" ? 16 : std::string(look) == "new" ? 14 : 12);
  EXPECT_EQ(costume, std::string(look) == "old" ? 2 : 13);
  // The number of worn rows doubles as the index of the first unused box, and from there on every
  // box must be empty.
  for (size_t k = size_t(worn); k < b.wornBoxes.size(); ++k) EXPECT_EQ(b.wornBoxes[k].w, 0);
}

TEST_F(InventoryDraw, EveryCellBoxMatchesTheTables) {
  r6m::gDesktopPoint = 1;
  view.costumeOpen = true;
  // Old art on a bag of 180 cells: its table's 113 is the belt cell.
  layout.bagCells = 180;
  layout.beltCell = 203;
  layout.costumeStart = 199;
  // The order of the three looks matters, since sprites and files stay registered: old art has to
  // be drawn before NewArt is called, and the kit picture comes last.
  Draw();
  MatchOracle("old", b, b.panel.w / 176, layout);
  NewArt();
  Sprite("game/costume/new_costume_window", 177, 160);
  Draw();
  MatchOracle("new", b, b.panel.w / 176, layout);
  files["ui/hud/win_panel.png"] = r6test::SolidPng(8, 8);
  r6m::gDesktopPoint = 0;
  Draw(1920, 1080);
  MatchOracle("kit", b, b.panel.w / 384, layout);
}

// The bounds of every shape drawn in a frame, in order.
std::vector<Box> ShapeBounds(const r6gfx::rec::Frame& frame, const r6m::HudShaders& shaders) {
  std::vector<Box> boxes;
  for (const r6gfx::rec::Draw& d : frame.draws) {
    // Only draws with the shapes program count, so textured quads do not appear in the result. A
    // draw without vertices would leave the inverted start values below as its bounds.
    if (d.program.idx != shaders.shapesProgram.idx || d.numVertices == 0) continue;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (uint32_t v = 0; v < d.numVertices; ++v) {
      const float x = d.attribute(v, r6gfx::Attrib::Position, 0);
      const float y = d.attribute(v, r6gfx::Attrib::Position, 1);
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    boxes.push_back({x0, y0, x1 - x0, y1 - y0});
  }
  return boxes;
}

// A spear three cells tall in the page's last row: its sell mark stops at
// the grid's bottom; one in the first row covers all three cells.
TEST_F(InventoryDraw, ASellMarkStopsAtTheGridsBottom) {
  NewArt();
  r6m::gDesktopPoint = 1;
  // Slot 40 is the first column of the ninth and last row, with room for one cell only. Slot 0
  // holds the same item with room for all three, as the comparison.
  view.slots[40] = {"spear", 3, 1, false, false, false};
  view.slots[0] = {"spear", 3, 1, false, false, false};
  view.marked = {{40, 7}, {0, 7}};
  Draw();
  const std::vector<Box> shapes = ShapeBounds(EndFrame(), shaders);
  const Box& first = b.cells[0];
  const Box& last = b.cells[40];
  const auto drawn = [&](const Box& want) {
    return std::any_of(shapes.begin(), shapes.end(),
                       [&](const Box& got) { return bool(BoxNear(got, want)); });
  };
  EXPECT_TRUE(drawn({first.x, first.y, first.w, 3 * first.h}));
  EXPECT_TRUE(drawn(last));
  // Finding the short box is not enough, as another shape could have the same bounds; the mark at
  // full height must also be absent.
  EXPECT_FALSE(drawn({last.x, last.y, last.w, 3 * last.h}));
}

TEST(InventoryDrawing, TheActiveFrameHoldsTwelveLateInTheCycle) {
  EXPECT_EQ(r6app::ActiveFrame(0), 0);
  EXPECT_EQ(r6app::ActiveFrame(0.07), 1);
  // The samples fit thirteen equal frames in a cycle of 0.8666667, about 0.0667 each: 0.81 /
  // 0.0667 is 12.15 and 0.86 / 0.0667 is 12.9, both frame 12.
  EXPECT_EQ(r6app::ActiveFrame(0.81), 12);
  EXPECT_EQ(r6app::ActiveFrame(0.86), 12);
  EXPECT_EQ(r6app::ActiveFrame(0.8666667 * 3 + 0.01), 0);
}

class InventorySizes : public InventoryDraw {};

TEST_F(InventorySizes, InventoryWidthOfEachLook) {
  const float scale = hud.uiScale;
  r6m::gDesktopPoint = 1;
  EXPECT_NEAR(r6app::InventoryWidth(hud, look, 1080),
              176 * scale * std::min((1080 / scale - 45) / 565, 1.0f), 1e-3);
  r6m::gDesktopPoint = 0;
  // Nothing has been drawn in this test, so the fields of `look` that the width depends on are set
  // by hand.
  look.tallScreen = true;
  EXPECT_NEAR(r6app::InventoryWidth(hud, look, 1080), 176 * scale * 0.6637168f, 1e-3);
  files["ui/hud/win_panel.png"] = r6test::SolidPng(8, 8);
  hud.iconCache.erase("ui/hud/win_panel");  // looked up as missing above
  look.folded = true;
  EXPECT_NEAR(r6app::InventoryWidth(hud, look, 1080), scale * 202 * 1.0447761f, 1e-3);
}

TEST_F(InventorySizes, TheDraggedItemFollowsThePoint) {
  files["icons/sword.png"] = r6test::SolidPng(4, 12);
  view.slots[5].icon = "sword";
  view.slots[5].height = 3;
  view.selected = 5;
  r6m::gDesktopPoint = 1;
  // A negative drag point means no drag: the selected item has an icon and still no quad may be
  // drawn.
  view.dragPoint = {-1, -1};
  r6app::DrawDraggedItem(hud, 2, shaders, view, 32);
  EXPECT_TRUE(r6test::QuadsWith(r6test::QuadsOf(EndFrame(), hud, shaders), "sword").empty());
  view.dragPoint = {200, 300};
  r6app::DrawDraggedItem(hud, 2, shaders, view, 32);
  const auto quads = r6test::QuadsWith(r6test::QuadsOf(EndFrame(), hud, shaders), "sword");
  ASSERT_EQ(quads.size(), 1u);
  // The item is centred on the point: one cell of 32 wide and three tall makes 32 by 96, so its
  // corner is at 200 - 16 = 184 and 300 - 48 = 252.
  EXPECT_TRUE(BoxNear(quads[0].box, {184, 252, 32, 96}));
  EXPECT_FLOAT_EQ(quads[0].alpha, 0.85f);
}

}  // namespace
