/*
 * Checks that hex text is parsed into bytes or a 64-bit number only at the exact length, and that
 * bytes come back as lower-case digits.
 */
#include "base/hex.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

TEST(Hex, ReadsEitherCaseAndWritesLowerCase) {
  uint8_t d[32];
  std::string lower(64, 'a'), upper(64, 'A');
  ASSERT_TRUE(r6m::ParseHex(upper, d, 32));
  EXPECT_EQ(r6m::HexText(d, 32), lower);
  uint64_t key = 0;
  ASSERT_TRUE(r6m::ParseHex64("0123456789AbCdEf", key));
  EXPECT_EQ(key, 0x0123456789abcdefull);
}

TEST(Hex, RefusesWrongLengthsAndNonDigits) {
  uint8_t d[32];
  uint64_t key = 0;
  // 32 bytes need exactly 64 digits. The entries ending in "g" and holding a space are 64
  // characters long, so they fail on the character alone.
  for (const std::string& text : {std::string(63, 'a'), std::string(65, 'a'), std::string(63, 'a') + "g",
                                  std::string("-"), std::string(62, '0') + " 0", std::string()}) {
    EXPECT_FALSE(r6m::ParseHex(text, d, 32)) << text;
  }
  EXPECT_FALSE(r6m::ParseHex64("0123456789abcde", key));
  // Sixteen characters, the right length: the x alone causes the refusal.
  EXPECT_FALSE(r6m::ParseHex64("0x23456789abcdef", key));
}

// Every byte value round-trips and is written as printf's "%02x" would.
TEST(Hex, EveryByteMatchesPrintf) {
  for (int b = 0; b < 256; ++b) {
    char expected[3];
    std::snprintf(expected, sizeof expected, "%02x", b);
    std::string text;
    r6m::AppendHexByte(text, static_cast<uint8_t>(b));
    EXPECT_EQ(text, expected);
    uint8_t back = 0;
    ASSERT_TRUE(r6m::ParseHex(text, &back, 1));
    EXPECT_EQ(back, b);
  }
}

}  // namespace
