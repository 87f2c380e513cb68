// Sprites, icons and pictures: the caches that load them on first use and
// the textured primitives every window draws with, one submit each.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string_view>

#include "base/log.h"
#include "base/look.h"
#include "gfx/image/create_texture.h"
#include "ui/kit/draw_clip.h"
#include "ui/kit/hud.h"
#include "ui/kit/sprite_memo.h"
#include "ui/kit/sprite_file.h"
#include "ui/kit/textured_vertex.h"

namespace r6m {

namespace {

// Room for one draw's vertices, written in place; null when the frame's
// transient space is spent (nothing is drawn then).
TexturedVertex* Vertices(r6gfx::TransientVertexBuffer& buffer, uint32_t count) {
  if (!r6gfx::tryAllocTransientVertexBuffer(&buffer, count, TexturedVertexLayout())) return nullptr;
  return reinterpret_cast<TexturedVertex*>(buffer.data);
}

// One textured draw of the vertices written into buffer.
void Submit(uint16_t view, const HudShaders& shaders, uint16_t texture,
            const r6gfx::TransientVertexBuffer& buffer, uint32_t samplerFlags, const float* tint,
            uint64_t blend) {
  // Submit at the end of this function passes kDiscardAll, so buffer, texture, tint, state and
  // clip are set afresh for each draw rather than carried over from the last one.
  r6gfx::setVertexBuffer(0, &buffer);
  r6gfx::setTexture(0, shaders.textureSampler, r6gfx::TextureHandle{texture}, samplerFlags);
  r6gfx::setUniform(shaders.tint, tint);
  r6gfx::setState(r6gfx::kStateWriteRgb | blend);
  ApplyDrawClip();
  r6gfx::submit(view, shaders.quadProgram, 0, r6gfx::kDiscardAll);
}

bool Desktop() { return gDesktopPoint > 0; }
bool DesktopNewLook() { return gNewLook && Desktop(); }

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}
// The strict comparison leaves at least one character before the suffix, so a sprite named just
// "_01" has no base name to build variants from.
bool LongerEndsWith(std::string_view text, std::string_view suffix) {
  return text.size() > suffix.size() && EndsWith(text, suffix);
}

// One naming family for a button's three looks. HoverKey tries the rows of kStates in order and
// takes the first whose variants exist, so "btn_01" is settled by the first row although it also
// ends in "01"; "btn01" can match only the last row.
struct HoverSuffixes {
  const char* normal;
  const char* hover;
  const char* pressed;
};
constexpr HoverSuffixes kStates[] = {
    {"_01", "_02", "_03"},
    {"_default", "_over", "_down"},
    {"_normal", "_over", "_down"},
    {"_up", "_over", "_down"},
    {"_0", "_1", "_2"},
    {"01", "02", "03"},
};
// This is an index into kStates, so it has to move with the "_0" row if rows are added or
// reordered.
constexpr size_t kPressedOptionalUnless = 4;  // the "_0" set needs its pressed sprite

// The picture's own texture; with `atlas`, also its copy there when it fits.
ScreenImage LoadPicture(const AssetLoader& loader, const std::string& path, bool wantSize,
                        PictureAtlas* atlas) {
  ScreenImage picture;
  if (!loader) return picture;
  uint16_t w = 0, h = 0;
  std::vector<uint8_t> rgba;
  picture.texture = CreateTexture(loader(path), path, w, h, rgba);
  if (picture.texture == kNoPicture) return picture;
  // Without wantSize the aspect keeps its default, so only pictures loaded through Icon carry the
  // proportions of their file, which Cover relies on.
  if (wantSize && w != 0 && h != 0) picture.aspect = float(w) / float(h);
  // The returned handle stays that of the picture's own texture even when a copy goes into the
  // atlas. ImageTinted uses that handle to look up the copy and falls back to the texture itself
  // when it has to repeat.
  if (atlas && !rgba.empty()) PlaceInAtlas(*atlas, picture.texture, w, h, rgba);
  return picture;
}

// Turns (dx, dy) about (cx, cy) clockwise on screen by radians.
void Turn(float cx, float cy, float dx, float dy, float c, float s, float& x, float& y) {
  // With y growing downwards, the offset (1, 0) turned by 90 degrees (c = 0, s = 1) lands at (cx,
  // cy + 1), straight below the centre.
  x = cx + dx * c - dy * s;
  y = cy + dx * s + dy * c;
}

}  // namespace

