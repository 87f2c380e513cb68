#include "app/world/map_environment.h"

namespace r6app {

void MapEnvironment::ReleaseTextures() {
  if (r6gfx::isValid(single)) r6gfx::destroy(single);
  single = {};
  for (auto& t : row) {
    if (r6gfx::isValid(t)) r6gfx::destroy(t);
    t = {};
  }
  loaded = false;
}

}  // namespace r6app
