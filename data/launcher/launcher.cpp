// The launcher object, its picture cache and its drawing primitives.
#include "data/launcher/launcher.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "gfx/image/create_texture.h"
#include "ui/kit/translation.h"
#include "base/math_constants.h"

namespace r6m {

namespace {

// Each is left, top, right, bottom. Swapping left with right mirrors a picture and swapping top
// with bottom flips it, so InnerFrame needs one drawing for all four corners.
constexpr float kFullUv[4] = {0, 0, 1, 1};
constexpr float kMirrorUv[4] = {1, 0, 0, 1};
constexpr float kFlipUv[4] = {0, 1, 1, 0};
constexpr float kTurnUv[4] = {1, 1, 0, 0};

// Kinds index tables of four entries, so a kind of 7 is read as 3 and -1 as 0.
int ClampKind(int kind) { return std::clamp(kind, 0, 3); }

Box Grown(const Box& b, float g) { return {b.x - g, b.y - g, b.w + 2 * g, b.h + 2 * g}; }

// The part of the picture that fills a box of the given aspect, cut evenly.
void CoverUv(float pictureAspect, float boxAspect, float uv[4]) {
  uv[0] = 0;
  uv[1] = 0;
  uv[2] = 1;
  uv[3] = 1;
  // A picture wider than its box loses its sides: aspect 2 in a box of aspect 1 gives u from 0.25
  // to 0.75, the middle half.
  if (pictureAspect > boxAspect) {
    uv[0] = (1 - boxAspect / pictureAspect) / 2;
    uv[2] = 1 - uv[0];
  } else {
    // A narrower picture loses its top and bottom instead: aspect 1 in a box of aspect 2 gives v
    // from 0.25 to 0.75.
    uv[1] = (1 - pictureAspect / boxAspect) / 2;
    uv[3] = 1 - uv[1];
  }
}

// Subtracts in double and narrows last, so animations stay smooth however large the time grows. A
// negative x still gives a positive part: -0.25 gives 0.75.
float Frac(double x) { return float(x - std::floor(x)); }

}  // namespace

Launcher::Launcher() {
  // Must match the five floats that Quad writes for each vertex: x, y, z, u, v.
  quadLayout_.begin()
      .add(r6gfx::Attrib::Position, 3, r6gfx::AttribType::Float)
      .add(r6gfx::Attrib::TexCoord0, 2, r6gfx::AttribType::Float)
      .end();
}

Launcher::~Launcher() { Destroy(); }

void Launcher::Destroy() {
  for (auto& [name, picture] : pictures) {
    // Failed loads are cached with kNoPicture and own no texture.
    if (picture.texture != kNoPicture) r6gfx::destroy(r6gfx::TextureHandle{picture.texture});
  }
  pictures.clear();
  fonts.clear();  // each font frees its atlas
  wraps.clear();
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  for (auto& file : faceFiles) std::vector<uint8_t>().swap(file);
  fontScale = 0;
  shapes.vertices.clear();
}

// The reference stays valid while more pictures are loaded, because map entries do not move.
// Destroy ends it.
const Launcher::Picture& Launcher::Pic(const std::string& name) {
  auto found = pictures.find(name);
  if (found != pictures.end()) return found->second;
  Picture picture;
  const std::string path = "ui/launcher/" + name + ".png";
  if (readAsset) {
    uint16_t w = 0, h = 0;
    picture.texture = CreateTexture(readAsset(path), &w, &h, path);
    if (picture.texture != kNoPicture) {
      // Art has two pixels per design unit, so a file 92 pixels wide counts as 46.
      picture.width = float(w) * 0.5f;
      picture.height = float(h) * 0.5f;
    }
  }
  if (picture.texture == kNoPicture) LogHidden(true, "launcher: %s missing", path.c_str());
  // Stored even without a texture, so a missing file is read and logged once and not again on
  // every frame.
  return pictures.emplace(name, picture).first->second;
}

// With origin 100 and scale 1.5, a box at x 10 and 20 wide lands at pixel 115 and is 30 wide.
Box Launcher::ToPixels(const Box& b) const {
  return {originX + b.x * scale, originY + b.y * scale, b.w * scale, b.h * scale};
}

bool Launcher::Hovered(const Box& b) const {
  if (pointerX < 0 || pointerY < 0) return false;  // no pointer
  const float left = originX + b.x * scale, right = originX + (b.x + b.w) * scale;
  const float top = originY + b.y * scale, bottom = originY + (b.y + b.h) * scale;
  // The left and top edges count, the right and bottom ones do not, so two boxes that touch are
  // never both hovered.
  return left <= pointerX && pointerX < right && top <= pointerY && pointerY < bottom;
}

void Launcher::Flush() {
  // Without shaders nothing can be submitted, so the queue is dropped; otherwise it would grow
  // with every frame.
  if (!shaders) {
    shapes.vertices.clear();
    for (auto& [key, font] : fonts) font->vertices.clear();
    return;
  }
  // Shapes go before text so that labels land on their panels. Quad submits at once, while shapes
  // and text wait for this call, so a caller that wants a shape under a later picture must flush
  // in between.
  shapes.Flush(view, shaders->shapesProgram);
  for (auto& [key, font] : fonts) font->Flush(view, shaders->textProgram, shaders->glyphSampler);
}

void Launcher::Quad(uint16_t texture, const Box& p, const float* uv, float alpha, float angle) {
  // Written as !(w > 0) so that NaN sizes are turned away too.
  if (texture == kNoPicture || !(p.w > 0) || !(p.h > 0) || !shaders) return;
  // With room for fewer than six vertices the picture is skipped for this frame, never drawn in
  // part.
  if (r6gfx::getAvailTransientVertexBuffer(6, quadLayout_) < 6) return;
  r6gfx::TransientVertexBuffer buffer;
  r6gfx::allocTransientVertexBuffer(&buffer, 6, quadLayout_);
  if (!buffer.data) return;
  const float cx = p.x + p.w / 2, cy = p.y + p.h / 2;
  // With y pointing down, this rotation turns clockwise: at 90 degrees the top-left corner moves
  // to the top right.
  const float a = angle * kPi / 180, c = std::cos(a), s = std::sin(a);
  // Corners about the centre: top-left, top-right, bottom-right, bottom-left.
  const float dx[4] = {-p.w / 2, p.w / 2, p.w / 2, -p.w / 2};
  const float dy[4] = {-p.h / 2, -p.h / 2, p.h / 2, p.h / 2};
  const float u[4] = {uv[0], uv[2], uv[2], uv[0]};
  const float v[4] = {uv[1], uv[1], uv[3], uv[3]};
  float* out = reinterpret_cast<float*>(buffer.data);
  // Two triangles that share the diagonal from top-left to bottom-right, as there is no index
  // buffer.
  for (int corner : {0, 1, 2, 0, 2, 3}) {
    *out++ = cx + dx[corner] * c - dy[corner] * s;
    *out++ = cy + dx[corner] * s + dy[corner] * c;
    *out++ = 0;
    *out++ = u[corner];
    *out++ = v[corner];
  }
  r6gfx::setVertexBuffer(0, &buffer);
  r6gfx::setTexture(0, shaders->textureSampler, r6gfx::TextureHandle{texture},
                    r6gfx::kSamplerUClamp | r6gfx::kSamplerVClamp);
  const float tint[4] = {1, 1, 1, alpha};
  r6gfx::setUniform(shaders->tint, tint);
  r6gfx::setState(r6gfx::kStateWriteRgb | r6gfx::kStateBlendAlpha);
  r6gfx::submit(view, shaders->quadProgram, 0, r6gfx::kDiscardAll);
}

void Launcher::Image(const std::string& name, const Box& box, float alpha) {
  Quad(Pic(name).texture, ToPixels(box), kFullUv, alpha, 0);
}

void Launcher::Turned(const std::string& name, const Box& box, float angle) {
  Quad(Pic(name).texture, ToPixels(box), kFullUv, 1, angle);
}

void Launcher::CoverView(const Picture& picture, const Box& pixels) {
  // A picture that failed to load has height 0 and stops here, before the divisions.
  if (picture.height <= 0 || pixels.h <= 0) return;
  float uv[4];
  CoverUv(picture.width / picture.height, pixels.w / pixels.h, uv);
  Quad(picture.texture, pixels, uv, 1, 0);
}

void Launcher::Cover(const ScreenImage& picture, const Box& box) {
  if (box.h <= 0) return;
  float uv[4];
  CoverUv(picture.aspect, box.w / box.h, uv);
  Quad(picture.texture, ToPixels(box), uv, 1, 0);
}

void Launcher::Slices(const std::string& name, const Box& box, float borderX, float borderY,
                      float factor) {
  // Nine-part drawing: corners keep their proportions, edges stretch one way and the centre both.
  // The borders are in the art's units, and factor sets their size on the page.
  const Picture& p = Pic(name);
  if (p.texture == kNoPicture || p.width <= 0 || p.height <= 0) return;
  // A border of 40 on a picture 160 wide cuts it at u 0.25 and 0.75.
  const float uL = borderX / p.width, vT = borderY / p.height;
  const Box px = ToPixels(box);
  // Held to half the box so that opposite ends meet and never overlap: a box 30 pixels wide gets
  // ends of at most 15.
  const float cw = std::min(borderX * factor * scale, px.w / 2);
  const float ch = std::min(borderY * factor * scale, px.h / 2);
  const float xs[4] = {px.x, px.x + cw, px.x + px.w - cw, px.x + px.w};
  const float ys[4] = {px.y, px.y + ch, px.y + px.h - ch, px.y + px.h};
  const float us[4] = {0, uL, 1 - uL, 1};
  const float vs[4] = {0, vT, 1 - vT, 1};
  auto cell = [&](int col, int row) {
    const float uv[4] = {us[col], vs[row], us[col + 1], vs[row + 1]};
    Quad(p.texture, {xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]}, uv, 1, 0);
  };
  // Corners, edges, centre.
  cell(0, 0), cell(2, 0), cell(0, 2), cell(2, 2);
  // A border of 0 leaves these cells without size and Quad skips them, so Button and Flat come out
  // as three pieces side by side.
  cell(1, 0), cell(1, 2), cell(0, 1), cell(2, 1);
  cell(1, 1);
}