void LogPiece(const char* kind, const std::string& name) {
  // The environment is read once, at the first call, so changing the variable later in the run has
  // no effect.
  static const bool on = [] {
    const char* value = std::getenv("R6M_LOG_PIECES");
    return value && value[0] == '1';
  }();
  if (!on) return;
  // One set serves all kinds: a name already logged as a sprite is not logged again as a picture.
  static std::set<std::string> logged;
  if (logged.insert(name).second) LogHidden(false, "piece %s %s", kind, name.c_str());
}

// The new look's table only overrides: a name it lacks falls through to the classic table. The
// result points into the table rather than to a copy, so it must not outlive the entry.
const Hud::Sprite* Hud::SearchSprite(const std::string& name, bool newLook) const {
  if (newLook) {
    if (auto it = newLookSprites.find(name); it != newLookSprites.end()) return &it->second;
  }
  auto it = classicSprites.find(name);
  return it == classicSprites.end() ? nullptr : &it->second;
}

const Hud::Sprite* Hud::FindSprite(const std::string& name) const {
  LogPiece("sprite", name);
  const bool newLook = DesktopNewLook();
  SpriteMemo& memo = *spriteMemo_;
  memo.KeepFoundCurrent(classicSprites, newLookSprites, newLook);
  // A miss is remembered too: the null stays in the memo, and an unknown name asked for every
  // frame costs one lookup instead of a search of both tables.
  const auto [it, added] = memo.found.try_emplace(name, nullptr);
  if (added) it->second = SearchSprite(name, newLook);
  return it->second;
}

// The hint does not record which name filled it. A caller must keep one hint per name, because a
// hint of the current generation returns its sprite without looking at the name.
const Hud::Sprite* Hud::FindSprite(const std::string& name, SpriteHint& hint) const {
  SpriteMemo& memo = *spriteMemo_;
  memo.KeepFoundCurrent(classicSprites, newLookSprites, DesktopNewLook());
  // The name was logged when the hint was filled.
  if (hint.found != memo.foundGeneration) {
    hint.sprite = FindSprite(name);
    hint.found = memo.foundGeneration;
  }
  return hint.sprite;
}

// A null result makes LoadPicture skip the atlas copy, so pictures are then drawn from their own
// textures.
PictureAtlas* Hud::Atlas() {
  const bool on = packPictures && r6gfx::getRendererType() == r6gfx::RendererType::OpenGL;
  return on ? &pictureAtlas : nullptr;
}

const ScreenImage& Hud::Icon(const std::string& name) {
  const std::string_view n = name;
  // On the new-look desktop "ui/shop/a" is first tried as "ui/pcnew/shop/a". The "ui/pcnew/"
  // exclusion is what ends the recursion, since the inner call arrives with that prefix.
  if (DesktopNewLook() && n.starts_with("ui/") && !n.starts_with("ui/hud/") &&
      !n.starts_with("ui/pcnew/")) {
    LogPiece("picture", name);
    const ScreenImage& newLook = Icon("ui/pcnew/" + name.substr(3));
    if (newLook.texture != kNoPicture) return newLook;
  }
  if (auto it = iconCache.find(name); it != iconCache.end()) return it->second;
  // Names under "ui/" are already paths, while a bare "sword" becomes "icons/sword.png".
  const std::string file = (n.starts_with("ui/") ? "" : "icons/") + name + ".png";
  // A failed load is cached like a good one, so a missing file is not requested again while its
  // entry stays. This also keeps the failed new-look attempt above cheap.
  return iconCache.emplace(name, LoadPicture(loader, file, true, Atlas())).first->second;
}

