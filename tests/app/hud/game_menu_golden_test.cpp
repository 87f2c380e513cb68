// The game menu window over generated kit art, drawn by OpenGL on a headless
// context (Mesa llvmpipe) and compared with a reviewed image.
#include <gtest/gtest.h>

#include <string>

#include "app/hud/game_menu.h"
#include "tests/ui/kit/golden_fixture.h"
#include "tests/ui/kit/widget_art.h"

namespace {

class GameMenuGolden : public r6test::GoldenTest {
 protected:
  GameMenuGolden() {
    width = 600;
    height = 360;
  }
};

// Seventeen entries in six columns, the last cell empty; the ready entries
// (every third) bright, the others dimmed with grey labels.
TEST_F(GameMenuGolden, SeventeenEntriesReadyAndDimmed) {
  r6test::AddKitArt(files);
  r6m::gNewLook = true;
  r6m::GameMenu menu;
  menu.open = 1;
  for (size_t i = 0; i < 17; ++i) {
    const std::string picture = "menu_" + std::string(r6m::kMenuEntries[i].key);
    // A hue of its own per entry, so a swapped cell shows.
    const uint32_t centre = (uint32_t(40 + 12 * i) << 24) | (uint32_t(200 - 10 * i) << 16) |
                            (uint32_t(90 + 9 * i) << 8) | 0xFF;
    files["ui/hud/" + picture + ".png"] = r6test::Framed(56, 56, 5, 0xF0E0B0FF, centre).Png();
    menu.entries.push_back({picture, r6m::kMenuEntries[i].label, i % 3 == 0});
    menu.indices.push_back(int64_t(i));
  }
  Create();
  hud.uiScale = 1;
  r6m::DrawGameMenu(hud, 0, shaders, float(width), float(height), menu, menu.buttons);
  ASSERT_EQ(menu.buttons.entries.size(), 17u);
  Compare("game_menu_kit", Render());
}

}  // namespace
