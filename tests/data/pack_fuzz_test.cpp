// Damaged, truncated and random packs go to both readers: nothing may crash,
// hang or allocate without bound, and whatever reads back must be consistent.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "data/pack_format.h"
#include "data/pack_scramble.h"
#include "data/pack_set.h"
#include "data/pack_writer.h"
#include "data/update_pack.h"
#include "tests/data/pack_oracle.h"
#include "tests/support/temp_dir.h"

namespace {

using r6test::Bytes;

// Writer and readers share this key, so whatever a mutation leaves intact still opens and the
// damage reaches the code behind the header check.
constexpr uint64_t kKey = 0x510E527FADE682D1ull;

// Twelve entries in four folders: every third is random bytes, the others are text, and number 5
// is emptied, so stored, compressed and empty entries all occur. The checks are EXPECT because
// ASSERT cannot be used in a function that returns a value.
std::string BasePack(const r6test::TempDir& dir) {
  std::string path = dir / "base.vek";
  r6m::PackWriter w;
  std::string error;
  EXPECT_TRUE(w.Open(path, kKey, error));
  for (int i = 0; i < 12; ++i) {
    Bytes content = i % 3 == 0 ? r6test::RandomBytes(200 + i * 37, i) : r6test::TextBytes(800 + i * 91, i);
    if (i == 5) content.clear();
    EXPECT_TRUE(w.Add("dir" + std::to_string(i % 4) + "/File" + std::to_string(i) + ".dat", content, error));
  }
  EXPECT_TRUE(w.Finish(error));
  return r6test::ReadWholeFile(path);
}

// Applies one of six kinds of damage to a copy of the base, drawn from the caller's generator, so
// a fixed seed repeats the same sequence of files.
std::string Mutate(const std::string& base, std::mt19937_64& rng) {
  std::string f = base;
  // Gives an index from 0 to n - 1, or 0 for n = 0, where the modulo would divide by zero.
  auto pick = [&](size_t n) { return n == 0 ? 0 : static_cast<size_t>(rng() % n); };
  switch (rng() % 6) {
    case 0:  // a few flipped bits anywhere
      for (int i = 0, n = 1 + static_cast<int>(rng() % 8); i < n; ++i) f[pick(f.size())] ^= static_cast<char>(1 << (rng() % 8));
      break;
    case 1:  // cut short
      f.resize(pick(f.size()));
      break;
    case 2: {  // a run of random bytes
      size_t at = pick(f.size()), n = 1 + pick(64);
      for (size_t i = at; i < f.size() && i < at + n; ++i) f[i] = static_cast<char>(rng());
      break;
    }
    case 3:  // bytes inserted, shifting everything after
      f.insert(pick(f.size()), std::string(1 + pick(16), static_cast<char>(rng())));
      break;
    case 4:  // random file that keeps the plain magic and version
      f = base.substr(0, 8);
      // The result is 8 to 307 bytes long, so it falls on both sides of the 24-byte header.
      for (size_t i = 0, n = pick(300); i < n; ++i) f += static_cast<char>(rng());
      break;
    default:  // random file
      f.clear();
      for (size_t i = 0, n = pick(300); i < n; ++i) f += static_cast<char>(rng());
      break;
  }
  return f;
}

// A valid header and a well-formed index block whose records are noise:
// positions, lengths and flags anywhere in their ranges.
std::string RandomIndexPack(std::mt19937_64& rng) {
  // The first 24 bytes stay free for the header, which is written last; up to 1999 bytes of noise
  // follow as entry data.
  std::vector<uint8_t> data(24 + rng() % 2000);
  for (size_t i = 24; i < data.size(); ++i) data[i] = static_cast<uint8_t>(rng());
  std::vector<uint8_t> index, block;
  std::string error;
  r6m::BeginPackIndex(index);
  uint32_t count = static_cast<uint32_t>(rng() % 40);
  for (uint32_t i = 0; i < count; ++i) {
    r6m::PackEntry e;
    bool inside = rng() % 2;
    // Half of the records start inside the data, though their stored size may still run past its
    // end. The others take any 64-bit position, so that position plus size can overflow.
    e.position = inside ? rng() % data.size() : rng();
    e.stored = inside ? static_cast<uint32_t>(rng() % 3000) : static_cast<uint32_t>(rng());
    e.length = static_cast<uint32_t>(rng() % 3 == 0 ? rng() : rng() % 5000);
    e.compressed = rng() % 2;
    // Only 30 names for up to 39 records, so duplicates turn up.
    std::string name = "n" + std::to_string(rng() % 30);
    r6m::AddPackRecord(index, name, e, error);
  }
  index.resize(index.size() - rng() % 4);  // sometimes cut the last record
  // The count is sometimes one more than the records added, which the reader has to tolerate.
  if (!r6m::FinishPackIndex(index, count + static_cast<uint32_t>(rng() % 2), 6, block, error)) return {};
  r6m::PackIndexPlace place{data.size(), static_cast<uint32_t>(block.size()), static_cast<uint32_t>(index.size())};
  // The block is scrambled for the position where it will lie, directly behind the noise. The
  // header follows the append, because growing the vector may move its bytes.
  r6m::PackScramble(kKey, place.position, block.data(), block.size());
  data.insert(data.end(), block.begin(), block.end());
  r6m::BuildPackHeader(kKey, place, data.data());
  return std::string(data.begin(), data.end());
}

// Feeds one file to both readers and reads every name they report.
void FeedBothReaders(const r6test::TempDir& dir, const std::string& file) {
  std::string setDir = dir / "set";
  std::filesystem::create_directories(setDir);
  r6test::WriteWholeFile(setDir + "/p.vek", file);
  r6m::PackSet set;
  uint64_t names = set.Mount(setDir, kKey);
  std::vector<std::string> listed = set.List("");
  // Mount's count and the listing must agree even when the pack holds duplicate names or was
  // refused.
  ASSERT_EQ(listed.size(), names);
  for (const std::string& n : listed) {
    Bytes b;
    // A failed read is fine for a damaged entry, but a name that reads must also have a size.
    if (set.Read(n, b)) {
      ASSERT_GE(set.SizeOf(n), 0);
    }
  }

  std::string updatePath = dir / "u.vek";
  r6test::WriteWholeFile(updatePath, file);
  r6m::UpdatePack pack;
  // Unlike a mount, which may yield no names, opening for update must succeed on any content,
  // noise included.
  ASSERT_TRUE(pack.Open(updatePath, kKey));
  for (const std::string& n : listed) {
    Bytes b;
    pack.Read(n, b);
    pack.SizeOf(n);
  }
  // Whatever the file held before, a new entry must be accepted, committed and read back
  // unchanged.
  ASSERT_TRUE(pack.Add("added", {1, 2, 3}));
  ASSERT_TRUE(pack.Commit());
  Bytes b;
  ASSERT_TRUE(pack.Read("added", b));
  EXPECT_EQ(b, (Bytes{1, 2, 3}));
}

TEST(PackFuzz, MutatedAndRandomPacksNeverCrashEitherReader) {
  r6test::TempDir dir;
  const std::string base = BasePack(dir);
  std::mt19937_64 rng(20240601);
  for (int i = 0; i < 400; ++i) {
    SCOPED_TRACE(i);
    FeedBothReaders(dir, Mutate(base, rng));
    // A failed ASSERT only leaves FeedBothReaders, so the loop has to stop itself. The trace names
    // the round; repeating it means running the earlier rounds too, as they advance the generator.
    if (HasFatalFailure()) return;
  }
}

TEST(PackFuzz, NoiseRecordsInAValidIndexNeverCrashEitherReader) {
  r6test::TempDir dir;
  std::mt19937_64 rng(77);
  for (int i = 0; i < 300; ++i) {
    SCOPED_TRACE(i);
    FeedBothReaders(dir, RandomIndexPack(rng));
    if (HasFatalFailure()) return;
  }
}

}  // namespace
