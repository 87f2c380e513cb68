#pragma once
// The in-game options window: its record is the player's options
// (app/files/options_view.h); here are the hit boxes its drawing writes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "app/files/options_view.h"
#include "ui/kit/draw_types.h"

namespace r6net {
struct Entity;
}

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

class Hud;
struct HudShaders;
struct HeldPresses;
struct WindowContext;

// The tabs of the kit look, the automatic pick-up kinds and the block
// switches by game-string key, and the classic pages' row labels.
inline constexpr const char32_t* kTabs[7] = {U"Sonido y control", U"Gráficos", U"Interfaz",
                                      U"Rendimiento",      U"Juego",    U"Recoger", U"PvP"};
inline constexpr const char* kKinds[18] = {
    "AUTOMATIC_PCIK_UP_WEAPONS",   "AUTOMATIC_PCIK_UP_ARMORS",    "AUTOMATIC_PCIK_UP_SHIELD",
    "AUTOMATIC_PCIK_UP_RING",      "AUTOMATIC_PCIK_UP_HELMETS",   "AUTOMATIC_PCIK_UP_BRACELETS",
    "AUTOMATIC_PCIK_UP_NECKLACE",  "AUTOMATIC_PCIK_UP_EARRINGS",  "AUTOMATIC_PCIK_UP_COSTUME",
    "AUTOMATIC_PCIK_UP_PETNMOUNT", "AUTOMATIC_PCIK_UP_SASH",      "AUTOMATIC_PCIK_UP_TALISMAN",
    "AUTOMATIC_PCIK_UP_BOOKS",     "AUTOMATIC_PCIK_UP_STONES",    "AUTOMATIC_PCIK_UP_QUOL",
    "AUTOMATIC_PCIK_UP_CHESTS",    "AUTOMATIC_PCIK_UP_SHOES",     "AUTOMATIC_PCIK_UP_BELT"};
inline constexpr const char* kBlocks[6] = {"OPTION_BLOCK_EXCHANGE", "OPTION_BLOCK_PARTY",
                                    "OPTION_BLOCK_GUILD",    "OPTION_BLOCK_WHISPER",
                                    "OPTION_BLOCK_FRIEND",   "OPTION_BLOCK_PARTY_REQUEST"};
inline constexpr const char* SystemLabels[5] = {
    "OPTION_SOUND", "OPTION_MUSIC", "OPTION_CAMERA_DISTANCE", "OPTION_FOG", "OPTION_TILING"};
inline constexpr const char* GameLabels[8] = {"OPTION_NAME_COLOR",       "OPTION_TARGET_BOARD",
                                       "OPTION_PVPMODE",          "OPTION_BLOCK",
                                       "OPTION_VIEW_CHAT",        "OPTION_ALWAYS_SHOW_NAME",
                                       "OPTION_EFFECT",           "OPTION_SALESTEXT"};

// The automatic pick-up kinds that one pick-up group switches together.
std::vector<int> PickupGroupKinds(int group);

// Zeroes the buttons, then draws the window of `page` (nothing while 0): in
// the desktop look on a desktop screen with the layouts "systemdialog",
// "gameoptiondialog" and "systemoptiondialog", else in the kit look when
// "ui/hud/sys_row" exists, else in the classic look.
void DrawOptions(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float h,
                 const r6app::OptionsView& v, OptionsButtons& b);
// The desktop look of the four pages (1 menu, 3 game options, 4 pick-up,
// any other the system options), from their layouts; the boxes of controls
// a layout lacks stay zero.
void DrawPcOptions(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float h,
                   const r6app::OptionsView& v, OptionsButtons& b);
void DrawKitOptions(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float h,
                    const r6app::OptionsView& v, OptionsButtons& b);
// The page whose corner (`window_x`, `window_y`) the desktop look places the
// open window at: 1, 3 and 4 their own, any other the system options' (2).
int OptionsCornerPage(const r6app::OptionsView& v);

// The options window's requests: what a changed option asks of the world and the HUD.
// The channel change opens the minimap's channel list.
inline constexpr char kRequestOpenChannelList[] = "OpenChannelList";
inline constexpr char kRequestApplySnow[] = "ApplySnow";
inline constexpr char kRequestLoadEnvironment[] = "LoadEnvironment";
inline constexpr char kRequestCameraReturn[] = "CameraReturn";
inline constexpr char kRequestRefreshSceneBuffer[] = "RefreshSceneBuffer";

}  // namespace r6m

namespace r6m {

inline constexpr char kWindowOptions[] = "options";

struct Screens;

// Acts on the box pressed (a box of the last frame's buttons record), then
// writes "settings.txt". The options are the context's settings.
void PressOption(Screens& s, const r6m::WindowContext& c, const r6m::Box& box,
                 const r6net::Entity& player);
// The boxes the window drew this frame, in press order (earlier wins where
// boxes overlap), pointing into `s.optionsButtons`: valid until it is drawn again.
std::vector<const r6m::Box*> OptionButtons(const Screens& s);
// "text/countries.txt" of the asset language, read again when it changes.
std::map<int, std::u32string>& CountryNames(Screens& s, const r6m::WindowContext& c);
// The frame's copy of the chosen country's name (1 or more; a code the table
// lacks gives an empty name); no country leaves the name as it was.
void UpdateCountryName(Screens& s, r6app::OptionsView& o, const r6m::WindowContext& c);
// The frame's copy of the player's PvP mode.
void UpdatePkMode(r6app::OptionsView& o, const r6net::Entity& player);
// Fills the list window with the countries whose folded name holds `search`.
void OpenCountryList(Screens& s, const r6m::WindowContext& c, const std::string& search);
// "/setpickupmode <mode> <rarities>" of the current options.
void SendPickupMode(const r6m::WindowContext& c);
// Writes "settings.txt" (an error is logged, the old file stays).
void SaveSettings(Screens& s, const r6m::WindowContext& c);
// The list window as the music list.
void OpenMusicList(Screens& s, const r6m::WindowContext& c);
// The window opens on its menu page when closed, else closes: the system
// button and Escape.
void FlipOptionsMenu(r6app::OptionsView& o);
// The help overlay the window opens closes (a stay in the world ends).
void CloseHelp(Screens& s);
// The wheel over the scroll area of the desktop game options (its tab or
// page, whichever was chosen last) scrolls the panel by pixels; false when
// that panel is not under the pointer.
bool WheelOptions(const Screens& s, r6app::OptionsView& o, bool overScrollArea, float delta);
// Once a frame with the window's box under held press `press` (null: none)
// and the finger's x, in drawable pixels: a slider held follows the finger
// and marks the settings changed; the music volume, the controls' inset and
// the camera's return take its value at once. With no slider held, changed
// settings are due to be written once the press ends.
void HoldOptionSlider(Screens& s, r6m::HeldPresses& held, const r6m::WindowContext& c,
                      const r6m::Box* box, int32_t press, float fingerX);
// After the releases: one write per slider drag. A release press on the
// slider (in `taken`) reaches the window, whose press writes the file;
// otherwise changed settings are written here.
void EndOptionSlider(Screens& s, r6m::HeldPresses& held, const std::vector<int>& taken,
                     const r6m::WindowContext& c);

}  // namespace r6m
