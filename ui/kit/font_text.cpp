// Measuring, queuing and drawing text with a loaded face.
#include <bit>
#include <cmath>
#include <cstring>

#include "ui/kit/font.h"
#include "ui/kit/translation.h"

namespace r6m {

namespace {

// Four floats written as one.
using Row = float __attribute__((vector_size(16)));

}  // namespace

float Font::Advance(char32_t codePoint) { return Find(codePoint).step; }

float Font::Width(const std::u32string& text) {
  if (!info || text.empty()) return 0;
  std::u32string spare;
  const std::u32string& shown = AppTextLent(text, spare);
  float width = 0;
  for (char32_t c : shown) width += Advance(c);
  return width;
}

void Font::AddCentred(const std::u32string& text, float x, float y, uint32_t colour) {
  Add(text, x - Width(text) / 2, y, colour);
}

float Font::Add(const std::u32string& text, float x, float y, uint32_t colour) {
  if (!info || text.empty()) return 0;
  std::u32string spare;
  const std::u32string& shown = AppTextLent(text, spare);
  if (shown.empty()) return 0;
  float pen = std::round(x);
  const float base = std::round(y);
  const uint32_t abgr =
      0xFF000000u | (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
  // The colour's bytes ride in a float lane; only moved, never computed on.
  const float tint = std::bit_cast<float>(abgr);
  // Room for every glyph; what had no image is given back at the end.
  size_t used = vertices.size();
  float width = 0;  // summed as Width sums it
  vertices.resize(used + 6 * shown.size());
  Vertex* out = vertices.data() + used;
  for (char32_t c : shown) {
    const Glyph& g = Find(c);
    if (g.width >= 1) {
      const float x0 = pen + float(g.left), y0 = base + float(g.top);
      const float x1 = x0 + float(g.width), y1 = y0 + float(g.height);
      const float u0 = g.u0, v0 = g.v0, u1 = g.u1, v1 = g.v1;
      // The six corners (two triangles) as nine 16-byte rows: this loop
      // writes most of a text-heavy frame's bytes, and field by field it was
      // 36 stores a glyph.
      const Row rows[9] = {{x0, y0, 0, u0}, {v0, tint, x1, y0}, {0, u1, v0, tint},
                           {x1, y1, 0, u1}, {v1, tint, x0, y0}, {0, u0, v0, tint},
                           {x1, y1, 0, u1}, {v1, tint, x0, y1}, {0, u0, v1, tint}};
      static_assert(sizeof rows == 6 * sizeof(Vertex));
      std::memcpy(static_cast<void*>(out), rows, sizeof rows);
      out += 6;
      used += 6;
    }
    pen += g.step;
    width += g.step;
  }
  vertices.resize(used);
  return width;
}

void Font::Flush(uint16_t view, r6gfx::ProgramHandle program, r6gfx::UniformHandle sampler) {
  const uint32_t count = uint32_t(vertices.size());
  if (count > 0 && r6gfx::isValid(texture) &&
      r6gfx::getAvailTransientVertexBuffer(count, layout) >= count) {
    r6gfx::TransientVertexBuffer buffer;
    r6gfx::allocTransientVertexBuffer(&buffer, count, layout);
    if (buffer.data) {
      std::memcpy(buffer.data, vertices.data(), size_t(count) * sizeof(Vertex));
      r6gfx::setVertexBuffer(0, &buffer);
      r6gfx::setTexture(0, sampler, texture,
                        r6gfx::kSamplerPoint | r6gfx::kSamplerUClamp | r6gfx::kSamplerVClamp);
      r6gfx::setState(r6gfx::kStateWriteRgb | r6gfx::kStateBlendAlpha);
      r6gfx::submit(view, program, 0, r6gfx::kDiscardAll);
    }
  }
  vertices.clear();
}

}  // namespace r6m
