// The target board's drawing on the recording renderer: which boxes each
// look records, the sizes its rules give, the desktop drop list's placement,
// the kit trail on an injected clock, and the draw order within the view.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "gfx/recording.h"
#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/recorded_quads.h"
#include "tests/ui/kit/recorded_text.h"
#include "ui/hud/target_board.h"

namespace {

using r6m::Box;
using r6m::TargetBoardButtons;
using r6m::TargetBoardView;

// The tests read back only the draws recorded under this view number, so Draw has to pass the same
// one.
constexpr uint16_t kView = 2;

// All four fields must be exactly zero: a box that has a position but no size does not count as
// empty.
bool Empty(const Box& b) { return b.x == 0 && b.y == 0 && b.w == 0 && b.h == 0; }

class TargetBoardDraw : public r6test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    Create(720);
    // At scale 1 a layout unit is one pixel, so the tests can state the expected sizes as plain
    // numbers.
    hud.uiScale = 1;
  }
  // The boxes and the trail are members and stay between calls, so a test can draw twice and see
  // what the second call replaced or carried on. The clock moves only when a test moves it.
  void Draw(float w, float h) {
    r6m::DrawTargetBoard(hud, kView, shaders, w, h, view, buttons, trail, clock);
  }
  static TargetBoardView Monster(size_t drops) {
    TargetBoardView v;
    v.open = true;
    v.title = U"Lv.5 Lobo";
    v.showHp = true;
    v.hp = 0.5f;
    v.canDetail = true;
    v.vid = 7;
    v.infoText = U"Sin objetos";
    // Counts run 0, 1, 2 and start over. The item number is the same for each drop, yet drawing
    // does not merge them: grouping equal items happens earlier, when the view is filled.
    for (size_t i = 0; i < drops; ++i) v.drops.push_back({"", U"x", int32_t(i % 3), 1, 100});
    return v;
  }
  // With these pictures in the data the kit look replaces the classic one, except on a desktop.
  // The whisper button has no picture here, which the test of the kit menu relies on.
  void KitArt() {
    for (const char* name : {"ui/hud/target_board.png", "ui/hud/target_board_boss.png",
                             "ui/hud/target_level.png", "ui/hud/target_hp_frame.png",
                             "ui/hud/target_hp_trail.png", "ui/hud/target_hp_fill.png",
                             "ui/hud/win_close.png", "ui/hud/win_button.png"}) {
      files[name] = r6test::SolidPng(8, 8);
    }
  }

  TargetBoardView view;
  TargetBoardButtons buttons;
  r6m::TargetTrail trail;
  double clock = 50;
};

TEST_F(TargetBoardDraw, AClosedViewDrawsNothingAndLeavesEveryBoxEmpty) {
  // Leftovers of an earlier drawing. A closed board has to clear them, or a press could still hit
  // a box that is no longer on the screen.
  buttons.board = {1, 2, 3, 4};
  buttons.actions.resize(2, Box{1, 1, 1, 1});
  buttons.cells.resize(2, Box{1, 1, 1, 1});
  buttons.visibleCells = 9;
  for (float desktop : {0.0f, 1.0f}) {
    r6m::gDesktopPoint = desktop;
    Draw(1280, 720);
    EXPECT_TRUE(Empty(buttons.board) && Empty(buttons.close) && Empty(buttons.details));
    EXPECT_TRUE(buttons.actions.empty() && buttons.cells.empty());
    EXPECT_EQ(buttons.visibleCells, 0);
    EXPECT_EQ(buttons.columns, 1);
    EXPECT_TRUE(EndFrame().drawsIn(kView).empty());
  }
}

