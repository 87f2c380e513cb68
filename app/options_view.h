#pragma once
// The options window's record, which is also the in-memory home of most
// player options: the world, the HUD and the sound code read them from here.
#include <string>

namespace r6m {

// On the desktop, the new-look art rather than the classic skin; mirrors the
// "new_look" option. Main thread only.
extern bool gNewLook;

struct OptionsView {
  // Scene render scale per "resolution" choice.
  static constexpr float kSceneScales[4] = {0.5f, 0.65f, 0.8f, 1.0f};

  int page = 0;  // 0 closed, 1 menu, 2 system, 3 game, 4 pick-up (desktop)
  float sound = 0;
  float music = 0;
  int camera = 0;  // 0 short, 1 long
  int fog = 0;     // 0 dense, 1 middle, 2 light
  bool fog_on = false;
  int tiling = 0;     // 0 CPU, 1 GPU
  int renderer = 0;   // negative: the platform offers no choice
  int name_color = 0;
  int target_board = 0;
  int pk_mode = 0;
  int block_mode = 0;
  bool view_chat = false;
  bool always_show_name = false;
  bool show_damage = false;
  bool sales_text = false;
  bool quest_letters = false;
  bool country_flag = false;
  bool mob_level = false;
  bool mob_aggressive = false;
  int country = 0;  // 0 = by the interface language
  std::u32string country_name;
  bool new_look = false;
  bool night = false;
  bool trees = false;
  bool clouds = false;
  bool snow = false;
  bool outline = true;
  bool affect_icons = true;
  bool pets = true;
  bool npc_names = true;
  bool mobile_mark = true;
  int effect_level = 0;
  int shop_range = 0;
  int antialias = 0;   // 0 off, 1 2x, 2 4x
  int resolution = 0;  // index into kSceneScales
  bool new_graphics = false;
  int shadows = 0;
  int shadow_quality = 0;
  int drop_level = 0;
  float fov = 0;
  float object_distance = 0;
  float controls_inset = 0;
  bool camera_return = false;
  float camera_angle = 0;
  float camera_sens = 0;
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

}  // namespace r6m