// Asking is not free of side effects: the first call for a name loads the picture into the icon
// cache.
bool HasPicture(Hud& hud, const std::string& name) {
  return hud.Icon(name).texture != kNoPicture;
}

// Returns the whole cache entry, not just the picture, so that callers holding a pointer to it can
// still compare the file name. Sprites cut from the same file share one entry and one texture.
const Hud::CountedByName<ScreenImage>::value_type& Hud::PictureEntry(const Sprite& sprite) {
  SpriteMemo& memo = *spriteMemo_;
  memo.KeepPicturesCurrent(pictureCache);
  // Keyed by address only as a hint: the entry found must be the file's.
  const auto [known, added] = memo.pictures.try_emplace(&sprite, nullptr);
  // A newly added slot still holds null, so `added` must be tested before the pointer is followed.
  // The file comparison catches an address that now belongs to a sprite of another file.
  if (!added && known->second->first == sprite.file) return *known->second;
  auto it = pictureCache.find(sprite.file);
  if (it == pictureCache.end()) {
    it = pictureCache
             .emplace(sprite.file, LoadPicture(loader, SpriteFilePath(sprite.file), false, Atlas()))
             .first;
  }
  known->second = &*it;
  return *it;
}

const ScreenImage& Hud::PictureOf(const Sprite& sprite) { return PictureEntry(sprite).second; }

const ScreenImage& Hud::PictureOf(const Sprite& sprite, SpriteHint& hint) {
  SpriteMemo& memo = *spriteMemo_;
  memo.KeepPicturesCurrent(pictureCache);
  // The order matters: the stored entry is followed only once the generation and the sprite's
  // address both match, so a stale pointer is never read.
  if (hint.pictured != memo.pictureGeneration || hint.pictureOf != &sprite ||
      hint.picture->first != sprite.file) {
    hint.picture = &PictureEntry(sprite);
    hint.pictured = memo.pictureGeneration;
    hint.pictureOf = &sprite;
  }
  return hint.picture->second;
}

// Hands out the shared picture narrowed to the sprite's own rectangle. An unknown sprite leaves
// image untouched; a sprite whose file did not load still overwrites it, but returns false.
bool Hud::ClientPiece(const std::string& name, ScreenImage& image) {
  const Sprite* sprite = FindSprite(name);
  if (!sprite) return false;
  image = PictureOf(*sprite);
  image.uMin = sprite->uMin;
  image.vMin = sprite->vMin;
  image.uMax = sprite->uMax;
  image.vMax = sprite->vMax;
  return image.texture != kNoPicture;
}

// Finds the sprite to show in place of name under the pointer, and remembers the answer for each
// name. An empty string means there is no variant, and that answer is remembered as well.
const std::string& Hud::HoverKey(const std::string& name, bool pressed) {
  auto it = hoverNames.find(name);
  if (it == hoverNames.end()) {
    HoverNames names;
    if (!std::string_view(name).starts_with("intro/public_intro/face/")) {
      for (size_t set = 0; set < std::size(kStates); ++set) {
        const HoverSuffixes& s = kStates[set];
        if (!LongerEndsWith(name, s.normal)) continue;
        const std::string base = name.substr(0, name.size() - std::strlen(s.normal));
        const std::string hover = base + s.hover, down = base + s.pressed;
        const bool hasHover = FindSprite(hover) != nullptr;
        const bool hasDown = FindSprite(down) != nullptr;
        // For "btn_01" the candidates are "btn_02" and "btn_03"; if only "btn_02" exists it serves
        // for pressed too. In the "_0" family both must exist, so "slot_0" with "slot_1" but no
        // "slot_2" gets no variant.
        if (hasHover && (hasDown || set != kPressedOptionalUnless)) {
          names = {hover, hasDown ? down : hover};
          break;
        }
      }
    }
    it = hoverNames.emplace(name, std::move(names)).first;
  }
  return pressed ? it->second.pressed : it->second.hover;
}

