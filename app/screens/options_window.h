#pragma once
// The in-game options window: its record is the player's options
// (app/files/options_view.h); here are the hit boxes its drawing writes.
#include <array>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "app/files/options_view.h"
#include "ui/kit/draw_types.h"

namespace r6m {

// The window's controls in press order (width 0: not shown, not pressable).
// A pair is two boxes: the first sets the option's first value, the second
// its second.
struct OptionsButtons {
  Box window;
  Box help, mall, system_options, game_options, change_character, logout, exit, cancel,
      report_problem;
  Box close;
  Box sound, music;  // sliders
  Box change_music;
  Box camera_short, camera_long;
  Box fog_dense, fog_middle, fog_light;
  Box engine_a, engine_b;
  Box apply_engine;
  Box name_normal, name_empire;
  Box board_hide, board_show;
  std::array<Box, 4> pvp;  // peace, revenge, guild, free
  std::array<Box, 6> block;  // exchange, party, guild, whisper, friend, party request
  Box view_chat_on, view_chat_off;
  Box always_show_name_on, always_show_name_off;
  Box show_damage_on, show_damage_off;
  Box sales_text_on, sales_text_off;
  Box country;
  Box look_classic, look_new;
  Box quest_letters_on, quest_letters_off;
  Box country_flag_on, country_flag_off;
  Box mob_level_on, mob_level_off;
  Box mob_aggressive_on, mob_aggressive_off;
  Box night_on, night_off;
  Box trees_on, trees_off;
  Box clouds_on, clouds_off;
  Box snow_on, snow_off;
  Box outline_on, outline_off;
  Box affect_icons_on, affect_icons_off;
  Box pets_on, pets_off;
  Box npc_names_on, npc_names_off;
  std::array<Box, 5> effect_level;
  std::array<Box, 5> shop_range;
  std::array<Box, 5> drop_level;
  Box fov, object_distance, controls_inset;  // sliders
  std::array<Box, 3> antialias;
  std::array<Box, 4> resolution;
  Box graphics_classic, graphics_new;
  std::array<Box, 4> shadows;
  std::array<Box, 3> shadow_quality;
  Box mobile_mark_on, mobile_mark_off;
  Box camera_return_on, camera_return_off;
  Box camera_angle, camera_sens;  // sliders
  Box pickup_on, pickup_off;
  std::array<Box, 18> pickup_kind;
  std::array<Box, 6> pickup_rarity;
  std::array<Box, 7> tab;
  Box change_channel;
  Box pickup_settings;
  std::array<Box, 7> pickup_group;
  std::array<Box, 3> pc_tab;
  std::array<Box, 4> pc_category;
  Box scroll_area;
  float content_height = 0;

  static constexpr size_t kBoxCount = 161;
};

// The boxes lie side by side in record order, so that AllBoxes can copy them.
static_assert(offsetof(OptionsButtons, content_height) ==
              OptionsButtons::kBoxCount * sizeof(Box));

// Copies of every box in record order, 0-based (box n of the record is [n - 1]).
inline std::array<Box, OptionsButtons::kBoxCount> AllBoxes(const OptionsButtons& b) {
  static_assert(std::is_trivially_copyable_v<Box>);
  std::array<Box, OptionsButtons::kBoxCount> boxes;
  std::memcpy(static_cast<void*>(boxes.data()), static_cast<const void*>(&b), sizeof boxes);
  return boxes;
}

}  // namespace r6m
