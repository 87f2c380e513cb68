#include "base/app_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "tests/support/temp_dir.h"

namespace {

bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Sets the three variables the folder depends on and puts them back after.
class AppFolderTest : public ::testing::Test {
 protected:
  static constexpr const char* kNames[] = {"R6M_DATA_DIR", "XDG_DATA_HOME", "HOME"};

  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      const char* value = std::getenv(kNames[i]);
      if (value) saved_[i] = value;
    }
  }
  void TearDown() override {
    for (int i = 0; i < 3; ++i) Set(kNames[i], saved_[i]);
  }
  static void Set(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

 private:
  std::optional<std::string> saved_[3];
};

// A data folder the program cannot keep its files in is found out with the
// reason, before anything is written there.
TEST_F(AppFolderTest, AnUnusableFolderIsNamedWithTheReason) {
  r6test::TempDir dir;
  ASSERT_TRUE(r6test::WriteWholeFile(dir / "file", "x"));
  ASSERT_EQ(mkdir((dir / "locked").c_str(), 0500), 0);
  // A lock file left from an earlier run opens, yet no new file can be made.
  ASSERT_EQ(mkdir((dir / "kept").c_str(), 0700), 0);
  ASSERT_TRUE(r6test::WriteWholeFile(dir / "kept/instance.lock", ""));
  ASSERT_EQ(chmod((dir / "kept").c_str(), 0500), 0);
  const bool root = geteuid() == 0;  // root writes into a folder without write permission
  const struct {
    std::string dataDir;
    const char* error;  // null: usable
  } cases[] = {
      {dir / "fresh/sub", nullptr},
      {dir / "file", "it is not a folder"},
      {dir / "file/sub", "it cannot be made (Not a directory)"},
      {"/proc/self/r6test", "it cannot be made (No such file or directory)"},
      {dir / "locked",
       root ? nullptr : "its lock file instance.lock cannot be made (Permission denied)"},
      {dir / "locked/sub", root ? nullptr : "it cannot be made (Permission denied)"},
      {dir / "kept", root ? nullptr : "no file can be made in it (Permission denied)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dataDir);
    Set("R6M_DATA_DIR", c.dataDir);
    std::string folder, error;
    bool held = true;
    EXPECT_EQ(r6m::ClaimAppFolder(folder, error, held), c.error == nullptr);
    EXPECT_EQ(folder, c.dataDir);
    EXPECT_EQ(error, c.error ? c.error : "");
    EXPECT_FALSE(held);  // the folder itself is at fault, or fine
  }
  // Writable, but its lock taken through another open of the file, as another process
  // would: held elsewhere, not unusable.
  ASSERT_EQ(mkdir((dir / "held").c_str(), 0700), 0);
  const int other = open((dir / "held/instance.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(other, 0);
  ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
  Set("R6M_DATA_DIR", dir / "held");
  {
    std::string folder, error;
    bool held = false;
    EXPECT_FALSE(r6m::ClaimAppFolder(folder, error, held));
    EXPECT_EQ(error, "another instance of the program holds it");
    EXPECT_TRUE(held);
  }
  close(other);
  EXPECT_TRUE(IsFolder(dir / "fresh/sub"));
  Set("R6M_DATA_DIR", std::nullopt);
  Set("XDG_DATA_HOME", std::nullopt);
  Set("HOME", std::nullopt);
  std::string folder, error;
  bool held = true;
  EXPECT_FALSE(r6m::ClaimAppFolder(folder, error, held));
  EXPECT_EQ(folder, "");
  EXPECT_FALSE(held);
  chmod((dir / "locked").c_str(), 0700);
  chmod((dir / "kept").c_str(), 0700);
}

TEST_F(AppFolderTest, ChoosesTheBaseFolderAndCreatesIt) {
  r6test::TempDir dir;
  struct Case {
    const char* what;
    std::optional<std::string> dataDir, xdg, home;
    std::string expected;  // relative to the temp folder
  };
  const std::string root = dir.path();
  const Case cases[] = {
      {"data dir wins", root + "/data", root + "/xdg", root + "/home", "/data"},
      {"empty data dir is unset", "", root + "/xdg", root + "/home", "/xdg/Sarnu2"},
      {"xdg data home", std::nullopt, root + "/xdg", root + "/home", "/xdg/Sarnu2"},
      {"relative xdg is ignored", std::nullopt, "rel/xdg", root + "/home",
       "/home/.local/share/Sarnu2"},
      {"empty xdg is ignored", std::nullopt, "", root + "/home", "/home/.local/share/Sarnu2"},
  };
  for (const Case& c : cases) {
    Set("R6M_DATA_DIR", c.dataDir);
    Set("XDG_DATA_HOME", c.xdg);
    Set("HOME", c.home);
    std::string folder = r6m::AppFolder(nullptr);
    EXPECT_EQ(folder, root + c.expected) << c.what;
    EXPECT_TRUE(IsFolder(folder)) << c.what;
  }
}

TEST_F(AppFolderTest, SubfolderIsAppendedAndCreated) {
  r6test::TempDir dir;
  Set("R6M_DATA_DIR", dir / "a/b");
  std::string folder = r6m::AppFolder("Private");
  EXPECT_EQ(folder, dir / "a/b/Private");
  EXPECT_TRUE(IsFolder(folder));
}

TEST_F(AppFolderTest, NoBaseFolderGivesEmptyText) {
  Set("R6M_DATA_DIR", std::nullopt);
  Set("XDG_DATA_HOME", std::nullopt);
  Set("HOME", std::nullopt);
  EXPECT_EQ(r6m::AppFolder(nullptr), "");
  EXPECT_EQ(r6m::AppFolder("Private"), "");
}

}  // namespace
