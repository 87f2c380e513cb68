/*
 * Paints the background behind the scene on the backdrop view. DrawSky tries the sky box first,
 * falls back to the colour gradient, and adds the clouds if their option is on. The box is a cube
 * around the eye put through BackdropTransform; the gradient is a stack of flat strips in window
 * pixels, coloured by the elevation each one looks at. The gradient reads w.sky.groundCover, so
 * that must be set for the frame before DrawSky runs.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/files/asset_reader.h"
#include "app/files/settings.h"
#include "app/hud/window_context.h"
#include "app/world/sky_water.h"
#include "app/world/world_frame.h"
#include "gfx/image/create_texture.h"
#include "gfx/math.h"
#include "ui/kit/hud_shaders.h"
#include "ui/kit/textured_vertex.h"

namespace r6app {

// The corner order within a face must match kUv and kOrder in DrawSkyBox.
const float kCorners[6][4][3] = {
    {{1, -1, -1}, {1, -1, 1}, {-1, -1, -1}, {-1, -1, 1}},  // front
    {{-1, 1, -1}, {-1, 1, 1}, {1, 1, -1}, {1, 1, 1}},      // back
    {{1, 1, -1}, {1, 1, 1}, {1, -1, -1}, {1, -1, 1}},      // left
    {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, -1}, {-1, 1, 1}},  // right
    {{1, -1, 1}, {1, 1, 1}, {-1, -1, 1}, {-1, 1, 1}},      // top
    {{1, 1, -1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, -1}},  // bottom
};

namespace {

constexpr double kSkyPi = 3.14159265358979323846;
constexpr int kStrips = 96;


float FovOption(const r6m::WindowContext& c) {
  const float fov = c.settings ? c.settings->options.fov : 0;
  // std::clamp would let a NaN through, so it is caught first. 0 gives a 30 degree field, 1 gives
  // 100.
  return std::isfinite(fov) ? std::clamp(fov, 0.0f, 1.0f) : 0.0f;
}

// The scene's vertical field of view in degrees.
float SceneFov(const r6m::WindowContext& c) { return 30 + 70 * FovOption(c); }

// floor(x) within [lo, hi]; a value that is not a number counts as lo.
int64_t BandOf(double x, int64_t lo, int64_t hi) {
  if (!(x >= double(lo))) return lo;
  // Tested before the cast, since converting a double beyond the int64_t range is undefined.
  if (x >= double(hi)) return hi;
  return std::clamp(int64_t(std::floor(x)), lo, hi);
}

uint8_t Channel(double value) {
  const double v = std::round(255 * value);
  return uint8_t(v >= 255 ? 255 : v > 0 ? v : 0);
}

// The gradient's 96 strips into the batch; false when the list is too
// short for its levels (or there is nothing to draw with).
bool DrawGradient(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                  float angle) {
  const MapEnvironment& env = w.mapEnvironment;
  // No lower levels is allowed, but the upper count is a divisor and so at least 1. A level is six
  // floats: its start colour, then its end colour.
  const int64_t upper = std::max(env.gradientLevelUpper, 1);
  const int64_t lower = std::max(env.gradientLevelLower, 0);
  // In 64 bits: a huge level fails here rather than wrapping past the list.
  if (int64_t(env.gradient.size()) < 6 * (upper + lower)) return false;
  if (!g.hudShaders || !r6gfx::isValid(g.hudShaders->shapesProgram)) return false;
  const float width = float(g.width), height = float(g.height);
  const double t = std::tan(SceneFov(c) * kSkyPi / 180 / 2);
  r6m::Shapes& shapes = w.sky.shapes;
  for (int i = 0; i < kStrips; ++i) {
    // Elevation in degrees at the strip's middle, 0 at the horizon; angle is in radians. With a 30
    // degree field and angle 0, strip 0 looks about 14.85 degrees up.
    const double e = (std::atan(t * 2 * (0.5 - (i + 0.5) / kStrips)) - angle) * 180 / kSkyPi;
    int64_t band = 0;
    double q = 0;
    if (lower < 1 || e >= 0) {
      // Upper levels run from the zenith down to the horizon. With three, e = 45 gives s = 30,
      // band 1 and q = 0.5; e = 0 gives the ratio 3, held to band 2 with q = 1. Without lower
      // levels everything below the horizon keeps that last colour.
      const double a = std::clamp(90 - e, 0.0, 90.0), s = 90.0 / double(upper);
      band = BandOf(a / s, 0, upper - 1);
      q = (a - s * double(band)) / s;
    } else {
      // Lower levels follow the upper ones in the list and end 45 degrees down. With three upper
      // and two lower, e = -30 gives s = 22.5, band 1 + 3 = 4 and q = 1/3.
      const double a = std::min(-e, 45.0), s = 45.0 / double(lower);
      band = BandOf(a / s, 0, lower - 1) + upper;
      q = (a - s * double(band - upper)) / s;
    }
    q = q >= 0 ? std::min(q, 1.0) : 0.0;
    const float* colours = env.gradient.data() + 6 * band;
    // The first channel ends in the high byte here and in the low byte of abgr: 0xFF8000 becomes
    // 0xFF0080FF.
    uint32_t rgb = 0;
    for (int k = 0; k < 3; ++k) {
      const double from = colours[k], to = colours[3 + k];
      rgb = rgb << 8 | Channel(from + (to - from) * q);
    }
    // A plain rectangle: two triangles rather than a rounded contour of 28.
    const uint32_t abgr = 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | rgb >> 16;
    // One pixel taller than its share, so rounding leaves no gap between strips. With groundCover
    // 0, strips 48 and up are skipped.
    const float top = float(i) * height / kStrips, bottom = top + height / kStrips + 1;
    // Wholly behind the ground, which is drawn over it.
    if (1 - 2 * top / height <= w.sky.groundCover) continue;
    shapes.Triangle(0, top, width, top, width, bottom, abgr);
    shapes.Triangle(0, top, width, bottom, 0, bottom, abgr);
  }
  // Opaque strips: alpha written as the clear would have left it.
  w.sky.paintsEveryPixel =
      shapes.Flush(g.views.backdrop, g.hudShaders->shapesProgram,
                   r6gfx::kStateWriteRgb | r6gfx::kStateWriteA | r6gfx::kStateBlendAlpha |
                       r6gfx::kStateMsaa);
  return true;
}

}  // namespace

// Translating by the eye first cancels the camera's position in the view matrix, so the sky turns
// with the camera but never comes nearer. The inverse orthographic matrix cancels the projection
// the backdrop view applies afterwards.
void BackdropTransform(float* out, const float* view, const float* eye, float fovDegrees,
                       float aspect, float nearZ, float farZ, float width, float height,
                       bool homogeneousDepth) {
  float translate[16], proj[16], ortho[16], orthoInverse[16], a[16], b[16];
  r6gfx::mtxTranslate(translate, eye[0], eye[1], eye[2]);
  r6gfx::mtxProj(proj, fovDegrees, aspect, nearZ, farZ, homogeneousDepth,
                 r6gfx::Handedness::Right);
  r6gfx::mtxOrtho(ortho, 0, width, height, 0, -1, 1, homogeneousDepth, r6gfx::Handedness::Left);
  if (!r6gfx::mtxInverse(orthoInverse, ortho)) r6gfx::mtxIdentity(orthoInverse);
  r6gfx::mtxMul(a, translate, view);
  r6gfx::mtxMul(b, a, proj);
  r6gfx::mtxMul(out, b, orthoInverse);
}

bool DrawSky(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c, float angle,
             const float* view, const float* eye, float dt) {
  // Cleared first because only the gradient sets it; the box writes no alpha and may lack faces,
  // so it leaves this false.
  w.sky.paintsEveryPixel = false;
  if (!DrawSkyBox(w, g, c, view, eye) && !DrawGradient(w, g, c, angle)) return false;
  if (c.settings && c.settings->options.clouds) DrawClouds(w, g, c, view, eye, dt);
  return true;
}

bool DrawSkyBox(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                const float* view, const float* eye) {
  MapEnvironment& env = w.mapEnvironment;
  if (env.facePaths[0].empty() || !g.hudShaders ||
      !r6gfx::isValid(g.hudShaders->quadProgram)) {
    return false;
  }
  if (!env.texturesRequested) {
    // Once per environment: a face that fails stays bare until the next load.
    env.texturesRequested = true;
    for (int face = 0; face < 6; ++face) {
      if (env.facePaths[face].empty()) continue;
      env.faceTextures[face].idx =
          r6m::CreateTexture(ReadAsset(c.platform, env.facePaths[face]), nullptr, nullptr,
                             env.facePaths[face]);
    }
  }
  // The first face decides for the whole box: without its texture the caller falls back to the
  // gradient, even if other faces loaded.
  if (!r6gfx::isValid(env.faceTextures[0])) return false;
  const float width = float(g.width), height = float(g.height);
  if (width <= 0 || height <= 0) return false;
  float transform[16];
  // The cube's corners lie about 1732 units from the eye, well inside the 10 to 10000 depth range.
  BackdropTransform(transform, view, eye, SceneFov(c), width / height, 10, 10000, width, height,
                    g.homogeneousDepth);
  const r6m::HudShaders& hud = *g.hudShaders;
  const r6gfx::VertexLayout& layout = r6m::TexturedVertexLayout();
  constexpr int kOrder[6] = {0, 1, 2, 2, 1, 3};
  constexpr float kUv[4][2] = {{0, 1}, {0, 0}, {1, 1}, {1, 0}};
  const float white[4] = {1, 1, 1, 1};
  bool drawn = false;
  for (int face = 0; face < 6; ++face) {
    if (!r6gfx::isValid(env.faceTextures[face])) continue;
    if (r6gfx::getAvailTransientVertexBuffer(6, layout) < 6) continue;
    r6gfx::TransientVertexBuffer tvb;
    r6gfx::allocTransientVertexBuffer(&tvb, 6, layout);
    if (!tvb.data) continue;
    auto* out = reinterpret_cast<r6m::TexturedVertex*>(tvb.data);
    for (int k = 0; k < 6; ++k) {
      const float* p = kCorners[face][kOrder[k]];
      out[k] = {1000 * p[0], 1000 * p[2], -1000 * p[1], kUv[kOrder[k]][0], kUv[kOrder[k]][1]};
    }
    r6gfx::setTransform(transform);
    r6gfx::setVertexBuffer(0, &tvb);
    // Clamping keeps the filter from blending in the opposite edge of the picture, which would
    // show as seams along the cube.
    r6gfx::setTexture(0, hud.textureSampler, env.faceTextures[face],
                      uint32_t(r6gfx::kSamplerUClamp | r6gfx::kSamplerVClamp));
    r6gfx::setUniform(hud.tint, white);
    r6gfx::setState(r6gfx::kStateWriteRgb);
    r6gfx::submit(g.views.backdrop, hud.quadProgram, 0);
    drawn = true;
  }
  return drawn;
}

}  // namespace r6app
