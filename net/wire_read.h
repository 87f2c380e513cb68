#pragma once
// Bounded reads of server packet fields: a field outside the packet reads 0
// (texts: empty), so a short or hostile packet never reads past its end.
#include <cstdint>
#include <cstring>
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

inline int32_t ReadI32(const std::vector<uint8_t>& b, int64_t offset) { return int32_t(ReadU32(b, offset)); }
inline int16_t ReadI16(const std::vector<uint8_t>& b, int64_t offset) { return int16_t(ReadU16(b, offset)); }
inline float ReadF32(const std::vector<uint8_t>& b, int64_t offset) {
  const uint32_t bits = ReadU32(b, offset);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// A 64-bit value (width 8: low word at offset, high word after it, each 0 when outside)
// saturated to 32 bits; any other width reads the 32-bit value. A missing field reads 0.
inline int64_t Wide(const std::vector<uint8_t>& bytes, int64_t offset, int64_t width) {
  if (offset < 0) return 0;
  if (width != 8) return ReadI32(bytes, offset);
  return int64_t(uint64_t(ReadU32(bytes, offset)) | uint64_t(ReadU32(bytes, offset + 4)) << 32);
}
inline int32_t Signed(const std::vector<uint8_t>& bytes, int64_t offset, int64_t width) {
  if (width != 8) return offset < 0 ? 0 : ReadI32(bytes, offset);
  const int64_t value = Wide(bytes, offset, 8);
  if (value < INT32_MIN) return INT32_MIN;
  if (value > INT32_MAX) return INT32_MAX;
  return int32_t(value);
}

// Up to the first zero byte, at most `width` bytes, never past the end.
inline std::string ReadText(const std::vector<uint8_t>& bytes, int64_t offset, int64_t width) {
  const int64_t size = static_cast<int64_t>(bytes.size());
  if (offset < 0 || offset >= size || width <= 0) return {};
  const int64_t limit = width < size - offset ? offset + width : size;
  int64_t end = offset;
  while (end < limit && bytes[size_t(end)] != 0) ++end;
  return std::string(reinterpret_cast<const char*>(bytes.data()) + offset, size_t(end - offset));
}

// A text field at a running position of a record list: read only when the packet holds
// the whole field; the position moves past the field either way.
inline std::string ReadTextField(const std::vector<uint8_t>& bytes, int64_t& position, int64_t width) {
  std::string text;
  if (position >= 0 && position + width <= static_cast<int64_t>(bytes.size())) text = ReadText(bytes, position, width);
  position += width;
  return text;
}

// Numbers in server text, read the way "%lu" and "%d" read them (leading white space, an
// optional sign, decimal digits) but never undefined: a number beyond the type saturates.
// A minus sign before an unsigned number wraps it as the C library's conversion does.
// Both move `at` past what they read; false when no digit follows.
inline bool ScanDigits(const std::string& text, size_t& at, uint64_t& magnitude, bool& negative, bool& beyond) {
  size_t p = at;
  while (p < text.size() && (text[p] == ' ' || (text[p] >= '\t' && text[p] <= '\r'))) ++p;
  negative = p < text.size() && text[p] == '-';
  if (p < text.size() && (text[p] == '-' || text[p] == '+')) ++p;
  if (p >= text.size() || text[p] < '0' || text[p] > '9') return false;
  magnitude = 0;
  beyond = false;
  for (; p < text.size() && text[p] >= '0' && text[p] <= '9'; ++p) {
    const uint64_t digit = uint64_t(text[p] - '0');
    if (magnitude > (UINT64_MAX - digit) / 10) beyond = true;
    else magnitude = magnitude * 10 + digit;
  }
  at = p;
  return true;
}
inline bool ScanUnsigned(const std::string& text, size_t& at, uint64_t& value) {
  uint64_t magnitude = 0;
  bool negative = false, beyond = false;
  if (!ScanDigits(text, at, magnitude, negative, beyond)) return false;
  value = beyond ? UINT64_MAX : negative ? 0 - magnitude : magnitude;
  return true;
}
inline bool ScanInt(const std::string& text, size_t& at, int32_t& value) {
  uint64_t magnitude = 0;
  bool negative = false, beyond = false;
  if (!ScanDigits(text, at, magnitude, negative, beyond)) return false;
  if (negative) value = beyond || magnitude > uint64_t(INT32_MAX) + 1 ? INT32_MIN : int32_t(0 - magnitude);
  else value = beyond || magnitude > uint64_t(INT32_MAX) ? INT32_MAX : int32_t(magnitude);
  return true;
}

// The moving speed: 100 without the field; one byte when the attack speed follows it
// within two bytes (or is missing), else 16 bits; 0 outside the packet.
inline int32_t MovingSpeed(const std::vector<uint8_t>& bytes, int64_t movingAt, int64_t attackAt) {
  if (movingAt < 0) return 100;
  if (attackAt < 0 || attackAt - movingAt < 2) return ReadU8(bytes, movingAt);
  return ReadU16(bytes, movingAt);
}

// A warp or character address: its four bytes in decimal, lowest first.
inline std::string DottedQuad(uint32_t address) {
  return std::to_string(address & 0xFF) + "." + std::to_string((address >> 8) & 0xFF) + "." +
         std::to_string((address >> 16) & 0xFF) + "." + std::to_string(address >> 24);
}

}  // namespace r6net
