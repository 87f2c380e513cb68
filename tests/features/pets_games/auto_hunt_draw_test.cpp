// The automatic hunt's window on the recording renderer: a closed window
// keeps no box, the kit look's width and boxes by the screen, the overlays'
// sizes and places, and the numbers each place shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/hud/auto_hunt_view.h"
#include "features/pets_games/auto_hunt_window.h"
#include "tests/support/png_bytes.h"
#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/recorded_quads.h"
#include "tests/ui/kit/recorded_text.h"

namespace auto_hunt_draw_test {

using r6app::AutoHuntButtons;
using r6m::AutoHuntView;
using r6m::Box;
using r6test::BoxNear;

// Each test builds a view, draws it once or more through Draw, and checks the returned boxes
// together with the quads and texts recorded from that frame.
class AutoHuntDraw : public r6test::HudTest {
 protected:
  // The base set-up runs first, then small solid images stand ready for the names the window
  // draws. A screen height of 402 is the one at which the kit look has scale 1, so most tests can
  // compare plain units.
  void SetUp() override {
    HudTest::SetUp();
    for (const char* name : {"ui/auto_hunting/sliderbar_cursor", "ui/auto_hunting/sliderbar",
                             "ui/hud/win_panel", "icon/item/potion"}) {
      files[std::string(name) + ".png"] = r6test::SolidPng(8, 8);
    }
    files["icons/icon/item/potion.png"] = r6test::SolidPng(8, 8);
    r6gfx::setViewMode(0, r6gfx::ViewMode::Sequential);
    Create(402);
  }

  // Draws on a `w` x `h` screen, with every box stale beforehand.
  AutoHuntButtons Draw(const AutoHuntView& v, float w = 1000, float h = 402) {
    AutoHuntButtons b;
    // A width of 1 passes for a present box in the checks on `w > 0`. A box the draw forgets to
    // clear therefore fails the tests that expect none, and so do the three leftover choices.
    b.panel = b.close = b.save = b.popup = Box{1, 1, 1, 1};
    b.toggleBoxes.fill(Box{1, 1, 1, 1});
    b.choiceBoxes.assign(3, Box{1, 1, 1, 1});
    r6app::DrawAutoHunt(hud, 0, shaders, w, h, v, b);
    const r6gfx::rec::Frame& frame = r6test::Recording::EndFrame();
    // Both lists are replaced on each call, so checks after a second Draw see the newer frame and
    // nothing of the earlier one.
    quads = r6test::QuadsOf(frame, hud, shaders);
    texts = r6test::TextsOf(frame, hud, shaders, 0);
    return b;
  }
  // Compares whole text runs, not parts of them: a drawn "11s" does not count as "11", and "11 s"
  // is a third text. The tests on number formats rely on this.
  bool Shown(const std::u32string& text) const {
    for (const r6test::TextRun& t : texts) {
      if (t.text == text) return true;
    }
    return false;
  }

  static AutoHuntView Open() {
    AutoHuntView v;
    v.open = true;
    return v;
  }

