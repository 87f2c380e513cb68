/*
 * Asks the terrain for a floor height only at points it contains.
 */
#include "app/world/later_steps.h"

#include "app/world/world_frame.h"

namespace r6app {

float FloorAt(const WorldFrame& w, float x, float y) {
  return w.terrain.Contains(x, y) ? w.terrain.FloorHeight(x, y) : 0.0f;
}

}  // namespace r6app
