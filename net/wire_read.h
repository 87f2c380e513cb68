#pragma once
// Bounded reads of server packet fields: a field outside the packet reads 0
// (texts: empty), so a short or hostile packet never reads past its end.
#include <cstdint>
#include <string>
#include <vector>

namespace r6net {

inline uint64_t ReadLe(const std::vector<uint8_t>& bytes, int64_t offset, int width) {
  if (offset < 0 || width <= 0 || offset + width > static_cast<int64_t>(bytes.size())) return 0;
  uint64_t value = 0;
  for (int i = 0; i < width; ++i) value |= uint64_t(bytes[size_t(offset) + i]) << (8 * i);
  return value;
}

inline uint32_t ReadU32(const std::vector<uint8_t>& b, int64_t offset) { return uint32_t(ReadLe(b, offset, 4)); }
inline uint16_t ReadU16(const std::vector<uint8_t>& b, int64_t offset) { return uint16_t(ReadLe(b, offset, 2)); }
inline uint8_t ReadU8(const std::vector<uint8_t>& b, int64_t offset) { return uint8_t(ReadLe(b, offset, 1)); }

// Up to the first zero byte, at most `width` bytes, never past the end.
inline std::string ReadText(const std::vector<uint8_t>& bytes, int64_t offset, int64_t width) {
  std::string text;
  if (offset < 0 || offset >= static_cast<int64_t>(bytes.size())) return text;
  for (int64_t i = offset; i < offset + width && i < static_cast<int64_t>(bytes.size()); ++i) {
    if (bytes[size_t(i)] == 0) break;
    text += static_cast<char>(bytes[size_t(i)]);
  }
  return text;
}

// A warp or character address: its four bytes in decimal, lowest first.
inline std::string DottedQuad(uint32_t address) {
  return std::to_string(address & 0xFF) + "." + std::to_string((address >> 8) & 0xFF) + "." +
         std::to_string((address >> 16) & 0xFF) + "." + std::to_string(address >> 24);
}

}  // namespace r6net