  std::vector<r6test::Quad> quads;
  std::vector<r6test::TextRun> texts;
};

// The view is closed by default, yet Draw hands over stale boxes, so the window has to clear them
// itself even when it paints nothing.
TEST_F(AutoHuntDraw, AClosedWindowKeepsNoBox) {
  const AutoHuntButtons b = Draw(AutoHuntView{});
  for (const Box* box : {&b.panel, &b.close, &b.save, &b.popup, &b.toggleBoxes[0]}) {
    EXPECT_FALSE(box->w > 0);
  }
  EXPECT_TRUE(b.choiceBoxes.empty());
  EXPECT_TRUE(quads.empty());
}

TEST_F(AutoHuntDraw, KitWidthFollowsANarrowScreenButNotTheSlotGrids) {
  // The scale follows the height, 402 giving 1 and 804 giving 2. A 1000 by 804 screen is thus 500
  // units wide, and the panel takes 492 of them, 8 fewer; with more room it stops at 620.
  const struct {
    float width, height, panelWidth, scale;
  } rows[] = {{500, 402, 492, 1}, {1000, 402, 620, 1}, {1608, 804, 620, 2}, {1000, 804, 492, 2}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.width);
    const AutoHuntButtons b = Draw(Open(), r.width, r.height);
    // The panel is centred on both axes. For 1000 by 804 that gives x = (1000 - 984) / 2 = 8 and y
    // = (804 - 784) / 2 = 10.
    const float x = (r.width - r.panelWidth * r.scale) / 2, y = (r.height - 392 * r.scale) / 2;
    EXPECT_TRUE(BoxNear(b.panel, {x, y, r.panelWidth * r.scale, 392 * r.scale}));
    // The slot offsets contain no panel width: they are the same for 492 and 620 units, which is
    // what keeps the grids from shrinking.
    EXPECT_TRUE(BoxNear(b.skillCells[7], {x + 64 * r.scale, y + 134 * r.scale, 46 * r.scale,
                                          62 * r.scale}));
    EXPECT_TRUE(BoxNear(b.itemCells[0], {x + 14 * r.scale, y + 230 * r.scale, 46 * r.scale,
                                         62 * r.scale}));
    // The switch rows and buttons shrink with the window.
    EXPECT_NEAR(b.toggleBoxes[2].w, (r.panelWidth - 338) * r.scale, 1e-3);
    EXPECT_NEAR(b.start.w, (r.panelWidth - 350) / 3 * r.scale, 1e-3);
    EXPECT_FALSE(b.toggleBoxes[r6m::kHuntStones].w > 0) << "stones have no switch";
    EXPECT_TRUE(b.toggleBoxes[r6m::kHuntPickUp].w > 0);
    EXPECT_FALSE(b.clearSkills.w > 0) << "the kit look has no clear buttons";
  }
}

TEST_F(AutoHuntDraw, PickerGrowsByRowsOfSix) {
  // The popup has room for one row even when empty, and each further row adds 64 units: 7 entries
  // need two rows, 134 + 64 = 198, and 13 need three, 262.
  const struct {
    size_t entries;
    float height;
  } rows[] = {{0, 134}, {6, 134}, {7, 198}, {13, 262}};
  for (const auto& r : rows) {
    AutoHuntView v = Open();
    v.pickSlot = 100;
    v.choices.assign(r.entries, AutoHuntView::Choice{{}, "icon/item/potion", U"P"});
    const AutoHuntButtons b = Draw(v);
    EXPECT_FLOAT_EQ(b.popup.h, r.height) << r.entries;
    EXPECT_EQ(b.choiceBoxes.size(), r.entries);
    // The sentence stands in for the choices and must vanish as soon as there is one.
    EXPECT_EQ(Shown(U"No tienes pociones ni capas en el inventario."), r.entries == 0);
    if (r.entries == 13) {
      // Entry 12 starts the third row.
      EXPECT_TRUE(BoxNear(b.choiceBoxes[12], {b.popup.x + 12, b.popup.y + 38 + 128, 48, 48}));
    }
  }
}

TEST_F(AutoHuntDraw, RangeCursorRunsFromTheBarsStartTo149AndAHalf) {
  // The cursor covers 122 units while the range goes from 20 to 80. The press steps are laid out
  // differently: they divide 175 units into thirteenths, so the one at index 12 starts near 189.
  for (const auto& [range, cursor] : std::vector<std::pair<int32_t, float>>{{20, 27.5f}, {80, 149.5f}}) {
    AutoHuntView v = Open();
    v.openPanel = 2;
    v.editRange = range;
    const AutoHuntButtons b = Draw(v);
    const auto found = r6test::QuadsWith(quads, "ui/auto_hunting/sliderbar_cursor");
    // Stops the test here if the cursor is missing, since the next line reads the first quad
    // found.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(found[0].box.x - b.subPanel.x, cursor, 1e-3) << range;
    EXPECT_NEAR(b.rangeSteps[12].x - b.subPanel.x, 27.5f + 175.0f * 12 / 13, 1e-3);
    EXPECT_TRUE(Shown(U"Confirmar"));
  }
  // The sub-panel stands right of the window when the screen has room, else over it.
  AutoHuntView v = Open();
  v.openPanel = 1;
  // On 1400 units the window ends at 1010 and leaves 390 to its right. On 1000 it ends at 810 and
  // leaves 190, so the sub-panel is laid over the window, starting 200 units before its right
  // edge.
  AutoHuntButtons b = Draw(v, 1400, 402);
  EXPECT_NEAR(b.subPanel.x, b.panel.x + b.panel.w + 4, 1e-3);
  EXPECT_NEAR(b.subPanel.y + b.subPanel.h, b.panel.y + b.panel.h, 1e-3);
  b = Draw(v, 1000, 402);
  EXPECT_NEAR(b.subPanel.x, b.panel.x + b.panel.w - 200, 1e-3);
  EXPECT_TRUE(b.rankBoxes[6].w > 0);
  // The sub-panel stays selected in the view here; opening the slot editor alone must take its box
  // away.
  v.editSlot = 0;
  b = Draw(v);
  EXPECT_FALSE(b.subPanel.w > 0) << "the editor hides the sub-panel";
}

