#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/update_pack.h"
#include "tests/data/patcher/patch_fixture.h"
#include "tests/support/run_process.h"
#include "tests/support/wait_until.h"

namespace {

std::string Hex(const r6m::ManifestKey& key) {
  static const char d[] = "0123456789abcdef";
  std::string s;
  for (uint8_t b : key) {
    s += d[b >> 4];
    s += d[b & 15];
  }
  return s;
}

class KilledRun : public r6test::PatchFixture {};

// A process killed in the middle of a run leaves only whole files under
// their names; the next run completes.
TEST_F(KilledRun, KillMidRunLeavesNoHalfFileAndTheNextRunCompletes) {
  std::vector<r6test::TreeFile> files;
  for (int i = 0; i < 40; ++i) {
    r6test::TreeFile f = r6test::MakeFile("data/f" + std::to_string(i) + ".bin", 60000, i);
    f.gzip = i % 3 == 0;
    f.text = f.gzip;
    files.push_back(f);
  }
  files.push_back(r6test::MakeFile("bgm/song" + std::string(".mp3"), 60000, 77));
  tree.files = files;
  r6m::ManifestKey key{};
  ASSERT_TRUE(r6test::BuildTree(tree, key));
  const std::string child = R6M_PATCHER_CHILD;
  const std::string pack = tmp / "child/updates.vek";

  pid_t pid = fork();
  if (pid == 0) {
    // Past the 25th file the server holds its answers, so however late this
    // process gets to run, the child is still mid-run when it is killed.
    execl(child.c_str(), child.c_str(), server.Url("~drip=8192:30/~holdafter=25/").c_str(), root.c_str(),
          pack.c_str(), Hex(key).c_str(), nullptr);
    _exit(127);
  }
  ASSERT_GT(pid, 0);
  // Kill once some files are through and others are on their way.
  const bool midway = r6test::WaitUntil([&] { return server.Stats().total > 25; });
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(midway) << "the child never asked for a held file";
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);

  {
    r6m::UpdatePack held;
    ASSERT_TRUE(held.Open(pack, r6test::kUpdatePackKey));
    for (const auto& f : files) {
      std::vector<uint8_t> bytes;
      if (held.Read(f.name, bytes)) {
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), Plain(f.name)) << f.name;
      }
      if (Loose(f.name)) {
        EXPECT_EQ(r6test::ReadWholeFile(root + "/" + f.name), Plain(f.name)) << f.name;
      }
    }
  }
  r6test::ProcessResult again = r6test::RunProcess({child, server.Url(), root, pack, Hex(key)});
  ASSERT_EQ(again.exitCode, 0);
  r6m::UpdatePack held;
  ASSERT_TRUE(held.Open(pack, r6test::kUpdatePackKey));
  for (const auto& f : files) {
    std::vector<uint8_t> bytes;
    if (f.name.rfind("bgm/", 0) == 0) {
      EXPECT_EQ(r6test::ReadWholeFile(root + "/" + f.name), Plain(f.name));
    } else {
      ASSERT_TRUE(held.Read(f.name, bytes)) << f.name;
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), Plain(f.name)) << f.name;
    }
  }
  EXPECT_TRUE(PartFiles().empty());
}

}  // namespace
