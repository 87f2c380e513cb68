#include "app/world/world_camera.h"

#include <cmath>

namespace r6app {

bool OffScreen(const WorldCamera& camera, float x, float y, float z, float radius) {
  for (const auto& p : camera.frustumPlanes) {
    const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    if (p[0] * x + p[1] * y + p[2] * z + p[3] < -radius * length) return true;
  }
  return false;
}

}  // namespace r6app
