// "skill_layout.txt" against an independent Python reader and writer: the
// lines of other characters survive a save, a malformed triple stops the
// load, the file is read again only for a new name, a name that would break
// the file stays in memory, and a writer killed at any moment leaves a whole
// file behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/hud/skill_arrangement.h"
#include "app/hud/skill_layout_file.h"
#include "base/local_file.h"
#include "net/world_records.h"
#include "tests/app/hud/window_rig.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_until.h"

namespace {

using Layout = std::map<uint32_t, int32_t>;

const std::string kLayoutOracle = std::string(R6M_TEST_SOURCE_DIR) + "/skill_layout_oracle.py";

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

Layout OracleLoad(const std::string& path, const std::string& name) {
  const r6test::ProcessResult py = r6test::RunPython(kLayoutOracle, {"load", path, Hex(name)});
  EXPECT_EQ(py.exitCode, 0) << "the Python reader failed";
  Layout layout;
  std::istringstream lines(py.out);
  uint32_t skill = 0;
  int32_t place = 0;
  while (lines >> skill >> place) layout[skill] = place;
  return layout;
}

// The file as the Python writer leaves it after saving `layout` for `name`.
std::string OracleSave(const std::string& path, const std::string& name, const Layout& layout) {
  std::vector<std::string> args = {"save", path, Hex(name)};
  for (const auto& [skill, place] : layout) {
    args.push_back(std::to_string(skill) + ":" + std::to_string(place));
  }
  const r6test::ProcessResult py = r6test::RunPython(kLayoutOracle, args);
  EXPECT_EQ(py.exitCode, 0) << "the Python writer failed";
  return r6test::ReadWholeFile(path);
}

struct FileCase {
  const char* what;
  std::string file;
  std::string name;
};

// Every fixture file once for each name it is read and saved as.
const std::vector<FileCase>& Cases() {
  static const std::vector<FileCase> cases = {
      {"Ana beside Anabel", "Anabel 1 4\nAna 1 2\nAnabel 3 0\nAna 3 1\n", "Ana"},
      {"Anabel beside Ana", "Anabel 1 4\nAna 1 2\nAnabel 3 0\nAna 3 1\n", "Anabel"},
      {"no final line feed", "Bo 7 1\nAna 5 3", "Ana"},
      {"blank lines", "\n\nAna 5 3\n\n\nBo 7 1\n\n", "Ana"},
      {"a later line replaces", "Ana 5 3\nAna 5 6\n", "Ana"},
      {"malformed triple stops", "Ana 5 3\nBo x 1\nAna 7 2\n", "Ana"},
      {"out of step after a short line", "Ana 5\nAna 7 2\n", "Ana"},
      {"skill number too big", "Ana 1 1\nAna 4294967296 2\nAna 3 3\n", "Ana"},
      {"largest skill, signs", "Ana 4294967295 +2\nAna +9 -1\nAna -3 1\nAna 4 4\n", "Ana"},
      {"place beyond 32 bits", "Ana 1 2147483648\nAna 2 2\n", "Ana"},
      {"tabs, returns and runs of blanks", "Ana\t5  3\r\nAna 6 2\r\n", "Ana"},
      {"trailing bytes on a number", "Ana 5 3x\nAna 6 2\n", "Ana"},
      {"a partial last triple", "Ana 5 3\nAna 6", "Ana"},
      {"no file content", "", "Ana"},
      {"other characters only", "Bo 1 1\nCe 2 2\n", "Ana"},
      {"bytes above ASCII", "J\xc3\xb6rg 2 5\nJ\xc3\xb6 2 4\n", "J\xc3\xb6rg"},
  };
  return cases;
}

class SkillLayoutFile : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    platform.privateFolder = dir.path();
    path = dir / "skill_layout.txt";
  }
  r6net::Entity Player(const std::string& name) {
    r6net::Entity e;
    e.name = name;
    return e;
  }

  std::string path;
};

