#pragma once
// LZO1X decoding of data from the network: every read and write is checked
// against the two buffers, so no stream can make it go past either.
#include <cstddef>
#include <cstdint>

namespace r6net {

// Decodes the stream at `source` into `destination`. True only when the stream's
// end marker is reached with exactly `destinationSize` bytes written; bytes after
// the marker are not looked at. On false the destination may hold part of the
// output. Allocates nothing and keeps no state.
bool Lzo1xDecompress(const uint8_t* source, size_t sourceLength, uint8_t* destination,
                     size_t destinationSize);

}  // namespace r6net
