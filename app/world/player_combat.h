#pragma once
// The player's fighting, once a frame: the running swing kept on its
// timeline, the skill waiting for reach, the target chosen on its own, the
// plain attacks with their combo steps, and the walk it asks of the movement.
#include <cstdint>

namespace r6m {
struct RaceAssets;
struct WindowContext;
}  // namespace r6m
namespace r6net {
struct Entity;
}

namespace r6app {

struct WorldFrame;
struct WorldServices;

struct PlayerCombat {
  bool autoAttack = false;     // the attack toggle or the hunt fights on its own
  bool keepAttacking = false;  // the configuration's auto_attack: swings go on unheld
  // The walk into reach of the pending skill.
  uint32_t pendingSeen = 0, pendingTarget = 0;
  float pendingBest = 0;  // the nearest the walk came
  double pendingProgressAt = 0, pendingSince = 0;
  bool screenKept = false;  // what the platform was last told
};

// One frame of the player's combat for `self`, the own entity of the frame's
// snapshot; it ends with the player's movement step.
void UpdateCombat(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                  const r6net::Entity& self, double now, float dt);

// Starts the next plain-attack swing at `target` (null: in place), or
// refuses it; a swing still playing makes it the next combo step.
void StartSwing(WorldFrame& w, r6m::RaceAssets* assets, const r6m::WindowContext& c,
                const r6net::Entity& self, const r6net::Entity* target, double now);

// The automatic target choice of a frame with automatic attack on; `target`
// is the frame's present target or null.
void ChooseTarget(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& self,
                  const r6net::Entity* target, double now);

}  // namespace r6app