void Hud::Image(uint16_t view, const HudShaders& shaders, const ScreenImage& picture,
                const Box& box, const float* uv, float alpha, bool screen) {
  const float tint[4] = {1, 1, 1, alpha};
  ImageTinted(view, shaders, picture, box, uv, tint, screen);
}

void Hud::ImageTinted(uint16_t view, const HudShaders& shaders, const ScreenImage& picture,
                      const Box& box, const float* uv, const float* tint, bool screen) {
  if (picture.texture == kNoPicture) return;
  // On the classic desktop DesktopSkin may take the draw over, and a true result ends it here. It
  // is given only the tint's alpha, not its colour.
  if (Desktop() && !gNewLook && DesktopSkin(view, shaders, picture, box, tint[3])) return;
  r6gfx::TransientVertexBuffer buffer;
  TexturedVertex* v = Vertices(buffer, 6);
  if (!v) return;
  // Read before the writes, which could otherwise be taken to change them.
  const float x0 = box.x, y0 = box.y, x1 = box.x + box.w, y1 = box.y + box.h;
  float u0 = uv[0], v0 = uv[1], u1 = uv[2], v1 = uv[3];
  // Inside the texture the edges clamp; beyond it the texture's own
  // sampling repeats it, which only its own texture can.
  const bool inside = std::min(u0, v0) >= 0 && std::max(u1, v1) <= 1;
  uint16_t texture = picture.texture;
  // The picture's 0..1 range is mapped into its place in the atlas: with place u0 = 0.5 and su =
  // 0.25, u from 0 to 1 becomes 0.5 to 0.75. Coordinates such as 0 to 2.5 would run into
  // neighbouring pictures there, hence the test of `inside`.
  if (const AtlasPlace* place = AtlasPlaceOf(pictureAtlas, texture); place && inside) {
    texture = pictureAtlas.texture;
    u0 = place->u0 + u0 * place->su, u1 = place->u0 + u1 * place->su;
    v0 = place->v0 + v0 * place->sv, v1 = place->v0 + v1 * place->sv;
  }
  v[0] = {x0, y0, 0, u0, v0};
  v[1] = {x1, y0, 0, u1, v0};
  v[2] = {x1, y1, 0, u1, v1};
  v[3] = {x0, y0, 0, u0, v0};
  v[4] = {x1, y1, 0, u1, v1};
  v[5] = {x0, y1, 0, u0, v1};
  const uint32_t sampler =
      inside ? uint32_t(r6gfx::kSamplerUClamp | r6gfx::kSamplerVClamp) : r6gfx::kSamplerFromTexture;
  Submit(view, shaders, texture, buffer, sampler, tint,
         screen ? r6gfx::kStateBlendScreen : r6gfx::kStateBlendAlpha);
}

