// Face loading and the glyph atlas. The only user of the TrueType parser, so
// its implementation lives here with internal linkage.
#include "ui/kit/font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace r6m {
namespace {

// The parser's and rasteriser's own checks, which a damaged face can trip (the rasteriser's
// edges put out of order by float rounding), note the fault instead of stopping the program
// where assertions are on; past each check the library stays in its bounds, as it does with
// the checks compiled out. A glyph drawn with a fault noted gets no image.
thread_local bool stbttFault = false;

}  // namespace
}  // namespace r6m

#define STBTT_assert(ok) ((ok) ? (void)0 : (void)(r6m::stbttFault = true))
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace r6m {

namespace {

// Pixel boxes beyond this come only from absurd sizes; they get no image.
constexpr float kMaxGlyphPixels = 16384.0f;

}  // namespace

Font::Font() = default;

Font::~Font() { Destroy(); }

void Font::Clear() {
  if (r6gfx::isValid(texture)) r6gfx::destroy(texture);
  texture = r6gfx::TextureHandle();
  info.reset();
  bytes.clear();
  bytes.shrink_to_fit();
  glyphs.clear();
  quick_.fill(nullptr);
  memo_ = TextMemo{};  // its glyphs are gone
  vertices.clear();
}

void Font::Destroy() {
  Clear();
  vertices.shrink_to_fit();
}

bool Font::Load(const std::string& path, float pixelHeight, std::string& error, int outlineRadius,
                int atlasSide) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> file;
  if (in) file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (file.empty()) {
    error = "cannot read " + path;
    return false;
  }
  return Load(std::move(file), pixelHeight, error, outlineRadius, atlasSide);
}

bool Font::Load(std::vector<uint8_t> fileBytes, float pixelHeight, std::string& error,
                int outlineRadius, int atlasSide) {
  Clear();
  bytes = std::move(fileBytes);

  auto fail = [&](const char* text) {
    error = text;
    Clear();
    return false;
  };

  // The parser reads up to 16 bytes to tell a face from a collection.
  const int faceOffset = bytes.size() >= 16 ? stbtt_GetFontOffsetForIndex(bytes.data(), 0) : -1;
  if (faceOffset < 0 || !CheckFace(bytes.data(), bytes.size(), uint32_t(faceOffset), face_)) {
    return fail("not a TrueType font");
  }
  info = std::make_unique<stbtt_fontinfo>();
  stbttFault = false;
  if (!stbtt_InitFont(info.get(), bytes.data(), faceOffset)) return fail("not a TrueType font");
  int hheaAscent = 0, hheaDescent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(info.get(), &hheaAscent, &hheaDescent, &lineGap);
  if (stbttFault || hheaAscent - hheaDescent <= 0) return fail("not a TrueType font");

  family = FaceName(bytes.data(), bytes.size(), uint32_t(faceOffset), 1);
  bold = FaceName(bytes.data(), bytes.size(), uint32_t(faceOffset), 2).find("Bold") !=
         std::string::npos;

  pixels = pixelHeight;
  scale = pixelHeight / float(hheaAscent - hheaDescent);
  ascent = scale * float(hheaAscent);
  capHeight = 0.7f * ascent;
  int h = stbtt_FindGlyphIndex(info.get(), 'H');
  if (uint32_t(h) >= face_.numGlyphs) h = 0;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (CheckGlyph(bytes.data(), bytes.size(), face_, uint32_t(h)) &&
      stbtt_GetGlyphBox(info.get(), h, &x0, &y0, &x1, &y1)) {
    capHeight = scale * float(y1);
  }

  outline = outlineRadius < 0 ? std::max(int(std::lround(pixelHeight / 14.0f)), 1) : outlineRadius;
  atlasSize = atlasSide;
  penX = penY = rowHeight = 0;
  const r6gfx::Caps* caps = r6gfx::getCaps();
  if (atlasSide <= 0 || !caps || uint32_t(atlasSide) > caps->maxTextureSize) {
    return fail("cannot create the glyph atlas");
  }
  texture = r6gfx::createTexture2D(uint16_t(atlasSide), uint16_t(atlasSide), false, 1,
                                   r6gfx::TextureFormat::RG8,
                                   r6gfx::kSamplerUClamp | r6gfx::kSamplerVClamp);
  if (!r6gfx::isValid(texture)) return fail("cannot create the glyph atlas");
  const uint32_t atlasBytes = uint32_t(atlasSide) * uint32_t(atlasSide) * 2;
  const r6gfx::Memory* zeros = r6gfx::alloc(atlasBytes);
  std::fill_n(zeros->data, atlasBytes, uint8_t(0));
  r6gfx::updateTexture2D(texture, 0, 0, 0, 0, uint16_t(atlasSide), uint16_t(atlasSide), zeros);

  layout.begin()
      .add(r6gfx::Attrib::Position, 3, r6gfx::AttribType::Float)
      .add(r6gfx::Attrib::TexCoord0, 2, r6gfx::AttribType::Float)
      .add(r6gfx::Attrib::Color0, 4, r6gfx::AttribType::Uint8, true)
      .end();
  return true;
}

const Font::Glyph& Font::FindSlow(char32_t codePoint) {
  if (codePoint >= kQuickGlyphs) return FindCached(codePoint);
  const Glyph*& quick = quick_[codePoint];
  if (!quick) quick = &FindCached(codePoint);
  return *quick;
}

