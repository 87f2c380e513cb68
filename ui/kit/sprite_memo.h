#pragma once
// FindSprite's memo: each name asked for with the sprite it found (null when
// none), kept while neither sprite table changes its names and the look
// that chose between them stays. PictureOf's: each sprite's entry in the
// picture cache, kept while the cache loses no entry and checked against
// the sprite's file, which may be edited in place.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "ui/kit/hud.h"

namespace r6m {

struct Hud::SpriteMemo {
  uint64_t classicChanges = 0, newLookChanges = 0;
  bool newLook = false;
  std::unordered_map<std::string, const Sprite*> found;

  uint64_t pictureChanges = 0;
  std::unordered_map<const Sprite*, const Hud::CountedByName<ScreenImage>::value_type*> pictures;
};

}  // namespace r6m
