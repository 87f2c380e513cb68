// The taskbar: its small rules (against a Python reference where they are
// arithmetic) and its boxes on the recording renderer with generated art.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <utility>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "taskbar_art.h"
#include "tests/support/run_process.h"
#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/recorded_quads.h"
#include "app/hud/fixed_buttons.h"
#include "ui/hud/main_hud.h"
#include "ui/hud/taskbar.h"

namespace {

using r6m::Box;

// The rows hold the other three pages, counting down from the current one and wrapping at four:
// page 1 gives 0, 3, 2. Out-of-range pages act as the nearest end, so -1 reads as 0 and 7 as 3,
// and the digit is that page plus one.
TEST(TaskbarRules, ExtraRowsShowTheNeighbourPagesAndThePageDigit) {
  const struct {
    int32_t quickPage;
    std::array<int32_t, 3> rows;
    int32_t digit;
  } cases[] = {{-1, {3, 2, 1}, 1}, {0, {3, 2, 1}, 1}, {1, {0, 3, 2}, 2},
               {2, {1, 0, 3}, 3},  {3, {2, 1, 0}, 4}, {7, {2, 1, 0}, 4}};
  for (const auto& c : cases) {
    EXPECT_EQ(r6m::QuickRowPages(c.quickPage), c.rows) << c.quickPage;
    EXPECT_EQ(r6m::QuickPageDigit(c.quickPage), c.digit) << c.quickPage;
  }
}

TEST(TaskbarRules, ExpOrbsFillByQuartersAsTheReferenceDoes) {
  const float ratios[] = {0, 0.1f, 0.25f, 0.6f, 0.99f, 1};
  std::string questions;
  // std::to_string keeps six decimals, so the check below sends each ratio through the same text
  // before calling ExpOrbFill. Both sides then start from the same rounded number.
  for (float g : ratios) questions += "orbs " + std::to_string(g) + "\n";
  const r6test::ProcessResult r = r6test::RunPython(
      std::string(R6M_TEST_SOURCE_DIR) + "/main_hud_oracle.py", {}, questions);
  ASSERT_EQ(r.exitCode, 0);
  std::istringstream in(r.out);
  for (float g : ratios) {
    for (int k = 0; k < 4; ++k) {
      // Once the script's output has run out, extraction leaves this -1 in place, so a short
      // answer fails instead of passing for an empty orb.
      float want = -1;
      in >> want;
      EXPECT_NEAR(r6m::ExpOrbFill(std::stof(std::to_string(g)), k), want, 1e-5) << g << " " << k;
    }
  }
  EXPECT_EQ(r6m::TaskbarRatio(5, 0), 0) << "no next EXP: every orb empty";
  // The largest 64-bit values must still divide to one half, which a ratio that first multiplied
  // them as integers would overflow.
  EXPECT_FLOAT_EQ(r6m::TaskbarRatio(INT64_MAX / 2, INT64_MAX), 0.5f);
}

TEST(TaskbarRules, NumbersGroupByThreeAndMouseModesFallBack) {
  // Negative amounts show as 0, and dots separate groups counted from the right, so 1234567
  // becomes 1.234.567 with a short first group.
  const struct {
    int64_t n;
    std::u32string text;
  } numbers[] = {{0, U"0"},       {-5, U"0"},           {999, U"999"},
                 {1000, U"1.000"}, {1234567, U"1.234.567"},
                 {INT64_MAX, U"9.223.372.036.854.775.807"}};
  for (const auto& c : numbers) EXPECT_EQ(r6m::GroupedNumber(c.n), c.text) << c.n;
  // A mode below the range takes the attack picture and one above it the camera picture. The
  // second argument becomes the two-digit suffix, 3 giving _03.
  EXPECT_EQ(r6m::MouseModeSprite(-3, 1), "game/taskbar/mouse_button_attack_01");
  EXPECT_EQ(r6m::MouseModeSprite(1, 3), "game/taskbar/mouse_button_auto_attack_03");
  EXPECT_EQ(r6m::MouseModeSprite(9, 1), "game/taskbar/mouse_button_camera_01");
}

// Each box gets a running number as its x, so a box that FixedHudBoxes puts at the wrong index
// shows up as a wrong x. The order of the marks below therefore has to agree with the expected
// numbers in the table.
TEST(TaskbarRules, OneTablePutsEveryNamedBoxAtItsFixedNumber) {
  r6m::MainHud m;
  float next = 1;
  const auto mark = [&next](Box& b) { b = Box{next++, 0, 1, 1}; };
  r6m::TaskbarBoxes& t = m.taskbar;
  for (Box& b : t.quickSlotBoxes) mark(b);  // 1..8
  mark(t.taskbarChatBox);                   // 9
  mark(t.characterButtonBox);
  mark(t.inventoryButtonBox);
  mark(t.communityButtonBox);
  mark(t.systemButtonBox);
  mark(t.quickUpBox);
  mark(t.quickDownBox);  // 15
  // This box belongs to MainHud itself and not to TaskbarBoxes, yet it takes its turn in the same
  // count, as 16.
  mark(m.antiExpBox);
  mark(t.coinBox);
  mark(t.calendarBox);
  for (Box& b : t.mouseModeBoxes) mark(b);    // 19, 20
  for (Box& b : t.mouseChoiceBoxes) mark(b);  // 21..23
  mark(t.expandBox);                          // 24
  for (Box& b : t.switchBoxes) mark(b);       // 25..27
  for (Box& b : t.expandedSlotBoxes) mark(b); // 28..51
  mark(t.gemShopBox);                         // 52
  mark(t.autoHuntBox);                        // 53
  using B = r6m::FixedButton;
  const std::array<Box, r6m::kFixedButtons> fixed = r6m::FixedHudBoxes(m);
  // For runs of several boxes both the first and the last are listed, which catches a run that is
  // shifted or cut short: bar cell 23 must carry 28 + 23 = 51.
  const struct {
    B button;
    size_t place;  // within the button's run
    float mark;
  } want[] = {{B::kQuickSlot, 0, 1},     {B::kQuickSlot, 7, 8},
              {B::kChat, 0, 9},          {B::kCharacter, 0, 10},
              {B::kInventory, 0, 11},    {B::kMessenger, 0, 12},
              {B::kSystem, 0, 13},       {B::kQuickPageBack, 0, 14},
              {B::kQuickPageOn, 0, 15},  {B::kExperienceSwitch, 0, 16},
              {B::kMallCoin, 0, 17},     {B::kCalendar, 0, 18},
              {B::kMouseLeftPopup, 0, 19}, {B::kMouseRightPopup, 0, 20},
              {B::kMouseChoice, 0, 21},  {B::kMouseChoice, 2, 23},
              {B::kThirdDisplay, 0, 24}, {B::kRowPage, 0, 25},
              {B::kRowPage, 2, 27},      {B::kBarCell, 0, 28},
              {B::kBarCell, 23, 51},     {B::kGemShop, 0, 52},
              {B::kAutoHunt, 0, 53}};
  for (const auto& w : want) {
    // A button's enum value is the index of the first box in its run, and the place is added to
    // it.
    const size_t index = size_t(w.button) + w.place;
    EXPECT_EQ(fixed[index].x, w.mark) << "fixed box " << index;
  }
  // Buttons no part of the main HUD draws stay zero.
  for (B button : {B::kCharacterSecond, B::kGuild, B::kGameMenu, B::kBuilding,
                   B::kSecondDisplay, B::kFirstDisplay, B::kDragonSoul, B::kSwitchbot,
                   B::kShopSearch, B::kWiki, B::kMissions, B::kRanking, B::kZodiac,
                   B::kAutoHuntWindow, B::kCardGame, B::kCatchGame, B::kInventorySecondPage,
                   B::kOfflineShop, B::kSpecialStorage, B::kSafebox, B::kPet, B::kMercGuild}) {
    const size_t k = size_t(button);
    // Marked boxes are 1 wide, so a width of 0 shows that nothing was copied to this index.
    EXPECT_EQ(fixed[k].w, 0) << "fixed box " << k;
  }
}

// Tests call Art once to write the pictures and create the HUD, adjust data and frame, then call
// Draw and read the boxes from m.taskbar. EndFrame hands over the recorded draws when a test needs
// them. Draw can be repeated with changed input on the same HUD.
class TaskbarDraw : public r6test::HudTest {
 protected:
  static constexpr float kW = 1024, kH = 768;

