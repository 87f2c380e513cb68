// The options window's kit look ("ui/hud/" art): its menu and seven tabs.
// A toggle that is on offers the box that turns it off.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/screens/options_window.h"
#include "app/screens/options_window_look.h"
#include "base/look.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"

namespace r6m {

using namespace options_look;

namespace {


// The kit look's drawing state: the window's corner and the unit.
struct Kit {
  // hud and shaders are held by reference, so a Kit must not outlive the draw call that made it.
  Hud& hud;
  uint16_t view;
  const HudShaders& shaders;
  // s has to be set first, then Frame derives x and y from it. X and Y give wrong positions until
  // both have happened.
  float x = 0, y = 0, s = 1;

  float X(float units) const { return x + units * s; }
  float Y(float units) const { return y + units * s; }

  // Every drawn text passes the interface translation.
  void Put(Hud::FontId font, const std::u32string& text, float px, float py, uint32_t colour) {
    hud.Text(font, hud.Tr(text), px, py, colour, false);
  }
  // Measures the translated text, the same string Put draws, so right-aligned text and the tab
  // font choice fit what appears on screen.
  float Width(Hud::FontId font, const std::u32string& text) { return hud.Width(font, hud.Tr(text)); }
  void Centred(Hud::FontId font, const std::u32string& text, const Box& box, uint32_t colour) {
    hud.TextCentred(font, hud.Tr(text), box.x + box.w / 2, box.y + box.h / 2, colour, false);
  }
  void Picture(const std::string& name, const Box& box, float alpha = 1) {
    hud.Image(view, shaders, hud.Icon(name), box, kWholePicture, alpha, false);
  }

