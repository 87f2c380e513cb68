// Packs written here are read by the Python reader, and packs written by the
// Python writer are read here.
#include <gtest/gtest.h>

#include <map>

#include "data/pack_format.h"
#include "data/pack_scramble.h"
#include "data/pack_set.h"
#include "data/pack_writer.h"
#include "data/update_pack.h"
#include "tests/data/pack_oracle.h"
#include "tests/support/temp_dir.h"

namespace {

using r6test::Bytes;
using r6test::OracleEntry;
using r6test::OracleRecord;

// Both sides of every test in this file use this one key; a pack opens only under the key it was
// written with.
constexpr uint64_t kKey = 0xBB67AE8584CAA73Bull;

struct Content {
  std::string name;
  Bytes data;
};

// The tests pick entries by position, such as records[1] for the random bytes and content[0] for
// the long text, so a new entry belongs at the end.
std::vector<Content> MixedContent() {
  return {
      {"text/item_table.txt", r6test::TextBytes(200000, 1)},
      {"UI\\Icons\\Sword.PNG", r6test::RandomBytes(3000, 2)},  // written as given
      {"one", {'1'}},
      {"empty", {}},
      {"maps/a/b/c/d.bin", r6test::TextBytes(777, 3)},
  };
}

TEST(PackWriterOutput, ReadsBackInPythonByteForByte) {
  r6test::TempDir dir;
  std::string path = dir / "out.vek";
  r6m::PackWriter writer;
  std::string error;
  EXPECT_EQ(writer.Stored(), 0u);
  ASSERT_TRUE(writer.Open(path, kKey, error));
  // Open already counts the 24 header bytes, which is why the first entry is expected at position
  // 24.
  EXPECT_EQ(writer.Stored(), 24u);
  std::vector<Content> content = MixedContent();
  for (const Content& c : content) ASSERT_TRUE(writer.Add(c.name, c.data, error));
  ASSERT_TRUE(writer.Finish(error));
  // After Finish the count also covers the index, so it matches the size of the whole file.
  EXPECT_EQ(writer.Stored(), r6test::ReadWholeFile(path).size());

  std::vector<OracleRecord> records;
  ASSERT_TRUE(r6test::OracleRead(path, kKey, records));
  ASSERT_EQ(records.size(), content.size());
  // The expected position starts behind the header and grows by each stored size, not by the
  // original length. The empty entry stores 0 bytes, so it and the entry after it share one
  // position.
  uint64_t next = 24;
  for (size_t i = 0; i < content.size(); ++i) {
    SCOPED_TRACE(content[i].name);
    EXPECT_EQ(records[i].name, content[i].name);
    EXPECT_TRUE(records[i].readable);
    EXPECT_EQ(records[i].data, content[i].data);
    EXPECT_EQ(records[i].length, content[i].data.size());
    EXPECT_EQ(records[i].position, next);  // entries follow one another
    next += records[i].stored;
  }
  // Flag 1 marks an entry stored as a zlib stream. The long text shrinks and gets it; the single
  // byte "1" and the empty entry cannot become shorter and stay raw.
  EXPECT_EQ(records[0].flags, 1);
  EXPECT_EQ(records[1].flags, 0);  // random bytes stay as they are
  EXPECT_EQ(records[1].stored, 3000u);
  EXPECT_EQ(records[2].flags, 0);
  EXPECT_EQ(records[3].stored, 0u);
  EXPECT_EQ(records[3].flags, 0);
}

TEST(PackWriterOutput, UnfinishedPackIsNotAPack) {
  r6test::TempDir dir;
  std::string path = dir / "out.vek";
  {
    // This block ends the writer's life without a call to Finish, so neither reader may accept
    // what is left on disk.
    r6m::PackWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(path, kKey, error));
    ASSERT_TRUE(writer.Add("a", r6test::TextBytes(1000, 1), error));
  }
  std::vector<OracleRecord> records;
  EXPECT_FALSE(r6test::OracleRead(path, kKey, records));
  r6m::PackSet set;
  EXPECT_EQ(set.Mount(dir.path(), kKey), 0u);
}

