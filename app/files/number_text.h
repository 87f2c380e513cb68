#pragma once
// Reading decimal integers out of small text files.
#include <cstddef>
#include <cstdint>
#include <string>

namespace r6app {

// Reads a decimal integer at `pos`: optional leading white space and sign, then
// digits; stops after the digits. Values beyond 32 bits saturate. False (and
// `pos` unchanged) when no digit follows.
bool ReadInt32(const std::string& text, size_t& pos, int32_t& value);

}  // namespace r6app
