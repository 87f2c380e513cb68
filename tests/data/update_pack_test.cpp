/*
 * Checks the update pack through its own calls and again with an independent reader of the file,
 * so that a mistake shared by its writing and reading cannot hide. Add appends content to the file
 * at once; Commit appends an index and then rewrites the 24-byte header to point at it, so bytes
 * appended since the last commit do not count yet. The crash tests rebuild or provoke interrupted
 * files, and the compaction tests grow the file with a hole until Open finds it worth rewriting.
 */
#include "data/update_pack.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <thread>

#include "data/download_root.h"
#include "data/pack_format.h"
#include "data/pack_scramble.h"
#include "tests/data/pack_oracle.h"
#include "tests/base/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using r6test::Bytes;
using Contents = std::map<std::string, Bytes>;

constexpr uint64_t kKey = 0xA54FF53A5F1D36F1ull;
constexpr uint64_t kMiB = 1048576;

// A missing file and an empty one both give 0.
uint64_t FileSize(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
}

// Grows a file with a hole: dead bytes that cost no disk and no time.
void Extend(const std::string& path, uint64_t size) { ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(size)), 0); }

// What the independent Python reader finds in the file.
Contents OracleContents(const std::string& path) {
  std::vector<r6test::OracleRecord> records;
  Contents out;
  // ASSERT cannot be used in a function that returns a value, so a bad file is reported here and
  // the caller goes on with whatever records were read.
  EXPECT_TRUE(r6test::OracleRead(path, kKey, records)) << path << " is not a pack";
  for (const auto& r : records) {
    EXPECT_TRUE(r.readable) << r.name;
    out[r.name] = r.data;
  }
  return out;
}

// Names the pack does not hold are left out of the result, so comparing it with a map checks
// absence as well as content. Entries outside `names` go unnoticed; OracleContents is the check
// for those.
Contents PackContents(r6m::UpdatePack& pack, const std::vector<std::string>& names) {
  Contents out;
  for (const std::string& n : names) {
    Bytes b;
    if (pack.Read(n, b)) out[n] = b;
  }
  return out;
}

