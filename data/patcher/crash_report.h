#pragma once
// The crash report of the previous run: when the previous log holds a crash
// marker, its start and tail go to the report server in small GET requests
// from a detached thread, once.
#include <cstdint>
#include <string>
#include <vector>

namespace r6m {
class Platform;
}

namespace r6m {

// Where the previous run's log lies: the logger writes it to the shared folder.
std::string CrashReportFolder(r6m::Platform& platform);

// The first line of `log` with its "\n", then its last 12,000 bytes.
std::string CrashReportText(const std::string& log);

// Letters, digits and "-._" stay; every other byte becomes "%XX".
std::string CrashPercentEncode(const std::string& bytes);

// The request address of every 600-byte piece of `report`.
std::vector<std::string> CrashReportUrls(const std::string& base, int64_t stamp, const std::string& report);

// Reads "v6arudev.prev.log" in `folder` and moves it to "v6arudev.sent.log";
// true with the report text when the log holds the crash marker. Also asks
// for OpenGL ES next time when the crashed run used Vulkan.
bool TakeCrashReport(const std::string& folder, std::string& report);

// TakeCrashReport, then the sending on a detached thread; returns at once.
void SendCrashReport(const std::string& folder, const std::string& base);

}  // namespace r6m
