#pragma once
// One texture the HUD's small pictures are copied into besides their own, so
// that quads of different pictures become one draw: a software rasteriser pays
// for each draw and texture change on the main thread.
#include <cstdint>
#include <vector>

namespace r6m {

// Where a picture's own texture lies in the shared one: u = u0 + u * su.
struct AtlasPlace {
  float u0 = 0, v0 = 0, su = 0, sv = 0;
  bool placed = false;
};

struct PictureAtlas {
  uint16_t texture = 0xFFFF;
  uint16_t side = 0;
  // Shelves fill left to right, then a new one starts below the tallest.
  uint16_t shelfX = 0, shelfY = 0, shelfHeight = 0;
  std::vector<AtlasPlace> places;  // by the picture's own texture handle
};

// The largest picture side copied in: bigger ones would use up the room.
inline constexpr uint16_t kAtlasLargestSide = 512;

// Copies the RGBA8 pixels (rows of `width`) of a picture without mips, whose
// own texture is `texture`, into the atlas (made on first use, `side` texels
// square) with a border of its edge texels, so that linear sampling with
// clamped edges reads the same texels in both. False, and nothing placed,
// for a picture too large or when full.
bool PlaceInAtlas(PictureAtlas& atlas, uint16_t texture, uint16_t width, uint16_t height,
                  const std::vector<uint8_t>& rgba, uint16_t side = 1024);

// The place of a texture's picture, or null.
inline const AtlasPlace* AtlasPlaceOf(const PictureAtlas& atlas, uint16_t texture) {
  if (texture >= atlas.places.size() || !atlas.places[texture].placed) return nullptr;
  return &atlas.places[texture];
}

void FreeAtlas(PictureAtlas& atlas);

}  // namespace r6m
