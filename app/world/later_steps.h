#pragma once
// The frame's steps whose own concerns (quests, name tags, blows, the
// errands' world events, automatic hunting) come later, in their least
// form: nothing happens, nothing is found.
#include <cstdint>

// The blows' shared steps are real now; their callers still find them here.
#include "app/world/defend_radius.h"
#include "app/world/hit_blow.h"

namespace r6m {
struct WindowContext;
}
namespace r6net {
struct Damage;
struct DigEvent;
struct Entity;
struct FishingEvent;
struct SpecialEffect;
}  // namespace r6net

namespace r6app {

struct WorldFrame;
struct WorldServices;

void UpdateQuests(WorldFrame& w, float dt);
// The chat's and the notices' frame steps; their windows come later.
void UpdateChat(WorldFrame& w, double now);
void UpdateNotices(WorldFrame& w, double now, float dt);
// The floor height at a world point: the loaded map's, else 0.
float FloorAt(const WorldFrame& w, float x, float y);

// What the player's combat calls of the blows, the errands and the hunting.
void StepAutoHunt(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& self,
                  const r6net::Entity* target, bool steering, double now);
bool AutoHuntSkipped(const WorldFrame& w, uint32_t vid, double now);
bool AutoHuntLoot(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& self,
                  double now);
// May turn the chase direction `dir` or give the target up (targetVid 0).
void UnstickChase(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& target,
                  float distance, float dir[2], double now);

}  // namespace r6app
