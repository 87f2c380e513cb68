#pragma once
// A pointer press takes the first box of a window's press list that holds
// it: no drawn box may be shadowed by a larger box listed before it (the
// window's panel or title bar over its buttons).
#include <string>
#include <vector>

#include "ui/kit/draw_types.h"

namespace r6test {

// Empty when every drawn box's centre reaches that box first; else which one does not.
inline std::string ShadowedPressBox(const std::vector<const r6m::Box*>& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    const r6m::Box& b = *list[i];
    if (!(b.w > 0) || !(b.h > 0)) continue;
    const float x = b.x + b.w / 2, y = b.y + b.h / 2;
    for (size_t j = 0; j < i; ++j) {
      const r6m::Box& o = *list[j];
      if (o.w > 0 && o.h > 0 && r6m::BoxHolds(o, x, y) && o.w * o.h > b.w * b.h) {
        return "box " + std::to_string(i) + " lies under the larger box " + std::to_string(j);
      }
    }
  }
  return {};
}

}  // namespace r6test
