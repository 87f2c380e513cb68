#include "app/world/map_environment.h"

#include "app/hud/window_context.h"
#include "app/world/world_frame.h"

namespace r6app {

void MapEnvironment::ReleaseTextures() {
  if (r6gfx::isValid(cloudTexture)) r6gfx::destroy(cloudTexture);
  cloudTexture = {};
  for (auto& t : faceTextures) {
    if (r6gfx::isValid(t)) r6gfx::destroy(t);
    t = {};
  }
  texturesRequested = false;
}

void LoadEnvironment(WorldFrame& w, const WorldServices&, const r6m::WindowContext&,
                     const std::string&) {
  w.mapEnvironment.ReleaseTextures();
  w.mapEnvironment = MapEnvironment();
}

bool MapDownloaded(WorldFrame&, const WorldServices&, const r6m::WindowContext&) { return true; }

}  // namespace r6app
