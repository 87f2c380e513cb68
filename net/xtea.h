#pragma once
// XTEA (Needham and Wheeler, 32 cycles) over the whole 8-byte blocks of a
// buffer, in place; each block is two little-endian 32-bit words.
#include <array>
#include <cstddef>
#include <cstdint>

namespace r6net {

using TeaKey = std::array<uint32_t, 4>;

void TeaEncrypt(uint8_t* data, size_t length, const TeaKey& key);
void TeaDecrypt(uint8_t* data, size_t length, const TeaKey& key);

// The 16 bytes of a key text or digest read as four little-endian words.
TeaKey TeaKeyFromBytes(const uint8_t bytes[16]);

}  // namespace r6net
