// The wiki as studio mode stages it, the whole program on Mesa's software
// OpenGL: a rules page from the data folder with headings, a banner, an item
// line and a 200-character line, game strings and generated art. The first
// frame is compared with a reviewed picture (golden/studio_wiki.png); then
// presses taken from the frames' own records walk it: the "Reglas" tab shows
// the text, the search field with "es" typed shows results, back goes home.
// With R6M_SHOTS_DIR set, each step's frame is written there as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "app/hud/hud_state.h"
#include "app/hud/typing.h"
#include "features/items/inventory.h"
#include "features/wiki/wiki.h"
#include "features/wiki/wiki_home.h"
#include "features/wiki/wiki_state.h"
#include "gfx/readback.h"
#include "tests/app/application/app_test_support.h"
#include "tests/gfx/draw_test_support.h"
#include "tests/support/golden_image.h"
#include "tests/support/png_bytes.h"
#include "ui/tables/calendar_texts.h"

namespace studio_wiki_test {

// Runs the whole application headless on files built in memory and walks its wiki by state, not by
// mouse events. The fixture fills the platform's packed files, then constructs the application on
// a clock the tests advance by hand. A test draws frames until the wiki's view or its recorded
// boxes satisfy a condition, hands one of those boxes to the wiki's press handler, and waits
// again, since a press only shows once later frames are drawn. Expected texts, counts and orders
// come from the packed tables, so a changed row there changes the checks below. The last test
// needs no window: it only routes requests and looks at the resulting state.
const std::string kGolden = std::string(R6M_TEST_SOURCE_DIR) + "/golden/studio_wiki.png";

// A framed tile: a fill, a lighter rim of `rim` pixels and a dark diagonal,
// so that nine-slices and stretching show.
std::string Tile(int w, int h, uint32_t fill, uint32_t rim, int rimWidth, bool mark = false) {
  // Four bytes a pixel, rows from the top. The size_t casts keep the product out of int
  // arithmetic.
  std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // A rim width of 0 makes all four comparisons false, so the tile is plain fill; the dividers
      // and the back and search icons use that.
      const bool edge = x < rimWidth || y < rimWidth || x >= w - rimWidth || y >= h - rimWidth;
      uint32_t c = edge ? rim : fill;
      // Tested after the rim, so the diagonal crosses it too. The bound w means less than one
      // pixel of vertical distance from the line y = x * h / w: on a 32x32 tile only x == y
      // passes, while wide tiles get a longer run in a row.
      if (mark && std::abs(x * h - y * w) < w) c = 0x201810FF;
      uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
      // Colours are written 0xRRGGBBAA: 0x3A5A3AFF is red 3A, green 5A, blue 3A and fully opaque.
      p[0] = uint8_t(c >> 24), p[1] = uint8_t(c >> 16), p[2] = uint8_t(c >> 8), p[3] = uint8_t(c);
    }
  }
  const std::vector<uint8_t> png = r6test::Png(w, h, rgba);
  // The packed files are held as strings, so the PNG's bytes are copied into one, zero bytes
  // included, by giving both ends.
  return std::string(png.begin(), png.end());
}

// Binary mode keeps newline bytes in the PNG as they are. The stream creates the file but not its
// folder, so the folder has to exist beforehand.
void WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int w, int h) {
  const std::vector<uint8_t> png = r6test::Png(w, h, rgba);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                             std::streamsize(png.size()));
}

