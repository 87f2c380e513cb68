// The map's ambient effects (fires, waterfalls, smoke): started near the
// player, at most 48 at once, played until they finish.
#include <cmath>

#include "app/world/auto_hunt_range.h"
#include "app/world/placement.h"
#include "app/world/snow.h"
#include "app/world/world_frame.h"
#include "gfx/math.h"
#include "world/effect_instance.h"
#include "world/race_assets.h"
#include "world/race_tables.h"

namespace r6app {

// A quarter turn about the x axis that exchanges the other two axes, without scaling, shifting or
// mirroring.
const float kEffectBasis[16] = {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1};

// Defined here, where effect_instance.h makes the instance's type complete, as deleting an
// instance needs.
MapEffectState::MapEffectState() = default;
MapEffectState::~MapEffectState() = default;
MapEffectState::MapEffectState(MapEffectState&&) noexcept = default;
MapEffectState& MapEffectState::operator=(MapEffectState&&) noexcept = default;

namespace {

constexpr float kReach = 4000;
constexpr int kMaxRunning = 48;

}  // namespace

void UpdateMapEffects(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c) {
  MapEffects& m = w.mapEffects;
  const std::vector<r6m::MapEffect>& list = w.terrain.effects;
  // States match the terrain's effects by index, so a new map or a changed count discards them
  // all, including their finished marks.
  if (m.mapName != w.terrain.mapName || m.states.size() != list.size()) {
    m.states.clear();
    m.states.resize(list.size());
    m.mapName = w.terrain.mapName;
  }
  int live = 0;
  // Counted afresh each frame, then kept in step below at every start and removal, so the cap
  // holds within the loop as well.
  for (const MapEffectState& s : m.states) live += s.instance ? 1 : 0;
  const float origin[3] = {w.playerX, 0, w.playerY};
  for (size_t i = 0; i < list.size() && g.assets; ++i) {
    const r6m::MapEffect& e = list[i];
    MapEffectState& s = m.states[i];
    const float dx = e.x - w.playerX, dy = e.y - w.playerY;
    // Out of reach (or a damaged position): the instance goes, not paused.
    if (!(std::sqrt(dx * dx + dy * dy) < kReach) || s.finished) {
      if (s.instance) {
        s.instance.reset();
        --live;
      }
      continue;
    }
    if (!s.instance) {
      // Free places go in list order, not by distance; an effect turned away here is tried again
      // next frame.
      if (live >= kMaxRunning) continue;
      const r6m::EffectData* effect = r6m::FindEffect(*g.assets, e.name);
      if (!effect) continue;
      s.instance = std::make_unique<r6m::EffectInstance>();
      s.instance->Start(effect);
      float placed[16];
      // The map's z is the height and goes into the middle coordinate. The matrix is built only at
      // the start and reused until the instance goes.
      PlacementMatrix(placed, e.angles, e.x, e.z, e.y);
      r6gfx::mtxMul(s.matrix, kEffectBasis, placed);
      ++live;
    }
    s.instance->Update(w.camera.effectDt, s.matrix);
    s.instance->Render(g.assets->effectRenderer, s.matrix, w.camera.effectCamera, origin);
    if (s.instance->Finished()) {
      s.instance.reset();
      // Keeps the effect from restarting while the player stays near; one dropped for distance
      // lacks this mark and starts over on return.
      s.finished = true;
      --live;
    }
  }
  UpdateAutoHuntRange(w, g, c, origin);
}

}  // namespace r6app
