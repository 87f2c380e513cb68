#include "app/world/later_steps.h"

#include "app/hud/touch_controls.h"
#include "app/hud/window_context.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"

namespace r6app {

void UpdateCombat(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                  const r6net::Entity& own, double now, float dt) {
  UpdatePlayer(w, g, c, own, now, dt, nullptr);
}

bool Shapeless(const WorldFrame&, uint16_t) { return false; }

void UpdateQuests(WorldFrame&, float) {}

void UpdateChat(WorldFrame&, double) {}

void UpdateNotices(WorldFrame&, double, float) {}

float FloorAt(const WorldFrame& w, float x, float y) {
  return w.terrain.Contains(x, y) ? w.terrain.FloorHeight(x, y) : 0.0f;
}

void DrawGroundItems(WorldFrame&, const WorldServices&, const r6m::WindowContext&) {}

void UpdateProjectiles(WorldFrame&, const WorldServices&, const r6m::WindowContext&) {}

void UpdateQuestTargets(WorldFrame&, const WorldServices&, const r6m::WindowContext&) {}

// Until picking exists nothing takes the taps, right clicks and world presses
// on open ground: they are dropped each frame rather than piling up.
void PickTargets(WorldFrame& w, const WorldServices&, const r6m::WindowContext& c,
                 const float*) {
  w.worldPresses.clear();
  if (!c.touch) return;
  c.touch->taps.clear();
  c.touch->rightClicks.clear();
}

void DrawNameTags(WorldFrame&, const WorldServices&, const r6m::WindowContext&, const float*,
                  const float*, const r6net::Entity&) {}

}  // namespace r6app
