// Packaged data from the folder named by R6M_PACKED_DIR, and the folders of
// the platform object.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <future>

#include "data/pack_set.h"
#include "shell/packed_data.h"
#include "shell/sdl_platform.h"
#include "tests/support/temp_dir.h"

namespace {

// The braces pick the iterator range constructor, since iterators cannot become bytes of an
// initializer list.
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Every test gets a new fixture object and with it a fresh folder holding the same small tree. The
// variable must be set before the first read, because it is what leads the functions under test to
// that folder.
class PackedDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("R6M_PACKED_DIR", dir_.path().c_str(), 1);
    // mkdir makes one level at a time, so "ui" has to exist before "ui/pc", and both before the
    // files inside them.
    mkdir((dir_ / "ui").c_str(), 0700);
    mkdir((dir_ / "ui/pc").c_str(), 0700);
    r6test::WriteWholeFile(dir_ / "ui/strings.txt", "hola\n");
    r6test::WriteWholeFile(dir_ / "ui/pc/layout.txt", "x");
    r6test::WriteWholeFile(dir_ / "empty.txt", "");
    r6test::WriteWholeFile(dir_ / "top.txt", "top");
  }
  // The environment belongs to the whole process, so the setting would otherwise reach the tests
  // that run after this fixture.
  void TearDown() override { unsetenv("R6M_PACKED_DIR"); }

  r6test::TempDir dir_;
};

TEST_F(PackedDataTest, ReadsLooseFilesWithoutMountingThePacks) {
  EXPECT_EQ(r6shell::ReadPacked("ui/strings.txt"), Bytes("hola\n"));
  EXPECT_EQ(r6shell::ReadPacked("top.txt"), Bytes("top"));
  // An empty file and a missing one look the same to a caller of ReadPacked. PackedSize tells them
  // apart, with 0 for the first and -1 for the second.
  EXPECT_TRUE(r6shell::ReadPacked("empty.txt").empty());
  EXPECT_EQ(r6m::AppPacks().Files(), 0u);
}

// A FIFO or device named like a packaged file is not opened for reading: it
// would stop the thread that asked. Sizes come without reading.
TEST_F(PackedDataTest, WhatIsNotARegularFileIsNotReadAndSizesComeWithoutReading) {
  // Opening a FIFO for reading waits until a writer comes, and /dev/zero never reaches an end. The
  // second is reached through a symbolic link, so the check has to look at the target and not at
  // the link.
  ASSERT_EQ(mkfifo((dir_ / "fifo.txt").c_str(), 0600), 0);
  ASSERT_EQ(symlink("/dev/zero", (dir_ / "zero.bin").c_str()), 0);
  // The reads run on their own thread, so that a blocked one shows up as a timeout here instead of
  // stopping the test itself.
  auto read = std::async(std::launch::async, [] {
    return r6shell::ReadPacked("fifo.txt").empty() && r6shell::ReadPacked("zero.bin").empty();
  });
  if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    int writer = open((dir_ / "fifo.txt").c_str(), O_WRONLY | O_NONBLOCK);
    read.wait();
    if (writer >= 0) close(writer);
    FAIL() << "reading a FIFO blocked";
  }
  EXPECT_TRUE(read.get());
  EXPECT_EQ(r6shell::PackedSize("ui/strings.txt"), 5);
  EXPECT_EQ(r6shell::PackedSize("empty.txt"), 0);
  EXPECT_EQ(r6shell::PackedSize("missing.txt"), -1);
  EXPECT_EQ(r6shell::PackedSize("fifo.txt"), -1);
  EXPECT_EQ(r6shell::PackedSize("../top.txt"), -1);
}

TEST_F(PackedDataTest, PathsThatLeaveTheFolderFindNothing) {
  r6test::TempDir outside;
  r6test::WriteWholeFile(outside / "secret.txt", "secret");
  // Both temporary folders share a parent, so for an outside folder ending in "/abc" this gives
  // "../abc/secret.txt". The read through dir_ below proves that the path works, so the empty
  // results come from a refusal and not from a wrong path.
  std::string up = "../" + outside.path().substr(outside.path().rfind('/') + 1) + "/secret.txt";
  ASSERT_EQ(r6test::ReadWholeFile(dir_ / up), "secret");  // the path does reach it
  EXPECT_TRUE(r6shell::ReadPacked(up).empty());
  // Dropping the leading "../" and going through "ui" gives "ui/../../abc/secret.txt": the first
  // step up only leaves "ui", the second leaves the folder. A check of the beginning alone would
  // miss it.
  EXPECT_TRUE(r6shell::ReadPacked("ui/../../" + up.substr(3)).empty());
  EXPECT_TRUE(r6shell::ReadPacked(outside / "secret.txt").empty());
  EXPECT_TRUE(r6shell::ListPacked("..").empty());
}

