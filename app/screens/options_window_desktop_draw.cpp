// The options window's desktop look: the system menu and the system options
// from their layouts, the automatic pick-up page in code; the game options
// page is in options_window_desktop_game_draw.cpp.
#include <algorithm>
#include <cmath>

#include "app/screens/options_window.h"
#include "app/screens/options_window_desktop_draw.h"
#include "ui/kit/translation.h"
#include "ui/layouts/layout_file.h"

namespace r6m {

namespace pc_options {

// Draws the desktop options window and records where it can be pressed. DrawPcOptions settles the
// page number, hands page 3 to DrawGameOptionsPage, and for the others calls PlaceWindow before
// the page's own function, which draws at the resulting corner and fills OptionsButtons. Sizes and
// offsets are design units multiplied by the painter's scale; window and screen positions are
// pixels. Each page function ends by flushing its text. PlaceWindow, Pair, Shown and KitButton
// also serve code outside this file.
Box PlaceWindow(const r6app::OptionsView& v, int page, float screenW, float screenH, float w, float h,
                float s) {
  // From here on the size is in pixels, like the screen and the saved position.
  w *= s;
  h *= s;
  const size_t i = size_t(page);
  float left = v.window_x[i] >= 0 ? v.window_x[i] : std::round((screenW - w) / 2);
  // Any negative saved value means no position. At scale 1 on a 1080-pixel screen, a window 565
  // high gets (1080 - 37 - 565) / 2 = 239.
  float top = v.window_y[i] >= 0 ? v.window_y[i] : std::round((screenH - 37 * s - h) / 2);
  // The inner max keeps the upper bound from falling below 0, which std::clamp doesn't allow; a
  // window larger than the screen ends up at 0.
  left = std::clamp(left, 0.0f, std::max(screenW - w, 0.0f));
  top = std::clamp(top, 0.0f, std::max(screenH - h, 0.0f));
  return Box{left, top, w, h};
}

void Pair(const LayoutBoxes& boxes, const char* on, const char* off, Box& onBox, Box& offBox) {
  // Both targets are overwritten, so a name the layout lacks clears its box rather than keeping an
  // old one.
  onBox = BoxNamed(boxes, on);
  offBox = BoxNamed(boxes, off);
}

std::u32string Shown(const Painter& p, const std::u32string& text) { return p.hud.Tr(text); }

Box KitButton(const Painter& p, const std::string& name, const std::u32string& label,
              bool active, bool disabled, float x, float y, Box* veil) {
  const Box box = p.hud.DrawSprite(p.view, p.shaders, "public/" + name + (active ? "_03" : "_01"),
                                   x, y, 1, 1);
  // Without a drawn picture there is no box to centre the label in, so the label is dropped as
  // well.
  if (box.w > 0) {
    p.hud.ClientText(Shown(p, label), box.x + box.w / 2, box.y + box.h / 2, true,
                     disabled ? kGreyed : kWhite);
  }
  // Callers store the result as the area to press, so the zero box is what makes a disabled button
  // inert. `veil` is written only on this path; an enabled button leaves it as it was.
  if (!disabled) return box;
  if (veil) *veil = box;
  return Box{};
}

}  // namespace pc_options

using namespace pc_options;

namespace {

// Page 1: the menu is the layout's, but for the problem report's button.
void DrawSystemMenu(const Painter& p, const Box& window, OptionsButtons& b) {
  const float left = window.x, top = window.y;
  const LayoutBoxes boxes =
      DrawLayout(p.hud, p.view, p.shaders, "systemdialog", left, top, LayoutState{});
  // Pairs a layout element with the member that receives its box, so another layout button needs
  // just one more row in the table.
  struct Lookup {
    const char* name;
    Box OptionsButtons::*field;
  };
  static constexpr Lookup kLookups[] = {
      {"help_button", &OptionsButtons::help},
      {"mall_button", &OptionsButtons::mall},
      {"change_channel_button", &OptionsButtons::change_channel},
      {"game_option_button", &OptionsButtons::game_options},
      {"change_button", &OptionsButtons::change_character},
      {"logout_button", &OptionsButtons::logout},
      {"exit_button", &OptionsButtons::exit},
      {"cancel_button", &OptionsButtons::cancel},
  };
  for (const Lookup& l : kLookups) b.*l.field = BoxNamed(boxes, l.name);
  // This button isn't looked up in the layout; its place is fixed in units from the window's
  // corner, so it has to be kept clear of the layout's own buttons by hand.
  b.report_problem = KitButton(p, "xlarge_button", AppText(U"Reportar un problema"), false,
                               false, left + 10 * p.s, top + 117 * p.s);
  p.hud.FlushText(p.view, p.shaders);
}

// Page 2: sliders and the rows below the layout's part are drawn in code.
void DrawSystemOptions(const Painter& p, const Box& window, const r6app::OptionsView& v,
                       OptionsButtons& b) {
  Hud& hud = p.hud;
  const float s = p.s, left = window.x, top = window.y;
  hud.ClientBoard(p.view, p.shaders, window, false, true);
  LayoutState state;
  // ClientBoard has already drawn the background, so the layout's own board is hidden. The title
  // bar and the volume sliders are skipped because they are drawn in code further down.
  state.hidden = {"board"};
  state.skipped = {"titlebar", "music_volume_controller", "sound_volume_controller",
                   "fog_level2"};
  state.texts["bgm_file"] =
      v.music_name.empty() ? hud.Say("OPTION_MUSIC_DEFAULT_THEMA") : v.music_name;
  state.down.insert(v.camera == 0 ? "camera_short" : "camera_long");
  state.down.insert(v.fog_on ? "fog_level0" : "fog_level1");
  state.texts["fog_level0"] = AppText(U"Sí");
  state.texts["fog_level1"] = AppText(U"No");
  state.down.insert(v.tiling != 0 ? "tiling_gpu" : "tiling_cpu");
  const LayoutBoxes boxes =
      DrawLayout(hud, p.view, p.shaders, "systemoptiondialog", left, top, state);
  // The bar is inset 8 units on both sides: 330 - 16 = 314. A change of the window's width in
  // kSizes has to be carried over here.
  b.close = hud.ClientTitleBar(p.view, p.shaders, left + 8 * s, top + 8 * s, 314,
                               Shown(p, hud.Say("SYSTEMOPTION_TITLE")));
  b.sound = hud.ClientSlider(p.view, p.shaders, left + 110 * s, top + 50 * s, v.sound);
  b.music = hud.ClientSlider(p.view, p.shaders, left + 110 * s, top + 75 * s, v.music);
  b.change_music = BoxNamed(boxes, "bgm_button");
  Pair(boxes, "camera_short", "camera_long", b.camera_short, b.camera_long);
  Pair(boxes, "fog_level0", "fog_level1", b.fog_dense, b.fog_middle);
  Pair(boxes, "tiling_cpu", "tiling_gpu", b.engine_a, b.engine_b);
  b.apply_engine = BoxNamed(boxes, "tiling_apply");

  // Twelve rows follow, 25 units apart, so the last starts at 215 + 11 * 25 = 490, within the
  // window's 565.
  float rowY = 215;
  // Captures rowY by reference, so a label lands on the current row; it must be called before rowY
  // is advanced.
  auto label = [&](const std::u32string& text) {
    hud.ClientText(Shown(p, text), left + 30 * s, top + (rowY + 10) * s, false, kWhite);
  };
  struct Level {
    const char* key;
    int value;
    // A reference into OptionsButtons: filling the row's boxes writes straight to the caller's
    // buttons.
    std::array<Box, 5>& boxes;
  };
  const Level levels[] = {{"GRAPHICONOFF_EFFECT_LEVEL", v.effect_level, b.effect_level},
                          {"GRAPHICONOFF_DROP_ITEM_LEVEL", v.drop_level, b.drop_level},
                          {"GRAPHICONOFF_PRIVATE_SHOP_LEVEL", v.shop_range, b.shop_range}};
  for (const Level& row : levels) {
    label(hud.Say(row.key));
    for (int k = 0; k < 5; ++k) {
      // Buttons 34 wide at a step of 36 leave a gap of 2; the fifth spans 279 to 313, inside the
      // width of 330.
      const Box box{left + (135 + 36 * float(k)) * s, top + rowY * s, 34 * s, 21 * s};
      // Values count from 0 and labels from 1, so a value of 0 lights the button "1".
      hud.DrawSpriteIn(p.view, p.shaders,
                       k == row.value ? "public/small_thin_button_03"
                                      : "public/small_thin_button_01",
                       box, 1);
      hud.ClientText(kLevels[k], box.x + box.w / 2, box.y + box.h / 2, true, kWhite);
      row.boxes[size_t(k)] = box;
    }
    rowY += 25;
  }
  struct OnOff {
    std::u32string label;
    bool value;
    Box& on;
    Box& off;
  };
  const OnOff switches[] = {
      {AppText(U"Contorno"), v.outline, b.outline_on, b.outline_off},
      {AppText(U"Modo noche"), v.night, b.night_on, b.night_off},
      {AppText(U"Iconos de efectos"), v.affect_icons, b.affect_icons_on, b.affect_icons_off},
      {hud.Say("GRAPHICONOFF_PET_STATUS"), v.pets, b.pets_on, b.pets_off},
      {hud.Say("GRAPHICONOFF_NPC_NAME_STATUS"), v.npc_names, b.npc_names_on, b.npc_names_off},
  };
  for (const OnOff& row : switches) {
    label(row.label);
    // The two buttons get opposite states, so one of them looks pressed whatever the value.
    row.on = KitButton(p, "small_button", hud.Say("OPTION_VIEW_CHAT_ON"), row.value, false,
                       left + 135 * s, top + rowY * s);
    row.off = KitButton(p, "small_button", hud.Say("OPTION_VIEW_CHAT_OFF"), !row.value, false,
                        left + 185 * s, top + rowY * s);
    rowY += 25;
  }
  static constexpr const char32_t* kAntialias[3] = {U"No", U"2x", U"4x"};
  label(AppText(U"Antialiasing"));
  for (int k = 0; k < 3; ++k) {
    b.antialias[size_t(k)] = KitButton(p, "small_button", AppText(kAntialias[k]),
                                       v.antialias == k, false, left + (135 + 50 * float(k)) * s,
                                       top + rowY * s);
  }
  rowY += 25;
  static constexpr const char32_t* kResolutions[4] = {U"50%", U"65%", U"80%", U"100%"};
  label(AppText(U"Resolución 3D"));
  for (int k = 0; k < 4; ++k) {
    // Four buttons use a step of 46 instead of 50, which puts the last at 273 rather than 285.
    b.resolution[size_t(k)] = KitButton(p, "small_button", kResolutions[k], v.resolution == k,
                                        false, left + (135 + 46 * float(k)) * s, top + rowY * s);
  }
  rowY += 25;
  label(AppText(U"Perspectiva"));
  b.fov = hud.ClientSlider(p.view, p.shaders, left + 135 * s, top + rowY * s, v.fov);
  rowY += 25;
  label(AppText(U"Distancia de objetos"));
  b.object_distance =
      hud.ClientSlider(p.view, p.shaders, left + 135 * s, top + rowY * s, v.object_distance);
  hud.FlushText(p.view, p.shaders);
}

// Page 4: the kinds the premium pick-up leaves on the ground.
void DrawPickupPage(const Painter& p, const Box& window, const r6app::OptionsView& v,
                    OptionsButtons& b) {
  Hud& hud = p.hud;
  const float s = p.s, left = window.x, top = window.y;
  hud.ClientBoard(p.view, p.shaders, window, false, true);
  b.close = hud.ClientTitleBar(p.view, p.shaders, left + 8 * s, top + 8 * s, 344,
                               Shown(p, hud.Say("AUTOMATIC_PICK_UP")));
  // Zeroed at the start, so an entry no disabled button fills keeps a width of 0 and is passed
  // over below.
  std::array<Box, 18> veils{};
  for (int j = 0; j < 18; ++j) {
    // A set bit means the kind is left on the ground, and bit 0 is the main switch, hence j + 1:
    // pickup_mode 2 sets bit 1 and leaves just the first button unpressed.
    const bool pickedUp = (uint32_t(v.pickup_mode) & (1u << (j + 1))) == 0;
    // Five to a row, by remainder and whole division: j = 7 is column 2, row 1, at 25 + 130 = 155
    // and 40 + 25 = 65 units.
    b.pickup_kind[size_t(j)] =
        KitButton(p, "middle_button", hud.Say(kKinds[j]), pickedUp, !v.premium_pickup,
                  left + (25 + 65 * float(j % 5)) * s, top + (40 + 25 * float(j / 5)) * s,
                  &veils[size_t(j)]);
  }
  // The greyed labels lie under the veil, so they are flushed first.
  if (!v.premium_pickup) {
    hud.FlushText(p.view, p.shaders);
    for (const Box& veil : veils) {
      if (veil.w > 0) hud.shapes.RoundRect(veil, 0, Paint{0x000000, 0.45f}, 0, Paint{0, 0});
    }
    // The veils are flushed here, before the notes below are queued, so those notes aren't
    // darkened.
    hud.shapes.Flush(p.view, p.shaders.shapesProgram);
  }
  if (v.premium_pickup) {
    hud.ClientText(Shown(p, U"Premium " + v.premium_left), left + 25 * s, top + 228 * s, false,
                   kPremiumOn);
  } else {
    hud.ClientText(Shown(p, AppText(U"Necesitas el Auto Recoger Premium para usar esta opción.")),
                   left + 25 * s, top + 228 * s, false, kPremiumOff);
  }
  hud.ClientText(Shown(p, AppText(U"Lo marcado se recoge; lo demás se deja en el suelo.")),
                 left + 25 * s, top + 248 * s, false, kNote);
  hud.FlushText(p.view, p.shaders);
}

}  // namespace

// Reduces any page value to 1 to 4, which makes the result fit to index the size table and to
// choose the page to draw; 0 or 7 gives 2.
int OptionsCornerPage(const r6app::OptionsView& v) {
  // Any page but the menu, the game options and the pick-up is the system options.
  return v.page == 1 || v.page == 3 || v.page == 4 ? v.page : 2;
}

void DrawPcOptions(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float h,
                   const r6app::OptionsView& v, OptionsButtons& b) {
  const Painter p{hud, view, shaders, hud.uiScale};
  const int page = OptionsCornerPage(v);
  // Page 3 places its own window and stores b.window itself, so it leaves before the common
  // placement.
  if (page == 3) {
    DrawGameOptionsPage(p, w, h, v, b);
    return;
  }
  // Design units, indexed by page number; row 0 just fills the slot, as OptionsCornerPage doesn't
  // return 0. Page 3 has returned by now and its size is given again in DrawGameOptionsPage, so a
  // change belongs there.
  static constexpr float kSizes[5][2] = {{0, 0}, {200, 318}, {330, 565}, {494, 401}, {360, 290}};
  // Has to come before the page functions: they receive b.window by reference together with `b`,
  // so they must not overwrite it while drawing.
  b.window = PlaceWindow(v, page, w, h, kSizes[page][0], kSizes[page][1], p.s);
  if (page == 1) DrawSystemMenu(p, b.window, b);
  if (page == 2) DrawSystemOptions(p, b.window, v, b);
  if (page == 4) DrawPickupPage(p, b.window, v, b);
}

}  // namespace r6m
