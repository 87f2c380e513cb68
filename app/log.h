#pragma once
// The one logging call of the program, with host masking.
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace r6m {

// printf-style; masks every registered host as "(server)" and writes one line
// to the system log, standard error, the recent-lines buffer and the log file.
// Callable from any thread; never fails.
void LogHidden(bool error, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The line sink behind LogHidden.
void LogLine(bool error, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Replaces every masking-list entry in `text` by "(server)".
std::string Scrub(std::string text);

// The masking list. Filled on the main thread during start-up, before any
// worker thread exists, and only read afterwards.
std::vector<std::string>& LogSecrets();

void RememberLog(const char* line);
std::vector<std::string> RecentLog();
std::deque<std::string>& RecentLogLines();
std::mutex& RecentLogLock();

}  // namespace r6m