// Holds one application with its fake platform and clock. Members are destroyed in reverse order,
// so the application goes first, while the platform, the two environment settings and the clock
// value its lambda reads are still there.
class StudioWiki : public ::testing::Test {
 protected:
  // Everything the wiki is to find is put in w.platform before the application is constructed from
  // it. The tables refer to one another by number: an item or monster id used in the sources, the
  // bestiary or the guide needs its line in the names tables to show a name.
  void SetUp() override {
    auto& packed = w.platform.packed;
    // The packaged faces, and DejaVu Sans where the game data's own would be.
    const std::string faces = std::string(R6M_TEST_SOURCE_DIR) + "/../../../assets/fonts/";
    for (const char* face : {"Cinzel-700.ttf", "BarlowCondensed-700.ttf", "BarlowCondensed-600.ttf",
                             "BarlowCondensed-500.ttf"}) {
      packed[std::string("fonts/") + face] = r6test::ReadWholeFile(faces + face);
    }
    // One font file serves under both names, so regular and bold text in these faces look the same
    // in the pictures.
    const std::vector<uint8_t> sans = r6test::DejaVu("DejaVuSans.ttf");
    for (const char* face : {"fonts/tahoma.ttf", "fonts/tahomabd.ttf"}) {
      packed[face] = std::string(sans.begin(), sans.end());
    }
    // The rules test reads this page back: the banner must be the first line with the image
    // "rules", the item line must turn 27001 into its name, and the 200 characters without a space
    // must be cut, with at least one piece of exactly 74.
    packed["text/wiki/gamerules.txt"] =
        "[BANNER_IMG=ui/wiki/rules.png]\n"
        "[FONT_SIZE=24;CENTER_ALIGN]Reglas del juego\n"
        "\n"
        "[FONT_SIZE=18]Conducta\n"
        "Respeta a los demas jugadores y no uses programas de terceros.\n"
        "[X_PADDING=30;COLOR=0x9FE0B0]Una linea sangrada en verde.\n"
        "[ITEM=27001]\n"
        "[IMG=divider]\n" +
        std::string(200, 'x') + "\n";
    packed["text/item_names.txt"] =
        "27001\tPocion roja\n300\tCofre del bosque\n301\tCofre del rey\n100\tPiel de lobo\n"
        "101\tDiente de lobo\n102\tGema azul\n103\tAnillo viejo\n25040\tPergamino de bendición\n"
        "71084\tOrbe mágico\n50513\tPiedra de alma\n";
    packed["text/mob_names.txt"] =
        "201\tLobo\n202\tOgro del monte\n203\tPiedra negra\n206\tMercader\n1093\tSegador de almas\n"
        "210\tJabal\u00ED\n211\tOso pardo\n212\tRey oso\n213\tConejo\n214\tBandido\n215\tBandido jefe\n"
        "216\tMurci\u00E9lago\n";
    // The bestiary: the home page's most-searched monster among others, in
    // two collections, with places, figures and drops.
    packed["text/wiki/bestiary.txt"] =
        "# vnum card level - kind races - hp dmg dmg def exp gold gold - - group collections "
        "places drops\n"
        "201\t1\t5\t-\tnormal\tANIMAL\t\t1200\t10\t18\t6\t350\t2\t9\t\t\t0\t1\t"
        "bosque:north-west:0:Bosque viejo,MAP_A1:everywhere:0:Aldea\t100:1,101:2\n"
        "1093\t2\t75\t-\tboss\tUNDEAD,ATT_DARK\t\t2500000\t900\t1400\t300\t1250000\t5000\t"
        "9000\t\t\t1\t2\tMAP_B1:centre-centre:0:Pueblo azul,cueva:south-east:0:Cueva\t"
        "27001:5,300:1,102:1,103:1,100:1\n"
        "202\t3\t40\t-\tboss\tORC\t\t80000\t120\t260\t60\t42000\t100\t400\t\t\t0\t1\t"
        "bosque:south-centre:0:Bosque viejo\t27001:1\n";
    // Keyed by the monster's number, as in the first column of the bestiary. The ogre, 202, has no
    // line.
    packed["text/wiki/bestiary_desc.txt"] =
        "201\tUn lobo joven que caza en manada en los bosques del norte.\n"
        "1093\tEl se\u00f1or de las almas perdidas. Aparece de noche en la cueva.\n";
    // The numbers match the collections column of the bestiary: 201 and 202 are in 1, 1093 is in
    // 2. These names become the header rows of the bestiary page.
    packed["text/wiki/bestiary_collections.txt"] = "1\tBestias del bosque\n2\tSe\u00f1ores oscuros\n";
    for (const char* card : {"1", "2", "3"}) {
      // Only the red byte moves from card to card, so that the pictures can be told apart: 0x3A
      // for card 1, 0x6A for card 2 and 0x9A for card 3. A fourth step would still fit, a fifth
      // would overflow the byte.
      packed[std::string("ui/wiki/cards/") + card + ".png"] =
          Tile(46, 56, 0x3A5A3AFF + uint32_t(card[0] - '1') * 0x30000000u, 0x9FE0B0FF, 2, true);
    }
    // The icon column gives the path under icons/ without its extension, matching the two pictures
    // packed below. The type matters as well: ITEM_GIFTBOX is what sets the chests apart, with the
    // tag "Cofre" on the sheet and first place among the wolf's drops.
    packed["text/item_table.txt"] =
        "300 icon/chest 1 ITEM_GIFTBOX NONE NONE x 0\n"
        "301 icon/chest 1 ITEM_GIFTBOX NONE NONE x 0\n"
        "27001 icon/potion 1 ITEM_USE NONE ITEM_STACKABLE x 0\n"
        "25040 icon/chest 1 ITEM_USE NONE NONE x 0\n"
        "71084 icon/potion 1 ITEM_USE NONE NONE x 0\n"
        "50513 icon/potion 1 ITEM_USE NONE NONE x 0\n";
    // Chest 300: from three monsters (green, blue and purple chances), from
    // chest 301 and from a shop for potions (gold); it holds three items.
    packed["text/wiki/sources.txt"] =
        "N\t202\t90\tBOSS\tMONSTER\tMAP_A1,MAP_B1\n"
        "N\t203\t50\tPAWN\tSTONE\tbosque\n"
        "M\tbosque\tBosque viejo\n"
        "S\t300\tmob\t202\tx\t1\t25\n"
        "S\t300\tmob\t201\tx\t2\t5\n"
        "S\t300\tmob\t203\tx\t1\t0.5\n"
        "S\t300\tchest\t301\tx\t1\t40\n"
        "S\t300\tshop\t206\t27001\t1\t1500\n"
        "S\t27001\tchest\t300\tx\t5\t80\n"
        "S\t100\tchest\t300\tx\t1\t50\n"
        "S\t101\tchest\t300\tx\t1\t20\n"
        "S\t102\tchest\t301\tx\t1\t10\n"
        "S\t103\tchest\t301\tx\t1\t5\n"
        "R\t7\t206\t60\t150000\tfree\t301:1\t100:2,101:3,27001:1\n"
        // The maps page's world: a forest of three monsters, a boss and the
        // stone, two kingdom villages of the ogre, a meadow, a road and a cave.
        "N\t201\t12\tPAWN\tMONSTER\tbosque\n"
        "N\t210\t15\tPAWN\tMONSTER\tbosque,prado\n"
        "N\t211\t27\tPAWN\tMONSTER\tbosque\n"
        "N\t212\t28\tBOSS\tMONSTER\tbosque\n"
        "N\t213\t3\tPAWN\tMONSTER\tprado\n"
        "N\t214\t20\tPAWN\tMONSTER\tcamino\n"
        "N\t215\t22\tPAWN\tMONSTER\tcamino,MAP_WL_01\n"
        "N\t216\t40\tPAWN\tMONSTER\tcueva!\n"
        "N\t1093\t45\tKING\tMONSTER\tcueva!\n"
        "M\tprado\tPrado verde\n"
        "M\tcamino\tCamino del norte\n"
        "M\tcueva!\tCueva de los osos\n"
        "M\tMAP_A1\tPueblo rojo\n"
        "M\tMAP_B1\tPueblo azul\n"
        "B\tbosque\t212\t5400\t20:00\tcentre-centre\n"
        "B\tcueva\t1093\t7200\t-\tnorth-west\n"
        "W\tbosque\t10\tsea\n"
        "S\t50513\tmob\t201\tx\t2\t50\n"
        "S\t71084\tmob\t201\tx\t1\t25\n"
        "S\t102\tmob\t212\tx\t1\t2.5\n"
        "S\t25040\tmob\t1093\tx\t3\t0.126\n";
    // The cave is keyed "cueva" here and on its B line, but "cueva!" on the N and M lines of the
    // sources. The map with the mark is the one the test later finds flagged as a dungeon.
    packed["text/wiki/map_desc.txt"] =
        "# key, then the text\n"
        "bosque\tUn bosque fr\u00EDo al norte del reino, con lobos, osos y una piedra negra.\n"
        "cueva\tUna cueva h\u00FAmeda donde duerme el segador.\n";
    // The counts here are checked later. The three SECTION lines give three contents chips, RECIPE
    // 7 takes its three ingredients from the R line numbered 7 in the sources, and the table's
    // heading with its two ROW lines makes three rows.
    packed["text/wiki/guide/basic_guide.txt"] =
        "# The first guide: every kind of block.\n"
        "BANNER\t\n"
        "TITLE\tPrimeros pasos\n"
        "SUB\tTodo lo que necesitas para empezar.\n"
        "PILL\tNivel|1-30\n"
        "PILL\tTiempo|20 min\n"
        "SECTION\tEl pueblo\n"
        "STEP\tHabla con el mercader\n"
        "TEXT\tEl mercader vende pociones y te da tu primera misión. Pulsa sobre él para ver lo que "
        "tiene.\n"
        "CHIPS\tnpc:206;item:27001|\u00D710;quest:La primera misión\n"
        "STEP\tAbre el cofre\n"
        "FLOW\titem:300;>;item:100;+;item:101\n"
        "NOTE\timp|Importante:|guarda las pociones para los jefes.\n"
        "SECTION\tEl taller\n"
        "RECIPE\t7\n"
        "TABLE\tNivel|Objeto|Dónde\n"
        "ROW\t10|item:27001|Pueblo\n"
        "ROW\t20|item:300|badge:Bosque\n"
        "SECTION\tLos jefes\n"
        "BOXES\tFuerza|+10|Más daño cuerpo a cuerpo.;Vida|+500|Aguantas más golpes.;Suerte||Más drops.\n"
        "NOTE\twarn|Cuidado:|el ogro golpea fuerte.\n";
    packed["icons/icon/chest.png"] = Tile(32, 32, 0x7A4620FF, 0xF0C050FF, 3, true);
    packed["icons/icon/potion.png"] = Tile(32, 32, 0xC03030FF, 0xF0E0E0FF, 3);
    // The only fill here that is not opaque: its alpha is 0xF0, 240 of 255, so what lies under the
    // panel shows through a little.
    packed["ui/hud/tooltip_panel.png"] = Tile(64, 80, 0x1A1410F0, 0xB08A50FF, 3);
    packed["ui/hud/tooltip_header_gold.png"] = Tile(92, 22, 0x5C3C16FF, 0xF2C66AFF, 2);
    packed["ui/hud/item_frame.png"] = Tile(48, 48, 0x1E1814FF, 0x967850FF, 3);
    packed["ui/hud/tooltip_divider.png"] = Tile(64, 2, 0xC8A05AFF, 0xC8A05AFF, 0);
    packed["ui/hud/win_scroll_track.png"] = Tile(8, 32, 0x281E16FF, 0x5A4632FF, 1);
    packed["ui/hud/win_scroll_thumb.png"] = Tile(8, 32, 0xD2AA5AFF, 0xFADC96FF, 1);
    packed["ui/hud/win_button_main.png"] = Tile(48, 36, 0x6A4A20FF, 0xF2C66AFF, 3);
    packed["ui/hud/win_tab.png"] = Tile(40, 36, 0x33281FFF, 0x6A5236FF, 3);
    packed["ui/hud/win_tab_active.png"] = Tile(40, 36, 0x6A4A20FF, 0xF2C66AFF, 3);
    packed["icons/cards/wolf.png"] = Tile(46, 56, 0x3A5A3AFF, 0x9FE0B0FF, 2, true);
    for (const char* icon : {"boss", "beast_norm", "c_dungeon", "map_map"}) {
      packed[std::string("ui/wiki/icons/") + icon + ".png"] = Tile(16, 16, 0xE05040FF, 0xF2C66AFF, 2);
    }
    // The only game string supplied; the first test expects it as the title of tab 10.
    packed["ui/locale_game.txt"] = "WIKI_PAGE_EVENTS\tEventos del reino\n";
    // The page's text names the banner ui/wiki/rules.png, while its picture is packed under
    // ui/hud/wiki/.
    packed["ui/hud/wiki/rules.png"] = Tile(280, 36, 0x7A3B22FF, 0xE0B050FF, 3, true);
    packed["ui/hud/wiki/divider_long.png"] = Tile(64, 4, 0xC89A4AFF, 0xC89A4AFF, 0);
    for (const char* name : {"scroll_mid", "scrollbar_mid"}) {
      packed[std::string("ui/hud/wiki/") + name + ".png"] = Tile(8, 16, 0x5A4A3AFF, 0x3A2A1AFF, 1);
    }
    for (const char* name : {"scrollbar_top", "scrollbar_bottom"}) {
      packed[std::string("ui/hud/wiki/") + name + ".png"] = Tile(8, 4, 0xD9A441FF, 0xD9A441FF, 0);
    }
    packed["ui/hud/win_panel.png"] = Tile(48, 48, 0x2B211AFF, 0x8A6A40FF, 4);
    packed["ui/hud/win_title_bar.png"] = Tile(64, 24, 0x3A2A1CFF, 0x8A6A40FF, 2);
    packed["ui/hud/win_close.png"] = Tile(24, 24, 0x8A2A1AFF, 0xE0B050FF, 2, true);
    packed["ui/hud/win_panel_thin.png"] = Tile(48, 48, 0x1A1410FF, 0x5A4630FF, 2);
    packed["ui/hud/win_button.png"] = Tile(48, 36, 0x4A3A2AFF, 0xB08A50FF, 3);
    packed["ui/hud/win_field.png"] = Tile(32, 32, 0x100C0AFF, 0x6A5A40FF, 2);
    packed["ui/hud/char_subtab.png"] = Tile(90, 90, 0x33281FFF, 0x6A5236FF, 3);
    packed["ui/hud/char_subtab_active.png"] = Tile(90, 90, 0x6A4A20FF, 0xF2C66AFF, 3);
    packed["ui/wiki/icons/back.png"] = Tile(16, 16, 0xF2C66AFF, 0xF2C66AFF, 0, true);
    packed["ui/wiki/icons/search.png"] = Tile(16, 16, 0x9C8E76FF, 0x9C8E76FF, 0, true);
    // Twelve names for the twelve tabs the tests wait for. c_event and c_rules stand at 10 and 11,
    // the positions of the events and rules tabs.
    const char* icons[] = {"c_home", "c_start", "c_equip", "c_cards", "c_map", "c_alch",
                           "c_kestia", "c_bio", "c_pet", "c_outfit", "c_event", "c_rules"};
    for (const char* icon : icons) {
      packed[std::string("ui/wiki/icons/") + icon + ".png"] = Tile(16, 16, 0x7CC8FFFF, 0x2A5A8AFF, 2);
      packed[std::string("ui/wiki/icons/") + icon + "_gold.png"] =
          Tile(16, 16, 0xF2C66AFF, 0x8A5A1AFF, 2);
    }
    packed["ui/hud/char_section_header.png"] = Tile(64, 20, 0x4A2A1AFF, 0xB08A50FF, 2);
    // OpenGL is the only renderer offered, so the pictures cannot come from another one. If it
    // gives no context, the application does not run and the tests skip themselves.
    w.platform.renderers = {int(r6gfx::RendererType::OpenGL)};
    w.platform.surface.nativeWindow = nullptr;  // headless
    // The size of the frames and so of the reference picture; the layout and the rows that fit in
    // view depend on it too.
    w.platform.width = 1280;
    w.platform.height = 720;
    app = std::make_unique<r6app::Application>(w.platform);
    // Set before the window is created, so that time stands still until FramesUntil moves it. The
    // lambda keeps a pointer to the fixture, which outlives the application.
    app->clock = [this] { return now; };
    app->settings.options.antialias = 0;
    // Names the setting above as one that was saved, as if the user had chosen it.
    app->settings.saved = {"antialias"};
    app->WindowCreated();
  }