TEST_F(AutoHuntDraw, IntervalsAndThresholdsAsEachPlaceWritesThem) {
  AutoHuntView v = Open();
  // The view's cells 0 to 11 are the skill slots and those from 12 on the item slots. A skill's
  // value is an interval in seconds, a potion's a threshold in percent.
  v.cells[0].present = true;
  v.cells[0].value = 11;
  v.cells[12].present = true;
  v.cells[12].potion = true;
  v.cells[12].value = 70;
  v.cells[12].icon = "icon/item/potion";
  v.cells[12].count = 3;
  Draw(v);
  EXPECT_TRUE(Shown(U"11s"));
  EXPECT_TRUE(Shown(U"70%"));
  EXPECT_TRUE(Shown(U"3"));
  v.editSlot = 0;
  Draw(v);
  EXPECT_TRUE(Shown(U"11 s"));
  // Item slots are addressed from 100 in the editor, so 100 means the view's cell 12 and brings up
  // the potion's sentence.
  v.editSlot = 100;
  Draw(v);
  EXPECT_TRUE(Shown(U"70%"));
  EXPECT_TRUE(Shown(U"Se usa con la vida o el maná bajo:"));
}

TEST_F(AutoHuntDraw, StartIsDrawnDisabledButKeepsItsBox) {
  AutoHuntView v = Open();
  AutoHuntButtons b = Draw(v);
  // The box must stay although the hunt cannot start without premium, so a press on the greyed
  // button can still be noticed.
  EXPECT_TRUE(b.start.w > 0);
  EXPECT_TRUE(Shown(U"Necesitas Autocaza (tienda de ítems)"));
  EXPECT_TRUE(Shown(U"Detenida"));
  v.premium = true;
  v.hunting = true;
  v.premiumLeft = U"2h";
  Draw(v);
  EXPECT_TRUE(Shown(U"Premium: 2h"));
  EXPECT_TRUE(Shown(U"Cazando..."));
}

// The desktop layout "autowindow": 25 slot cells, two switches with their
// bars, the three buttons and the value plates of slots 0 and 12.
std::string AutoWindowLayout(bool attackSwitch) {
  std::string slots;
  for (int i = 0; i <= 24; ++i) {
    // Cells lie 40 units apart in rows of six. Cell 11 is at 200,40, cell 13 at 40,80 and cell 24
    // at 0,160, the offsets the desktop test adds to the table's place.
    slots += (i ? ";" : "") + std::to_string(i) + "," + std::to_string(40 * (i % 6)) + "," +
             std::to_string(40 * (i / 6)) + ",32,32";
  }
  std::string text = "0\tboard\tbar\t0 0 254 539\n";
  // Just the button's row is optional. The attack bar stays in both variants, so the test can tell
  // which of the two the targets opener depends on.
  if (attackSwitch) text += "0\tAutoAttackButton\tbutton\t150 60 40 20\n";
  text += "0\tAutoRangeButton\tbutton\t150 90 40 20\n"
          "0\tattack_text_bar\tbar\t20 60 100 20\n"
          "0\tAuto_Active_Skill_Slot_Table\tslot\t10 200 240 200\tslot=" + slots + "\n"
          "0\tcool_time_Image0\timage\t10 234 32 10\n"
          "0\tcool_time_Image12\timage\t10 354 32 10\n"
          "0\tAutoSaveOnButton\tbutton\t10 480 60 20\n"
          "0\tAutoStartOnButton\tbutton\t80 480 60 20\n"
          "0\tAutoStartOffButton\tbutton\t150 480 60 20\n";
  return text;
}