// Runs `body` in a child process and returns its wait status.
int InChild(const std::function<void()>& body) {
  // Buffered output would otherwise be copied into the child and could be printed twice, as a
  // child that calls exit() flushes its copy.
  fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    body();
    // Leaves without static destructors or the test framework's own shutdown. Locals of `body` are
    // already destroyed when it returns, so a body that must stop without destructors calls _exit
    // itself.
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

TEST(UpdatePackOpen, MissingPathGetsItsFoldersAndAnEmptyPack) {
  r6test::TempDir dir;
  std::string path = dir / "shared/data/updates.vek";
  r6m::UpdatePack pack;
  EXPECT_FALSE(pack.IsOpen());
  ASSERT_TRUE(pack.Open(path, kKey));
  EXPECT_TRUE(pack.IsOpen());
  EXPECT_EQ(pack.Files(), 0u);
  EXPECT_TRUE(OracleContents(path).empty());

  int fd = open(path.c_str(), O_RDONLY);
  r6m::PackIndexPlace place;
  std::vector<r6m::PackRecord> records;
  std::string error;
  ASSERT_TRUE(r6m::ReadPackIndex(fd, FileSize(path), kKey, place, records, error)) << error;
  close(fd);
  // The index of an empty pack starts right after the 24-byte header and is 4 bytes long before
  // encoding; `stored` is what it takes in the file, and nothing follows it.
  EXPECT_EQ(place.position, 24u);
  EXPECT_EQ(place.length, 4u);
  EXPECT_EQ(FileSize(path), 24 + place.stored);
}

TEST(UpdatePackOpen, UnusablePathLeavesAClosedPack) {
  r6test::TempDir dir;
  std::filesystem::create_directory(dir / "is-a-folder.vek");
  r6test::WriteWholeFile(dir / "file", "x");
  // The first path is itself a folder; the second needs a folder where a regular file stands, so
  // its parents cannot be made.
  for (const std::string& path : {dir / "is-a-folder.vek", dir / "file/below/updates.vek"}) {
    r6m::UpdatePack pack;
    EXPECT_FALSE(pack.Open(path, kKey)) << path;
    EXPECT_FALSE(pack.IsOpen());
    // A marker: a failed Read must leave the caller's buffer as it was.
    Bytes b{1};
    EXPECT_FALSE(pack.Add("a", {1}));
    EXPECT_FALSE(pack.Read("a", b));
    EXPECT_EQ(b, Bytes{1});
    EXPECT_EQ(pack.SizeOf("a"), -1);
    EXPECT_EQ(pack.Files(), 0u);
    EXPECT_FALSE(pack.Commit());
    // Returns nothing to check; on a closed pack it just has to come back.
    pack.Remove("a");
  }
}

TEST(UpdatePackEntries, AddReplaceRemoveUnderNormalizedNames) {
  r6test::TempDir dir;
  std::string path = dir / "u.vek";
  r6m::UpdatePack pack;
  ASSERT_TRUE(pack.Open(path, kKey));
  // Case and backslashes do not matter: this name and "ui/icons/a.png" are one entry, so the
  // second Add replaces it and Files() ends at 2, not 3.
  ASSERT_TRUE(pack.Add("UI\\Icons\\A.PNG", r6test::ToBytes("first")));
  EXPECT_EQ(pack.SizeOf("ui/icons/a.png"), 5);
  ASSERT_TRUE(pack.Add("ui/icons/a.png", r6test::ToBytes("second!")));
  ASSERT_TRUE(pack.Add("Empty", {}));
  EXPECT_EQ(pack.Files(), 2u);
  Bytes b;
  ASSERT_TRUE(pack.Read("UI/ICONS/A.png", b));
  EXPECT_EQ(b, r6test::ToBytes("second!"));
  // Old content in the buffer shows that reading an empty entry clears it. An empty entry has size
  // 0, an absent one -1.
  b = {9};
  ASSERT_TRUE(pack.Read("empty", b));
  EXPECT_TRUE(b.empty());
  EXPECT_EQ(pack.SizeOf("empty"), 0);
  EXPECT_EQ(pack.SizeOf("absent"), -1);

  pack.Remove("UI/Icons/A.PNG");
  EXPECT_EQ(pack.Files(), 1u);
  EXPECT_FALSE(pack.Read("ui/icons/a.png", b));
  ASSERT_TRUE(pack.Commit());
  // The file holds the normalized name, "empty", not the spelling given to Add.
  EXPECT_EQ(OracleContents(path), (Contents{{"empty", {}}}));
}

TEST(UpdatePackEntries, EmptyContentWritesNoBytes) {
  r6test::TempDir dir;
  std::string path = dir / "u.vek";
  r6m::UpdatePack pack;
  ASSERT_TRUE(pack.Open(path, kKey));
  uint64_t before = FileSize(path);
  ASSERT_TRUE(pack.Add("nothing", {}));
  // An empty entry lives in the index alone, which is not written before Commit.
  EXPECT_EQ(FileSize(path), before);
  ASSERT_TRUE(pack.Add("something", {1, 2, 3}));
  // Three bytes do not shrink and are stored raw, so the file grows by exactly 3: Add puts nothing
  // but the content in the file.
  EXPECT_EQ(FileSize(path), before + 3);
}

TEST(UpdatePackEntries, OverlongNameIsRefusedAndTheRestStillCommits) {
  r6test::TempDir dir;
  r6m::UpdatePack pack;
  ASSERT_TRUE(pack.Open(dir / "u.vek", kKey));
  EXPECT_FALSE(pack.Add(std::string(65536, 'a'), {1}));
  // The refused name must not stay among the pending entries, or the commit below would have to
  // write it.
  EXPECT_EQ(pack.Files(), 0u);
  ASSERT_TRUE(pack.Add("ok", {1}));
  EXPECT_TRUE(pack.Commit());
  EXPECT_EQ(OracleContents(dir / "u.vek").size(), 1u);
}

// The update pack keeps content raw, without compressing all of it, when
// its first kPackTrialBytes do not shrink. Read by the Python reader: the
// flag, the lengths, the content, and the stored bytes themselves, which are
// the content when raw and the whole-content encoding when compressed.
TEST(UpdatePackEntries, HeadTrialKeepsIncompressibleContentRawAndReadsBackUnchanged) {
  const size_t head = r6m::kPackTrialBytes;
  // Takes its first argument by value, so it can append to it and hand it back.
  auto joined = [](Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Case {
    const char* name;
    Bytes content;
    bool compressed;
  };
  // Content of exactly the head size is tried as a whole; one byte more is the smallest content
  // that the trial does not see completely. In the mixed cases the head alone decides: a text head
  // followed by 1 MiB of random bytes is compressed all the same.
  const Case cases[] = {
      {"empty", {}, false},
      {"one byte", {'x'}, false},
      {"tiny text", r6test::TextBytes(200, 1), true},
      {"tiny random", r6test::RandomBytes(200, 2), false},
      {"random, exactly the head", r6test::RandomBytes(head, 3), false},
      {"random, a byte past the head", r6test::RandomBytes(head + 1, 4), false},
      {"text, a byte past the head", r6test::TextBytes(head + 1, 5), true},
      {"random, 3 MiB", r6test::RandomBytes(3 * kMiB, 6), false},
      {"text, 3 MiB", r6test::TextBytes(3 * kMiB, 7), true},
      {"text head, random rest", joined(r6test::TextBytes(head, 8), r6test::RandomBytes(kMiB, 9)),
       true},
      // Whole-content encoding would shrink this one; the trial trades that
      // room for never deflating content like the first kind above.
      {"random head, text rest", joined(r6test::RandomBytes(head, 10), r6test::TextBytes(kMiB, 11)),
       false},
  };
  r6test::TempDir dir;
  const std::string path = dir / "u.vek";
  {
    // The pack is closed at the end of this block, before the file is read by other means.
    r6m::UpdatePack pack;
    ASSERT_TRUE(pack.Open(path, kKey));
    for (const Case& c : cases) ASSERT_TRUE(pack.Add(c.name, c.content)) << c.name;
    ASSERT_TRUE(pack.Commit());
  }
  std::vector<r6test::OracleRecord> records;
  ASSERT_TRUE(r6test::OracleRead(path, kKey, records));
  std::map<std::string, r6test::OracleRecord> byName;
  // Looked up by name, so the order of the records in the index does not matter.
  for (const r6test::OracleRecord& r : records) byName[r.name] = r;
  int fd = open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  r6m::UpdatePack reopened;
  ASSERT_TRUE(reopened.Open(path, kKey));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The reader reports names as the pack stores them, so the case's name goes through the same
    // normalization.
    const std::string name = r6m::NormalizePackName(c.name);
    ASSERT_EQ(byName.count(name), 1u);
    const r6test::OracleRecord& r = byName[name];
    EXPECT_EQ(r.flags, c.compressed ? 1 : 0);
    EXPECT_EQ(r.length, c.content.size());
    EXPECT_TRUE(r.readable);
    EXPECT_EQ(r.data, c.content);
    // Raw content is stored as it is. For compressed content the expected bytes come from encoding
    // it again, whole and at the same level, which must give the same bytes each time.
    Bytes expected = c.content;
    if (c.compressed) {
      bool compressed = false;
      std::string error;
      ASSERT_TRUE(r6m::EncodePackContent(c.content.data(), c.content.size(), r6m::kPackLevelUpdate,
                                         expected, compressed, error));
      ASSERT_TRUE(compressed);
    }
    Bytes stored(r.stored);
    ASSERT_TRUE(r6m::PackReadAt(fd, r.position, stored.data(), stored.size()));
    // The same in-place call that scrambles also restores the bytes. It needs the entry's position
    // in the file as well as the key, so the record's own position must be passed.
    r6m::PackScramble(kKey, r.position, stored.data(), stored.size());
    EXPECT_EQ(stored, expected);
    Bytes back;
    EXPECT_TRUE(reopened.Read(c.name, back));
    EXPECT_EQ(back, c.content);
  }
  close(fd);
}

TEST(UpdatePackCommit, NothingPendingWritesNothing) {
  r6test::TempDir dir;
  std::string path = dir / "u.vek";
  r6m::UpdatePack pack;
  ASSERT_TRUE(pack.Open(path, kKey));
  ASSERT_TRUE(pack.Add("a", {1, 2}));
  ASSERT_TRUE(pack.Commit());
  std::string before = r6test::ReadWholeFile(path);
  // Removing a name that is not there must not count as a change, or the next Commit would write a
  // new index.
  pack.Remove("absent");
  EXPECT_TRUE(pack.Commit());
  EXPECT_TRUE(pack.Commit());
  // Compares the whole file, so an index appended or a header rewritten without need would show.
  EXPECT_EQ(r6test::ReadWholeFile(path), before);
}

TEST(UpdatePackCommit, DestructionWritesPendingEntries) {
  r6test::TempDir dir;
  std::string path = dir / "u.vek";
  {
    r6m::UpdatePack pack;
    ASSERT_TRUE(pack.Open(path, kKey));
    ASSERT_TRUE(pack.Add("a", r6test::ToBytes("kept")));
  }
  // No Commit was called: the destructor at the end of the block wrote the index.
  EXPECT_EQ(OracleContents(path), (Contents{{"a", r6test::ToBytes("kept")}}));
}

TEST(UpdatePackCommit, ProcessExitWritesTheProcessWidePack) {
  r6test::TempDir dir;
  std::string path = dir / "u.vek";
  // Needs a child because the process-wide pack is destroyed only at process exit. Exit code 3
  // tells a failed set-up from a good run.
  int status = InChild([&] {
    if (!r6m::Updates().Open(path, kKey) || !r6m::Updates().Add("late.txt", r6test::ToBytes("late"))) _exit(3);
    exit(0);  // runs static destructors
  });
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(OracleContents(path), (Contents{{"late.txt", r6test::ToBytes("late")}}));
}

TEST(UpdatePackCommit, ReopeningWritesPendingEntriesFirst) {
  r6test::TempDir dir;
  r6m::UpdatePack pack;
  ASSERT_TRUE(pack.Open(dir / "a.vek", kKey));
  ASSERT_TRUE(pack.Add("x", {1}));
  // Moving to another file commits the pending "x" to a.vek first; the new pack starts empty and
  // the entry is found again on return.
  ASSERT_TRUE(pack.Open(dir / "b.vek", kKey));
  EXPECT_EQ(pack.Files(), 0u);
  ASSERT_TRUE(pack.Open(dir / "a.vek", kKey));
  EXPECT_EQ(pack.SizeOf("x"), 1);
}

// A killed run leaves entries appended after the last index: they stay dead
// and new entries go after them.
TEST(UpdatePackCrash, UncommittedAppendsOfAKilledRunAreSkipped) {
  r6test::TempDir dir;
  std::string path = dir / "u.vek";
  int status = InChild([&] {
    r6m::UpdatePack pack;
    // The exit codes tell which step failed: 3 before the first commit was complete, 4 for the
    // append that is to be lost.
    if (!pack.Open(path, kKey) || !pack.Add("a", r6test::TextBytes(5000, 1)) || !pack.Commit()) _exit(3);
    if (!pack.Add("b", r6test::RandomBytes(3000, 2))) _exit(4);
    _exit(0);  // no destructor: killed before committing
  });
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Includes the 3000 bytes of "b", which no index names.
  uint64_t killedSize = FileSize(path);

  r6m::UpdatePack pack;
  ASSERT_TRUE(pack.Open(path, kKey));
  EXPECT_EQ(pack.Files(), 1u);
  EXPECT_EQ(pack.SizeOf("b"), -1);
  ASSERT_TRUE(pack.Add("c", r6test::RandomBytes(100, 3)));
  // Random bytes are stored raw, so the file grows by exactly 100, and from its killed size: the
  // dead bytes are neither reused nor cut off.
  EXPECT_EQ(FileSize(path), killedSize + 100);
  ASSERT_TRUE(pack.Commit());
  EXPECT_EQ(OracleContents(path),
            (Contents{{"a", r6test::TextBytes(5000, 1)}, {"c", r6test::RandomBytes(100, 3)}}));
}

// The file as a stop would leave it after each write step of a commit:
// part of the entries appended, all appended, part of the new index, the
// whole index but the old header, and the new header.
TEST(UpdatePackCrash, StopAfterAnyWriteStepLosesNothingCommitted) {
  r6test::TempDir dir;
  std::string path = dir / "u.vek";
  const Contents committed = {{"a", r6test::TextBytes(4000, 1)}, {"old/b", r6test::RandomBytes(2000, 2)}};
  const Contents pending = {{"c", r6test::RandomBytes(3000, 3)}, {"d", r6test::TextBytes(6000, 4)}};
  std::string base, appended, done;
  uint64_t baseSize = 0, appendedSize = 0;
  {
    r6m::UpdatePack pack;
    ASSERT_TRUE(pack.Open(path, kKey));
    for (const auto& [n, b] : committed) ASSERT_TRUE(pack.Add(n, b));
    ASSERT_TRUE(pack.Commit());
    // The three snapshots are read while the pack is open: after the first commit, after the
    // appends and after the second commit. The states below are cut and joined from them.
    base = r6test::ReadWholeFile(path);
    baseSize = base.size();
    for (const auto& [n, b] : pending) ASSERT_TRUE(pack.Add(n, b));
    appended = r6test::ReadWholeFile(path);
    appendedSize = appended.size();
    ASSERT_TRUE(pack.Commit());
    done = r6test::ReadWholeFile(path);
  }
  // The second commit must have appended something, or the half-written index below would be no
  // different from the appended entries.
  ASSERT_GT(done.size(), appendedSize);
  // Everything the second commit wrote except the header: the first 24 bytes still point at the
  // old index.
  std::string doneOldHeader = base.substr(0, 24) + done.substr(24);

  Contents all = committed;
  all.insert(pending.begin(), pending.end());
  struct State {
    std::string label;
    std::string file;
    Contents expected;
  };
  // The new entries count only in the last state, as the header is the one write that makes the
  // new index current.
  std::vector<State> states = {
      {"one byte appended", appended.substr(0, baseSize + 1), committed},
      {"entries half appended", appended.substr(0, baseSize + (appendedSize - baseSize) / 2), committed},
      {"entries appended", appended, committed},
      {"index half written", doneOldHeader.substr(0, appendedSize + (done.size() - appendedSize) / 2), committed},
      {"index written, header not", doneOldHeader, committed},
      {"header written", done, all},
  };
  for (const State& s : states) {
    SCOPED_TRACE(s.label);
    ASSERT_TRUE(r6test::WriteWholeFile(path, s.file));
    std::vector<std::string> names;
    // Asks for the pending names too, so an entry that shows up too early is caught.
    for (const auto& [n, b] : all) names.push_back(n);
    r6m::UpdatePack pack;
    ASSERT_TRUE(pack.Open(path, kKey));
    EXPECT_EQ(PackContents(pack, names), s.expected);
    // The pack goes on working: a new entry lands after the dead bytes.
    ASSERT_TRUE(pack.Add("new", r6test::TextBytes(900, 5)));
    ASSERT_TRUE(pack.Commit());
    Contents after = s.expected;
    after["new"] = r6test::TextBytes(900, 5);
    // The independent reader must also see no leftover of the lost entries, only what was expected
    // plus "new".
    EXPECT_EQ(OracleContents(path), after);
  }
}

// No entries: live is 24, so the limit is 2 * 24 + 8 MiB = 8,388,656 bytes.
TEST(UpdatePackCompaction, EmptyPackThresholdIsTwiceLivePlusEightMiB) {
  r6test::TempDir dir;
  std::string path = dir / "u.vek";
  {
    r6m::UpdatePack pack;
    ASSERT_TRUE(pack.Open(path, kKey));
  }
  // The size of a freshly made empty pack, which compaction must get back to.
  uint64_t emptySize = FileSize(path);
  // Exactly at the limit the file is left alone; one byte more, below, gets it rewritten on Open.
  Extend(path, 8388656);
  {
    r6m::UpdatePack pack;
    ASSERT_TRUE(pack.Open(path, kKey));
  }
  EXPECT_EQ(FileSize(path), 8388656u);
  Extend(path, 8388657);
  {
    r6m::UpdatePack pack;
    ASSERT_TRUE(pack.Open(path, kKey));
    EXPECT_EQ(pack.Files(), 0u);
  }
  EXPECT_EQ(FileSize(path), emptySize);
  EXPECT_TRUE(OracleContents(path).empty());
  // The compacted copy is built under this name, and none may be left over.
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

// Five entries of 1 MiB random bytes store exactly 5 MiB.
Contents FiveMiB() {
  Contents c;
  // A seed of its own for each entry makes mixed-up contents show.
  for (int i = 0; i < 5; ++i) c["big/" + std::to_string(i)] = r6test::RandomBytes(kMiB, 100 + i);
  return c;
}

std::string MakeFiveMiBPack(const r6test::TempDir& dir, uint64_t fileSize) {
  std::string path = dir / "u.vek";
  r6m::UpdatePack pack;
  EXPECT_TRUE(pack.Open(path, kKey));
  for (const auto& [n, b] : FiveMiB()) EXPECT_TRUE(pack.Add(n, b));
  EXPECT_TRUE(pack.Commit());
  // Guards the next step: truncate() to a smaller size would cut the pack instead of growing it.
  EXPECT_LT(FileSize(path), fileSize);
  // The pack is still open but has nothing pending, so its destructor leaves the hole at the end
  // of the file.
  Extend(path, fileSize);
  return path;
}

// Live is 24 bytes plus 5 MiB, so the limit is 2 * (24 + 5 MiB) + 8 MiB, which is 18 MiB and 48
// bytes: an 18 MiB file stays just under it and a 20 MiB file is over.
TEST(UpdatePackCompaction, TwentyMiBOverFiveLiveIsCompactedEighteenIsNot) {
  {
    r6test::TempDir dir;
    std::string path = MakeFiveMiBPack(dir, 18 * kMiB);
    r6m::UpdatePack pack;
    ASSERT_TRUE(pack.Open(path, kKey));
    EXPECT_EQ(FileSize(path), 18 * kMiB);
  }
  {
    r6test::TempDir dir;
    std::string path = MakeFiveMiBPack(dir, 20 * kMiB);
    r6m::UpdatePack pack;
    ASSERT_TRUE(pack.Open(path, kKey));
    // The 1024 bytes leave room for the header and the index of five entries.
    EXPECT_LT(FileSize(path), 5 * kMiB + 1024);
    EXPECT_EQ(pack.Files(), 5u);
    Bytes b;
    ASSERT_TRUE(pack.Read("big/3", b));
    EXPECT_EQ(b, FiveMiB()["big/3"]);
    // Still a working pack after the switch to the new file.
    ASSERT_TRUE(pack.Add("after", {1, 2, 3}));
    ASSERT_TRUE(pack.Commit());
    Contents want = FiveMiB();
    want["after"] = {1, 2, 3};
    EXPECT_EQ(OracleContents(path), want);
  }
}

TEST(UpdatePackCompaction, ReplacedContentIsGoneAfterCompaction) {
  r6test::TempDir dir;
  std::string path = dir / "u.vek";
  {
    r6m::UpdatePack pack;
    ASSERT_TRUE(pack.Open(path, kKey));
    ASSERT_TRUE(pack.Add("x", r6test::RandomBytes(kMiB, 1)));
    ASSERT_TRUE(pack.Add("gone", r6test::RandomBytes(kMiB, 3)));
    ASSERT_TRUE(pack.Commit());
    // The file now holds 3 MiB of content, of which only this 1 MiB is still live once "gone" is
    // removed.
    ASSERT_TRUE(pack.Add("x", r6test::RandomBytes(kMiB, 2)));
    pack.Remove("gone");
    ASSERT_TRUE(pack.Commit());
  }
  // Live is 1 MiB plus 24 bytes, so the limit lies 48 bytes above 10 MiB and 11 MiB is past it.
  Extend(path, 11 * kMiB);
  r6m::UpdatePack pack;
  ASSERT_TRUE(pack.Open(path, kKey));
  // Too small for a second 1 MiB entry, so neither the old "x" nor "gone" can still be in the
  // file.
  EXPECT_LT(FileSize(path), kMiB + 1024);
  EXPECT_EQ(OracleContents(path), (Contents{{"x", r6test::RandomBytes(kMiB, 2)}}));
}

// The compacted copy is cut by a file size limit: the process dies with
// SIGXFSZ in the middle of writing it. The pack must come through whole.
TEST(UpdatePackCompaction, StopDuringCompactionLosesNothing) {
  r6test::TempDir dir;
  std::string path = MakeFiveMiBPack(dir, 20 * kMiB);
  std::string before = r6test::ReadWholeFile(path);
  // The limits cut the copy within its first 24 bytes, partway through the entries, and close to
  // its end, as the full copy is a little longer than 5 MiB.
  for (uint64_t limit : {uint64_t{10}, 2 * kMiB + 7, 5 * kMiB}) {
    SCOPED_TRACE(limit);
    int status = InChild([&] {
      // Set in the child, so the test process keeps its own limit.
      rlimit lim{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
      setrlimit(RLIMIT_FSIZE, &lim);
      r6m::UpdatePack pack;
      pack.Open(path, kKey);
      // Reached only when the copy was never cut; the child then exits normally and the signal
      // check below fails.
      _exit(0);
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "the compaction was expected to be cut";
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    // Compared inside EXPECT_TRUE, so a mismatch does not print two 20 MiB strings.
    EXPECT_TRUE(r6test::ReadWholeFile(path) == before);
  }
  // Without the limit the compaction goes through, whatever the cut runs left beside the pack.
  r6m::UpdatePack pack;
  ASSERT_TRUE(pack.Open(path, kKey));
  EXPECT_LT(FileSize(path), 5 * kMiB + 1024);
  EXPECT_EQ(OracleContents(path), FiveMiB());
}

TEST(UpdatePackCompaction, FailedCompactionKeepsTheOldPackOpen) {
  r6test::TempDir dir;
  std::string path = dir / "u.vek";
  {
    r6m::UpdatePack pack;
    ASSERT_TRUE(pack.Open(path, kKey));
    // Left pending; the destructor commits it.
    ASSERT_TRUE(pack.Add("a", r6test::TextBytes(1000, 1)));
  }
  // Live is at most 1024 bytes, so the limit is barely above 8 MiB and Open will try to compact.
  Extend(path, 9 * kMiB);
  std::filesystem::create_directory(path + ".part");  // the new file cannot be made
  r6m::UpdatePack pack;
  // Failing to compact is no failure to open: the pack stays in use at its old size, dead bytes
  // included.
  EXPECT_TRUE(pack.Open(path, kKey));
  EXPECT_EQ(FileSize(path), 9 * kMiB);
  Bytes b;
  ASSERT_TRUE(pack.Read("a", b));
  EXPECT_EQ(b, r6test::TextBytes(1000, 1));
}

TEST(UpdatePackOpen, DamagedOrForeignFileBecomesAnEmptyPack) {
  std::string valid;
  {
    r6test::TempDir dir;
    r6m::UpdatePack pack;
    ASSERT_TRUE(pack.Open(dir / "u.vek", kKey));
    ASSERT_TRUE(pack.Add("a", r6test::TextBytes(3000, 1)));
    ASSERT_TRUE(pack.Commit());
    // The damaged cases below are made from this valid file.
    valid = r6test::ReadWholeFile(dir / "u.vek");
  }
  // What the old file held is lost: the log says why.
  r6test::TempDir logs;
  r6test::LogInto(logs.path());
  struct Case {
    const char* label;
    std::string file;
    uint64_t key;
    const char* why;
  };
  // The index is the last thing in the file, so dropping two bytes cuts it. The wrong key differs
  // in a single bit, and the file itself is intact.
  const Case cases[] = {
      {"foreign text", "this is a text file, not a pack, and it is long enough", kKey,
       "not a pack (no pack header)"},
      {"zero header", std::string(24, '\0') + valid.substr(24), kKey, "not a pack (no pack header)"},
      {"cut index", valid.substr(0, valid.size() - 2), kKey, "damaged: cut, its index lies at bytes "},
      {"wrong key", valid, kKey ^ 0x100, "not a pack under this key"},
      {"empty file", "", kKey, "not a pack (no pack header)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    r6test::TempDir dir;
    std::string path = dir / "u.vek";
    r6test::WriteWholeFile(path, c.file);
    r6m::UpdatePack pack;
    // Open succeeds even so: it puts an empty pack in place of the refused file, made under the
    // key it was given, which is why the reader below uses c.key.
    ASSERT_TRUE(pack.Open(path, c.key));
    EXPECT_EQ(pack.Files(), 0u);
    // Each round has its own folder, so the path in the line ties it to this case.
    EXPECT_EQ(r6test::LoggedLines("update pack " + path + " is refused (" + c.why), 1);
    std::vector<r6test::OracleRecord> records;
    EXPECT_TRUE(r6test::OracleRead(path, c.key, records));
    EXPECT_TRUE(records.empty());
  }
}

TEST(UpdatePackThreads, ConcurrentAddsReadsRemovesAndCommits) {
  r6test::TempDir dir;
  std::string path = dir / "u.vek";
  r6m::UpdatePack pack;
  ASSERT_TRUE(pack.Open(path, kKey));
  ASSERT_TRUE(pack.Add("shared", r6test::TextBytes(2000, 0)));
  constexpr int kThreads = 6, kPerThread = 40;
  // The threads only count what goes wrong; the sum is checked once all have joined.
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        std::string name = "t" + std::to_string(t) + "/" + std::to_string(i);
        // Content follows from the thread and the step alone, so it can be rebuilt for the check
        // at the end. Odd steps give text, which gets compressed, and even ones random bytes,
        // which stay raw.
        Bytes content = (i % 2) ? r6test::TextBytes(500 + i, t * 1000 + i) : r6test::RandomBytes(50 + i, t * 1000 + i);
        if (!pack.Add(name, content)) ++failures;
        Bytes back;
        if (!pack.Read(name, back) || back != content) ++failures;
        if (!pack.Read("shared", back) || back != r6test::TextBytes(2000, 0)) ++failures;
        if (pack.SizeOf(name) != static_cast<int64_t>(content.size())) ++failures;
        if (!pack.IsOpen()) ++failures;
        if (i % 3 == 0) pack.Remove(name);
        // Commits at steps 9, 19, 29 and 39, while other threads may be adding, reading and
        // removing.
        if (i % 10 == 9 && !pack.Commit()) ++failures;
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(failures.load(), 0);
  ASSERT_TRUE(pack.Commit());
  Contents got = OracleContents(path);
  // Steps 0, 3, up to 39 are removed again, (40 + 2) / 3 = 14 in each thread, which leaves 26.
  // With "shared" that makes 1 + 6 * 26 = 157 entries.
  EXPECT_EQ(got.size(), 1u + kThreads * (kPerThread - (kPerThread + 2) / 3));
  // Step 5 is no multiple of 3, so it was kept; being odd it is text, with length 500 + 5 and seed
  // 2 * 1000 + 5.
  EXPECT_EQ(got["t2/5"], r6test::TextBytes(505, 2005));
}

TEST(UpdatePackGlobals, ProcessWideInstanceAndDownloadRoot) {
  // Both calls must give the same object, as callers share state through it.
  EXPECT_EQ(&r6m::Updates(), &r6m::Updates());
  EXPECT_EQ(&r6m::DownloadRoot(), &r6m::DownloadRoot());
  r6m::SetDownloadRoot("/somewhere/data");
  EXPECT_EQ(r6m::DownloadRoot(), "/somewhere/data");
  // Also clears the process-wide folder, so that later tests do not see it.
  r6m::SetDownloadRoot("");
  EXPECT_TRUE(r6m::DownloadRoot().empty());
}

}  // namespace
