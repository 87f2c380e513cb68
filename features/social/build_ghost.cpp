// The see-through copy of the building being placed, in the world scene.
#include <cmath>

#include "base/math_constants.h"
#include "features/social/build.h"
#include "world/posed.h"
#include "world/race_assets.h"
#include "world/terrain.h"

namespace r6app {

// A point the terrain doesn't contain gets height 0, so FloorHeight is asked only about points
// inside it.
float BuildGhostGround(const BuildState& b, const r6m::Terrain& terrain) {
  return terrain.Contains(b.x, b.y) ? terrain.FloorHeight(b.x, b.y) : 0.0f;
}

void DrawBuildGhost(const BuildState& b, r6m::RaceAssets* assets, r6m::ModelDraw* models, float px,
                    float py, float ground) {
  if (!b.placer.open || !assets || !models) return;
  r6m::Model* model = r6m::RaceModel(*assets, int(b.placed));
  if (!model) return;
  const float r = float(b.rotation) * r6m::kRadiansPerDegree;
  const float cr = std::cos(r), sr = std::sin(r);
  // Map y goes into the third axis and the height into the second; the last four numbers are the
  // position relative to px and py.
  const float matrix[16] = {cr, 0, -sr, 0, 0, 1, 0, 0, sr, 0, cr, 0, b.x - px, ground, b.y - py, 1};
  // The scene is shared, so alpha returns to 1 after the draw.
  models->scene.alpha = 0.55f;
  r6m::DrawPosed(*models, *model, matrix, -1, 0, false, nullptr, false);
  models->scene.alpha = 1;
}

}  // namespace r6app
