/*
 * Looks for a crash in the previous run's log and reports it. TakeCrashReport does the file work
 * on the caller's thread and cuts the text down with CrashReportText; SendCrashReport hands that
 * text to a background thread, which turns it into request addresses and fetches them one by one.
 */
#include "data/patcher/crash_report.h"

#include <cstdio>
#include <ctime>
#include <memory>
#include <thread>

#include "base/http_client.h"
#include "base/local_file.h"
#include "base/log.h"
#include "base/platform.h"
#include "data/patcher/problem_report.h"

namespace r6m {
namespace {

constexpr size_t kTail = 12000;

}  // namespace

std::string CrashReportFolder(r6m::Platform& platform) {
  return platform.SharedFolder();
}

std::string CrashReportText(const std::string& log) {
  size_t lf = log.find('\n');
  // The first line is kept apart because the tail of a long log would lose it: 20,000 bytes with
  // an 80-byte first line give 80 + 12,000. A log without a newline contributes only its tail.
  std::string report = lf == std::string::npos ? std::string() : log.substr(0, lf + 1);
  report += log.size() <= kTail ? log : log.substr(log.size() - kTail);
  return report;
}

std::string CrashPercentEncode(const std::string& bytes) {
  std::string out;
  char hex[4];
  // Unsigned, so that byte 0xE9 prints as "%E9"; a negative char would be widened to more digits
  // than `hex` holds.
  for (unsigned char c : bytes) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_') {
      out += static_cast<char>(c);
    } else {
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

std::vector<std::string> CrashReportUrls(const std::string& base, int64_t stamp, const std::string& report) {
  return ReportPieceUrls(base, "crash", stamp, report);
}

bool TakeCrashReport(const std::string& folder, std::string& report) {
  std::vector<uint8_t> bytes;
  const std::string previous = folder + "/v6arudev.prev.log";
  if (!ReadFile(previous, bytes)) return false;
  // From here on this log is never reported a second time.
  std::rename(previous.c_str(), (folder + "/v6arudev.sent.log").c_str());
  std::string log(bytes.begin(), bytes.end());
  // Tested after the rename, so a log without a crash is moved aside as well.
  if (log.find("CRASH signal") == std::string::npos) return false;
  if (log.find("renderer: Vulkan") != std::string::npos) {
    // Failing to write this file does not stop the report.
    if (FILE* f = std::fopen((folder + "/renderer.txt").c_str(), "wb")) {
      std::fwrite("gles", 1, 4, f);
      std::fclose(f);
      r6m::LogHidden(false, "crash on Vulkan last time: OpenGL ES next");
    }
  }
  report = CrashReportText(log);
  return true;
}

void SendCrashReport(const std::string& folder, const std::string& base) {
  if (base.empty() || folder.empty()) return;
  std::string report;
  if (!TakeCrashReport(folder, report)) return;
  // Captured by copy, because the detached thread outlives this call and its arguments.
  std::thread([base, report] {
    std::string error;
    std::unique_ptr<r6m::HttpClient> client = r6m::HttpClient::ForThisThread(error);
    if (!client) return;
    std::vector<std::string> urls = CrashReportUrls(base, static_cast<int64_t>(std::time(nullptr)), report);
    const std::atomic<bool> never{false};
    auto discard = [](const uint8_t*, size_t) { return true; };
    // Results are ignored, so a failed piece does not hold back the ones after it.
    for (const std::string& url : urls) client->Get(url, discard, never, error, ReportPieceLimits());
    r6m::LogHidden(false, "crash report sent (%zu parts)", urls.size());
  }).detach();
}

}  // namespace r6m