TEST(PackWriterOutput, RefusesWorkBeforeOpenAndAfterFinish) {
  r6test::TempDir dir;
  r6m::PackWriter writer;
  std::string error;
  EXPECT_FALSE(writer.Add("a", {1}, error));
  EXPECT_EQ(error, "no pack is open");
  EXPECT_FALSE(writer.Finish(error));
  EXPECT_EQ(error, "no pack is open");
  // A failed Open leaves the writer closed but usable: the same object opens a valid path just
  // below.
  EXPECT_FALSE(writer.Open(dir / "missing/folder/out.vek", kKey, error));
  EXPECT_EQ(error, "cannot create " + (dir / "missing/folder/out.vek") + " (No such file or directory)");
  ASSERT_TRUE(writer.Open(dir / "out.vek", kKey, error));
  // A refused name must not spoil the open pack. 65535, the largest value that fits in 16 bits, is
  // accepted right after 65536 is turned down, and the single record read back at the end shows
  // that the refused entry left no trace.
  EXPECT_FALSE(writer.Add(std::string(65536, 'n'), {1}, error));
  EXPECT_EQ(error, "a name longer than 65535 bytes");
  EXPECT_TRUE(writer.Add(std::string(65535, 'n'), {1}, error));
  ASSERT_TRUE(writer.Finish(error));
  EXPECT_FALSE(writer.Add("late", {1}, error));
  EXPECT_EQ(error, "no pack is open");
  std::vector<OracleRecord> records;
  ASSERT_TRUE(r6test::OracleRead(dir / "out.vek", kKey, records));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].name.size(), 65535u);
}

// The writers use levels 9 and 6; the format layer's encoding must give
// streams Python's zlib reads at any level, here 1 as well.
TEST(PackFormatOutput, EncodedAtLevelsOneSixAndNineReadsBackInPython) {
  for (int level : {1, 6, 9}) {
    SCOPED_TRACE(level);
    r6test::TempDir dir;
    std::vector<Content> content = MixedContent();
    // The 24 zero bytes keep room for the header, which can be filled in only after the place of
    // the index is known.
    std::vector<uint8_t> file(24, 0), index, block;
    std::string error;
    r6m::BeginPackIndex(index);
    for (const Content& c : content) {
      std::vector<uint8_t> stored;
      bool compressed = false;
      ASSERT_TRUE(r6m::EncodePackContent(c.data.data(), c.data.size(), level, stored, compressed, error));
      // The position is the file size before the content is appended. It goes into the record and
      // also selects the keystream bytes, so it has to be taken before the insert below.
      r6m::PackEntry e{file.size(), static_cast<uint32_t>(stored.size()), static_cast<uint32_t>(c.data.size()),
                       compressed};
      // Scrambling comes after compression, because scrambled bytes look random and would no
      // longer shrink.
      r6m::PackScramble(kKey, e.position, stored.data(), stored.size());
      file.insert(file.end(), stored.begin(), stored.end());
      ASSERT_TRUE(r6m::AddPackRecord(index, c.name, e, error));
    }
    ASSERT_TRUE(r6m::FinishPackIndex(index, static_cast<uint32_t>(content.size()), level, block, error));
    // The index is placed behind the last entry. Both sizes are kept, that of the stored block and
    // that of the index before encoding, and the block is then scrambled at its own file position
    // like any entry.
    r6m::PackIndexPlace place{file.size(), static_cast<uint32_t>(block.size()), static_cast<uint32_t>(index.size())};
    r6m::PackScramble(kKey, place.position, block.data(), block.size());
    file.insert(file.end(), block.begin(), block.end());
    // This overwrites the 24 reserved bytes at the front, so it must run after the index block has
    // its final place and size.
    r6m::BuildPackHeader(kKey, place, file.data());
    ASSERT_TRUE(r6test::WriteWholeFile(dir / "p.vek", std::string(file.begin(), file.end())));

    std::vector<OracleRecord> records;
    ASSERT_TRUE(r6test::OracleRead(dir / "p.vek", kKey, records));
    ASSERT_EQ(records.size(), content.size());
    for (size_t i = 0; i < content.size(); ++i) {
      SCOPED_TRACE(content[i].name);
      EXPECT_TRUE(records[i].readable);
      EXPECT_EQ(records[i].data, content[i].data);
    }
    EXPECT_EQ(records[0].flags, 1);  // the text is compressed at every level
  }
}

TEST(UpdatePackOutput, ReadsBackInPythonAfterCommit) {
  r6test::TempDir dir;
  // The test does not create the data folder itself, so the update pack has to manage without one
  // being prepared.
  std::string path = dir / "data/updates.vek";
  r6m::UpdatePack pack;
  ASSERT_TRUE(pack.Open(path, kKey));
  for (const Content& c : MixedContent()) ASSERT_TRUE(pack.Add(c.name, c.data));
  ASSERT_TRUE(pack.Add("one", {'2'}));  // replaces
  pack.Remove("maps/a/b/c/d.bin");
  ASSERT_TRUE(pack.Commit());

  std::vector<OracleRecord> records;
  ASSERT_TRUE(r6test::OracleRead(path, kKey, records));
  // Collecting into a map leaves the order of the records open; names and contents are what count
  // here.
  std::map<std::string, Bytes> got;
  for (const OracleRecord& r : records) {
    EXPECT_TRUE(r.readable) << r.name;
    got[r.name] = r.data;
  }
  std::vector<Content> content = MixedContent();
  // An update pack stores names in lower case with forward slashes, so "UI\\Icons\\Sword.PNG"
  // comes back as "ui/icons/sword.png". PackWriter, in contrast, keeps names as given.
  std::map<std::string, Bytes> want = {{"text/item_table.txt", content[0].data},
                                       {"ui/icons/sword.png", content[1].data},
                                       {"one", {'2'}},
                                       {"empty", {}}};
  EXPECT_EQ(got, want);
}

