/*
 * Runs Patcher against a local HTTP server and checks what it fetches, keeps, refuses and deletes.
 * A typical test builds a signed tree, runs a Patcher to its end, then compares the error text,
 * the counters, the server's request counts and the files held with what was built. State carries
 * over between runs through the download folder and the update pack, so a second run in a test
 * shows what the first one recorded. Request counts add up until server.Reset(), which comes
 * before a run that is to be counted by itself.
 */
#include <sys/resource.h>
#include <sys/stat.h>
#include <zlib.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "data/patcher/patcher.h"
#include "data/update_pack.h"
#include "tests/data/patcher/disk_full.h"
#include "tests/data/patcher/patch_fixture.h"
#include "tests/support/wait_until.h"

namespace {

using r6m::Patcher;
using r6test::TreeFile;

using r6test::FileSizeLimit;
using r6test::NoiseBytes;

const char kRunNotSigned[] = "the server's patch manifest is not signed by Halvorinde: not taken";

class PatchRun : public r6test::PatchFixture {
 protected:
  // Every file the run itself must bring is held with its original bytes.
  void ExpectAllHeld() {
    // tree.files is the list last given to Build, so after a rebuild this compares with the new
    // content.
    for (const TreeFile& f : tree.files) {
      if (f.onDemand) continue;
      EXPECT_EQ(Held(f.name), Plain(f.name)) << f.name;
    }
  }
  bool WaitWant(Patcher& p, const std::string& prefix) {
    // Each poll calls Want again, so the request counts also prove that repeated asking starts no
    // second fetch.
    return r6test::WaitUntil([&] { return p.Want(prefix); });
  }
};

TEST_F(PatchRun, FirstRunFetchesEverythingAndTheSecondNothing) {
  Build(r6test::StandardFiles());
  Patcher p;
  ASSERT_EQ(RunToEnd(p), Patcher::kDone) << p.Error();
  EXPECT_TRUE(p.taken);
  ExpectAllHeld();
  // StandardFiles has eight files and two are on demand, which leaves six for the run.
  EXPECT_EQ(p.filesDone.load(), 6);
  EXPECT_EQ(p.filesTotal.load(), 6);
  EXPECT_EQ(p.tablesToCheck.load(), 1) << "text/item.txt";
  EXPECT_EQ(p.tablesChecked.load(), 1);
  EXPECT_EQ(p.bytesDone.load(), p.bytesTotal.load());
  // Music stays loose; everything else lives in the update pack only.
  EXPECT_TRUE(Loose("bgm/song.mp3"));
  EXPECT_EQ(r6m::Updates().SizeOf("bgm/song.mp3"), -1);
  EXPECT_FALSE(Loose("data/a.bin"));
  EXPECT_EQ(Held("maps/water/w1.txt"), "<none>");
  EXPECT_TRUE(PartFiles().empty());
  // Build was given no serial, and a manifest without one is stored as 0.
  EXPECT_EQ(r6test::ReadWholeFile(root + "/manifest.serial"), "0\n");
  EXPECT_TRUE(Loose("manifest.local"));

  r6test::ServerStats s = server.Stats();
  EXPECT_EQ(s.count["data/b.bin.gz"], 1);
  EXPECT_EQ(s.count["odd name+plus.txt"], 1);
  EXPECT_EQ(s.count["maps/water/w1.txt"], 0);
  EXPECT_EQ(s.total, 7);

  server.Reset();
  Patcher again;
  ASSERT_EQ(RunToEnd(again), Patcher::kDone) << again.Error();
  EXPECT_EQ(server.Stats().total, 1);  // the manifest only
  EXPECT_EQ(again.filesTotal.load(), 0);
  ExpectAllHeld();
}

TEST_F(PatchRun, NewerSerialFetchesOnlyWhatChangedAndAnOlderOneIsRefused) {
  Build(r6test::StandardFiles(), 5);
  Patcher p;
  ASSERT_EQ(RunToEnd(p), Patcher::kDone) << p.Error();

  std::vector<TreeFile> files = r6test::StandardFiles();
  files[0].seed = 100;  // text/item.txt
  files[2].seed = 101;  // data/b.bin
  Build(files, 6);
  server.Reset();
  ASSERT_EQ(RunToEnd(p), Patcher::kDone) << p.Error();
  r6test::ServerStats s = server.Stats();
  EXPECT_EQ(s.total, 3);
  EXPECT_EQ(s.count["text/item.txt"], 1);
  EXPECT_EQ(s.count["data/b.bin.gz"], 1);
  ExpectAllHeld();

  // Same files and a trusted key; only the serial goes back from 6 to 4, so the refusal can come
  // from the serial alone.
  Build(files, 4);
  EXPECT_EQ(RunToEnd(p), Patcher::kFailed);
  EXPECT_EQ(p.Error(), "the server's patch manifest is older than the one this device already has: not taken");
  EXPECT_FALSE(p.taken);
  // With the manifest refused, Want answers true although the folder was never fetched, so a
  // caller does not wait for a run that took nothing.
  EXPECT_TRUE(p.Want("maps/water/"));
  EXPECT_EQ(r6test::ReadWholeFile(root + "/manifest.serial"), "6\n");
}

TEST_F(PatchRun, ManifestsThatAreNotTheServersAreRefused) {
  Build(r6test::StandardFiles());
  const std::string manifest = serverRoot + "/manifest2.txt";
  const std::string good = r6test::ReadWholeFile(manifest);
  std::string tampered = good;
  // Flips one bit near the end and keeps the length, so the text still has the form of a signed
  // manifest.
  tampered[tampered.size() - 3] ^= 1;
  r6m::ManifestKey stranger{};
  stranger[0] = 1;
  struct Case {
    std::string served;  // empty: no manifest on the server
    bool strangeKey;
    std::string error;
  };
  // The third case swaps the first line for the plain header "r6patch 2", the form SetPackaged
  // uses for the packaged manifest: from a server it is refused.
  const Case cases[] = {
      {tampered, false, kRunNotSigned},
      {good, true, kRunNotSigned},
      {"r6patch 2\n" + good.substr(good.find('\n') + 1), false,
       "the server's manifest2.txt is not a signed patch manifest"},
      {"", false, "HTTP 404 for " + server.Url("manifest2.txt")},
  };
  r6m::ManifestKey trusted{};
  // Build keeps the key to itself, so the tree is built once more to get it for the cases below.
  ASSERT_TRUE(r6test::BuildTree(tree, trusted));
  for (const Case& c : cases) {
    if (c.served.empty()) {
      std::filesystem::remove(manifest);
    } else {
      ASSERT_TRUE(r6test::WriteWholeFile(manifest, c.served));
    }
    r6m::SetManifestKeys({c.strangeKey ? stranger : trusted});
    Patcher p;
    EXPECT_EQ(RunToEnd(p), Patcher::kFailed);
    EXPECT_EQ(p.Error(), c.error);
    EXPECT_FALSE(p.taken);
    // A refused manifest must leave no serial, or it would decide which later manifests count as
    // older.
    EXPECT_FALSE(std::filesystem::exists(root + "/manifest.serial"));
    EXPECT_EQ(server.Stats().total, 1) << "nothing but the manifest was asked for";
    server.Reset();
  }
}

TEST_F(PatchRun, DamagedTransfersAreTriedThreeTimesThenRefused) {
  struct Case {
    TreeFile file;
    std::string path;  // as requested
  };
  std::vector<Case> cases;
  cases.push_back({r6test::MakeFile("data/wrong.bin", 3000, 1), "data/wrong.bin"});
  cases.back().file.wrongHash = true;
  cases.push_back({r6test::MakeFile("data/long.bin", 3000, 2), "data/long.bin"});
  cases.back().file.extra = 200000;  // more bytes than the manifest names
  cases.push_back({r6test::MakeFile("data/bomb.bin", 3000, 3), "data/bomb.bin.gz"});
  cases.back().file.gzip = true;
  cases.back().file.extra = 20 << 20;  // inflates far past its size
  for (const Case& c : cases) {
    // Each case is the only file in its tree, so the one failure and the three requests belong to
    // it. No serial is given, so the rebuilt tree is not older than the one before.
    Build({c.file});
    server.Reset();
    Patcher p;
    EXPECT_EQ(RunToEnd(p), Patcher::kFailed) << c.file.name;
    EXPECT_EQ(p.Error(), c.file.name + " arrived damaged");
    EXPECT_TRUE(p.taken);
    EXPECT_EQ(Requests(c.path), 3) << c.file.name;
    EXPECT_EQ(Held(c.file.name), "<none>");
    EXPECT_TRUE(PartFiles().empty());
    EXPECT_EQ(p.bytesDone.load(), 0) << "bytes of failed attempts are taken back";
    // The run failed after taking the manifest: requests wait for the
    // patch screen to restart it.
    EXPECT_FALSE(p.Want("maps/"));
  }
}

TEST_F(PatchRun, CutConnectionLeavesNoHalfFileAndTheNextRunCompletes) {
  std::vector<TreeFile> files = r6test::StandardFiles();
  Build(files);
  // The manifest has to fit below the cut, or the run would fail before it reaches any file.
  ASSERT_LT(r6test::ReadWholeFile(serverRoot + "/manifest2.txt").size(), 4000u);
  Patcher p;
  ASSERT_EQ(RunToEnd(p, server.Url("~cut=4000/")), Patcher::kFailed);
  EXPECT_NE(p.Error().find(" broke off"), std::string::npos) << p.Error();
  EXPECT_TRUE(PartFiles().empty());
  for (const TreeFile& f : files) {
    // Files finished before the break may be held, but only whole; which ones depends on timing.
    std::string held = Held(f.name);
    if (held != "<none>") {
      EXPECT_EQ(held, Plain(f.name)) << f.name;
    }
  }
  ASSERT_EQ(RunToEnd(p), Patcher::kDone) << p.Error();
  ExpectAllHeld();
}

TEST_F(PatchRun, StopDuringThePoolEndsPromptlyWithStopped) {
  std::vector<TreeFile> files;
  for (int i = 0; i < 20; ++i) files.push_back(r6test::MakeFile("data/big" + std::to_string(i) + ".bin", 400000, i));
  // This ten-byte file normally ends long before the 400000-byte ones, so filesDone passes 0 while
  // the pool is still busy.
  files.push_back(r6test::MakeFile("data/aaa.bin", 10, 99));
  Build(files);
  Patcher p;
  p.Start(server.Url("~drip=16384:40/"), root);
  ASSERT_TRUE(r6test::WaitUntil([&] { return p.filesDone.load() > 0; }));
  auto start = std::chrono::steady_clock::now();
  p.Stop();
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(took, 1.0);
  EXPECT_EQ(p.state.load(), Patcher::kFailed);
  EXPECT_EQ(p.Error(), "stopped");
  EXPECT_TRUE(PartFiles().empty());
  // Files completed before the stop stay recorded and held, whichever they
  // were: on a loaded machine a big one may end before the small one.
  r6m::Manifest local;
  ASSERT_TRUE(r6m::ParseManifest(r6test::ReadWholeFile(root + "/manifest.local"), local));
  EXPECT_GE(static_cast<int32_t>(local.size()), p.filesDone.load());
  for (const auto& named : local) EXPECT_EQ(Held(named.first), Plain(named.first)) << named.first;
}

TEST_F(PatchRun, NeverMoreThan16TransfersAtOnce) {
  std::vector<TreeFile> files;
  for (int i = 0; i < 60; ++i) files.push_back(r6test::MakeFile("many/f" + std::to_string(i), 2000, i));
  Build(files);
  Patcher p;
  // The delay keeps requests open long enough to overlap. With 60 files waiting, the pool's limit
  // and not the number of files sets the peak.
  ASSERT_EQ(RunToEnd(p, server.Url("~delay=300/")), Patcher::kDone) << p.Error();
  int most = server.Stats().maxActive;
  EXPECT_LE(most, 16);
  EXPECT_GE(most, 8) << "the transfers overlap";
  ExpectAllHeld();

  // One file to fetch starts no extra transfer.
  Build({r6test::MakeFile("one/file", 2000, 1)});
  server.Reset();
  ASSERT_EQ(RunToEnd(p, server.Url("~delay=150/")), Patcher::kDone) << p.Error();
  // The manifest is fetched to its end before the file is asked for, so even these two do not
  // overlap.
  EXPECT_EQ(server.Stats().maxActive, 1);
}

TEST_F(PatchRun, WantFetchesOnDemandFoldersOnce) {
  Build(r6test::StandardFiles());
  Patcher p;
  ASSERT_EQ(RunToEnd(p), Patcher::kDone) << p.Error();
  EXPECT_FALSE(p.Want("maps/water/"));
  ASSERT_TRUE(WaitWant(p, "maps/water/"));
  EXPECT_EQ(Held("maps/water/w1.txt"), Plain("maps/water/w1.txt"));
  EXPECT_EQ(Held("maps/water/w2.txt"), Plain("maps/water/w2.txt"));
  EXPECT_TRUE(p.Want("maps/water/"));
  // A prefix that matches no file has nothing to fetch and so becomes true.
  EXPECT_TRUE(WaitWant(p, "maps/nothing/"));
  r6test::ServerStats s = server.Stats();
  EXPECT_EQ(s.count["maps/water/w1.txt"], 1);
  EXPECT_EQ(s.count["maps/water/w2.txt.gz"], 1);
  EXPECT_EQ(p.state.load(), Patcher::kDone);
  // The local manifest now records them: the next run fetches nothing.
  server.Reset();
  ASSERT_EQ(RunToEnd(p), Patcher::kDone);
  EXPECT_EQ(server.Stats().total, 1);
}

TEST_F(PatchRun, CriticalTableEditedOnTheDeviceIsFetchedAgain) {
  Build(r6test::StandardFiles());
  Patcher p;
  ASSERT_EQ(RunToEnd(p), Patcher::kDone) << p.Error();
  for (const char* name : {"text/item.txt", "data/a.bin"}) {
    std::string edited = Plain(name);
    // The length stays the same, so size alone cannot give the edit away.
    edited[10] ^= 0x55;
    ASSERT_TRUE(r6m::Updates().Add(name, std::vector<uint8_t>(edited.begin(), edited.end())));
  }
  ASSERT_TRUE(r6m::Updates().Commit());
  server.Reset();
  ASSERT_EQ(RunToEnd(p), Patcher::kDone) << p.Error();
  EXPECT_EQ(Requests("text/item.txt"), 1);
  EXPECT_EQ(Requests("data/a.bin"), 0) << "only critical files are proven by their bytes";
  EXPECT_EQ(Held("text/item.txt"), Plain("text/item.txt"));
}

TEST_F(PatchRun, StartResetsTheCounters) {
  std::vector<TreeFile> files = r6test::StandardFiles();
  files.push_back(r6test::MakeFile("text/skills.txt", 300, 9));
  files.push_back(r6test::MakeFile("text/sub/deep.txt", 300, 10));  // not a table
  Build(files);
  Patcher p;
  ASSERT_EQ(RunToEnd(p), Patcher::kDone) << p.Error();
  EXPECT_EQ(p.tablesToCheck.load(), 2);
  EXPECT_EQ(p.tablesChecked.load(), 2);
  // a run whose manifest has not arrived yet shows nothing checked
  p.Start(server.Url("~delay=3000/"), root);
  // The same Patcher is reused, so without the reset the counters below would still show the last
  // run's 2 tables and 8 files.
  EXPECT_EQ(p.state.load(), Patcher::kChecking);
  EXPECT_EQ(p.tablesToCheck.load(), 0);
  EXPECT_EQ(p.tablesChecked.load(), 0);
  EXPECT_EQ(p.filesTotal.load(), 0);
  EXPECT_FALSE(p.Want("maps/water/")) << "asked, not yet on the device";
  p.Stop();
}

// Transfer sizes come from the manifest as written: a negative one adds
// nothing and huge ones stop the total at the largest value.
TEST_F(PatchRun, ListedTransferSizesNeitherWrapNorSubtract) {
  struct Case {
    const char* what;
    std::string listedA, listedB;
    int64_t total;
  };
  // Two of these add up past INT64_MAX, which plain int64_t addition cannot hold; the total has to
  // stop at INT64_MAX.
  const std::string nearMax = std::to_string(INT64_MAX - 1000);
  const Case cases[] = {
      {"two near the maximum", nearMax, nearMax, INT64_MAX},
      {"the maximum and one byte more", std::to_string(INT64_MAX), "1", INT64_MAX},
      {"one negative", "-5000", "", 200},
  };
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // fresh names each run, so nothing is already held
    const std::string n = std::to_string(++run);
    std::vector<TreeFile> files = {r6test::MakeFile("data/a" + n + ".bin", 100, 1),
                                   r6test::MakeFile("data/b" + n + ".bin", 200, 2)};
    // An empty string lists the real size. In the last case -5000 counts as 0 and data/b3.bin adds
    // its 200 bytes, so the total is 200, not -4800.
    files[0].listedPacked = c.listedA;
    files[1].listedPacked = c.listedB;
    Build(files);
    Patcher p;
    // The result is ignored: only the totals taken from the manifest matter here, not whether the
    // transfers fit them.
    RunToEnd(p);
    EXPECT_EQ(p.filesTotal.load(), 2);
    EXPECT_EQ(p.bytesTotal.load(), c.total);
  }
}