// Draws a bar whose end caps keep their width while the middle stretches. With capPixels 10,
// designWidth 100 and a box 200 wide, a cap is 20 wide and covers 0.1 of the texture; at fraction
// 0.5 the pieces are 20, 60 and 20 wide.
void Hud::FillBar(uint16_t view, const HudShaders& shaders, const ScreenImage& picture,
                  const Box& box, float fraction, float capPixels, float designWidth,
                  float alpha) {
  const float fill = std::clamp(fraction, 0.0f, 1.0f) * box.w;
  // The negated comparisons also turn away NaN, for instance from a fraction computed as 0 / 0.
  if (!(fill > 0) || picture.texture == kNoPicture || !(designWidth > 0)) return;
  const float cw = capPixels * box.w / designWidth, cu = capPixels / designWidth;
  const float leftUv[4] = {0, 0, cu, 1}, middleUv[4] = {cu, 0, 1 - cu, 1};
  const float rightUv[4] = {1 - cu, 0, 1, 1};
  // Too short for both caps: the caps squeeze, a stretched middle would smear them.
  if (fill < 2 * cw) {
    Image(view, shaders, picture, {box.x, box.y, fill / 2, box.h}, leftUv, alpha, false);
    Image(view, shaders, picture, {box.x + fill / 2, box.y, fill / 2, box.h}, rightUv, alpha,
          false);
    return;
  }
  Image(view, shaders, picture, {box.x, box.y, cw, box.h}, leftUv, alpha, false);
  Image(view, shaders, picture, {box.x + cw, box.y, fill - 2 * cw, box.h}, middleUv, alpha, false);
  Image(view, shaders, picture, {box.x + fill - cw, box.y, cw, box.h}, rightUv, alpha, false);
}

// Draws a frame from nine pieces: corners keep their border size, edges and centre stretch. The
// texture borders u and v are fractions of the picture, borderX and borderY are in screen units,
// and a negative borderY means the same as borderX.
void Hud::Nine(uint16_t view, const HudShaders& shaders, const ScreenImage& picture, const Box& box,
               float u, float v, float borderX, float borderY, float alpha) {
  if (picture.texture == kNoPicture || box.w <= 0 || box.h <= 0) return;
  // The skin is offered the whole box before it is cut up. If it declines, each piece below offers
  // it its own small box again through Image.
  if (Desktop() && !gNewLook && DesktopSkin(view, shaders, picture, box, alpha)) return;
  // Borders are held to half the box so opposite ones meet instead of crossing: a box 30 wide with
  // border 20 gets two columns of 15, and the empty middle one is skipped in the loop.
  const float by = std::min(borderY < 0 ? borderX : borderY, box.h / 2);
  const float bx = std::min(borderX, box.w / 2);
  const float xs[4] = {box.x, box.x + bx, box.x + box.w - bx, box.x + box.w};
  const float ys[4] = {box.y, box.y + by, box.y + box.h - by, box.y + box.h};
  const float us[4] = {0, u, 1 - u, 1};
  const float vs[4] = {0, v, 1 - v, 1};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const Box piece{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
      if (piece.w <= 0 || piece.h <= 0) continue;
      const float uv[4] = {us[column], vs[row], us[column + 1], vs[row + 1]};
      Image(view, shaders, picture, piece, uv, alpha, false);
    }
  }
}

// Each point is {x, y, u, v}. All triangles share the first point, so the outline should be
// convex; five points give three triangles and nine vertices. Neither the desktop skin nor the
// atlas is consulted.
void Hud::Fan(uint16_t view, const HudShaders& shaders, const ScreenImage& picture,
              const std::vector<std::array<float, 4>>& points, float alpha) {
  if (picture.texture == kNoPicture || points.size() < 3) return;
  const uint32_t count = 3 * uint32_t(points.size() - 2);
  r6gfx::TransientVertexBuffer buffer;
  TexturedVertex* v = Vertices(buffer, count);
  if (!v) return;
  auto corner = [&](const std::array<float, 4>& p) { *v++ = {p[0], p[1], 0, p[2], p[3]}; };
  for (size_t i = 2; i < points.size(); ++i) {
    corner(points[0]);
    corner(points[i - 1]);
    corner(points[i]);
  }
  const float tint[4] = {1, 1, 1, alpha};
  Submit(view, shaders, picture.texture, buffer, r6gfx::kSamplerFromTexture, tint,
         r6gfx::kStateBlendAlpha);
}

