// The light a character is drawn in: the map's character colours, or the
// defaults, dimmed where the terrain's baked shadow falls.
#include "app/world/entity_pass.h"
#include "app/world/world_frame.h"
#include "world/shader_sets.h"

namespace r6app {

void SetCharacterLight(const WorldFrame& w, r6m::Programs& p, float shade) {
  const MapEnvironment& env = w.mapEnvironment;
  if (env.lightDirectionGiven) {
    const float* d = env.lightDirection;
    const float direction[3] = {-d[0], -d[2], d[1]};
    for (int i = 0; i < 3; ++i) {
      p.lightDirection[i] = direction[i];
      p.diffuseColour[i] = env.materialDiffuse[i] * env.characterDiffuse[i] * shade;
      p.ambientColour[i] =
          env.materialAmbient[i] * env.characterAmbient[i] + env.materialEmissive[i];
    }
  } else {
    const float direction[3] = {0.3f, 0.6f, 0.75f};
    for (int i = 0; i < 3; ++i) {
      p.lightDirection[i] = direction[i];
      p.diffuseColour[i] = 0.7f * shade;
      p.ambientColour[i] = 0.3f;
    }
  }
  p.lightDirection[3] = p.diffuseColour[3] = p.ambientColour[3] = 0;
}

}  // namespace r6app
