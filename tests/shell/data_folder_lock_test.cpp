// One program per data folder: starts in separate processes (the helper
// data_folder_child claims the folder as the client's start does) meet the
// folder held, or free again once its holder is gone, however it went.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_until.h"

namespace {

std::vector<std::string> ChildArgv(const std::string& dataDir,
                                   const std::vector<std::string>& steps) {
  std::vector<std::string> argv{"/usr/bin/env", "R6M_DATA_DIR=" + dataDir, R6M_FOLDER_CHILD};
  argv.insert(argv.end(), steps.begin(), steps.end());
  return argv;
}

r6test::ProcessResult RunChild(const std::string& dataDir, const std::vector<std::string>& steps) {
  return r6test::RunProcess(ChildArgv(dataDir, steps));
}

// The process id a helper's "hold" step wrote, or 0 before it did.
pid_t PidIn(const std::string& path) {
  const std::string text = r6test::ReadWholeFile(path);
  return text.empty() ? 0 : static_cast<pid_t>(std::stoi(text));
}

// A helper running beside the test until it ends by itself or is ended.
class Background {
 public:
  Background(const std::string& dataDir, const std::vector<std::string>& steps)
      : thread_([this, argv = ChildArgv(dataDir, steps)] {
          result_ = r6test::RunProcess(argv);
          ended_ = true;
        }) {}
  ~Background() {
    if (pid_ > 0 && !ended_) kill(pid_, SIGKILL);
    if (thread_.joinable()) thread_.join();
  }
  Background(const Background&) = delete;
  Background& operator=(const Background&) = delete;

  // Waits until the helper wrote `pidFile` (its "hold" step); false when it
  // ended or the deadline passed first.
  bool Holding(const std::string& pidFile) {
    r6test::WaitUntil([&] { return ended_ || PidIn(pidFile) > 0; });
    pid_ = PidIn(pidFile);
    return pid_ > 0 && !ended_;
  }
  // Sends `signal` (none when 0) and waits for the helper's end.
  r6test::ProcessResult End(int signal) {
    if (signal != 0 && pid_ > 0) kill(pid_, signal);
    thread_.join();
    return result_;
  }

 private:
  std::thread thread_;
  std::atomic<bool> ended_{false};
  pid_t pid_ = 0;
  r6test::ProcessResult result_;
};

// Every entry of a folder with its content ("folder" for a subfolder).
std::map<std::string, std::string> Contents(const std::string& folder) {
  std::map<std::string, std::string> out;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return out;
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat info {};
    lstat((folder + "/" + name).c_str(), &info);
    out[name] = S_ISDIR(info.st_mode) ? "folder" : r6test::ReadWholeFile(folder + "/" + name);
  }
  closedir(dir);
  return out;
}

// Two programs at once would download into one update pack and one manifest,
// and the second would move the first one's live log aside: the second start
// ends at once, says why, and writes, renames and removes nothing.
TEST(DataFolderLock, ASecondStartOnAHeldFolderEndsAndLeavesItUntouched) {
  r6test::TempDir root;
  const std::string data = root / "data";
  const std::string pidFile = root / "first.pid";
  Background first(data, {"claim", "crash-handler", "log=first run", "hold=" + pidFile});
  ASSERT_TRUE(first.Holding(pidFile));
  const auto before = Contents(data);
  ASSERT_EQ(before.at("v6arudev.log"), "I first run\n");

  const r6test::ProcessResult second =
      RunChild(data, {"claim", "crash-handler", "log=second run"});
  EXPECT_EQ(second.exitCode, 1);
  // The folder is fine: the message says who has it, and gives no advice to pick another.
  EXPECT_EQ(second.out, "v6arudev: data folder " + data + " is in use by another program: "
                        "another instance of the program holds it; end that program first\n");
  EXPECT_EQ(Contents(data), before);

  // kill -9 leaves no stale lock: the next start takes the folder.
  EXPECT_EQ(first.End(SIGKILL).exitCode, -1);
  const r6test::ProcessResult third = RunChild(data, {"claim", "crash-handler", "log=third run"});
  EXPECT_EQ(third.exitCode, 0) << third.out;
  EXPECT_EQ(r6test::ReadWholeFile(data + "/v6arudev.log"), "I third run\n");
  EXPECT_EQ(r6test::ReadWholeFile(data + "/v6arudev.prev.log"), "I first run\n");
}

// A folder the program cannot keep its files in is refused with the advice to choose
// another one.
TEST(DataFolderLock, AnUnusableFolderIsRefusedWithTheAdviceToChooseAnother) {
  r6test::TempDir root;
  ASSERT_TRUE(r6test::WriteWholeFile(root / "file", "x"));
  const struct {
    std::string dataDir;
    std::string why;
  } cases[] = {
      {root / "file", "it is not a folder"},
      {"/proc/self/r6-data", "it cannot be made (No such file or directory)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dataDir);
    const r6test::ProcessResult result = RunChild(c.dataDir, {"claim"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "v6arudev: data folder " + c.dataDir + " cannot be used: " + c.why +
                              "; set R6M_DATA_DIR to a folder the program can write\n");
  }
}

// The lock goes with its process, however it ends, and never passes to a
// program it started (a browser opened from the game may outlive it).
TEST(DataFolderLock, TheLockEndsWithItsProgram) {
  const struct {
    const char* end;
    bool crashHandler;
    int signal;        // sent to the holder; 0: it ends by itself
    bool startsOther;  // it starts a program that keeps running after it
  } cases[] = {
      {"kill -9", false, SIGKILL, false},
      {"a crash through the crash handler", true, SIGSEGV, false},
      {"an ordinary end, leaving a program it started running", false, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.end);
    r6test::TempDir root;
    const std::string data = root / "data";
    const std::string holderPid = root / "holder.pid";
    const std::string startedPid = root / "started.pid";
    std::vector<std::string> steps{"claim"};
    if (c.crashHandler) steps.push_back("crash-handler");
    steps.push_back(c.startsOther ? "spawn=" + startedPid : "hold=" + holderPid);
    Background holder(data, steps);
    pid_t started = 0;
    if (c.startsOther) {
      ASSERT_TRUE(r6test::WaitUntil([&] { return PidIn(startedPid) > 0; }));
      started = PidIn(startedPid);
    } else {
      ASSERT_TRUE(holder.Holding(holderPid));
      EXPECT_EQ(RunChild(data, {"claim"}).exitCode, 1);
    }
    EXPECT_EQ(holder.End(c.signal).exitCode, c.signal != 0 ? -1 : 0);

    const r6test::ProcessResult next = RunChild(data, {"claim"});
    EXPECT_EQ(next.exitCode, 0) << next.out;
    EXPECT_EQ(next.out, "");
    if (started > 0) {
      EXPECT_EQ(kill(started, 0), 0) << "the started program ended too soon to tell";
      kill(started, SIGKILL);
    }
  }
}

}  // namespace
