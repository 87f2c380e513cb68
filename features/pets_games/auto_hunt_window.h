#pragma once
// The automatic hunt's settings window: 12 skill and 12 item slots with
// their values, the main switches, the targets and range sub-panels, a
// picker for an empty slot and a value editor for a filled one, and the
// start and stop of the hunt the world frame runs. Every committed change is
// written to the settings file at once.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "features/pets_games/auto_hunt_hooks.h"
#include "ui/kit/draw_types.h"

namespace r6m {
class Hud;
struct AutoHunt;
struct AutoHuntView;
struct HudShaders;
struct Typing;
struct WindowContext;
}  // namespace r6m

namespace r6app {

// Opens the automatic hunt's window (its game-menu row posts it).
inline constexpr char kRequestOpenAutoHunt[] = "OpenAutoHunt";

struct WorldFrame;

// Written by every drawing: a control not drawn last frame keeps an empty
// box and takes no press.
struct AutoHuntButtons {
  r6m::Box panel, close;
  std::array<r6m::Box, 12> skillCells{}, itemCells{};
  std::array<r6m::Box, 7> toggleBoxes{};  // 5 (stones) is never drawn
  r6m::Box save, start, stop, targetsButton, rangeButton, subPanel;
  std::array<r6m::Box, 7> rankBoxes{};
  r6m::Box belowBox, aboveBox, resetButton, confirmButton, stopLevelBox;
  std::array<r6m::Box, 13> rangeSteps{};  // 20, 25, ..., 80
  r6m::Box clearSkills, clearItems, resetToggles, help;
  r6m::Box popup, minus10, minus1, plus1, plus10, clearSlot, closePopup;
  std::vector<r6m::Box> choiceBoxes;  // one per picker entry
};

// What the window reads of other folders.
struct AutoHuntInputs {
  std::function<std::u32string(uint32_t item)> itemName;
  std::string file;  // "autohunt.txt" in the player's folder; empty: not written
};

// The boxes that take presses, drawn ones only: the open overlay's controls
// and panel, then the sub-panel's, then the window's, the panel last so it
// only swallows what no control took.
std::vector<const r6m::Box*> AutoHuntPressList(const r6m::AutoHunt& a, const AutoHuntButtons& b);

// Opens the window, loading the settings when the main character is another
// than the one loaded.
void OpenAutoHunt(r6m::AutoHunt& a, const r6m::WindowContext& c, const AutoHuntInputs& in,
                  double now);
// Closes it without saving; true when it was open.
bool CloseAutoHunt(r6m::AutoHunt& a);
// A finger held on the range row's steps: the range follows it, 20 to 80.
void HoldAutoHuntRange(r6m::AutoHunt& a, const AutoHuntButtons& b, const r6m::Box* held,
                       float fingerX);
// Opens the picker of empty slot `slot` (0-11 skills, 100-111 items).
void PickAutoHunt(r6m::AutoHunt& a, const r6m::WindowContext& c, const AutoHuntInputs& in,
                  int32_t slot);
// A press on one of `b`'s boxes, told by its address.
void PressAutoHunt(r6m::AutoHunt& a, const AutoHuntButtons& b, WorldFrame& w,
                   const r6m::Typing& typing, const r6m::WindowContext& c,
                   const AutoHuntInputs& in, const r6m::Box& box, double now);
// The default interval of a newly chosen skill: one second past its
// cooldown at the character's level, 2 to 3600.
int32_t AutoHuntSkillDefault(const r6m::WindowContext& c, uint32_t skill);
// The default value of a newly chosen item by its kind.
int32_t AutoHuntItemDefault(const r6m::WindowContext& c, uint32_t item);
// A typed level: leading blanks and a sign, digits up to the first other
// character, saturated and clamped to 0..120; false without a digit.
bool ReadTypedLevel(const std::string& text, int32_t& level);

// Both looks and the open overlay; every box first emptied.
void DrawAutoHunt(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                  float height, const r6m::AutoHuntView& v, AutoHuntButtons& b);

}  // namespace r6app

namespace r6app {

// Where the drawn look put the window: its corner in pixels, its scale, its
// width and height in units, and whether it is the desktop layout's look.
struct AutoHuntPlace {
  float x = 0, y = 0, s = 1, width = 0, height = 0;
  bool desktop = false;
};
// The desktop layout's look ("autowindow"), corner by the screen and the
// user's drag; the overlays follow it.
AutoHuntPlace DrawAutoHuntDesktop(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                                  float width, float height, const r6m::AutoHuntView& v,
                                  AutoHuntButtons& b);
// The picture ending of a hover-ruled control: "01", "02" under the
// pointer, "03" under it held.
const char* AutoHuntHover(r6m::Hud& hud, const r6m::Box& box);

}  // namespace r6app