TEST_F(SkillLayoutFile, ThePathIsThePrivateFolderElseTheSharedOne) {
  EXPECT_EQ(r6m::SkillLayoutPath(Context()), dir / "skill_layout.txt");
  platform.privateFolder.clear();
  platform.shared = "/srv/shared";
  EXPECT_EQ(r6m::SkillLayoutPath(Context()), "/srv/shared/skill_layout.txt");
  platform.shared.clear();
  EXPECT_EQ(r6m::SkillLayoutPath(Context()), "");
  r6m::WindowContext none = Context();
  none.platform = nullptr;
  EXPECT_EQ(r6m::SkillLayoutPath(none), "");
}

// Loading reads what the Python reader reads; saving writes its bytes.
TEST_F(SkillLayoutFile, ReadsAndWritesAsThePythonOracle) {
  const Layout changed = {{1, 7}, {5, 0}, {900, 3}};
  for (const FileCase& k : Cases()) {
    SCOPED_TRACE(k.what);
    ASSERT_TRUE(r6test::WriteWholeFile(path, k.file));
    const Layout expected = OracleLoad(path, k.name);
    r6m::SkillArrangement a;
    r6m::LoadSkillLayout(a, Context(), Player(k.name));
    EXPECT_EQ(a.layout, expected);
    EXPECT_EQ(a.layoutName, k.name);

    a.layout = changed;
    r6m::SaveSkillLayout(a, Context());
    const std::string ours = r6test::ReadWholeFile(path);
    ASSERT_TRUE(r6test::WriteWholeFile(path, k.file));
    EXPECT_EQ(ours, OracleSave(path, k.name, changed));
    EXPECT_EQ(ours, r6m::WriteSkillLayout(k.file, k.name, changed));
    EXPECT_FALSE(r6m::PathExists(path + ".part")) << "the side file stays behind";
    EXPECT_EQ(ours.back(), '\n');
  }
}

TEST_F(SkillLayoutFile, SavingKeepsAnabelAndDropsEveryOldLineOfAna) {
  ASSERT_TRUE(r6test::WriteWholeFile(path, "Anabel 1 4\nAna 1 2\n\nAna 9 9\nAnabel 3 0"));
  r6m::SkillArrangement a;
  r6m::LoadSkillLayout(a, Context(), Player("Ana"));
  a.layout = {{2, 1}};
  r6m::SaveSkillLayout(a, Context());
  EXPECT_EQ(r6test::ReadWholeFile(path), "Anabel 1 4\nAnabel 3 0\nAna 2 1\n");
}

// A missing file loads nothing and the first save makes it.
TEST_F(SkillLayoutFile, AMissingFileLoadsEmptyAndSavingMakesIt) {
  r6m::SkillArrangement a;
  r6m::LoadSkillLayout(a, Context(), Player("Ana"));
  EXPECT_TRUE(a.layout.empty());
  a.layout = {{4, 1}, {2, 0}};
  r6m::SaveSkillLayout(a, Context());
  EXPECT_EQ(r6test::ReadWholeFile(path), "Ana 2 0\nAna 4 1\n");
}

TEST_F(SkillLayoutFile, TheFileIsReadAgainOnlyForANewName) {
  ASSERT_TRUE(r6test::WriteWholeFile(path, "Ana 5 3\nBo 5 1\n"));
  r6m::SkillArrangement a;
  const std::vector<const r6m::SkillInfo*> none;
  r6m::ArrangeSkills(a, Context(), Player("Ana"), none);
  EXPECT_EQ(a.layout, (Layout{{5, 3}}));
  ASSERT_TRUE(r6test::WriteWholeFile(path, "Ana 5 6\nBo 5 2\n"));
  r6m::ArrangeSkills(a, Context(), Player("Ana"), none);
  EXPECT_EQ(a.layout, (Layout{{5, 3}})) << "the same name keeps the map in memory";
  r6m::ArrangeSkills(a, Context(), Player("Bo"), none);
  EXPECT_EQ(a.layout, (Layout{{5, 2}}));
  r6m::ArrangeSkills(a, Context(), Player("Ana"), none);
  EXPECT_EQ(a.layout, (Layout{{5, 6}}));
}

