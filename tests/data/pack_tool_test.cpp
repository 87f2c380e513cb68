/*
 * Runs the r6pack program as a child process and checks its exit codes, its listing and its error
 * messages. Its two commands are pack, which takes a folder, an output file and a key, and list,
 * which takes a pack and a key. Exit code 2 stands for a call of the wrong form and 1 for one that
 * could not be carried out. Packs made by the tool are also read through PackSet, and one written
 * by PackWriter is given to the tool, so both directions are covered.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "data/pack_set.h"
#include "data/pack_writer.h"
#include "tests/data/pack_oracle.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace {

using r6test::Bytes;

const std::string kTool = R6PACK_PATH;
// The same key as text for the command line and as a number for the library; the two have to
// change together.
const std::string kKeyText = "0123456789abcdef";
constexpr uint64_t kKey = 0x0123456789ABCDEFull;

r6test::ProcessResult Tool(const std::vector<std::string>& args) {
  std::vector<std::string> argv{kTool};
  argv.insert(argv.end(), args.begin(), args.end());
  return r6test::RunProcess(argv);
}

struct ToolRun {
  int exitCode = -1;
  std::string out, err;
};

// The tool with its standard error collected too (through a file, by sh).
ToolRun ToolWithErrors(const r6test::TempDir& dir, const std::vector<std::string>& args) {
  // Each run overwrites this file. It lies in the temporary folder itself, beside the packed tree,
  // so it does not end up in a pack.
  const std::string errors = dir / "stderr.txt";
  // With sh -c the first argument after the script becomes $0, here the tool, and the next one $1,
  // the error file. After the shift, $@ holds just the tool's own arguments. exec replaces the
  // shell, so the exit code is that of the tool.
  std::vector<std::string> argv{"/bin/sh", "-c", "f=$1; shift; exec \"$0\" \"$@\" 2>\"$f\"", kTool,
                                errors};
  argv.insert(argv.end(), args.begin(), args.end());
  r6test::ProcessResult r = r6test::RunProcess(argv);
  return {r.exitCode, r.out, r6test::ReadWholeFile(errors)};
}

// Five files and one empty folder. The folder has no entry of its own in a pack, which is why the
// listings below show five names.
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

  // The pack was made with the key in lower case; upper-case digits must open it as well.
  r6test::ProcessResult list = Tool({"list", dir / "out/data.vek", "0123456789ABCDEF"});
  ASSERT_EQ(list.exitCode, 0);
  // Names are listed with the case they have on disk and in byte order, so "A.txt" comes before
  // "b.txt" and "sub/Zed.TXT" before "sub/deep/c.bin".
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
  // In the second run self.vek already exists when the folder is read, so it has to be left out
  // even though it is a regular file.
  for (int run = 0; run < 2; ++run) ASSERT_EQ(Tool({"pack", dir.path(), dir / "self.vek", kKeyText}).exitCode, 0);
  r6test::ProcessResult list = Tool({"list", dir / "self.vek", kKeyText});
  ASSERT_EQ(list.exitCode, 0);
  EXPECT_EQ(list.out.find("self.vek"), std::string::npos);
}

// A right key on a cut or damaged pack says "damaged" and with what; only a
// header that does not open under the key is "not a pack under this key".
TEST(PackTool, ListSaysDamagedOrNotUnderThisKey) {
  r6test::TempDir dir;
  MakeTree(dir / "tree");
  ASSERT_EQ(Tool({"pack", dir / "tree", dir / "ok.vek", kKeyText}).exitCode, 0);
  const std::string whole = r6test::ReadWholeFile(dir / "ok.vek");
  // The last five bytes belong to the index, so the header still opens and the tool can tell
  // damage from a wrong key.
  r6test::WriteWholeFile(dir / "cut.vek", whole.substr(0, whole.size() - 5));
  // The bytes of the first entry (A.txt, compressed, right after the header) broken.
  std::string broken = whole;
  // Bytes 30 to 39 lie behind the 24-byte header and within the first entry, so the header and the
  // index stay intact and just one entry fails.
  for (size_t i = 30; i < 40; ++i) broken[i] = char(broken[i] ^ 0x5A);
  r6test::WriteWholeFile(dir / "broken.vek", broken);
  struct Case {
    const char* file;
    const char* key;
    const char* error;  // how the last line of standard error starts
  };
  // The key ending in "dee" differs from the right one in its last digit only. A cut pack listed
  // under a wrong key reports the key, because the header is checked before the index.
  const Case cases[] = {
      {"cut.vek", "0123456789abcdef", "damaged: cut, its index lies at bytes "},
      {"ok.vek", "0123456789abcdee", "not a pack under this key"},
      {"cut.vek", "fedcba9876543210", "not a pack under this key"},
      {"broken.vek", "0123456789abcdef", "damaged: 1 entries do not read back"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + std::string(" ") + c.key);
    ToolRun r = ToolWithErrors(dir, {"list", dir / c.file, c.key});
    EXPECT_EQ(r.exitCode, 1);
    const std::string expected = "r6pack: " + (dir / c.file) + ": " + c.error;
    // The text is searched for rather than compared, since other lines may come before it, such as
    // the one naming the damaged entry.
    EXPECT_NE(r.err.find(expected), std::string::npos) << r.err;
  }
  ToolRun r = ToolWithErrors(dir, {"list", dir / "broken.vek", kKeyText});
  EXPECT_NE(r.err.find("broken.vek: A.txt: damaged: its bytes do not inflate to the "), std::string::npos) << r.err;
}

// Links and special files are not packed, each with a warning; a name with
// control characters stops the tool before it writes anything.
TEST(PackTool, SkipsLinksAndSpecialFilesAndRefusesControlCharacters) {
  r6test::TempDir dir;
  MakeTree(dir / "tree");
  // The targets of both links are in the tree under their own names, so the listing keeps its five
  // entries when the links are skipped.
  std::filesystem::create_symlink(dir / "tree/b.txt", dir / "tree/link.txt");
  std::filesystem::create_directory_symlink(dir / "tree/sub", dir / "tree/linked-folder");
  ASSERT_EQ(mkfifo((dir / "tree/fifo").c_str(), 0600), 0);
  ToolRun packed = ToolWithErrors(dir, {"pack", dir / "tree", dir / "out.vek", kKeyText});
  // Skipped files lead to warnings and not to a failure, so the exit code stays 0.
  ASSERT_EQ(packed.exitCode, 0) << packed.err;
  EXPECT_NE(packed.err.find("r6pack: warning: skipped link.txt: a symbolic link"), std::string::npos);
  EXPECT_NE(packed.err.find("r6pack: warning: skipped linked-folder: a symbolic link"), std::string::npos);
  EXPECT_NE(packed.err.find("r6pack: warning: skipped fifo: not a regular file"), std::string::npos);
  r6test::ProcessResult list = Tool({"list", dir / "out.vek", kKeyText});
  EXPECT_EQ(list.out, "A.txt\nb.txt\nempty\nsub/Zed.TXT\nsub/deep/c.bin\n");

  // The name holds an escape character followed by "[2J", a sequence that clears a terminal. The
  // error message must show it as "?" instead of sending it on.
  r6test::WriteWholeFile(dir / "tree/bad\x1b[2Jname", "x");
  ToolRun refused = ToolWithErrors(dir, {"pack", dir / "tree", dir / "refused.vek", kKeyText});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.err.find("r6pack: a name with control characters: bad?[2Jname"), std::string::npos)
      << refused.err;
  // Names are checked before the output is created, so a refusal leaves no file behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "refused.vek"));
}

// A pack made elsewhere may hold names with control characters: the list
// shows them with "?", so no name can drive the terminal it is printed on.
TEST(PackTool, ListShowsControlCharactersInNamesAsQuestionMarks) {
  r6test::TempDir dir;
  r6m::PackWriter writer;
  std::string error;
  ASSERT_TRUE(writer.Open(dir / "foreign.vek", kKey, error)) << error;
  // PackWriter accepts such a name, which makes it possible to build a pack that the tool itself
  // would refuse to write.
  ASSERT_TRUE(writer.Add("bad\x1b[2Jname\r.txt", {'x'}, error)) << error;
  ASSERT_TRUE(writer.Add("fine.txt", {'y'}, error)) << error;
  ASSERT_TRUE(writer.Finish(error)) << error;
  r6test::ProcessResult list = Tool({"list", dir / "foreign.vek", kKeyText});
  EXPECT_EQ(list.exitCode, 0);
  // Each control character turns into one "?": the escape before "[2J" and the carriage return
  // before ".txt".
  EXPECT_EQ(list.out, "bad?[2Jname?.txt\nfine.txt\n");
}

TEST(PackTool, BadArgumentsAndFailuresExitNonZero) {
  r6test::TempDir dir;
  MakeTree(dir / "tree");
  r6test::WriteWholeFile(dir / "text.vek", "not a pack");
  // The list cases need a valid pack, so that a bad key or an extra argument is the sole reason
  // for their failure.
  ASSERT_EQ(Tool({"pack", dir / "tree", dir / "ok.vek", kKeyText}).exitCode, 0);
  struct Case {
    const char* label;
    std::vector<std::string> args;
    int exit;
  };
  // A key must be exactly 16 hex digits. The cases with 15 and 17 digits test the length, while
  // "+123456789abcdef" has 16 characters and would pass a length check followed by a number parser
  // that accepts a sign.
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
    // Standard output stays empty in these cases, so a script reading it does not mistake an error
    // for a listing.
    EXPECT_TRUE(r.out.empty()) << c.label;
  }
}

}  // namespace
