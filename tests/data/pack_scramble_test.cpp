/*
 * Checks the keystream behind PackScramble against known SplitMix64 outputs, against the Python
 * generator and against itself. Scrambling a buffer of zeros exposes the keystream, which the
 * helper Keystream relies on. The remaining tests show that a byte's result depends on the key and
 * its position, not on how the data is cut into calls, and that a second pass undoes the first.
 */
#include "data/pack_scramble.h"

#include <gtest/gtest.h>

#include "tests/data/pack_oracle.h"

namespace {

using r6test::Bytes;

// SplitMix64 adds this to its state before each output, hence the key of seed plus increment
// below.
constexpr uint64_t kIncrement = 0x9E3779B97F4A7C15ull;

Bytes Keystream(uint64_t key, uint64_t position, size_t length) {
  Bytes b(length, 0);
  r6m::PackScramble(key, position, b.data(), b.size());
  return b;
}

// Reads eight bytes as a little-endian number: b[at + 7] goes in first and ends up as the top
// byte.
uint64_t Word(const Bytes& b, size_t at) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | b[at + i];
  return v;
}

// A generator seeded with 1234567 returns these first; w(0) is its first
// output when the key is seed + increment.
TEST(PackScramble, MatchesPublishedSplitMix64Outputs) {
  const uint64_t expected[] = {6457827717110365317ull, 3203168211198807973ull, 9817491932198370423ull,
                               4593380528125082431ull, 16408922859458223821ull};
  Bytes ks = Keystream(1234567 + kIncrement, 0, 40);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(Word(ks, 8 * i), expected[i]) << "word " << i;
}

TEST(PackScramble, MatchesPythonGeneratorAtAnyPositionAndLength) {
  struct Case {
    uint64_t key, position;
    size_t length;
  };
  // Position 13 begins at byte 5 of word 1, so that case has a partial word at its front. The last
  // case ends exactly at 2^64, so its byte positions do not wrap.
  const Case cases[] = {
      {0, 0, 64},
      {0x0123456789ABCDEFull, 0, 1},
      {0x0123456789ABCDEFull, 5, 6},
      {0x0123456789ABCDEFull, 7, 1},
      {0x0123456789ABCDEFull, 8, 8},
      {0x0123456789ABCDEFull, 13, 100},
      {0xFFFFFFFFFFFFFFFFull, 3, 77},
      {0xDEADBEEF00000000ull, 1ull << 40, 33},
      {0x5555AAAA5555AAAAull, 0xFFFFFFFFFFFFFFF0ull, 16},  // the key sum wraps modulo 2^64
  };
  for (const Case& c : cases) {
    EXPECT_EQ(r6test::Hex(Keystream(c.key, c.position, c.length)),
              r6test::Hex(r6test::OracleKeystream(c.key, c.position, c.length)))
        << "key " << c.key << " position " << c.position << " length " << c.length;
  }
}

TEST(PackScramble, SixBytesAtFiveUseTheEndOfWordZeroThenTheStartOfWordOne) {
  const uint64_t key = 0x0123456789ABCDEFull;
  Bytes words = Keystream(key, 0, 16);
  Bytes six = Keystream(key, 5, 6);
  // Positions 5 to 10 are wanted: word 0 covers bytes 0 to 7 and word 1 starts at byte 8.
  Bytes expected = {words[5], words[6], words[7], words[8], words[9], words[10]};
  EXPECT_EQ(six, expected);
}

// Every start offset and length around the 32- and 8-byte fast paths must
// agree with the same bytes scrambled as part of one aligned buffer.
TEST(PackScramble, SlicesAgreeWithTheWholeAndTwiceRestoresTheInput) {
  const uint64_t key = 0x0F1E2D3C4B5A6978ull;
  const Bytes plain = r6test::RandomBytes(200, 7);
  Bytes whole = plain;
  r6m::PackScramble(key, 1000, whole.data(), whole.size());
  // Starts 0 to 39 reach each offset within a 32-byte step and go on into the next one.
  for (size_t start = 0; start < 40; ++start) {
    for (size_t length = 0; start + length <= 120; ++length) {
      Bytes slice(plain.begin() + start, plain.begin() + start + length);
      // The slice has to be given the position its first byte has in the whole, 1000 + start, or
      // it would get other keystream bytes.
      r6m::PackScramble(key, 1000 + start, slice.data(), slice.size());
      ASSERT_TRUE(std::equal(slice.begin(), slice.end(), whole.begin() + start))
          << "start " << start << " length " << length;
      r6m::PackScramble(key, 1000 + start, slice.data(), slice.size());
      ASSERT_TRUE(std::equal(slice.begin(), slice.end(), plain.begin() + start));
    }
  }
}

TEST(PackScramble, ZeroLengthTouchesNothing) {
  // A null pointer is allowed when the length is 0.
  r6m::PackScramble(1, 5, nullptr, 0);
  uint8_t b = 0x42;
  r6m::PackScramble(1, 5, &b, 0);
  EXPECT_EQ(b, 0x42);
}

}  // namespace
