#pragma once
// The records character selection, creation and the delete-code dialog fill
// each frame and the hit boxes their drawing writes back (width 0: absent).
#include <array>
#include <cstdint>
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

struct PasswordView {
  bool open = false;
  std::u32string title;
  int64_t count = 0;
  bool typing = false;
  bool showText = false;
  std::u32string text;
  std::u32string prompt;
};

struct PasswordButtons {
  Box panel;
  Box field;
  Box ok;
  Box cancel;
  Box titleBar;
};

}  // namespace r6m
