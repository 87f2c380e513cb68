#include "app/world/later_steps.h"

#include <algorithm>

#include "app/hud/window_context.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"

namespace r6app {

void UpdateQuests(WorldFrame&, float) {}

void UpdateChat(WorldFrame&, double) {}

void UpdateNotices(WorldFrame&, double, float) {}

float FloorAt(const WorldFrame& w, float x, float y) {
  return w.terrain.Contains(x, y) ? w.terrain.FloorHeight(x, y) : 0.0f;
}



void StepAutoHunt(WorldFrame&, const r6m::WindowContext&, const r6net::Entity&,
                  const r6net::Entity*, bool, double) {}

bool AutoHuntSkipped(const WorldFrame&, uint32_t, double) { return false; }

bool AutoHuntLoot(WorldFrame&, const r6m::WindowContext&, const r6net::Entity&, double) {
  return false;
}

void UnstickChase(WorldFrame&, const r6m::WindowContext&, const r6net::Entity&, float, float*,
                  double) {}

}  // namespace r6app
