// The skill bar's icon quads. The bar's icons come from per-name skill
// atlases, so quads are sent one draw per run of equal textures rather than
// all under the last slot's texture.
#include <cstring>

#include "gfx/gfx.h"
#include "ui/hud/skill_bar.h"
#include "ui/kit/hud_shaders.h"
#include "ui/kit/textured_vertex.h"

namespace r6m {

// SubmitIconRun copies IconVertex data byte for byte into a buffer with the TexturedVertex layout,
// so the two must keep the same size.
static_assert(sizeof(IconVertex) == sizeof(TexturedVertex));

// The uv array is read as left, top, right, bottom. With x = 10, y = 20 and h = 4 the quad spans 6
// to 14 across and 16 to 24 down.
void AppendIconQuad(std::vector<IconVertex>& quads, float x, float y, float h, const float uv[4]) {
  const float x0 = x - h, y0 = y - h, x1 = x + h, y1 = y + h;
  quads.insert(quads.end(), {{x0, y0, 0, uv[0], uv[1]},
                             {x1, y0, 0, uv[2], uv[1]},
                             {x1, y1, 0, uv[2], uv[3]},
                             {x0, y0, 0, uv[0], uv[1]},
                             {x1, y1, 0, uv[2], uv[3]},
                             {x0, y1, 0, uv[0], uv[3]}});
}

bool SubmitIconRun(uint16_t view, const HudShaders& shaders, uint16_t texture,
                   const IconVertex* vertices, uint32_t count) {
  const r6gfx::VertexLayout& layout = TexturedVertexLayout();
  // A run is drawn whole or not at all, so a shortage never leaves half a quad.
  if (count == 0 || r6gfx::getAvailTransientVertexBuffer(count, layout) < count) return false;
  r6gfx::TransientVertexBuffer buffer;
  r6gfx::allocTransientVertexBuffer(&buffer, count, layout);
  if (!buffer.data) return false;
  std::memcpy(buffer.data, vertices, sizeof(IconVertex) * count);
  const float tint[4] = {1, 1, 1, 1};
  r6gfx::setVertexBuffer(0, &buffer);
  r6gfx::setTexture(0, shaders.textureSampler, r6gfx::TextureHandle{texture},
                    r6gfx::kSamplerUClamp | r6gfx::kSamplerVClamp);
  r6gfx::setUniform(shaders.tint, tint);
  r6gfx::setState(r6gfx::kStateWriteRgb | r6gfx::kStateBlendAlpha);
  r6gfx::submit(view, shaders.quadProgram, 0, r6gfx::kDiscardAll);
  return true;
}

int SubmitIconQuads(uint16_t view, const HudShaders& shaders, const std::vector<IconVertex>& quads,
                    const std::vector<uint16_t>& textures) {
  int draws = 0;
  // Expects six vertices in quads for each entry of textures. Textures {5, 5, 7} give one draw of
  // 12 vertices from vertex 0 and one of 6 from vertex 12.
  for (size_t first = 0; first < textures.size();) {
    size_t end = first + 1;
    while (end < textures.size() && textures[end] == textures[first]) ++end;
    const uint32_t count = uint32_t(6 * (end - first));
    // A refused run is not counted and does not end the loop, so a shorter run after it may still
    // find room.
    if (SubmitIconRun(view, shaders, textures[first], quads.data() + 6 * first, count)) ++draws;
    first = end;
  }
  return draws;
}

}  // namespace r6m