  // The window is torn down only if it came up; after a skipped test there is nothing to close,
  // and app is still null if SetUp stopped before making it.
  void TearDown() override {
    if (app && app->Running()) app->WindowDestroyed();
  }

  // Frames until the wiki shows what `ready` asks, with a deadline in frames.
  template <class Ready>
  bool FramesUntil(Ready ready) {
    // 120 frames of 1/30 s are four seconds on the fake clock, whatever the real time taken. The
    // condition is tested only after a frame, so at least one is drawn even if it already held,
    // and the boxes read next come from a frame drawn after the press.
    for (int frame = 0; frame < 120; ++frame) {
      now += 1.0 / 30;
      app->Frame();
      if (ready()) return true;
    }
    return false;
  }

  // Calls the wiki's press handler directly with a box, without going through the pointer or any
  // hit test. The box should come from the latest frame's records; nothing is drawn here, so
  // callers follow up with FramesUntil.
  void Press(const r6m::Box& box) {
    r6app::WikiState& s = app->wiki;
    r6app::PressWiki(s, r6m::Typing(app->hudState), app->Context(r6app::kViewHud, now), box,
                     s.buttons.drawing);
  }

  // The last frame as shown, top row first; written to R6M_SHOTS_DIR when set.
  std::vector<uint8_t> Shot(const std::string& name, uint32_t& width, uint32_t& height) {
    std::vector<uint8_t> rgba;
    std::string error;
    // Reads the back buffer, the finished frame with the interface on it, and sets width and
    // height for the caller. A failure is recorded but does not stop the test.
    EXPECT_TRUE(r6gfx::readBackBuffer(rgba, width, height, error)) << error;
    // An empty variable counts as unset.
    if (const char* dir = std::getenv("R6M_SHOTS_DIR"); dir && *dir) {
      WritePng(std::string(dir) + "/" + name + ".png", rgba, int(width), int(height));
    }
    return rgba;
  }