TEST_F(TargetBoardDraw, ClassicMonsterBoardRecordsItsBoxesAndThePanelWithDetails) {
  view = Monster(0);
  Draw(1280, 720);
  // The title has nine characters, so the first rule gives 200 + 63 = 263. The second adds 212 to
  // the measured title and takes over once the title is wider than 51: a title of 60 would give
  // 272.
  const float width = std::max(200 + 7 * 9.0f, std::ceil(hud.Width(11, view.title)) + 37 + 175);
  EXPECT_FLOAT_EQ(buttons.board.w, width);
  EXPECT_FLOAT_EQ(buttons.board.h, 40);
  // Rounding puts the board on a whole pixel: a width of 263 would start at 508.5 and lands on
  // 509.
  EXPECT_FLOAT_EQ(buttons.board.x, std::round((1280 - width) / 2));
  EXPECT_FLOAT_EQ(buttons.board.y, 10);
  // No close sprite in the data: no close box; the information button is a board.
  EXPECT_TRUE(Empty(buttons.close));
  EXPECT_FLOAT_EQ(buttons.details.w, 22);
  EXPECT_FLOAT_EQ(buttons.details.x, buttons.board.x + width - 56);
  EXPECT_TRUE(Empty(buttons.panel) && Empty(buttons.grid));
  view.detailsOpen = true;
  Draw(1280, 720);
  EXPECT_GT(buttons.panel.w, 0);
  EXPECT_TRUE(Empty(buttons.grid));  // no drops, no grid
  EXPECT_EQ(buttons.visibleCells, 0);
}

TEST_F(TargetBoardDraw, PlayerWithUnknownHealthAndThreeButtons) {
  view.open = true;
  view.title = U"Otro";
  view.labels = {U"Susurrar", U"Comerciar", U"Emoci\u00f3n"};
  Draw(1280, 720);
  float sum = 16;  // two gaps of 8
  // A button is as wide as its label plus 16, but at least 60. Even three buttons at the minimum
  // make 16 + 180 + 36 = 232, more than the fixed 225 and 150, so here the menu decides the
  // board's width.
  for (const auto& label : view.labels) {
    sum += std::max(60.0f, std::ceil(hud.Width(11, label)) + 16);
  }
  EXPECT_FLOAT_EQ(buttons.board.w, std::max({225.0f, 150.0f, sum + 36}));
  EXPECT_FLOAT_EQ(buttons.board.h, 65);
  // Without the button sprites the buttons have no art and no box.
  ASSERT_EQ(buttons.actions.size(), 3u);
  // The empty boxes stay in the list so that an action's index still matches its label and key.
  for (const Box& action : buttons.actions) EXPECT_TRUE(Empty(action));
  EXPECT_TRUE(Empty(buttons.details));
}

