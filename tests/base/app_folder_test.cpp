#include "base/app_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
