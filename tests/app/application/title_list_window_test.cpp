// The title list as the player meets it once something opens it: the
// server's title words arrive in the world, the list's open request goes
// through the application's routing, the frame draws the kit look, and a
// row pressed through the real frame selects it. Nothing in play opens the
// list yet (the menu skips "titles"), so the test posts the request itself.
// With R6M_SHOTS_DIR set, the program draws on software OpenGL and the
// frames are written there as PNGs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "app/application/command_router.h"
#include "app/hud/game_menu.h"
#include "app/hud/window_requests.h"
#include "app/hud/press.h"
#include "app/screens/music_list.h"
#include "app/screens/screens.h"
#include "gfx/gfx.h"
#include "gfx/readback.h"
#include "net/world.h"
#include "tests/app/screens/login_flow_fixture.h"
#include "tests/support/png_bytes.h"

namespace title_list_window_test {

class TitleListWindow : public r6test::LoginFlow {
 protected:
  void Art(const std::string& name, int w, int h, uint32_t rgba) {
    const r6test::Bytes png = r6test::SolidPng(w, h, rgba);
    world.platform.packed[name + ".png"] = std::string(png.begin(), png.end());
  }

  void Shot(const std::string& name) {
    const char* dir = std::getenv("R6M_SHOTS_DIR");
    if (!dir || !*dir) return;
    std::vector<uint8_t> rgba;
    uint32_t width = 0, height = 0;
    std::string error;
    ASSERT_TRUE(r6gfx::readBackBuffer(rgba, width, height, error)) << error;
    const r6test::Bytes png = r6test::Png(int(width), int(height), rgba);
    std::ofstream(std::string(dir) + "/" + name + ".png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  }
};

TEST_F(TitleListWindow, OpensAfterTheServersTitleWordsAndARowSelects) {
  // The kit art the title window draws with, in plain colours.
  for (const char* name : {"ui/hud/win_panel", "ui/hud/win_panel_thin"}) Art(name, 48, 48, 0x2A2018F0);
  Art("ui/hud/win_title_bar", 96, 32, 0x5C3C16FF);
  Art("ui/hud/win_title_ornament", 36, 12, 0xF2C66AFF);
  Art("ui/hud/win_close", 28, 28, 0xA03020FF);
  Art("ui/hud/win_square", 24, 24, 0x7A6040FF);
  Art("ui/hud/char_quest_row", 64, 24, 0x3A3028FF);
  Art("ui/hud/char_quest_row_selected", 64, 24, 0x705020FF);
  Art("ui/hud/char_section_header", 64, 20, 0x4A3418FF);
  Art("ui/titles/stage", 64, 64, 0x182830FF);
  Art("ui/titles/atlas", 64, 64, 0xC8A050FF);
  for (const char* name : r6m::kMarks) Art(name, 16, 16, 0xE0E0E0FF);
  for (const char* name : r6m::kBanners) Art(name, 64, 64, 0xB03030FF);
  world.platform.packed["text/title_list.txt"] =
      "1000\t1000\tHéroe del reino\tPara quien defendió la muralla.\n"
      "1002\t1002\tCazador de lobos\tCien lobos del bosque.\n"
      "2001\t2001\tAprendiz\tEl primer paso.\n";
  const char* shots = std::getenv("R6M_SHOTS_DIR");
  if (shots && *shots) {
    // Pictures asked for: the whole program on software OpenGL instead of
    // the recording renderer.
    world.platform.renderers = {int(r6gfx::RendererType::OpenGL)};
    world.platform.surface.nativeWindow = nullptr;
    world.platform.width = 1280;
    world.platform.height = 720;
  }
  r6net::Entity player;
  player.vid = 77;
  player.level = 30;
  EnterWorld(player, false);
  r6app::Application& a = *app;

  // The words as the server sends them: one title for good, one for a time,
  // then the equipped one.
  r6app::HandleCommandLine(a, "TitleOwned 1000 0");
  r6app::HandleCommandLine(a, "TitleOwned 1002 " + std::to_string(int64_t(std::time(nullptr)) + 3 * 86400));
  r6app::HandleCommandLine(a, "TitleEquipped 1000");
  a.Frame();
  const r6m::MusicListView& v = a.screens.musicList;
  EXPECT_FALSE(v.open) << "the words alone open nothing";
  Sent();

  a.Route({r6m::kRequestOpenMenuByKey, "titles"});
  const r6m::MusicListButtons& b = a.screens.musicListButtons;
  ASSERT_TRUE(FramesUntil([&] { return v.open && v.titles && b.rowBoxes[2].w > 0; }));
  EXPECT_EQ(Sent(), std::vector<std::string>{"/title list"});
  ASSERT_EQ(v.rows.size(), 3u);
  EXPECT_EQ(v.rowIds, (std::vector<int32_t>{1000, 1002, 2001})) << "owned titles first";
  EXPECT_EQ(v.ownership, (std::vector<int32_t>{1, 2, 0}));
  EXPECT_EQ(v.remaining[1], U"3 d");
  EXPECT_EQ(v.equipped, U"Héroe del reino");
  EXPECT_EQ(v.selected, 0) << "the equipped title is chosen first";
  Shot("title_list_open");

  // The third row pressed where the frame gathered it for its press row.
  const r6m::PressGroup& g = a.presses.groups[size_t(r6m::PressRow::kMusicList)];
  size_t index = a.hudState.touchControls.buttons.size();
  for (size_t k = 0; k < g.boxes.size(); ++k) {
    if (g.boxes[k] == &b.rowBoxes[2]) index = g.start + k;
  }
  ASSERT_LT(index, a.hudState.touchControls.buttons.size()) << "the row is in the press list";
  Press(index);
  ASSERT_TRUE(FramesUntil([&] { return v.selected == 2; }));
  EXPECT_TRUE(Sent().empty()) << "choosing a row sends nothing";
  Shot("title_list_row_chosen");
}

}  // namespace title_list_window_test