// Turns the box about its own centre by an angle in degrees, clockwise on screen. The texture
// corners stay with their box corners, so the picture turns along with it.
void Hud::ImageTurned(uint16_t view, const HudShaders& shaders, const ScreenImage& picture,
                      const Box& box, const float* uv, float angle, const float* tint) {
  if (picture.texture == kNoPicture) return;
  r6gfx::TransientVertexBuffer buffer;
  TexturedVertex* v = Vertices(buffer, 6);
  if (!v) return;
  const float radians = angle * 3.1415927f / 180.0f;
  const float c = std::cos(radians), s = std::sin(radians);
  const float cx = box.x + box.w / 2, cy = box.y + box.h / 2, hw = box.w / 2, hh = box.h / 2;
  float x[4], y[4];
  const float dx[4] = {-hw, hw, hw, -hw}, dy[4] = {-hh, -hh, hh, hh};
  for (int i = 0; i < 4; ++i) Turn(cx, cy, dx[i], dy[i], c, s, x[i], y[i]);
  const float u0 = uv[0], v0 = uv[1], u1 = uv[2], v1 = uv[3];
  v[0] = {x[0], y[0], 0, u0, v0};
  v[1] = {x[1], y[1], 0, u1, v0};
  v[2] = {x[2], y[2], 0, u1, v1};
  v[3] = {x[0], y[0], 0, u0, v0};
  v[4] = {x[2], y[2], 0, u1, v1};
  v[5] = {x[3], y[3], 0, u0, v1};
  Submit(view, shaders, picture.texture, buffer, r6gfx::kSamplerFromTexture, tint,
         r6gfx::kStateBlendAlpha);
}

// Fills w by h without distortion by trimming the texture. For a 2:1 screen and a square picture,
// half the height is cut: anchor 0 keeps the top, 1 the bottom, 0.5 the middle. A picture too wide
// is trimmed equally left and right. Both h and the aspect must be nonzero, as they are divisors.
void Hud::Cover(uint16_t view, const HudShaders& shaders, const ScreenImage& picture, float w,
                float h, float anchor) {
  const float ratio = w / h, aspect = picture.aspect;
  float uv[4] = {picture.uMin, picture.vMin, picture.uMax, picture.vMax};
  if (ratio > aspect) {
    const float cut = (uv[3] - uv[1]) * (1 - aspect / ratio);
    uv[1] += cut * anchor;
    uv[3] -= cut * (1 - anchor);
  } else {
    const float cut = (uv[2] - uv[0]) * (1 - ratio / aspect);
    uv[0] += cut / 2;
    uv[2] -= cut / 2;
  }
  Image(view, shaders, picture, Box{0, 0, w, h}, uv, 1, false);
}

void Hud::DrawPicture(uint16_t view, const HudShaders& shaders, const std::string& name,
                      const Box& box, float alpha) {
  const float whole[4] = {0, 0, 1, 1};
  Image(view, shaders, Icon(name), box, whole, alpha, false);
}

void Hud::Background(uint16_t view, const HudShaders& shaders, const ScreenImage& picture, float w,
                     float h) {
  if (picture.texture == kNoPicture || w <= 0 || h <= 0) return;
  Cover(view, shaders, picture, w, h, 0.5f);
}

void Hud::DrawIcon(uint16_t view, const HudShaders& shaders, const std::string& name,
                   const Box& box) {
  // The cache key is not the file's path: "icons/x" stands for "ui/icons/x.png", whereas Icon("x")
  // loads "icons/x.png" into a different cache.
  const std::string key = "icons/" + name;
  auto it = pictureCache.find(key);
  if (it == pictureCache.end()) {
    it = pictureCache.emplace(key, LoadPicture(loader, "ui/icons/" + name + ".png", false, Atlas())).first;
  }
  const float whole[4] = {0, 0, 1, 1};
  Image(view, shaders, it->second, box, whole, 1, false);
}

