#pragma once
// Behind the scene the sky (sky box faces or a gradient of 96 strips) and
// the cloud layer on the backdrop view; in the scene the animated water.
#include "gfx/gfx.h"

namespace r6m {
struct WindowContext;
}

namespace r6app {

struct WorldFrame;
struct WorldServices;

struct WaterState {
  r6gfx::TextureHandle textures[30];
  bool allLoaded = false;
  double lastAttempt = -1e9;  // seconds
  // The water level's current segment.
  double segmentStart = 0;
  float segmentDuration = 0;
  float segmentFrom = 0, segmentTo = 0;
  float level = 0;  // world units, in [-15, 0]
};

// True when something covers the background (a sky box face or the gradient).
bool DrawSky(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c, float angle,
             const float* view, const float* eye, float dt);
bool DrawSkyBox(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                const float* view, const float* eye);
void DrawClouds(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                const float* view, const float* eye, float dt);
void DrawWater(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c, double now);
// Destroys the water textures (graphics stop).
void ReleaseWater(WaterState& water);

}  // namespace r6app
