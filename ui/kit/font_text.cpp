// Measuring, queuing and drawing text with a loaded face.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <span>

#include "ui/kit/draw_clip.h"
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

namespace {

// Moves the first `count` items into plain storage of `wanted` places.
template <class T>
void MoveToPlainStorage(std::unique_ptr<T[]>& items, size_t count, size_t& capacity, size_t wanted) {
  std::unique_ptr<T[]> moved;
  if (wanted > 0) moved = std::make_unique_for_overwrite<T[]>(wanted);
  if (count > 0) std::memcpy(moved.get(), items.get(), count * sizeof(T));
  items = std::move(moved);
  capacity = wanted;
}

}  // namespace

void Font::Queue::Reserve(size_t count) {
  MoveToPlainStorage(glyphs_, count_, capacity_, std::max(count, 2 * capacity_));
}

void Font::Queue::GrowRuns() {
  MoveToPlainStorage(runs_, runCount_, runCapacity_, std::max<size_t>(64, 2 * runCapacity_));
}

void Font::Queue::shrink_to_fit() {
  if (count_ < capacity_) MoveToPlainStorage(glyphs_, count_, capacity_, count_);
  if (runCount_ < runCapacity_) MoveToPlainStorage(runs_, runCount_, runCapacity_, runCount_);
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
  g.cellLeft = float(g.left);
  g.cellTop = float(g.top);
}

namespace {

using Bits = uint32_t __attribute__((vector_size(16)));

// Writes a run's glyphs once per pass, pass after pass: the glyph's corner
// rows are read once for all its passes.
template <size_t Passes>
unsigned char* WriteRun(const Font::QueuedGlyph* glyphs, const Font::QueuedRun& run,
                        unsigned char* out) {
  constexpr size_t kQuad = 9 * sizeof(Row);
  static_assert(kQuad == 6 * sizeof(Font::Vertex));
  static_assert(sizeof(Font::Glyph::corners) == kQuad);
  const size_t n = run.glyphs;
  const uint32_t tint0 = std::bit_cast<uint32_t>(run.tints[0]);
  const uint32_t tint1 = std::bit_cast<uint32_t>(run.tints[Passes - 1]);
  const Row offset0{run.x, run.baselines[0], 0, 0}, offset1{run.x, run.baselines[Passes - 1], 0, 0};
  const Bits tintB0{0, tint0, 0, 0}, tintC0{0, 0, 0, tint0};
  const Bits tintB1{0, tint1, 0, 0}, tintC1{0, 0, 0, tint1};
  for (size_t i = 0; i < n; ++i) {
    const Font::QueuedGlyph& q = glyphs[i];
    // The array's own 16-byte alignment lets the sums below read the rows
    // straight from memory.
    const float(&corners)[36] = q.glyph->corners;
    auto t = [corners](int k) {
      Row r;
      std::memcpy(&r, corners + 4 * k, sizeof r);
      return r;
    };
    const Row t0 = t(0), t1 = t(1), t2 = t(2), t3 = t(3), t4 = t(4), t5 = t(5), t7 = t(7),
              t8 = t(8);
    const Row cell{q.x, q.top, 0, 0};
    // Adding the corner to the cell's offsets is the sum the corners always
    // were (x0 + width); adding it to a zero keeps the value, as neither the
    // corner nor an atlas coordinate is ever -0.
    auto pass = [&](const Row& offset, const Bits& tintB, const Bits& tintC, unsigned char* row) {
      auto put = [&row](Row r) {
        std::memcpy(row, &r, sizeof r);
        row += sizeof r;
      };
      const Row a = cell + offset;
      const Row b = __builtin_shufflevector(Row{}, a, 0, 1, 4, 5);
      put(t0 + a);
      put(Row(Bits(t1 + b) | tintB));
      put(Row(Bits(t2) | tintC));
      const Row bottomRight = t3 + a;  // the two triangles share it
      put(bottomRight);
      put(Row(Bits(t4 + b) | tintB));
      put(Row(Bits(t5) | tintC));
      put(bottomRight);
      put(Row(Bits(t7 + b) | tintB));
      put(Row(Bits(t8) | tintC));
    };
    pass(offset0, tintB0, tintC0, out + i * kQuad);
    if (Passes == 2) pass(offset1, tintB1, tintC1, out + (n + i) * kQuad);
  }
  return out + Passes * n * kQuad;
}

}  // namespace

