// The desktop login screen, server list and character selection rendered by
// llvmpipe over generated art and test-written layouts, compared with
// reviewed images (golden/).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/screens/create_screen.h"
#include "app/screens/empire_screen.h"
#include "app/screens/login_screen.h"
#include "app/screens/select_screen.h"
#include "app/screens/server_screen.h"
#include "tests/app/screens/options_desktop_art.h"
#include "tests/ui/kit/golden_fixture.h"

namespace pc_screens_golden_test {

using r6test::LayoutButton;

// Each test fills a view struct, draws one screen through hud, checks a box that the draw call
// wrote into the buttons struct, and hands Render() to Compare under the name of a golden image.
// SetUp builds the hud with the login layout; the tests of the other screens add their own files
// and then build the hud again.
class PcScreensGolden : public r6test::GoldenTest {
 protected:
  // The constructor runs before SetUp, so the size is in place when Create() is called. It matches
  // the 480 by 320 root rectangles used in the layouts below.
  PcScreensGolden() {
    width = 480;
    height = 320;
  }
  // The order matters: the files are filled in before Create(), and the scale is set on the hud
  // after it. Tests that rebuild the hud keep the same order.
  void SetUp() override {
    GoldenTest::SetUp();
    r6test::AddOptionsArt(files);
    files["ui/pc/login_background.png"] = r6test::Framed(16, 16, 2, 0x203040FF, 0x101820FF).Png();
    files["ui/flags/es.png"] = r6test::Framed(8, 6, 1, 0xC02020FF, 0xF0C020FF).Png();
    files["ui/flags/en.png"] = r6test::Framed(8, 6, 1, 0xF0F0F0FF, 0x2040A0FF).Png();
    // A layout line holds depth, name, kind and position, separated by tabs. Positions are screen
    // coordinates at every depth: ConnectName at 30 32 lies inside ConnectBoard, which starts at
    // 20 20. The login and server screens share this file although their boards overlap,
    // ServerBoard covering 60 to 420 across and 40 to 280 down. The login and save buttons of a
    // saved row also share one rectangle.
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
    // The accept button is centred: 110 plus half its width of 60 gives 140, which is half of the
    // popup's 280.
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
  // Each code matches a picture put into ui/flags by SetUp, and the names run parallel to the
  // codes. The language is an index into both, so 0 is Español.
  v.languageCodes = {"es", "en"};
  v.languageNames = {U"Español", U"English"};
  v.language = 0;
  // One saved name against two rows in the layout, so the picture covers both a used row and a
  // free one.
  v.savedNames = {U"ana"};
  v.connection = U"Uno, CH1";
  v.error = U"Contraseña incorrecta";
  r6m::LoginButtons b;
  r6m::DrawLogin(hud, 0, shaders, width, height, r6m::ScreenImage(), v, 0, b);
  // The draw call reports its boxes through b, and a box without width would mean that the connect
  // button was not placed.
  EXPECT_GT(b.connect.w, 0);
  Compare("pc_login", Render());
}

TEST_F(PcScreensGolden, ServerRowsWithStates) {
  r6m::ServerView v;
  v.servers = {U"Uno", U"Dos"};
  v.channels = {U"CH1", U"CH2", U"CH3", U"CH4"};
  // One state per channel, in the order of the names, so CH1 has 1 and CH4 has -1. The four values
  // differ, which puts four different states in one picture.
  v.channelStates = {1, 2, 3, -1};
  v.selectedServer = 0;
  v.selectedChannel = 1;
  r6m::ServerButtons b;
  r6m::DrawServers(hud, 0, shaders, width, height, r6m::ScreenImage(), v, b);
  // Every channel row gets a box, whatever its state.
  EXPECT_EQ(b.channels.size(), 4u);
  Compare("pc_servers", Render());
}

// The gauges' classic sprites, the portraits and the empire art.
void AddScreenArt(std::map<std::string, r6test::Bytes>& files) {
  // Starts from the sheet already in the map, because the new lines must be added to it and not
  // replace it. If there is no sheet yet, operator[] creates an empty one and the text starts
  // empty. Call this before Create().
  std::string sheet(files["ui/pchd/sprites.txt"].begin(), files["ui/pchd/sprites.txt"].end());
  // Sprite name, size in pixels and fill colour. Colours are written as red, green, blue and
  // alpha, so 0xD03030FF is an opaque red.
  const struct {
    const char* name;
    int w, h;
    uint32_t colour;
  } art[] = {{"pattern/gauge_slot_left", 16, 7, 0x303030FF},
             {"pattern/gauge_slot_center", 16, 7, 0x383838FF},
             {"pattern/gauge_slot_right", 16, 7, 0x303030FF},
             {"pattern/gauge_red", 16, 7, 0xD03030FF},
             {"pattern/gauge_pink", 16, 7, 0xE070B0FF},
             {"pattern/gauge_purple", 16, 7, 0x9040C0FF},
             {"pattern/gauge_blue", 16, 7, 0x3060E0FF},
             {"intro/public_intro/face/face_warrior_m_02", 24, 24, 0xC08060FF},
             {"intro/public_intro/face/face_shaman_w_02", 24, 24, 0x80C060FF},
             {"intro/pattern/background_pattern", 32, 32, 0x283018FF},
             {"intro/pattern/line_pattern", 32, 32, 0x605030FF},
             {"intro/empire/empirearea_a", 60, 50, 0xC03030FF},
             {"intro/empire/empirearea_b", 60, 50, 0xC0C030FF},
             {"intro/empire/empirearea_c", 60, 50, 0x3030C0FF},
             {"intro/empire/empireareaflag_a", 16, 16, 0xFF6060FF},
             {"intro/empire/empireareaflag_b", 16, 16, 0xFFFF60FF},
             {"intro/empire/empireareaflag_c", 16, 16, 0x6060FFFF},
             {"intro/empire/empireflag_a", 60, 90, 0xA02020FF},
             {"intro/empire/empireflag_b", 60, 90, 0xA0A020FF},
             {"intro/empire/empireflag_c", 60, 90, 0x2020A0FF}};
  // The picture is stored under "ui/" but the sheet names it without that prefix:
  // pattern/gauge_red is stored as ui/pc/pattern/gauge_red.png and listed as
  // pc/pattern/gauge_red.png. If the two drift apart, the sprite has no picture.
  for (const auto& a : art) {
    const std::string file = "pc/" + std::string(a.name) + ".png";
    files["ui/" + file] = r6test::Framed(a.w, a.h, 1, 0xE0D0B0FF, a.colour).Png();
    sheet += r6test::WholeSpriteLine(a.name, file, a.w, a.h);
  }
  files["ui/pchd/sprites.txt"] = r6test::Bytes(sheet.begin(), sheet.end());
  // These portraits are loose icon files with no line in the sheet. They repeat the fill colours
  // of the matching intro faces, 0xC08060FF for the warrior and 0x80C060FF for the shaman.
  files["icons/icon/face/warrior_m.png"] = r6test::Framed(16, 16, 1, 0xFFFFFFFF, 0xC08060FF).Png();
  files["icons/icon/face/shaman_w.png"] = r6test::Framed(16, 16, 1, 0xFFFFFFFF, 0x80C060FF).Png();
}

// Four bars at y 200, 216, 232 and 248, each with its number 10 to the right of the bar's end at
// 400. The height of 7 is that of the gauge sprites.
std::string GaugeLines() {
  std::string t;
  const char* stats[] = {"hth", "int", "str", "dex"};
  for (int i = 0; i < 4; ++i) {
    const std::string y = std::to_string(200 + 16 * i);
    t += std::string("1\t") + stats[i] + "_gauge\tbar\t300 " + y + " 100 7\n";
    t += std::string("1\t") + stats[i] + "_value\ttext\t410 " + y + " 30 10\n";
  }
  return t;
}

TEST_F(PcScreensGolden, SelectionSlotsGaugesAndDescription) {
  AddScreenArt(files);
  std::string t = "0\twindow\tboard\t0 0 480 320\n"
                  "1\tdesc_phase\tbar\t280 10 190 24\n"
                  "1\ttext_board\tthinboard\t280 60 190 120\n"
                  "1\tEmpireName\ttext\t140 20 10 10\n"
                  "1\tDiscFace\timage\t150 40 64 64\n"
                  "1\traceName_Text\ttext\t150 110 80 16\n" +
                  LayoutButton("prev_button", 390, 160, 30, 16) +
                  LayoutButton("next_button", 430, 160, 30, 16) +
                  LayoutButton("start_button", 150, 280, 70, 24) +
                  LayoutButton("create_button", 230, 280, 70, 24) +
                  LayoutButton("delete_button", 310, 280, 70, 24) +
                  LayoutButton("exit_button", 390, 280, 70, 24) + GaugeLines();
  // Slots start at y 20, 80, 140 and 200 and are 50 high, which leaves gaps of 10. The free-slot
  // button covers the same rectangle as its slot.
  for (int j = 0; j < 4; ++j) {
    const std::string n = std::to_string(j), y = std::to_string(20 + 60 * j);
    t += "1\tCharacterSlot_" + n + "\tthinboard_gold\t10 " + y + " 150 50\n";
    t += LayoutButton("NoneButton_" + n, 10, 20 + 60 * float(j), 150, 50);
    t += "1\tCharacterFace_" + n + "\timage\t16 " + std::to_string(30 + 60 * j) + " 24 24\n";
  }
  files["ui/pc/layouts/selectcharacterwindow.txt"] = r6test::Text(t);
  // SetUp has already built a hud without this layout and art, so it is torn down and built again,
  // and the scale is set once more on the new one.
  hud.Destroy();
  Create();
  hud.uiScale = 1;
  r6m::SelectView v;
  v.empty = false;
  v.job = 0;
  v.empire = 2;
  v.className = U"Guerrero";
  v.empireName = U"Derrin";
  // A gauge is full at 90, and at this scale its fill has 100 - 24 = 76 pixels. So 45 fills 38, 90
  // fills all 76, 20 fills about 17 and -3 draws no fill.
  v.stats = {45, 90, 20, -3};
  // Slots 1 and 3 stay free. Jobs 0 and 3 are the ones whose faces AddScreenArt supplies, warrior
  // m and shaman w; the last number is the level.
  v.slots[0] = {true, U"Ana", U"", 0, 12};
  v.slots[2] = {true, U"Bo", U"", 3, 80};
  v.slot = 2;
  v.account = U"viajero";
  v.page = 1;
  // [WAIT] starts a new page and [ENTER] a new line. Page 1 is the second page, and its doubled
  // [ENTER] leaves an empty line between two lines of text.
  v.description = "Primera pagina[WAIT]Segunda pagina[ENTER][ENTER]con una linea en blanco";
  r6m::SelectButtons b;
  r6m::DrawSelect(hud, 0, shaders, width, height, v, b);
  EXPECT_GT(b.pageForward.w, 0);
  Compare("pc_select", Render());
}

TEST_F(PcScreensGolden, CreationRadiosStatsAndName) {
  AddScreenArt(files);
  std::string t = "0\twindow\tboard\t0 0 480 320\n"
                  "1\tdesc_phase\tbar\t280 10 190 24\n"
                  "1\ttext_board\tthinboard\t280 60 190 120\n"
                  "1\tEmpireName\ttext\t140 20 10 10\n"
                  "1\tDiscFace\timage\t150 40 64 64\n"
                  "1\tcharacter_name_slot\tslotbar\t20 250 160 18\n" +
                  LayoutButton("create_button", 230, 280, 70, 24) +
                  LayoutButton("cancel_button", 310, 280, 70, 24) + GaugeLines();
  const char* radios[] = {"WARRIOR",         "ASSASSIN",        "VAEL",
                          "SHAMAN",          "gender_button_01", "gender_button_02",
                          "shape_button_01", "shape_button_02"};
  // Two rows of four: k = 5, gender_button_02, lands at x = 20 + 1 * 60 = 80 and y = 150 + 1 * 40
  // = 190.
  for (int k = 0; k < 8; ++k) {
    t += "1\t" + std::string(radios[k]) + "\tradio_button\t" + std::to_string(20 + (k % 4) * 60) +
         " " + std::to_string(150 + (k / 4) * 40) +
         " 40 20\tdefault_image=layout/default\tdown_image=layout/down\n";
  }
  files["ui/pc/layouts/createcharacterwindow.txt"] = r6test::Text(t);
  files["ui/pc/official_strings.txt"] = r6test::Text("CHARACTER_CREATE_MODE\tCrear personaje\n");
  hud.Destroy();
  Create();
  hud.uiScale = 1;
  r6m::CreateView v;
  // An index in the order of the radios above, where 3 is SHAMAN. The class name is passed
  // separately and has to be kept in step by hand.
  v.classIndex = 3;
  v.gender = 1;
  v.shape = 1;
  v.name = U"Nueva";
  v.typing = true;
  v.empire = 3;
  v.className = U"Chamán";
  v.description = "Sana y protege a los suyos.";
  r6m::CreateButtons b;
  r6m::DrawCreate(hud, 0, shaders, width, height, v, 0, b);
  EXPECT_GT(b.name.w, 0);
  Compare("pc_create", Render());
}

TEST_F(PcScreensGolden, EmpireChoiceFadingToTheSecond) {
  AddScreenArt(files);
  // Only A and C have map areas here, and only A has a large flag, although AddScreenArt supplies
  // pictures for all three empires.
  files["ui/pc/layouts/selectempirewindow.txt"] = r6test::Text(
      "0\tTitle\ttext\t40 44 400 30\n"
      "0\tAtlas\tthinboard\t20 80 220 180\n"
      "0\tEmpireArea_A\ttext\t30 100 10 10\n"
      "0\tEmpireArea_C\ttext\t120 180 10 10\n"
      "0\tEmpireAreaFlag_A\ttext\t50 110 10 10\n"
      "0\tEmpireAreaFlag_C\ttext\t140 200 10 10\n"
      "0\tEmpireFlag_A\ttext\t260 80 60 90\n"
      "0\ttext_board\tthinboard\t260 180 200 80\n" +
      LayoutButton("left_button", 20, 268, 30, 16) + LayoutButton("right_button", 210, 268, 30, 16) +
      LayoutButton("select_button", 330, 268, 60, 16) + LayoutButton("exit_button", 400, 268, 60, 16));
  hud.Destroy();
  Create();
  hud.uiScale = 1;
  r6m::EmpireView v;
  // Nine weights in three groups of three. The middle one is the largest in each group, while the
  // last is 0 or, at 0.005, almost nothing.
  v.weights = {0.2f, 0.8f, 0, 0.2f, 0.8f, 0, 0.3f, 0.7f, 0.005f};
  v.title = U"Elige tu imperio";
  v.lines = {U"El imperio del centro,", U"orgulloso y paciente."};
  r6m::EmpireButtons b;
  r6m::DrawEmpire(hud, 0, shaders, width, height, v, b);
  // Index 2 is the C area, which still gets a box although its weights are close to zero.
  EXPECT_GT(b.empires[2].w, 0);
  Compare("pc_empire", Render());
}

}  // namespace pc_screens_golden_test