TEST_F(PatchRun, LocalEntryWithoutHashKeepsItsCopyAndGainsTheHash) {
  Build(r6test::StandardFiles());
  Patcher p;
  ASSERT_EQ(RunToEnd(p), Patcher::kDone) << p.Error();
  const std::string path = root + "/manifest.local";
  std::string text = r6test::ReadWholeFile(path);
  size_t line = text.find("\tdata/a.bin\n");
  ASSERT_NE(line, std::string::npos);
  // Goes back from the name to the start of its line, where the 64 hash digits stand; the header
  // line guarantees a newline before it.
  size_t start = text.rfind('\n', line) + 1;
  std::string hash = text.substr(start, 64);
  text.replace(start, 64, "-");
  ASSERT_TRUE(r6test::WriteWholeFile(path, text));
  server.Reset();
  ASSERT_EQ(RunToEnd(p), Patcher::kDone) << p.Error();
  EXPECT_EQ(server.Stats().total, 1);
  EXPECT_NE(r6test::ReadWholeFile(path).find(hash + "\t"), std::string::npos);
}

// The local manifest is not signed: its names never reach outside the folder.
TEST_F(PatchRun, UnsafeLocalNamesTouchNothingOutsideTheDownloadFolder) {
  Build(r6test::StandardFiles());
  const std::string victim = tmp / "victim.txt";
  ASSERT_TRUE(r6test::WriteWholeFile(victim, "hello"));
  std::filesystem::create_directories(root);
  // Both entries carry the victim's real CRC and length, so nothing but the name tells them from a
  // proper record. With root at tmp/downloads, ../victim.txt leads to the victim; the second entry
  // names it by its full path.
  char crc[16];
  std::snprintf(crc, sizeof crc, "%08lx", crc32(0, reinterpret_cast<const Bytef*>("hello"), 5));
  std::string line = std::string("-\t") + crc + "\t5\t5\t-\t";
  ASSERT_TRUE(r6test::WriteWholeFile(root + "/manifest.local",
                                     "r6patch 2 local\n" + line + "../victim.txt\n" + line + victim + "\n"));
  Patcher p;
  ASSERT_EQ(RunToEnd(p), Patcher::kDone) << p.Error();
  EXPECT_EQ(r6test::ReadWholeFile(victim), "hello");
  EXPECT_EQ(r6m::Updates().SizeOf("../victim.txt"), -1);
}

