/*
 * Converts between bytes and hexadecimal text, with the high digit of each byte first.
 */
#include "base/hex.h"

namespace r6m {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr char kDigits[] = "0123456789abcdef";

}  // namespace

bool ParseHex(std::string_view text, uint8_t* out, size_t size) {
  // Checking the length first keeps both digit reads inside the text and refuses an odd count.
  if (text.size() != size * 2) return false;
  for (size_t i = 0; i < size; ++i) {
    int high = HexDigit(text[2 * i]);
    int low = HexDigit(text[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    out[i] = static_cast<uint8_t>(high * 16 + low);
  }
  return true;
}

bool ParseHex64(std::string_view text, uint64_t& out) {
  uint8_t bytes[8];
  if (!ParseHex(text, bytes, 8)) return false;
  out = 0;
  // The first byte ends up highest: "0000000000000102" gives 1 × 256 + 2 = 258.
  for (uint8_t b : bytes) out = (out << 8) | b;
  return true;
}

void AppendHexByte(std::string& out, uint8_t byte) {
  // Byte 0xAF gives index 10, "a", then 15, "f".
  out += kDigits[byte >> 4];
  out += kDigits[byte & 15];
}

std::string HexText(const uint8_t* data, size_t size) {
  std::string text;
  text.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) AppendHexByte(text, data[i]);
  return text;
}

}  // namespace r6m
