/*
 * Destroys the water's textures on request; the sky, cloud and water draws defined here submit
 * nothing, and both sky functions return false, the answer for a background that nothing covers.
 */
#include "app/world/sky_water.h"

#include "app/world/world_frame.h"

namespace r6app {

bool DrawSky(WorldFrame&, const WorldServices&, const r6m::WindowContext&, float, const float*,
             const float*, float) {
  return false;
}

bool DrawSkyBox(WorldFrame&, const WorldServices&, const r6m::WindowContext&, const float*,
                const float*) {
  return false;
}

void DrawClouds(WorldFrame&, const WorldServices&, const r6m::WindowContext&, const float*,
                const float*, float) {}

void DrawWater(WorldFrame&, const WorldServices&, const r6m::WindowContext&, double) {}

void ReleaseWater(WaterState& water) {
  for (auto& t : water.textures) {
    if (r6gfx::isValid(t)) r6gfx::destroy(t);
    // The emptied handle fails isValid, so a second call does not destroy it again.
    t = {};
  }
  water.allLoaded = false;
}

}  // namespace r6app
