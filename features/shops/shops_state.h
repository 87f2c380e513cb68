#pragma once
// What the HUD frame reads of the shop window until it is built.
#include <cstdint>

#include "ui/kit/draw_types.h"

namespace r6m {

struct ShopsState {
  int32_t shopOpen = 0;
  bool ownShopMode = false;  // the window shows the player's own shop
  int32_t shopCell = -1;
  Box shopTooltip;
  int32_t itemShopOpen = 0;
  bool itemPreviewOpen = false;
  uint8_t itemShopTooltip = 0;
  Box itemShopTooltipBox;
  int32_t specialStorageCell = -1;
  Box specialStorageTooltip;
  bool gemShopOpen = false;
  int32_t gemShopTooltip = -1;
  Box gemShopTooltipBox;
  bool shopSearchOpen = false;
  int32_t shopSearchTooltip = -1;
  Box shopSearchTooltipBox;
};

}  // namespace r6m
