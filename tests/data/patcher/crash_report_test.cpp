/*
 * Checks how a crash log becomes a report, how the report is cut into request URLs, and how it is
 * taken from disk and sent. The text tests build logs in memory and compare sizes and bytes, once
 * with Python as an independent decoder. The file tests put a previous log into a temporary folder
 * and look at what TakeCrashReport returns and leaves behind. The last one runs the whole path
 * against a local HTTP server, then shows that a log once taken is not there for a second send.
 */
#include "data/patcher/crash_report.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/fake_platform.h"
#include "tests/shell/http/http_test_server.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_until.h"

namespace {

// The letters follow the position in the log, so a tail cut one byte off does not compare equal.
// firstLine counts the line end and must be at least 1.
std::string Log(size_t size, size_t firstLine) {
  std::string log(firstLine - 1, 'h');
  log += '\n';
  while (log.size() < size) log += static_cast<char>('a' + log.size() % 26);
  return log;
}

TEST(CrashReport, ReportTextAndPieces) {
  struct Case {
    size_t logSize, firstLine, reportSize, pieces, lastPiece;
  };
  // A report is the first line plus the last 12000 bytes of the log, cut into pieces of 600: 40 +
  // 12000 = 12040 bytes give 20 full pieces and one of 40. A log of 12000 bytes or less follows
  // whole, so its first line is there twice.
  const Case cases[] = {
      {30000, 40, 12040, 21, 40},
      {1000, 40, 1040, 2, 440},
      {12000, 10, 12010, 21, 10},
  };
  for (const Case& c : cases) {
    std::string log = Log(c.logSize, c.firstLine);
    std::string report = r6m::CrashReportText(log);
    EXPECT_EQ(report.size(), c.reportSize);
    EXPECT_EQ(report.substr(0, c.firstLine), log.substr(0, c.firstLine));
    EXPECT_EQ(report.substr(c.firstLine), log.size() > 12000 ? log.substr(log.size() - 12000) : log);
    std::vector<std::string> urls = r6m::CrashReportUrls("http://h/", 5, report);
    ASSERT_EQ(urls.size(), c.pieces);
    EXPECT_EQ(urls[0].rfind("http://h/crash?s=5&i=0&n=" + std::to_string(c.pieces) + "&d=", 0), 0u);
    EXPECT_EQ(urls.back().size() - urls.back().find("&d=") - 3, c.lastPiece);  // letters only: no escapes
  }
  // Without a line end there is no first line to repeat, so the text comes back unchanged.
  EXPECT_EQ(r6m::CrashReportText("no line end"), "no line end");
}

// Python's urllib decodes every piece back to the bytes of the report.
TEST(CrashReport, PiecesDecodeBackWithUrllib) {
  // 11 + 1500 + 15 = 1526 bytes make three pieces; the last starts at byte 1200, so the text added
  // at the end is whole inside it.
  std::string report = "first line\n";
  for (int i = 0; i < 1500; ++i) report += static_cast<char>(i % 256);
  report += "caf\xC3\xA9 ~ +&=%/?#";
  std::vector<std::string> urls = r6m::CrashReportUrls("http://127.0.0.1:1/r/", 1700000000, report);
  ASSERT_EQ(urls.size(), (report.size() + 599) / 600);
  EXPECT_NE(urls.back().find("caf%C3%A9%20%7E%20%2B%26%3D%25%2F%3F%23"), std::string::npos);
  std::string input;
  for (const std::string& u : urls) input += u + "\n";
  // latin-1 maps each byte to one character and back, which keeps bytes that are not valid UTF-8.
  const char* script =
      "import sys, urllib.parse\n"
      "out = b''\n"
      "for line in sys.stdin.read().split('\\n'):\n"
      "    if not line: continue\n"
      "    q = urllib.parse.parse_qs(urllib.parse.urlsplit(line).query, keep_blank_values=True, encoding='latin-1')\n"
      "    assert q['s'] == ['1700000000'] and len(q['n']) == 1\n"
      "    out += q['d'][0].encode('latin-1')\n"
      "sys.stdout.buffer.write(out)\n";
  r6test::ProcessResult r = r6test::RunProcess({"/usr/bin/python3", "-c", script}, input);
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, report);
}

class CrashReportFiles : public ::testing::Test {
 protected:
  std::string Folder() { return dir.path(); }
  r6test::TempDir dir;
};

TEST_F(CrashReportFiles, MarkerDecidesAndTheLogIsTakenOnce) {
  std::string report;
  EXPECT_FALSE(r6m::TakeCrashReport(Folder(), report)) << "no previous log";

  ASSERT_TRUE(r6test::WriteWholeFile(dir / "v6arudev.prev.log", "I start\nI all fine\n"));
  // Without a crash line there is no report, but the log is still moved to the sent name.
  EXPECT_FALSE(r6m::TakeCrashReport(Folder(), report));
  EXPECT_FALSE(std::filesystem::exists(dir / "v6arudev.prev.log"));
  EXPECT_EQ(r6test::ReadWholeFile(dir / "v6arudev.sent.log"), "I start\nI all fine\n");

  const std::string crashed = "I start\nI renderer: Vulkan\nE CRASH signal 11\n";
  ASSERT_TRUE(r6test::WriteWholeFile(dir / "v6arudev.prev.log", crashed));
  ASSERT_TRUE(r6m::TakeCrashReport(Folder(), report));
  EXPECT_EQ(report, "I start\n" + crashed);
  EXPECT_EQ(r6test::ReadWholeFile(dir / "renderer.txt"), "gles");
  EXPECT_FALSE(r6m::TakeCrashReport(Folder(), report)) << "the second start finds nothing";
}

// The logger keeps the previous log in the shared folder; the report must look there.
TEST_F(CrashReportFiles, FolderIsTheOneTheLoggerWrites) {
  r6test::FakePlatform platform;
  platform.shared = "/shared";
  platform.privateFolder = "/private";
  EXPECT_EQ(r6m::CrashReportFolder(platform), "/shared");
}

TEST_F(CrashReportFiles, EveryPieceIsSentOnceFromItsOwnThread) {
  r6test::TempDir www;
  r6test::HttpTestServer server(www.path());
  ASSERT_TRUE(server.ok());
  // 8 + 17 + 1300 bytes and the repeated 8-byte first line make 1333, so three pieces.
  std::string log = "I first\nE CRASH signal 6\n" + std::string(1300, 'x');
  ASSERT_TRUE(r6test::WriteWholeFile(dir / "v6arudev.prev.log", log));
  size_t pieces = (r6m::CrashReportText(log).size() + 599) / 600;
  r6m::SendCrashReport(Folder(), server.Url("reports/"));
  int seen = 0;
  r6test::WaitUntil([&] {
    seen = server.Stats().count["reports/crash"];
    return seen >= static_cast<int>(pieces);
  });
  EXPECT_EQ(seen, static_cast<int>(pieces));
  // A second send decides on this thread, before any sending starts: the report
  // was taken, so there is nothing to send again.
  std::string again;
  EXPECT_FALSE(r6m::TakeCrashReport(Folder(), again));
  EXPECT_EQ(server.Stats().count["reports/crash"], static_cast<int>(pieces));
}

}  // namespace