TEST_F(PackedDataTest, ListsLooseFolderEntriesByName) {
  // The order of the entries is not part of the promise, hence the sorting. Only direct children
  // are listed, by bare name: "ui" appears, but "ui/pc" does not.
  std::vector<std::string> top = r6shell::ListPacked("");
  std::sort(top.begin(), top.end());
  EXPECT_EQ(top, (std::vector<std::string>{"empty.txt", "top.txt", "ui"}));
  std::vector<std::string> ui = r6shell::ListPacked("ui");
  std::sort(ui.begin(), ui.end());
  EXPECT_EQ(ui, (std::vector<std::string>{"pc", "strings.txt"}));
  EXPECT_EQ(r6shell::ListPacked("ui/pc"), (std::vector<std::string>{"layout.txt"}));
  EXPECT_TRUE(r6shell::ListPacked("missing").empty());
  // Listing a regular file gives the same empty result as listing a missing folder.
  EXPECT_TRUE(r6shell::ListPacked("top.txt").empty());
}

TEST_F(PackedDataTest, TheFolderBesideTheProgramWhenTheVariableIsEmpty) {
  setenv("R6M_PACKED_DIR", "", 1);
  // readlink adds no terminator. The zeroed buffer and the one byte held back keep the text
  // terminated even when the path fills the rest.
  char self[4096] = {};
  ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
  std::string program = self;
  EXPECT_EQ(r6shell::PackedFolder(), program.substr(0, program.rfind('/')) + "/assets");
  // The new value counts at once, so PackedFolder may not keep its first answer.
  setenv("R6M_PACKED_DIR", dir_.path().c_str(), 1);
  EXPECT_EQ(r6shell::PackedFolder(), dir_.path());
}

TEST_F(PackedDataTest, ThePlatformServesTheSameData) {
  r6shell::SdlPlatform platform(nullptr, nullptr);
  EXPECT_EQ(platform.ReadPacked("ui/strings.txt"), Bytes("hola\n"));
  EXPECT_EQ(platform.ListPacked("ui/pc"), (std::vector<std::string>{"layout.txt"}));
  EXPECT_TRUE(platform.ReadsPackedInPlace());
}

// Each variable leads into its own temporary folder, so a returned path shows which one was used.
// The folders named by the variables are not created here: "deep/shared" needs two levels made,
// which tests creation of the parents as well.
class FoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_DATA_HOME", (home_ / "data").c_str(), 1);
    setenv("R6M_DATA_DIR", (shared_ / "deep/shared").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("R6M_DATA_DIR");
    unsetenv("XDG_DATA_HOME");
  }
  static bool IsFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
  }
  r6test::TempDir home_;
  r6test::TempDir shared_;
};

TEST_F(FoldersTest, SharedAndPrivateFoldersAreMadeOnDemand) {
  r6shell::SdlPlatform platform(nullptr, nullptr);
  EXPECT_EQ(platform.SharedFolder(), shared_ / "deep/shared");
  EXPECT_TRUE(IsFolder(shared_ / "deep/shared"));
  EXPECT_EQ(platform.PrivateFolder(), shared_ / "deep/shared/Private");
  EXPECT_TRUE(IsFolder(shared_ / "deep/shared/Private"));
  // An empty value counts as unset.
  setenv("R6M_DATA_DIR", "", 1);
  // The same platform object now answers with another folder, so the variable has to be read at
  // each call and not once in the constructor.
  EXPECT_EQ(platform.SharedFolder(), home_ / "data/Sarnu2");
  EXPECT_TRUE(IsFolder(home_ / "data/Sarnu2"));
}

TEST(PlatformWithoutWindow, AnswersItsEmptyValues) {
  r6shell::SdlPlatform platform(nullptr, nullptr);
  // Starting from 7 shows that WindowSize really writes zeros and does not just leave the
  // arguments alone.
  uint32_t w = 7, h = 7;
  platform.WindowSize(w, h);
  EXPECT_EQ(w, 0u);
  EXPECT_EQ(h, 0u);
  EXPECT_EQ(platform.Window(), nullptr);
  EXPECT_EQ(platform.DesktopPoint(), 2.0f);
  EXPECT_EQ(platform.KeyboardHeight(), 0.0f);
  EXPECT_EQ(platform.ProgramPath(), "");
  EXPECT_FALSE(platform.RestartInto("/bin/true"));
  EXPECT_FALSE(platform.InBackground());
  EXPECT_FALSE(platform.ShowCursorImage("arrow", nullptr));
  EXPECT_FALSE(platform.QuitAsked());
  // Quit only raises a flag that QuitAsked reports; the process goes on, as the check after it
  // needs.
  platform.Quit();
  EXPECT_TRUE(platform.QuitAsked());
}

}  // namespace
