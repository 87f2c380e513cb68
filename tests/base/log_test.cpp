/*
 * Tests the log's masking, its buffer of recent lines and its file. Masking and the buffer's
 * length are tested by direct calls in this process, where the fixture empties the shared state
 * around each test. The other tests start a helper program with a data folder and a list of steps,
 * then compare its output and the log file it left. The helper takes its steps in order, so
 * "quiet" and "secret=" have to come before the lines they are meant to affect.
 */
#include "base/log.h"

#include <gtest/gtest.h>

#include <csignal>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/base/log_child_lines.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace {

// 4 * 1024 * 1024 bytes. The file may pass this by less than one line.
constexpr size_t kCap = 4194304;

// Runs the logging helper in a fresh process with `dataDir` as shared folder.
r6test::ProcessResult RunLogger(const std::string& dataDir, const std::vector<std::string>& steps) {
  // env sets the variable for the child alone, so this process keeps its own environment.
  std::vector<std::string> argv{"/usr/bin/env", "R6M_DATA_DIR=" + dataDir, R6M_LOG_CHILD};
  argv.insert(argv.end(), steps.begin(), steps.end());
  return r6test::RunProcess(argv);
}

// Splits at line feeds. A feed at the very end adds no empty entry, so the size equals the number
// of lines written.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The masking list and the recent-lines buffer are process-wide: each test
// starts from empty ones and leaves them empty.
class LogState : public ::testing::Test {
 protected:
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }
  static void Clear() {
    r6m::LogSecrets().clear();
    // The buffer is changed directly here, so its lock is taken by hand and held until the
    // function returns.
    std::lock_guard<std::mutex> hold(r6m::RecentLogLock());
    r6m::RecentLogLines().clear();
  }
};

struct ScrubCase {
  const char* what;
  std::vector<std::string> secrets;
  std::string text;
  std::string expected;
};

using ScrubTest = LogState;

TEST_F(ScrubTest, ReplacesEntriesInListOrder) {
  // Each secret makes one pass over the text as the earlier passes left it. With "host.net" then
  // "serv", the first pass gives "(server)" and the second finds "serv" inside that, giving
  // "((server)er)". Within a pass the search goes on behind the inserted text, so the entry
  // "server" does not match its own replacement again.
  const ScrubCase cases[] = {
      {"empty list", {}, "game.example.net", "game.example.net"},
      {"three occurrences", {"game.example.net"},
       "a game.example.net b game.example.net:13000 game.example.net",
       "a (server) b (server):13000 (server)"},
      {"earlier entry holds the later one", {"game.example.net", "example"},
       "game.example.net / example.org", "(server) / (server).org"},
      {"later entry holds the earlier one", {"example", "game.example.net"},
       "game.example.net / example.org", "game.(server).net / (server).org"},
      {"search resumes behind the insertion", {"aa"}, "aaaaa", "(server)(server)a"},
      {"entry found in its own replacement", {"server"}, "server-1 server", "(server)-1 (server)"},
      {"later entry matches the text as changed", {"host.net", "serv"}, "host.net",
       "((server)er)"},
      {"short entry is replaced like any other", {"abc"}, "abcabc", "(server)(server)"},
      {"case-sensitive", {"Game.Example.Net"}, "game.example.net", "game.example.net"},
      {"empty entry is skipped", {"", "host"}, "host", "(server)"},
  };
  for (const ScrubCase& c : cases) {
    r6m::LogSecrets() = c.secrets;
    EXPECT_EQ(r6m::Scrub(c.text), c.expected) << c.what;
  }
}

using RecentLogTest = LogState;

TEST_F(RecentLogTest, KeepsTheLastEightyLinesOldestFirst) {
  for (int i = 0; i < 81; ++i) r6m::RememberLog(("line " + std::to_string(i)).c_str());
  std::vector<std::string> recent = r6m::RecentLog();
  ASSERT_EQ(recent.size(), 80u);
  EXPECT_EQ(recent.front(), "line 1");
  EXPECT_EQ(recent.back(), "line 80");
}

