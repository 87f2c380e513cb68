#include "app/world/auto_hunt_range.h"

namespace r6app {

void UpdateAutoHuntRange(WorldFrame&, const float*) {}

}  // namespace r6app