// The pointer must be in the box and the box's centre within the hot box, give or take 1. With a
// hot box from 100 to 150, centres from 99 to 151 pass, so a large panel behind a small button
// does not light up with it. Right and bottom edges are excluded, so adjoining boxes are not both
// hot.
bool Hud::IsHot(const Box& b) const {
  if (!(hotBox.w > 0 && b.w > 0)) return false;
  if (!(pointerX >= b.x && pointerX < b.x + b.w && pointerY >= b.y && pointerY < b.y + b.h)) {
    return false;
  }
  const float cx = b.x + b.w / 2, cy = b.y + b.h / 2;
  return cx >= hotBox.x - 1 && cx <= hotBox.x + hotBox.w + 1 && cy >= hotBox.y - 1 &&
         cy <= hotBox.y + hotBox.h + 1;
}

bool Hud::DrawHdPicture(uint16_t view, const HudShaders& shaders, const std::string& name,
                        const Box& box, float alpha) {
  const std::string_view n = name;
  // Off the desktop each name is tried in HD; on the desktop only "calendar/" names not ending in
  // "_bg" are. False tells the caller to draw the ordinary sprite instead.
  if (!Desktop() || (n.starts_with("calendar/") && !EndsWith(n, "_bg"))) {
    const ScreenImage& hd = Icon("ui/hd/" + name);
    if (hd.texture != kNoPicture) {
      const float whole[4] = {0, 0, 1, 1};
      Image(view, shaders, hd, box, whole, alpha, false);
      return true;
    }
  }
  return false;
}

void Hud::DrawSpriteIn(uint16_t view, const HudShaders& shaders, const std::string& name,
                       const Box& box, float alpha, SpriteHint* hint) {
  if (DrawHdPicture(view, shaders, name, box, alpha)) return;
  DrawFoundSprite(view, shaders, name, hint ? FindSprite(name, *hint) : FindSprite(name), box,
                  alpha, hint);
}

void Hud::DrawFoundSprite(uint16_t view, const HudShaders& shaders, const std::string& name,
                          const Sprite* sprite, const Box& box, float alpha, SpriteHint* hint) {
  const std::string_view n = name;
  if (!sprite) return;
  if (Desktop() && IsHot(box)) {
    const std::string& alt = HoverKey(name, pointerDown);
    if (!alt.empty()) {
      // Tells DrawHoverGlow that the hover already shows, so it adds no glow on top. The branch
      // below does the same for a name that is itself a hover or pressed look.
      hoverDrawn = true;
      if (const Sprite* variant = FindSprite(alt)) sprite = variant;
    } else if ((n.size() >= 4 && (EndsWith(n, "_02") || EndsWith(n, "_03"))) ||
               LongerEndsWith(n, "_over") || LongerEndsWith(n, "_down")) {
      hoverDrawn = true;
    }
  }
  // The sprite may just have changed to its variant. The hint copes because it also remembers the
  // sprite's address and is refilled when that differs.
  const ScreenImage& picture = hint ? PictureOf(*sprite, *hint) : PictureOf(*sprite);
  // Drops a one-pixel rim from the sprite and the matching strip from the box, so the scale is
  // unchanged: a 34 by 34 sprite in a 68 by 68 box draws its inner 32 by 32 into 64 by 64. Sizes
  // of 2 or less would leave nothing.
  if (insetSprites && sprite->w > 2 && sprite->h > 2) {
    const float du = (sprite->uMax - sprite->uMin) / sprite->w;
    const float dv = (sprite->vMax - sprite->vMin) / sprite->h;
    const float ex = box.w / sprite->w, ey = box.h / sprite->h;
    const float uv[4] = {sprite->uMin + du, sprite->vMin + dv, sprite->uMax - du,
                         sprite->vMax - dv};
    Image(view, shaders, picture, Box{box.x + ex, box.y + ey, box.w - 2 * ex, box.h - 2 * ey}, uv,
          alpha, false);
    return;
  }
  const float uv[4] = {sprite->uMin, sprite->vMin, sprite->uMax, sprite->vMax};
  Image(view, shaders, picture, box, uv, alpha, false);
}

