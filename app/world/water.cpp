#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/files/asset_reader.h"
#include "app/hud/window_context.h"
#include "app/files/settings.h"
#include "app/world/scene_light.h"
#include "app/world/sky_water.h"
#include "app/world/world_frame.h"
#include "gfx/image/create_texture.h"
#include "world/posed.h"
#include "world/shader_sets.h"

namespace r6app {

namespace {

constexpr int kFrames = 30;

// The missing animation frames, at most every 5 s; once all exist, never again.
void LoadWaterTextures(WaterState& water, const WorldServices& g, const r6m::WindowContext& c,
                       double now) {
  if (water.allLoaded || !(now - water.lastAttempt > 5)) return;
  // With a patch server the folder is asked for first; until it is there no attempt counts.
  if (g.want && !g.want("maps/water/")) return;
  water.lastAttempt = now;
  bool all = true;
  for (int i = 0; i < kFrames; ++i) {
    if (!r6gfx::isValid(water.textures[i])) {
      char path[32];
      std::snprintf(path, sizeof path, "maps/water/%02d.png", i + 1);
      const std::vector<uint8_t> bytes = ReadAsset(c.platform, path);
      if (!bytes.empty()) water.textures[i].idx = r6m::CreateTexture(bytes, nullptr, nullptr, path);
    }
    all = all && r6gfx::isValid(water.textures[i]);
  }
  water.allLoaded = all;
}

// A slow rise and fall: segments of 1 to 3 s between 0 and a random depth
// down to -15, alternating.
void UpdateLevel(WaterState& water, double now) {
  // No segment yet (duration 0) starts one even at the same instant, so the
  // level never divides by zero.
  if (now - water.segmentStart > water.segmentDuration || !(water.segmentDuration > 0)) {
    water.segmentFrom = water.level;
    water.segmentTo = water.segmentTo == 0 ? -float(std::rand() % 16) : 0.0f;
    water.segmentStart = now;
    water.segmentDuration = float(std::rand() % 2001 + 1000) / 1000;
  }
  double part = (now - water.segmentStart) / water.segmentDuration;
  part = part < 0 ? 0 : part > 1 ? 1 : part;
  water.level = water.segmentFrom + (water.segmentTo - water.segmentFrom) * float(part);
}

}  // namespace

void DrawWater(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c, double now) {
  WaterState& water = w.water;
  LoadWaterTextures(water, g, c, now);
  const int64_t tick = int64_t(std::floor(now * 1000 / 70));
  const int frame = int((tick % kFrames + kFrames) % kFrames);
  UpdateLevel(water, now);
  if (!g.models) return;
  // A frame whose picture is missing is drawn without one.
  const bool own = g.terrainShaders && r6gfx::isValid(g.terrainShaders->water);
  // Seen from the frame's camera, which stands relative to the player.
  r6m::Terrain::WaterSight sight = SightOf(w.camera);
  const bool fogOption = c.settings ? c.settings->options.fog_on : true;
  const SceneFog fog = FogOf(w.mapEnvironment, fogOption, g.fogReach);
  sight.fogEnd = fog.fog[2] > 0 ? fog.fog[1] : 0;
  w.terrain.DrawWater(g.views.scene, own ? g.terrainShaders->water : g.particleProgram,
                      g.models->scene.texColor, g.particle, water.textures[frame], w.playerX,
                      w.playerY, w.playerX, w.playerY, water.level, true, &sight);
}

void ReleaseWater(WaterState& water) {
  for (auto& t : water.textures) {
    if (r6gfx::isValid(t)) r6gfx::destroy(t);
    t = {};
  }
  water.allLoaded = false;
  water.lastAttempt = -1e9;
}

}  // namespace r6app
