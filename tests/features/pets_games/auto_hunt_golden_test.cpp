// The automatic hunt's window rendered by llvmpipe over flat-coloured art,
// compared with reviewed images (golden/): the kit look with the targets
// sub-panel beside it, the kit look with the picker, and the desktop
// layout's look with the value editor.
#include <gtest/gtest.h>

#include <string>

#include "app/hud/auto_hunt_view.h"
#include "base/look.h"
#include "features/pets_games/auto_hunt_window.h"
#include "tests/ui/kit/golden_fixture.h"
#include "tests/ui/kit/widget_art.h"

namespace auto_hunt_golden_test {

using r6m::AutoHuntView;
using r6test::Framed;

class AutoHuntGolden : public r6test::GoldenTest {
 protected:
  AutoHuntGolden() {
    width = 1040;
    height = 402;
  }
  void Art() {
    r6test::AddClassicArt(files);
    r6test::AddKitArt(files);
    files["ui/hud/win_cell_selected.png"] = Framed(16, 16, 3, 0xC8A050FF, 0x302418FF).Png();
    files["ui/hud/win_value_plate.png"] = Framed(16, 16, 2, 0x605040FF, 0x181410FF).Png();
    files["ui/hud/char_section_header.png"] = Framed(32, 16, 2, 0xA07830FF, 0x4A3418FF).Png();
    files["icons/icon/item/life.png"] = Framed(32, 32, 4, 0xFFFFFFFF, 0xD02020FF).Png();
    files["icons/icon/item/mana.png"] = Framed(32, 32, 4, 0xFFFFFFFF, 0x2040D0FF).Png();
    const std::string pieces = "ui/auto_hunting/";
    // The eight edge and corner pieces share one colour and the centre below gets another, so the
    // image shows where the frame ends and the filling begins.
    for (const char* name : {"border_a_left_top", "border_a_top", "border_a_right_top",
                             "border_a_left", "border_a_right", "border_a_left_bottom",
                             "border_a_bottom", "border_a_right_bottom"}) {
      files[pieces + name + ".png"] = r6test::Canvas(8, 8, 0x8A6A3AFF).Png();
    }
    files[pieces + "border_a_center.png"] = r6test::Canvas(8, 8, 0x20242CFF).Png();
    files[pieces + "auto_attack_check_back_img.png"] = Framed(16, 16, 1, 0x706050FF, 0x2A2620FF).Png();
    files[pieces + "auto_attack_check_box.png"] = r6test::Canvas(8, 8, 0x9CFF8AFF).Png();
    files[pieces + "auto_attack_level_range_edit_img.png"] = Framed(16, 16, 1, 0xA0A0A0FF, 0x000000FF).Png();
    files[pieces + "auto_system_bottom_button_01.png"] = Framed(24, 12, 2, 0xE0C070FF, 0x7A3020FF).Png();
    // The two open-button pictures differ in colour, so the golden image tells which of them was
    // drawn.
    files[pieces + "option_window_open_button_01.png"] = r6test::Canvas(8, 8, 0xE0C070FF).Png();
    files[pieces + "option_window_open_button_03.png"] = r6test::Canvas(8, 8, 0x9CFF8AFF).Png();
  }