Box Hud::DrawSprite(uint16_t view, const HudShaders& shaders, const std::string& name, float x,
                    float y, float factor, float alpha, SpriteHint* hint) {
  const Sprite* sprite = hint ? FindSprite(name, *hint) : FindSprite(name);
  // The size comes from the sprite entry, so without one even an existing HD picture is not drawn,
  // and the caller gets an empty box.
  if (!sprite) return Box{0, 0, 0, 0};
  const Box box{x, y, sprite->w * uiScale * factor, sprite->h * uiScale * factor};
  // The sprite found above is the one DrawSpriteIn would find again.
  if (!DrawHdPicture(view, shaders, name, box, alpha)) {
    DrawFoundSprite(view, shaders, name, sprite, box, alpha, hint);
  }
  return box;
}

void Hud::DrawSpriteTiled(uint16_t view, const HudShaders& shaders, const std::string& name,
                          const Box& box, float factor) {
  const Sprite* sprite = FindSprite(name);
  if (!sprite) return;
  // Coordinates past 1 make ImageTinted repeat the texture: a tile 32 wide on screen in a box 100
  // wide gives u = 3.125. The sprite's own rectangle is not used, so the sprite has to fill its
  // whole file.
  const float uv[4] = {0, 0, box.w / (sprite->w * uiScale * factor),
                       box.h / (sprite->h * uiScale * factor)};
  Image(view, shaders, PictureOf(*sprite), box, uv, 1, false);
}

// Here (cx, cy) is the sprite's centre, not its top left corner as in DrawSprite. Neither an HD
// picture nor a hover variant is looked for.
void Hud::DrawSpriteTurned(uint16_t view, const HudShaders& shaders, const std::string& name,
                           float cx, float cy, float angle, float factor, float alpha) {
  const Sprite* sprite = FindSprite(name);
  if (!sprite) return;
  const float hw = factor * uiScale * sprite->w / 2, hh = factor * uiScale * sprite->h / 2;
  const float radians = angle * 3.1415927f / 180.0f;
  const float c = std::cos(radians), s = std::sin(radians);
  const float dx[4] = {-hw, hw, hw, -hw}, dy[4] = {-hh, -hh, hh, hh};
  const float us[4] = {sprite->uMin, sprite->uMax, sprite->uMax, sprite->uMin};
  const float vs[4] = {sprite->vMin, sprite->vMin, sprite->vMax, sprite->vMax};
  std::vector<std::array<float, 4>> points(4);
  for (int i = 0; i < 4; ++i) {
    Turn(cx, cy, dx[i], dy[i], c, s, points[i][0], points[i][1]);
    points[i][2] = us[i];
    points[i][3] = vs[i];
  }
  Fan(view, shaders, PictureOf(*sprite), points, alpha);
}

void Hud::DrawHoverGlow(uint16_t view, const HudShaders& shaders) {
  // The flag is taken and cleared on each call, even off the desktop, so this has to run after the
  // sprites whose hover it reports.
  const bool drawn = hoverDrawn;
  hoverDrawn = false;
  if (!Desktop() || drawn) return;
  const float s = uiScale, w = hotBox.w, h = hotBox.h;
  // The limits grow with the interface: at uiScale 2 a hot box up to 480 by 128 can glow.
  if (w <= 0 || w > 240 * s || h > 64 * s) return;
  if (std::fabs(w - 32 * s) <= s && std::fabs(h - 32 * s) <= s) return;  // an inventory cell
  // The corner radius is a fifth of the height up to 3 scaled units, and the white overlay drops
  // from 12% to 6% while the pointer is down.
  shapes.RoundRect(hotBox, std::min(0.2f * h, 3 * s), Paint{0xFFFFFF, pointerDown ? 0.06f : 0.12f},
                   0, Paint{0, 0});
  shapes.Flush(view, shaders.shapesProgram);
}

}  // namespace r6m
