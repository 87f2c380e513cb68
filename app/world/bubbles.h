#pragma once
// The texts shown over characters' heads, one per character: the player's
// refusals and chat write them, the name tags draw them.
#include <cstdint>
#include <map>
#include <string>

namespace r6app {

struct Bubble {
  double time = 0;  // when it was shown
  uint32_t vid = 0;
  std::u32string text;
  uint32_t colour = 0xFFFFFF;  // 0xRRGGBB
};

// By entity id; a new text for the same entity replaces the old one.
using Bubbles = std::map<uint32_t, Bubble>;

}  // namespace r6app
