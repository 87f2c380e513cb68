// Measuring, queuing and drawing text with a loaded face.
#include <bit>
#include <cmath>
#include <cstring>

#include "ui/kit/font.h"
#include "ui/kit/translation.h"
#include "ui/kit/whole_pixel.h"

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

Font::QueuedGlyph* Font::Queue::Grow(size_t more) {
  kept_ = glyphs_.size();
  glyphs_.resize(kept_ + more);
  stale_ = true;
  return glyphs_.data() + kept_;
}

void Font::Queue::Commit(size_t count) { glyphs_.resize(kept_ + count); }

void Font::Queue::shrink_to_fit() {
  glyphs_.shrink_to_fit();
  corners_.clear();
  corners_.shrink_to_fit();
}

void Font::Queue::WriteTo(Vertex* out) const {
  auto* row = reinterpret_cast<unsigned char*>(out);
  auto put = [&row](Row r) {
    std::memcpy(row, &r, sizeof r);
    row += sizeof r;
  };
  for (const QueuedGlyph& q : glyphs_) {
    const Glyph& g = *q.glyph;
    const float x0 = q.x0, y0 = q.y0, x1 = x0 + float(g.width), y1 = y0 + float(g.height);
    const float u0 = g.u0, v0 = g.v0, u1 = g.u1, v1 = g.v1, tint = q.tint;
    // The six corners (two triangles) as nine 16-byte rows, where field by
    // field they were 36 stores.
    put(Row{x0, y0, 0, u0});
    put(Row{v0, tint, x1, y0});
    put(Row{0, u1, v0, tint});
    put(Row{x1, y1, 0, u1});
    put(Row{v1, tint, x0, y0});
    put(Row{0, u0, v0, tint});
    put(Row{x1, y1, 0, u1});
    put(Row{v1, tint, x0, y1});
    put(Row{0, u0, v1, tint});
  }
  static_assert(9 * sizeof(Row) == 6 * sizeof(Vertex));
}

const std::vector<Font::Vertex>& Font::Queue::Corners() const {
  if (stale_) {
    corners_.resize(size());
    WriteTo(corners_.data());
    stale_ = false;
  }
  return corners_;
}

namespace {

float TintOf(uint32_t colour) {
  const uint32_t abgr =
      0xFF000000u | (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
  return std::bit_cast<float>(abgr);
}

}  // namespace

float Font::QueuePasses(const std::u32string& shown, float x, const float* baselines,
                        const float* tints, size_t passes) {
  const size_t n = shown.size();
  // Room for every glyph of every pass; what had no image is given back at the end.
  QueuedGlyph* out = vertices.Grow(passes * n);
  // The glyphs first, each in its own slot: finding one may rasterise it (a
  // call), kept out of the loop that places them.
  for (size_t i = 0; i < n; ++i) out[i].glyph = &Find(shown[i]);
  const float start = WholePixel(x);
  float bases[2];
  for (size_t p = 0; p < passes; ++p) bases[p] = WholePixel(baselines[p]);
  float pen = start;
  size_t used = 0;
  float width = 0;  // summed as Width sums it
  for (size_t i = 0; i < n; ++i) {
    const Glyph& g = *out[i].glyph;  // read before slot `used` (never past i) is written
    if (g.width >= 1) {
      const float x0 = pen + float(g.left), top = float(g.top);
      for (size_t p = 0; p < passes; ++p) {
        out[p * n + used] = QueuedGlyph{&g, x0, bases[p] + top, tints[p]};
      }
      ++used;
    }
    pen += g.step;
    width += g.step;
  }
  // Later passes close up behind the first.
  for (size_t p = 1; p < passes && used < n; ++p) {
    std::memmove(out + p * used, out + p * n, used * sizeof(QueuedGlyph));
  }
  vertices.Commit(passes * used);
  return width;
}

float Font::Add(const std::u32string& text, float x, float y, uint32_t colour) {
  if (!info || text.empty()) return 0;
  std::u32string spare;
  const std::u32string& shown = AppTextLent(text, spare);
  if (shown.empty()) return 0;
  const float tint = TintOf(colour);
  return QueuePasses(shown, x, &y, &tint, 1);
}

float Font::AddShadowed(const std::u32string& text, float x, float y, float shadowY,
                        uint32_t colour) {
  if (!info || text.empty()) return 0;
  std::u32string spare;
  const std::u32string& shown = AppTextLent(text, spare);
  if (shown.empty()) return 0;
  const float baselines[2] = {shadowY, y};
  const float tints[2] = {TintOf(0), TintOf(colour)};
  return QueuePasses(shown, x, baselines, tints, 2);
}

void Font::Flush(uint16_t view, r6gfx::ProgramHandle program, r6gfx::UniformHandle sampler) {
  const uint32_t count = uint32_t(vertices.size());
  if (count > 0 && r6gfx::isValid(texture) &&
      r6gfx::getAvailTransientVertexBuffer(count, layout) >= count) {
    r6gfx::TransientVertexBuffer buffer;
    r6gfx::allocTransientVertexBuffer(&buffer, count, layout);
    if (buffer.data) {
      vertices.WriteTo(reinterpret_cast<Vertex*>(buffer.data));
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