  void Label(const std::u32string& text, float middle, const std::string& icon = {}) {
    // middle is a pixel position, as in the other row helpers, while the left edge is fixed at 28
    // units. An icon takes 24 units plus a gap of 8 before the text.
    float left = X(28);
    if (!icon.empty()) {
      Picture(icon, Box{left, middle - 12 * s, 24 * s, 24 * s});
      left += 32 * s;
    }
    Put(kLabelFont, text, left, middle, kLabel);
  }
  void Separator(float rowTop, float rowHeight) {
    // The line covers the row's last 2 units and the 2-unit gap that Rows::Next adds, so it ends
    // exactly where the next row begins.
    hud.Nine(view, shaders, hud.Icon("ui/hud/opt_separator"),
             Box{X(24), rowTop + (rowHeight - 2) * s, 432 * s, 4 * s}, 0.035f, 0, 14 * s, 0, 1);
  }
  // The picture shows the state; the box is the one that changes it.
  void Toggle(float column, float middle, bool on, Box& onBox, Box& offBox) {
    // The hit box is 56 by 44 units around a 52 by 28 picture, giving a finger some margin. Just
    // one of the two boxes is written: with on true it is offBox, and onBox stays empty from the
    // clearing in DrawOptions.
    Picture(on ? "ui/hud/opt_toggle_on" : "ui/hud/opt_toggle_off",
            Box{X(column + 2), middle - 14 * s, 52 * s, 28 * s});
    (on ? offBox : onBox) = Box{X(column), middle - 22 * s, 56 * s, 44 * s};
  }
  Box Segment(float left, float width, float middle, const std::u32string& label, bool active,
              uint32_t offColour = kSegmentOff) {
    // The returned box is also the hit box, so the caller has to store it in the buttons record
    // for the segment to respond.
    const Box box{X(left), middle - 16 * s, width * s, 32 * s};
    hud.Nine(view, shaders, hud.Icon(active ? "ui/hud/opt_segment_active" : "ui/hud/opt_segment"),
             box, 0.125f, 0.3125f, 10 * s, 10 * s, 1);
    Centred(hud.clientFont, label, box, active ? kBright : offColour);
    return box;
  }
  void Slider(float middle, float value, const std::u32string& text, Box& out) {
    // Clamping keeps the fill and the thumb on the track even when the stored setting is out of
    // range.
    const float v = std::clamp(value, 0.0f, 1.0f);
    // The hit box is 24 units tall around a 6-unit track, and its width is exactly the track's 200
    // units.
    out = Box{X(220), middle - 12 * s, 200 * s, 24 * s};
    const Box track{X(220), out.y + 9 * s, 200 * s, 6 * s};
    hud.Nine(view, shaders, hud.Icon("ui/hud/win_slider_track"), track, 0.03125f, 0, 3 * s, 0, 1);
    if (v > 0) {
      hud.Nine(view, shaders, hud.Icon("ui/hud/win_slider_fill"),
               Box{track.x, track.y, v * 200 * s, track.h}, 0.03125f, 0, 3 * s, 0, 1);
    }
    // The thumb is 20 units wide and centred on the value: at 0.5 its left edge is 220 + 100 - 10
    // = 310. At either end it reaches 10 units past the hit box.
    Picture("ui/hud/win_slider_thumb", Box{X(220 + 200 * v - 10), out.y + 2 * s, 20 * s, 20 * s});
    // Without a text of its own the slider shows a rounded percentage, so 0.426 reads 43.
    const std::u32string shown =
        text.empty() ? NumberText(std::lround(v * 100)) : text;
    // Right-aligned to end at 452 units whatever the length of the value.
    Put(kLabelFont, shown, X(452) - Width(kLabelFont, shown), middle, kValue);
  }
  Box Button(const Box& box, const std::u32string& label) {
    hud.Nine(view, shaders, hud.Icon("ui/hud/win_button"), box, 0.14583f, 0.38889f, 12 * s,
             12 * s, 1);
    Centred(hud.clientFont, label, box, kBright);
    return box;
  }
  void FiveLevels(const std::string& name, int level, float middle, std::array<Box, 5>& out) {
    Put(kLabelFont, hud.Say(name), X(28), middle - 8 * s, kLabel);
    // The text keys count from 1 while levels count from 0: level 2 looks up name + "3_TOOLTIP".
    // The clamp keeps that number between 1 and 5.
    const int l = std::clamp(level, 0, 4);
    Put(hud.clientFont, hud.Say(name + std::to_string(l + 1) + "_TOOLTIP"), X(28), middle + 9 * s,
        kValue);
    // Segments 40 units wide every 42 leave a gap of 2, and the fifth ends at 246 + 168 + 40 =
    // 454.
    for (int i = 0; i < 5; ++i) {
      out[size_t(i)] = Segment(246 + 42.0f * float(i), 40, middle, NumberText(i + 1), i == level);
    }
  }
  // The window: panel, title bar with its ornament and title, close box.
  void Frame(float width, float height, float W, float H, const std::u32string& title, Box& window,
             Box& close) {
    // The corner is set before anything else here because X and Y, used for the bar and the close
    // box, depend on it.
    x = (W - width * s) / 2;
    y = (H - height * s) / 2;
    window = Box{x, y, width * s, height * s};
    hud.Nine(view, shaders, hud.Icon("ui/hud/win_panel"), window, 0.25f, 0.25f, 16 * s, 16 * s, 1);
    const Box bar{X(4), Y(4), (width - 8) * s, 32 * s};
    hud.Nine(view, shaders, hud.Icon("ui/hud/win_title_bar"), bar, 0.1667f, 0, 16 * s, 0, 1);
    // The ornament is centred on the top edge and rises 5 units above the window box.
    Picture("ui/hud/win_title_ornament", Box{X(width / 2 - 18), y - 5 * s, 36 * s, 12 * s});
    Centred(kTitleFont, title, bar, kBright);
    // The whole 40-unit square takes the press; the picture sits inside it with a margin of 6
    // units.
    close = Box{X(width - 42), y, 40 * s, 40 * s};
    Picture("ui/hud/win_close", Box{close.x + 6 * s, close.y + 6 * s, 28 * s, 28 * s});
  }
};

std::u32string Degrees(long value) { return NumberText(value) + U"°"; }

void KitMenu(Kit& k, float W, float H, OptionsButtons& b) {
  Hud& hud = k.hud;
  // The frame's close box goes to b.cancel, the same field as the classic menu's cancel button, so
  // closing the menu is handled alike in both looks.
  k.Frame(260, 364, W, H, U"Menú", b.window, b.cancel);
  struct Row {
    std::u32string text;
    const char* icon;
    Box* box;
    bool danger;
  };
  // Row order here is the order on screen. Each row points at its field in b, so moving a row
  // cannot attach it to another action.
  const Row rows[8] = {
      {hud.Say("SYSTEMOPTION_TITLE"), "ui/hud/sys_icon_options", &b.system_options, false},
      {hud.Say("GAMEOPTION_TITLE"), "ui/hud/sys_icon_options", &b.game_options, false},
      {hud.Say("SYSTEM_HELP"), "ui/hud/sys_icon_help", &b.help, false},
      {U"Reportar un problema", "ui/hud/sys_icon_help", &b.report_problem, false},
      {hud.Say("SYSTEM_MALL"), "ui/hud/tooltip_coin", &b.mall, false},
      {hud.Say("SYSTEM_CHANGE"), "ui/hud/sys_icon_character", &b.change_character, false},
      {hud.Say("SYSTEM_LOGOUT"), "ui/hud/sys_icon_logout", &b.logout, false},
      {hud.Say("SYSTEM_EXIT"), "ui/hud/sys_icon_exit", &b.exit, true},
  };
  const float s = k.s;
  for (int i = 0; i < 8; ++i) {
    const Row& row = rows[i];
    // Rows are 36 units tall every 39. The eighth starts at 44 + 273 = 317 and ends at 353, inside
    // the 364-unit window; another row needs a taller Frame and larger array and loop counts.
    const Box box{k.X(16), k.Y(44 + 39.0f * float(i)), 228 * s, 36 * s};
    hud.Nine(k.view, k.shaders, hud.Icon(row.danger ? "ui/hud/sys_row_danger" : "ui/hud/sys_row"),
             box, 0.0526f, 0.25f, 12 * s, 12 * s, 1);
    k.Picture(row.icon, Box{box.x + 12 * s, box.y + 6 * s, 24 * s, 24 * s});
    k.Put(kTitleFont, row.text, box.x + 46 * s, box.y + 18 * s, row.danger ? kDanger : kLabel);
    *row.box = box;
  }
}

// The rows of one tab, top to bottom, each with its separator but the last.
struct Rows {
  // A cursor down the tab: draw a row's controls at Middle(), then call Next() to move on. It
  // takes its start from the kit's corner when constructed, so Frame must have run already.
  Kit& k;
  float height;
  // Must match the number of rows drawn. If it is larger than the number of Next calls, a
  // separator follows the last row too.
  int count;
  int done = 0;
  float top;
  Rows(Kit& kit, float rowHeight, int rows) : k(kit), height(rowHeight), count(rows), top(kit.Y(82)) {}
  // With a height of 32 and s = 1 the first middle lies 98 below the window's top and the second
  // 132: half a row down, then steps of 34.
  float Middle() const { return top + height / 2 * k.s; }
  void Next() {
    // done is raised before the test, so with seven rows the first six calls draw a separator and
    // the seventh does not.
    if (++done < count) k.Separator(top, height);
    top += (height + 2) * k.s;
  }
};

// Tabs 0 to 3 belong to the system page and 4 to 6 to the game page. Boxes of tabs that are not
// open stay empty, so their controls cannot be hit.
void KitTab(Kit& k, int tab, const r6app::OptionsView& v, OptionsButtons& b) {
  Hud& hud = k.hud;
  switch (tab) {
    case 0: {
      Rows r(k, 32, 7);
      k.Label(hud.Say("OPTION_MUSIC"), r.Middle(), "ui/hud/opt_icon_music");
      // The empty text makes the slider show its value as a percentage.
      k.Slider(r.Middle(), v.music, {}, b.music);
      r.Next();
      k.Label(hud.Say("OPTION_SOUND"), r.Middle(), "ui/hud/opt_icon_sound");
      k.Slider(r.Middle(), v.sound, {}, b.sound);
      r.Next();
      k.Label(v.music_name.empty() ? hud.Say("OPTION_MUSIC_DEFAULT_THEMA") : v.music_name, r.Middle());
      b.change_music = k.Button(Box{k.X(336), r.Middle() - 16 * k.s, 120 * k.s, 32 * k.s},
                                hud.Say("OPTION_MUSIC_CHANGE"));
      r.Next();
      k.Label(U"Cámara vuelve sola", r.Middle());
      k.Toggle(400, r.Middle(), v.camera_return, b.camera_return_on, b.camera_return_off);
      r.Next();
      k.Label(U"Ángulo de cámara", r.Middle());
      // The slider works on the 0 to 1 fraction while the text shows degrees from 0 to 60, so 0.5
      // reads 30°. The clamp is repeated because the one inside Slider does not reach this text.
      k.Slider(r.Middle(), v.camera_angle,
               Degrees(std::lround(60 * std::clamp(v.camera_angle, 0.0f, 1.0f))), b.camera_angle);
      r.Next();
      k.Label(U"Sensibilidad", r.Middle());
      char sens[32];
      // The fraction maps to a factor from 0.25 to 3: 0.5 gives 1.625 and prints as "1.6x". The
      // clamp also bounds the length, far below the buffer's 32 bytes.
      std::snprintf(sens, sizeof sens, "%.1fx",
                    0.25 + 2.75 * double(std::clamp(v.camera_sens, 0.0f, 1.0f)));
      k.Slider(r.Middle(), v.camera_sens, DecodeUtf8(sens), b.camera_sens);
      r.Next();
      k.Label(U"Controles hacia adentro", r.Middle());
      k.Slider(r.Middle(), v.controls_inset, {}, b.controls_inset);
      r.Next();
      break;
    }
    case 1: {
      Rows r(k, 44, 5);
      k.Label(hud.Say("OPTION_CAMERA_DISTANCE"), r.Middle());
      b.camera_short = k.Segment(272, 90, r.Middle(), hud.Say("OPTION_CAMERA_DISTANCE_SHORT"), v.camera == 0);
      b.camera_long = k.Segment(364, 90, r.Middle(), hud.Say("OPTION_CAMERA_DISTANCE_LONG"), v.camera == 1);
      r.Next();
      k.Label(hud.Say("OPTION_FOG"), r.Middle());
      b.fog_dense = k.Segment(234, 72, r.Middle(), hud.Say("OPTION_FOG_DENSE"), v.fog == 0);
      b.fog_middle = k.Segment(308, 72, r.Middle(), hud.Say("OPTION_FOG_MIDDLE"), v.fog == 1);
      b.fog_light = k.Segment(382, 72, r.Middle(), hud.Say("OPTION_FOG_LIGHT"), v.fog == 2);
      r.Next();
      // A negative renderer shows the tiling choice, otherwise the row picks the graphics engine.
      // Both fill engine_a and engine_b, so whoever handles a press must consult the renderer
      // value to know which setting is meant.
      if (v.renderer < 0) {
        k.Label(hud.Say("OPTION_TILING"), r.Middle());
        b.engine_a = k.Segment(332, 60, r.Middle(), hud.Say("OPTION_TILING_CPU"), v.tiling == 0);
        b.engine_b = k.Segment(394, 60, r.Middle(), hud.Say("OPTION_TILING_GPU"), v.tiling == 1);
      } else {
        k.Label(U"Motor gráfico", r.Middle());
        b.engine_a = k.Segment(332, 60, r.Middle(), U"Vulkan", v.renderer == 0);
        b.engine_b = k.Segment(394, 60, r.Middle(), U"OpenGL", v.renderer == 1);
      }
      // Shared by both variants of the row. It spans 222 to 322, to the left of the segments that
      // start at 332.
      b.apply_engine = k.Button(Box{k.X(222), r.Middle() - 16 * k.s, 100 * k.s, 32 * k.s},
                                hud.Say("OPTION_TILING_APPLY"));
      r.Next();
      k.Label(U"Modo noche", r.Middle());
      k.Toggle(400, r.Middle(), v.night, b.night_on, b.night_off);
      r.Next();
      k.Label(hud.Say("OPTION_FOV"), r.Middle());
      // The fraction covers 30 to 100 degrees, so 0.5 reads 65°.
      k.Slider(r.Middle(), v.fov, Degrees(std::lround(30 + 70 * std::clamp(v.fov, 0.0f, 1.0f))), b.fov);
      r.Next();
      break;
    }
    case 2: {
      Rows r(k, 37, 6);
      k.Label(hud.Say("OPTION_ALWAYS_SHOW_NAME"), r.Middle());
      k.Toggle(400, r.Middle(), v.always_show_name, b.always_show_name_on, b.always_show_name_off);
      r.Next();
      k.Label(hud.Say("OPTION_EFFECT"), r.Middle());
      k.Toggle(400, r.Middle(), v.show_damage, b.show_damage_on, b.show_damage_off);
      r.Next();
      k.Label(U"Contorno de nombres", r.Middle());
      k.Toggle(400, r.Middle(), v.outline, b.outline_on, b.outline_off);
      r.Next();
      k.Label(U"Iconos de efectos", r.Middle());
      k.Toggle(400, r.Middle(), v.affect_icons, b.affect_icons_on, b.affect_icons_off);
      r.Next();
      k.Label(U"Textura de nieve", r.Middle());
      // Two settings share this row: the left one has its label at 28 and toggle at 166, the right
      // one its label at 264 and toggle at 400. They count as one row, with a single Next.
      k.Put(kLabelFont, U"Marca de móvil", k.X(264), r.Middle(), kLabel);
      k.Toggle(166, r.Middle(), v.snow, b.snow_on, b.snow_off);
      k.Toggle(400, r.Middle(), v.mobile_mark, b.mobile_mark_on, b.mobile_mark_off);
      r.Next();
      k.FiveLevels("GRAPHICONOFF_DROP_ITEM_LEVEL", v.drop_level, r.Middle(), b.drop_level);
      r.Next();
      break;
    }
    case 3: {
      Rows r(k, 32, 7);
      k.FiveLevels("GRAPHICONOFF_EFFECT_LEVEL", v.effect_level, r.Middle(), b.effect_level);
      r.Next();
      k.FiveLevels("GRAPHICONOFF_PRIVATE_SHOP_LEVEL", v.shop_range, r.Middle(), b.shop_range);
      r.Next();
      k.Label(U"Antialiasing", r.Middle());
      // The position in the list is the stored value, so reordering the texts would change what
      // each setting means. The same holds for the resolution list below.
      const char32_t* aa[3] = {U"No", U"2x", U"4x"};
      for (int i = 0; i < 3; ++i) {
        b.antialias[size_t(i)] = k.Segment(270 + 62.0f * float(i), 60, r.Middle(), aa[i], v.antialias == i);
      }
      r.Next();
      k.Label(U"Resolución 3D", r.Middle());
      const char32_t* scales[4] = {U"50%", U"65%", U"80%", U"100%"};
      for (int i = 0; i < 4; ++i) {
        b.resolution[size_t(i)] =
            k.Segment(208 + 62.0f * float(i), 60, r.Middle(), scales[i], v.resolution == i);
      }
      r.Next();
      k.Label(U"Distancia de objetos", r.Middle());
      k.Slider(r.Middle(), v.object_distance, {}, b.object_distance);
      r.Next();
      k.Label(U"Árboles", r.Middle());
      k.Put(kLabelFont, U"Nubes", k.X(264), r.Middle(), kLabel);
      k.Toggle(166, r.Middle(), v.trees, b.trees_on, b.trees_off);
      k.Toggle(400, r.Middle(), v.clouds, b.clouds_on, b.clouds_off);
      r.Next();
      k.Label(hud.Say("GRAPHICONOFF_PET_STATUS"), r.Middle());
      k.Put(kLabelFont, hud.Say("GRAPHICONOFF_NPC_NAME_STATUS"), k.X(264), r.Middle(), kLabel);
      k.Toggle(166, r.Middle(), v.pets, b.pets_on, b.pets_off);
      k.Toggle(400, r.Middle(), v.npc_names, b.npc_names_on, b.npc_names_off);
      r.Next();
      break;
    }
    case 4: {
      Rows r(k, 37, 6);
      k.Label(hud.Say("OPTION_NAME_COLOR"), r.Middle());
      b.name_normal = k.Segment(272, 90, r.Middle(), hud.Say("OPTION_NAME_COLOR_NORMAL"), v.name_color == 0);
      b.name_empire = k.Segment(364, 90, r.Middle(), hud.Say("OPTION_NAME_COLOR_EMPIRE"), v.name_color == 1);
      r.Next();
      k.Label(hud.Say("OPTION_TARGET_BOARD"), r.Middle());
      // The "on" side of this toggle is showing the board, so board_show comes first; the classic
      // row lists the hide button first.
      k.Toggle(400, r.Middle(), v.target_board == 1, b.board_show, b.board_hide);
      r.Next();
      k.Label(hud.Say("OPTION_VIEW_CHAT"), r.Middle());
      k.Toggle(400, r.Middle(), v.view_chat, b.view_chat_on, b.view_chat_off);
      r.Next();
      k.Label(hud.Say("GAMEOPTION_COUNTRY_FLAG"), r.Middle());
      // A country below 1 means none was picked, and the button says it follows the language. It
      // ends at 390, just short of the flag toggle at 400.
      b.country = k.Button(Box{k.X(230), r.Middle() - 15 * k.s, 160 * k.s, 30 * k.s},
                           v.country < 1 ? std::u32string(U"País: según idioma") : v.country_name);
      k.Toggle(400, r.Middle(), v.country_flag, b.country_flag_on, b.country_flag_off);
      r.Next();
      // These two segments are independent switches, not a choice of one: both can be lit at once.
      // As with Toggle, a lit one fills its "off" box and an unlit one its "on" box.
      k.Label(U"Info de monstruos", r.Middle());
      (v.mob_level ? b.mob_level_off : b.mob_level_on) =
          k.Segment(272, 90, r.Middle(), U"Nivel", v.mob_level);
      (v.mob_aggressive ? b.mob_aggressive_off : b.mob_aggressive_on) =
          k.Segment(364, 90, r.Middle(), U"Agresivo", v.mob_aggressive);
      r.Next();
      k.Label(U"Cartas de misión", r.Middle());
      k.Toggle(400, r.Middle(), v.quest_letters, b.quest_letters_on, b.quest_letters_off);
      r.Next();
      break;
    }
    case 5: {
      const float s = k.s;
      // The grid of kinds counts as the second row, so the single Next below still draws a
      // separator beneath the first.
      Rows r(k, 37, 2);
      k.Label(hud.Say("AUTOMATIC_PICK_UP"), r.Middle());
      const std::u32string premium =
          v.premium_pickup ? U"Premium " + v.premium_left : U"Premium no activado";
      // Right-aligned to end at 392, so the remaining time can grow leftwards without touching the
      // toggle.
      k.Put(hud.clientFont, premium, k.X(392) - k.Width(hud.clientFont, premium), r.Middle(),
            v.premium_pickup ? kPremium : kNoPremium);
      // Bit 0 of pickup_mode is the main switch. Without premium a faded picture stands in the
      // toggle's place and neither box is written, so there is nothing to press.
      if (v.premium_pickup) {
        k.Toggle(400, r.Middle(), (v.pickup_mode & 1) != 0, b.pickup_on, b.pickup_off);
      } else {
        k.Picture("ui/hud/opt_toggle_off", Box{k.X(402), r.Middle() - 14 * s, 52 * s, 28 * s}, 0.4f);
      }
      r.Next();
      // From here positions count down from the row's top, not its middle, since the grid is
      // taller than one row.
      const float kindsTop = r.top;
      for (int i = 0; i < 18; ++i) {
        const Box box{k.X(28 + 86.0f * float(i % 5)), kindsTop + (2 + 31.0f * float(i / 5)) * s,
                      84 * s, 28 * s};
        const std::u32string label = hud.Say(kKinds[i]);
        if (v.premium_pickup) {
          // The kind bits are inverted, a set bit meaning "leave it", and they start at bit 1
          // because bit 0 is the main switch. A pickup_mode of 5 has the switch on and skips just
          // kind 1 (bit value 4), so a value of 1 picks up every kind.
          const bool picked = (v.pickup_mode & (1 << (i + 1))) == 0;
          hud.Nine(k.view, k.shaders,
                   hud.Icon(picked ? "ui/hud/opt_segment_active" : "ui/hud/opt_segment"), box,
                   0.125f, 0.3125f, 10 * s, 10 * s, 1);
          k.Centred(hud.clientFont, label, box, picked ? kBright : kSegmentOff);
          // Boxes are recorded in the premium case alone; otherwise the grid is drawn greyed out
          // and takes no presses.
          b.pickup_kind[size_t(i)] = box;
        } else {
          hud.Nine(k.view, k.shaders, hud.Icon("ui/hud/opt_segment"), box, 0.125f, 0.3125f, 10 * s,
                   10 * s, 1);
          k.Centred(hud.clientFont, label, box, kKindOff);
        }
      }
      // The fourth line of kinds ends at 2 + 93 + 28 = 123 units, so the note begins below it.
      const float note = kindsTop + 130 * s;
      k.Put(hud.clientFont,
            v.premium_pickup ? U"Lo marcado se recoge; lo demás se deja en el suelo."
                             : U"Necesitas el Auto Recoger Premium para usar esta opción.",
            k.X(28), note + 10 * s, v.premium_pickup ? kDim : kNoPremium);
      break;
    }
    case 6: {
      Rows r(k, 37, 5);
      k.Label(hud.Say("OPTION_PVPMODE"), r.Middle());
      const char* modes[4] = {"OPTION_PVPMODE_PEACE", "OPTION_PVPMODE_REVENGE",
                              "OPTION_PVPMODE_GUILD", "OPTION_PVPMODE_FREE"};
      // The same value-to-button mapping as the classic look: a pk_mode of 2 lights the fourth
      // segment, and unlisted values light the first.
      const int active = v.pk_mode == 1 ? 1 : v.pk_mode == 4 ? 2 : v.pk_mode == 2 ? 3 : 0;
      for (int i = 0; i < 4; ++i) {
        b.pvp[size_t(i)] = k.Segment(200 + 64.0f * float(i), 62, r.Middle(), hud.Say(modes[i]), i == active);
      }
      r.Next();
      for (int row = 0; row < 3; ++row) {
        for (int side = 0; side < 2; ++side) {
          // Flags run left to right, then down: row 1, side 1 is n = 3, tested with bit value 8.
          const int n = row * 2 + side;
          k.Put(kLabelFont, hud.Say("OPTION_BLOCK") + U" " + hud.Say(kBlocks[n]),
                side == 0 ? k.X(28) : k.X(264), r.Middle(), kLabel);
          Box& box = b.block[size_t(n)];
          // Each block flag has a single box that flips it, so the same box is passed for on and
          // off and Toggle fills it in either state.
          k.Toggle(side == 0 ? 166 : 402, r.Middle(), (v.block_mode & (1 << n)) != 0, box, box);
        }
        r.Next();
      }
      k.Label(hud.Say("OPTION_SALESTEXT"), r.Middle());
      k.Toggle(400, r.Middle(), v.sales_text, b.sales_text_on, b.sales_text_off);
      r.Next();
      break;
    }
    default:
      break;
  }
}

}  // namespace

void DrawKitOptions(Hud& hud, uint16_t view, const HudShaders& shaders, float W, float H,
                         const r6app::OptionsView& v, OptionsButtons& b) {
  Kit k{hud, view, shaders};
  // Set before Frame, which needs the unit to centre the window.
  k.s = KitUnit(H);
  if (v.page == 1) {
    KitMenu(k, W, H, b);
  } else if (v.page == 2 || v.page == 3) {
    const int first = v.page == 2 ? 0 : 4, last = v.page == 2 ? 3 : 6;
    // A tab left over from the other page falls back to this page's first: tab 5 on page 2 opens
    // tab 0.
    const int open = v.tab >= first && v.tab <= last ? v.tab : first;
    k.Frame(480, 320, W, H, hud.Say(v.page == 2 ? "SYSTEMOPTION_TITLE" : "GAMEOPTION_TITLE"),
            b.window, b.close);
    const float s = k.s;
    for (int t = first; t <= last; ++t) {
      // Places count from the page's first tab, so tab 5 on the game page stands second, at 126.
      // The box is still stored under the full tab number, and the other page's tab boxes stay
      // empty.
      const Box box{k.X(20 + 106.0f * float(t - first)), k.Y(40), 102 * s, 36 * s};
      hud.Nine(view, shaders, hud.Icon(t == open ? "ui/hud/opt_tab_active" : "ui/hud/opt_tab"), box,
               0.12f, 0, 12 * s, 0, 1);
      b.tab[size_t(t)] = box;
      const std::u32string title = kTabs[t];
      // A title wider than 90 units, the tab's 102 less 12 of margin, switches to the client font.
      const Hud::FontId font =
          k.Width(kTitleFont, title) > box.w - 12 * s ? hud.clientFont : kTitleFont;
      hud.TextCentred(font, hud.Tr(title), box.x + box.w / 2, box.y + box.h / 2 + 2 * s,
                      t == open ? kBright : kDim, false);
    }
    // The inner panel starts at 76, exactly where the tabs end, and is drawn before the rows so
    // that they lie on top of it.
    hud.Nine(view, shaders, hud.Icon("ui/hud/win_panel_thin"),
             Box{k.X(12), k.Y(76), 456 * s, 232 * s}, 0.25f, 0.25f, 8 * s, 8 * s, 1);
    KitTab(k, open, v, b);
  }
  hud.FlushText(view, shaders);
}

}  // namespace r6m