  // The extended sprites are added to the classic ones and do not replace them. With pictures
  // false the sheet still names its sprites but the image behind them is absent, which is the case
  // MissingPicturesLeaveEveryBoxEmpty needs.
  void Art(bool extended, bool pictures = true) {
    std::vector<r6test::SpriteSize> sprites = r6test::ClassicTaskbarSprites();
    if (extended) {
      const std::vector<r6test::SpriteSize> more = r6test::ExtendedTaskbarSprites();
      sprites.insert(sprites.end(), more.begin(), more.end());
    }
    files["ui/pc/sprites.txt"] = r6test::Text(r6test::SpriteSheet(sprites));
    if (pictures) files["ui/client/taskbar.png"] = r6test::SolidPng(8, 8);
    Create(kH);
  }
  void Draw(double clock = 0) {
    // The state is derived again on each call, so a test changes data alone and never has to keep
    // the two in step.
    state = r6m::HudPlayerStateOf(data);
    m.taskbar = {};  // as the main HUD's frame empties them
    r6m::DrawTaskbar(m, hud, 0, shaders, kW, kH, data, state, frame, clock);
  }
  // A box in units of the bar (x from the left edge, y from its top).
  Box Units(float x, float y, float w, float h) const {
    // The bar is 37 units high and sits on the bottom edge, so y = 0 is 37 scaled units above it
    // and a negative y lies above the bar, where the extra rows and the mouse chooser go.
    const float s = hud.uiScale;
    return Box{x * s, kH - 37 * s + y * s, w * s, h * s};
  }

