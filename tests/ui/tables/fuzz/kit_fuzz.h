#pragma once
// One fuzz input for the kit's readers: the first byte picks the formula
// evaluator, the item table, the skill table, the item descriptions, the
// item limits or the number formatting; the rest is its text. For the
// numbers: the conversion byte, the flags byte, then width, precision and
// the value's 64 bits, little-endian.
#include <cstddef>
#include <cstdint>

namespace r6fuzz {

// Traps on any broken invariant of the reader picked.
void RunKitInput(const uint8_t* data, size_t size);

}  // namespace r6fuzz
