/*
 * Packs small pictures into one shared texture, row by row on shelves, and records where each
 * landed. PlaceInAtlas makes the texture on first use, finds room, uploads the bordered pixels and
 * only then moves the shelf cursor and writes the entry that AtlasPlaceOf reads. FreeAtlas returns
 * everything to the unmade state, after which placing can start again.
 */
#include "ui/kit/picture_atlas.h"

#include <algorithm>
#include <cstring>

#include "gfx/gfx.h"

namespace r6m {

namespace {

// Linear sampling without mips reads at most half a texel past the edge.
constexpr uint16_t kBorder = 1;

}  // namespace

bool PlaceInAtlas(PictureAtlas& atlas, uint16_t texture, uint16_t width, uint16_t height,
                  const std::vector<uint8_t>& rgba, uint16_t side) {
  if (texture == 0xFFFF || width == 0 || height == 0 || width > kAtlasLargestSide ||
      height > kAtlasLargestSide || rgba.size() < size_t(width) * height * 4) {
    return false;
  }
  const uint32_t w = width + 2u * kBorder, h = height + 2u * kBorder;
  if (atlas.texture == 0xFFFF) {
    const r6gfx::Caps* caps = r6gfx::getCaps();
    if (!caps) return false;
    // `side` counts only while the texture is being made; later calls go by atlas.side.
    side = uint16_t(std::min<uint32_t>(side, caps->maxTextureSize));
    if (side < w || side < h) return false;
    const r6gfx::TextureHandle made =
        r6gfx::createTexture2D(side, side, false, 1, r6gfx::TextureFormat::RGBA8);
    if (!r6gfx::isValid(made)) return false;
    atlas.texture = made.idx;
    atlas.side = side;
    atlas.shelfX = atlas.shelfY = atlas.shelfHeight = 0;
  }
  uint32_t x = atlas.shelfX, y = atlas.shelfY;
  // x and y are copies, so a picture that does not fit leaves the cursor for a smaller one. With
  // side 1024, shelfX 1000 and shelfHeight 66, a 64-pixel picture needs 66 and moves to x 0, 66
  // lower.
  if (x + w > atlas.side) x = 0, y += atlas.shelfHeight;
  if (x + w > atlas.side || y + h > atlas.side) return false;
  // The picture with each edge row and column repeated once outside it.
  std::vector<uint8_t> block(size_t(w) * h * 4);
  for (uint32_t row = 0; row < h; ++row) {
    const uint32_t from = uint32_t(std::clamp<int64_t>(int64_t(row) - kBorder, 0, height - 1));
    const uint8_t* in = rgba.data() + size_t(from) * width * 4;
    uint8_t* out = block.data() + size_t(row) * w * 4;
    std::memcpy(out, in, 4);
    std::memcpy(out + 4, in, size_t(width) * 4);
    std::memcpy(out + 4 * (1 + size_t(width)), in + 4 * (width - 1), 4);
  }
  r6gfx::updateTexture2D(r6gfx::TextureHandle{atlas.texture}, 0, 0, uint16_t(x), uint16_t(y),
                         uint16_t(w), uint16_t(h), r6gfx::copy(block.data(), uint32_t(block.size())));
  // A new shelf must forget the height of the one above, or the next shelf would start too low.
  if (x == 0 && y != atlas.shelfY) atlas.shelfHeight = 0;
  atlas.shelfX = uint16_t(x + w);
  atlas.shelfY = uint16_t(y);
  atlas.shelfHeight = uint16_t(std::max<uint32_t>(atlas.shelfHeight, h));
  // Growing may move the entries, so a pointer from AtlasPlaceOf must not be kept across this
  // call.
  if (texture >= atlas.places.size()) atlas.places.resize(size_t(texture) + 1);
  const float s = float(atlas.side);
  atlas.places[texture] = {float(x + kBorder) / s, float(y + kBorder) / s,
                           float(width) / s, float(height) / s, true};
  return true;
}

void FreeAtlas(PictureAtlas& atlas) {
  if (atlas.texture != 0xFFFF) r6gfx::destroy(r6gfx::TextureHandle{atlas.texture});
  atlas = PictureAtlas();
}

}  // namespace r6m
