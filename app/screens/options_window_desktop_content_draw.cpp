// The contents of the desktop game options' categories: each a layout with
// the options' state set on it, and the rows some of them draw in code.
#include <string>

#include "app/screens/options_window_desktop_draw.h"
#include "ui/kit/translation.h"

namespace r6m::pc_options {

namespace {

// Draws what one category of the tabbed options page holds and collects the boxes that can be
// pressed. DrawCategory builds a Page for the call and hands it to one category function. Apart
// from GraphicsAdvanced, which places its rows entirely in code, these functions fill the page's
// LayoutState from the options, call Draw, and copy the named boxes it returns into
// OptionsButtons. The state has to be complete before Draw, because that call is where it is read.
// Rows drawn in code use design units from the scrolled top and are left out when they don't fit
// the clip area.
constexpr const char* kBlockNames[6] = {"block_exchange_button", "block_party_button",
                                        "block_guild_button",    "block_whisper_button",
                                        "block_friend_button",   "block_party_request_button"};
// The order is tied to pickup_mode: entry k belongs to bit k + 1, as bit 0 is the main switch.
// "pick_up_shield" is entry 2, so it is tested with bit 3, value 8. The same index picks the box
// in OptionsButtons::pickup_kind.
constexpr const char* kKindNames[18] = {
    "pick_up_weapons",   "pick_up_armors",  "pick_up_shield",   "pick_up_ring",
    "pick_up_helmets",   "pick_up_bracelets", "pick_up_necklace", "pick_up_earrings",
    "pick_up_costume",   "pick_up_petnmount", "pick_up_sash",     "pick_up_talisman",
    "pick_up_books",     "pick_up_stones",  "pick_up_quol",     "pick_up_chests",
    "pick_up_foots",     "pick_up_belt"};
// Entry k belongs to bit k of pickup_rarities, with no switch bit in front: "rarity_rare" is entry
// 2, value 4. The spelling is a lookup key for the layout's elements, so it can't be changed here
// alone.
constexpr const char* kRarities[6] = {"rarity_normal", "rarity_uncommun", "rarity_rare",
                                      "rarity_epic",   "rarity_relic",    "rarity_legendary"};
// Indexed by shop_range, where a higher value is a shorter distance: 0 reads 100 m and 4 reads 10
// m.
constexpr const char32_t* kShopRanges[5] = {U"100 m", U"60 m", U"40 m", U"20 m", U"10 m"};

// One category's drawing: its painter, area and the layout state it fills.
struct Page {
  // The painter and the area are held by reference, so a Page must not outlive the call that
  // supplied them.
  const Painter& p;
  const Content& a;
  LayoutState state;

