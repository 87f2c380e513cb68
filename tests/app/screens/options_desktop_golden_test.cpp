// The options window's desktop pages rendered by llvmpipe over generated art
// and test-written layouts, compared with reviewed images (golden/).
#include <gtest/gtest.h>

#include <string>

#include "app/screens/options_window.h"
#include "tests/app/screens/options_desktop_art.h"
#include "tests/ui/kit/golden_fixture.h"

namespace {

using r6test::LayoutButton;
using r6test::LayoutOf;

// Renders pages of the options window to pixels and compares them with stored images, so that
// changes in colour, text or stacking show up as well as changes in position. A test fills an
// OptionsView and hands it to Draw, which writes the strings and layouts, creates the rig, draws
// one frame and gives the result to Compare. The files go in before Create(), while the scale and
// the desktop flag are set after it, just before drawing.
class OptionsDesktopGolden : public r6test::GoldenTest {
 protected:
  OptionsDesktopGolden() {
    // At scale 1 the drawn pages are at most 494 units wide and 565 high, so this canvas has room
    // for them.
    width = 560;
    height = 600;
  }
  void Draw(const std::string& name, r6app::OptionsView v) {
    r6test::AddOptionsArt(files);
    std::string strings =
        "SYSTEMOPTION_TITLE\tOpciones del sistema\nGAMEOPTION_TITLE\tOpciones\n"
        "AUTOMATIC_PICK_UP\tRecoger\nOPTION_VIEW_CHAT_ON\tSí\nOPTION_VIEW_CHAT_OFF\tNo\n"
        "GRAPHICONOFF_EFFECT_LEVEL\tEfectos\nGRAPHICONOFF_DROP_ITEM_LEVEL\tObjetos\n"
        "GRAPHICONOFF_PRIVATE_SHOP_LEVEL\tTiendas\nGRAPHICONOFF_PET_STATUS\tMascotas\n"
        "GRAPHICONOFF_NPC_NAME_STATUS\tNombres\nOPTION_MUSIC_DEFAULT_THEMA\tTema inicial\n";
    const char* kinds[18] = {"WEAPONS",   "ARMORS",    "SHIELD", "RING",     "HELMETS",
                             "BRACELETS", "NECKLACE",  "EARRINGS", "COSTUME", "PETNMOUNT",
                             "SASH",      "TALISMAN",  "BOOKS",  "STONES",   "QUOL",
                             "CHESTS",    "SHOES",     "BELT"};
    for (int k = 0; k < 18; ++k) {
      // The key keeps this spelling because it is the one the pick-up page looks up; k = 0 gives
      // AUTOMATIC_PCIK_UP_WEAPONS with the text "Tipo 1".
      strings += "AUTOMATIC_PCIK_UP_" + std::string(kinds[k]) + "\tTipo " +
                 std::to_string(k + 1) + "\n";
    }
    files["ui/pc/official_strings.txt"] = r6test::Text(strings);
    files["ui/pc/layouts/systemdialog.txt"] = LayoutOf(
        318, "1\tboard\tboard\t0 0 200 318\n" + LayoutButton("help_button", 20, 20, 160, 24) +
                 LayoutButton("game_option_button", 20, 50, 160, 24) +
                 LayoutButton("cancel_button", 20, 280, 160, 24) +
                 "1\ttitle\ttext\t20 90 160 16\ttext=Menu del juego\n");
    files["ui/pc/layouts/systemoptiondialog.txt"] = LayoutOf(
        565, "1\tbgm_file\ttext\t30 110 200 16\n" + LayoutButton("camera_short", 135, 140) +
                 LayoutButton("camera_long", 185, 140) + LayoutButton("fog_level0", 135, 165) +
                 LayoutButton("fog_level1", 185, 165) + LayoutButton("tiling_cpu", 135, 190) +
                 LayoutButton("tiling_gpu", 185, 190));
    // An empty layout is enough, but the file has to exist: the desktop look needs it together
    // with the two above, even on pages that show another one.
    files["ui/pc/layouts/gameoptiondialog.txt"] = LayoutOf(401, "");
    files["ui/pc/layouts/game_option_0_0.txt"] = LayoutOf(
        460, "1\tpvp\tthinboard_gold\t4 310 280 100\n" + LayoutButton("pvp_peace", 14, 330) +
                 LayoutButton("pvp_revenge", 64, 330) + LayoutButton("pvp_guild", 114, 330) +
                 LayoutButton("pvp_free", 164, 330) +
                 "1\tlabel\ttext\t14 370 200 16\ttext=Modo de combate\n" +
                 LayoutButton("view_chat_on_button", 14, 440) +
                 LayoutButton("view_chat_off_button", 64, 440));
    Create();
    hud.uiScale = 1;
    r6m::gDesktopPoint = 1;
    r6m::OptionsButtons b;
    r6m::DrawOptions(hud, 0, shaders, width, height, v, b);
    // A view that draws no window leaves this width at 0, which fails here more clearly than as an
    // image difference.
    EXPECT_GT(b.window.w, 0);
    Compare(name, Render());
  }
};

TEST_F(OptionsDesktopGolden, SystemMenu) {
  r6app::OptionsView v;
  v.page = 1;
  Draw("options_desktop_menu", v);
}

TEST_F(OptionsDesktopGolden, SystemOptions) {
  r6app::OptionsView v;
  v.page = 2;
  v.camera = 1;
  v.fog_on = false;
  v.sound = 0.25f;
  v.music = 0.75f;
  v.effect_level = 2;
  v.antialias = 1;
  v.night = true;
  Draw("options_desktop_system", v);
}

TEST_F(OptionsDesktopGolden, GameOptionsScrolled) {
  r6app::OptionsView v;
  v.page = 3;
  // The game_option_0_0 page is 693 units high with 324 in view, so 300 stays below the limit of
  // 369 and shows units 300 to 624.
  v.scroll = 300;
  v.pk_mode = 4;
  v.new_look = true;
  Draw("options_desktop_game", v);
}

TEST_F(OptionsDesktopGolden, PickupWithoutPremium) {
  r6app::OptionsView v;
  v.page = 4;
  v.pickup_mode = 0b110;
  Draw("options_desktop_pickup", v);
}

}  // namespace
