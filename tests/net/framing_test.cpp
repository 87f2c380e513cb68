/*
 * Checks how a run of received bytes is cut into packets by the sizes and rules of a parsed
 * profile. TakePacket is called repeatedly on one buffer, moving `head` past each packet it takes,
 * until it asks for more bytes or reports an error. The tables pair byte strings with the packet
 * lengths, the final result and the exact error text. Sizes come from the server or from the
 * profile, so both sources are tried with values over the limit.
 */
#include "net/framing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The number after a header is its fixed size, 0 for dynamic packets. "fixup 4 3 7 5" adds 5 to
// the declared length of packet 4 when its byte 3 equals 7; "extend 5 3 128 4" adds 4 to packet 5
// when byte 3 has a bit in common with 128. A fix-up may be negative, as for packet 6.
const char kProfile[] =
    "gc 1 3 fixed HEADER_GC_A\n"
    "gc 2 0 dynamic HEADER_GC_D2\n"
    "gc 3 0 dynamic32 HEADER_GC_D4\n"
    "gc 4 0 dynamic HEADER_GC_FIX\n"
    "fixup 4 3 7 5\n"
    "gc 5 0 dynamic HEADER_GC_EXT\n"
    "extend 5 3 128 4\n"
    "gc 6 0 dynamic HEADER_GC_NEG\n"
    "fixup 6 3 1 -100\n";

struct Outcome {
  std::vector<size_t> lengths;  // packets taken, in order
  r6net::Frame last;            // what ended the run
  std::string error;
  // Offset of the first byte that was not consumed.
  size_t head;
};

// Takes packets until one call does not yield any, which happens at the latest when the buffer
// runs out. `last` is carried between calls because error texts name the packet before the
// failure.
Outcome Frame(const std::vector<uint8_t>& bytes) {
  r6net::Profile profile;
  std::string error;
  EXPECT_TRUE(profile.Parse(kProfile, error));
  Outcome out;
  size_t head = 0;
  r6net::Packet packet;
  r6net::LastPacket last;
  for (;;) {
    out.last = r6net::TakePacket(profile, bytes, head, packet, last, out.error);
    if (out.last != r6net::Frame::Packet) break;
    EXPECT_EQ(packet.header, packet.bytes[0]);
    out.lengths.push_back(packet.bytes.size());
  }
  out.head = head;
  return out;
}

using F = r6net::Frame;

TEST(Framing, Table) {
  // Declared lengths are little-endian and count the header and the length field: {2, 5, 0, 1, 2}
  // is one whole packet of 5. Lengths of 2 with a 2-byte field and 4 with a 4-byte field cannot
  // cover those bytes and are errors.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    std::vector<size_t> lengths;
    F last;
    const char* error;
  } cases[] = {
      {"fixed, complete", {1, 9, 9}, {3}, F::NeedMore, ""},
      {"fixed, split", {1, 9}, {}, F::NeedMore, ""},
      {"zero padding before and between", {0, 0, 1, 9, 9, 0, 0, 1, 8, 8, 0}, {3, 3}, F::NeedMore, ""},
      {"dynamic, 2-byte length", {2, 5, 0, 1, 2, 1, 9, 9}, {5, 3}, F::NeedMore, ""},
      {"dynamic, length field incomplete", {2, 5}, {}, F::NeedMore, ""},
      {"dynamic, 4-byte length", {3, 6, 0, 0, 0, 7, 1, 9, 9}, {6, 3}, F::NeedMore, ""},
      {"dynamic, 2-byte length of 2", {2, 2, 0, 1}, {}, F::Error,
       "dynamic packet HEADER_GC_D2 declares size 2 after none"},
      {"dynamic, 4-byte length of 4", {1, 1, 1, 3, 4, 0, 0, 0}, {3}, F::Error,
       "dynamic packet HEADER_GC_D4 declares size 4 after HEADER_GC_A (3 bytes)"},
      {"fix-up applies", {4, 4, 0, 7, 1, 1, 1, 1, 1}, {9}, F::NeedMore, ""},
      {"fix-up position not yet received: measured without it", {4, 3, 0}, {3}, F::NeedMore, ""},
      {"fix-up value differs", {4, 4, 0, 6}, {4}, F::NeedMore, ""},
      {"extension waits for its byte", {5, 3, 0}, {}, F::NeedMore, ""},
      {"extension applies", {5, 4, 0, 0x81, 1, 1, 1, 1}, {8}, F::NeedMore, ""},
      {"extension mask misses", {5, 4, 0, 0x01}, {4}, F::NeedMore, ""},
      {"fix-up makes the length negative", {6, 4, 0, 1}, {}, F::Error,
       "dynamic packet HEADER_GC_NEG declares size -96 after none"},
      {"declared length over the cap", {3, 0, 0, 0x50, 0}, {}, F::Error,
       "dynamic packet HEADER_GC_D4 declares size 5242880 (over the limit) after none"},
      {"unknown header", {9, 1, 2}, {}, F::Error,
       "unknown server packet header 9 after none (profile does not match this server); next bytes: 09 01 02"},
  };
  // The two rules differ when their byte is missing: {4, 3, 0} is taken with length 3, while {5,
  // 3, 0} waits. Once present, 0x81 & 128 is not zero, so 4 + 4 = 8 bytes are taken. For the
  // negative fix-up, 4 - 100 gives the reported -96.
  for (const auto& c : cases) {
    Outcome out = Frame(c.bytes);
    EXPECT_EQ(out.lengths, c.lengths) << c.what;
    EXPECT_EQ(out.last, c.last) << c.what;
    EXPECT_EQ(out.error, c.error) << c.what;
  }
}

