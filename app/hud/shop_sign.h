#pragma once
// One private-shop sign of the frame: the world's name-tag pass places it,
// the HUD draws it. It sits here, below both, so neither calls up.
#include <cstdint>
#include <string>

namespace r6m {

struct ShopSign {
  float x = 0, y = 0;  // backbuffer pixels (y down) the board is centred on
  std::u32string text;  // the shop's title, decoded from the server code page
  int32_t style = 0;    // 1 and above: that sprite set; otherwise the plain panel
};

}  // namespace r6m