  // Fills cells 12 to 14, which are item slots 100 to 102. The first two are potions with a value
  // of 70 and a count of 25; the last is no potion, with a value of 300 and a count of 0, so both
  // kinds of cell appear in each picture.
  static AutoHuntView Filled() {
    AutoHuntView v;
    v.open = true;
    v.premium = true;
    v.premiumLeft = U"2h 5m";
    for (int i : {12, 13, 14}) {
      AutoHuntView::Cell& c = v.cells[size_t(i)];
      c.present = true;
      c.icon = i == 13 ? "icon/item/mana" : "icon/item/life";
      c.potion = i != 14;
      c.value = i == 14 ? 300 : 70;
      c.count = i == 14 ? 0 : 25;
    }
    return v;
  }
};

TEST_F(AutoHuntGolden, KitLookWithTheTargetsSubPanel) {
  Art();
  Create();
  hud.uiScale = 1;
  AutoHuntView v = Filled();
  // Panel 1 is the targets panel. The edit fields are set rather than the confirmed ones, because
  // an open panel works on its own copies.
  v.openPanel = 1;
  v.editRanks[6] = true;
  v.editStopLevel = 75;
  r6app::AutoHuntButtons b;
  r6app::DrawAutoHunt(hud, 0, shaders, width, height, v, b);
  EXPECT_GT(b.subPanel.x, b.panel.x + b.panel.w);
  Compare("auto_hunt_kit_targets", Render());
}

TEST_F(AutoHuntGolden, KitLookWithThePicker) {
  Art();
  Create();
  hud.uiScale = 1;
  AutoHuntView v = Filled();
  // Slot 103 is cell 15, which Filled leaves empty, so the picker is shown for a slot without an
  // item.
  v.pickSlot = 103;
  for (int i = 0; i < 8; ++i) {
    v.choices.push_back({{}, i % 2 ? "icon/item/mana" : "icon/item/life", U"Poción"});
  }
  r6app::AutoHuntButtons b;
  r6app::DrawAutoHunt(hud, 0, shaders, width, height, v, b);
  EXPECT_EQ(b.choiceBoxes.size(), 8u);
  Compare("auto_hunt_kit_picker", Render());
}

// The desktop layout "autowindow" drawn with the classic boards.
class AutoHuntDesktopGolden : public AutoHuntGolden {
 protected:
  // Runs after the base constructor and so replaces its size; 300 by 620 leaves room for the 254
  // by 539 board.
  AutoHuntDesktopGolden() {
    width = 300;
    height = 620;
  }
};

TEST_F(AutoHuntDesktopGolden, DesktopLookWithTheValueEditor) {
  Art();
  std::string slots;
  // Writes 25 slots as "number,x,y,width,height", six to a row at a pitch of 38. Slot 13, for
  // example, becomes "13,46,76,32,32".
  for (int i = 0; i <= 24; ++i) {
    slots += (i ? ";" : "") + std::to_string(i) + "," + std::to_string(8 + 38 * (i % 6)) + "," +
             std::to_string(38 * (i / 6)) + ",32,32";
  }
  std::string layout = "0\tboard\tbar\t0 0 254 539\n";
  const char* switches[] = {"AutoAttackButton", "AutoRangeButton", "AutoPotionButton",
                            "AutoSkillButton", "AutoRestartHereButton"};
  const char* bars[] = {"attack_text_bar", "range_text_bar", "potion_text_bar", "skill_text_bar",
                        "restart_text_bar"};
  for (int i = 0; i < 5; ++i) {
    const std::string top = std::to_string(44 + 26 * i);
    layout += std::string("0\t") + switches[i] + "\tbutton\t170 " + top +
              " 50 20\tdefault_image=public/small_button\n";
    layout += std::string("0\t") + bars[i] + "\tbar\t14 " + top + " 150 20\tcolor=0x40302080\n";
  }
  layout += "0\tAuto_Active_Skill_Slot_Table\tslot\t10 190 240 200\tslot=" + slots + "\n";
  // Puts each image directly below table slot m + 1. For m = 12 that is slot 13, at (10 + 46, 190
  // + 76) on the board, so the image starts at (56, 298), 32 below the slot's top.
  for (int m : {12, 13, 14}) {
    layout += "0\tcool_time_Image" + std::to_string(m) + "\timage\t" +
              std::to_string(18 + 38 * ((m + 1) % 6)) + " " + std::to_string(190 + 38 * ((m + 1) / 6) + 32) +
              " 32 10\n";
  }
  layout += "0\tAutoSaveOnButton\tbutton\t14 470 70 20\tdefault_image=public/small_button\n"
            "0\tAutoStartOnButton\tbutton\t92 470 70 20\tdefault_image=public/small_button\n"
            "0\tAutoStartOffButton\tbutton\t170 470 70 20\tdefault_image=public/small_button\n";
  files["ui/pc/layouts/autowindow.txt"] = r6test::Bytes(layout.begin(), layout.end());
  Create();
  r6m::gDesktopPoint = 1;
  hud.uiScale = 1;
  AutoHuntView v = Filled();
  v.editSlot = 101;
  v.editName = U"Poción azul";
  r6app::AutoHuntButtons b;
  r6app::DrawAutoHunt(hud, 0, shaders, width, height, v, b);
  // The height is the layout board's own 539 at scale 1, which shows that the boxes came from the
  // layout and not from the kit look.
  EXPECT_NEAR(b.panel.h, 539, 1e-3);
  EXPECT_GT(b.itemCells[0].w, 0);
  Compare("auto_hunt_desktop_editor", Render());
}

}  // namespace auto_hunt_golden_test
