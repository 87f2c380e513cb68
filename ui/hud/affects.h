#pragma once
// The affect icons beside the player panel: what acts on the player (buffs,
// item-mall bonuses, premium services, automatic potions and recovery items,
// multi-farm, horse), each with a tooltip. Rebuilt every frame from the
// frame's snapshot; the boxes are those of the last drawing only.
#include <cstdint>
#include <istream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "net/client/network_client.h"
#include "ui/kit/draw_types.h"

namespace r6net {
struct Profile;
}  // namespace r6net

namespace r6app {
struct OptionsView;
}  // namespace r6app

namespace r6m {

class Hud;
struct HudShaders;
struct GameTables;

struct AffectIcon {
  // "item:<icon>", "picture:<picture>", or a sprite name.
  std::string picture;
  std::u32string text;  // the tooltip
};

// The row's record, one per application.
struct AffectState {
  std::vector<AffectIcon> icons;  // rebuilt every frame
  std::vector<Box> boxes;         // one per icon, from the last drawing
  int32_t selected = -1;          // the tooltip shown without a desktop pointer; -1 none
  int32_t multiFarmState = -1;    // -1 unknown (no icon), 0 off, 1 on
  int32_t horseLevel = 0, horseHealth = 0, horseSubstate = 0;  // level below 1: no icon
};

// What the row is built from this frame. `now` is in seconds on the clock of
// the timed affects' end times, so the times left agree with the server's.
struct AffectInputs {
  uint64_t affectFlags = 0;  // the player entity's
  const std::map<std::pair<uint32_t, int32_t>, r6net::World::TimedAffect>* timedAffects = nullptr;
  const std::map<int32_t, r6net::InventoryItem>* inventory = nullptr;
  const r6net::Profile* profile = nullptr;
  GameTables* tables = nullptr;
  const Hud* hud = nullptr;  // for the "FOREVER" word
  double now = 0;
};

// Rebuilds the icon list and the premium pick-up fields of the options view.
void UpdateAffects(AffectState& state, r6app::OptionsView& options, const AffectInputs& in);

// The server's horse words: "horse_state" with the level, health and
// substate, "hide_horse_state" (no icon); any other word does nothing.
void AffectsCommand(AffectState& state, const std::string& word, std::istream& args);

// The automatic potion gauge's level 1..5 for a fill in percent.
int PotionGaugeLevel(double pct);

// Draws the row and writes one box per icon; `highlighted` is the icon whose
// tooltip shows (-1 none).
void DrawAffects(Hud& hud, uint16_t view, const HudShaders& shaders, float screenHeight,
                 int32_t panelStyle, const std::vector<AffectIcon>& icons, int32_t highlighted,
                 std::vector<Box>& boxes);

// The row as the HUD frame draws it: while `shown` (the HUD's affect-icon
// switch) with the tooltip of the icon under the desktop pointer, or off the
// desktop of the icon the last tap chose; otherwise no icon has a box.
void DrawAffectRow(Hud& hud, uint16_t view, const HudShaders& shaders, float screenHeight,
                   int32_t panelStyle, AffectState& state, bool shown, bool desktop, float px,
                   float py);

// The icon under the desktop pointer by last frame's boxes: the last that
// holds it; -1 none.
int32_t AffectUnderPointer(const std::vector<AffectIcon>& icons, const std::vector<Box>& boxes,
                           float x, float y);

// A press on icon `at`. True when it is the multi-farm icon leading the row
// while its state is known, which asks whether to switch it (the caller's
// question); otherwise, off the desktop, the icon's tooltip shows, or hides
// when it showed already.
bool PressAffect(AffectState& state, size_t at, bool desktop);

}  // namespace r6m
