#include "app/world/others_step.h"

namespace r6app {

// Nothing stops a step yet: bodies do not block one another.
bool OthersStepBlocked(const WorldFrame&, const r6net::Entity&, float, float) { return false; }

}  // namespace r6app
