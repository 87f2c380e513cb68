#pragma once
// One fuzz input of the LZO decoder: the wanted output size (u16, little-endian),
// then the stream.
#include <cstddef>
#include <cstdint>

namespace r6fuzz {

// Decodes the stream with ours and with liblzo2's safe decoder into buffers of exactly
// the wanted size and traps when they disagree: liblzo2 succeeding with exactly that
// size (input left over counts as success) must mean ours is true with the same bytes,
// and the other way round. A short stream that decodes is also tried at every length
// it can be cut to, each in a heap buffer of exactly that length.
void RunLzoInput(const uint8_t* data, size_t size);

}  // namespace r6fuzz