TEST(RecentLogFreshProcess, IsEmptyBeforeTheFirstLine) {
  r6test::TempDir dir;
  r6test::ProcessResult run = RunLogger(dir.path(), {"recent"});
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "");
}

TEST(LogHiddenLine, MaskedLineReachesStderrBufferAndFile) {
  r6test::TempDir dir;
  // Standard error joins standard output first, so run.out holds the lines as logged and then the
  // buffer's copy.
  r6test::ProcessResult run = RunLogger(
      dir.path(), {"stderr-to-stdout", "secret=game.example.net",
                   "info=a game.example.net b game.example.net c game.example.net",
                   "error=failed 100%", "recent"});
  ASSERT_EQ(run.exitCode, 0);
  const std::string masked = "a (server) b (server) c (server)";
  EXPECT_NE(run.out.find("v6arudev: " + masked + "\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("v6arudev: failed 100%\n"), std::string::npos) << run.out;
  // Lines on standard error carry the program's prefix, so these two can follow each other
  // directly only in the buffer's output.
  EXPECT_NE(run.out.find(masked + "\nfailed 100%\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("example"), std::string::npos) << run.out;
  EXPECT_EQ(r6test::ReadWholeFile(dir / "v6arudev.log"), "I " + masked + "\nE failed 100%\n");
}

TEST(LogHiddenLine, LineIsCutAt2047Bytes) {
  r6test::TempDir dir;
  std::string message(3000, 'a');
  r6test::ProcessResult run = RunLogger(dir.path(), {"quiet", "info=" + message, "recent"});
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, std::string(2047, 'a') + "\n");
  // The cut counts the message alone; the mark "I " and the line feed come on top, 2050 bytes in
  // all.
  EXPECT_EQ(r6test::ReadWholeFile(dir / "v6arudev.log"), "I " + std::string(2047, 'a') + "\n");
}

TEST(LogHiddenLine, HostAcrossByte2047IsMaskedBeforeTheCut) {
  r6test::TempDir dir;
  const std::string host = "game.example.net";
  std::string message = std::string(2040, 'a') + host + std::string(50, 'b');
  r6test::ProcessResult run =
      RunLogger(dir.path(), {"quiet", "secret=" + host, "info=" + message, "recent"});
  ASSERT_EQ(run.exitCode, 0);
  // The host begins at byte 2040 and would run past the cut. Masking first leaves seven of the
  // eight characters of "(server)"; cutting first would have left "game.ex" in the log.
  EXPECT_EQ(run.out, std::string(2040, 'a') + "(server" + "\n");
}

TEST(LogHiddenLine, MessageIsCutAt4095BytesBeforeMasking) {
  r6test::TempDir dir;
  // The second copy of the host is cut at byte 4095, so it no longer matches.
  const std::string host = "host-" + std::string(2995, 'q');
  r6test::ProcessResult run =
      RunLogger(dir.path(), {"quiet", "secret=" + host, "info=" + host + host, "recent"});
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "(server)" + host.substr(0, 4095 - host.size()) + "\n");
}

TEST(LogFile, StopsAfterTheLineThatCrossesFourMebibytes) {
  r6test::TempDir dir;
  const size_t fileLine = 2 + 1999 + 1;  // "I " + line + "\n"
  r6test::ProcessResult run =
      RunLogger(dir.path(), {"quiet", "fill=2200:1999", "info=after the cap", "recent"});
  ASSERT_EQ(run.exitCode, 0);
  std::string file = r6test::ReadWholeFile(dir / "v6arudev.log");
  // Each line takes 2002 bytes in the file. 2095 lines make 4194190, still below the cap, so one
  // more is written and the file ends at 4196192.
  EXPECT_GT(file.size(), kCap);
  EXPECT_LT(file.size(), kCap + fileLine);
  EXPECT_EQ(file.size() % fileLine, 0u) << "a line was written in part";
  EXPECT_EQ(file.find("after the cap"), std::string::npos);
  // The other destinations still get every line.
  std::vector<std::string> recent = Lines(run.out);
  ASSERT_FALSE(recent.empty());
  EXPECT_EQ(recent.back(), "after the cap");
}

TEST(LogFile, EachRunMovesThePreviousLogAside) {
  r6test::TempDir dir;
  const std::string folder = dir / "not/yet/there";
  ASSERT_EQ(RunLogger(folder, {"quiet", "info=first a", "error=first b"}).exitCode, 0);
  EXPECT_EQ(r6test::ReadWholeFile(folder + "/v6arudev.log"), "I first a\nE first b\n");

  ASSERT_EQ(RunLogger(folder, {"quiet", "info=second"}).exitCode, 0);
  EXPECT_EQ(r6test::ReadWholeFile(folder + "/v6arudev.prev.log"), "I first a\nE first b\n");
  EXPECT_EQ(r6test::ReadWholeFile(folder + "/v6arudev.log"), "I second\n");

  // Only one earlier log is kept: the third run replaces the first run's lines with the second's.
  ASSERT_EQ(RunLogger(folder, {"quiet", "info=third"}).exitCode, 0);
  EXPECT_EQ(r6test::ReadWholeFile(folder + "/v6arudev.prev.log"), "I second\n");
  EXPECT_EQ(r6test::ReadWholeFile(folder + "/v6arudev.log"), "I third\n");
}

// The next start looks for this marker in the previous log to send a crash report.
TEST(LogFile, AFatalSignalLeavesTheCrashMarkerAndStillEndsTheProcess) {
  for (int signal : {SIGSEGV, SIGABRT, SIGFPE}) {
    r6test::TempDir dir;
    r6test::ProcessResult run =
        RunLogger(dir.path(), {"quiet", "info=before", "crash=" + std::to_string(signal)});
    // Had the signal not ended the process, the helper would have returned 3.
    EXPECT_EQ(run.exitCode, -1) << "signal " << signal;  // killed, not a normal exit
    EXPECT_EQ(r6test::ReadWholeFile(dir / "v6arudev.log"),
              "I before\nE CRASH signal " + std::to_string(signal) + "\n");
  }
}

TEST(LogFile, LinesFromManyThreadsStayWhole) {
  r6test::TempDir dir;
  // 2400 lines of 703 bytes in the file make 1687200 bytes, well below the cap, so no line may be
  // missing. Raising these numbers must keep the total under it.
  const int threads = 8, perThread = 300, length = 700;
  r6test::ProcessResult run =
      RunLogger(dir.path(), {"quiet", "threads=" + std::to_string(threads) + ":" +
                                          std::to_string(perThread) + ":" + std::to_string(length)});
  ASSERT_EQ(run.exitCode, 0);
  // A set, because the order in which the threads' lines arrive is not fixed. Thread and number
  // make each line unique.
  std::set<std::string> expected;
  for (int t = 0; t < threads; ++t) {
    for (int k = 0; k < perThread; ++k) expected.insert("I " + r6test::ThreadLine(t, k, length));
  }
  std::vector<std::string> lines = Lines(r6test::ReadWholeFile(dir / "v6arudev.log"));
  EXPECT_EQ(lines.size(), expected.size());
  for (const std::string& line : lines) {
    // A line that is torn, or was already removed once, is not in the set and erases nothing.
    ASSERT_EQ(expected.erase(line), 1u) << "torn or repeated line: " << line.substr(0, 40);
  }
  EXPECT_TRUE(expected.empty());
}

TEST(LogFile, WithoutAFolderOtherDestinationsStillWork) {
  // With all three variables removed there is no base folder for the log file. The line must still
  // reach the buffer, which "recent" prints.
  r6test::ProcessResult run = r6test::RunProcess(
      {"/usr/bin/env", "-u", "R6M_DATA_DIR", "-u", "XDG_DATA_HOME", "-u", "HOME", R6M_LOG_CHILD,
       "quiet", "info=no folder", "recent"});
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "no folder\n");
}

}  // namespace
