/*
 * Draws a ground ring around the player, sized by the hunt's range, while the matching settings
 * panel is open. The effect instance lives in the frame's hunt state and is started on first need
 * and again once it has finished. Its matrix is rebuilt on each drawn frame, so the ring follows
 * the player and a changed range at once.
 */
#include "app/world/auto_hunt_range.h"

#include <memory>

#include "app/hud/auto_hunt_view.h"
#include "app/hud/window_context.h"
#include "app/world/placement.h"
#include "app/world/snow.h"
#include "app/world/world_frame.h"
#include "gfx/math.h"
#include "world/effect_instance.h"
#include "world/race_assets.h"
#include "world/race_tables.h"

namespace r6app {
namespace {

constexpr const char* kRangeEffect = "effects/motion/effect/etc/auto_hunt/auto_hunt_range_01.mse";
constexpr int32_t kRangePanel = 2;

}  // namespace

void AutoHuntRangeMatrix(const WorldFrame& w, int32_t range, float out[16]) {
  // A range of 250 gives k = 2.5 on the first two axes; the third keeps its size.
  const float k = float(range) / 100;
  const float scale[16] = {k, 0, 0, 0, 0, k, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const float angles[3] = {0, 0, 0};
  float placed[16], scaled[16];
  // Map y goes last because the height takes the middle axis here.
  PlacementMatrix(placed, angles, w.playerX, w.terrain.Height(w.playerX, w.playerY), w.playerY);
  r6gfx::mtxMul(scaled, scale, kEffectBasis);
  r6gfx::mtxMul(out, scaled, placed);
}

void UpdateAutoHuntRange(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                         const float origin[3]) {
  const r6m::AutoHunt* a = c.autoHunt;
  // Returning here leaves the instance as it is, so a reopened panel carries on with the same
  // ring.
  if (!a || !a->view.open || a->view.openPanel != kRangePanel || a->view.range <= 0) return;
  // The ground height is read further down, so a player off the terrain has to be turned away
  // first.
  if (!g.assets || !w.terrain.Contains(w.playerX, w.playerY)) return;
  std::shared_ptr<r6m::EffectInstance>& ring = w.hunt.rangeEffect;
  if (!ring || ring->Finished()) {
    const r6m::EffectData* effect = r6m::FindEffect(*g.assets, kRangeEffect);
    if (!effect) return;
    ring = std::make_shared<r6m::EffectInstance>();
    ring->Start(effect);
  }
  float matrix[16];
  AutoHuntRangeMatrix(w, a->view.range, matrix);
  ring->Update(w.camera.effectDt, matrix);
  ring->Render(g.assets->effectRenderer, matrix, w.camera.effectCamera, origin);
}

}  // namespace r6app