  r6m::MainHud m;
  r6m::MainHudFrame frame;
  r6m::HudData data;
  r6m::HudPlayerState state;
};

TEST_F(TaskbarDraw, ClassicArtPlacesItsButtonsAndLeavesTheExtendedOnesEmpty) {
  Art(false);
  data.hp = 50, data.maxHp = 100, data.exp = 60, data.nextExp = 100;
  Draw();
  // W is the screen's width in bar units and q the left edge of the first quick slot. At a scale
  // of 1 they would be 1024 and 426.
  const float W = kW / hud.uiScale, q = W / 2 - 86;
  const r6m::TaskbarBoxes& t = m.taskbar;
  for (size_t i = 0; i < 8; ++i) {
    // The eight slots form two groups of four. The second starts 142 units on, 14 past the end of
    // the first (4 * 32 = 128), so slot 5 lies at q + 142 + 32 = q + 174.
    const float x = q + (i >= 4 ? 142 : 0) + float(i % 4) * 32;
    EXPECT_TRUE(r6test::BoxNear(t.quickSlotBoxes[i], Units(x, 3, 32, 32))) << i;
  }
  EXPECT_TRUE(r6test::BoxNear(t.taskbarChatBox, Units(q + 128, 1, 30, 30)));
  EXPECT_TRUE(r6test::BoxNear(t.mouseModeBoxes[0], Units(W / 2 - 128, 3, 32, 32)));
  EXPECT_TRUE(r6test::BoxNear(t.mouseModeBoxes[1], Units(W / 2 + 205, 3, 32, 32)));
  EXPECT_TRUE(r6test::BoxNear(t.quickUpBox, Units(q + 273, 9, 16, 8)));
  EXPECT_TRUE(r6test::BoxNear(t.quickDownBox, Units(q + 273, 24, 16, 8)));
  EXPECT_TRUE(r6test::BoxNear(t.characterButtonBox, Units(W - 144, 3, 32, 32)));
  EXPECT_TRUE(r6test::BoxNear(t.systemButtonBox, Units(W - 42, 3, 32, 32)));
  EXPECT_TRUE(r6test::BoxNear(t.gameMenuBox, Units(W - 178, 3, 32, 32)))
      << "the game menu's opener needs no art";
  // The as_const is needed to compile: t is a const reference, so its addresses are const Box*,
  // and a braced list in a range-for must have elements of a single type.
  for (const Box* b : {&t.coinBox, &t.gemShopBox, &t.calendarBox, &t.expandBox, &t.autoHuntBox,
                       &std::as_const(m).antiExpBox}) {
    EXPECT_EQ(b->w, 0);
  }
  for (const Box& b : t.mouseChoiceBoxes) EXPECT_EQ(b.w, 0) << "no chooser open";
  // g = 0.6: orbs 0 and 1 full, orb 2 at 40 % from the bottom, orb 3 empty.
  std::vector<r6test::Quad> orbs;
  // The orbs are picked out by their width of 20 units, which stays whole even for a partly filled
  // one, because filling cuts the height.
  for (const r6test::Quad& quad : r6test::QuadsOf(EndFrame(), hud, shaders)) {
    if (std::fabs(quad.box.w - 20 * hud.uiScale) < 1e-3f) orbs.push_back(quad);
  }
  // The empty fourth orb sends out no quad at all, not one of zero height.
  ASSERT_EQ(orbs.size(), 3u);
  EXPECT_TRUE(r6test::BoxNear(orbs[0].box, Units(163, 9, 20, 20)));
  EXPECT_TRUE(r6test::BoxNear(orbs[1].box, Units(188, 9, 20, 20)));
  // 0.6 of four orbs is 2.4, so this one shows 8 of its 20 units: its top moves down by 12, to y =
  // 21, and its bottom stays at 29.
  EXPECT_TRUE(r6test::BoxNear(orbs[2].box, Units(213, 9 + 20 * 0.6f, 20, 20 * 0.4f)));
  // The texture is cropped along with the box, starting 12 pixels down, so the picture is not
  // squeezed into the lower height.
  EXPECT_NEAR(orbs[2].uv[1], (20 - 8) / 512.0f, 1e-5) << "the picture's lower part";
}

TEST_F(TaskbarDraw, ExtendedArtAddsItsButtonsRowsAndMovesTheMouseButtons) {
  Art(true);
  files["ui/pc/menu_btn_auto.png"] = r6test::SolidPng(4, 4);
  frame.switches.quickExpanded = true;
  frame.switches.quickPage = 2;
  // Value 1 opens the chooser over the left mouse button, as the choice boxes checked below share
  // that button's x.
  frame.switches.mouseChooser = 1;
  Draw();
  // The left mouse button moves from W / 2 - 128 to W / 2 - 138. It then ends at q - 20, two units
  // before the expand button at q - 18, which it would overlap at its classic place.
  const float W = kW / hud.uiScale, q = W / 2 - 86, e = W / 2 - 113, left = W / 2 - 138;
  const r6m::TaskbarBoxes& t = m.taskbar;
  EXPECT_EQ(t.taskbarChatBox.w, 0) << "the chat button belongs to the classic bar";
  EXPECT_TRUE(r6test::BoxNear(t.mouseModeBoxes[0], Units(left, 3, 32, 32)));
  // The three choices stack upwards in steps of 32, from y = -98 to -34, and the lowest ends 2
  // units above the bar.
  EXPECT_TRUE(r6test::BoxNear(t.mouseChoiceBoxes[0], Units(left, -98, 32, 32)));
  EXPECT_TRUE(r6test::BoxNear(t.mouseChoiceBoxes[2], Units(left, -34, 32, 32)));
  EXPECT_TRUE(r6test::BoxNear(t.coinBox, Units(8, -6, 20, 20)));
  EXPECT_TRUE(r6test::BoxNear(t.gemShopBox, Units(W - 178, 3, 32, 32)));
  EXPECT_TRUE(r6test::BoxNear(t.calendarBox, Units(W - 212, 3, 32, 32)));
  EXPECT_TRUE(r6test::BoxNear(t.gameMenuBox, Units(W - 246, 3, 32, 32)))
      << "clear of the gem shop and the calendar";
  EXPECT_TRUE(r6test::BoxNear(t.expandBox, Units(q - 18, 3, 16, 32)));
  EXPECT_TRUE(r6test::BoxNear(t.autoHuntBox, Units(left - 34, 3, 32, 32)));
  EXPECT_TRUE(r6test::BoxNear(m.antiExpBox, Units(268, 3, 24, 24)));
  for (size_t r = 0; r < 3; ++r) {
    // Rows lie 39 units apart, at y = -114, -75 and -36, so the last ends 4 units above the bar.
    const float y = 39 * float(r) - 114;
    EXPECT_TRUE(r6test::BoxNear(t.switchBoxes[r], Units(e + 9, y, 16, 32))) << r;
    // Cells are stored row by row, eight to a row. Number 5 is the second cell of the right-hand
    // group, hence one cell width past e + 169; in row 1 it is index 13.
    EXPECT_TRUE(r6test::BoxNear(t.expandedSlotBoxes[r * 8 + 5], Units(e + 169 + 32, y, 32, 32)));
  }
  const std::array<int32_t, 3> pages = {1, 0, 3};
  EXPECT_EQ(r6m::QuickRowPages(frame.switches.quickPage), pages);

  frame.switches.quickExpanded = false;
  Draw();
  // The expand button keeps its box while the rows lose theirs, so that folded rows can be opened
  // again.
  EXPECT_EQ(m.taskbar.switchBoxes[0].w, 0) << "a folded row is not pressable";
  EXPECT_TRUE(r6test::BoxNear(m.taskbar.expandBox, Units(q - 18, 3, 16, 32)));
}

TEST_F(TaskbarDraw, MissingPicturesLeaveEveryBoxEmpty) {
  Art(true, false);
  frame.switches.quickExpanded = true;
  Draw();
  for (const Box& b : r6m::FixedHudBoxes(m)) EXPECT_EQ(b.w, 0);
  EXPECT_TRUE(EndFrame().draws.empty());
}

// A cell names its skill by the ring's index: with the ring slot's texture
// it shows that texture inside the slot, without one it falls back to the
// cell's own icon over the whole slot.
TEST_F(TaskbarDraw, QuickCellsShowTheRingsTextureOrFallBackToTheIcon) {
  files["icons/atlas.png"] = r6test::SolidPng(4, 4);
  files["icons/potion.png"] = r6test::SolidPng(4, 4);
  Art(false);
  std::vector<r6m::SkillSlot> ring(1);
  std::vector<r6m::QuickCell> page(8);
  page[0].ringIndex = 0;
  page[0].icon = "potion";
  // The frame holds pointers to these vectors, so both must outlive the draws, and a texture
  // changed in the loop below reaches the next Draw without setting the frame again.
  frame.skillSlots = &ring;
  frame.pageCells = &page;
  const struct {
    bool texture;
    const char* picture;
    float inset;
  } cases[] = {{true, "atlas", 1}, {false, "potion", 0}};
  for (const auto& c : cases) {
    ring[0].texture = c.texture ? hud.Icon("atlas").texture : r6m::kNoPicture;
    Draw();
    const Box slot = m.taskbar.quickSlotBoxes[0];
    const float i = c.inset * hud.uiScale;
    int found = 0;
    for (const r6test::Quad& quad : r6test::QuadsOf(EndFrame(), hud, shaders)) {
      if (quad.picture != "atlas" && quad.picture != "potion") continue;
      EXPECT_EQ(quad.picture, c.picture);
      EXPECT_TRUE(r6test::BoxNear(quad.box, Box{slot.x + i, slot.y + i, slot.w - 2 * i,
                                                slot.h - 2 * i}));
      ++found;
    }
    // Exactly one of the two pictures may appear: drawing both, or neither, fails here.
    EXPECT_EQ(found, 1) << c.picture;
  }
}

// The gauges' captions show only with the pointer over their area.
TEST_F(TaskbarDraw, CaptionsFollowThePointer) {
  Art(false);
  data.hp = 5, data.maxHp = 10, data.hpText = U"HP : 5 / 10";
  // Positions are in bar units. The second is below the bar's 37 units, the third left of the
  // gauges, and the last stands for a pointer at -1, passed on unscaled.
  const struct {
    float ux, uy;
    bool shown;
  } cases[] = {{100, 8, true}, {100, 40, false}, {20, 8, false}, {-1, -1, false}};
  for (const auto& c : cases) {
    frame.pointerX = c.ux < 0 ? -1 : c.ux * hud.uiScale;
    frame.pointerY = kH - 37 * hud.uiScale + c.uy * hud.uiScale;
    Draw();
    size_t texts = 0;
    for (const r6gfx::rec::Draw& d : EndFrame().draws) {
      if (d.program.idx == shaders.textProgram.idx) ++texts;
    }
    EXPECT_EQ(texts > 0, c.shown) << c.ux << ", " << c.uy;
  }
}

// hp + recovery past 2^31 must not wrap into an empty band.
TEST_F(TaskbarDraw, RecoveryBandsSumInSixtyFourBits) {
  Art(false);
  // The sum is 2^32 - 3, which would wrap to -3 in 32 bits.
  data.hp = INT32_MAX - 1, data.hpRecovery = INT32_MAX, data.maxHp = INT32_MAX;
  Draw();
  const r6gfx::rec::Frame& f = EndFrame();
  float x0 = 1e9f, x1 = -1e9f;
  // The bands go out in the bar's first batch of shapes.
  for (const r6gfx::rec::Draw& d : f.draws) {
    if (d.program.idx != shaders.shapesProgram.idx) continue;
    // x0 leaves its starting value once a batch has been measured, so the loop stops at the next
    // batch of shapes and later ones cannot widen the range.
    if (x0 < 1e9f) break;
    for (uint32_t v = 0; v < d.numVertices; ++v) {
      x0 = std::min(x0, d.attribute(v, r6gfx::Attrib::Position, 0));
      x1 = std::max(x1, d.attribute(v, r6gfx::Attrib::Position, 0));
    }
  }
  EXPECT_NEAR(x0, 59 * hud.uiScale, 1e-3);
  // The sum is about twice maxHp, yet the band stops at the gauge's full 95 units.
  EXPECT_NEAR(x1 - x0, 95 * hud.uiScale, 1e-3);
}

}  // namespace
