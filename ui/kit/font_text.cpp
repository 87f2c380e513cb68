// Measuring, queuing and drawing text with a loaded face.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <span>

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

void Font::Queue::Reserve(size_t count) {
  const size_t capacity = std::max(count, 2 * capacity_);
  auto bigger = std::make_unique_for_overwrite<QueuedGlyph[]>(capacity);
  if (count_ > 0) std::memcpy(bigger.get(), glyphs_.get(), count_ * sizeof(QueuedGlyph));
  glyphs_ = std::move(bigger);
  capacity_ = capacity;
}

void Font::Queue::shrink_to_fit() {
  if (count_ < capacity_) {
    std::unique_ptr<QueuedGlyph[]> exact;
    if (count_ > 0) {
      exact = std::make_unique_for_overwrite<QueuedGlyph[]>(count_);
      std::memcpy(exact.get(), glyphs_.get(), count_ * sizeof(QueuedGlyph));
    }
    glyphs_ = std::move(exact);
    capacity_ = count_;
  }
  corners_.clear();
  corners_.shrink_to_fit();
  stale_ = true;  // the corners are worked out again when next read
}

// A vertex is six floats (x, y, z, u, v, tint), so the six corners of a
// glyph are nine rows in three kinds: {x y z u}, {v tint x y}, {z u v tint}.
void Font::SetCorners(Glyph& g) {
  const float w = float(g.width), h = float(g.height);
  const float rows[36] = {
      0,    0, 0,    g.u0,  // (x0, y0)
      g.v0, 0, w,    0,     // (x1, y0)
      0, g.u1, g.v0, 0,     //
      w,    h, 0,    g.u1,  // (x1, y1)
      g.v1, 0, 0,    0,     // (x0, y0)
      0, g.u0, g.v0, 0,     //
      w,    h, 0,    g.u1,  // (x1, y1)
      g.v1, 0, 0,    h,     // (x0, y1)
      0, g.u0, g.v1, 0,     //
  };
  std::memcpy(g.corners, rows, sizeof rows);
}

void Font::Queue::WriteTo(Vertex* out) const {
  using Bits = uint32_t __attribute__((vector_size(16)));
  auto* row = reinterpret_cast<unsigned char*>(out);
  auto put = [&row](Row r) {
    std::memcpy(row, &r, sizeof r);
    row += sizeof r;
  };
  for (const QueuedGlyph& q : std::span(glyphs_.get(), count_)) {
    const float* corners = q.glyph->corners;
    auto t = [corners](int k) {
      Row r;
      std::memcpy(&r, corners + 4 * k, sizeof r);
      return r;
    };
    // Adding the corner to the cell's offsets is the sum the corners always
    // were (x0 + width); adding it to a zero keeps the value, as neither the
    // corner nor an atlas coordinate is ever -0.
    const Row a{q.x0, q.y0, 0, 0}, b{0, 0, q.x0, q.y0};
    const uint32_t tint = std::bit_cast<uint32_t>(q.tint);
    const Bits tintB{0, tint, 0, 0}, tintC{0, 0, 0, tint};
    put(t(0) + a);
    put(Row(Bits(t(1) + b) | tintB));
    put(Row(Bits(t(2)) | tintC));
    const Row bottomRight = t(3) + a;  // the two triangles share it
    put(bottomRight);
    put(Row(Bits(t(4) + b) | tintB));
    put(Row(Bits(t(5)) | tintC));
    put(bottomRight);
    put(Row(Bits(t(7) + b) | tintB));
    put(Row(Bits(t(8)) | tintC));
  }
  static_assert(9 * sizeof(Row) == 6 * sizeof(Vertex));
  static_assert(sizeof(Glyph::corners) == 9 * sizeof(Row));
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

template <size_t Passes, bool Centred>
float Font::QueuePasses(const std::u32string& shown, float x, const float* baselines,
                        const float* tints) {
  const size_t n = shown.size();
  // Room for every glyph of every pass; what has no image is left out.
  QueuedGlyph* out = vertices.Grow(Passes * n);
  // The glyphs first, found in order (finding one may rasterise it: a call
  // kept out of the loop that places them), counted and measured. They wait
  // in the last pass's slots, which the placing loop below never writes
  // ahead of its reading: pass p's k-th glyph (k <= i) lands at p * used + k.
  QueuedGlyph* found = out + (Passes - 1) * n;
  size_t used = 0;
  float width = 0;  // summed as Width sums it
  for (size_t i = 0; i < n; ++i) {
    const Glyph* g = &Find(shown[i]);
    found[i].glyph = g;
    used += g->width >= 1;
    width += g->step;
  }
  // Centred, the text starts where an add at x - Width / 2 starts it.
  const float start = WholePixel(Centred ? x - width / 2 : x);
  float bases[Passes];
  for (size_t p = 0; p < Passes; ++p) bases[p] = WholePixel(baselines[p]);
  float pen = start;
  size_t k = 0;
  for (size_t i = 0; i < n; ++i) {
    const Glyph& g = *found[i].glyph;
    if (g.width >= 1) {
      const float x0 = pen + float(g.left), top = float(g.top);
      for (size_t p = 0; p < Passes; ++p) {
        out[p * used + k] = QueuedGlyph{&g, x0, bases[p] + top, tints[p]};
      }
      ++k;
    }
    pen += g.step;
  }
  vertices.Commit(Passes * used);
  return width;
}

float Font::Add(const std::u32string& text, float x, float y, uint32_t colour) {
  if (!info || text.empty()) return 0;
  std::u32string spare;
  const std::u32string& shown = AppTextLent(text, spare);
  if (shown.empty()) return 0;
  const float tint = TintOf(colour);
  return QueuePasses<1, false>(shown, x, &y, &tint);
}

float Font::AddShadowed(const std::u32string& text, float x, float y, float shadowY,
                        uint32_t colour) {
  if (!info || text.empty()) return 0;
  std::u32string spare;
  const std::u32string& shown = AppTextLent(text, spare);
  if (shown.empty()) return 0;
  const float baselines[2] = {shadowY, y};
  const float tints[2] = {TintOf(0), TintOf(colour)};
  return QueuePasses<2, false>(shown, x, baselines, tints);
}

void Font::AddCentred(const std::u32string& text, float x, float y, uint32_t colour) {
  if (!info || text.empty()) return;
  std::u32string spare;
  const std::u32string& shown = AppTextLent(text, spare);
  if (shown.empty()) return;
  const float tint = TintOf(colour);
  QueuePasses<1, true>(shown, x, &y, &tint);
}

void Font::AddShadowedCentred(const std::u32string& text, float x, float y, float shadowY,
                              uint32_t colour) {
  if (!info || text.empty()) return;
  std::u32string spare;
  const std::u32string& shown = AppTextLent(text, spare);
  if (shown.empty()) return;
  const float baselines[2] = {shadowY, y};
  const float tints[2] = {TintOf(0), TintOf(colour)};
  QueuePasses<2, true>(shown, x, baselines, tints);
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