void Font::Queue::WriteTo(Vertex* out) const {
  auto* bytes = reinterpret_cast<unsigned char*>(out);
  const QueuedGlyph* glyphs = glyphs_.get();
  for (const QueuedRun& run : std::span(runs_.get(), runCount_)) {
    bytes = run.passes == 2 ? WriteRun<2>(glyphs, run, bytes) : WriteRun<1>(glyphs, run, bytes);
    glyphs += run.glyphs;
  }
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

size_t Font::PlaceGlyphs(const std::u32string& shown, float start, QueuedGlyph* out,
                         float& width) {
  float pen = start;
  float sum = 0;  // as Width sums it
  size_t used = 0;
  for (char32_t c : shown) {
    // Finding a glyph may rasterise it; the nodes found before stay put.
    const Glyph& g = Find(c);
    out[used] = QueuedGlyph{&g, pen + g.cellLeft, g.cellTop};  // written over when it has no image
    used += g.width >= 1;
    pen += g.step;
    sum += g.step;
  }
  width = sum;
  return used;
}

template <size_t Passes, bool Centred>
float Font::QueuePasses(const std::u32string& shown, float x, const float* baselines,
                        const float* tints) {
  const size_t n = shown.size();
  QueuedGlyph* out = vertices.Grow(n);  // room for every glyph
  TextMemo& memo = memo_;
  // Frames that never end (text queued with no renderer running) start the
  // order again at a bound, so the record cannot grow without end.
  if (const uint32_t frame = r6gfx::getStats()->frames;
      frame != memo.frame || memo.textAt > kMostRememberedCharacters) {
    memo.frame = frame;
    memo.next = memo.textAt = memo.placedAt = 0;
  }
  // The pen starts where the text does; centred, that is known only once the
  // glyphs are measured, so they are placed from 0 and the start is added as
  // they are written. Not centred, the run adds 0 to x: a sum that keeps it,
  // as no glyph's x is -0 (the pen plus a whole number of pixels).
  float start = Centred ? 0 : WholePixel(x);
  float from = 0;  // centred: where the text starts
  // Centred, the start is 0 unless the text lies so far out that whole
  // pixels stop adding up exactly in any order: then the pen must take its
  // steps from the text's start as an add takes them.
  auto centre = [&](float width) {
    from = WholePixel(x - width / 2);
    start = std::fabs(from) < 0x1p22f && width < 0x1p22f ? 0 : from;
  };
  size_t used = 0;
  float width = 0;
  bool found = false;
  if (memo.next < memo.entries.size()) {
    const PlacedText& e = memo.entries[memo.next];
    if (e.length == n &&
        (n == 0 ||
         std::memcmp(memo.texts.data() + memo.textAt, shown.data(), n * sizeof(char32_t)) == 0)) {
      width = e.width;
      if (Centred) centre(width);
      if (std::bit_cast<uint32_t>(e.start) == std::bit_cast<uint32_t>(start)) {
        found = true;
        used = e.used;
        if (used > 0) std::memcpy(out, memo.placed.data() + memo.placedAt, used * sizeof(QueuedGlyph));
      }
    }
  }
  if (!found) {
    // Centred, the glyphs placed from 0 to measure the text are kept unless
    // it lies far out.
    used = PlaceGlyphs(shown, start, out, width);
    if (Centred) {
      centre(width);
      if (start != 0) used = PlaceGlyphs(shown, start, out, width);
    }
    // This text takes the entry's place; what came after it is dropped.
    memo.entries.resize(memo.next);
    memo.entries.push_back(PlacedText{uint32_t(n), uint32_t(used), start, width});
    if (memo.texts.size() < memo.textAt + n) memo.texts.resize(memo.textAt + n);
    // An empty vector's data() may be null, which memcpy must not see even for
    // nothing: a text that places no glyph copies nothing.
    if (n > 0) std::memcpy(memo.texts.data() + memo.textAt, shown.data(), n * sizeof(char32_t));
    if (memo.placed.size() < memo.placedAt + used) memo.placed.resize(memo.placedAt + used);
    if (used > 0) std::memcpy(memo.placed.data() + memo.placedAt, out, used * sizeof(QueuedGlyph));
  }
  ++memo.next;
  memo.textAt += n;
  memo.placedAt += used;
  // Placed from 0, a centred text's glyphs move to where it starts.
  QueuedRun run{uint32_t(used), uint32_t(Passes), Centred && start == 0 ? from : 0, {}, {}};
  for (size_t p = 0; p < Passes; ++p) {
    run.baselines[p] = WholePixel(baselines[p]);
    run.tints[p] = tints[p];
  }
  vertices.Commit(run);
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
  if (count > 0 && r6gfx::isValid(texture)) {
    r6gfx::TransientVertexBuffer buffer;
    if (r6gfx::tryAllocTransientVertexBuffer(&buffer, count, layout)) {
      vertices.WriteTo(reinterpret_cast<Vertex*>(buffer.data));
      r6gfx::setVertexBuffer(0, &buffer);
      r6gfx::setTexture(0, sampler, texture,
                        r6gfx::kSamplerPoint | r6gfx::kSamplerUClamp | r6gfx::kSamplerVClamp);
      r6gfx::setState(r6gfx::kStateWriteRgb | r6gfx::kStateBlendAlpha);
      ApplyDrawClip();
      r6gfx::submit(view, program, 0, r6gfx::kDiscardAll);
    }
  }
  vertices.clear();
}

}  // namespace r6m