TEST_F(PatchRun, WithoutUpdatePackEveryFileStaysLoose) {
  ASSERT_TRUE(r6test::WriteWholeFile(tmp / "blocker", "x"));
  EXPECT_FALSE(r6m::Updates().Open(tmp / "blocker/updates.vek", r6test::kUpdatePackKey));
  // A path below a regular file cannot be created, so Open fails, and the pack opened in SetUp is
  // no longer open either.
  ASSERT_FALSE(r6m::Updates().IsOpen());
  Build(r6test::StandardFiles());
  Patcher p;
  ASSERT_EQ(RunToEnd(p), Patcher::kDone) << p.Error();
  for (const TreeFile& f : tree.files) {
    if (f.onDemand) continue;
    EXPECT_TRUE(Loose(f.name)) << f.name;
    EXPECT_EQ(r6test::ReadWholeFile(root + "/" + f.name), Plain(f.name)) << f.name;
  }
}

// A loose download is the only copy on disk until a commit names it in the
// pack; a commit that fails (a full disk) must not cost it.
TEST_F(PatchRun, LooseFileStaysWhenItsMoveIntoThePackCannotCommit) {
  ASSERT_TRUE(r6test::WriteWholeFile(tmp / "blocker", "x"));
  EXPECT_FALSE(r6m::Updates().Open(tmp / "blocker/updates.vek", r6test::kUpdatePackKey));
  Build(r6test::StandardFiles());
  {
    Patcher first;
    // With no pack open this run leaves its files loose, ready for the second run to move.
    ASSERT_EQ(RunToEnd(first), Patcher::kDone) << first.Error();
  }
  ASSERT_TRUE(Loose("empty.txt"));
  // From here the loose files can be moved into a pack. The 1 MiB filler makes it larger than
  // data/a.bin with its 200000 bytes, the biggest file of the tree.
  ASSERT_TRUE(r6m::Updates().Open(packPath, r6test::kUpdatePackKey));
  // The pack is the largest file, so the limit stops only its growth.
  ASSERT_TRUE(r6m::Updates().Add("filler", NoiseBytes(1 << 20)));
  ASSERT_TRUE(r6m::Updates().Commit());
  {
    // The limit is the pack's present size, so a write that would lengthen the pack fails while
    // smaller files can still be written. second is declared later and so is destroyed first,
    // before the limit.
    FileSizeLimit full(std::filesystem::file_size(packPath));
    Patcher second;
    EXPECT_EQ(RunToEnd(second), Patcher::kDone) << second.Error();
    second.Stop();
  }
  EXPECT_TRUE(Loose("empty.txt"));
}

