// The flat ground that stands in for the terrain while no map is loaded.
#include <cstring>

#include "app/world/map_objects.h"
#include "world/race_assets.h"
#include "world/shader_sets.h"

namespace r6app {

void DrawGround(const r6m::Ground& ground, r6gfx::ViewId view, const r6m::Programs& programs,
                float playerX, float playerY) {
  if (!r6gfx::isValid(ground.texture)) return;
  if (r6gfx::getAvailTransientVertexBuffer(4, ground.layout) < 4 ||
      r6gfx::getAvailTransientIndexBuffer(6) < 6)
    return;
  r6gfx::TransientVertexBuffer tvb;
  r6gfx::TransientIndexBuffer tib;
  r6gfx::allocTransientVertexBuffer(&tvb, 4, ground.layout);
  r6gfx::allocTransientIndexBuffer(&tib, 6);
  if (!tvb.data || !tib.data) return;
  // The texture repeats every 400 units fixed to the world, not to the player.
  static const float kCorners[4][2] = {{-6000, -6000}, {6000, -6000}, {6000, 6000}, {-6000, 6000}};
  float vertices[4][8];
  for (int i = 0; i < 4; ++i) {
    const float x = kCorners[i][0], z = kCorners[i][1];
    const float v[8] = {x, 0, z, 0, 1, 0, (playerX + x) / 400, (playerY + z) / 400};
    std::memcpy(vertices[i], v, sizeof v);
  }
  std::memcpy(tvb.data, vertices, sizeof vertices);
  const uint16_t indices[6] = {0, 2, 1, 0, 3, 2};
  std::memcpy(tib.data, indices, sizeof indices);
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  r6gfx::setTransform(identity);
  r6gfx::setVertexBuffer(0, &tvb);
  r6gfx::setIndexBuffer(&tib);
  r6gfx::setTexture(0, programs.texColor, ground.texture);
  // Uniform values outlive a draw: the last model's shine, fade or colour
  // must not reach the ground, and before any model the colour is not black.
  const float plain[4] = {0, 0, 0, 0}, opaque[4] = {1, 0, 0, 0}, white[4] = {1, 1, 1, 1};
  if (r6gfx::isValid(programs.baseColour)) r6gfx::setUniform(programs.baseColour, white);
  r6gfx::setUniform(programs.specular, plain);
  if (r6gfx::isValid(programs.alphaUniform)) r6gfx::setUniform(programs.alphaUniform, opaque);
  r6gfx::setUniform(programs.light, programs.lightDirection);
  r6gfx::setUniform(programs.lightDiffuse, programs.diffuseColour);
  r6gfx::setUniform(programs.lightAmbient, programs.ambientColour);
  r6gfx::setState(r6gfx::kStateWriteRgb | r6gfx::kStateWriteA | r6gfx::kStateWriteZ |
                  r6gfx::kStateDepthTestLess | r6gfx::kStateMsaa);
  r6gfx::submit(view, programs.programs[0]);
}

}  // namespace r6app
