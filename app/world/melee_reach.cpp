#include "app/world/melee_reach.h"

namespace r6app {

float MeleeReach(const r6net::Entity&, const r6net::Entity&) { return 200; }

}  // namespace r6app
