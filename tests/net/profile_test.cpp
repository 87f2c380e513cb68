/*
 * Checks how a network profile is read from a folder and how it answers lookups afterwards. The
 * load tests write protocol.txt and sequence.bin into a temporary folder and call Load, which
 * takes the text first and the sequence bytes second. The parse tests hand text straight to Parse
 * and look at the tables and the name lookups. The last tests load generated profiles and compare
 * the answers with what the generator says it wrote. Each test builds its own Profile, so no state
 * passes between them.
 */
#include "net/profile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/net/support/profile_gen.h"
#include "tests/support/temp_dir.h"

namespace {

// Owns a temporary folder for one test. Nothing is written until Write is called, so a fresh
// instance also serves the missing-file case.
struct ProfileFiles {
  r6test::TempDir dir;
  // An empty sequence means that sequence.bin is not created at all; a test that wants an empty
  // file must write it itself. The ASSERTs leave only this helper on failure, so the calling test
  // carries on.
  void Write(const std::string& text, const std::string& sequence = "\x01\x02") {
    ASSERT_TRUE(r6test::WriteWholeFile(dir / "protocol.txt", text));
    if (!sequence.empty()) {
      ASSERT_TRUE(r6test::WriteWholeFile(dir / "sequence.bin", sequence));
    }
  }
};

// Uses EXPECT because ASSERT can't be used in a function that returns a value. After a failed
// parse the caller still gets the profile, with the error already reported.
r6net::Profile Parsed(const std::string& text) {
  r6net::Profile p;
  std::string error;
  EXPECT_TRUE(p.Parse(text, error)) << error;
  return p;
}

TEST(ProfileLoad, AcceptsCommentsBlankAndUnknownLinesWithEmptyTables) {
  ProfileFiles files;
  files.Write("# comment\n\n   \nwhatever 1 2 3\n\r\n  # indented is an unknown kind\n");
  r6net::Profile p;
  std::string error;
  ASSERT_TRUE(p.Load(files.dir.path(), error)) << error;
  EXPECT_TRUE(p.serverPackets.empty());
  EXPECT_TRUE(p.clientPackets.empty());
  EXPECT_TRUE(p.values.empty());
  EXPECT_EQ(p.sequence, (std::vector<uint8_t>{1, 2}));
}

TEST(ProfileLoad, MissingFilesAndEmptySequenceFail) {
  ProfileFiles files;
  r6net::Profile p;
  std::string error;
  // Neither file exists yet, and the error names protocol.txt because it is read first.
  EXPECT_FALSE(p.Load(files.dir.path(), error));
  EXPECT_EQ(error, "cannot read " + files.dir.path() + "/protocol.txt");

  files.Write("const A 1\n", "");
  EXPECT_FALSE(p.Load(files.dir.path(), error));
  EXPECT_EQ(error, "cannot read " + files.dir.path() + "/sequence.bin");

  // The file now exists but holds nothing, and this gives the same text as a missing one: an empty
  // sequence counts as unreadable.
  ASSERT_TRUE(r6test::WriteWholeFile(files.dir / "sequence.bin", ""));
  EXPECT_FALSE(p.Load(files.dir.path(), error));
  EXPECT_EQ(error, "cannot read " + files.dir.path() + "/sequence.bin");
  EXPECT_EQ(p.Const("A", 0), 1);  // protocol.txt was read completely
}

// A damaged or hostile file must not be read into memory whatever its size.
TEST(ProfileLoad, FilesOverTheCapFail) {
  for (const char* name : {"protocol.txt", "sequence.bin"}) {
    ProfileFiles files;
    files.Write("const A 1\n");
    // This is 16777217 bytes, one over the cap, so the test fails if the limit is off by one.
    std::filesystem::resize_file(files.dir / name, (16u << 20) + 1);  // sparse: costs no disk
    r6net::Profile p;
    std::string error;
    EXPECT_FALSE(p.Load(files.dir.path(), error)) << name;
    EXPECT_EQ(error, "cannot read " + (files.dir / name) + ": larger than 16777216 bytes") << name;
    // Holds in both passes: an oversized protocol.txt stops the load before the sequence, and an
    // oversized sequence.bin is refused without keeping part of it.
    EXPECT_TRUE(p.sequence.empty()) << name;
  }
  ProfileFiles files;  // exactly at the cap still loads
  files.Write("const A 1\n");
  // Grows the two written bytes to exactly 16777216; the added bytes read as zeros and count
  // towards the sequence size.
  std::filesystem::resize_file(files.dir / "sequence.bin", 16u << 20);
  r6net::Profile p;
  std::string error;
  ASSERT_TRUE(p.Load(files.dir.path(), error)) << error;
  EXPECT_EQ(p.sequence.size(), 16u << 20);
  EXPECT_EQ(p.Const("A", 0), 1);
}

TEST(ProfileLoad, MalformedLineStopsBeforeTheSequence) {
  ProfileFiles files;
  // The comment and the blank line count too, so the bad line is number 3. It is bad because 300
  // does not fit a one-byte header.
  files.Write("# one\n\ngc 300 5 fixed HEADER_X\n");
  r6net::Profile p;
  std::string error;
  EXPECT_FALSE(p.Load(files.dir.path(), error));
  EXPECT_EQ(error, "protocol.txt line 3 is malformed");
  // Write also stored a good two-byte sequence.bin, so an empty sequence here shows that it was
  // not taken over after the parse error.
  EXPECT_TRUE(p.sequence.empty());
}

TEST(ProfileParse, MalformedLines) {
  // The cases sit just outside the limits: headers and fixup values stop at 255, positions start
  // at 1, a fixed size can't be 0, and an extension needs a positive mask and addend. 4294967296
  // is 2^32, one more than 32 bits hold.
  const char* cases[] = {
      "gc 256 5 fixed X",         "gc -1 5 fixed X",       "gc 1 5 fixed",           "gc 1 -5 fixed X",
      "gc x 5 fixed X",           "gc 1 0 fixed X",        "cg 256 1 X",             "cg -1 1 X",
      "cg 1 1",                   "cg 1 yes X",            "fixup 1 0 5 2",          "fixup 1 3 256 2",
      "fixup 1 3 -1 2",           "fixup 256 3 5 2",       "fixup 1 3 5",            "extend 1 3 0 2",
      "extend 1 0 1 2",           "extend 1 3 1 0",        "extend 1 3 1 -2",        "extend 1 3 -1 2",
      "const PHASE_GAME",         "size X abc",            "offset X.y 5x",          "const BIG 4294967296",
  };
  for (const char* line : cases) {
    r6net::Profile p;
    std::string error;
    // The comment in front puts the tested line second, so the reported number can't be a constant
    // 1.
    EXPECT_FALSE(p.Parse(std::string("# c\n") + line + "\n", error)) << line;
    EXPECT_EQ(error, "protocol.txt line 2 is malformed") << line;
  }
}

TEST(ProfileParse, ServerAndClientPackets) {
  auto p = Parsed(
      "gc 10 5 fixed HEADER_GC_A\n"
      "gc 11 3 dynamic HEADER_GC_B extra words\n"
      "gc 12 5 dynamic32 HEADER_GC_C\n"
      "gc 13 7 whatever HEADER_GC_D\n"
      "gc 10 9 fixed HEADER_GC_A2\n"
      "gc 14 0 dynamic HEADER_GC_E\n"
      "cg 20 1 HEADER_CG_X\n"
      "cg 21 0 HEADER_CG_Y\n"
      "cg 22 -3 HEADER_CG_X\n");
  ASSERT_NE(p.FindServerPacket(10), nullptr);
  EXPECT_EQ(p.FindServerPacket(10)->size, 9u);  // a later line replaces
  EXPECT_EQ(p.FindServerPacket(10)->name, "HEADER_GC_A2");
  EXPECT_TRUE(p.FindServerPacket(11)->dynamic);
  EXPECT_EQ(p.FindServerPacket(11)->lengthBytes, 2);
  EXPECT_TRUE(p.FindServerPacket(12)->dynamic);
  EXPECT_EQ(p.FindServerPacket(12)->lengthBytes, 4);
  // An unknown layout word is not an error: the packet is taken as not dynamic.
  EXPECT_FALSE(p.FindServerPacket(13)->dynamic);
  EXPECT_EQ(p.FindServerPacket(13)->size, 7u);
  EXPECT_EQ(p.FindServerPacket(99), nullptr);
  EXPECT_EQ(p.ServerHeader("HEADER_GC_C"), 12);
  // Header 10 was given a new name by the later line, so the old name must no longer lead to it.
  EXPECT_EQ(p.ServerHeader("HEADER_GC_A"), -1);

  uint8_t header = 0;
  bool sequenced = false;
  ASSERT_TRUE(p.ClientPacket("HEADER_CG_X", header, sequenced));
  // The name stands on headers 20 and 22, and the answer is 22. Its flag of -3 counts as sequenced
  // because it is not zero.
  EXPECT_EQ(header, 22);
  EXPECT_TRUE(sequenced);
  ASSERT_TRUE(p.ClientPacket("HEADER_CG_Y", header, sequenced));
  EXPECT_EQ(header, 21);
  EXPECT_FALSE(sequenced);
  // A marker value, to show that a failed lookup leaves the output alone.
  header = 77;
  EXPECT_FALSE(p.ClientPacket("HEADER_CG_Z", header, sequenced));
  EXPECT_EQ(header, 77);
}

TEST(ProfileParse, LowerHeaderWinsForADuplicateName) {
  auto p = Parsed("gc 40 2 fixed HEADER_GC_SAME\ngc 30 2 fixed HEADER_GC_SAME\n");
  EXPECT_EQ(p.ServerHeader("HEADER_GC_SAME"), 30);
}

TEST(ProfileParse, FixupsAndExtensionsKeepFileOrder) {
  auto p = Parsed("fixup 5 3 7 -2\nextend 5 4 128 6\nfixup 6 1 0 4\n");
  // The extend line between the two fixups goes to its own list and leaves no gap in this one.
  ASSERT_EQ(p.fixups.size(), 2u);
  EXPECT_EQ(p.fixups[0].header, 5);
  EXPECT_EQ(p.fixups[0].position, 3);
  EXPECT_EQ(p.fixups[0].value, 7);
  EXPECT_EQ(p.fixups[0].addend, -2);
  EXPECT_EQ(p.fixups[1].header, 6);
  ASSERT_EQ(p.extensions.size(), 1u);
  EXPECT_EQ(p.extensions[0].mask, 128u);
  EXPECT_EQ(p.extensions[0].addend, 6);
}

TEST(ProfileParse, ValuesByKind) {
  auto p = Parsed(
      "size TPacketCGLogin3 65\nsize TPacketCGLogin3 66\nconst X 5\noffset A.b -3\r\nconst NEG -7\n");
  // The second size line replaces the 65 of the first.
  EXPECT_EQ(p.Size("TPacketCGLogin3", -1), 66);
  EXPECT_EQ(p.Const("X", 0), 5);
  EXPECT_EQ(p.Offset("X", -1), -1);  // never answered from a const line
  EXPECT_EQ(p.Size("X", -1), -1);
  EXPECT_EQ(p.Offset("A.b", 0), -3);
  EXPECT_EQ(p.Const("NEG", 0), -7);
  EXPECT_EQ(p.Const("MISSING", 7), 7);
}

TEST(ProfileMissing, AnswersValuesAndClientPacketsButNeverServerPackets) {
  auto p = Parsed("const ID_MAX_NUM 30\ncg 5 0 HEADER_CG_PONG\ngc 6 1 fixed HEADER_GC_PING\n");
  auto missing = p.Missing({"const ID_MAX_NUM", "cg HEADER_CG_PONG", "gc HEADER_GC_PING", "size Nothing",
                            "cg HEADER_CG_NOPE", "const"});
  // The answer keeps the order of the request. The gc entry is reported although the profile has
  // it, and a kind without a name counts as missing.
  EXPECT_EQ(missing, (std::vector<std::string>{"gc HEADER_GC_PING", "size Nothing", "cg HEADER_CG_NOPE", "const"}));
}

// The generator's profiles are what every later network test loads; they must load, and a
// shuffled one must still answer each name with the header the generator chose.
TEST(GeneratedProfile, LoadsAndAgreesWithTheGenerator) {
  for (uint32_t seed : {0u, 1u, 99u}) {
    for (int lengthBytes : {2, 4}) {
      r6test::ProfileOptions options;
      options.seed = seed;
      options.lengthBytes = lengthBytes;
      options.pointWidth = 8;
      r6test::GeneratedProfile gen(options);
      r6test::TempDir dir;
      ASSERT_TRUE(gen.WriteTo(dir.path()));
      r6net::Profile p;
      std::string error;
      ASSERT_TRUE(p.Load(dir.path(), error)) << error;
      EXPECT_EQ(p.ServerHeader("HEADER_GC_WARP"), gen.GcHeader("HEADER_GC_WARP"));
      EXPECT_EQ(p.FindServerPacket(uint8_t(gen.GcHeader("HEADER_GC_CHAT")))->lengthBytes, lengthBytes);
      uint8_t header = 0;
      bool sequenced = false;
      ASSERT_TRUE(p.ClientPacket("HEADER_CG_LOGIN3", header, sequenced));
      EXPECT_EQ(header, gen.CgHeader("HEADER_CG_LOGIN3"));
      // The fallback is 4, so an 8 can only come from the size entry that pointWidth asked for.
      EXPECT_EQ(p.Size("TPacketGCPoints.points[0]", 4), 8);
      EXPECT_EQ(p.Offset("TSimplePlayerInformation.szName", -1), gen.Offset("TSimplePlayerInformation", "szName"));
      EXPECT_EQ(p.sequence, gen.Sequence());
    }
  }
}

TEST(GeneratedProfile, OmitsWhatItIsTold) {
  r6test::ProfileOptions options;
  options.omit = {"gc HEADER_GC_PING", "cg HEADER_CG_PONG", "const PHASE_DEAD", "offset TPacketGCWarp.wPort"};
  r6test::GeneratedProfile gen(options);
  auto p = Parsed(gen.Text());
  EXPECT_EQ(p.ServerHeader("HEADER_GC_PING"), -1);
  // The fallback of -5 is an unlikely constant, so getting it back shows that the entry is absent.
  EXPECT_EQ(p.Const("PHASE_DEAD", -5), -5);
  EXPECT_EQ(p.Offset("TPacketGCWarp.wPort", -1), -1);
  EXPECT_EQ(p.Missing({"cg HEADER_CG_PONG"}).size(), 1u);
}

}  // namespace
