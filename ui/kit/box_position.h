#pragma once
// Which of a window's drawn boxes a press names. The press stage hands out
// the drawn boxes themselves, so a box is told by its address, not its place.
#include <cstdint>
#include <span>

#include "ui/kit/draw_types.h"

namespace r6m {

// The position of `box` in `boxes`, -1 when it is not one of them.
inline int32_t BoxPosition(std::span<const Box> boxes, const Box& box) {
  if (boxes.empty() || &box < boxes.data() || &box >= boxes.data() + boxes.size()) return -1;
  return int32_t(&box - boxes.data());
}

}  // namespace r6m
