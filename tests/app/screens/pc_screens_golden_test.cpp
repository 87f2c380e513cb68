// The desktop login screen, server list and character selection rendered by
// llvmpipe over generated art and test-written layouts, compared with
// reviewed images (golden/).
#include <gtest/gtest.h>

#include <string>

#include "app/screens/login_screen.h"
#include "app/screens/select_screen.h"
#include "app/screens/server_screen.h"
#include "tests/app/screens/options_desktop_art.h"
#include "tests/ui/kit/golden_fixture.h"

namespace pc_screens_golden_test {

using r6test::LayoutButton;

class PcScreensGolden : public r6test::GoldenTest {
 protected:
  PcScreensGolden() {
    width = 480;
    height = 320;
  }
  void SetUp() override {
    GoldenTest::SetUp();
    r6test::AddOptionsArt(files);
    files["ui/pc/login_background.png"] = r6test::Framed(16, 16, 2, 0x203040FF, 0x101820FF).Png();
    files["ui/flags/es.png"] = r6test::Framed(8, 6, 1, 0xC02020FF, 0xF0C020FF).Png();
    files["ui/flags/en.png"] = r6test::Framed(8, 6, 1, 0xF0F0F0FF, 0x2040A0FF).Png();
    files["ui/pc/layouts/loginwindow.txt"] = r6test::Text(
        "0\tbg\timage\t0 0 480 320\n"
        "0\tConnectBoard\tthinboard\t20 20 200 40\n"
        "1\tConnectName\ttext\t30 32 120 16\n" +
        LayoutButton("SelectConnectButton", 160, 30, 50, 20) +
        "0\tLoginBoard\tboard\t20 70 200 120\n"
        "1\tID_EditLine\tslotbar\t40 90 160 18\n"
        "1\tPassword_EditLine\tslotbar\t40 115 160 18\n" +
        LayoutButton("LoginButton", 40, 150, 70, 24) + LayoutButton("LoginExitButton", 130, 150, 70, 24) +
        "0\tBoardSaveAccount\tthinboard\t240 20 220 120\n"
        "1\tsave1_input_text\ttext\t250 32 100 16\n" + LayoutButton("button_login_1", 360, 28, 40, 18) +
        LayoutButton("button_save_1", 360, 28, 40, 18) + LayoutButton("button_delete_1", 410, 28, 40, 18) +
        "1\tsave2_input_text\ttext\t250 60 100 16\n" + LayoutButton("button_login_2", 360, 56, 40, 18) +
        LayoutButton("button_save_2", 360, 56, 40, 18) + LayoutButton("button_delete_2", 410, 56, 40, 18) +
        "0\tBoardLenguaje\tthinboard\t240 160 220 70\n"
        "1\tTitle\ttext\t250 168 100 16\n"
        "1\tLenguaje_en\timage\t250 190 32 32\n"
        "0\tServerBoard\tboard\t60 40 360 240\n"
        "1\tServerList\tslotbar\t75 60 150 160\n"
        "1\tChannelList\tslotbar\t250 60 150 160\n" +
        LayoutButton("ServerSelectButton", 120, 240, 70, 24) +
        LayoutButton("ServerExitButton", 280, 240, 70, 24));
    files["ui/pc/layouts/popupdialog.txt"] = r6test::Text(
        "0\tpopup\tthinboard\t0 0 280 105\n1\tmessage\ttext\t20 30 240 16\n" +
        LayoutButton("accept", 110, 65, 60, 22));
    Create();
    hud.uiScale = 1;
    r6m::gDesktopPoint = 1;
  }
};

TEST_F(PcScreensGolden, LoginWithSavedSlotFlagsAndRefusal) {
  r6m::LoginView v;
  v.user = U"ana";
  v.password = U"secreto";
  v.focus = 1;
  v.languageCodes = {"es", "en"};
  v.languageNames = {U"Español", U"English"};
  v.language = 0;
  v.savedNames = {U"ana"};
  v.connection = U"Uno, CH1";
  v.error = U"Contraseña incorrecta";
  r6m::LoginButtons b;
  r6m::DrawLogin(hud, 0, shaders, width, height, r6m::ScreenImage(), v, 0, b);
  EXPECT_GT(b.connect.w, 0);
  Compare("pc_login", Render());
}

TEST_F(PcScreensGolden, ServerRowsWithStates) {
  r6m::ServerView v;
  v.servers = {U"Uno", U"Dos"};
  v.channels = {U"CH1", U"CH2", U"CH3", U"CH4"};
  v.channelStates = {1, 2, 3, -1};
  v.selectedServer = 0;
  v.selectedChannel = 1;
  r6m::ServerButtons b;
  r6m::DrawServers(hud, 0, shaders, width, height, r6m::ScreenImage(), v, b);
  EXPECT_EQ(b.channels.size(), 4u);
  Compare("pc_servers", Render());
}

}  // namespace pc_screens_golden_test