void Launcher::Sheet(const Box& b, float tear) {
  // Both torn strips overlap the sheet by one unit, which hides any seam between them.
  Image("tear_top", {b.x, b.y - tear + 1, b.w, tear}, 1);
  Image("sheet", b, 1);
  Image("tear_bottom", {b.x, b.y + b.h - 1, b.w, tear}, 1);
}

void Launcher::InnerFrame(const Box& b, float size) {
  // m is the corner size, o how far corners reach outside the box, t the edge thickness. A box of
  // 1140 × 530 with size 80 gives m 80, o 25 and t 20.
  const float m = std::min(std::min(b.w, b.h) * 0.33f, size);
  const float o = m / 96 * 30, t = m / 96 * 24;
  const uint16_t edge = Pic("frame_edge").texture;
  const uint16_t side = Pic("frame_side").texture;
  const uint16_t corner = Pic("frame_corner").texture;
  // The run left between two corners: 1140 + 50 - 160 = 1030 across in the same example.
  const float across = b.w + 2 * o - 2 * m, down = b.h + 2 * o - 2 * m;
  Quad(edge, ToPixels({b.x - o + m, b.y - t / 2, across, t}), kFullUv, 1, 0);
  Quad(edge, ToPixels({b.x - o + m, b.y + b.h - t / 2, across, t}), kFlipUv, 1, 0);
  Quad(side, ToPixels({b.x - t / 2, b.y - o + m, t, down}), kFullUv, 1, 0);
  Quad(side, ToPixels({b.x + b.w - t / 2, b.y - o + m, t, down}), kMirrorUv, 1, 0);
  const float right = b.x + b.w + o - m, bottom = b.y + b.h + o - m;
  Quad(corner, ToPixels({b.x - o, b.y - o, m, m}), kFullUv, 1, 0);
  Quad(corner, ToPixels({right, b.y - o, m, m}), kMirrorUv, 1, 0);
  Quad(corner, ToPixels({b.x - o, bottom, m, m}), kFlipUv, 1, 0);
  Quad(corner, ToPixels({right, bottom, m, m}), kTurnUv, 1, 0);
}

