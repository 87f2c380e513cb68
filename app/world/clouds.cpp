/*
 * Draws a flat, scrolling cloud layer into the backdrop view. Each frame DrawClouds checks that a
 * layer is configured and its programs are valid, loads the texture if it is still missing, moves
 * the texture offset on, and rebuilds the whole grid in a transient vertex buffer through
 * CloudPoint. The offset and the texture handle live in the frame's MapEnvironment, so they carry
 * over between calls.
 */
#include <cmath>
#include <cstdint>

#include "app/files/asset_reader.h"
#include "app/hud/window_context.h"
#include "app/world/sky_water.h"
#include "app/world/world_frame.h"
#include "gfx/image/create_texture.h"
#include "world/billboard_vertex.h"
#include "ui/kit/hud_shaders.h"
#include "world/shader_sets.h"
#include "world/posed.h"

namespace r6app {

namespace {

constexpr int kCells = 24;
constexpr uint32_t kCloudVertices = kCells * kCells * 6;

// gx and gz run from -1 to 1 across the layer, so cloudScale is its full width and depth and the
// texture coordinates start from 0..1.
r6m::BillboardVertex CloudPoint(const MapEnvironment& env, float gx, float gz) {
  r6m::BillboardVertex v;
  v.x = env.cloudScale[0] / 2 * gx;
  v.y = 0;
  v.z = env.cloudScale[1] / 2 * gz;
  v.u = (gx / 2 + 0.5f) * env.cloudTextureScale[0] + env.cloudOffset[0];
  v.v = (gz / 2 + 0.5f) * env.cloudTextureScale[1] + env.cloudOffset[1];
  // Smooth fade to black towards the round edge, so the layer has no rim.
  float k = (1 - std::sqrt(gx * gx + gz * gz)) / 0.15f;
  // Full brightness holds up to radius 0.85 and falls to 0 at radius 1; the grid's corners, at
  // about 1.41, clamp to black.
  k = k < 0 ? 0 : k > 1 ? 1 : k;
  const float grey = k * k * (3 - 2 * k);
  const uint8_t level = uint8_t(std::lround(grey * 255));
  v.rgba[0] = v.rgba[1] = v.rgba[2] = level;
  v.rgba[3] = 255;
  return v;
}

}  // namespace

void DrawClouds(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                const float* view, const float* eye, float dt) {
  MapEnvironment& env = w.mapEnvironment;
  if (!(env.cloudScale[0] > 0) || env.cloudTexturePath.empty() || !g.hudShaders ||
      !r6gfx::isValid(g.hudShaders->quadProgram)) {
    return;
  }
  if (!r6gfx::isValid(env.cloudTexture)) {
    // Tried again every frame until it loads.
    env.cloudTexture.idx =
        r6m::CreateTexture(ReadAsset(c.platform, env.cloudTexturePath), nullptr, nullptr,
                           env.cloudTexturePath);
    if (!r6gfx::isValid(env.cloudTexture)) return;
  }
  // The scroll advances before the buffer checks below, so a frame that cannot draw still moves
  // the clouds on.
  for (int k = 0; k < 2; ++k) {
    env.cloudOffset[k] += env.cloudSpeed[k] * dt;
    if (env.cloudOffset[k] >= 1) env.cloudOffset[k] = 0;
  }
  const r6gfx::VertexLayout& layout = r6m::BillboardLayout();
  if (!g.models || !r6gfx::isValid(g.particleProgram) ||
      r6gfx::getAvailTransientVertexBuffer(kCloudVertices, layout) < kCloudVertices) {
    return;
  }
  const float width = float(g.width), height = float(g.height);
  if (width <= 0 || height <= 0) return;
  // The loops below write exactly 24 * 24 * 6 = 3456 vertices, the count reserved here; change
  // them together.
  r6gfx::TransientVertexBuffer tvb;
  r6gfx::allocTransientVertexBuffer(&tvb, kCloudVertices, layout);
  if (!tvb.data) return;
  auto* out = reinterpret_cast<r6m::BillboardVertex*>(tvb.data);
  const float step = 2.0f / kCells;
  for (int i = 0; i < kCells; ++i) {
    const float x0 = -1 + step * float(i), x1 = -1 + step * float(i + 1);
    for (int j = 0; j < kCells; ++j) {
      const float z0 = -1 + step * float(j), z1 = -1 + step * float(j + 1);
      *out++ = CloudPoint(env, x0, z0);
      *out++ = CloudPoint(env, x1, z0);
      *out++ = CloudPoint(env, x1, z1);
      *out++ = CloudPoint(env, x0, z0);
      *out++ = CloudPoint(env, x1, z1);
      *out++ = CloudPoint(env, x0, z1);
    }
  }
  const float lifted[3] = {eye[0], eye[1] + env.cloudHeight, eye[2]};
  float transform[16];
  BackdropTransform(transform, view, lifted, 45, 1.33333f, 50, 999999, width, height,
                    g.homogeneousDepth);
  const float none[4] = {0, 0, 0, 0};
  r6gfx::setTransform(transform);
  r6gfx::setVertexBuffer(0, &tvb);
  r6gfx::setTexture(0, g.models->scene.texColor, env.cloudTexture);
  // The blend gives source + target * (1 - source), so black leaves the backdrop as it was.
  r6gfx::setUniform(g.particle, none);
  r6gfx::setState(r6gfx::kStateWriteRgb |
                  r6gfx::stateBlendFunc(r6gfx::kBlendOne, r6gfx::kBlendInvSrcColor));
  r6gfx::submit(g.views.backdrop, g.particleProgram, 0);
}

}  // namespace r6app