TEST(PythonPackOutput, ReadsThroughThePackSetAndTheUpdatePack) {
  // Random bytes forced through zlib do not get shorter, so the readers have to go by the flag and
  // not by a comparison of sizes.
  std::vector<OracleEntry> entries = {
      {"text/a.txt", r6test::TextBytes(50000, 5)},
      {"ui/b.png", r6test::RandomBytes(700, 6)},
      {"forced/zlib.bin", r6test::RandomBytes(300, 7), "zlib"},
      {"forced/raw.txt", r6test::TextBytes(300, 8), "raw"},
      {"empty", {}},
  };
  for (int level : {1, 6, 9}) {
    SCOPED_TRACE(level);
    r6test::TempDir dir;
    r6test::OracleWrite(dir / "p.vek", kKey, entries, "\"level\": " + std::to_string(level));
    r6m::PackSet set;
    ASSERT_EQ(set.Mount(dir.path(), kKey), entries.size());
    r6m::UpdatePack pack;
    ASSERT_TRUE(pack.Open(dir / "p.vek", kKey));
    ASSERT_EQ(pack.Files(), entries.size());
    for (const OracleEntry& e : entries) {
      // The buffers start with a byte in them, so reading "empty" passes only if Read clears what
      // was there.
      Bytes fromSet{9}, fromUpdates{9};
      EXPECT_TRUE(set.Read(e.name, fromSet)) << e.name;
      EXPECT_EQ(fromSet, e.data) << e.name;
      EXPECT_EQ(set.SizeOf(e.name), static_cast<int64_t>(e.data.size()));
      EXPECT_TRUE(pack.Read(e.name, fromUpdates)) << e.name;
      EXPECT_EQ(fromUpdates, e.data) << e.name;
    }
  }
}

TEST(PythonPackOutput, EntryEdgeCasesReadAsTheFormatSays) {
  const Bytes text = r6test::TextBytes(4000, 11);
  const Bytes raw = r6test::RandomBytes(100, 12);
  // The fields are name, data, mode, recorded length and flags. Bit 0 of the flags alone decides
  // whether to inflate: 0xFE has it clear and reads raw, 0xFF has it set and inflates. An inflated
  // entry must match its recorded length exactly, so 4000 bytes of text fail with 4001 as well as
  // with 3999.
  std::vector<OracleEntry> entries = {
      {"flag0-longer", raw, "raw", 999},         // stored bytes win over the length field
      {"flag0-shorter", raw, "raw", 3},
      {"zlib-too-long", text, "zlib", 4001},     // inflates to fewer bytes than recorded
      {"zlib-too-short", text, "zlib", 3999},    // inflates to more
      {"zlib-huge", text, "zlib", 0xFFFFFFFFu},  // must fail without allocating 4 GiB
      {"raw-as-zlib", raw, "raw", std::nullopt, 1},
      {"other-flag-bits", raw, "raw", std::nullopt, 0xFE},
      {"zlib-other-bits", text, "zlib", std::nullopt, 0xFF},
      {"empty", {}},
  };
  r6test::TempDir dir;
  r6test::OracleWrite(dir / "p.vek", kKey, entries);
  r6m::PackSet set;
  // Entries that cannot be read still count: mounting accepts the pack, and the failure appears
  // when such an entry is read.
  ASSERT_EQ(set.Mount(dir.path(), kKey), entries.size());
  r6m::UpdatePack pack;
  ASSERT_TRUE(pack.Open(dir / "p.vek", kKey));

  struct Expect {
    const char* name;
    bool ok;
    Bytes data;
  };
  const Expect expects[] = {
      {"flag0-longer", true, raw},  {"flag0-shorter", true, raw}, {"zlib-too-long", false, {}},
      {"zlib-too-short", false, {}}, {"zlib-huge", false, {}},    {"raw-as-zlib", false, {}},
      {"other-flag-bits", true, raw}, {"zlib-other-bits", true, text}, {"empty", true, {}},
  };
  for (const Expect& x : expects) {
    // Old contents are put in first, so a reader that fails without clearing the buffer is caught.
    Bytes a{1, 2, 3}, b{1, 2, 3};
    EXPECT_EQ(set.Read(x.name, a), x.ok) << x.name;
    EXPECT_EQ(a, x.data) << x.name;  // a failed inflation leaves nothing behind
    EXPECT_EQ(pack.Read(x.name, b), x.ok) << x.name;
    EXPECT_EQ(b, x.data) << x.name;
  }
  // SizeOf reports the recorded length, here 999, although Read returns the 100 stored bytes.
  EXPECT_EQ(set.SizeOf("flag0-longer"), 999);
}

}  // namespace