class PackagedData : public PatchRun {
 protected:
  // The packaged manifest lists data/a.bin exactly as the server does.
  void SetPackaged(Patcher& p, bool inPlace) {
    std::string server = r6test::ReadWholeFile(serverRoot + "/manifest2.txt");
    // The first line is replaced by the unsigned header. That also ensures a newline in front of
    // the wanted line even when it is the first entry, so the search backwards stops there.
    std::string packaged = "r6patch 2\n" + server.substr(server.find('\n') + 1);
    size_t cut = packaged.find("\tdata/a.bin\n");
    size_t start = packaged.rfind('\n', cut) + 1;
    // cut is the tab before the name; from there start is the beginning of the line and the next
    // newline its end. The result is the header and this single line.
    packaged = "r6patch 2\n" + packaged.substr(start, packaged.find('\n', cut) + 1 - start);
    std::string content = Plain("data/a.bin");
    // The reader owns its copy of content, since the patcher calls it after this function has
    // returned. Other names give no bytes.
    p.SetPacked(packaged,
                [content](const std::string& name) {
                  return name == "data/a.bin" ? std::vector<uint8_t>(content.begin(), content.end())
                                              : std::vector<uint8_t>();
                },
                inPlace);
  }
};

TEST_F(PackagedData, InPlaceCopyServesAndAnOlderDownloadIsDeleted) {
  Build(r6test::StandardFiles());
  std::filesystem::create_directories(root + "/data");
  ASSERT_TRUE(r6test::WriteWholeFile(root + "/data/a.bin", "old"));
  ASSERT_TRUE(r6m::Updates().Add("data/a.bin", {1, 2, 3}));
  Patcher p;
  SetPackaged(p, true);
  ASSERT_EQ(RunToEnd(p), Patcher::kDone) << p.Error();
  EXPECT_EQ(Requests("data/a.bin"), 0);
  EXPECT_FALSE(Loose("data/a.bin"));
  EXPECT_EQ(r6m::Updates().SizeOf("data/a.bin"), -1);
}

