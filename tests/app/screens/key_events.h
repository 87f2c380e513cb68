#pragma once
// Key events as the shell delivers them: a typed character, a special key.
#include "base/input_events.h"

namespace r6test {

inline r6m::KeyEvent Char(char32_t c, bool down = true) {
  r6m::KeyEvent e;
  e.down = down;
  e.ch = c;
  return e;
}
inline r6m::KeyEvent Special(int special, bool down = true) {
  r6m::KeyEvent e;
  e.down = down;
  e.special = special;
  return e;
}

}  // namespace r6test
