#include "app/world/snow.h"

#include <string>

#include "app/files/asset_reader.h"
#include "app/world/world_frame.h"
#include "world/effect_instance.h"

namespace r6app {

const float kEffectBasis[16] = {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1};

MapEffectState::MapEffectState() = default;
MapEffectState::~MapEffectState() = default;
MapEffectState::MapEffectState(MapEffectState&&) noexcept = default;
MapEffectState& MapEffectState::operator=(MapEffectState&&) noexcept = default;

void DrawSnow(WorldFrame&, const WorldServices&, const r6m::WindowContext&, float, float) {}

void ApplySnow(WorldFrame& w, r6m::Platform* platform, bool optionSnow) {
  w.terrain.SetSnow([platform](const std::string& path) { return ReadAsset(platform, path); },
                    optionSnow || w.snow.serverSnow);
}

void ServerSnow(WorldFrame& w, r6m::Platform* platform, bool optionSnow, int n, double now,
                uint32_t ownVid) {
  w.snow.serverSnow = n != 0;
  ApplySnow(w, platform, optionSnow);
  w.snow.serverSnowTime = now;
  w.snow.serverSnowVid = ownVid;
}

void UpdateMapEffects(WorldFrame&, const WorldServices&, const r6m::WindowContext&) {}

void ReleaseSnow(WorldFrame& w) {
  if (r6gfx::isValid(w.snow.texture)) r6gfx::destroy(w.snow.texture);
  w.snow.texture = {};
  w.mapEffects = MapEffects();
}

}  // namespace r6app
