#include "app/world/map_objects.h"

#include "app/world/world_frame.h"
#include "world/model.h"

namespace r6app {

void DrawMapObjects(WorldFrame& w, const WorldServices&, const r6m::WindowContext&) {
  w.objects.drawn = 0;
}

r6m::Model* MapObjectModel(WorldFrame&, const WorldServices&, const r6m::WindowContext&,
                           const std::string&) {
  return nullptr;
}

void DrawGround(const r6m::Ground&, r6gfx::ViewId, const r6m::Programs&, float, float) {}

float SetUpCharacterShadows(WorldFrame&, const WorldServices&, const r6m::WindowContext&, float) {
  return 0;
}

void ReleaseMapObjects(WorldFrame& w) {
  w.objects.cache.clear();
  if (r6gfx::isValid(w.shadows.frameBuffer)) r6gfx::destroy(w.shadows.frameBuffer);
  w.shadows = ShadowState();
}

}  // namespace r6app
