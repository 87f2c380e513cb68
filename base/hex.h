#pragma once
// Hexadecimal text of bytes: keys and digests in configuration files,
// manifests and the pack tool, and byte dumps in traces and error texts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace r6m {

// Exactly 2 × size digits of either case into `out`; false for anything else
// (out is then unspecified).
bool ParseHex(std::string_view text, uint8_t* out, size_t size);
// Exactly 16 digits, most significant first.
bool ParseHex64(std::string_view text, uint64_t& out);

// Two lower-case digits per byte.
std::string HexText(const uint8_t* data, size_t size);
void AppendHexByte(std::string& out, uint8_t byte);

}  // namespace r6m
