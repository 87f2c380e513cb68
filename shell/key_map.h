#pragma once
// Physical keys by their position on a US layout, from SDL scancodes (which
// already name positions, not the characters a layout types).
#include <cstdint>

namespace r6shell {

// The r6m::KeyEvent::Physical value of an SDL scancode; 0 for unlisted keys
// (the digit 0 among them).
uint8_t PhysicalOf(int scancode);

}  // namespace r6shell
