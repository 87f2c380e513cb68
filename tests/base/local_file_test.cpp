#include "base/local_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/temp_dir.h"

namespace {

using r6test::ReadWholeFile;
using r6test::TempDir;
using r6test::WriteWholeFile;

TEST(ReadFile, ReadsWholeFilesAndRefusesWhatIsNotOne) {
  TempDir dir;
  ASSERT_TRUE(WriteWholeFile(dir / "data", std::string("a\0b\r\n", 5)));
  ASSERT_TRUE(WriteWholeFile(dir / "empty", ""));
  std::vector<uint8_t> out;
  EXPECT_TRUE(r6app::ReadFile(dir / "data", out));
  EXPECT_EQ(std::string(out.begin(), out.end()), std::string("a\0b\r\n", 5));
  EXPECT_TRUE(r6app::ReadFile(dir / "empty", out));
  EXPECT_TRUE(out.empty());

  // Missing files and folders leave the output as it was.
  out = {7};
  EXPECT_FALSE(r6app::ReadFile(dir / "missing", out));
  EXPECT_FALSE(r6app::ReadFile(dir.path(), out));
  EXPECT_EQ(out, std::vector<uint8_t>{7});
}

TEST(ReadSmallFile, RefusesFilesAboveTheLimit) {
  TempDir dir;
  ASSERT_TRUE(WriteWholeFile(dir / "ten", "0123456789"));
  std::string out = "old";
  EXPECT_FALSE(r6app::ReadSmallFile(dir / "ten", out, 9));
  EXPECT_EQ(out, "old");
  EXPECT_TRUE(r6app::ReadSmallFile(dir / "ten", out, 10));
  EXPECT_EQ(out, "0123456789");
}

TEST(WriteFileAtomic, ReplacesTheFileWholeAndKeepsItsPermissions) {
  TempDir dir;
  const std::string path = dir / "state.txt";
  ASSERT_TRUE(WriteWholeFile(path, "a much longer old content\n"));
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  ASSERT_TRUE(r6app::WriteFileAtomic(path, "new\n"));
  EXPECT_EQ(ReadWholeFile(path), "new\n");
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_FALSE(r6app::PathExists(path + ".part"));
}

TEST(WriteFileAtomic, AFailedWriteLeavesTheOldFile) {
  TempDir dir;
  const std::string path = dir / "state.txt";
  ASSERT_TRUE(WriteWholeFile(path, "old\n"));
  // The temporary file cannot be created: a folder is in its place.
  ASSERT_EQ(mkdir((path + ".part").c_str(), 0755), 0);
  EXPECT_FALSE(r6app::WriteFileAtomic(path, "new\n"));
  EXPECT_EQ(ReadWholeFile(path), "old\n");
  EXPECT_FALSE(r6app::WriteFileAtomic(dir / "no/such/folder/file", "x"));
}

}  // namespace