TEST_F(TargetBoardDraw, ThirtyDropsWithRoomForTwoRowsShowEighteenCells) {
  view = Monster(30);
  view.detailsOpen = true;
  view.firstDrop = 9;
  Draw(1280, 180);  // (180 - 52 - 45) / 34 gives two rows
  EXPECT_EQ(buttons.visibleCells, 18);
  EXPECT_EQ(buttons.columns, 9);
  EXPECT_FLOAT_EQ(buttons.cellPitch, 34);
  // The classic list holds one entry per drop, shown or not, so an index into cells is the index
  // of the drop itself. Drops scrolled out of view keep an empty box.
  ASSERT_EQ(buttons.cells.size(), 30u);
  int drawn = 0;
  for (size_t i = 0; i < 30; ++i) drawn += Empty(buttons.cells[i]) ? 0 : 1;
  EXPECT_EQ(drawn, 18);
  // The second row of drops comes first: drops 9 to 26.
  EXPECT_TRUE(Empty(buttons.cells[8]));
  EXPECT_FLOAT_EQ(buttons.cells[9].x, buttons.grid.x);
  EXPECT_FLOAT_EQ(buttons.cells[9].y, buttons.grid.y);
  EXPECT_FALSE(Empty(buttons.cells[26]));
  EXPECT_TRUE(Empty(buttons.cells[27]));
  EXPECT_FLOAT_EQ(buttons.grid.h, 68);
  // The scroll bar: its track over the grid, the thumb half as tall (2 of 4
  // rows shown), half-way down (row 1 of the 2 it can start at).
  float top = 1e9f, bottom = -1e9f, trackTop = 1e9f, trackBottom = -1e9f;
  for (const r6gfx::rec::Draw* draw : EndFrame().drawsIn(kView)) {
    // Only the plain colour program's draws are read as Shapes vertices; the bytes of another
    // program's draws could have a different layout.
    if (r6gfx::rec::programName(draw->program).find("fs_color") == std::string::npos) continue;
    const auto* v = reinterpret_cast<const r6m::Shapes::Vertex*>(draw->vertices.data());
    for (size_t i = 0; i < draw->vertices.size() / sizeof(r6m::Shapes::Vertex); ++i) {
      // The colour is stored as alpha, blue, green, red from the top byte down, so 0x60A0C8 means
      // blue 60, green A0 and red C8. The thumb is found by that colour and the track by
      // half-transparent black to the right of the grid.
      const uint32_t alpha = v[i].abgr >> 24, rgb = v[i].abgr & 0xFFFFFF;
      if (rgb == 0x60A0C8 && alpha > 200) {
        top = std::min(top, v[i].y);
        bottom = std::max(bottom, v[i].y);
      }
      const bool rightOfGrid = v[i].x > buttons.grid.x + buttons.grid.w;
      if (rgb == 0 && alpha > 100 && alpha < 150 && rightOfGrid) {
        trackTop = std::min(trackTop, v[i].y);
        trackBottom = std::max(trackBottom, v[i].y);
      }
    }
  }
  EXPECT_NEAR(trackTop, buttons.grid.y, 0.01);
  EXPECT_NEAR(trackBottom - trackTop, 68, 0.01);
  // Two of four rows make the thumb 68 * 2 / 4 = 34 tall. That leaves 34 to travel, and row 1 of 2
  // puts it 17 down. Had no vertex matched, the huge starting values would fail these checks.
  EXPECT_NEAR(bottom - top, 34, 0.01);
  EXPECT_NEAR(top, buttons.grid.y + 17, 0.01);
}

