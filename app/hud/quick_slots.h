#pragma once
// The quick slots' skill numbering: a skill sits on a slot number (1-16 for
// the race and group's own skills, 101-113 for the support skills), which is
// what the server keeps in a skill quick slot.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/hud/fixed_buttons.h"
#include "app/hud/touch_controls.h"
#include "ui/kit/draw_types.h"

namespace r6net {
struct Entity;
}
namespace r6m {
struct HeldPresses;
struct SkillInfo;
struct WindowContext;

// The picked skill or item onto a quick slot by its position (0-35).
inline constexpr char kRequestPlaceOnQuickSlot[] = "PlaceOnQuickSlot";

}  // namespace r6m

namespace r6m {

struct DesktopKeys;

// The support skill the server runs by itself, without a character-side use.
constexpr uint32_t kServerSupportSkill = 131;
// The support skill used like any other skill once learned.
constexpr uint32_t kLearnedSupportSkill = 122;

// One quick cell as the HUD draws it.
struct QuickCell {
  int32_t ringIndex = -1;  // the skill's place in the ring's list; -1 off the ring or an item
  std::string icon;        // an item's icon picture; empty for skills
  int32_t count = 0;       // item count; 0 for skills
  uint16_t texture = 0xFFFF;   // a skill's icon texture; 0xFFFF none
  float uv[4] = {0, 0, 1, 1};  // left, top, right, bottom
  bool active = false;
  float coolFraction = 0, coolSeconds = 0;
};

// The quick slots' state beside the snapshot's 36 slots, and what the HUD
// draws of them and of the chat button.
struct QuickSlots {
  // The page of each of the desktop's three quick-slot rows: the taskbar
  // drawing writes them, the presses on the rows read them.
  std::array<int32_t, 3> quickRowPages{};
  // Written by the main HUD's drawing, read here: the taskbar's height
  // (pixels) and the 75 fixed boxes (pixels; zero where not drawn).
  float taskbarHeight = 0;
  std::array<r6m::Box, kFixedButtons> fixedBoxes{};

  // This frame's outputs: the page's 8 cells, the page, all 32 cells on a
  // desktop screen (else none), the chat button and the guild mark.
  std::vector<QuickCell> pageCells;
  int32_t page = 0;
  std::vector<QuickCell> allCells;
  r6m::Box chatBox;
  bool chatOpen = false, chatPressed = false;
  int32_t chatBadge = 0;
  uint16_t guildMarkTexture = 0xFFFF;
  float guildMarkUv[4] = {0, 0, 1, 1};
  float guildMarkAspect = 4.0f / 3.0f;
  bool guildFlag = false;
  // The press index of the first fixed box this frame.
  size_t fixedStart = 0;
};

// What placing on a slot may carry: a moved slot, the inventory's picked
// cell and the character window's picked skill with its lists.
struct QuickPicks {
  int32_t* pickedQuickSlot = nullptr;
  int32_t* inventoryPicked = nullptr;
  int32_t bagCells = 0;
  int32_t* characterPicked = nullptr;
  const std::vector<uint32_t>* skills = nullptr;
  const std::vector<uint32_t>* supportSkills = nullptr;
};

// Uses the slot at position 0-35: a skill through "UseSkill", an item (a
// mount item gets its rider off first); other positions do nothing.
void UseQuickSlotAt(const r6m::WindowContext& c, const r6net::Entity& player, int32_t position);
// Uses cell i of the page shown.
void UseQuickSlot(const r6m::WindowContext& c, const r6net::Entity& player, int32_t i,
                  int32_t quickPage);
// A right press at (x, y), HUD pixels, on a drawn quick cell uses its slot:
// the quick bar's 24 cells by their rows' pages, then the taskbar's eight
// by the page shown. False when no drawn cell holds the point.
bool RightPressQuickCell(const r6m::WindowContext& c, const r6net::Entity& player,
                         const QuickSlots& q, int32_t quickPage, float x, float y);
// Drops the current pick on position 0-35, or picks the position.
void PlaceOnQuickSlot(const r6m::WindowContext& c, const r6net::Entity& player,
                      const QuickPicks& picks, int32_t position);
// The skill number of the character window's pick; 0 when none.
uint32_t PickedSkillVnum(const r6m::WindowContext& c, const QuickPicks& picks);
// A press on quick slot `position` (0-35) of the page shown: a slot just
// removed by holding swallows it; on a desktop screen a moved slot
// (`picks.pickedQuickSlot`) swaps onto it; else the open inventory's picked
// bag cell, then the open character window's picked skill, goes on it; else a
// desktop screen picks the filled slot up and a touch screen uses it.
void PressQuickSlot(const r6m::WindowContext& c, const r6net::Entity& player,
                    r6m::HeldPresses& held, const QuickPicks& picks, bool desktop,
                    int32_t position);

// The page shown turned on by `step` (1-3) pages round the four: 3 turns it
// back one.
void TurnQuickPage(DesktopKeys& keys, int32_t step);
// The page shown becomes the page of quick-bar row `row` (0-2).
void ShowRowPage(DesktopKeys& keys, const QuickSlots& q, int32_t row);
// The slot position of quick-bar cell `cell` (0-23): its row's page, then
// its column.
int32_t BarCellPosition(const QuickSlots& q, int32_t cell);

// The skill number on slot number `s` for a race (taken modulo 4) and skill
// group (2 is the second row, anything else the first); 0 for none.
uint32_t QuickSlotVnum(int race, int32_t skillGroup, int32_t s);
// The slot number of a skill for the player of the context's snapshot: the
// first own slot showing it, else the first support slot (skill 0 gives
// 101), else 0.
int32_t QuickSlotPosition(const r6m::WindowContext& c, const r6net::Entity& player,
                          uint32_t skill);
// The skill on slot number `s` when the player learned it (level 1 or more)
// and the skill book knows it; null otherwise.
const r6m::SkillInfo* QuickSlotSkill(const r6m::WindowContext& c, const r6net::Entity& player,
                                     int32_t s);

}  // namespace r6m
