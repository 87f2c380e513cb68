/*
 * Turns a named cursor sprite into RGBA pixels for a system cursor, or draws it through the Hud at
 * the pointer. Both paths look the name up under one sprite folder and scale by gDesktopPoint,
 * though the pixel path never goes below 1. The pixel path decodes the sheet, turns the sprite's
 * texture rectangle into whole source pixels, and averages the source span under each output
 * pixel. CentredCursor settles the hot spot for one path and the drawing offset for the other, so
 * the two agree on which cursors are centred.
 */
#include "ui/layouts/cursor_pixels.h"

#include <algorithm>
#include <cmath>

#include "base/look.h"
#include "gfx/image/image_limits.h"
#include "gfx/image/picture_file.h"
#include "ui/kit/sprite_file.h"

namespace r6m {

namespace {

const std::string kCursorSprites = "official/cursor/";

// A sheet's rectangle is game data: far outside the picture it is refused
// before any product of it could overflow.
constexpr double kFurthestUv = 1e6;

bool UsableUv(float v) { return std::isfinite(v) && std::fabs(v) <= kFurthestUv; }

int64_t Round(double v) { return int64_t(std::llround(v)); }

// The picture's pixels from start up to end (not included) that lie inside
// 0..limit: a rectangle reaching past either edge of the picture reads
// only what is there.
struct Span {
  int64_t first = 0, end = 0;
};
// Output pixel i of count covers an equal share of size. Shrinking 10 pixels to 4, i = 1 reads 2
// up to 5; enlarging 4 to 8, i = 0 would read nothing, so the end is pushed to start + 1. Clamping
// can still leave the span empty when it lies outside the picture.
Span SourceSpan(int64_t origin, int64_t size, int64_t i, int64_t count, int64_t limit) {
  const int64_t start = origin + size * i / count;
  const int64_t end = std::max(origin + size * (i + 1) / count, start + 1);
  return {std::clamp<int64_t>(start, 0, limit), std::clamp<int64_t>(end, 0, limit)};
}

}  // namespace

bool CentredCursor(const std::string& name) {
  return name == "cursor_hsize" || name == "cursor_vsize" || name == "cursor_hvsize" ||
         name == "cursor_camera_rotate";
}

bool CursorPixels(Hud& hud, const std::string& name, std::vector<uint8_t>& pixels, int& width,
                  int& height, int& hotX, int& hotY) {
  const Hud::Sprite* sprite = hud.FindSprite(kCursorSprites + name);
  if (!sprite || !hud.loader) return false;
  const std::vector<uint8_t> bytes = hud.loader(SpriteFilePath(sprite->file));
  if (bytes.empty()) return false;
  Picture picture;
  if (!DecodePictureRgba8(bytes, picture)) return false;
  const int64_t W = picture.width, H = picture.height;
  // The loops below index the data by W and H alone, so a buffer shorter than that must stop here.
  if (picture.data.size() < size_t(W * H * 4)) return false;
  for (float v : {sprite->uMin, sprite->vMin, sprite->uMax, sprite->vMax}) {
    if (!UsableUv(v)) return false;
  }
  const int64_t x0 = Round(double(sprite->uMin) * double(W));
  const int64_t y0 = Round(double(sprite->vMin) * double(H));
  // At least one source pixel, even for an empty or reversed rectangle.
  const int64_t sw = std::max<int64_t>(Round(double(sprite->uMax - sprite->uMin) * double(W)), 1);
  const int64_t sh = std::max<int64_t>(Round(double(sprite->vMax - sprite->vMin) * double(H)), 1);

  const double k = std::max(double(gDesktopPoint), 1.0);
  const double wantW = std::round(double(sprite->w) * k), wantH = std::round(double(sprite->h) * k);
  // Written as a negated "less than" so that NaN is refused too, before the conversion to an
  // integer.
  if (!(wantW < double(kMaxImageSide) + 1) || !(wantH < double(kMaxImageSide) + 1)) return false;
  const int64_t outW = std::max<int64_t>(int64_t(std::max(wantW, 0.0)), 1);
  const int64_t outH = std::max<int64_t>(int64_t(std::max(wantH, 0.0)), 1);
  if (!ImageSizeAllowed(uint64_t(outW), uint64_t(outH))) return false;

  // Zero-filled because the single-pixel path below writes nothing for a transparent source pixel.
  pixels.assign(size_t(outW * outH * 4), 0);
  const uint8_t* source = picture.data.data();
  std::vector<Span> columnSpans(static_cast<size_t>(outW));
  // Column spans are the same for every row, so they are worked out once.
  for (int64_t i = 0; i < outW; ++i) columnSpans[size_t(i)] = SourceSpan(x0, sw, i, outW, W);
  for (int64_t j = 0; j < outH; ++j) {
    const Span rows = SourceSpan(y0, sh, j, outH, H);
    for (int64_t i = 0; i < outW; ++i) {
      const Span& columns = columnSpans[size_t(i)];
      uint8_t* out = pixels.data() + (j * outW + i) * 4;
      const int64_t across = columns.end - columns.first, down = rows.end - rows.first;
      if (across == 1 && down == 1) {
        // One source pixel (a cursor at its size or enlarged): the average
        // is the pixel itself, colourless when transparent.
        const uint8_t* p = source + (rows.first * W + columns.first) * 4;
        if (p[3] > 0) std::copy(p, p + 4, out);
        continue;
      }
      uint64_t n = 0, a = 0, r = 0, g = 0, b = 0;
      for (int64_t y = rows.first; y < rows.end; ++y) {
        const uint8_t* p = source + (y * W + columns.first) * 4;
        for (int64_t x = columns.first; x < columns.end; ++x, p += 4) {
          ++n;
          a += p[3];
          // Colours are weighted by alpha so transparent pixels don't tint the edges: red 200 at
          // alpha 255 beside a clear pixel gives red 200, alpha 127.
          r += uint64_t(p[3]) * p[0];
          g += uint64_t(p[3]) * p[1];
          b += uint64_t(p[3]) * p[2];
        }
      }
      if (a > 0) {
        out[0] = uint8_t(r / a);
        out[1] = uint8_t(g / a);
        out[2] = uint8_t(b / a);
      }
      // No source pixels under this one (n is 0) means it lies off the picture and stays clear.
      out[3] = n > 0 ? uint8_t(a / n) : 0;
    }
  }
  width = int(outW);
  height = int(outH);
  const bool centred = CentredCursor(name);
  hotX = centred ? width / 2 : 0;
  hotY = centred ? height / 2 : 0;
  return true;
}

bool DrawCursor(Hud& hud, uint16_t view, const HudShaders& shaders, const std::string& name,
                float x, float y) {
  const Hud::Sprite* sprite = hud.FindSprite(kCursorSprites + name);
  if (!sprite) return false;
  const float f = gDesktopPoint * 32;
  Box box{x, y, sprite->w * f / 32, sprite->h * f / 32};
  if (CentredCursor(name)) {
    // Half of a 32-unit square at the desktop point: 16 units back at point 1, whatever the
    // sprite's own size.
    box.x = x - f / 2;
    box.y = y - f / 2;
  }
  // Half a design pixel in on every side keeps the sheet's neighbours out.
  const float du = (sprite->uMax - sprite->uMin) / std::max(sprite->w, 1.0f) / 2;
  // Sizes under 1 count as 1, which keeps a zero size from dividing. With v from 0 to 0.5 and h
  // 32, dv is 0.0078125.
  const float dv = (sprite->vMax - sprite->vMin) / std::max(sprite->h, 1.0f) / 2;
  const float uv[4] = {sprite->uMin + du, sprite->vMin + dv, sprite->uMax - du,
                       sprite->vMax - dv};
  hud.Image(view, shaders, hud.PictureOf(*sprite), box, uv, 1, false);
  return true;
}

}  // namespace r6m
