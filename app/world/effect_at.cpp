#include "app/world/effect_at.h"

namespace r6app {

// Until the world's one-shot effects exist nothing is played.
void PlayEffectAt(WorldFrame&, const WorldServices&, const std::string&, float, float, float,
                  float, float) {}

}  // namespace r6app
