#include <gtest/gtest.h>

#include <filesystem>

#include "data/pack_set.h"
#include "tests/data/pack_oracle.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace {

using r6test::Bytes;

const std::string kTool = R6PACK_PATH;
const std::string kKeyText = "0123456789abcdef";
constexpr uint64_t kKey = 0x0123456789ABCDEFull;

r6test::ProcessResult Tool(const std::vector<std::string>& args) {
  std::vector<std::string> argv{kTool};
  argv.insert(argv.end(), args.begin(), args.end());
  return r6test::RunProcess(argv);
}

void MakeTree(const std::string& root) {
  std::filesystem::create_directories(root + "/sub/deep");
  std::filesystem::create_directories(root + "/empty-folder");
  r6test::WriteWholeFile(root + "/b.txt", "bee");
  r6test::WriteWholeFile(root + "/A.txt", std::string(5000, 'a'));
  r6test::WriteWholeFile(root + "/sub/Zed.TXT", "zed");
  Bytes random = r6test::RandomBytes(3000, 1);
  r6test::WriteWholeFile(root + "/sub/deep/c.bin", std::string(random.begin(), random.end()));
  r6test::WriteWholeFile(root + "/empty", "");
}

TEST(PackTool, PacksAFolderListsItAndReadsBack) {
  r6test::TempDir dir;
  MakeTree(dir / "tree");
  std::filesystem::create_directories(dir / "out");
  ASSERT_EQ(Tool({"pack", dir / "tree", dir / "out/data.vek", kKeyText}).exitCode, 0);

  r6test::ProcessResult list = Tool({"list", dir / "out/data.vek", "0123456789ABCDEF"});
  ASSERT_EQ(list.exitCode, 0);
  EXPECT_EQ(list.out, "A.txt\nb.txt\nempty\nsub/Zed.TXT\nsub/deep/c.bin\n");

  r6m::PackSet set;
  ASSERT_EQ(set.Mount(dir / "out", kKey), 5u);
  for (const char* name : {"A.txt", "b.txt", "empty", "sub/Zed.TXT", "sub/deep/c.bin"}) {
    Bytes b;
    ASSERT_TRUE(set.Read(name, b)) << name;
    EXPECT_EQ(std::string(b.begin(), b.end()), r6test::ReadWholeFile(dir / ("tree/" + std::string(name)))) << name;
  }
}

TEST(PackTool, OutputInsideTheFolderIsNotPackedIntoItself) {
  r6test::TempDir dir;
  MakeTree(dir.path());
  for (int run = 0; run < 2; ++run) ASSERT_EQ(Tool({"pack", dir.path(), dir / "self.vek", kKeyText}).exitCode, 0);
  r6test::ProcessResult list = Tool({"list", dir / "self.vek", kKeyText});
  ASSERT_EQ(list.exitCode, 0);
  EXPECT_EQ(list.out.find("self.vek"), std::string::npos);
}

TEST(PackTool, BadArgumentsAndFailuresExitNonZero) {
  r6test::TempDir dir;
  MakeTree(dir / "tree");
  r6test::WriteWholeFile(dir / "text.vek", "not a pack");
  ASSERT_EQ(Tool({"pack", dir / "tree", dir / "ok.vek", kKeyText}).exitCode, 0);
  struct Case {
    const char* label;
    std::vector<std::string> args;
    int exit;
  };
  const std::vector<Case> cases = {
      {"no arguments", {}, 2},
      {"unknown command", {"unpack", "a", "b"}, 2},
      {"pack missing key", {"pack", dir / "tree", dir / "x.vek"}, 2},
      {"list extra argument", {"list", dir / "ok.vek", kKeyText, "more"}, 2},
      {"short key", {"pack", dir / "tree", dir / "x.vek", "0123456789abcde"}, 1},
      {"long key", {"list", dir / "ok.vek", "0123456789abcdef0"}, 1},
      {"key not hex", {"list", dir / "ok.vek", "0123456789abcdeg"}, 1},
      {"key with sign", {"list", dir / "ok.vek", "+123456789abcdef"}, 1},
      {"missing folder", {"pack", dir / "nothing", dir / "x.vek", kKeyText}, 1},
      {"folder is a file", {"pack", dir / "text.vek", dir / "x.vek", kKeyText}, 1},
      {"output cannot be made", {"pack", dir / "tree", dir / "no/such/x.vek", kKeyText}, 1},
      {"list of a missing file", {"list", dir / "missing.vek", kKeyText}, 1},
      {"list of a foreign file", {"list", dir / "text.vek", kKeyText}, 1},
      {"list under the wrong key", {"list", dir / "ok.vek", "0123456789abcdee"}, 1},
  };
  for (const Case& c : cases) {
    r6test::ProcessResult r = Tool(c.args);
    EXPECT_EQ(r.exitCode, c.exit) << c.label;
    EXPECT_TRUE(r.out.empty()) << c.label;
  }
}

}  // namespace
