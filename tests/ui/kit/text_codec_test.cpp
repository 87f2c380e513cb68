/*
 * Compares the text codec with a Python script run as a child process, and with hand-written
 * tables for malformed input and boundary values. The script's output is laid out by position:
 * line or byte number N answers for byte or code point N, so tests assert its length before they
 * index it. Windows-1252 and UTF-8 are tested in both directions, the server's text only in
 * decoding. Decoding server text takes just the bytes, so a test has to choose the page by
 * language code first.
 */
#include "ui/kit/text_codec.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_process.h"

namespace {

const std::string kOracle = std::string(R6M_TEST_SOURCE_DIR) + "/codepage_oracle.py";

// Position equals byte value, so a single-byte decoder's result at index b belongs to byte b. The
// counter is an int because an 8-bit one could not reach 256.
std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  return bytes;
}

// The published code point of each byte; -1 where the code page has none.
std::vector<long> PublishedTable(const std::string& codec) {
  // The exit code is not looked at here; callers assert 256 entries, which catches short output.
  r6test::ProcessResult run = r6test::RunPython(kOracle, {"decode", codec});
  std::vector<long> table;
  std::istringstream in(run.out);
  for (std::string line; std::getline(in, line);) {
    // Lines are bare hexadecimal: "20AC" becomes 8364, and "-" becomes -1.
    table.push_back(line == "-" ? -1 : std::stol(line, nullptr, 16));
  }
  return table;
}

std::set<int> Undefined(const std::vector<long>& table) {
  std::set<int> bytes;
  for (size_t b = 0; b < table.size(); ++b) {
    // Zero counts as defined, since byte 00 maps to U+0000; only the -1 marker is collected.
    if (table[b] < 0) bytes.insert(static_cast<int>(b));
  }
  return bytes;
}

// The server code page is process-wide: every test leaves it at 1252.
class ServerCodePage : public ::testing::Test {
 protected:
  // Runs even when an ASSERT ends the test early, so a page chosen midway cannot reach the next
  // test.
  void TearDown() override { r6m::SetServerCodePage(""); }
};

TEST(Cp1252Decode, EveryByteMatchesThePublishedCodePage) {
  std::vector<long> table = PublishedTable("cp1252");
  ASSERT_EQ(table.size(), 256u);
  // Checks the script's table itself before the decoder is measured against it.
  EXPECT_EQ(Undefined(table), (std::set<int>{0x81, 0x8D, 0x8F, 0x90, 0x9D}));
  std::u32string decoded = r6m::DecodeCp1252(AllBytes());
  ASSERT_EQ(decoded.size(), 256u);
  for (int b = 0; b < 256; ++b) {
    // Undefined bytes keep their own value.
    char32_t expected = table[b] < 0 ? static_cast<char32_t>(b) : static_cast<char32_t>(table[b]);
    EXPECT_EQ(decoded[b], expected) << "byte " << b;
  }
}

TEST(Cp1252Encode, EveryCodePointMatchesThePublishedCodePage) {
  r6test::ProcessResult run = r6test::RunPython(kOracle, {"encode1252"});
  // One output byte for each of the 1,114,112 code points, surrogates included.
  ASSERT_EQ(run.out.size(), 0x110000u);
  std::u32string all;
  for (char32_t c = 0; c < 0x110000; ++c) all.push_back(c);
  std::string encoded = r6m::EncodeCp1252(all);
  ASSERT_EQ(encoded.size(), all.size());
  // These code points override the script's answer: the encoder must write them as their own byte,
  // or the round trip of all 256 bytes would break.
  const std::set<char32_t> ownByte{0x81, 0x8D, 0x8F, 0x90, 0x9D};
  for (char32_t c = 0; c < 0x110000; ++c) {
    char expected = ownByte.count(c) ? static_cast<char>(c) : run.out[c];
    if (encoded[c] != expected) {
      // The mask undoes sign extension: where char is signed, byte 80 would otherwise print as
      // ffffff80.
      ADD_FAILURE() << "U+" << std::hex << static_cast<uint32_t>(c) << " gave "
                    << (static_cast<int>(encoded[c]) & 0xFF);
    }
  }
}

TEST(Cp1252Encode, EveryByteRoundTrips) {
  EXPECT_EQ(r6m::EncodeCp1252(r6m::DecodeCp1252(AllBytes())), AllBytes());
}

