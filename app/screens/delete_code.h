#pragma once
// The delete-code dialog over selection: its record and the hit boxes its
// drawing writes back (width 0: absent).
#include <cstdint>
#include <string>

#include "ui/kit/draw_types.h"

namespace r6m {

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
