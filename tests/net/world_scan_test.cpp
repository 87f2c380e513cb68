// Numbers in server command lines, built with the undefined-behaviour sanitizer: every
// number in range reads as the C library reads it, one beyond saturates, never undefined.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "net/wire_read.h"
#include "net/world.h"
#include "tests/net/support/profile_gen.h"

namespace {

// One text read by both scanners. A single flag covers both, because they accept and refuse the
// same texts; only the values differ.
struct ScanCase {
  const char* text;
  bool read;
  // A minus sign wraps around in 64 bits, so "-1" gives UINT64_MAX and "-18446744073709551615"
  // gives 1. Beyond the range the value stays at UINT64_MAX, whatever the sign.
  uint64_t unsignedValue;
  // The signed reading does not wrap: it stops at INT32_MIN or INT32_MAX, on the side of the sign.
  int32_t intValue;
  size_t end;  // where the reading stops
};

TEST(WorldScan, NumbersReadAsTheLibraryReadsThemInRange) {
  // The end counts leading blanks and the sign, and digits past the saturation point are still
  // consumed: twenty nines stop at 20. A sign must touch its digits, so "+ 5" is refused.
  const ScanCase cases[] = {
      {"0", true, 0, 0, 1},
      {"  42 rest", true, 42, 42, 4},
      {"\t\n+7", true, 7, 7, 4},
      {"-1", true, UINT64_MAX, -1, 2},
      {"-18446744073709551615", true, 1, INT32_MIN, 21},
      {"18446744073709551615", true, UINT64_MAX, INT32_MAX, 20},
      {"18446744073709551616", true, UINT64_MAX, INT32_MAX, 20},
      {"99999999999999999999", true, UINT64_MAX, INT32_MAX, 20},
      {"-99999999999999999999", true, UINT64_MAX, INT32_MIN, 21},
      {"2147483647", true, 2147483647, INT32_MAX, 10},
      {"2147483648", true, 2147483648u, INT32_MAX, 10},
      {"-2147483648", true, uint64_t(-2147483648ll), INT32_MIN, 11},
      {"-2147483649", true, uint64_t(-2147483649ll), INT32_MIN, 11},
      {"00000000000000000000000000012", true, 12, 12, 29},
      {"12abc", true, 12, 12, 2},
      {"", false, 0, 0, 0},
      {"   ", false, 0, 0, 0},
      {"-", false, 0, 0, 0},
      {"+ 5", false, 0, 0, 0},
      {"x5", false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = c.text;
    size_t at = 0;
    uint64_t u = 0;
    EXPECT_EQ(r6net::ScanUnsigned(text, at, u), c.read);
    if (c.read) {
      EXPECT_EQ(u, c.unsignedValue);
      EXPECT_EQ(at, c.end);
    } else {
      // A failed reading leaves the position where it was, before any blanks or sign.
      EXPECT_EQ(at, 0u);
    }
    // The first scan moved the position, so the second must start again from 0.
    at = 0;
    int32_t i = 0;
    EXPECT_EQ(r6net::ScanInt(text, at, i), c.read);
    if (c.read) {
      EXPECT_EQ(i, c.intValue);
    }
    // In range the C library agrees (it is only asked about numbers in range).
    unsigned long libraryUnsigned = 0;
    // UINT64_MAX may be a saturated result, and sscanf has no defined behaviour for numbers out of
    // range, so those rows are left out.
    if (c.read && u != UINT64_MAX && std::sscanf(c.text, "%lu", &libraryUnsigned) == 1) {
      EXPECT_EQ(u, libraryUnsigned);
    }
  }
}

// The command words through the world, where a vid or a guild number comes from server text.
struct CommandCase {
  const char* text;
  int32_t country;         // of entity 5 afterwards
  int32_t firstGuild;      // of the war status afterwards
  int32_t firstValue;
  int32_t secondValue;
};

TEST(WorldScan, CommandWordsWithExtremeNumbers) {
  r6test::ProfileOptions options;
  options.seed = 5;
  r6test::GeneratedProfile gen(options);
  r6net::Profile profile;
  std::string error;
  ASSERT_TRUE(profile.Parse(gen.Text(), error)) << error;
  const int command = gen.Const("CHAT_TYPE_COMMAND");
  // The country is read unsigned and cut to 32 bits: 4294967298 becomes 2, and a saturated number
  // becomes -1. The vid is not cut, or 4294967301 (2^32 + 5) would reach entity 5. War guilds
  // follow the unsigned reading and war values the signed one, and a WarUC line counts only if all
  // five numbers can be read.
  const CommandCase cases[] = {
      {"r6country 5 7", 7, 0, 0, 0},
      {"r6country 5 99999999999999999999", -1, 0, 0, 0},
      {"r6country 5 -1", -1, 0, 0, 0},
      {"r6country 5 4294967298", 2, 0, 0, 0},
      {"r6country +5 8", 8, 0, 0, 0},
      {"r6country 4294967301 9", 0, 0, 0, 0},  // no entity has a vid past 32 bits
      {"r6country -5 9", 0, 0, 0, 0},
      {"r6country 99999999999999999999 9", 0, 0, 0, 0},
      {"r6country 5", 0, 0, 0, 0},
      {"r6country ", 0, 0, 0, 0},
      {"WarUC 99999999999999999999 -99999999999999999999 3 99999999999 5", 0, -1, INT32_MIN, INT32_MAX},
      {"WarUC 1 2147483648 3 -2147483649 5", 0, 1, INT32_MAX, INT32_MIN},
      {"WarUC -1 -7 3 4 5", 0, -1, -7, 4},
      {"WarUC 1 2 3 4", 0, 0, 0, 0},
      {"WarUC 1 2 x 4 5", 0, 0, 0, 0},
      {"WarUC ", 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    r6net::World world(profile);
    // Entity 5 must exist before the command, since Find(5) is dereferenced below.
    auto add = gen.Build("HEADER_GC_CHARACTER_ADD", {{"dwVID", 5}, {"bType", 6}});
    world.Handle(r6net::Packet{add[0], add}, 0);
    // The text goes out without a closing zero, so the scan has to stop at the packet's end.
    std::vector<uint8_t> text(c.text, c.text + std::string(c.text).size());
    auto chat = gen.Build("HEADER_GC_CHAT", {{"type", command}}, text);
    // Malformed commands count as handled too, and none may end up among the command lines left
    // for others.
    EXPECT_TRUE(world.Handle(r6net::Packet{chat[0], chat}, 0));
    EXPECT_EQ(world.Find(5)->country, c.country);
    EXPECT_EQ(world.warStatus.firstGuild, c.firstGuild);
    EXPECT_EQ(world.warStatus.firstValue, c.firstValue);
    EXPECT_EQ(world.warStatus.secondValue, c.secondValue);
    EXPECT_TRUE(world.commandLines.empty());
  }
}

}  // namespace
