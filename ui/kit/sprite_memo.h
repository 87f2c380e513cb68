#pragma once
// FindSprite's memo: each name asked for with the sprite it found (null when
// none), kept while neither sprite table changes its names and the look
// that chose between them stays. PictureOf's: each sprite's entry in the
// picture cache, kept while the cache loses no entry and checked against
// the sprite's file, which may be edited in place. Each memo carries a
// generation, new whenever it starts over, that callers' hints are checked
// against.
#include <atomic>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "ui/kit/hud.h"

namespace r6m {

struct Hud::SpriteMemo {
  uint64_t classicChanges = 0, newLookChanges = 0;
  bool newLook = false;
  uint64_t foundGeneration = 0;  // 0 until the first look-up
  std::unordered_map<std::string, const Sprite*> found;

  uint64_t pictureChanges = 0;
  uint64_t pictureGeneration = 0;
  std::unordered_map<const Sprite*, const Hud::CountedByName<ScreenImage>::value_type*> pictures;

  // Generations are unique among all Huds, so a hint carried to another
  // Hud is never taken for one of its own.
  static uint64_t NextGeneration() {
    static std::atomic<uint64_t> last{0};
    return ++last;
  }

  // Names come from code and layout files, a few hundred in a session; the
  // bounds only keep generated ones from growing the memos without end.
  void KeepFoundCurrent(const SpriteTable& classic, const SpriteTable& newLookTable, bool lookIsNew) {
    if (classicChanges == classic.Changes() && newLookChanges == newLookTable.Changes() &&
        newLook == lookIsNew && found.size() < 4096 && foundGeneration != 0) {
      return;
    }
    found.clear();
    classicChanges = classic.Changes();
    newLookChanges = newLookTable.Changes();
    newLook = lookIsNew;
    foundGeneration = NextGeneration();
  }
  void KeepPicturesCurrent(const CountedByName<ScreenImage>& cache) {
    if (pictureChanges == cache.Changes() && pictures.size() < 4096 && pictureGeneration != 0) {
      return;
    }
    pictures.clear();
    pictureChanges = cache.Changes();
    pictureGeneration = NextGeneration();
  }
};

}  // namespace r6m
