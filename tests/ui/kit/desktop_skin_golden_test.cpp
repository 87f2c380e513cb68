// A window drawn with the kit's window pictures, rendered by llvmpipe in the
// classic desktop look where the skin swaps in the classic art, compared
// with a reviewed image (golden_fixture.h).
#include <gtest/gtest.h>

#include "golden_fixture.h"
#include "widget_art.h"

namespace desktop_skin_golden_test {

using r6m::Box;

class DesktopSkinGolden : public r6test::GoldenTest {
 protected:
  DesktopSkinGolden() {
    width = 320;
    height = 200;
  }
};

TEST_F(DesktopSkinGolden, KitPicturesInClassicArt) {
  r6test::AddKitArt(files);
  r6test::AddClassicArt(files);
  files["ui/hud/win_cell.png"] = r6test::SolidPng(8, 8);
  files["ui/hud/win_cell_selected.png"] = r6test::SolidPng(8, 8);
  std::string sheet(files["ui/pc/sprites.txt"].begin(), files["ui/pc/sprites.txt"].end());
  // After the name and the file come the left, top, right and bottom of the sprite in pixels, then
  // the picture's size. The pressed button, 0 40 60 60, is thus 60 by 20.
  sheet += "public/slot_base classic/slot.png 0 0 32 32 32 32\n";
  // All four families share the same two rectangles, so the image does not depend on which one the
  // skin picks for a button's shape.
  for (const char* size : {"small", "middle", "large", "xlarge"}) {
    sheet += std::string("public/") + size + "_button_01 classic/buttons.png 0 0 60 20 64 64\n";
    sheet += std::string("public/") + size + "_button_03 classic/buttons.png 0 40 60 60 64 64\n";
  }
  files["ui/pc/sprites.txt"] = r6test::Text(sheet);
  files["ui/classic/slot.png"] = r6test::Framed(32, 32, 3, 0x8A7050FF, 0x1A1410FF).Png();
  Create();
  hud.uiScale = 1;
  // A nonzero desktop point together with the old look is what makes the skin replace the kit's
  // pictures.
  r6m::gDesktopPoint = 1;
  r6m::gNewLook = false;
  const float whole[4] = {0, 0, 1, 1};
  auto kit = [&](const char* name, const Box& box) {
    hud.Nine(0, shaders, hud.Icon(std::string("ui/hud/") + name), box, 0.2f, 0.2f, 10, 10, 1);
  };
  kit("win_panel", Box{10, 10, 300, 180});
  hud.Image(0, shaders, hud.Icon("ui/hud/win_title_bar"), Box{18, 14, 284, 24}, whole, 1, false);
  hud.Image(0, shaders, hud.Icon("ui/hud/win_title_ornament"), Box{140, 10, 40, 12}, whole, 1,
            false);
  // The title bar has to come first: the skin draws a close button with it and leaves out a close
  // picture at its right end, like this one. The ornament above is dropped as well.
  hud.Image(0, shaders, hud.Icon("ui/hud/win_close"), Box{280, 16, 20, 20}, whole, 1, false);
  kit("win_panel_thin", Box{20, 50, 140, 130});
  kit("win_button", Box{30, 60, 60, 20});
  kit("win_button_pressed", Box{30, 90, 60, 20});
  kit("win_button", Box{30, 120, 120, 20});
  // The cells form a two by two grid, with the selected one (i = 2) at the lower left.
  for (int i = 0; i < 4; ++i) {
    hud.Image(0, shaders, hud.Icon(i == 2 ? "ui/hud/win_cell_selected" : "ui/hud/win_cell"),
              Box{180 + 32 * float(i % 2), 60 + 32 * float(i / 2), 32, 32}, whole, 1, false);
  }
  Compare("desktop_skin", Render());
}

}  // namespace desktop_skin_golden_test