TEST_F(AutoHuntDraw, DesktopLookTakesItsBoxesFromTheLayout) {
  r6m::gDesktopPoint = 1;
  hud.Destroy();
  Create(900);
  hud.uiScale = 1;
  files["ui/pc/layouts/autowindow.txt"] = r6test::Text(AutoWindowLayout(true));
  AutoHuntView v = Open();
  v.cells[0].present = true;
  v.cells[0].value = 11;
  v.cells[12].present = true;
  v.cells[12].potion = true;
  v.cells[12].value = 70;
  AutoHuntButtons b = Draw(v, 1600, 900);
  // x is (1600 - 254) / 2 = 673. For y the title counts towards the height: (900 - 539 - 37) / 2 =
  // 162.
  const float x = 673, y = 162;  // centred, the title's 37 units kept below
  ASSERT_TRUE(BoxNear(b.panel, {x, y, 254, 539}));
  // Skill slots take the cells 0-11, item slots 13-24: cell 12 is never used.
  EXPECT_TRUE(BoxNear(b.skillCells[0], {x + 10, y + 200, 32, 32}));
  EXPECT_TRUE(BoxNear(b.skillCells[11], {x + 10 + 200, y + 200 + 40, 32, 32}));
  // The first item slot takes layout cell 13, one past the skipped cell, and the twelfth takes
  // cell 24.
  EXPECT_TRUE(BoxNear(b.itemCells[0], {x + 10 + 40, y + 200 + 80, 32, 32}));
  EXPECT_TRUE(BoxNear(b.itemCells[11], {x + 10, y + 200 + 160, 32, 32}));
  EXPECT_TRUE(BoxNear(b.toggleBoxes[0], {x + 150, y + 60, 40, 20}));
  // The opener sits at the switch's right edge, 150 + 40 = 190, and its 18 units are centred on
  // the switch's 20, hence one unit lower.
  EXPECT_TRUE(BoxNear(b.targetsButton, {x + 190, y + 61, 11, 18}));
  EXPECT_TRUE(BoxNear(b.rangeButton, {x + 190, y + 91, 11, 18}));
  EXPECT_FALSE(b.toggleBoxes[r6m::kHuntStones].w > 0);
  EXPECT_FALSE(b.toggleBoxes[2].w > 0) << "a switch the layout lacks";
  EXPECT_TRUE(BoxNear(b.start, {x + 80, y + 507, 60, 20})) << "moved down by 27 units";
  // The slot shows the bare number; a potion's threshold keeps its sign.
  EXPECT_TRUE(Shown(U"11"));
  EXPECT_FALSE(Shown(U"11s"));
  EXPECT_TRUE(Shown(U"70%"));
  EXPECT_TRUE(Shown(U"Necesitas Autocaza (tienda de ítems)"));

  // Without the attack switch neither it nor the targets opener can be pressed.
  hud.layouts.clear();
  // The layouts already loaded are dropped before the file changes, so the next draw has to read
  // the new text.
  files["ui/pc/layouts/autowindow.txt"] = r6test::Text(AutoWindowLayout(false));
  b = Draw(v, 1600, 900);
  EXPECT_FALSE(b.toggleBoxes[0].w > 0);
  EXPECT_FALSE(b.targetsButton.w > 0);
  // The range opener hangs on its own switch, which this layout still has.
  EXPECT_TRUE(b.rangeButton.w > 0);

  // Without the layout the kit look is drawn at the desktop point's scale.
  hud.layouts.clear();
  files.erase("ui/pc/layouts/autowindow.txt");
  b = Draw(v, 1600, 900);
  // A height of 392 means scale 1, the desktop point set above. Scaling by the screen's height, as
  // in the kit tests, would make the panel more than twice as tall at 900.
  EXPECT_NEAR(b.panel.h, 392, 1e-3);
  EXPECT_TRUE(Shown(U"11s"));
}

}  // namespace auto_hunt_draw_test