struct ServerPage {
  const char* language;
  const char* codec;
  std::set<int> undefined;
};

TEST_F(ServerCodePage, EveryByteOf1250And1254MatchesThePublishedCodePage) {
  const ServerPage pages[] = {
      {"pl", "cp1250", {0x81, 0x83, 0x88, 0x90, 0x98}},
      {"tr", "cp1254", {0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E}},
  };
  for (const ServerPage& page : pages) {
    std::vector<long> table = PublishedTable(page.codec);
    ASSERT_EQ(table.size(), 256u) << page.codec;
    EXPECT_EQ(Undefined(table), page.undefined) << page.codec;
    r6m::SetServerCodePage(page.language);
    std::u32string decoded = r6m::DecodeServerText(AllBytes());
    ASSERT_EQ(decoded.size(), 256u);
    for (int b = 0; b < 256; ++b) {
      // Undefined bytes and the zero byte show as "?".
      char32_t expected = table[b] <= 0 ? U'?' : static_cast<char32_t>(table[b]);
      EXPECT_EQ(decoded[b], expected) << page.codec << " byte " << b;
    }
  }
}

TEST_F(ServerCodePage, Under1252EqualsDecodeCp1252) {
  r6m::SetServerCodePage("de");
  EXPECT_EQ(r6m::DecodeServerText(AllBytes()), r6m::DecodeCp1252(AllBytes()));
  // Under 1252 the zero byte stays U+0000, while the other two pages turn it into "?". The string
  // is built with a count because a plain "\0" literal would convert to an empty one.
  EXPECT_EQ(r6m::DecodeServerText(std::string(1, '\0')), std::u32string(1, U'\0'));
}

TEST_F(ServerCodePage, ChosenByTheExactLanguageCode) {
  // Byte F0 differs in all three pages: U+00F0 (1252), U+0111 (1250), U+011F (1254).
  const struct {
    const char* language;
    char32_t f0;
  } cases[] = {
      {"tr", U'\u011F'}, {"pl", U'\u0111'}, {"ro", U'\u0111'}, {"cz", U'\u0111'},
      {"hu", U'\u0111'}, {"TR", U'\u00F0'}, {"tr-TR", U'\u00F0'}, {"tr_TR", U'\u00F0'},
      {"HU", U'\u00F0'}, {"de", U'\u00F0'}, {"es", U'\u00F0'}, {"", U'\u00F0'},
  };
  for (const auto& c : cases) {
    // Start from another page, so a call that changes nothing shows.
    r6m::SetServerCodePage(c.f0 == U'\u011F' ? "pl" : "tr");
    // For "de" the page goes from 1254 to 1252, so F0 must change from U+011F to U+00F0; ignoring
    // an unlisted code would leave U+011F.
    r6m::SetServerCodePage(c.language);
    EXPECT_EQ(r6m::DecodeServerText("\xF0"), std::u32string(1, c.f0)) << '"' << c.language << '"';
  }
}

TEST(Utf8Decode, WellFormedTextOfEveryCodePoint) {
  r6test::ProcessResult run = r6test::RunPython(kOracle, {"utf8"});
  ASSERT_EQ(run.exitCode, 0);
  std::u32string decoded = r6m::DecodeUtf8(run.out);
  // The count includes the surrogates, which the decoder has to pass through unchanged.
  ASSERT_EQ(decoded.size(), 0x110000u);
  for (char32_t c = 0; c < 0x110000; ++c) {
    if (decoded[c] != c) {
      ADD_FAILURE() << "U+" << std::hex << static_cast<uint32_t>(c) << " gave "
                    << static_cast<uint32_t>(decoded[c]);
      // Stops at the first mismatch, because one wrong sequence length would shift all later
      // positions.
      break;
    }
  }
}

