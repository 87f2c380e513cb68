#pragma once
// One guild's mark as the mark server sends it.
#include <array>
#include <cstdint>

namespace r6net {

// 12 rows of 16 pixels, top row first; each 32-bit pixel holds the 4 bytes
// as they arrived (blue, green, red, alpha in memory).
struct GuildMark {
  std::array<uint32_t, 192> pixels{};
};

}  // namespace r6net
