#pragma once
// What a caller that draws the same sprite name every frame keeps between
// frames: the Hud's last answers for that name, each stamped with the
// generation of the Hud memo it came from, so the next frame checks a stamp
// instead of searching by name. Starts empty; a copied or stale hint is
// simply searched again.
#include <cstdint>
#include <string>
#include <utility>

#include "ui/kit/draw_types.h"

namespace r6m {

struct HudSprite;  // Hud::Sprite

struct SpriteHint {
  uint64_t found = 0;                // the name memo's generation for `sprite`
  const HudSprite* sprite = nullptr;  // the sprite under the name, null for none
  uint64_t pictured = 0;             // the picture memo's generation for `picture`
  const HudSprite* pictureOf = nullptr;
  const std::pair<const std::string, ScreenImage>* picture = nullptr;  // pictureOf's file
};

}  // namespace r6m