void Launcher::Button(const Box& b, bool hover) {
  // The art reaches beyond the button: at height 46 by 16 units with factor 1, at height 92 by 32
  // with factor 2.
  Slices(hover ? "button_hover" : "button", Grown(b, b.h / 46 * 16), 40, 0, b.h / 46);
}

void Launcher::Flat(const Box& b, bool red, bool hover) {
  std::string name = red ? "sec_red" : "sec";
  if (hover) name += "_hover";
  // At height 38 the art reaches 8 units past b. Callers keep b itself, not the grown box, as the
  // area to press.
  Slices(name, Grown(b, b.h / 38 * 8), 12, 0, b.h / 38);
}

void Launcher::Orb(const Box& b, bool hover) {
  Image(hover ? "orb_hover" : "orb", Grown(b, b.h * 8 / 40), 1);
}

void Launcher::Bar(const Box& b, float value, Fill fill, float capSize) {
  // A bar 20 high gets a track 32 high, 6 units over on every side.
  Image("track", {b.x - 6, b.y - 6 * b.h / 20, b.w + 12, b.h / 20 * 32}, 1);
  const float lane = b.w - 2, high = b.h - 2, top = b.y + 1;
  float left = b.x + 1, width = 0;
  if (fill == kBusy) {
    const double phase = std::fmod(time, 2.4) / 2.4;
    width = lane * 0.24f;
    // The cosine eases the block to and fro: phase 0 is the left end, phase 0.5 puts it 0.74 of
    // the lane along, where its right edge reaches 0.98.
    left += lane * 0.74f * float(0.5 - 0.5 * std::cos(2 * 3.14159265358979 * phase));
  } else {
    width = std::clamp(value, 0.0f, 1.0f) * lane;
    // clamp passes NaN through, so it is turned into an empty bar here.
    if (std::isnan(value)) width = 0;
  }
  if (width >= 1 && high > 0) {
    const char* name = fill == kRed ? "fill_red" : fill == kCountdown ? "fill_count" : "fill_gold";
    Slices(name, Grown({left, top, width, high}, high / 20 * 8), 8, 8, high / 20);
    if (fill != kCountdown) {
      // A shine 60 units wide crosses the fill every 2 seconds, starting fully left of it. The
      // part outside is cut off and uv is cut to match: at left - 30 only its right half shows, u
      // from 0.5 to 1.
      const float u = left - 60 + (width + 60) * float(std::fmod(time, 2.0) / 2);
      const float start = std::max(u, left), end = std::min(left + width, u + 60);
      if (end > start) {
        const float uv[4] = {(start - u) / 60, 0, (end - u) / 60, 1};
        Quad(Pic("bar_shine").texture, ToPixels({start, top, end - start, high}), uv, 1, 0);
      }
    }
  }
  const Picture& cap = Pic("bar_cap");
  // At capSize 40, f is 1 and each cap reaches 32 units past its end of the bar, centred on the
  // bar's height.
  const float f = capSize / 40, capWidth = f * cap.width, capTop = b.y + b.h / 2 - 20 * f;
  Quad(cap.texture, ToPixels({b.x - 32 * f, capTop, capWidth, capSize}), kFullUv, 1, 0);
  Quad(cap.texture, ToPixels({b.x + b.w + 32 * f - capWidth, capTop, capWidth, capSize}),
       kMirrorUv, 1, 0);
}

