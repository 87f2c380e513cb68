#pragma once
// The touch screen's skill bar: the skills laid around the attack button, the
// eight action buttons beside them and the attack button, rebuilt every
// frame by the press stage as records the HUD draws and the press dispatch
// reads back. The press rectangles of the ring buttons go into the frame's
// list in ring order, the quick cells' after them. The main HUD draws the
// slots: every slot in its kit or classic look, then the HUD's first shape
// batch, the icon quads, the active-effect frames and the second shape batch.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/hud/quick_slots.h"
#include "app/hud/skill_slot.h"
#include "app/hud/touch_controls.h"
#include "app/hud/window_context.h"
#include "ui/kit/draw_types.h"

namespace r6net {
struct Entity;
}
namespace r6m {
class Hud;
struct HudData;
struct HudPlayerState;
struct HudShaders;
struct SkillInfo;
}  // namespace r6m
namespace r6m {
struct SkillArrangement;
}  // namespace r6m

namespace r6m {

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
  std::vector<const SkillInfo*> skills;
  std::vector<SkillSlot> slots;
  size_t ringCount = 0;    // ring slots at the front of `slots`
  size_t actionCount = 0;  // action slots after them, the attack slot included
  std::array<Box, 9> actionBoxes{};
  Box attackBox, ringBounds;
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
  Box inventoryPanel;
  // The 36 quick slots' {type, index}; the first three fill action buttons.
  const std::array<std::array<int32_t, 2>, 36>* quickSlots = nullptr;
};

// The ring's skills, in ring order: the first 7 class skills (or horse
// skills while mounted) the player learned, then skill 122 when learned.
std::vector<const SkillInfo*> SkillSlots(const WindowContext& c, const r6net::Entity& player);

// Rebuilds the bar for this frame: cool times, the ring (one rectangle per
// ring button appended to `rects`), the action and attack buttons and the
// HUD's boxes. Arranges the ring and runs its editing through `arrangement`.
void UpdateSkillBar(SkillBar& bar, r6m::SkillArrangement& arrangement, const WindowContext& c,
                    const r6net::Entity& player, const SkillBarInput& in,
                    std::vector<TouchControls::Area>& rects);

// The part of a cool time still to run, 0..1, for `left` seconds of a cool
// time `length` long: a length under 0.1 s counts as 0.1 s.
float CoolFraction(double left, double length);

// What the application hands the quick cells each frame.
struct QuickCellsInput {
  float sx = 1, sy = 1;
  int32_t quickPage = 0;
  size_t start = 0;  // rectangles the frame held before the ring
  const std::map<uint32_t, double>* coolUntil = nullptr;
  const std::map<uint32_t, double>* coolLength = nullptr;
  bool chatOpen = false;  // the typing line
  int32_t chatBadge = 0;
  // The guild mark: its texture and a finder of its uv, null without marks.
  uint16_t markTexture = 0xFFFF;
  std::function<bool(uint32_t guild, float uv[4])> markUv;
  uint32_t guild = 0;
};

// After the skill bar: the quick cells, the chat button (appended to
// `rects`), the action buttons' rectangles, the attack cluster's follow-up
// of the taskbar's height and the 75 fixed boxes (appended).
void UpdateQuickCells(r6m::QuickSlots& q, const SkillBar& bar, const WindowContext& c,
                      const r6net::Entity& player, const QuickCellsInput& in,
                      std::vector<TouchControls::Area>& rects);

// What the slots' drawing reads.
struct SkillBarPass {
  Hud& hud;
  uint16_t view;
  const HudShaders& shaders;
  const std::vector<SkillSlot>& slots;
  const HudData& data;
  const HudPlayerState& state;
  double now;
};

// Draws the slots (none while the player is dead) and flushes the batches.
void DrawSkillBar(const SkillBarPass& p);

struct IconVertex {
  float x, y, z, u, v;
};

// One icon quad: two triangles over the square of half size h about (x, y).
void AppendIconQuad(std::vector<IconVertex>& quads, float x, float y, float h, const float uv[4]);

// Icons come from per-name atlases, so one draw per run of quads that share a
// texture: `textures` holds each quad's texture. Returns the draws made.
int SubmitIconQuads(uint16_t view, const HudShaders& shaders, const std::vector<IconVertex>& quads,
                    const std::vector<uint16_t>& textures);
// One textured draw of whole quads; skipped when the frame's vertex space is short.
bool SubmitIconRun(uint16_t view, const HudShaders& shaders, uint16_t texture,
                   const IconVertex* vertices, uint32_t count);

}  // namespace r6m