TEST(Framing, UnknownHeaderShowsAtMost48BytesAndKeepsThem) {
  std::vector<uint8_t> bytes = {1, 2, 3, 200};
  // With the header 200 this leaves 61 bytes, more than the 48 that are shown.
  for (int i = 0; i < 60; ++i) bytes.push_back(uint8_t(i));
  Outcome out = Frame(bytes);
  EXPECT_EQ(out.last, F::Error);
  EXPECT_EQ(out.head, 3u);  // the offending header stays buffered
  // The 11 skipped characters are "next bytes:". Each byte then prints as a space and two hex
  // digits, hence 48 * 3 characters, and 200 comes first as c8.
  const std::string tail = out.error.substr(out.error.find("next bytes:") + 11);
  EXPECT_EQ(tail.size(), 48u * 3);
  EXPECT_EQ(tail.substr(0, 9), " c8 00 01");
  EXPECT_NE(out.error.find("after HEADER_GC_A (3 bytes)"), std::string::npos);
}

TEST(Framing, HugeClaimAllocatesNothing) {
  // 4 GiB - 1 declared with three bytes behind it: an error at once, not a wait for the rest.
  Outcome out = Frame({3, 0xff, 0xff, 0xff, 0xff, 1, 2, 3});
  EXPECT_EQ(out.last, F::Error);
  EXPECT_NE(out.error.find("over the limit"), std::string::npos);
}

}  // namespace

namespace {

// A damaged profile must not make the framer wait for gigabytes: a huge fixed size or an
// extension byte far behind the header is an error at once, whatever the server sends.
TEST(Framing, DamagedProfileSizesAreErrorsNotWaits) {
  // Each row brings its own profile, since here the sizes in the profile are at fault and not the
  // bytes received.
  struct Case {
    const char* what;
    const char* profile;
    std::vector<uint8_t> bytes;
    const char* error;
  } cases[] = {
      {"fixed size of 4 GiB - 1", "gc 7 4294967295 fixed HEADER_GC_BIG\n", {7, 1, 2, 3},
       "packet HEADER_GC_BIG has size 4294967295 (over the limit) after none"},
      {"fixed size just over the cap", "gc 7 4194305 fixed HEADER_GC_BIG\n", {7},
       "packet HEADER_GC_BIG has size 4194305 (over the limit) after none"},
      {"extension byte 2 GiB behind the header", "gc 5 0 dynamic HEADER_GC_EXT\nextend 5 2147483647 1 4\n",
       {5, 8, 0, 1, 2, 3, 4, 5},
       "dynamic packet HEADER_GC_EXT is extended at byte 2147483647 (over the limit) after none"},
  };
  // In the extension row all 8 declared bytes are present, yet the framer would have to wait for
  // byte 2147483647 to learn the true length, so the position itself is checked against the limit.
  for (const auto& c : cases) {
    r6net::Profile profile;
    std::string error;
    ASSERT_TRUE(profile.Parse(c.profile, error)) << c.what;
    size_t head = 0;
    r6net::Packet packet;
    r6net::LastPacket last;
    EXPECT_EQ(r6net::TakePacket(profile, c.bytes, head, packet, last, error), r6net::Frame::Error) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
    // An error consumes nothing, so the offending packet is still at the front.
    EXPECT_EQ(head, 0u) << c.what;
  }
  // At the cap itself a fixed packet is still framed.
  r6net::Profile profile;
  std::string error;
  // The limit is inclusive: 4194304 bytes (4 MiB) pass, while 4194305 failed in the table above.
  ASSERT_TRUE(profile.Parse("gc 7 4194304 fixed HEADER_GC_BIG\n", error));
  std::vector<uint8_t> bytes(4194304, 1);
  bytes[0] = 7;
  size_t head = 0;
  r6net::Packet packet;
  r6net::LastPacket last;
  EXPECT_EQ(r6net::TakePacket(profile, bytes, head, packet, last, error), r6net::Frame::Packet);
  EXPECT_EQ(packet.bytes.size(), 4194304u);
}

}  // namespace
