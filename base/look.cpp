/*
 * Keeps shared look settings and picks the interface unit by screen kind.
 */
#include "base/look.h"

namespace r6m {

float gDesktopPoint = 0;
bool gNewLook = kNewLookDefault;

float KitUnit(float screenHeight) {
  if (gDesktopPoint > 0) return gDesktopPoint > 1 ? gDesktopPoint : 1.0f;
  return screenHeight / 402;
}

}  // namespace r6m