TEST_F(PackagedData, WithoutInPlaceReadingTheCopyGoesLooseThenIntoThePack) {
  Build(r6test::StandardFiles());
  Patcher p;
  SetPackaged(p, false);
  ASSERT_EQ(RunToEnd(p), Patcher::kDone) << p.Error();
  EXPECT_EQ(Requests("data/a.bin"), 0);
  // The first run only copies the file out; moving it into the pack is left to the next run.
  EXPECT_TRUE(Loose("data/a.bin"));
  EXPECT_EQ(Held("data/a.bin"), Plain("data/a.bin"));
  EXPECT_EQ(p.filesDone.load(), p.filesTotal.load());
  ASSERT_EQ(RunToEnd(p), Patcher::kDone) << p.Error();
  EXPECT_FALSE(Loose("data/a.bin"));
  EXPECT_EQ(Held("data/a.bin"), Plain("data/a.bin"));
}

// A copy whose target cannot be made is not counted as held: the run does
// not end as done with the file missing.
TEST_F(PackagedData, CopyThatCannotBeWrittenIsNotReportedAsDone) {
  Build(r6test::StandardFiles());
  std::filesystem::create_directories(root);
  // A regular file named data blocks every path below data/, so the loose copy cannot be created.
  ASSERT_TRUE(r6test::WriteWholeFile(root + "/data", "a file where a folder belongs"));
  Patcher p;
  SetPackaged(p, false);
  // The copy cannot be written where a folder belongs; the download that
  // replaces it goes straight into the update pack.
  EXPECT_EQ(RunToEnd(p), Patcher::kDone) << p.Error();
  EXPECT_EQ(Requests("data/a.bin"), 1) << "the failed copy was downloaded instead";
  EXPECT_EQ(Held("data/a.bin"), Plain("data/a.bin"));
  EXPECT_TRUE(PartFiles().empty());
}

}  // namespace
