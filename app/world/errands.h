#pragma once
// The walks the picking, the hunting and the target choice ask of the
// player's combat step: to a ground item and its pick-up, to a point, to an
// NPC and its click. Each sets the frame's walk direction `dir` (a unit
// vector in world terms) and answers true when it did.
#include <cstdint>

namespace r6m {
struct RaceAssets;
struct WindowContext;
}  // namespace r6m
namespace r6net {
struct Entity;
struct GroundItem;
}  // namespace r6net

namespace r6app {

struct WorldFrame;

// How the walk to the item fares: the item it belongs to, the nearest the
// player came and when.
struct Errands {
  uint32_t pickupSeen = 0;
  float pickupBest = 0;
  double pickupProgressAt = 0;
  bool fishPressHeld = false;  // the last frame's attack press already cast or pulled
};

bool WalkToPickUp(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& self,
                  double now, float dir[2]);
bool WalkToPoint(WorldFrame& w, const r6net::Entity& self, bool steering, double now,
                 float dir[2]);
bool WalkToNpc(WorldFrame& w, r6m::RaceAssets* assets, const r6m::WindowContext& c,
               const r6net::Entity& self, double now, float dir[2]);
// The distance at which an NPC of `race` with `radius` is clicked.
float NpcClickReach(uint16_t race, float radius);

}  // namespace r6app
