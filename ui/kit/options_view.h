#pragma once
// The options window's record, which is also the in-memory home of most
// player options: the world, the HUD and the sound code read them from here;
// and the hit boxes its drawing writes each frame. Member initialisers are
// the values the application starts with, before "settings.txt" is read.
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>

#include "base/look.h"
#include "ui/kit/draw_types.h"

namespace r6m {


struct OptionsView {
  // Scene render scale per "resolution" choice.
  static constexpr float kSceneScales[4] = {0.5f, 0.65f, 0.8f, 1.0f};

  int page = 0;  // 0 closed, 1 menu, 2 system, 3 game, 4 pick-up (desktop)
  float sound = 1.0f;
  float music = 1.0f;
  int camera = 0;  // 0 short, 1 long
  int fog = 1;     // 0 dense, 1 middle, 2 light
  bool fog_on = true;
  int tiling = 1;     // 0 CPU, 1 GPU
  int renderer = -1;  // 0 Vulkan, 1 OpenGL ES; negative: one engine, the tiling choice instead
  int name_color = 0;
  int target_board = 1;
  int pk_mode = 0;
  int block_mode = 0;
  bool view_chat = true;
  bool always_show_name = true;
  bool show_damage = true;
  bool sales_text = true;
  bool quest_letters = true;
  bool country_flag = true;
  bool mob_level = true;
  bool mob_aggressive = true;
  int country = 0;  // 0 = by the interface language
  std::u32string country_name;
  bool new_look = kNewLookDefault;
  bool night = false;
  bool trees = true;
  bool clouds = true;
  bool snow = false;
  bool outline = true;
  bool affect_icons = true;
  bool pets = true;
  bool npc_names = true;
  bool mobile_mark = true;
  int effect_level = 0;
  int shop_range = 0;
  int antialias = 2;   // 0 off, 1 2x, 2 4x
  int resolution = 1;  // index into kSceneScales
  bool new_graphics = true;
  int shadows = 3;
  int shadow_quality = 1;
  int drop_level = 0;
  float fov = 2.0f / 7.0f;
  float object_distance = 1.0f;
  float controls_inset = 0.4f;
  bool camera_return = true;
  float camera_angle = 17.0f / 30.0f;
  float camera_sens = 3.0f / 11.0f;
  int pickup_mode = 0;
  int pickup_rarities = 0;
  bool premium_pickup = false;
  std::u32string premium_left;
  std::u32string music_name;
  int tab = 0;
  int pc_tab = 0;
  int pc_category = 0;
  float scroll = 0;
  float window_x[5] = {-1, -1, -1, -1, -1};  // negative = centred
  float window_y[5] = {-1, -1, -1, -1, -1};
};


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

// The same control: a shown box at the same place.
inline bool SameBox(const Box& a, const Box& b) {
  return a.w > 0 && a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace r6m
