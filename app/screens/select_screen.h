#pragma once
// Character selection: the record it fills each frame and the hit boxes its
// drawing writes back (width 0: absent).
#include <array>
#include <string>

#include "ui/kit/draw_types.h"

namespace r6m {

struct SelectView {
  struct Slot {
    bool used = false;
    std::u32string name;
    std::u32string className;
    int job = 0;
    int level = 0;
  };
  bool empty = true;
  std::u32string name;
  std::u32string className;
  std::u32string empireName;
  std::u32string guild;
  int job = 0;
  int empire = 0;
  int level = 0;
  std::array<int, 4> stats{};  // HT, IQ, ST, DX
  int playMinutes = 0;
  int slot = 0;
  int slotCount = 4;
  std::array<Slot, 4> slots{};
  bool entering = false;
  std::u32string notice;  // of character deletion; cleared when another slot is chosen
  std::u32string account;
  int page = 0;
  std::string description;
};

// In the order of the frame's press list, entries 0 to 11.
struct SelectButtons {
  Box previous;
  Box next;
  Box start;
  Box create;
  Box back;
  Box erase;
  std::array<Box, 4> slots{};
  Box pageBack;
  Box pageForward;
};

}  // namespace r6m