  r6test::AppWorld w;
  // Default member values are set before SetUp runs, so both variables are in place when the
  // application is constructed.
  r6test::ScopedEnv studio{"R6M_STUDIO", "0 0 0 0 idle 0 0 1 40 9"};
  // Makes studio mode open the wiki, which is why the tests can wait for its tabs without opening
  // it themselves.
  r6test::ScopedEnv window{"R6M_STUDIO_WINDOW", "wiki"};
  // Both the value the clock returns and the time given to a press, so that presses and frames
  // agree.
  double now = 50;
  std::unique_ptr<r6app::Application> app;
};

TEST_F(StudioWiki, TabsSearchAndBack) {
  if (!app->Running()) GTEST_SKIP() << "no headless OpenGL context";
  r6app::WikiState& s = app->wiki;
  // Waiting for the tabs as well as the home flag matters: the boxes pressed below exist only once
  // a frame has recorded them.
  ASSERT_TRUE(FramesUntil([&] { return s.buttons.tabs.size() == 12 && s.view.homeShown; }));
  EXPECT_EQ(s.view.tabTitles[10], U"Eventos del reino") << "a game string names the tab";
  uint32_t width = 0, height = 0;
  const std::vector<uint8_t> home = Shot("1_home", width, height);
  r6test::ExpectLikeGolden(kGolden, std::string(R6M_BINARY_DIR) + "/studio_wiki.actual.png", home,
                           int(width), int(height));

  Press(s.buttons.tabs[11]);
  ASSERT_TRUE(FramesUntil([&] { return s.view.page == 11 && s.buttons.linesShown > 0; }));
  EXPECT_EQ(s.view.lines[0].image, "rules");
  bool item = false, cut = false;
  // Searches all lines instead of fixed positions, so blank lines and wrapping above them do not
  // matter.
  for (const auto& line : s.view.lines) {
    item = item || line.text == U"\u2022 Pocion roja";
    cut = cut || line.text == std::u32string(74, U'x');
  }
  EXPECT_TRUE(item && cut);
  Shot("2_rules", width, height);

  // Pressing the field is what opens typing; only then can the text be put in its state.
  Press(s.buttons.search);
  ASSERT_TRUE(app->hudState.typing.open);
  app->hudState.typing.text = U"es";  // as typed
  // The cursor is kept at the end of the two letters, where typing would have left it.
  app->hudState.typing.cursor = 2;
  ASSERT_TRUE(FramesUntil([&] { return s.view.searchShown && !s.buttons.foundPageBoxes.empty(); }));
  // Both titles contain the letters inside a word, B-es-tiario and K-es-tia, so a match need not
  // be at the start.
  EXPECT_EQ(s.view.foundPages, (std::vector<std::u32string>{U"Bestiario", U"Kestia"}));
  Shot("3_search", width, height);

  Press(s.buttons.back);  // leaves the search
  // The first step back only closes the search: the rules page is still there with its lines, and
  // typing is closed with it.
  ASSERT_TRUE(FramesUntil([&] { return !s.view.searchShown && s.buttons.linesShown > 0; }));
  EXPECT_FALSE(app->hudState.typing.open);
  Press(s.buttons.back);  // and goes home
  ASSERT_TRUE(FramesUntil([&] { return s.view.homeShown; }));
  // One entry is left, so the rules page is gone from the trail too.
  EXPECT_EQ(s.view.trail, std::vector<std::u32string>{U"Inicio"});
  Shot("4_back_home", width, height);
}

