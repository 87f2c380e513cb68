/*
 * Runs the file helpers against real files in a temporary folder that each test makes for itself.
 * The readers are checked for exact content, for their size limits and for leaving the output
 * untouched when they refuse. The writer is checked for replacing a file whole, and for keeping
 * the old one when the neighbouring .part file cannot be made.
 */
#include "base/local_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>

#include "tests/support/temp_dir.h"

namespace {

using r6test::ReadWholeFile;
using r6test::TempDir;
using r6test::WriteWholeFile;

TEST(ReadFile, ReadsWholeFilesAndRefusesWhatIsNotOne) {
  TempDir dir;
  // The length is passed because the text holds a null byte; without it the string would end after
  // "a".
  ASSERT_TRUE(WriteWholeFile(dir / "data", std::string("a\0b\r\n", 5)));
  ASSERT_TRUE(WriteWholeFile(dir / "empty", ""));
  std::vector<uint8_t> out;
  EXPECT_TRUE(r6m::ReadFile(dir / "data", out));
  EXPECT_EQ(std::string(out.begin(), out.end()), std::string("a\0b\r\n", 5));
  EXPECT_TRUE(r6m::ReadFile(dir / "empty", out));
  EXPECT_TRUE(out.empty());

  // Missing files and folders leave the output as it was.
  out = {7};
  EXPECT_FALSE(r6m::ReadFile(dir / "missing", out));
  EXPECT_FALSE(r6m::ReadFile(dir.path(), out));
  EXPECT_EQ(out, std::vector<uint8_t>{7});
}

// What is named like a state file but is not one is refused at once, with
// the reason; a FIFO without a writer must not stop the reader.
TEST(ReadRegularFile, RefusesWhatIsNotARegularFileWithoutBlocking) {
  TempDir dir;
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  ASSERT_EQ(symlink("/dev/null", (dir / "device").c_str()), 0);
  ASSERT_EQ(mkdir((dir / "folder").c_str(), 0700), 0);
  ASSERT_TRUE(WriteWholeFile(dir / "ten", "0123456789"));
  ASSERT_EQ(symlink((dir / "ten").c_str(), (dir / "link").c_str()), 0);
  std::filesystem::resize_file(dir / "ten", 10);
  ASSERT_TRUE(WriteWholeFile(dir / "sparse", ""));
  std::filesystem::resize_file(dir / "sparse", 200u << 20);  // costs no disk
  const struct {
    const char* name;
    // The largest size that is still read: ten bytes pass with 10 and fail with 9.
    uint64_t limit;
    const char* error;  // null: read
  } cases[] = {
      {"fifo", 100, "not a regular file"},
      {"device", 100, "not a regular file"},
      {"folder", 100, "a folder, not a file"},
      {"missing", 100, "missing"},
      {"sparse", 1u << 20, "larger than 1048576 bytes"},
      {"ten", 9, "larger than 9 bytes"},
      {"ten", 10, nullptr},
      {"link", 10, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> out = {7};
    std::string error;
    // The async policy forces a second thread. A deferred call would start only in get(), and
    // wait_for would never report it ready.
    auto read = std::async(std::launch::async, [&] {
      return r6m::ReadRegularFile(dir / c.name, out, c.limit, error);
    });
    if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      // Unblock the reader so the test can end, then fail.
      int writer = open((dir / c.name).c_str(), O_WRONLY | O_NONBLOCK);
      // FAIL returns from the test, and the future's destructor waits for the thread, so the
      // reader must be released first. O_NONBLOCK keeps the open above from waiting for a reader
      // itself.
      read.wait();
      if (writer >= 0) close(writer);
      FAIL() << "the read blocked";
    }
    EXPECT_EQ(read.get(), c.error == nullptr);
    if (c.error) {
      EXPECT_EQ(error, c.error);
      EXPECT_EQ(out, std::vector<uint8_t>{7});
    } else {
      EXPECT_EQ(std::string(out.begin(), out.end()), "0123456789");
    }
  }
}

TEST(ReadSmallFile, RefusesFilesAboveTheLimit) {
  TempDir dir;
  ASSERT_TRUE(WriteWholeFile(dir / "ten", "0123456789"));
  std::string out = "old";
  EXPECT_FALSE(r6m::ReadSmallFile(dir / "ten", out, 9));
  EXPECT_EQ(out, "old");
  EXPECT_TRUE(r6m::ReadSmallFile(dir / "ten", out, 10));
  EXPECT_EQ(out, "0123456789");
}

TEST(WriteFileAtomic, ReplacesTheFileWholeAndKeepsItsPermissions) {
  TempDir dir;
  const std::string path = dir / "state.txt";
  // Longer than the new content, so writing over it without cutting it short would leave a visible
  // tail.
  ASSERT_TRUE(WriteWholeFile(path, "a much longer old content\n"));
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  ASSERT_TRUE(r6m::WriteFileAtomic(path, "new\n"));
  EXPECT_EQ(ReadWholeFile(path), "new\n");
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // The temporary file must be gone after a successful write.
  EXPECT_FALSE(r6m::PathExists(path + ".part"));
}

TEST(WriteFileAtomic, AFailedWriteLeavesTheOldFile) {
  TempDir dir;
  const std::string path = dir / "state.txt";
  ASSERT_TRUE(WriteWholeFile(path, "old\n"));
  // The temporary file cannot be created: a folder is in its place.
  ASSERT_EQ(mkdir((path + ".part").c_str(), 0755), 0);
  EXPECT_FALSE(r6m::WriteFileAtomic(path, "new\n"));
  EXPECT_EQ(ReadWholeFile(path), "old\n");
  // Missing parent folders make the write fail.
  EXPECT_FALSE(r6m::WriteFileAtomic(dir / "no/such/folder/file", "x"));
}

}  // namespace
