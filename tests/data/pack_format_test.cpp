/*
 * Checks how packs are read and written, from the 24-byte header through the index to single
 * entries. OracleWrite makes the pack files independently of the reader, and its last argument
 * overrides chosen fields, so one value can be wrong while the rest stay right. ReadIndexOf then
 * runs ReadPackIndex over the file, and the tests compare the records and the reason given. A
 * foreign file, a wrong key and damage each have their own wording, which is checked along with
 * the refusal. Encoding, decoding and name folding are tested directly on bytes in memory.
 */
#include "data/pack_format.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "data/pack_scramble.h"

#include "tests/data/pack_oracle.h"
#include "tests/support/temp_dir.h"

namespace {

using r6test::Bytes;
using r6test::OracleEntry;

constexpr uint64_t kKey = 0x6A09E667F3BCC908ull;

// The shared reading steps applied to a whole file; `why` gets the reason of a refusal.
bool ReadIndexOf(const std::string& path, uint64_t key, std::vector<r6m::PackRecord>& records,
                 std::string* why = nullptr) {
  int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  struct stat st;
  fstat(fd, &st);
  r6m::PackIndexPlace place;
  std::string error;
  // The file size goes in with the descriptor because the reader must tell an index that runs past
  // the end of the file from one that fails to inflate.
  bool ok = r6m::ReadPackIndex(fd, static_cast<uint64_t>(st.st_size), key, place, records, error);
  close(fd);
  if (why) *why = error;
  return ok;
}

// A text shorter than `start` compares unequal instead of throwing. An empty `start` matches any
// text, so a table row with "" puts no condition on the reason.
bool StartsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

// The order and the name lengths (5, 7 and 5 bytes) matter: CutLastRecordKeepsTheRecordsBeforeIt
// computes its cut offsets from them.
std::vector<OracleEntry> ThreeEntries() {
  return {{"a.txt", r6test::TextBytes(300, 1)}, {"b/c.bin", r6test::RandomBytes(50, 2)}, {"d.txt", r6test::ToBytes("d")}};
}

TEST(PackIndexLimits, StoredAndInflatedLengthBoundaries) {
  struct Case {
    uint32_t stored, length;
    bool ok;
  };
  // Each limit is tried on both sides while the other value stays valid. Stored sizes pass up to
  // 2^26 - 1 and inflated lengths from 4 to 2^28 - 1; the lower bound is the record count that
  // opens an index.
  const Case cases[] = {
      {67108863, 4, true},          {67108864, 4, false},  {0xFFFFFFFFu, 4, false},
      {100, 268435455, true},       {100, 268435456, false}, {100, 0xFFFFFFFFu, false},
      {100, 3, false},              {100, 4, true},        {100, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(r6m::PackIndexSizesOk(c.stored, c.length), c.ok) << c.stored << " / " << c.length;
}

// Headers made by the Python writer with chosen index fields: the header
// step alone decides, before any index is read.
TEST(PackHeader, LimitsApplyToTheUnscrambledFields) {
  struct Case {
    const char* fields;
    bool ok;
    const char* why;
  };
  // Fields that are out of range after unscrambling are blamed on the key, since a wrong key
  // yields just such values. A wrong version or a zeroed header is refused as foreign, whatever
  // the key.
  const char* kKeyless = "not a pack under this key";
  const char* kForeign = "not a pack (no pack header)";
  const Case cases[] = {
      {"\"index_stored\": 67108863", true, ""}, {"\"index_stored\": 67108864", false, kKeyless},
      {"\"index_length\": 268435455", true, ""}, {"\"index_length\": 268435456", false, kKeyless},
      {"\"index_length\": 3", false, kKeyless},  {"\"index_length\": 4", true, ""},
      {"\"index_position\": 23", false, kKeyless}, {"\"index_position\": 281474976710656", false, kKeyless},
      {"\"version\": 2", false, kForeign},       {"\"zero_header\": true", false, kForeign},
  };
  r6test::TempDir dir;
  for (const Case& c : cases) {
    std::string path = dir / "h.vek";
    r6test::OracleWrite(path, kKey, ThreeEntries(), c.fields);
    std::string file = r6test::ReadWholeFile(path);
    // ParsePackHeader gets a bare pointer and no length, so the 24 header bytes must be there
    // before the call.
    ASSERT_GE(file.size(), 24u);
    r6m::PackIndexPlace place;
    std::string why;
    EXPECT_EQ(r6m::ParsePackHeader(reinterpret_cast<const uint8_t*>(file.data()), kKey, place, why), c.ok)
        << c.fields;
    EXPECT_EQ(why, c.why) << c.fields;
  }
}

TEST(PackIndexRead, AcceptsAndRejectsWholeFiles) {
  struct Case {
    const char* name;
    std::vector<OracleEntry> entries;
    std::string extra;
    bool ok;
    size_t records;
    const char* why;  // how the reason starts
  };
  // The count is only an upper bound: 9 over three records still gives three, and 1 gives one.
  // Three index bytes already fail the header's minimum of 4, hence the key wording. A length of
  // 70 is within the limits but differs from the real 78 (4 + 24 + 26 + 24), so that mismatch
  // shows only on inflating.
  const Case cases[] = {
      {"three records", ThreeEntries(), "", true, 3, ""},
      {"count 0 is an empty pack", {}, "", true, 0, ""},
      {"index of 4 bytes", {}, "\"index_raw\": \"00000000\"", true, 0, ""},
      {"index of 3 bytes", {}, "\"index_raw\": \"000000\"", false, 0, "not a pack under this key"},
      {"inflated length differs from the header", ThreeEntries(), "\"index_length\": 70", false, 0,
       "damaged: its index does not inflate to the 70 bytes its header names"},
      {"index beyond the file", ThreeEntries(), "\"index_position\": 100000", false, 0,
       "damaged: cut, its index lies at bytes 100000 to "},
      {"index position at entry data", ThreeEntries(), "\"index_position\": 24", false, 0,
       "damaged: its index does not inflate to the "},
      {"count above the records present", ThreeEntries(), "\"count\": 9", true, 3, ""},
      {"count below the records present", ThreeEntries(), "\"count\": 1", true, 1, ""},
      {"zero header", ThreeEntries(), "\"zero_header\": true", false, 0, "not a pack (no pack header)"},
  };
  r6test::TempDir dir;
  for (const Case& c : cases) {
    std::string path = dir / "p.vek";
    r6test::OracleWrite(path, kKey, c.entries, c.extra);
    std::vector<r6m::PackRecord> records;
    std::string why;
    ASSERT_EQ(ReadIndexOf(path, kKey, records, &why), c.ok) << c.name;
    EXPECT_TRUE(StartsWith(why, c.why)) << c.name << ": " << why;
    if (c.ok) {
      EXPECT_EQ(records.size(), c.records) << c.name;
    }
  }
}

TEST(PackIndexRead, WrongKeyShortFileAndForeignFileAreNotPacks) {
  r6test::TempDir dir;
  std::string path = dir / "p.vek";
  r6test::OracleWrite(path, kKey, ThreeEntries());
  std::vector<r6m::PackRecord> records;
  ASSERT_TRUE(ReadIndexOf(path, kKey, records));
  // A wrong key does not open the header; it is never taken for damage.
  std::string why;
  // Single flips of the lowest and the highest bit show that both ends of the key count.
  for (uint64_t key : {kKey ^ 1, uint64_t(0), kKey ^ (uint64_t(1) << 63), ~kKey}) {
    EXPECT_FALSE(ReadIndexOf(path, key, records, &why)) << key;
    EXPECT_EQ(why, "not a pack under this key") << key;
  }

  std::string whole = r6test::ReadWholeFile(path);
  // One byte short of a header. The file still starts like a pack, so it is reported as cut and
  // not as foreign.
  r6test::WriteWholeFile(dir / "short.vek", whole.substr(0, 23));
  EXPECT_FALSE(ReadIndexOf(dir / "short.vek", kKey, records, &why));
  EXPECT_EQ(why, "damaged: cut inside its header (23 bytes)");
  // The index lies at the end of the file, so losing the last byte leaves the header readable but
  // puts the end of the index beyond the file.
  r6test::WriteWholeFile(dir / "cut.vek", whole.substr(0, whole.size() - 1));
  EXPECT_FALSE(ReadIndexOf(dir / "cut.vek", kKey, records, &why));
  EXPECT_TRUE(StartsWith(why, "damaged: cut, its index lies at bytes ")) << why;
  // Longer than a header, so this is refused for its content and not for its size.
  r6test::WriteWholeFile(dir / "text.vek", "VEKK is how this text starts, but it is no pack at all");
  EXPECT_FALSE(ReadIndexOf(dir / "text.vek", kKey, records, &why));
  EXPECT_EQ(why, "not a pack (no pack header)");
  r6test::WriteWholeFile(dir / "empty.vek", "");
  EXPECT_FALSE(ReadIndexOf(dir / "empty.vek", kKey, records, &why));
  EXPECT_EQ(why, "not a pack (no pack header)");
}

// Records are 2 + n + 8 + 4 + 4 + 1 bytes; a cut anywhere in the last one
// keeps the records before it.
TEST(PackIndexRead, CutLastRecordKeepsTheRecordsBeforeIt) {
  std::vector<OracleEntry> entries = ThreeEntries();
  const size_t full = 4 + (19 + 5) + (19 + 7) + (19 + 5);
  r6test::TempDir dir;
  std::string path = dir / "p.vek";
  // With full = 78 the last record starts at offset 54. The cuts at 77, 68, 56, 55 and 54 leave
  // 23, 14, 2, 1 and 0 of its 24 bytes, so they end before its last byte, inside a field, after
  // the name length, inside the name length and before the record.
  for (size_t cut : {full - 1, full - 10, full - 22, full - 23, full - 24}) {
    r6test::OracleWrite(path, kKey, entries, "\"index_cut\": " + std::to_string(cut));
    std::vector<r6m::PackRecord> records;
    ASSERT_TRUE(ReadIndexOf(path, kKey, records)) << cut;
    ASSERT_EQ(records.size(), 2u) << "cut at " << cut;
    EXPECT_EQ(records[0].name, "a.txt");
    EXPECT_EQ(records[1].name, "b/c.bin");
  }
  // The control: a cut at 78 removes nothing. Together with the failing cut at 77 it confirms the
  // computed size.
  r6test::OracleWrite(path, kKey, entries, "\"index_cut\": " + std::to_string(full));
  std::vector<r6m::PackRecord> records;
  ASSERT_TRUE(ReadIndexOf(path, kKey, records));
  EXPECT_EQ(records.size(), 3u);
}

TEST(PackIndexRead, RecordFieldsComeThroughAsWritten) {
  r6test::TempDir dir;
  std::string path = dir / "p.vek";
  // Capitals and a backslash in the name would reveal a reader that normalizes names while reading
  // the index.
  r6test::OracleWrite(path, kKey, {{"UI\\Mixed.PNG", r6test::TextBytes(1000, 3)}, {"raw", r6test::RandomBytes(10, 4)}});
  std::vector<r6test::OracleRecord> expected;
  ASSERT_TRUE(r6test::OracleRead(path, kKey, expected));
  std::vector<r6m::PackRecord> records;
  ASSERT_TRUE(ReadIndexOf(path, kKey, records));
  ASSERT_EQ(records.size(), expected.size());
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].name, expected[i].name);  // kept as stored
    EXPECT_EQ(records[i].entry.position, expected[i].position);
    EXPECT_EQ(records[i].entry.stored, expected[i].stored);
    EXPECT_EQ(records[i].entry.length, expected[i].length);
    // Only the lowest flag bit tells whether the entry is compressed, so the other bits are masked
    // off before comparing.
    EXPECT_EQ(records[i].entry.compressed, (expected[i].flags & 1) != 0);
  }
}