// Acceptance, as a player meets it: a chest's sheet opened from outside over
// the home page, a row to the chest it comes from, that chest's contents,
// and back to the first chest.
TEST_F(StudioWiki, ItemSheetOfAChest) {
  if (!app->Running()) GTEST_SKIP() << "no headless OpenGL context";
  r6app::WikiState& s = app->wiki;
  ASSERT_TRUE(FramesUntil([&] { return s.buttons.tabs.size() == 12 && s.view.homeShown; }));
  // The item's number travels as text, in the same request the last test checks without a window.
  app->Route({r6app::kRequestOpenWikiSheet, "300"});
  // A reference into the live view, so the conditions below see what the latest frame left there.
  const auto& sheet = s.view.sheet;
  ASSERT_TRUE(FramesUntil([&] { return sheet.shown && !s.buttons.sheetRows.empty(); }));
  EXPECT_TRUE(s.view.homeShown) << "the card over the home page";
  EXPECT_EQ(sheet.name, U"Cofre del bosque");
  EXPECT_EQ(sheet.tags, std::vector<std::u32string>{U"Cofre"});
  std::vector<uint32_t> tiers;
  // The rows keep the order of the sources' S lines for 300: chances 25, 5, 0.5 and 40, then the
  // shop.
  for (const auto& row : sheet.rows) tiers.push_back(row.chanceTier);
  EXPECT_EQ(tiers, (std::vector<uint32_t>{1, 2, 3, 1, 4})) << "green, blue, purple, green, gold";
  // The shop line names 27001 as what is paid and 1500 as the amount, shown with a point between
  // the thousands.
  EXPECT_EQ(sheet.rows[4].chance, U"1.500 × Pocion roja");
  // Items 27001, 100 and 101 have a source line naming chest 300.
  EXPECT_EQ(sheet.relatedCount, 3);
  EXPECT_GT(s.buttons.sheetSwitch.w, 0) << "the \"Ver los 3\" button";
  // A width of 0 marks a button that is not offered; with one sheet in the history there is
  // nowhere to go back to.
  EXPECT_EQ(s.buttons.sheetBack.w, 0);
  uint32_t width = 0, height = 0;
  Shot("5_chest_sheet", width, height);

  // The fourth row is the chest source, 301, so pressing it opens that item's sheet.
  Press(s.buttons.sheetRows[3]);
  ASSERT_TRUE(FramesUntil([&] { return sheet.vnum == 301 && s.buttons.sheetBack.w > 0; }));
  EXPECT_EQ(sheet.name, U"Cofre del rey");
  Shot("6_row_to_chest", width, height);

  Press(s.buttons.sheetSwitch);
  ASSERT_TRUE(FramesUntil([&] { return sheet.showingRelated; }));
  EXPECT_EQ(sheet.listTitle, U"Contiene");
  // The sources name chest 301 for items 300, 102 and 103, with chances of 40, 10 and 5, so 300
  // leads.
  EXPECT_EQ(sheet.rowCount, 3);
  EXPECT_EQ(sheet.rows[0].title, U"Cofre del bosque");
  Shot("7_contents", width, height);

  Press(s.buttons.sheetBack);
  // Going back must restore the sources list as well as the item, not keep the contents list of
  // the sheet just left.
  ASSERT_TRUE(FramesUntil([&] { return sheet.vnum == 300 && !sheet.showingRelated; }));
  EXPECT_FALSE(sheet.canGoBack);
  Shot("8_back_to_chest", width, height);

  Press(s.buttons.sheetIcon);  // the item's card beside its picture
  ASSERT_TRUE(FramesUntil([&] { return s.itemCard.count == 1; }));
  EXPECT_EQ(s.itemCard.vnum, 300);
  Shot("9_item_card", width, height);
}

