#pragma once
// Around the terrain: the map objects (models placed by the map, cached by
// name), the flat ground that stands in while no map is loaded, and the
// character shadow map rendered from a fixed light.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gfx/gfx.h"

namespace r6m {
struct Ground;
struct Model;
struct Programs;
struct WindowContext;
}  // namespace r6m

namespace r6app {

struct MapEnvironment;
struct WorldFrame;
struct WorldServices;

struct MapObjects {
  // Model name -> model; null remembers a failed load, never tried again.
  std::map<std::string, std::unique_ptr<r6m::Model>> cache;
  int drawn = 0;  // this frame
};

struct ShadowState {
  r6gfx::FrameBufferHandle frameBuffer;
  uint32_t size = 0;  // texels a side
  // Characters cast real-time shadows this frame; the entity pass turns the
  // model drawing's shadow flag on per entity only while this is set.
  bool characterShadows = false;
  // On a software rasteriser a frame whose casters, light and target are
  // those the map was last drawn from keeps that map instead of drawing it
  // again: `drawnFrom` is that record, `mapHeld` says the target still holds
  // what it drew, and `awaitingFinish` marks a pass set up but not yet
  // finished (one never finished leaves the target unknown).
  std::vector<uint8_t> drawnFrom;
  bool mapHeld = false;
  bool awaitingFinish = false;
};

// How far map objects and trees are drawn: the object_distance option's share
// of 25600, within the far fog (clamped to [6000, 20000]) or 6000 without fog.
float ObjectViewLimit(const MapEnvironment& environment, float objectDistance);

void DrawMapObjects(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c);
// The cached model of a map object; null when it cannot be loaded.
r6m::Model* MapObjectModel(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                           const std::string& name);
// The flat ground square around the player.
void DrawGround(const r6m::Ground& ground, r6gfx::ViewId view, const r6m::Programs& programs,
                float playerX, float playerY);
// Where this frame's figures can cast, in the shadow target's clip space
// (minimum x, y, then maximum; empty when none can): the ground reads the
// target only there. `shadowMatrix` takes points relative to the player.
// Only a drawn body casts, its reach from its bounds; `each`, when given,
// receives every caster's own box, whose union the ground shades.
void CasterReach(const WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                 float floor, const float* shadowMatrix, float size, float box[4],
                 std::vector<std::array<float, 4>>* each = nullptr);
// Prepares this frame's shadow view by the shadows option; the texel size
// when real-time shadows are on, else 0.
float SetUpCharacterShadows(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                            float floor);
// Ends this frame's shadow pass once every caster is drawn: on a software
// rasteriser, when nothing that decides the map changed since it was last
// drawn, the pass is taken back and the target keeps that map.
void FinishCharacterShadows(WorldFrame& w, const WorldServices& g);
// Frees the cached models and the shadow frame buffer (graphics stop).
void ReleaseMapObjects(WorldFrame& w);

}  // namespace r6app
