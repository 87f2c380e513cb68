#pragma once
// Input records handed from the shell to the game.
#include <cstdint>
#include <vector>

namespace r6m {

// Exactly one of `special`, `ch` and `physical` is non-zero. Character and
// special-key events are always presses; physical keys carry both edges.
struct KeyEvent {
  enum Special : int32_t { kNoSpecial = 0, kEnter = 1, kBackspace = 2, kEscape = 3, kTab = 4 };

  // Keys by position on a US layout, not by what they type. The digit 0 and
  // unlisted keys have no value (None).
  enum class Physical : uint8_t {
    None = 0,
    W = 1, A = 2, S = 3, D = 4,
    Up = 5, Down = 6, Left = 7, Right = 8,
    Space = 9, Z = 10, Grave = 11,
    Q = 12, E = 13, R = 14, F = 15, T = 16, G = 17, I = 18, C = 19, V = 20,
    N = 21, O = 22, M = 23, L = 24, U = 25, P = 26, K = 27, B = 28, H = 29, J = 30,
    Digit1 = 31, Digit2 = 32, Digit3 = 33, Digit4 = 34, Digit5 = 35,
    Digit6 = 36, Digit7 = 37, Digit8 = 38, Digit9 = 39,
    F1 = 40, F2 = 41, F3 = 42, F4 = 43, F5 = 44, F6 = 45,
    F7 = 46, F8 = 47, F9 = 48, F10 = 49, F11 = 50, F12 = 51,
    Escape = 52, Return = 53, Tab = 54,
    Shift = 55, Control = 56, Option = 57,
    KeypadPlus = 58, KeypadMinus = 59,
    PageUp = 60, PageDown = 61,
    X = 62,
  };

  int32_t special = kNoSpecial;
  bool down = false;
  char32_t ch = 0;
  Physical physical = Physical::None;
};

// Positions are drawable pixels, origin top-left, y growing downward.
struct TouchEvent {
  struct Touch {
    int32_t id = 0;
    float x = 0;
    float y = 0;
  };

  // 0 or 1 begin, 2 moved, 3 or 4 end, 5 all cancelled. Consumers treat 1
  // like 0 and 4 like 3.
  int32_t phase = 0;
  uint64_t changed = 0;  // index into `touches` of the touch concerned
  std::vector<Touch> touches;
};

struct PointerEvent {
  enum Kind : int32_t { kMoved = 0, kSecondaryDown = 1, kSecondaryUp = 2 };
  int32_t kind = kMoved;
  float x = 0;
  float y = 0;
};

}  // namespace r6m
