#pragma once
// Behind the scene the sky (sky box faces or a gradient of 96 strips) and
// the cloud layer on the backdrop view; in the scene the animated water.
#include "gfx/gfx.h"
#include "ui/kit/shapes.h"

namespace r6m {
struct WindowContext;
}

namespace r6app {

struct WorldFrame;
struct WorldServices;

// The gradient's batch, kept so its vertex storage is reused frame to frame.
struct SkyState {
  r6m::Shapes shapes;
  // This frame's normalised window height (-1 bottom, 1 top) at and below
  // which the ground covers every pixel; the gradient's strips there are
  // not drawn. -2: nothing covered.
  float groundCover = -2;
  // This frame's sky wrote every pixel above that line, alpha included, so
  // the backdrop needs no colour clear under it.
  bool paintsEveryPixel = false;
};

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

// Four corners (x, y, z, each +-1) per face, faces in the order front, back,
// left, right, top, bottom; corner k has texture coordinates (0, 1), (0, 0),
// (1, 1), (1, 0). A corner (x, y, z) stands at the scene point
// (1000 x, 1000 z, -1000 y).
extern const float kCorners[6][4][3];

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

// The sky's transforms onto the backdrop view, whose projection is the
// orthographic one of a width x height HUD: translate(eye) x view x P x O^-1
// (applied left to right), P right-handed of fovDegrees.
void BackdropTransform(float* out, const float* view, const float* eye, float fovDegrees,
                       float aspect, float nearZ, float farZ, float width, float height,
                       bool homogeneousDepth);

}  // namespace r6app