// Acceptance of the special pages, as a player meets them: the home page's
// tiles and most-searched chips, the first tile's guide, a contents chip to
// its section, the events tile, the bestiary and monster pages from the
// bestiary's files, and the maps page from the sources.
TEST_F(StudioWiki, SpecialPages) {
  if (!app->Running()) GTEST_SKIP() << "no headless OpenGL context";
  r6app::WikiState& s = app->wiki;
  // Three of the snapshot's calendar events today, over in their first
  // seconds (so nothing is later today): the events tile names the first by
  // its texts and counts the rest.
  r6app::WikiLocalDay today;
  // Calendar events are placed by the real date, unlike the frames, which run on the fake clock.
  ASSERT_TRUE(r6app::WikiLocalDayOf(int64_t(std::time(nullptr)), today));
  for (int i = 0; i < 3; ++i) {
    r6net::World::CalendarEvent e;
    e.eventId = uint16_t(i + 1);
    // The events start 1, 2 and 3 seconds after midnight and last one second, so they are over by
    // 4 seconds past.
    e.startTime = today.midnight + i + 1;
    e.endTime = e.startTime + 1;
    app->snapshot.calendar.push_back(e);
  }
  ASSERT_TRUE(FramesUntil([&] { return s.buttons.tiles.size() == 6 && s.view.homeShown; }));
  // The expected title and time come from the same function that makes calendar entries, so the
  // check does not depend on the date or on a text written here.
  const r6m::CalendarEventEntry first = r6m::CalendarEntry(app->snapshot.calendar[0], {});
  EXPECT_EQ(s.view.tiles[4].lines,
            (std::vector<std::u32string>{first.title + U" \u00B7 " + first.startLine, U"y 2 m\u00E1s"}));
  ASSERT_EQ(s.view.topSearches.size(), 4u) << "three known items and the monster";
  // ~1 is -2, the complement of 1, and 1 is the reaper's position in the bestiary's rows.
  EXPECT_EQ(s.view.topSearches[3].monster, ~1);
  EXPECT_EQ(s.buttons.topSearches.size(), 4u);
  uint32_t width = 0, height = 0;
  Shot("pages_1_home", width, height);

  Press(s.buttons.tiles[0]);
  ASSERT_TRUE(FramesUntil([&] { return s.view.guideShown && s.buttons.contents.size() == 3; }));
  ASSERT_GE(s.view.guide.size(), 3u);
  EXPECT_EQ(s.view.guide[0].style, 1) << "a banner";
  bool recipe = false, table = false;
  for (const auto& block : s.view.guide) {
    recipe = recipe || (block.kind == 'R' && block.chips.size() == 3);
    table = table || (block.kind == 'X' && block.rows.size() == 3);
  }
  EXPECT_TRUE(recipe && table);
  Shot("pages_2_guide", width, height);

  // Copied before the press, since later frames may record new values. It must be above 0, or a
  // page that never scrolled would pass the wait below.
  const int32_t row = s.buttons.contentRows[1];
  EXPECT_GT(row, 0);
  Press(s.buttons.contents[1]);
  ASSERT_TRUE(FramesUntil([&] { return s.view.scroll == row; }));
  Shot("pages_3_guide_section", width, height);

  Press(s.buttons.back);
  ASSERT_TRUE(FramesUntil([&] { return s.view.homeShown && s.buttons.tiles.size() == 6; }));
  Press(s.buttons.tiles[4]);
  ASSERT_TRUE(FramesUntil([&] { return s.view.eventsShown && s.buttons.eventJumps.size() == 3; }));
  EXPECT_EQ(s.buttons.laterButton.w, 0) << "nothing later today: no button";
  Shot("pages_4_events", width, height);
  const int32_t coming = s.buttons.eventAnchors[2];
  EXPECT_GT(coming, 0);
  Press(s.buttons.eventJumps[2]);  // the "Próximos días" pill
  ASSERT_TRUE(FramesUntil([&] { return s.view.scroll == coming; }));
  Shot("pages_4b_events_coming", width, height);

  // The bestiary from its files: a header a collection, a card's page with
  // next and previous through the order shown, then the kind and map choices.
  Press(s.buttons.tabs[size_t(r6app::WikiTopicOf("bestiary"))]);
  ASSERT_TRUE(FramesUntil([&] { return s.view.bestiaryShown && !s.buttons.cards.empty(); }));
  // Two collections, each with a header row and one row of cards; the headers are therefore rows 0
  // and 2.
  ASSERT_EQ(s.view.rows.size(), 4u);
  EXPECT_EQ(s.view.rows[0].title, U"Bestias del bosque");
  EXPECT_EQ(s.view.rows[0].note, U"\u00b7 2 cartas");
  EXPECT_EQ(s.view.rows[2].title, U"Se\u00f1ores oscuros");
  // The values are positions in bestiary.txt, not monster numbers: 201 is 0, 1093 is 1 and 202 is
  // 2. The first collection shows levels 5 and 40, then the second shows level 75.
  EXPECT_EQ(s.bestiaryShown, (std::vector<int32_t>{0, 2, 1})) << "by collection, then level";
  Shot("pages_5_bestiary", width, height);

  Press(s.buttons.cards[0]);
  auto& m = s.view.monster;
  ASSERT_TRUE(FramesUntil([&] { return s.buttons.next.w > 0 && m.card.index == 0; }));
  EXPECT_EQ(m.position, U"1 / 3");
  ASSERT_FALSE(m.places.empty());
  // The name is the last field of the place and the direction its second:
  // bosque:north-west:0:Bosque viejo.
  EXPECT_EQ(m.places[0], U"Bosque viejo (noroeste)");
  Press(s.buttons.next);
  // Next follows the order shown, 0, 2, 1, so the second page is position 2, the ogre, and the
  // third is position 1, the reaper.
  ASSERT_TRUE(FramesUntil([&] { return m.card.index == 2 && s.buttons.next.w > 0; }));
  Press(s.buttons.next);
  ASSERT_TRUE(FramesUntil([&] { return m.card.index == 1 && !s.buttons.drops.empty(); }));
  EXPECT_EQ(m.position, U"3 / 3");
  EXPECT_EQ(m.card.name, U"Segador de almas");
  // The reaper is a boss with 1 in the group column; the ogre, also a boss, has 0 there.
  EXPECT_EQ(m.bossHint, U"JEFE \u00b7 conviene ir en grupo");
  Shot("pages_6_monster", width, height);
  Press(s.buttons.previous);
  ASSERT_TRUE(FramesUntil([&] { return m.card.index == 2 && s.buttons.next.w > 0; }));
  EXPECT_EQ(m.position, U"2 / 3");
  Shot("pages_6b_previous", width, height);

  Press(s.buttons.back);
  ASSERT_TRUE(FramesUntil([&] { return !s.view.detailShown && s.buttons.typeBox.w > 0; }));
  Press(s.buttons.typeBox);
  ASSERT_TRUE(FramesUntil([&] { return s.builtKind == 1 && s.buttons.cardIndexes == std::vector<int32_t>{2}; }))
      << "the ogre first; the reaper's row below";
  EXPECT_EQ(s.view.typeName, U"Jefes");
  Press(s.buttons.mapBox);
  ASSERT_TRUE(FramesUntil([&] { return s.view.mapPickerOpen && !s.buttons.pickerBoxes.empty(); }));
  EXPECT_EQ(s.view.pickerNames, (std::vector<std::u32string>{U"Todos", U"Aldea", U"Bosque viejo",
                                                              U"Cueva", U"Pueblo azul"}));
  Shot("pages_5b_map_picker", width, height);
  Press(s.buttons.pickerBoxes[3]);  // the cave
  ASSERT_TRUE(FramesUntil([&] { return s.builtMapChoice == 2 && s.buttons.cards.size() == 1; }));
  EXPECT_EQ(s.view.mapFilterName, U"Cueva");
  Shot("pages_5c_bosses_of_the_cave", width, height);

  // The maps page from the sources: the list by level group with the
  // dungeons last, a map's page, a band, back, and a monster to its page.
  s.view.detailShown = false;
  // The page is set in the state rather than pressed, so the detail flag has to be cleared by hand
  // first.
  s.view.page = r6app::WikiTopicOf("maps");
  ASSERT_TRUE(FramesUntil([&] { return s.view.mapsShown && !s.buttons.choiceBoxes.empty(); }));
  std::vector<std::u32string> titles;
  for (const auto& row : s.view.mapRows) {
    // Rows without a title hold the maps themselves; only the group headers are collected.
    if (!row.title.empty()) titles.push_back(row.title + U" " + row.note);
  }
  // Six maps, one for each M line. The forest, meadow and road are low, the two villages hold only
  // the level 90 ogre, and the cave is the dungeon. MAP_WL_01 has a monster but no M line and is
  // not counted.
  EXPECT_EQ(titles, (std::vector<std::u32string>{U"Nivel 1\u201330 · 3 mapas",
                                                 U"Nivel 61\u201390 · 2 mapas",
                                                 U"Mazmorras · 1 mapa"}));
  Shot("pages_7_maps", width, height);

  // Starts at the size, meaning not found, so the assertion after the loop fails instead of an
  // arbitrary box being pressed.
  size_t forest = s.buttons.choiceIds.size();
  for (size_t i = 0; i < s.buttons.choiceIds.size(); ++i) {
    // The ids are checked against the list of maps before use, negative ones included.
    const int32_t m = s.buttons.choiceIds[i];
    if (m >= 0 && size_t(m) < s.wikiMaps.size() && s.wikiMaps[size_t(m)].name == U"Bosque viejo") forest = i;
  }
  ASSERT_LT(forest, s.buttons.choiceBoxes.size());
  Press(s.buttons.choiceBoxes[forest]);
  const auto& map = s.view.map;
  ASSERT_TRUE(FramesUntil([&] { return map.name == U"Bosque viejo" && s.buttons.rangeTabs.size() == 4; }));
  EXPECT_EQ(map.description, U"Un bosque fr\u00EDo al norte del reino, con lobos, osos y una piedra negra.");
  // The range covers the wolf at 12 up to the king bear at 28; the stone's 50 is left out of it.
  // The last chip comes from the W line, level 10 by sea.
  EXPECT_EQ(map.chips, (std::vector<std::u32string>{U"Nivel 12\u201328", U"3 monstruos", U"1 jefe",
                                                    U"1 Sarnu",
                                                    U"Llegar: Teletransportador, por mar · nv 10+"}));
  EXPECT_EQ(map.ranges, (std::vector<std::u32string>{U"Todos", U"Nv 12\u201315", U"Nv 27\u201328",
                                                     U"Nv 50"}));
  ASSERT_EQ(map.bosses.size(), 2u);
  // 5400 seconds is 1 h 30 min; the hour and the place come from the same B line.
  EXPECT_EQ(map.bosses[0].note, U"Cada 1 h 30 min a las 20:00 · centro");
  ASSERT_FALSE(map.monsters.empty());
  // The wolf's chest (a gift box) before its two potions, the likelier first.
  ASSERT_EQ(map.monsters[0].drops.size(), 3u);
  EXPECT_EQ(map.monsters[0].drops[0].chance, U"\u00d72 · 5 %");
  EXPECT_EQ(map.monsters[0].drops[1].chance, U"\u00d72 · 50 %");
  Shot("pages_8_map", width, height);

  Press(s.buttons.rangeTabs[2]);
  // Of the forest's ordinary monsters, at 12, 15 and 27, only the brown bear is within 27 to 28.
  ASSERT_TRUE(FramesUntil([&] { return map.range == 2 && map.monsters.size() == 1; }));
  EXPECT_EQ(map.monsters[0].name, U"Oso pardo");
  // The king bear, level 28, stays in this band; the stone, level 50, does not.
  EXPECT_EQ(map.bosses.size(), 1u);
  Shot("pages_9_map_band", width, height);

  Press(s.buttons.back);
  ASSERT_TRUE(FramesUntil([&] { return !s.view.detailShown && map.name.empty() && !s.buttons.choiceBoxes.empty(); }));
  for (size_t i = 0; i < s.buttons.choiceIds.size(); ++i) {
    const int32_t m = s.buttons.choiceIds[i];
    if (m >= 0 && size_t(m) < s.wikiMaps.size() && s.wikiMaps[size_t(m)].dungeon) {
      Press(s.buttons.choiceBoxes[i]);
      // One press is enough, and the loop must not go on over records that belong to the page just
      // left. If no dungeon was found, the wait below fails.
      break;
    }
  }
  ASSERT_TRUE(FramesUntil([&] { return map.name == U"Cueva de los osos" && !s.buttons.mobBoxes.empty(); }));
  ASSERT_FALSE(map.bosses.empty());
  // 7200 seconds is 2 h, and the "-" in place of an hour leaves that part of the note out.
  EXPECT_EQ(map.bosses[0].note, U"Cada 2 h · noroeste");
  EXPECT_EQ(s.buttons.mobRows, int32_t(map.monsters.size()));
  Shot("pages_10_dungeon", width, height);

  // The boss is the bestiary's second monster: its name opens its page.
  size_t boss = s.buttons.mobIndexes.size();
  for (size_t i = 0; i < s.buttons.mobIndexes.size(); ++i) {
    // The indexes are bestiary positions, and 1 is the reaper. They run in step with the boxes, so
    // the place found here picks the box to press.
    if (s.buttons.mobIndexes[i] == 1) boss = i;
  }
  ASSERT_LT(boss, s.buttons.mobBoxes.size());
  Press(s.buttons.mobBoxes[boss]);
  ASSERT_TRUE(FramesUntil([&] { return s.view.bestiaryShown && s.view.detailShown; }));
  // The selection is by bestiary position, so the map's link and the bestiary's own cards lead to
  // the same page.
  EXPECT_EQ(s.bestiarySelected, 1);
  Shot("pages_11_to_bestiary", width, height);
}

// The request an item icon sends in the game: routed by the application, it
// opens the sheet state of that item on a fresh history.
TEST(WikiSheetRequest, RoutedRequestOpensTheSheet) {
  // No window is created and no frame drawn, so this runs without OpenGL and checks only the state
  // that routing leaves.
  r6test::AppWorld w;
  r6app::Application app(w.platform);
  app.wiki.wikiHistory = {5, 6};  // left from an earlier, closed wiki
  app.Route({r6app::kRequestOpenWikiSheet, "300"});
  EXPECT_TRUE(app.wiki.view.open);
  // The old 5 and 6 are dropped because the wiki was not open; otherwise going back would lead to
  // sheets of an earlier visit.
  EXPECT_EQ(app.wiki.wikiHistory, std::vector<uint32_t>{300});
  EXPECT_EQ(app.wiki.sheetTab, 0);
  app.Route({r6app::kRequestOpenWikiSheet, "301"});
  EXPECT_EQ(app.wiki.wikiHistory, (std::vector<uint32_t>{300, 301})) << "open: pushed on top";
}

}  // namespace studio_wiki_test
