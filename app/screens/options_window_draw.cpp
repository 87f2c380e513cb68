// The options window's look choice and its classic look on the classic
// widget kit. Every look writes each control's hit box into the buttons record.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/screens/options_window.h"
#include "app/screens/options_window_look.h"
#include "ui/kit/hud.h"
#include "ui/layouts/look_chooser.h"

namespace r6m {

using namespace options_look;

namespace {

// The classic look on the classic widget kit.
void DrawClassicOptions(Hud& hud, uint16_t view, const HudShaders& shaders, float W, float H,
                        const r6app::OptionsView& v, OptionsButtons& b) {
  // c keeps the scale as it stands before enlarge is built, while s below reads it again
  // afterwards. Sizes and positions inside the window use s; the 37-unit strip left out of the
  // vertical centring uses c.
  const float c = hud.uiScale;
  const bool optionPage = v.page == 2 || v.page == 3;
  // Must be built before s is read. As a named local it lives until the function returns, so the
  // final FlushText still runs under it.
  const TouchEnlargement enlarge(hud, optionPage && !DesktopScreen());
  const float s = hud.uiScale;
  float e = 0;
  if (optionPage) {
    // The option pages widen for the longest translated label, so a long translation pushes the
    // control column right instead of running under it.
    float widest = 0;
    if (v.page == 2) {
      for (const char* key : SystemLabels)
        widest = std::max(widest, hud.Width(hud.clientFont, hud.Tr(hud.Say(key))));
    } else {
      for (const char* key : GameLabels)
        widest = std::max(widest, hud.Width(hud.clientFont, hud.Tr(hud.Say(key))));
    }
    // Width gives pixels, so dividing by s turns it into units. 38 is the label's left edge at 30
    // plus a gap of 8, and 110 or 90 is where the controls start. A 100-unit label on page 2 gives
    // e = 100 + 38 - 110 = 28, so the controls begin at 138; up to 72 units e stays 0.
    e = std::max(0.0f, std::ceil(widest / s + 38 - (v.page == 3 ? 90 : 110)));
  }
  const float width = v.page == 1 ? 200 : v.page == 2 ? 305 + e : 300 + e;
  const float height = v.page == 1 ? 288 : v.page == 2 ? 255 : 283;
  // The corner is rounded to whole pixels. With H = 1080, both scales 1 and page 1's height of
  // 288, (1080 - 37 - 288) / 2 = 377.5 becomes 378.
  const float x = std::round((W - width * s) / 2);
  const float y = std::round((H - 37 * c - height * s) / 2);
  b.window = Box{x, y, width * s, height * s};
  // X and Y turn window units into screen pixels, so positions below are written in units from the
  // window's corner.
  auto X = [&](float u) { return x + u * s; };
  auto Y = [&](float u) { return y + u * s; };
  auto label = [&](const std::u32string& text, float at) {
    hud.ClientText(hud.Tr(text), X(30), Y(at), false, kClassicLabel);
  };
  auto button = [&](const char* sprite, float bx, float by, const std::u32string& text,
                    bool selected) {
    return hud.ClientButton(view, shaders, sprite, X(bx), Y(by), hud.Tr(text), true, selected);
  };
  hud.ClientBoard(view, shaders, b.window, false, true);

  if (v.page == 1) {
    const char* xl = "public/xlarge_button";
    b.help = button(xl, 10, 17, hud.Say("SYSTEM_HELP"), false);
    // The mall entry is a sprite with its text put on separately, centred in the sprite's box.
    // When the sprite comes back with no width there is nothing to centre on, and the text is left
    // out.
    b.mall = hud.DrawSprite(view, shaders, "public/xlarge_button_02", X(10), Y(57), 1, 1);
    if (b.mall.w > 0) {
      const std::u32string mall = hud.Tr(hud.Say("SYSTEM_MALL"));
      hud.ClientText(mall, b.mall.x + b.mall.w / 2, b.mall.y + b.mall.h / 2, true, kClassicMall);
    }
    b.system_options = button(xl, 10, 87, hud.Say("SYSTEMOPTION_TITLE"), false);
    b.game_options = button(xl, 10, 117, hud.Say("GAMEOPTION_TITLE"), false);
    b.change_character = button(xl, 10, 147, hud.Say("SYSTEM_CHANGE"), false);
    b.logout = button(xl, 10, 177, hud.Say("SYSTEM_LOGOUT"), false);
    b.exit = button(xl, 10, 217, hud.Say("SYSTEM_EXIT"), false);
    // The menu closes through b.cancel; the two option pages fill b.close from their title bar
    // instead.
    b.cancel = button(xl, 10, 247, hud.Say("CANCEL"), false);
  } else if (v.page == 2) {
    b.close = hud.ClientTitleBar(view, shaders, X(8), Y(8), 284 + e,
                                 hud.Tr(hud.Say("SYSTEMOPTION_TITLE")));
    label(hud.Say("OPTION_SOUND"), 57);
    b.sound = hud.ClientSlider(view, shaders, X(110 + e), Y(50), v.sound);
    label(hud.Say("OPTION_MUSIC"), 82);
    b.music = hud.ClientSlider(view, shaders, X(110 + e), Y(75), v.music);
    // This row does not shift by e: its button stands in the label column itself, and the track
    // name follows at 100. An empty name shows the default theme's text.
    b.change_music = button("public/middle_button", 20, 100, hud.Say("OPTION_MUSIC_CHANGE"), false);
    hud.ClientText(
        hud.Tr(v.music_name.empty() ? hud.Say("OPTION_MUSIC_DEFAULT_THEMA") : v.music_name), X(100),
        Y(108), false, kClassicLabel);
    label(hud.Say("OPTION_CAMERA_DISTANCE"), 144);
    b.camera_short = button("public/middle_button", 110 + e, 135,
                            hud.Say("OPTION_CAMERA_DISTANCE_SHORT"), v.camera == 0);
    b.camera_long = button("public/middle_button", 180 + e, 135,
                           hud.Say("OPTION_CAMERA_DISTANCE_LONG"), v.camera == 1);
    label(hud.Say("OPTION_FOG"), 169);
    b.fog_dense =
        button("public/small_button", 110 + e, 160, hud.Say("OPTION_FOG_DENSE"), v.fog == 0);
    b.fog_middle =
        button("public/small_button", 160 + e, 160, hud.Say("OPTION_FOG_MIDDLE"), v.fog == 1);
    b.fog_light =
        button("public/small_button", 210 + e, 160, hud.Say("OPTION_FOG_LIGHT"), v.fog == 2);
    label(hud.Say("OPTION_TILING"), 194);
    b.engine_a =
        button("public/small_button", 110 + e, 185, hud.Say("OPTION_TILING_CPU"), v.tiling == 0);
    b.engine_b =
        button("public/small_button", 160 + e, 185, hud.Say("OPTION_TILING_GPU"), v.tiling == 1);
    b.apply_engine =
        button("public/middle_button", 210 + e, 185, hud.Say("OPTION_TILING_APPLY"), false);
  } else if (v.page == 3) {
    b.close =
        hud.ClientTitleBar(view, shaders, X(8), Y(8), 284 + e, hud.Tr(hud.Say("GAMEOPTION_TITLE")));
    // One two-button row. The pointers aim into b, so the loop below can store each hit box in its
    // own field.
    struct Choice {
      float at;
      const char* row;
      const char* first;
      const char* second;
      Box* firstBox;
      Box* secondBox;
      bool firstSelected;
    };
    // The jump from 65 to 165 leaves room for the PvP row at 90 and the two block rows at 115 and
    // 140, drawn after the loop. Where the first button is the "hide" or "normal" one, the test is
    // for 0.
    const Choice choices[6] = {
        {40, "OPTION_NAME_COLOR", "OPTION_NAME_COLOR_NORMAL", "OPTION_NAME_COLOR_EMPIRE",
         &b.name_normal, &b.name_empire, v.name_color == 0},
        {65, "OPTION_TARGET_BOARD", "OPTION_TARGET_BOARD_NO_VIEW", "OPTION_TARGET_BOARD_VIEW",
         &b.board_hide, &b.board_show, v.target_board == 0},
        {165, "OPTION_VIEW_CHAT", "OPTION_VIEW_CHAT_ON", "OPTION_VIEW_CHAT_OFF", &b.view_chat_on,
         &b.view_chat_off, v.view_chat},
        {190, "OPTION_ALWAYS_SHOW_NAME", "OPTION_ALWAYS_SHOW_NAME_ON",
         "OPTION_ALWAYS_SHOW_NAME_OFF", &b.always_show_name_on, &b.always_show_name_off,
         v.always_show_name},
        {215, "OPTION_EFFECT", "OPTION_VIEW_CHAT_ON", "OPTION_VIEW_CHAT_OFF", &b.show_damage_on,
         &b.show_damage_off, v.show_damage},
        {240, "OPTION_SALESTEXT", "OPTION_SALESTEXT_VIEW_ON", "OPTION_SALESTEXT_VIEW_OFF",
         &b.sales_text_on, &b.sales_text_off, v.sales_text},
    };
    // The second button is lit whenever the first is not, so exactly one of each pair is lit
    // whatever the setting holds.
    for (const Choice& row : choices) {
      label(hud.Say(row.row), row.at + 9);
      *row.firstBox =
          button("public/middle_button", 90 + e, row.at, hud.Say(row.first), row.firstSelected);
      *row.secondBox =
          button("public/middle_button", 155 + e, row.at, hud.Say(row.second), !row.firstSelected);
    }
    label(hud.Say("OPTION_PVPMODE"), 99);
    const char* modes[4] = {"OPTION_PVPMODE_PEACE", "OPTION_PVPMODE_REVENGE",
                            "OPTION_PVPMODE_GUILD", "OPTION_PVPMODE_FREE"};
    // Mode values do not follow button order: 1 lights the second button, 4 the third, 2 the
    // fourth, and anything else the first. The kit look repeats this mapping, so change both
    // together.
    const int active = v.pk_mode == 1 ? 1 : v.pk_mode == 4 ? 2 : v.pk_mode == 2 ? 3 : 0;
    for (int i = 0; i < 4; ++i) {
      b.pvp[size_t(i)] = button("public/small_button", 90 + 45.0f * float(i) + e, 90,
                                hud.Say(modes[i]), i == active);
    }
    label(hud.Say("OPTION_BLOCK"), 124);
    // Six flags in two rows of three, one bit each. n = 4 falls in column 1 of row 1, at 155 + e
    // by 140, and is lit by bit value 16.
    for (int n = 0; n < 6; ++n) {
      b.block[size_t(n)] = button("public/middle_button", 90 + 65.0f * float(n % 3) + e,
                                  115 + 25.0f * float(n / 3), hud.Say(kBlocks[n]),
                                  (v.block_mode & (1 << n)) != 0);
    }
  }
  hud.FlushText(view, shaders);
}

}  // namespace

void DrawOptions(Hud& hud, uint16_t view, const HudShaders& shaders, float W, float H,
                      const r6app::OptionsView& v, OptionsButtons& b) {
  // Clearing comes before the page test, so a closed window leaves no hit boxes behind, and
  // controls the chosen look does not draw keep empty ones.
  b = {};
  if (v.page == 0) return;
  const Look look =
      ChooseLook(hud, {"systemdialog", "gameoptiondialog", "systemoptiondialog"}, "ui/hud/sys_row");
  if (look == Look::Desktop) {
    DrawPcOptions(hud, view, shaders, W, H, v, b);
    return;
  }
  if (look == Look::Kit) {
    DrawKitOptions(hud, view, shaders, W, H, v, b);
    return;
  }
  // The size choices in the classic look treat an unknown page as page 3, so without this test it
  // would draw an empty board.
  if (v.page >= 1 && v.page <= 3) DrawClassicOptions(hud, view, shaders, W, H, v, b);
}

}  // namespace r6m