// A name with a blank, line feed or control byte would split its own fields
// or write lines for another character: it is neither matched nor saved.
TEST_F(SkillLayoutFile, ANameTheFileCannotHoldStaysInMemory) {
  const std::string file = "Ana 5 3\nEve 1 1\n";
  const std::vector<std::string> names = {"", "Eve 1 7\nAna", "An a", "Ana\n", "Ana\r",
                                          "Ana\t", std::string("A\0a", 3), "Ana\x01",
                                          "Ana\x1f", "Ana\x7f"};
  for (const std::string& name : names) {
    SCOPED_TRACE(Hex(name));
    EXPECT_FALSE(r6m::SkillLayoutNameFits(name));
    ASSERT_TRUE(r6test::WriteWholeFile(path, file));
    r6m::SkillArrangement a;
    r6m::LoadSkillLayout(a, Context(), Player(name));
    EXPECT_TRUE(a.layout.empty());
    EXPECT_EQ(a.layoutName, name);
    a.layout = {{1, 2}};
    r6m::SaveSkillLayout(a, Context());
    EXPECT_EQ(r6test::ReadWholeFile(path), file);
    EXPECT_EQ(OracleSave(path, name, a.layout), file) << "the oracle refuses it too";
    EXPECT_EQ(a.layout, (Layout{{1, 2}})) << "the arrangement lives on in memory";
  }
  EXPECT_TRUE(r6m::SkillLayoutNameFits("J\xc3\xb6rg"));
  EXPECT_TRUE(r6m::SkillLayoutNameFits("[GM]Ana~"));
}

// A file that is there but cannot be read holds other characters' lines a
// save would lose: it is left alone.
TEST_F(SkillLayoutFile, AFileThatCannotBeReadIsNotOverwritten) {
  std::string big;
  while (big.size() <= (9u << 20)) big += "Bo 1 1\n";
  ASSERT_TRUE(r6test::WriteWholeFile(path, big));
  r6m::SkillArrangement a;
  r6m::LoadSkillLayout(a, Context(), Player("Ana"));
  a.layout = {{1, 2}};
  r6m::SaveSkillLayout(a, Context());
  EXPECT_EQ(r6test::ReadWholeFile(path).size(), big.size());
}

// A writer killed at any point leaves the old file or the new one, never an
// empty or cut one: the new bytes go beside the file and are renamed over it.
TEST_F(SkillLayoutFile, AWriterKilledMidSaveLeavesAWholeFile) {
  const std::string others = "Bo 1 1\nCe 2 2\n";
  const Layout first = {{1, 0}, {3, 1}, {5, 2}}, second = {{1, 2}, {3, 0}, {5, 1}};
  const std::string a1 = r6m::WriteSkillLayout(others, "Ana", first);
  const std::string a2 = r6m::WriteSkillLayout(others, "Ana", second);
  ASSERT_TRUE(r6test::WriteWholeFile(path, a1));
  const r6m::WindowContext c = Context();
  for (int round = 0; round < 5; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      r6m::SkillArrangement a;
      a.layoutName = "Ana";
      for (unsigned i = 0;; ++i) {
        a.layout = i % 2 ? first : second;
        r6m::SaveSkillLayout(a, c);
      }
    }
    // Read while it writes; stop it once it has replaced the file a few times.
    int seen = 0;
    std::string last = a1;
    bool whole = true;
    r6test::WaitUntil([&] {
      const std::string now = r6test::ReadWholeFile(path);
      if (now != a1 && now != a2) whole = false;
      if (now != last) ++seen;
      last = now;
      return !whole || seen >= 3 + round;
    });
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(whole) << "a reader saw a cut file";
    const std::string after = r6test::ReadWholeFile(path);
    EXPECT_TRUE(after == a1 || after == a2) << "left: " << after;
    EXPECT_GE(seen, 1) << "the writer never got to write";
  }
}

}  // namespace