  Page(const Painter& painter, const Content& area) : p(painter), a(area) {
    // The layout gets the same clip edges that Inside tests, so elements from the layout and rows
    // from code share one visible band.
    state.clipTop = area.clipTop;
    state.clipBottom = area.clipBottom;
  }
  LayoutBoxes Draw(const std::string& layout) const {
    return DrawLayout(p.hud, p.view, p.shaders, layout, a.cx, a.top, state);
  }
  // Puts one element of a two-way choice down. The parameter `a` hides the area member of the same
  // name here; both parameters are element names.
  void Down(bool first, const char* a, const char* b) { state.down.insert(first ? a : b); }
  // Whether the rows from `from` to `to` (design units) lie inside the area.
  bool Inside(float from, float to) const {
    // The half pixel absorbs rounding from the scale, so a row flush with an edge still counts as
    // inside. At scale 1, unscrolled, with a band of 324 pixels, a row from 300 to 324 passes and
    // one from 301 to 325 doesn't.
    return a.top + from * p.s >= a.clipTop - 0.5f && a.top + to * p.s <= a.clipBottom + 0.5f;
  }
  void Text(const std::u32string& text, float x, float y, bool centred, uint32_t colour) const {
    p.hud.ClientText(Shown(p, text), x, y, centred, colour);
  }
  // A section title at the content row `rowY`.
  void Title(const std::u32string& label, float rowY) const {
    if (!Inside(rowY, rowY + 23)) return;
    p.hud.DrawSprite(p.view, p.shaders, "game/gameoption/option_title", a.cx,
                     a.top + rowY * p.s, 1, 1);
    Text(label, a.cx + 5 * p.s, a.top + (rowY + 11) * p.s, false, kWhite);
  }
  // A titled row of radio choices; a choice outside the area keeps a zero box.
  template <size_t N>
  void Radio(const std::u32string& label, const std::u32string (&choices)[N], int value,
             const std::array<Box*, N>& fields, float step, float& rowY) const {
    // The title has its own visibility test, so it can show while its choices are cut off, and the
    // other way round.
    Title(label, rowY);
    // The choices share one band, 20 units high, drawn whole or not at all.
    const bool shown = Inside(rowY + 33, rowY + 53);
    const float y = a.top + (rowY + 33) * p.s;
    for (size_t i = 0; shown && i < N; ++i) {
      // With a step of 50, the third choice's picture starts at 17 + 100 = 117 units and its label
      // at 142. The stored box is the picture's; the label isn't added to it. A value outside 0 to
      // N - 1 leaves every choice unselected.
      const float x = a.cx + (17 + step * float(i)) * p.s;
      *fields[i] = p.hud.DrawSprite(
          p.view, p.shaders,
          int(i) == value ? "game/gameoption/radio_selected" : "game/gameoption/radio_unselected",
          x, y, 1, 1);
      Text(choices[i], x + 25 * p.s, y + 10 * p.s, false, kWhite);
    }
    // The row advances even when nothing was drawn, so later rows keep their places while
    // scrolling. DrawGameOptionsPage counts seven rows of 65 units for the advanced category's
    // height, so both numbers have to change together.
    rowY += 65;
  }
  // A code-drawn button stretched into `box`: the hover picture when hot or
  // when it is the current choice.
  Box Button(const std::u32string& label, float x, float y, float w, bool current) const {
    // The position is already in pixels, while the width is in design units and scaled here.
    const Box box{x, y, w * p.s, 25 * p.s};
    const bool lit = current || p.hud.IsHot(box);
    p.hud.DrawSpriteIn(p.view, p.shaders,
                       lit ? "game/gameoption/category_1" : "game/gameoption/category_0", box, 1);
    Text(label, box.x + box.w / 2, box.y + box.h / 2, true, current ? kCurrent : kWhite);
    return box;
  }
};

// A toggle's one box goes where a press sets the other value: [0] turns it
// on, [1] off.
void Toggle(const LayoutBoxes& boxes, const char* name, bool value, Box& on, Box& off) {
  (value ? off : on) = BoxNamed(boxes, name);
}

// Sets the state, draws the layout, then adds the country and interface rows beneath it. Those
// rows end at 685 units; DrawGameOptionsPage keeps this category at least 693 high, 8 more, so a
// longer list here needs a larger minimum there or it can't be scrolled into view.
void GameGeneral(Page& g, const r6app::OptionsView& v, OptionsButtons& b) {
  const float s = g.p.s;
  // The mode values aren't consecutive: 1, 2 and 4 have a button each, and any other value, such
  // as 0 or 3, shows peace.
  const char* pvp = v.pk_mode == 1   ? "pvp_revenge"
                    : v.pk_mode == 4 ? "pvp_guild"
                    : v.pk_mode == 2 ? "pvp_free"
                                     : "pvp_peace";
  g.state.down.insert(pvp);
  for (int i = 0; i < 6; ++i) {
    // Each bit is independent, so several buttons can be down: block_mode 5 sets bits 0 and 2, the
    // exchange and guild buttons.
    if (uint32_t(v.block_mode) & (1u << i)) g.state.down.insert(kBlockNames[i]);
  }
  g.Down(v.quest_letters, "show_letter", "hide_letter");
  g.Down(v.view_chat, "view_chat_on_button", "view_chat_off_button");
  g.Down(v.country_flag, "country_flag_on", "country_flag_off");
  g.Down(v.name_color != 0, "name_color_empire", "name_color_normal");
  g.Down(v.target_board != 0, "target_board_view", "target_board_no_view");
  if (v.mob_level) g.state.down.insert("show_mob_level_button");
  if (v.mob_aggressive) g.state.down.insert("show_mob_AI_flag_button");
  const LayoutBoxes boxes = g.Draw("game_option_0_0");
  // This order is the index into b.pvp, not the pk_mode value: guild is index 2 but mode 4, free
  // is index 3 but mode 2.
  static constexpr const char* kPvp[4] = {"pvp_peace", "pvp_revenge", "pvp_guild", "pvp_free"};
  for (size_t i = 0; i < 4; ++i) b.pvp[i] = BoxNamed(boxes, kPvp[i]);
  for (size_t i = 0; i < 6; ++i) b.block[i] = BoxNamed(boxes, kBlockNames[i]);
  Pair(boxes, "show_letter", "hide_letter", b.quest_letters_on, b.quest_letters_off);
  Pair(boxes, "view_chat_on_button", "view_chat_off_button", b.view_chat_on, b.view_chat_off);
  Pair(boxes, "country_flag_on", "country_flag_off", b.country_flag_on, b.country_flag_off);

  // The rows below the layout, each drawn whole or not at all.
  const float cx = g.a.cx, top = g.a.top;
  g.Title(AppText(U"País"), 540);
  if (g.Inside(565, 579)) {
    // A country below 1 means none is chosen, and the text says it follows the language. The
    // centre 93.5 is 17 + 153 / 2, the middle of the button below.
    g.Text(v.country < 1 ? AppText(U"Según idioma") : v.country_name, cx + 93.5f * s,
           top + 573 * s, true, kWhite);
  }
  if (g.Inside(590, 615)) {
    b.country = g.Button(AppText(U"Cambiar país"), cx + 17 * s, top + 590 * s, 153, false);
  }
  g.Title(AppText(U"Interfaz"), 630);
  if (g.Inside(660, 685)) {
    b.look_classic = g.Button(AppText(U"Clásica"), cx + 17 * s, top + 660 * s, 76, !v.new_look);
    b.look_new = g.Button(AppText(U"Nueva"), cx + 97 * s, top + 660 * s, 76, v.new_look);
  }
  Pair(boxes, "name_color_normal", "name_color_empire", b.name_normal, b.name_empire);
  Pair(boxes, "target_board_no_view", "target_board_view", b.board_hide, b.board_show);
  // Each of these has a single element for both states. With mob_level true its box goes to
  // mob_level_off, and mob_level_on is left as it came in.
  Toggle(boxes, "show_mob_level_button", v.mob_level, b.mob_level_on, b.mob_level_off);
  Toggle(boxes, "show_mob_AI_flag_button", v.mob_aggressive, b.mob_aggressive_on,
         b.mob_aggressive_off);
}

void GamePickup(Page& g, const r6app::OptionsView& v, OptionsButtons& b) {
  const uint32_t mode = uint32_t(v.pickup_mode), rarities = uint32_t(v.pickup_rarities);
  g.Down((mode & 1) != 0, "pick_up_button_activate", "pick_up_button_deactivate");
  for (int k = 0; k < 18; ++k) {
    // The kind bits are inverted: a set bit lifts the button. With pickup_mode 9, bit 0 puts the
    // activate button down and bit 3 lifts "pick_up_shield", while the other 17 kinds stay down.
    if (!(mode & (1u << (k + 1)))) g.state.down.insert(kKindNames[k]);
  }
  for (int k = 0; k < 6; ++k) {
    if (!(rarities & (1u << k))) g.state.down.insert(kRarities[k]);
  }
  g.state.skipped.insert("filter_rarity_window");
  if (v.premium_pickup) g.state.texts["pickup_premium_text_1"] = U"Premium " + v.premium_left;
  const LayoutBoxes boxes = g.Draw("game_option_0_1");
  // Without the premium pick-up the page shows its state but offers no press.
  if (!v.premium_pickup) return;
  const Box image = BoxNamed(boxes, "pickup_premimum_image");
  // BoxNamed yields a zero box for an element the layout lacks, and the picture is then left out.
  if (image.w > 0) {
    const float whole[4] = {0, 0, 1, 1};
    g.p.hud.Image(g.p.view, g.p.shaders, g.p.hud.Icon("ui/gameoption/pickup/activated"), image,
                  whole, 1, false);
  }
  Pair(boxes, "pick_up_button_activate", "pick_up_button_deactivate", b.pickup_on, b.pickup_off);
  for (size_t k = 0; k < 18; ++k) b.pickup_kind[k] = BoxNamed(boxes, kKindNames[k]);
  for (size_t k = 0; k < 6; ++k) b.pickup_rarity[k] = BoxNamed(boxes, kRarities[k]);
}

void GraphicsGeneral(Page& g, const r6app::OptionsView& v, OptionsButtons& b) {
  g.state.skipped = {"windows_message_window", "fog_level2"};
  g.Down(v.show_damage, "show_damage_on_button", "show_damage_off_button");
  g.Down(v.camera == 0, "camera_short", "camera_long");
  // Fog is a plain on/off here, carried by the first two level buttons; the third is skipped and
  // the two labels are replaced by yes and no.
  g.Down(v.fog_on, "fog_level0", "fog_level1");
  g.Down(v.night, "nightmode_on", "nightmode_off");
  g.state.texts["fog_level0"] = AppText(U"Sí");
  g.state.texts["fog_level1"] = AppText(U"No");
  const LayoutBoxes boxes = g.Draw("game_option_1_0");
  Pair(boxes, "show_damage_on_button", "show_damage_off_button", b.show_damage_on,
       b.show_damage_off);
  Pair(boxes, "camera_short", "camera_long", b.camera_short, b.camera_long);
  Pair(boxes, "nightmode_on", "nightmode_off", b.night_on, b.night_off);
  Pair(boxes, "fog_level0", "fog_level1", b.fog_dense, b.fog_middle);
}

void GraphicsInterface(Page& g, const r6app::OptionsView& v, OptionsButtons& b) {
  g.Down(v.sales_text, "salestext_on_button", "salestext_off_button");
  // Down means hidden for trees and clouds, the reverse of the mob buttons. Toggle still goes by
  // the value, so visible trees put the box in trees_off.
  if (!v.trees) g.state.down.insert("vsble0");
  if (!v.clouds) g.state.down.insert("vsble1");
  g.Down(v.snow, "show_snow_button", "hide_snow_button");
  g.state.texts["vsble0"] = U"Árboles";
  g.state.texts["vsble1"] = U"Nubes";
  const LayoutBoxes boxes = g.Draw("game_option_1_1");
  Pair(boxes, "salestext_on_button", "salestext_off_button", b.sales_text_on, b.sales_text_off);
  Toggle(boxes, "vsble0", v.trees, b.trees_on, b.trees_off);
  Toggle(boxes, "vsble1", v.clouds, b.clouds_on, b.clouds_off);
  Pair(boxes, "show_snow_button", "hide_snow_button", b.snow_on, b.snow_off);
}

// A slider at a layout element's corner, only when the layout has it.
Box SliderAt(const Page& g, const LayoutBoxes& boxes, const char* name, float value,
             bool widthCounts) {
  const Box at = BoxNamed(boxes, name);
  // A missing element comes back as a zero box, so a positive x serves as the sign that it exists.
  // With widthCounts, an element at x 0 or further left is accepted too if it has a width. The box
  // returned is the slider's, not the element's.
  if (!(at.x > 0 || (widthCounts && at.w > 0))) return Box{};
  return g.p.hud.ClientSlider(g.p.view, g.p.shaders, at.x, at.y, value);
}

void GraphicsPerformance(Page& g, const r6app::OptionsView& v, OptionsButtons& b) {
  g.state.skipped.insert("MountTitle");
  // These move up into the place of the skipped section.
  for (const char* name : {"npcName", "npcName_title_img", "npcNameTitleText", "npcName_on",
                           "npcName_off", "object_distance_window", "object_distance_title_img",
                           "title_object_distance", "object_distance_controller"}) {
    // Each element of the moved sections needs its name in the list, or it would stay 65 units
    // below its neighbours.
    g.state.offsets[name] = LayoutOffset{0, -65};
  }
  g.Down(v.always_show_name, "always_show_name_on_button", "always_show_name_off_button");
  g.Down(v.outline, "outline_on_button", "outline_off_button");
  g.Down(v.affect_icons, "show_affect_icons", "hide_affect_icons");
  // The value is part of the element's name: level 3 puts "effect_level3" down, whose label, set
  // below, reads "4".
  g.state.down.insert("effect_level" + std::to_string(v.effect_level));
  g.state.down.insert("bazaar" + std::to_string(v.shop_range));
  g.Down(v.pets, "pet_on", "pet_off");
  g.Down(v.npc_names, "npcName_on", "npcName_off");
  for (int l = 0; l < 5; ++l) {
    g.state.texts["effect_level" + std::to_string(l)] = kLevels[l];
    g.state.texts["bazaar" + std::to_string(l)] = kShopRanges[l];
  }
  const LayoutBoxes boxes = g.Draw("game_option_1_2");
  Pair(boxes, "always_show_name_on_button", "always_show_name_off_button",
       b.always_show_name_on, b.always_show_name_off);
  Pair(boxes, "outline_on_button", "outline_off_button", b.outline_on, b.outline_off);
  Pair(boxes, "show_affect_icons", "hide_affect_icons", b.affect_icons_on, b.affect_icons_off);
  Pair(boxes, "pet_on", "pet_off", b.pets_on, b.pets_off);
  Pair(boxes, "npcName_on", "npcName_off", b.npc_names_on, b.npc_names_off);
  for (size_t m = 0; m < 5; ++m) {
    b.effect_level[m] = BoxNamed(boxes, "effect_level" + std::to_string(m));
    b.shop_range[m] = BoxNamed(boxes, "bazaar" + std::to_string(m));
  }
  b.fov = SliderAt(g, boxes, "perspective_controller", v.fov, true);
  b.object_distance = SliderAt(g, boxes, "object_distance_controller", v.object_distance, true);
}

void GraphicsAdvanced(Page& g, const r6app::OptionsView& v, OptionsButtons& b) {
  Hud& hud = g.p.hud;
  const float s = g.p.s;
  float rowY = 0;
  // Radio takes N from the list of texts. A shorter list of box pointers would still compile, with
  // null for the rest, and Radio would write through them, so the two lists must match in length.
  g.Radio(AppText(U"Gráficos"), {AppText(U"Clásicos"), AppText(U"Nuevos")},
          v.new_graphics ? 1 : 0, {&b.graphics_classic, &b.graphics_new}, 90, rowY);
  g.Radio(U"Antialiasing", {U"No", U"2x", U"4x"}, v.antialias,
          {&b.antialias[0], &b.antialias[1], &b.antialias[2]}, 65, rowY);
  g.Radio(AppText(U"Sombra del objetivo"), {U"1", U"2", U"3", U"4"}, v.shadows,
          {&b.shadows[0], &b.shadows[1], &b.shadows[2], &b.shadows[3]}, 50, rowY);
  static constexpr const char32_t* kShadowHints[4] = {
      U"Sin sombra", U"Sombra de fondo", U"Sombra de fondo y sombra de jugador",
      U"Sombra para todos los objetivos"};
  for (size_t i = 0; i < 4; ++i) {
    const Box& box = b.shadows[i];
    // A zero box means the row was outside the area and has nothing to hover over.
    if (!(box.w > 0)) continue;
    // The hover zone is widened to 45 units to take in the label, and stays below the step of 50
    // so that neighbouring zones don't overlap.
    if (BoxHolds(Box{box.x, box.y, 45 * s, box.h}, hud.pointerX, hud.pointerY)) {
      // The choices lie 33 units below the row's start, so 22 units higher is 11, the height of
      // the title's text: the hint appears on the title's line, to its right.
      g.Text(AppText(kShadowHints[i]), g.a.cx + 110 * s, box.y - 22 * s, false, kHint);
    }
  }
  g.Radio(AppText(U"Calidad de sombras"), {AppText(U"Baja"), AppText(U"Media"), AppText(U"Alta")},
          v.shadow_quality, {&b.shadow_quality[0], &b.shadow_quality[1], &b.shadow_quality[2]},
          65, rowY);
  g.Radio(U"Resolución 3D", {U"50%", U"65%", U"80%", U"100%"}, v.resolution,
          {&b.resolution[0], &b.resolution[1], &b.resolution[2], &b.resolution[3]}, 65, rowY);
  g.Radio(hud.Say("GRAPHICONOFF_DROP_ITEM_LEVEL"), {U"1", U"2", U"3", U"4", U"5"}, v.drop_level,
          {&b.drop_level[0], &b.drop_level[1], &b.drop_level[2], &b.drop_level[3],
           &b.drop_level[4]},
          50, rowY);
  // Yes is the first choice, so on maps to 0, unlike the graphics row, where on is 1.
  g.Radio(U"Marca de móvil", {AppText(U"Sí"), AppText(U"No")}, v.mobile_mark ? 0 : 1,
          {&b.mobile_mark_on, &b.mobile_mark_off}, 65, rowY);
  g.Title(AppText(U"Sensibilidad de la cámara"), rowY);
  const float y = g.a.top + (rowY + 40) * s;
  // The slider counts as 12 units high and must fit whole. After seven rows rowY is 455, so it
  // spans 495 to 507: out of view unscrolled, but at the full scroll of 515 - 324 = 191 it sits at
  // 304 to 316.
  if (y >= g.a.cy && g.a.top + (rowY + 52) * s <= g.a.cy + 324 * s) {
    b.camera_sens = hud.ClientSlider(g.p.view, g.p.shaders, g.a.cx + 67 * s, y, v.camera_sens);
  }
}

void SoundGeneral(Page& g, const r6app::OptionsView& v, OptionsButtons& b) {
  g.state.texts["bgm_file"] =
      v.music_name.empty() ? g.p.hud.Say("OPTION_MUSIC_DEFAULT_THEMA") : v.music_name;
  const LayoutBoxes boxes = g.Draw("game_option_2_0");
  // Passing false makes a positive x the one accepted sign that the layout has the volume
  // elements.
  b.sound = SliderAt(g, boxes, "sound_volume_controller", v.sound, false);
  b.music = SliderAt(g, boxes, "music_volume_controller", v.music, false);
  b.change_music = BoxNamed(boxes, "bgm_button");
}

}  // namespace

void DrawCategory(const Painter& p, int tab, int c, const Content& area, const r6app::OptionsView& v,
                  OptionsButtons& b) {
  // A fresh Page per call starts with an empty state, so nothing set for one category leaks into
  // the next drawing.
  Page g(p, area);
  // The tab is the raw value: below 1 is the game, 1 the graphics, and anything else the sound,
  // which ignores `c`. A category without a match draws nothing and leaves the buttons untouched.
  if (tab < 1) {
    if (c == 0) GameGeneral(g, v, b);
    if (c == 1) GamePickup(g, v, b);
  } else if (tab == 1) {
    if (c == 0) GraphicsGeneral(g, v, b);
    if (c == 1) GraphicsInterface(g, v, b);
    if (c == 2) GraphicsPerformance(g, v, b);
    if (c == 3) GraphicsAdvanced(g, v, b);
  } else {
    SoundGeneral(g, v, b);
  }
}

}  // namespace r6m::pc_options
