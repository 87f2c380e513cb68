#pragma once
// The one logging call of the program, with host masking.
//
// Sections: LogHidden and its line sink; masking; the log file and the crash
// marker; the recent-lines buffer.
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace r6m {

// printf-style; masks every registered host as "(server)" and writes one line
// to the system log, standard error, the recent-lines buffer and the log file
// "v6arudev.log" of the shared folder. The message is cut at 4095 bytes before
// masking, the line at 2047 bytes after it. Callable from any thread; never fails.
void LogHidden(bool error, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The line sink behind LogHidden; LogHidden is its only caller.
void LogLine(bool error, const char* format, ...) __attribute__((format(printf, 2, 3)));

// LogHidden without the log file (system log, standard error and the
// recent-lines buffer only), for a start that must leave the data folder
// untouched: it is another program's, or it cannot be used.
void LogWithoutFile(bool error, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Replaces every occurrence of every masking-list entry in `text` by
// "(server)", entry by entry in list order.
std::string Scrub(std::string text);

// The masking list. Filled on the main thread during start-up, before any
// worker thread exists, and only read afterwards (without a lock).
std::vector<std::string>& LogSecrets();

// The log file's descriptor, opening the file when no line was logged yet;
// -1 when this run has no log file.
int LogFileDescriptor();

// Writes "E CRASH signal <n>" to the log file `fd` (when not -1) and to
// standard error. Safe inside a signal handler.
void WriteCrashMarker(int fd, int signal);

// The buffer of the 80 most recent lines, oldest first, under its own lock.
void RememberLog(const char* line);
std::vector<std::string> RecentLog();
std::deque<std::string>& RecentLogLines();
std::mutex& RecentLogLock();

}  // namespace r6m