TEST_F(TargetBoardDraw, DesktopDropListPlacesItselfBelowTheBoardOnTheScreen) {
  r6m::gDesktopPoint = 1;
  struct Case {
    const char* what;
    Box board;
    float width, height;
    size_t drops;
    float left, top;
    size_t cells;
    int rows;
  };
  // The list is 324 wide and centred under the board: 100 + 150 - 162 = 88. By the right edge 1100
  // + 85 - 162 = 1023 is cut to 1280 - 324 = 956. Its top is the board's bottom plus 2. Ten drops
  // need two rows of nine.
  const std::vector<Case> cases = {
      {"no board: centred, 60 from the top", {}, 1280, 720, 10, 478, 60, 10, 2},
      {"below the board", {100, 10, 300, 40}, 1280, 720, 3, 88, 52, 3, 1},
      {"near the right edge: pushed left", {1100, 10, 170, 40}, 1280, 720, 3, 956, 52, 3, 1},
      {"narrower than the list: at 0", {}, 300, 720, 3, 0, 60, 3, 1},
      {"too short for a row: still one", {}, 1280, 80, 20, 478, 60, 9, 1},
      {"no drops: one row of room", {}, 1280, 720, 0, 478, 60, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TargetBoardView v = Monster(c.drops);
    v.detailsOpen = true;
    v.infoLines = {U"Vida 100", U"", U"Raza"};
    TargetBoardButtons b;
    // The board's box is an input here: the list places itself by it, and an empty box means there
    // is no board to hang from.
    b.board = c.board;
    r6m::DrawPcTargetDrops(hud, kView, shaders, c.width, c.height, v, b);
    EXPECT_FLOAT_EQ(b.panel.x, c.left);
    EXPECT_FLOAT_EQ(b.panel.y, c.top);
    EXPECT_FLOAT_EQ(b.panel.w, 324);
    // 37 is the height of the information lines and 25 the margins: 10 above, 5 before the grid
    // and 10 below it.
    EXPECT_FLOAT_EQ(b.panel.h, 37 + 34 * float(c.rows) + 25);
    // Unlike the classic list, this one holds only the cells that fit: 20 drops with room for one
    // row give 9.
    ASSERT_EQ(b.cells.size(), c.cells);
    // Lines 16 + 5 + 16 from 10 below the top, then 5: the grid.
    const float grid = c.top + 10 + 37 + 5;
    if (c.cells > 9) {
      EXPECT_FLOAT_EQ(b.cells[9].x, c.left + 10);
      EXPECT_FLOAT_EQ(b.cells[9].y, grid + 34);
    }
    if (c.cells > 0) {
      EXPECT_FLOAT_EQ(b.cells[0].y, grid);
    }
  }
  // Through the look choice: the desktop list is the panel, no grid or scroll.
  view = Monster(10);
  view.detailsOpen = true;
  Draw(1280, 720);
  EXPECT_EQ(buttons.cells.size(), 10u);
  EXPECT_TRUE(Empty(buttons.grid));
  EXPECT_FLOAT_EQ(buttons.panel.y, buttons.board.y + buttons.board.h + 2);
}

// A tall item keeps its proportions in one slot: 32 / min(height, 3) units
// wide, centred; a count of 2 or more ends 31 units into the slot.
TEST_F(TargetBoardDraw, DesktopDropIconsNarrowWithTheirHeightAndCountsEndInTheSlot) {
  r6m::gDesktopPoint = 1;
  hud.uiScale = 2;
  const float s = 2;
  TargetBoardView v = Monster(0);
  v.detailsOpen = true;
  // Height 0 is treated as 1 and height 4 as 3, so no icon gets wider than the slot or narrower
  // than a third of it.
  const float widths[] = {32, 32, 16, 32.0f / 3, 32.0f / 3};  // heights 0 to 4
  const int32_t counts[] = {0, 1, 2, 12, 300};
  for (int32_t height = 0; height <= 4; ++height) {
    files["icons/drop" + std::to_string(height) + ".png"] = r6test::SolidPng(4, 4);
    v.drops.push_back({"drop" + std::to_string(height), U"x", counts[height], height, 1});
  }
  TargetBoardButtons b;
  r6m::DrawPcTargetDrops(hud, kView, shaders, 1280, 720, v, b);
  const r6gfx::rec::Frame& frame = EndFrame();
  const auto quads = r6test::QuadsOf(frame, hud, shaders);
  ASSERT_EQ(b.cells.size(), 5u);
  for (int32_t height = 0; height <= 4; ++height) {
    SCOPED_TRACE(height);
    const Box& slot = b.cells[size_t(height)];
    const auto icon = r6test::QuadsWith(quads, "drop" + std::to_string(height));
    ASSERT_EQ(icon.size(), 1u);
    const float w = widths[height] * s;
    // The icon fills the slot's height and is centred across it: at scale 2 an item of height 2 is
    // 32 wide in a slot of 64, so it starts 16 in.
    EXPECT_TRUE(r6test::BoxNear(icon[0].box, Box{slot.x + (32 * s - w) / 2, slot.y, w, 32 * s}));
  }
  const auto texts = r6test::TextsOf(frame, hud, shaders, kView);
  std::vector<std::u32string> numbers;
  for (const auto& t : texts) numbers.push_back(t.text);
  EXPECT_EQ(numbers, (std::vector<std::u32string>{U"2", U"12", U"300"}));
  for (size_t i = 0; i < texts.size(); ++i) {
    // Counts 0 and 1 write no number, so the first text belongs to the third cell.
    const Box& slot = b.cells[i + 2];
    EXPECT_NEAR(texts[i].x + hud.Width(hud.clientFont, texts[i].text), slot.x + 31 * s, 1);
    EXPECT_EQ(texts[i].colour, 0xFFFFFFu);
  }
}

TEST_F(TargetBoardDraw, KitTrailDrainsAtSixTenthsPerSecondAtMostATenthOfASecondAtATime) {
  KitArt();
  view = Monster(0);
  view.hp = 1;
  Draw(1280, 720);
  EXPECT_FLOAT_EQ(trail.hp, 1);
  view.hp = 0.5f;
  clock += 0.05;
  Draw(1280, 720);
  // 0.05 seconds at 0.6 per second take 0.03 from the full trail.
  EXPECT_NEAR(trail.hp, 0.97f, 1e-5);
  clock += 0.45;  // a long frame drains only 0.06
  Draw(1280, 720);
  EXPECT_NEAR(trail.hp, 0.91f, 1e-5);
  // This jump counts as a tenth of a second too and leaves 0.85. Six of the ten steps below would
  // pass 0.5, so the rest show that the trail stops at the real health.
  clock += 10;
  Draw(1280, 720);
  for (int i = 0; i < 10; ++i) {
    clock += 0.1;
    Draw(1280, 720);
  }
  EXPECT_FLOAT_EQ(trail.hp, 0.5f);
  // Healing or another target takes the new value at once.
  view.hp = 0.8f;
  Draw(1280, 720);
  EXPECT_FLOAT_EQ(trail.hp, 0.8f);
  // 0.2 is below the trail's 0.8, which on the same target would drain slowly. The changed vid is
  // what makes it jump.
  view.vid = 8;
  view.hp = 0.2f;
  Draw(1280, 720);
  EXPECT_FLOAT_EQ(trail.hp, 0.2f);
}

TEST_F(TargetBoardDraw, KitBoardSizesByGradeAndPicturesUnderShapesUnderTexts) {
  KitArt();
  // The kit sizes are multiplied by this factor even at scale 1: 260 becomes about 271.6 and 360
  // about 376.1. Grades 4 and 5 get the larger board.
  const float k = 420.0f / 402;
  for (const auto& [grade, w, h] : std::vector<std::tuple<int, float, float>>{
           {3, 260, 44}, {4, 360, 56}, {5, 360, 56}}) {
    view = Monster(0);
    view.grade = grade;
    view.level = 12;
    view.labels = {U"Susurrar", U"Otro"};
    view.keys = {"TARGET_BUTTON_WHISPER"};  // the second label has no key
    Draw(1280, 720);
    EXPECT_NEAR(buttons.board.w, w * k, 1e-3) << grade;
    EXPECT_NEAR(buttons.board.h, h * k, 1e-3) << grade;
    EXPECT_NEAR(buttons.close.w, 30 * k, 1e-3);
    EXPECT_NEAR(buttons.details.w, 24 * k, 1e-3);
    ASSERT_EQ(buttons.actions.size(), 2u);
    // The whisper picture is missing: its label shows on a text button.
    EXPECT_GT(buttons.actions[0].w, 40 * k);
    EXPECT_NEAR(buttons.actions[0].y, buttons.board.y + buttons.board.h + 4 * k, 1e-3);
    const auto draws = EndFrame().drawsIn(kView);
    // The last picture must come before the first shape and the last shape before the first text,
    // since later draws cover earlier ones. The -1 stays if no picture was drawn, which the check
    // for at least 0 catches.
    int lastPicture = -1, firstShape = 1 << 30, lastShape = -1, firstText = 1 << 30;
    for (int i = 0; i < int(draws.size()); ++i) {
      const std::string program = r6gfx::rec::programName(draws[size_t(i)]->program);
      if (program.find("fs_ui") != std::string::npos) lastPicture = i;
      if (program.find("fs_color") != std::string::npos) {
        firstShape = std::min(firstShape, i);
        lastShape = i;
      }
      if (program.find("fs_text") != std::string::npos) firstText = std::min(firstText, i);
    }
    EXPECT_GE(lastPicture, 0);
    EXPECT_LT(lastPicture, firstShape);
    EXPECT_LT(lastShape, firstText);
  }
  // Without its close picture the kit board has no close box.
  files.erase("ui/hud/win_close.png");
  // The picture may still be in the cache after its file is gone, so the cache has to be emptied
  // for the next drawing to notice.
  hud.iconCache.clear();
  Draw(1280, 720);
  EXPECT_TRUE(Empty(buttons.close));
  // On a desktop the kit art is not used: the classic board's height.
  r6m::gDesktopPoint = 1;
  view = Monster(0);
  Draw(1280, 720);
  EXPECT_FLOAT_EQ(buttons.board.h, 40);
}

}  // namespace