// The lead byte alone sets the length, and the low six bits of each following byte are joined on
// unchecked. For C3 41 that gives (3 << 6) | 1 = C1; for 80 41 it gives (0 << 6) | 1 = 1.
TEST(Utf8Decode, LenientForms) {
  const struct {
    const char* what;
    // The "\x80" "A" literals are split because a hex escape takes in every hex digit after it and
    // would read 80A.
    std::string bytes;
    std::u32string expected;
  } cases[] = {
      {"three-byte sequence cut by the end", "A\xE2\x82", U"A"},
      {"lone two-byte lead", "\xC3", U""},
      {"cut sequence drops what follows too", "A\xF0\x9F\x98", U"A"},
      {"overlong slash", "\xC0\xAF", U"/"},
      {"stray continuation byte leads two bytes", "\x80" "A", U"\u0001"},
      {"F8 leads four bytes", std::string("\xF8\x80\x80\x80", 4), std::u32string(1, U'\0')},
      {"continuation bytes are not checked", "\xC3" "A", std::u32string(1, char32_t{0xC1})},
      {"surrogate passes through", "\xED\xA0\x80", std::u32string(1, char32_t{0xD800})},
      {"beyond U+10FFFF passes through", "\xF7\xBF\xBF\xBF", std::u32string(1, char32_t{0x1FFFFF})},
      {"euro sign", "\xE2\x82\xAC", U"\u20AC"},
      {"four-byte emoji", "\xF0\x9F\x98\x80", U"\U0001F600"},
      {"embedded zero byte", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
  };
  for (const auto& c : cases) EXPECT_EQ(r6m::DecodeUtf8(c.bytes), c.expected) << c.what;
}

TEST(Utf8Encode, EveryCodePointMatchesPythonsCodec) {
  // Python's UTF-8 with a handler that writes U+FFFD for each surrogate.
  r6test::ProcessResult run = r6test::RunPython(kOracle, {"utf8strict"});
  ASSERT_EQ(run.exitCode, 0);
  std::u32string all;
  for (char32_t c = 0; c < 0x110000; ++c) all.push_back(c);
  const std::string encoded = r6m::EncodeUtf8(all);
  // Both sides should hold 128 + 1920 * 2 + 63488 * 3 + 1048576 * 4 = 4388736 bytes; a replaced
  // surrogate still takes three, as U+FFFD does.
  ASSERT_EQ(encoded.size(), run.out.size());
  if (encoded != run.out) {
    // The search needs no bound: the strings have equal length and differ, so it stops before the
    // end.
    size_t at = 0;
    while (encoded[at] == run.out[at]) ++at;
    ADD_FAILURE() << "first difference at byte " << at;
  }
}

// Values sit on both sides of each change of length, of the surrogate range and of the upper
// limit, where an off-by-one would show. U+20AC splits into bits 0010, 000010 and 101100, giving
// E2 82 AC.
TEST(Utf8Encode, PublishedCodePointsAndInvalidValues) {
  const struct {
    char32_t c;
    std::string bytes;
  } cases[] = {
      {0x0000, std::string(1, '\0')},  // the zero code point is one zero byte
      {0x0041, "A"},
      {0x007F, "\x7F"},
      {0x0080, "\xC2\x80"},                   // first of two bytes
      {0x00F1, "\xC3\xB1"},                   // n with tilde
      {0x07FF, "\xDF\xBF"},                   // last of two bytes
      {0x0800, "\xE0\xA0\x80"},               // first of three bytes
      {0x20AC, "\xE2\x82\xAC"},               // euro sign
      {0xD7FF, "\xED\x9F\xBF"},               // just below the surrogates
      {0xD800, "\xEF\xBF\xBD"},               // a surrogate becomes U+FFFD
      {0xDBFF, "\xEF\xBF\xBD"},
      {0xDC00, "\xEF\xBF\xBD"},
      {0xDFFF, "\xEF\xBF\xBD"},
      {0xE000, "\xEE\x80\x80"},               // just above the surrogates
      {0xFFFD, "\xEF\xBF\xBD"},
      {0xFFFF, "\xEF\xBF\xBF"},               // last of three bytes
      {0x10000, "\xF0\x90\x80\x80"},          // first of four bytes
      {0x1F600, "\xF0\x9F\x98\x80"},          // grinning face
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},         // the last code point
      {0x110000, "\xEF\xBF\xBD"},             // past the last: U+FFFD
      {0x1FFFFF, "\xEF\xBF\xBD"},
      {0xFFFFFFFF, "\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(r6m::EncodeUtf8(std::u32string(1, c.c)), c.bytes)
        << "U+" << std::hex << static_cast<uint32_t>(c.c);
  }
  // Well-formed text comes back unchanged through the decoder.
  const std::u32string mixed = U"a\u00F1\u20AC\U0001F600z";
  // Holds only for valid code points: U+D800 would come back as U+FFFD, since the encoder replaces
  // what the decoder lets through.
  EXPECT_EQ(r6m::DecodeUtf8(r6m::EncodeUtf8(mixed)), mixed);
}

}  // namespace
