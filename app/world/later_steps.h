#pragma once
// The frame's steps whose own concerns (combat, quests,
// ground items, projectiles, picking, name tags) come later, in their least
// form: the player walks, the rest does nothing.
#include <cstdint>

namespace r6m {
struct WindowContext;
}
namespace r6net {
struct Entity;
}

namespace r6app {

struct WorldFrame;
struct WorldServices;

// So far only the player's movement, with nothing to steer it.
void UpdateCombat(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                  const r6net::Entity& own, double now, float dt);
// A race without a shape to draw; every race has one until the shape table exists.
bool Shapeless(const WorldFrame& w, uint16_t race);
void UpdateQuests(WorldFrame& w, float dt);
// The chat's and the notices' frame steps; their windows come later.
void UpdateChat(WorldFrame& w, double now);
void UpdateNotices(WorldFrame& w, double now, float dt);
// The floor height at a world point: the loaded map's, else 0.
float FloorAt(const WorldFrame& w, float x, float y);
void DrawGroundItems(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c);
void UpdateProjectiles(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c);
void UpdateQuestTargets(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c);
void PickTargets(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                 const float* viewProjection);
void DrawNameTags(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                  const float* view, const float* projection, const r6net::Entity& own);

}  // namespace r6app
