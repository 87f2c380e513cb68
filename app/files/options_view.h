#pragma once
// The options window's record, which is also the in-memory home of most
// player options: the world, the HUD and the sound code read them from here.
// Member initialisers are the values the application starts with, before
// "settings.txt" is read.
#include <array>
#include <string>

#include "base/look.h"
#include "ui/kit/draw_types.h"

namespace r6app {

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
  bool new_look = r6m::kNewLookDefault;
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
  // The player pressed a scale, the one in use too; the client's pick of the
  // scale ends on reading it.
  bool resolution_chosen = false;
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

}  // namespace r6app