const Font::Glyph& Font::FindCached(char32_t codePoint) {
  auto found = glyphs.find(codePoint);
  if (found != glyphs.end()) return found->second;
  // Cached whatever happens below, so a code point is rasterised once per load.
  Glyph& glyph = glyphs[codePoint];
  if (!info) return glyph;
  int index = stbtt_FindGlyphIndex(info.get(), int(codePoint));
  if (uint32_t(index) >= face_.numGlyphs) index = 0;  // a map past the glyphs: the missing glyph
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(info.get(), index, &advance, &bearing);
  glyph.advance = float(advance) * scale;
  Rasterise(glyph, index);
  glyph.step = std::round(glyph.advance);
  const float side = float(atlasSize);
  glyph.u0 = float(glyph.atlasX) / side, glyph.v0 = float(glyph.atlasY) / side;
  glyph.u1 = float(glyph.atlasX + glyph.width) / side;
  glyph.v1 = float(glyph.atlasY + glyph.height) / side;
  SetCorners(glyph);
  return glyph;
}

void Font::Rasterise(Glyph& glyph, int index) {
  if (!CheckGlyph(bytes.data(), bytes.size(), face_, uint32_t(index))) return;
  stbttFault = false;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (!stbtt_GetGlyphBox(info.get(), index, &x0, &y0, &x1, &y1)) return;
  // The box declared in the file may leave points of the outline outside (a damaged
  // font); the rasteriser must meet no edge outside its bitmap, so the box grows to hold
  // every point, control points included.
  stbtt_vertex* shape = nullptr;
  const int points = stbtt_GetGlyphShape(info.get(), index, &shape);
  auto hold = [&](int x, int y) {
    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  };
  for (int k = 0; k < points; ++k) {
    const stbtt_vertex& v = shape[k];
    hold(v.x, v.y);
    if (v.type == STBTT_vcurve || v.type == STBTT_vcubic) hold(v.cx, v.cy);
    if (v.type == STBTT_vcubic) hold(v.cx1, v.cy1);
  }
  const float left = std::floor(float(x0) * scale), top = std::floor(-float(y1) * scale);
  const float right = std::ceil(float(x1) * scale), bottom = std::ceil(-float(y0) * scale);
  const auto drop = [&] { stbtt_FreeShape(info.get(), shape); };
  if (!(std::fabs(left) < kMaxGlyphPixels && std::fabs(top) < kMaxGlyphPixels &&
        std::fabs(right) < kMaxGlyphPixels && std::fabs(bottom) < kMaxGlyphPixels)) {
    return drop();
  }
  const int width = int(right) - int(left), height = int(bottom) - int(top);
  if (width < 1 || height < 1) return drop();

  const int border = outline + 1;
  const int cellW = width + 2 * border, cellH = height + 2 * border;
  // A cell wider or taller than the whole atlas can never be placed.
  if (cellW > atlasSize || cellH > atlasSize) return drop();
  if (penX + cellW > atlasSize) {
    penX = 0;
    penY += rowHeight;
    rowHeight = 0;
  }
  if (penY + cellH > atlasSize) return drop();  // full: advance only from now on
  glyph.left = int(left) - border;
  glyph.top = int(top) - border;
  glyph.width = cellW;
  glyph.height = cellH;
  glyph.atlasX = penX;
  glyph.atlasY = penY;
  penX += cellW;
  rowHeight = std::max(rowHeight, cellH);

  std::vector<uint8_t> coverage(size_t(cellW) * cellH, 0);
  // What stbtt_MakeGlyphBitmap does, placed by the box that holds every point.
  stbtt__bitmap bitmap;
  bitmap.w = width;
  bitmap.h = height;
  bitmap.stride = cellW;
  bitmap.pixels = coverage.data() + size_t(border) * cellW + border;
  stbtt_Rasterize(&bitmap, 0.35f, shape, points, scale, scale, 0, 0, int(left), int(top), 1,
                  info->userdata);
  drop();
  if (stbttFault) {
    // Its cell stays unused.
    glyph.left = glyph.top = glyph.width = glyph.height = glyph.atlasX = glyph.atlasY = 0;
    return;
  }

  // Second channel: the largest coverage within the outline radius.
  const int reach = outline * (outline + 1);
  const r6gfx::Memory* texels = r6gfx::alloc(uint32_t(cellW) * cellH * 2);
  for (int y = 0; y < cellH; ++y) {
    for (int x = 0; x < cellW; ++x) {
      uint8_t mask = 0;
      for (int r = -outline; r <= outline; ++r) {
        const int yy = y + r;
        if (yy < 0 || yy >= cellH) continue;
        for (int c = -outline; c <= outline; ++c) {
          const int xx = x + c;
          if (xx < 0 || xx >= cellW || r * r + c * c > reach) continue;
          mask = std::max(mask, coverage[size_t(yy) * cellW + xx]);
        }
      }
      uint8_t* texel = texels->data + (size_t(y) * cellW + x) * 2;
      texel[0] = coverage[size_t(y) * cellW + x];
      texel[1] = mask;
    }
  }
  r6gfx::updateTexture2D(texture, 0, 0, uint16_t(glyph.atlasX), uint16_t(glyph.atlasY),
                         uint16_t(cellW), uint16_t(cellH), texels);
}

}  // namespace r6m
