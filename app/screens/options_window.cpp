// The in-game options window: its presses, the country chooser and saving.
#include "app/screens/options_window.h"

#include <algorithm>
#include <initializer_list>

#include "app/hud/game_menu.h"
#include "app/audio/music_player.h"
#include "app/files/asset_reader.h"
#include "app/files/settings.h"
#include "app/hud/held_presses.h"
#include "app/hud/wheel_rows.h"
#include "app/hud/press.h"
#include "app/hud/typing_line.h"
#include "app/hud/window_context.h"
#include "app/hud/window_requests.h"
#include "app/screens/countries.h"
#include "app/screens/screens.h"
#include "base/log.h"
#include "net/world_records.h"
#include "ui/kit/text_codec.h"
#include "ui/layouts/look_chooser.h"

namespace r6m {

namespace {

// The PvP mode numbers of the four PvP buttons: peace, revenge, guild, free.
constexpr int Modes[4] = {0, 1, 4, 2};
constexpr uint32_t kInfoColour = 0xFFC8C8;

// Index of the box among `boxes` (of the same control), -1 when absent.
template <size_t N>
int IndexIn(const std::array<r6m::Box, N>& boxes, const r6m::Box& box) {
  // The first match wins, and boxes are compared by SameBox rather than by address, so a copied
  // box still finds its control.
  for (size_t i = 0; i < N; ++i) {
    if (r6m::SameBox(boxes[i], box)) return int(i);
  }
  return -1;
}

}  // namespace

// Runs in two parts: the else-if chain performs at most one action, then the separate tests below
// it handle levels, graphics, pick-up bits, fog, PvP and blocking. The file is written at the end
// whatever was pressed, so a slider's release press is saved here too. The context's settings must
// be set, as they are used without a test.
void PressOption(Screens& s, const r6m::WindowContext& c, const r6m::Box& box,
                 const r6net::Entity& player) {
  r6app::OptionsView& o = c.settings->options;
  const r6m::OptionsButtons& b = s.optionsButtons;
  auto is = [&](const r6m::Box& candidate) { return r6m::SameBox(candidate, box); };
  auto chat = [&](const std::string& line) { r6m::SendCommand(c, line); };
  auto info = [&](const std::u32string& text) { r6m::PushNotice(c, text, kInfoColour, c.now); };

  r6m::UiSound(c, "click");

  // One action: the first box that matches.
  struct Pair {
    const r6m::Box& on;
    const r6m::Box& off;
    bool& field;
  };
  // Each entry refers to the option itself, not a copy, so writing `field` changes the settings
  // and its address tells the loop below which option it is.
  const Pair pairs[] = {
      {b.view_chat_on, b.view_chat_off, o.view_chat},
      {b.always_show_name_on, b.always_show_name_off, o.always_show_name},
      {b.show_damage_on, b.show_damage_off, o.show_damage},
      {b.sales_text_on, b.sales_text_off, o.sales_text},
      {b.quest_letters_on, b.quest_letters_off, o.quest_letters},
      {b.country_flag_on, b.country_flag_off, o.country_flag},
      {b.mob_level_on, b.mob_level_off, o.mob_level},
      {b.mob_aggressive_on, b.mob_aggressive_off, o.mob_aggressive},
      {b.camera_return_on, b.camera_return_off, o.camera_return},
      {b.night_on, b.night_off, o.night},
      {b.trees_on, b.trees_off, o.trees},
      {b.clouds_on, b.clouds_off, o.clouds},
      {b.snow_on, b.snow_off, o.snow},
      {b.mobile_mark_on, b.mobile_mark_off, o.mobile_mark},
      {b.outline_on, b.outline_off, o.outline},
      {b.affect_icons_on, b.affect_icons_off, o.affect_icons},
      {b.pets_on, b.pets_off, o.pets},
      {b.npc_names_on, b.npc_names_off, o.npc_names},
  };
  int g = -1, t = -1;
  if (is(b.close)) {
    // The pick-up page (4) is opened from the game options, so closing it goes back to page 3;
    // from the other pages the window closes.
    o.page = o.page == 4 ? 3 : 0;
  } else if (is(b.cancel)) {
    o.page = 0;
  } else if (is(b.change_channel)) {
    o.page = 0;
    r6m::Request(c, r6m::kRequestOpenChannelList);
  } else if (is(b.pickup_settings)) {
    o.page = 4;
  } else if ((g = IndexIn(b.pickup_group, box)) >= 0) {
    // A group acts as one switch: if any of its kinds is on, all go off, otherwise all go on. Kind
    // k is bit k + 1, because bit 0 is the pick-up switch itself. Group 2 holds kinds 3, 5, 6, 7
    // and 11, so its bits are 16 + 64 + 128 + 256 + 4096 = 4560.
    const std::vector<int> kinds = r6m::PickupGroupKinds(g);
    bool anyLeft = false;
    int bits = 0;
    for (int kind : kinds) {
      bits |= 1 << (kind + 1);
      if (o.pickup_mode & (1 << (kind + 1))) anyLeft = true;
    }
    o.pickup_mode = anyLeft ? o.pickup_mode & ~bits : o.pickup_mode | bits;
    SendPickupMode(c);
  } else if (is(b.system_options)) {
    // Page and tab are set together, because tabs 0 to 3 belong to page 2 and the later ones to
    // page 3; the tab branch below keeps the same rule.
    o.page = 2;
    o.tab = 0;
  } else if (is(b.game_options)) {
    o.page = 3;
    o.tab = 4;
    o.scroll = 0;
  } else if ((t = IndexIn(b.pc_tab, box)) >= 0) {
    // A new tab starts at its first category and at the top, since the old category and scroll
    // offset belong to the previous tab's content.
    o.pc_tab = t;
    o.pc_category = 0;
    o.scroll = 0;
  } else if ((t = IndexIn(b.pc_category, box)) >= 0) {
    o.pc_category = t;
    o.scroll = 0;
  } else if ((t = IndexIn(b.tab, box)) >= 0) {
    o.tab = t;
    o.page = t <= 3 ? 2 : 3;
  } else if (is(b.mall)) {
    o.page = 0;
    r6m::Request(c, r6m::kRequestOpenMenuByKey, r6m::kMenuItemShopCatalog);
  } else if (is(b.change_character)) {
    o.page = 0;
    s.leaving_to_select = true;
    chat("/phase_select");
  } else if (is(b.logout)) {
    o.page = 0;
    s.logging_out = true;
    chat("/logout");
  } else if (is(b.exit)) {
    o.page = 0;
    chat("/quit");
  } else if (is(b.change_music)) {
    OpenMusicList(s, c);
  } else if (is(b.help)) {
    o.page = 0;
    s.help_open = true;
  } else if (is(b.report_problem)) {
    o.page = 0;
    r6m::Request(c, r6m::kRequestStartReport);
  } else if (is(b.camera_short) || is(b.camera_long)) {
    o.camera = is(b.camera_long) ? 1 : 0;
  } else if (is(b.engine_a) || is(b.engine_b)) {
    (o.renderer >= 0 ? o.renderer : o.tiling) = is(b.engine_b) ? 1 : 0;
  } else if (is(b.apply_engine)) {
    // This platform runs one engine (renderer < 0): there is no choice to write.
  } else if (is(b.name_normal) || is(b.name_empire)) {
    o.name_color = is(b.name_empire) ? 1 : 0;
  } else if (is(b.board_hide) || is(b.board_show)) {
    o.target_board = is(b.board_show) ? 1 : 0;
  } else if (is(b.look_classic) || is(b.look_new)) {
    o.new_look = is(b.look_new);
    r6m::SetNewLook(o.new_look);
  } else if (is(b.country)) {
    OpenCountryList(s, c, "");
  } else if (is(b.pickup_on)) {
    // Bit 0 switches automatic pick-up on or off and leaves the chosen kinds in the higher bits
    // untouched.
    o.pickup_mode |= 1;
    SendPickupMode(c);
  } else if (is(b.pickup_off)) {
    o.pickup_mode &= ~1;
    SendPickupMode(c);
  } else {
    for (const Pair& pair : pairs) {
      // A box in neither half of a pair is passed over; at the first hit the option becomes true
      // for the `on` box and false for the `off` box. Snow, night and camera return also need a
      // request, as the stored value alone does not tell the world about the change.
      if (!is(pair.on) && !is(pair.off)) continue;
      pair.field = is(pair.on);
      if (&pair.field == &o.snow) r6m::Request(c, r6m::kRequestApplySnow);
      if (&pair.field == &o.night) r6m::Request(c, r6m::kRequestLoadEnvironment);
      if (&pair.field == &o.camera_return) r6m::Request(c, r6m::kRequestCameraReturn);
      break;
    }
  }

  // Independent of the chain: levels and graphics choices.
  int i = -1;
  if ((i = IndexIn(b.drop_level, box)) >= 0) o.drop_level = i;
  if ((i = IndexIn(b.effect_level, box)) >= 0) o.effect_level = i;
  if ((i = IndexIn(b.shop_range, box)) >= 0) o.shop_range = i;
  if ((i = IndexIn(b.antialias, box)) >= 0) o.antialias = i;
  if ((i = IndexIn(b.shadows, box)) >= 0) o.shadows = i;
  if ((i = IndexIn(b.shadow_quality, box)) >= 0) o.shadow_quality = i;
  if ((i = IndexIn(b.resolution, box)) >= 0) {
    // The flag separates a resolution the player picked from a value that was merely there.
    o.resolution = i;
    o.resolution_chosen = true;
  }
  if (is(b.graphics_classic) || is(b.graphics_new)) o.new_graphics = is(b.graphics_new);

  // Sent on every press that reaches this window, not just after a graphics choice.
  r6m::Request(c, r6m::kRequestRefreshSceneBuffer);

  if ((i = IndexIn(b.pickup_kind, box)) >= 0) {
    // The kind's bit is shifted by one to leave bit 0 for the switch, while rarities start at bit
    // 0: kind 3 flips 16 in the mode, rarity 3 flips 8 in the rarities.
    o.pickup_mode ^= 1 << (i + 1);
    SendPickupMode(c);
  }
  if ((i = IndexIn(b.pickup_rarity, box)) >= 0) {
    o.pickup_rarities ^= 1 << i;
    SendPickupMode(c);
  }
  if (is(b.fog_dense)) o.fog_on = true;
  // Middle and light have the same effect here: both turn the fog off.
  if (is(b.fog_middle) || is(b.fog_light)) o.fog_on = false;

  if ((i = IndexIn(b.pvp, box)) >= 0) {
    // The snapshot's level is preferred; the entity's stands in when there is no snapshot or its
    // level is still 0.
    const int level = c.snapshot && c.snapshot->level != 0 ? c.snapshot->level : player.level;
    if (level <= 14) {
      info(r6m::GameString(c, "OPTION_PVPMODE_PROTECT", 15));
    } else if (i == 2 && player.guild == 0) {
      // Button 2 is the guild mode, which needs a guild. The command takes the mode number and not
      // the button's index, so this button sends 4 and the last one sends 2.
      info(r6m::GameString(c, "OPTION_PVPMODE_CANNOT_SET_GUILD_MODE", 0));
    } else {
      chat("/pkmode " + std::to_string(Modes[i]));
    }
  }
  if ((i = IndexIn(b.block, box)) >= 0) {
    // Sends the whole mask with one bit flipped, and leaves `block_mode` itself unchanged here: a
    // mask of 5 with button 1 pressed sends 5 ^ 2 = 7.
    chat("/setblockmode " + std::to_string(o.block_mode ^ (1 << i)));
  }

  SaveSettings(s, c);
}

// The order of the list decides which control gets a press where boxes overlap, so a new control
// has to be placed before any area that contains it. The pointers lead into the screen's record,
// not into the list. `window` and `scroll_area` are left out, so they are not offered as buttons.
std::vector<const r6m::Box*> OptionButtons(const Screens& s) {
  const r6m::OptionsButtons& b = s.optionsButtons;
  std::vector<const r6m::Box*> list;
  list.reserve(r6m::OptionsButtons::kBoxCount);
  const auto one = [&](std::initializer_list<const r6m::Box*> boxes) {
    list.insert(list.end(), boxes.begin(), boxes.end());
  };
  const auto all = [&](const auto& boxes) {
    for (const r6m::Box& box : boxes) list.push_back(&box);
  };
  // Small controls before the areas that hold them: the menu and the
  // sliders, then the tabs, then the pairs, then the choices.
  one({&b.help, &b.report_problem, &b.mall, &b.system_options, &b.game_options,
       &b.change_character, &b.logout, &b.exit, &b.cancel, &b.close, &b.sound, &b.music,
       &b.change_music, &b.apply_engine, &b.fov, &b.object_distance, &b.country,
       &b.look_classic, &b.look_new, &b.controls_inset, &b.camera_angle, &b.camera_sens,
       &b.change_channel, &b.pickup_settings});
  all(b.pickup_group);
  all(b.tab);
  all(b.pc_tab);
  all(b.pc_category);
  one({&b.camera_return_on, &b.camera_return_off, &b.camera_short, &b.camera_long,
       &b.engine_a, &b.engine_b, &b.name_normal, &b.name_empire, &b.board_hide, &b.board_show,
       &b.view_chat_on, &b.view_chat_off, &b.always_show_name_on, &b.always_show_name_off,
       &b.show_damage_on, &b.show_damage_off, &b.sales_text_on, &b.sales_text_off,
       &b.quest_letters_on, &b.quest_letters_off, &b.country_flag_on, &b.country_flag_off,
       &b.mob_level_on, &b.mob_level_off, &b.mob_aggressive_on, &b.mob_aggressive_off,
       &b.night_on, &b.night_off, &b.trees_on, &b.trees_off, &b.clouds_on, &b.clouds_off,
       &b.snow_on, &b.snow_off, &b.mobile_mark_on, &b.mobile_mark_off, &b.outline_on,
       &b.outline_off, &b.affect_icons_on, &b.affect_icons_off, &b.pets_on, &b.pets_off,
       &b.npc_names_on, &b.npc_names_off, &b.pickup_on, &b.pickup_off});
  all(b.effect_level);
  all(b.shop_range);
  all(b.antialias);
  one({&b.graphics_classic, &b.graphics_new});
  all(b.shadows);
  all(b.shadow_quality);
  all(b.resolution);
  all(b.drop_level);
  all(b.pickup_kind);
  all(b.pickup_rarity);
  one({&b.fog_dense, &b.fog_middle, &b.fog_light});
  all(b.pvp);
  all(b.block);
  // A closed window's record is all zeros: it offers nothing.
  r6m::FilterDrawn(list);
  return list;
}

void UpdateCountryName(Screens& s, r6app::OptionsView& o, const r6m::WindowContext& c) {
  if (o.country < 1) return;
  const auto& names = CountryNames(s, c);
  const auto it = names.find(o.country);
  o.country_name = it == names.end() ? std::u32string() : it->second;
}

// PressOption sends the PvP command without storing the mode; the options follow the player's
// entity through this copy.
void UpdatePkMode(r6app::OptionsView& o, const r6net::Entity& player) { o.pk_mode = player.pkMode; }

std::map<int, std::u32string>& CountryNames(Screens& s, const r6m::WindowContext& c) {
  // The cached table serves as long as the asset language is unchanged. The read flag is set
  // before reading, so an empty result is cached as well and the file is not read again on each
  // call.
  if (s.countriesRead && s.countryLanguage == r6app::gAssetLanguage) return s.countryNames;
  s.countriesRead = true;
  s.countryLanguage = r6app::gAssetLanguage;
  const std::vector<uint8_t> bytes = r6app::ReadAsset(c.platform, "text/countries.txt");
  // The view points into `bytes`, which must outlive the parsing.
  s.countryNames =
      ParseCountries(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return s.countryNames;
}

void OpenCountryList(Screens& s, const r6m::WindowContext& c, const std::string& search) {
  // The search text arrives in code page 1252 and is decoded first, since the country names are
  // UTF-32.
  FillCountryList(CountryNames(s, c), r6m::DecodeCp1252(search), c.settings->options.country,
                  s.musicList);
}

void SendPickupMode(const r6m::WindowContext& c) {
  const r6app::OptionsView& o = c.settings->options;
  // Both numbers are bit masks in decimal: the switch on with kind 3 alone and no rarities gives
  // "/setpickupmode 17 0".
  r6m::SendCommand(c, "/setpickupmode " + std::to_string(o.pickup_mode) + " " +
                          std::to_string(o.pickup_rarities));
}

void SaveSettings(Screens& s, const r6m::WindowContext& c) {
  // Cleared before the write, so neither a missing path nor a failed write leaves the settings
  // marked; another slider change marks them again.
  s.settingsDirty = false;
  if (!c.settingsPath || c.settingsPath->empty()) return;
  // Counts attempts, including those that fail.
  ++s.settingsSaves;
  // This is the overload that takes a path and the settings, not a recursive call.
  if (!SaveSettings(*c.settingsPath, *c.settings)) {
    r6m::LogHidden(true, "settings: %s could not be written", c.settingsPath->c_str());
  }
}

void FlipOptionsMenu(r6app::OptionsView& o) { o.page = o.page == 0 ? 1 : 0; }

void CloseHelp(Screens& s) { s.help_open = false; }

void OpenMusicList(Screens& s, const r6m::WindowContext& c) { OpenMusicList(s.musicList, c); }

bool WheelOptions(const Screens& s, r6app::OptionsView& o, bool overScrollArea, float delta) {
  if (!((o.tab == 3 || o.page == 3) && overScrollArea)) return false;
  const r6m::OptionsButtons& b = s.optionsButtons;
  // The limit handed over is the content's height less 324, so content of 500 gives 176; the
  // height comes from the buttons record, so the window must have been drawn before.
  o.scroll = r6m::ScrollPixels(o.scroll, delta, 32, b.content_height - 324);
  return true;
}

void HoldOptionSlider(Screens& s, r6m::HeldPresses& held, const r6m::WindowContext& c,
                      const r6m::Box* box, int32_t press, float fingerX) {
  if (!c.settings) return;
  r6app::OptionsView& o = c.settings->options;
  const r6m::OptionsButtons& b = s.optionsButtons;
  struct Slider {
    const r6m::Box& box;
    float& value;
  };
  // Box and value are tied by reference, so the loop writes straight into the options, and the
  // address of `value` identifies the slider afterwards.
  const Slider sliders[7] = {{b.sound, o.sound},           {b.music, o.music},
                             {b.fov, o.fov},               {b.object_distance, o.object_distance},
                             {b.controls_inset, o.controls_inset}, {b.camera_angle, o.camera_angle},
                             {b.camera_sens, o.camera_sens}};
  for (const Slider& slider : sliders) {
    // The width test skips a slider that is not shown: its box is all zeros and would equal any
    // other empty box.
    if (!box || !(box->w > 0) || !r6m::SameBox(slider.box, *box)) continue;
    // The value is the finger's share of the box's width: a box at 100 with width 200 and a finger
    // at 150 gives 0.25. Beyond the ends it stays at 0 or 1, so a drag may leave the slider
    // sideways.
    const float v = std::clamp((fingerX - box->x) / std::max(box->w, 1.0f), 0.0f, 1.0f);
    slider.value = v;
    s.settingsDirty = true;
    // Remembered so that EndOptionSlider can tell whether this same press also ended as a press on
    // the window.
    held.sliderPress = press;
    if (&slider.value == &o.music) {
      const float server = c.snapshot ? c.snapshot->musicVolume : 0;
      // A server volume outside 0 to 1, or exactly 0, counts as 1. With the slider at 0.8 and the
      // server at 0.5 the player gets 0.8 * 0.5 * 0.5 = 0.2.
      const float g = server > 0 && server <= 1 ? server : 1;
      // The audio thread reads the volume.
      if (c.music) c.music->volume.store(v * 0.5f * g, std::memory_order_release);
    } else if (&slider.value == &o.controls_inset) {
      // The slider's full range maps to a shift of 0 to 0.25.
      if (c.touch) c.touch->SetEdgeShift(v * 0.25f);
    } else if (&slider.value == &o.camera_angle) {
      r6m::Request(c, r6m::kRequestCameraReturn);
    }
    return;
  }
  // Reached when no slider is held, as the loop returns while one is; this keeps a drag from
  // writing the file on every frame.
  if (s.settingsDirty) held.saveDue = true;
}

// Must run after HoldOptionSlider, which sets `saveDue`, and after the releases have filled
// `taken`.
void EndOptionSlider(Screens& s, r6m::HeldPresses& held, const std::vector<int>& taken,
                     const r6m::WindowContext& c) {
  if (!held.saveDue) return;
  held.saveDue = false;
  const bool pressed = std::find(taken.begin(), taken.end(), held.sliderPress) != taken.end();
  // If the press is in `taken`, PressOption does the saving; writing here as well would save the
  // same drag twice. The second test skips the write when the settings have been saved in the
  // meantime.
  if (!pressed && s.settingsDirty) SaveSettings(s, c);
  held.sliderPress = -1;
}

}  // namespace r6m

namespace r6m {

// The kinds use the numbering of `pickup_kind`, without the shift by one that PressOption adds for
// the mode's bits. A number with no case gives an empty list, and then the mode keeps its bits.
std::vector<int> PickupGroupKinds(int group) {
  switch (group) {
    case 0: return {0};
    case 1: return {1};
    case 2: return {3, 5, 6, 7, 11};
    case 3: return {13};
    case 4: return {12};
    case 6: return {14};
    default: return {};
  }
}

}  // namespace r6m
