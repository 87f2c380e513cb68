// The overlay's generated textures and its two drawing primitives.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/hud/touch_controls.h"
#include "ui/kit/textured_vertex.h"

namespace r6m {

namespace {

constexpr int kSide = 128;

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

uint8_t Byte(double v) { return uint8_t(v); }  // truncates toward zero

enum class Art { kRing, kDisc, kFace };

// One pixel, RGBA; r is its centre's distance from the middle of the square.
void Pixel(Art art, double r, uint8_t* out) {
  // Ring and disc stay white and carry their shape in alpha alone; the face overwrites green and
  // blue but keeps full red.
  out[0] = out[1] = out[2] = 255;
  // This is 1 up to a radius of 62 and falls to 0 at 63, which gives the shapes a soft edge one
  // pixel wide.
  const double inside = Clamp01(63 - r);
  if (art == Art::kRing) {
    // A faint fill and a full rim from 57 to 63.
    const double rim = Clamp01(r - 57);
    // At radius 30 only the fill counts, 0.15 or alpha 38. At 60 fill and rim add up to 1.15, and
    // without the cap 255 times that would not fit a byte.
    out[3] = Byte(255 * std::min(0.15 * inside + inside * rim, 1.0));
  } else if (art == Art::kDisc) {
    out[3] = Byte(255 * inside);
  } else {
    // Warm yellow in the middle fading to a transparent orange rim.
    const double t = std::min(r / 63, 1.0);
    // The two ramps meet at 0.55 with green 160, blue 50 and alpha 85, so no seam shows; a change
    // to one end must be made in the other as well.
    if (t < 0.55) {
      const double f = t / 0.55;
      out[1] = Byte(196 - 36 * f);
      out[2] = Byte(80 - 30 * f);
      out[3] = Byte(255 * (1 - 2 * f / 3));
    } else {
      const double f = (t - 0.55) / 0.45;
      out[1] = Byte(160 - 20 * f);
      out[2] = Byte(50 - 10 * f);
      out[3] = Byte(255 * (1 - f) / 3);
    }
  }
}

r6gfx::TextureHandle MakeTexture(Art art) {
  const r6gfx::Memory* pixels = r6gfx::alloc(kSide * kSide * 4);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      // The middle lies between pixels 63 and 64, so the picture is symmetric. Corners are about
      // 90 away, beyond the 63 where all three shapes have faded out.
      const double dx = x - 63.5, dy = y - 63.5;
      const double r = std::sqrt(dx * dx + dy * dy);
      Pixel(art, r, pixels->data + (y * kSide + x) * 4);
    }
  }
  return r6gfx::createTexture2D(kSide, kSide, false, 1, r6gfx::TextureFormat::RGBA8,
                                r6gfx::kSamplerUClamp | r6gfx::kSamplerVClamp, pixels);
}

}  // namespace

void TouchControls::CreateTextures() {
  // Releasing the earlier set first lets this be called again without leaking its textures.
  DestroyTextures();
  ringTexture = MakeTexture(Art::kRing);
  discTexture = MakeTexture(Art::kDisc);
  faceTexture = MakeTexture(Art::kFace);
}

void TouchControls::DestroyTextures() {
  for (r6gfx::TextureHandle* t : {&ringTexture, &discTexture, &faceTexture}) {
    if (r6gfx::isValid(*t)) r6gfx::destroy(*t);
    *t = {};
  }
}

void TouchControls::Quad(uint16_t view, r6gfx::ProgramHandle program,
                         r6gfx::UniformHandle sampler, r6gfx::UniformHandle colour,
                         r6gfx::TextureHandle texture, float cx, float cy, float half,
                         const float* rgba, const float* uv) {
  // When fewer than six transient vertices are left, the quad is skipped for this call instead of
  // being drawn in part.
  if (r6gfx::getAvailTransientVertexBuffer(6, r6m::TexturedVertexLayout()) < 6) return;
  static const float kWholePicture[4] = {0, 0, 1, 1};
  if (!uv) uv = kWholePicture;
  const float x0 = cx - half, x1 = cx + half, y0 = cy - half, y1 = cy + half;
  // Two triangles share the diagonal from the top left to the bottom right, so no index buffer is
  // needed.
  const r6m::TexturedVertex v[6] = {{x0, y0, 0, uv[0], uv[1]}, {x1, y0, 0, uv[2], uv[1]},
                           {x1, y1, 0, uv[2], uv[3]}, {x0, y0, 0, uv[0], uv[1]},
                           {x1, y1, 0, uv[2], uv[3]}, {x0, y1, 0, uv[0], uv[3]}};
  r6gfx::TransientVertexBuffer buffer;
  r6gfx::allocTransientVertexBuffer(&buffer, 6, r6m::TexturedVertexLayout());
  if (!buffer.data) return;
  std::memcpy(buffer.data, v, sizeof v);
  r6gfx::setVertexBuffer(0, &buffer);
  r6gfx::setTexture(0, sampler, texture);
  r6gfx::setUniform(colour, rgba);
  r6gfx::setState(r6gfx::kStateWriteRgb | r6gfx::kStateBlendAlpha);
  r6gfx::submit(view, program, 0, r6gfx::kDiscardAll);
}

// Draws an upward arrowhead as two strokes of overlapping discs. With a size of 40 the apex lies
// 10 above the centre and the feet 22 below it and 40 to each side.
void TouchControls::Chevron(uint16_t view, r6gfx::ProgramHandle program,
                            r6gfx::UniformHandle sampler, r6gfx::UniformHandle colour, float cx,
                            float cy, float size, float thickness, float alpha) const {
  const Point apex{cx, cy - 0.25f * size};
  const Point left{cx - size, cy + 0.55f * size};
  const Point right{cx + size, cy + 0.55f * size};
  auto arm = [&](Point p, Point q, float spacing, float half, const float* rgba) {
    // A zero stroke has no spacing: just the two ends.
    int n = spacing > 0 ? int(std::hypot(q.x - p.x, q.y - p.y) / spacing) : 1;
    // An arm shorter than one spacing gives 0 here; at least 1 keeps the division below valid and
    // puts a disc on both ends.
    if (n <= 1) n = 1;
    // Both ends are included, so n steps draw n + 1 discs: an arm of 51.2 with a spacing of 2
    // gives 25 steps and 26 discs.
    for (int i = 0; i <= n; ++i) {
      const float s = float(i) / float(n);
      Quad(view, program, sampler, colour, discTexture, p.x + (q.x - p.x) * s,
           p.y + (q.y - p.y) * s, half, rgba, nullptr);
    }
  };
  const float outline[4] = {40 / 255.0f, 22 / 255.0f, 6 / 255.0f, alpha};
  // The dark stroke is 3 wider than the core, leaving 1.5 showing on each side. Both outline arms
  // go first; otherwise the second would cover the first arm's core at the apex.
  arm(left, apex, (thickness + 3) / 4, (thickness + 3) / 2, outline);
  arm(apex, right, (thickness + 3) / 4, (thickness + 3) / 2, outline);
  const float core[4] = {255 / 255.0f, 214 / 255.0f, 120 / 255.0f, alpha};
  arm(left, apex, thickness / 4, thickness / 2, core);
  arm(apex, right, thickness / 4, thickness / 2, core);
}

}  // namespace r6m
