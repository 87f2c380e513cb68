#pragma once
// Character creation: the record it fills each frame and the hit boxes its
// drawing writes back (width 0: absent).
#include <array>
#include <cstdint>
#include <string>

#include "ui/kit/draw_types.h"

namespace r6m {

struct CreateView {
  int32_t classIndex = 0;  // 0 warrior, 1 assassin, 2 vael, 3 shaman
  uint8_t gender = 0;      // 0 male, 1 female
  int32_t shape = 0;
  std::u32string name;     // at most 16 characters
  bool typing = false;
  float keyboardTop = 0;
  bool waiting = false;
  std::u32string status;
  int32_t empire = 1;  // a fresh creation is all zero but this
  std::u32string className;
  std::string description;
  int32_t descriptionPage = 0;
};

// The order is the index a press reports.
struct CreateButtons {
  Box rotateLeft;
  Box rotateRight;
  Box male;
  Box female;
  Box firstShape;
  Box secondShape;
  Box name;
  Box create;
  Box cancel;
  std::array<Box, 4> classes{};
  Box pageBack;
  Box pageForward;
};

}  // namespace r6m
