#include "app/world/entity_pass.h"

#include "app/world/world_frame.h"

namespace r6app {

void DrawEntities(WorldFrame& w, const WorldServices&, const r6m::WindowContext&, double, float) {
  w.entities.tagAnchors.clear();
  w.entities.pickBodies.clear();
  w.entities.drawn = w.entities.moving = 0;
}

bool HiddenByOptions(const WorldFrame&, const r6m::OptionsView&, const r6net::Entity&) {
  return false;
}

void CleanUpEntities(WorldFrame&, const WorldServices&, const std::vector<r6net::Entity>&) {}

}  // namespace r6app
