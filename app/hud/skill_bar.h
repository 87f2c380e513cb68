#pragma once
// The touch screen's skill bar: the skills laid around the attack button, the
// eight action buttons beside them and the attack button, rebuilt every
// frame as records the HUD draws and the press dispatch reads back. The
// press rectangles of the ring buttons go into the frame's list in ring
// order; nothing is drawn here.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/hud/skill_slot.h"
#include "app/hud/touch_controls.h"
#include "ui/kit/draw_types.h"

namespace r6net {
struct Entity;
}
namespace r6m {
struct SkillInfo;
struct WindowContext;
}  // namespace r6m

namespace r6app {

struct SkillArrangement;

// What the bar keeps between frames and what it hands the HUD.
struct SkillBar {
  // Whether each skill was cooling at its last refresh, and when its cool
  // time was last seen to end: the ready flash's clock.
  std::map<uint32_t, bool> wasCooling;
  std::map<uint32_t, double> readyAt;
  // Skill 122 counts as on while above 0; a new character starts at 0.
  int32_t skill122Count = 0;

  // This frame's outputs: the ring's skills, the ring slots then the action
  // slots (and the attack slot unless the touch controls draw their own),
  // the boxes in pixels.
  std::vector<const r6m::SkillInfo*> skills;
  std::vector<r6m::SkillSlot> slots;
  size_t ringCount = 0;    // ring slots at the front of `slots`
  size_t actionCount = 0;  // action slots after them, the attack slot included
  std::array<r6m::Box, 9> actionBoxes{};
  r6m::Box attackBox, ringBounds;
};

// What the application hands the bar each frame from folders above this one.
struct SkillBarInput {
  float sx = 1, sy = 1;  // drawable pixels per input unit
  std::map<uint32_t, double>* coolUntil = nullptr;   // frame seconds
  std::map<uint32_t, double>* coolLength = nullptr;  // seconds
  uint32_t pendingSkill = 0;
  bool swinging = false;
  uint32_t swingSkill = 0;
  bool autoHunting = false;
  bool ownHorseOut = false;
  // The inventory window: open, its picked cell and its panel, pixels.
  bool inventoryOpen = false;
  int32_t inventoryPicked = -1;
  r6m::Box inventoryPanel;
  // The 36 quick slots' {type, index}; the first three fill action buttons.
  const std::array<std::array<int32_t, 2>, 36>* quickSlots = nullptr;
};

// The ring's skills, in ring order: the first 7 class skills (or horse
// skills while mounted) the player learned, then skill 122 when learned.
std::vector<const r6m::SkillInfo*> SkillSlots(const r6m::WindowContext& c,
                                              const r6net::Entity& player);

// The level label under a skill's icon; empty until the character window
// brings its labels.
std::u32string SkillLabel(const r6m::WindowContext& c, uint32_t skill);

// Rebuilds the bar for this frame: cool times, the ring (one rectangle per
// ring button appended to `rects`), the action and attack buttons and the
// HUD's boxes. Arranges the ring and runs its editing through `arrangement`.
void UpdateSkillBar(SkillBar& bar, SkillArrangement& arrangement, const r6m::WindowContext& c,
                    const r6net::Entity& player, const SkillBarInput& in,
                    std::vector<r6m::TouchControls::Area>& rects);

// The part of a cool time still to run, 0..1, for `left` seconds of a cool
// time `length` long: a length under 0.1 s counts as 0.1 s.
float CoolFraction(double left, double length);

}  // namespace r6app
