#pragma once
// The desktop player panel: a full-width bar along the bottom with the
// gauges, the EXP orbs, the mouse-mode buttons, eight quick slots with their
// page switch, the window buttons and, with the extended art, the mall coin,
// the gem shop, the calendar and three more quick-slot rows.
#include <array>
#include <cstdint>
#include <string>

#include "ui/kit/draw_types.h"

namespace r6m {

class Hud;
struct HudShaders;
struct HudData;
struct HudPlayerState;
struct MainHud;
struct MainHudFrame;

// The bar's controls, rewritten every frame; a box stays zero when its
// picture is missing or it was not drawn.
struct TaskbarBoxes {
  std::array<Box, 8> quickSlotBoxes{};
  Box taskbarChatBox, characterButtonBox, inventoryButtonBox, communityButtonBox,
      systemButtonBox;
  Box quickUpBox, quickDownBox;
  Box coinBox, gemShopBox, calendarBox, expandBox;
  std::array<Box, 3> switchBoxes{};
  std::array<Box, 24> expandedSlotBoxes{};  // row x 8 + column
  std::array<Box, 2> mouseModeBoxes{};      // left, right
  std::array<Box, 3> mouseChoiceBoxes{};
  Box autoHuntBox;
  Box gameMenuBox;  // drawn without art: the game menu has no picture of its own
};

// What the press handling set that the bar only shows.
struct TaskbarSwitches {
  int32_t quickPage = 0;  // 0..3, -1 none
  int32_t mouseLeft = 0, mouseRight = 2;  // 0 attack, 1 automatic attack, 2 camera
  int32_t mouseChooser = 0;  // 0 none, 1 the left button's chooser, 2 the right one's
  bool quickExpanded = false, autoHuntOn = false, walletOpen = false;
};

// The bar's height in units; the frame's taskbar height is this times the scale.
inline constexpr float kTaskbarUnits = 37;
// The coin animation's frames (10 is not used).
inline constexpr std::array<int, 16> kCoin = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16};

// The pages the three extra quick-slot rows show, top to bottom.
std::array<int32_t, 3> QuickRowPages(int32_t quickPage);
// The page number picture's digit, 1..4.
int32_t QuickPageDigit(int32_t quickPage);
// How full EXP orb k (0..3) is for the ratio g: clamp(4g - k, 0, 1).
float ExpOrbFill(float g, int k);
// A ratio of two server numbers clamped to 0..1; 0 when the divisor is below 1.
float TaskbarRatio(int64_t value, int64_t maximum);
// Decimal digits of max(0, n) grouped by three with ".": 1234567 -> "1.234.567".
std::u32string GroupedNumber(int64_t n);
// The mouse-mode button's sprite for a mode and a state (1 normal, 3 highlighted).
std::string MouseModeSprite(int32_t mode, int state);
// Seconds of the bar's animation clock: monotonic, from the HUD's first
// call (kept in `m`, so that each HUD's animation starts at its own start).
double TaskbarClock(MainHud& m);

// Draws the bar and writes its boxes into `m.taskbar` and `m.antiExpBox`.
void DrawTaskbar(MainHud& m, Hud& hud, uint16_t view, const HudShaders& shaders,
                 float screenWidth, float screenHeight, const HudData& data,
                 const HudPlayerState& state, const MainHudFrame& frame, double animation);

}  // namespace r6m
