/*
 * Mounts folders of packs into a PackSet and checks which files are accepted, which pack wins when
 * a name occurs twice, how names are matched and what Read leaves in the caller's buffer. The
 * packs come from PackWriter, and damaged ones are made by changing the bytes of a finished file.
 * Mount returns the number of distinct names in the set after the call, neither the number of
 * packs nor that of newly added names, and the expected counts rest on this.
 */
#include "data/pack_set.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <thread>

#include "data/pack_writer.h"
#include "tests/base/log_capture.h"
#include "tests/data/pack_oracle.h"
#include "tests/support/temp_dir.h"

namespace {

using r6test::Bytes;

constexpr uint64_t kKey = 0x3C6EF372FE94F82Bull;

// A failed ASSERT leaves this helper but not the calling test, which then goes on without a
// complete pack.
void WritePack(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files,
               uint64_t key = kKey) {
  r6m::PackWriter w;
  std::string error;
  ASSERT_TRUE(w.Open(path, key, error));
  for (const auto& [name, text] : files) ASSERT_TRUE(w.Add(name, r6test::ToBytes(text), error));
  ASSERT_TRUE(w.Finish(error));
}

// The marker text keeps a failed read apart from an empty entry, which gives an empty string.
std::string ReadText(const r6m::PackSet& set, const std::string& name) {
  Bytes b;
  if (!set.Read(name, b)) return "<absent>";
  return std::string(b.begin(), b.end());
}

// A refused pack is named in the log with the reason; the others still mount,
// and a FIFO named like a pack does not stop the mount.
TEST(PackSetMount, RefusedPacksAreLoggedWithTheirReason) {
  r6test::TempDir dir, logs;
  r6test::LogInto(logs.path());
  std::filesystem::create_directories(dir / "packs");
  WritePack(dir / "packs/good.vek", {{"a.txt", "a"}});
  WritePack(dir / "packs/other-key.vek", {{"b.txt", "b"}}, kKey ^ 0x5555);
  // This pack lies outside the mounted folder, as it serves only as the source for the cut copy.
  WritePack(dir / "whole.vek", {{"c.txt", std::string(5000, 'c')}});
  const std::string whole = r6test::ReadWholeFile(dir / "whole.vek");
  // The index is at the end of the file, so losing three bytes damages it while the header still
  // opens under the key. That is why the reason is "damaged" and not a wrong key.
  ASSERT_TRUE(r6test::WriteWholeFile(dir / "packs/cut.vek", whole.substr(0, whole.size() - 3)));
  ASSERT_TRUE(r6test::WriteWholeFile(dir / "packs/text.vek", "plain text, no pack"));
  // Opening a FIFO for reading normally blocks until a writer appears, so a mount that simply
  // opened it would hang this test.
  ASSERT_EQ(mkfifo((dir / "packs/fifo.vek").c_str(), 0600), 0);
  r6m::PackSet set;
  EXPECT_EQ(set.Mount(dir / "packs", kKey), 1u);
  EXPECT_EQ(r6test::LoggedLines("pack cut.vek refused: damaged: cut, its index lies at bytes "), 1);
  EXPECT_EQ(r6test::LoggedLines("pack other-key.vek refused: not a pack under this key"), 1);
  EXPECT_EQ(r6test::LoggedLines("pack text.vek refused: not a pack (no pack header)"), 1);
  EXPECT_EQ(r6test::LoggedLines("pack fifo.vek refused: not a regular file"), 1);
  EXPECT_EQ(r6test::LoggedLines("pack good.vek"), 0);
}

TEST(PackSetPrecedence, LaterFileNameInByteOrderWins) {
  r6test::TempDir dir;
  WritePack(dir / "10.vek", {{"a.txt", "from 10"}, {"only10.txt", "10"}});
  WritePack(dir / "9.vek", {{"a.txt", "from 9"}});
  WritePack(dir / "B.vek", {{"b.txt", "from B"}});
  WritePack(dir / "a.vek", {{"b.txt", "from a"}});
  r6m::PackSet set;
  // Four packs give three names: a.txt and b.txt each occur twice and count once.
  EXPECT_EQ(set.Mount(dir.path(), kKey), 3u);
  EXPECT_EQ(ReadText(set, "a.txt"), "from 9");  // "9" sorts after "10"
  EXPECT_EQ(ReadText(set, "b.txt"), "from a");  // upper case sorts before lower case
  EXPECT_EQ(ReadText(set, "only10.txt"), "10");
}

TEST(PackSetMount, OnlyLowerCaseVekFilesWithANameAreMounted) {
  // Each pack holds a name of its own, so the Has checks below tell exactly which files were
  // mounted.
  r6test::TempDir dir;
  WritePack(dir / "x.VEK", {{"upper.txt", "x"}});
  WritePack(dir / ".vek", {{"bare.txt", "x"}});
  WritePack(dir / "data.vek.bak", {{"bak.txt", "x"}});
  WritePack(dir / "v.vek", {{"v.txt", "v"}});
  r6m::PackSet set;
  EXPECT_EQ(set.Mount(dir.path(), kKey), 1u);
  EXPECT_TRUE(set.Has("v.txt"));
  EXPECT_FALSE(set.Has("upper.txt"));
  EXPECT_FALSE(set.Has("bare.txt"));
  EXPECT_FALSE(set.Has("bak.txt"));
}

TEST(PackSetNames, LookupsAreNormalizedAndListIsAPlainSortedPrefixTest) {
  r6test::TempDir dir;
  WritePack(dir / "p.vek", {{"UI\\Icons\\A.PNG", "icon"},
                            {"ui/a/x.png", "x"},
                            {"ui/abc.png", "abc"},
                            {"ui/b.png", "b"},
                            {"sound/s.wav", "s"}});
  r6m::PackSet set;
  ASSERT_EQ(set.Mount(dir.path(), kKey), 5u);
  EXPECT_EQ(ReadText(set, "UI\\Icons\\A.PNG"), "icon");
  EXPECT_EQ(ReadText(set, "ui/icons/a.png"), "icon");
  EXPECT_EQ(ReadText(set, "Ui/ICONS\\a.png"), "icon");
  EXPECT_EQ(ReadText(set, "ui//icons/a.png"), "<absent>");  // separators are not merged
  EXPECT_EQ(set.SizeOf("UI/ICONS/A.PNG"), 4);
  // The prefix is compared as text and not as a folder, so "ui/a" matches both ui/a/x.png and
  // ui/abc.png. The slash sorts before "b", which gives this order.
  EXPECT_EQ(set.List("ui/a"), (std::vector<std::string>{"ui/a/x.png", "ui/abc.png"}));
  EXPECT_EQ(set.List("UI\\A"), (std::vector<std::string>{"ui/a/x.png", "ui/abc.png"}));
  EXPECT_EQ(set.List(""), (std::vector<std::string>{"sound/s.wav", "ui/a/x.png", "ui/abc.png", "ui/b.png",
                                                    "ui/icons/a.png"}));
  EXPECT_TRUE(set.List("zzz").empty());
}

TEST(PackSetEmpty, BeforeMountAndForMissingFolders) {
  r6m::PackSet set;
  Bytes b{7};
  EXPECT_FALSE(set.Has("a"));
  // An absent name gives -1, which keeps it distinct from an empty file of size 0.
  EXPECT_EQ(set.SizeOf("a"), -1);
  EXPECT_EQ(set.Files(), 0u);
  EXPECT_TRUE(set.List("").empty());
  EXPECT_FALSE(set.Read("a", b));
  EXPECT_EQ(b, Bytes{7});

  r6test::TempDir dir;
  EXPECT_EQ(set.Mount(dir / "no-such-folder", kKey), 0u);
  EXPECT_EQ(set.SizeOf("a"), -1);
}

TEST(PackSetMount, DamagedForeignAndWrongKeyFilesAreLeftOut) {
  r6test::TempDir dir;
  // The packs other-key.vek and truncated.vek sort after good.vek and also hold shared.txt. If
  // either were accepted by mistake, its text would replace "good".
  WritePack(dir / "good.vek", {{"good.txt", "good"}, {"shared.txt", "good"}});
  WritePack(dir / "other-key.vek", {{"shared.txt", "other key"}}, kKey + 1);
  WritePack(dir / "truncated.vek", {{"shared.txt", "truncated"}});
  std::string whole = r6test::ReadWholeFile(dir / "truncated.vek");
  r6test::WriteWholeFile(dir / "truncated.vek", whole.substr(0, whole.size() - 3));
  r6test::WriteWholeFile(dir / "text.vek", "just some text that is long enough to have a header");
  // Four bytes are fewer than the 24 of a header.
  r6test::WriteWholeFile(dir / "tiny.vek", "VEKK");
  r6test::WriteWholeFile(dir / "zero.vek", std::string(100, '\0'));
  std::filesystem::create_directory(dir / "folder.vek");
  WritePack(dir / "empty.vek", {});

  r6m::PackSet set;
  // The two names are those of good.vek; a pack without entries adds nothing to the count.
  EXPECT_EQ(set.Mount(dir.path(), kKey), 2u);
  EXPECT_EQ(ReadText(set, "shared.txt"), "good");
  EXPECT_EQ(ReadText(set, "good.txt"), "good");
}

TEST(PackSetRead, DamagedEntryFailsAloneAndBytesStayUntouched) {
  r6test::TempDir dir;
  r6m::PackWriter w;
  std::string error;
  ASSERT_TRUE(w.Open(dir / "p.vek", kKey, error));
  ASSERT_TRUE(w.Add("first.txt", r6test::TextBytes(5000, 1), error));
  // Stored() before the second Add is the position where that entry's bytes will begin.
  uint64_t secondAt = w.Stored();
  ASSERT_TRUE(w.Add("second.txt", r6test::TextBytes(5000, 2), error));
  ASSERT_TRUE(w.Finish(error));
  std::string file = r6test::ReadWholeFile(dir / "p.vek");
  // Changing one stored byte changes one byte of the compressed stream after unscrambling, so
  // second.txt no longer inflates while its neighbour is unaffected.
  file[secondAt + 20] ^= 0x55;
  r6test::WriteWholeFile(dir / "p.vek", file);

  r6m::PackSet set;
  // Mounting still counts both names; the damage shows up when the entry is read.
  ASSERT_EQ(set.Mount(dir.path(), kKey), 2u);
  Bytes b{42};
  EXPECT_FALSE(set.Read("second.txt", b));
  // A name that exists but fails to read empties the buffer, whereas an absent name, tested below,
  // leaves it as it was.
  EXPECT_TRUE(b.empty());
  EXPECT_TRUE(set.Read("first.txt", b));
  EXPECT_EQ(b, r6test::TextBytes(5000, 1));
  b = {42};
  EXPECT_FALSE(set.Read("missing.txt", b));
  EXPECT_EQ(b, Bytes{42});
}

TEST(PackSetMount, SecondMountAddsUnderTheSameKeyAndRefusesAnother) {
  r6test::TempDir one, two, three;
  WritePack(one / "a.vek", {{"a.txt", "one"}, {"keep.txt", "one"}});
  WritePack(two / "a.vek", {{"a.txt", "two"}, {"new.txt", "two"}});
  WritePack(three / "a.vek", {{"other.txt", "three"}}, kKey + 1);
  r6m::PackSet set;
  EXPECT_EQ(set.Mount(one.path(), kKey), 2u);
  // The total is a.txt, keep.txt and new.txt. Of the two a.txt entries the one from the later
  // mount wins, even though both packs have the same file name.
  EXPECT_EQ(set.Mount(two.path(), kKey), 3u);
  EXPECT_EQ(ReadText(set, "a.txt"), "two");
  EXPECT_EQ(ReadText(set, "keep.txt"), "one");
  EXPECT_EQ(ReadText(set, "new.txt"), "two");
  // The pack is valid under this key, but the set already holds packs under another one. The call
  // adds nothing and returns the old total.
  EXPECT_EQ(set.Mount(three.path(), kKey + 1), 3u);
  EXPECT_FALSE(set.Has("other.txt"));
}

TEST(PackSetRead, ManyThreadsReadingOnePackAndSeveralPacks) {
  r6test::TempDir dir;
  std::vector<Bytes> content;
  for (int p = 0; p < 3; ++p) {
    r6m::PackWriter w;
    std::string error;
    ASSERT_TRUE(w.Open(dir / ("p" + std::to_string(p) + ".vek"), kKey, error));
    for (int i = 0; i < 20; ++i) {
      // Text and random bytes alternate, so compressed and raw entries are both read concurrently.
      // An entry's index in content is also the number in its name, which lets the threads find
      // the expected bytes.
      content.push_back(i % 2 ? r6test::TextBytes(3000 + i, p * 100 + i) : r6test::RandomBytes(500 + i, p * 100 + i));
      ASSERT_TRUE(w.Add("f" + std::to_string(content.size() - 1), content.back(), error));
    }
    ASSERT_TRUE(w.Finish(error));
  }
  r6m::PackSet set;
  ASSERT_EQ(set.Mount(dir.path(), kKey), content.size());
  std::vector<std::thread> threads;
  // Each thread counts in its own element, so no lock is needed, and the results are checked after
  // the join.
  std::vector<int> failures(8, 0);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 10; ++round)
        for (size_t i = 0; i < content.size(); ++i) {
          // 7 and 60 share no factor, so each round visits every entry once in a scattered order.
          // Thread 1, for example, reads 1, 8, 15 and so on, while thread 2 starts at 2.
          size_t k = (i * 7 + static_cast<size_t>(t)) % content.size();
          Bytes b;
          if (!set.Read("f" + std::to_string(k), b) || b != content[k]) ++failures[t];
        }
    });
  }
  for (auto& th : threads) th.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(failures[t], 0) << "thread " << t;
}

// Two calls must return the same object, so packs mounted through one are visible through the
// other.
TEST(AppPacks, IsOneProcessWideSet) { EXPECT_EQ(&r6m::AppPacks(), &r6m::AppPacks()); }

}  // namespace