void Launcher::NewsPicture(const NewsItem& item, const Box& b, float iconSize) {
  if (item.picture.texture != kNoPicture) {
    Cover(item.picture, b);
    return;
  }
  const std::string kind = "kind" + std::to_string(ClampKind(item.kind));
  CoverView(Pic(kind), ToPixels(b));
  Image(kind + "_icon",
        {b.x + (b.w - iconSize) / 2, b.y + (b.h - iconSize) / 2, iconSize, iconSize}, 1);
}

void Launcher::Spinner(const Box& b) {
  // The rings turn in opposite directions, one turn in 3 seconds and one in 1.6.
  Turned("spin_outer", b, Frac(time / 3) * 360);
  Turned("spin_inner", b, -Frac(time / 1.6) * 360);
}

void Launcher::Logo(float cx, float y, float size) {
  const Picture& flourish = Pic("flourish");
  if (flourish.width > 0) {
    const float l = size * 5.4f, h = l * flourish.height / flourish.width;
    Image("flourish", {cx - l / 2, y + size * 1.06f - h / 2, l, h}, 1);
  }
  const Picture& logo = Pic("logo");
  if (logo.height > 0) {
    // At size 58 the logo has its natural size and starts 24 units above y; everything scales from
    // there.
    const float w = logo.width * size / 58, h = logo.height * size / 58;
    Image("logo", {cx - w / 2, y - 24 * size / 58, w, h}, 1);
  }
}

void Launcher::Hero(float cx, float y, float height) {
  const Picture& hero = Pic("hero");
  // The art has 32 units above and below the part that height measures. Art 764 high drawn at
  // height 700 gives r 1 and starts 32 above y; art of 64 or less would make r infinite or
  // negative.
  if (!(hero.height > 64)) return;
  Image("hero_glow", {cx - 0.38f * height, y - 0.11f * height, 0.8f * height, 1.14f * height},
        0.21f);
  const float r = height / (hero.height - 64);
  const float w = hero.width * r, h = hero.height * r;
  Image("hero", {cx - w / 2, y - 32 * r, w, h}, 1);
}

void Launcher::Rect(const Box& box, uint32_t colour, float alpha, float radius) {
  if (!(box.w > 0) || !(box.h > 0)) return;
  // Only queued: nothing shows until Flush.
  shapes.RoundRect(ToPixels(box), radius * scale, Paint{colour, alpha}, 0, Paint{});
}

void Launcher::Frame(const Box& box, uint32_t colour, float alpha, float radius, float width) {
  if (!(box.w > 0) || !(box.h > 0)) return;
  // The fill has alpha 0, so only the border shows. It is at least one pixel wide, or it would
  // fade away in small windows.
  shapes.RoundRect(ToPixels(box), radius * scale, Paint{0, 0}, std::max(width * scale, 1.0f),
                   Paint{colour, alpha});
}

std::u32string Launcher::KindLabel(int kind) {
  // Translated first, since the upper-cased name would be a different text to look up. Callers
  // mark the result raw so that it is not translated again.
  return U"[" + Upper(AppText(kKindNames[ClampKind(kind)])) + U"]";
}

uint32_t Launcher::KindColor(int kind) { return kKindColors[ClampKind(kind)]; }

}  // namespace r6m
