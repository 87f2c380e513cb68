#pragma once
#include <cstdint>
#include <vector>

namespace r6net {

// One server packet: the header byte and the whole packet, header at index 0
// and length field included; profile offsets count from the header byte.
struct Packet {
  uint8_t header = 0;
  std::vector<uint8_t> bytes;
};

}  // namespace r6net
