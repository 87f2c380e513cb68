#pragma once
// What the HUD frame reads of the shop window until it is built.
#include <cstdint>

namespace r6m {

struct ShopsState {
  int32_t shopOpen = 0;
  bool ownShopMode = false;  // the window shows the player's own shop
};

}  // namespace r6m