// Linux gives ru_maxrss in KiB. It is a high-water mark that never falls, so a difference shows
// only growth beyond the earlier peak.
long PeakKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A damaged length field (here 1000 times the stored bytes, inside the deflate
// ratio) must not cost memory that the stream never fills.
TEST(PackDecode, DamagedLengthAllocatesOnlyWhatTheStreamYields) {
  const uint64_t position = 24;
  Bytes content = r6test::TextBytes(4000, 3);
  std::vector<uint8_t> stored;
  bool compressed = false;
  std::string error;
  ASSERT_TRUE(r6m::EncodePackContent(content.data(), content.size(), 9, stored, compressed, error));
  ASSERT_TRUE(compressed);
  Bytes noise = r6test::RandomBytes(100000, 4);
  // The last 4 bytes are the zlib checksum. Noise put before them leaves the deflate data whole
  // and makes the stored size exceed 100000, so that 1000 times it claims more than 95 MiB.
  stored.insert(stored.end() - 4, noise.begin(), noise.end());  // the stream stays valid up to here
  r6m::PackEntry entry{position, static_cast<uint32_t>(stored.size()), static_cast<uint32_t>(stored.size() * 1000), true};
  // Scrambling comes after the insertion, so that it covers the noise too, and uses the entry's
  // own position, because decoding derives the same scramble from it.
  r6m::PackScramble(kKey, position, stored.data(), stored.size());
  const long before = PeakKiB();
  std::vector<uint8_t> bytes;
  EXPECT_FALSE(r6m::DecodePackEntry(kKey, entry, stored, bytes, error));
  EXPECT_TRUE(bytes.empty());
  EXPECT_TRUE(StartsWith(error, "damaged: its bytes do not inflate to the ")) << error;
  // 16 MiB leaves room for working buffers but not for the 95 MiB or more that the entry claims.
  EXPECT_LT(PeakKiB() - before, 16 * 1024);
}

TEST(PackNames, NormalizeOnlyAsciiCaseAndBackslashes) {
  EXPECT_EQ(r6m::NormalizePackName("UI\\Icons\\A.PNG"), "ui/icons/a.png");
  EXPECT_EQ(r6m::NormalizePackName(" A//B\\\\c "), " a//b//c ");
  // '@' and '[' are the neighbours of 'A' and 'Z' in ASCII, so they catch a range that is one too
  // wide. The two leading bytes are a UTF-8 capital and must stay as they are.
  EXPECT_EQ(r6m::NormalizePackName("\xC3\x84pfel@[Z]"), "\xC3\x84pfel@[z]");
  EXPECT_EQ(r6m::NormalizePackName(""), "");
}

TEST(PackEncode, StoresContentZlibCannotShrinkUnchanged) {
  struct Case {
    const char* name;
    Bytes content;
    bool compressed;
  };
  const Case cases[] = {
      {"empty", {}, false},
      {"one byte", {'x'}, false},
      {"random", r6test::RandomBytes(4096, 9), false},
      {"text", r6test::TextBytes(4096, 9), true},
  };
  for (const Case& c : cases) {
    Bytes stored;
    // Starts as true, so an encoder that left the flag untouched would fail the three cases stored
    // plain.
    bool compressed = true;
    std::string error;
    ASSERT_TRUE(r6m::EncodePackContent(c.content.data(), c.content.size(), 9, stored, compressed, error));
    EXPECT_EQ(compressed, c.compressed) << c.name;
    // Compression has to make the content strictly smaller. For empty or one-byte content the zlib
    // header and checksum alone outweigh any gain.
    if (compressed) EXPECT_LT(stored.size(), c.content.size()) << c.name;
    else EXPECT_EQ(stored, c.content) << c.name;
  }
}

}  // namespace
