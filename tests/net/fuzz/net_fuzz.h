#pragma once
// One fuzz input: profile text, then optionally a line "%%" and bytes as a server sends them.
#include <cstddef>
#include <cstdint>

namespace r6fuzz {

// Parses the profile and frames the stream by it, fed in uneven chunks and, when the
// stream's first byte is odd, deciphered first. Traps on any broken invariant.
void RunNetInput(const uint8_t* data, size_t size);

}  // namespace r6fuzz
