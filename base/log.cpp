#include "base/log.h"

#include <syslog.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "base/app_folder.h"

namespace r6m {
namespace {

constexpr size_t kMessageBytes = 4096;  // message cut at 4095 bytes
constexpr size_t kLineBytes = 2048;     // line cut at 2047 bytes
constexpr size_t kRecentLines = 80;
constexpr int64_t kFileCap = 4194304;

// The log file of this run. One lock covers write, count and flush so lines
// of different threads stay whole and the count stays exact.
struct LogFile {
  std::mutex lock;
  FILE* file = nullptr;
  int64_t written = 0;
};

LogFile& OpenLogFile() {
  static LogFile* state = [] {
    auto* s = new LogFile;  // never freed: threads may log during exit
    std::string folder = AppFolder(nullptr);
    if (!folder.empty()) {
      std::string current = folder + "/v6arudev.log";
      std::rename(current.c_str(), (folder + "/v6arudev.prev.log").c_str());
      s->file = std::fopen(current.c_str(), "w");
    }
    return s;
  }();
  return *state;
}

void OpenSystemLog() {
  static const bool opened = [] {
    openlog("v6arudev", LOG_ODELAY, LOG_USER);
    return true;
  }();
  (void)opened;
}

// Every line goes to the system log, standard error and the recent-lines buffer.
void EmitLine(bool error, const char* line) {
  OpenSystemLog();
  syslog(error ? LOG_ERR : LOG_INFO, "%s", line);
  std::fprintf(stderr, "v6arudev: %s\n", line);
  RememberLog(line);
}

}  // namespace

std::vector<std::string>& LogSecrets() {
  static auto* secrets = new std::vector<std::string>;
  return *secrets;
}

std::deque<std::string>& RecentLogLines() {
  static auto* lines = new std::deque<std::string>;
  return *lines;
}

std::mutex& RecentLogLock() {
  static auto* lock = new std::mutex;
  return *lock;
}

void RememberLog(const char* line) {
  std::lock_guard<std::mutex> hold(RecentLogLock());
  auto& lines = RecentLogLines();
  lines.emplace_back(line);
  while (lines.size() > kRecentLines) lines.pop_front();
}

std::vector<std::string> RecentLog() {
  std::lock_guard<std::mutex> hold(RecentLogLock());
  const auto& lines = RecentLogLines();
  return std::vector<std::string>(lines.begin(), lines.end());
}

std::string Scrub(std::string text) {
  static const std::string kMask = "(server)";
  for (const std::string& entry : LogSecrets()) {
    if (entry.empty()) continue;  // would match everywhere and never end
    size_t at = 0;
    while ((at = text.find(entry, at)) != std::string::npos) {
      text.replace(at, entry.size(), kMask);
      at += kMask.size();
    }
  }
  return text;
}

namespace {

// A message from its format, cut at its size, with every secret masked.
std::string MaskedMessage(const char* format, va_list args) {
  char message[kMessageBytes];
  message[0] = '\0';
  std::vsnprintf(message, sizeof message, format, args);
  return LogSecrets().empty() ? std::string(message) : Scrub(message);
}

}  // namespace

void LogHidden(bool error, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string message = MaskedMessage(format, args);
  va_end(args);
  LogLine(error, "%s", message.c_str());
}

void LogLine(bool error, const char* format, ...) {
  char line[kLineBytes];
  line[0] = '\0';
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);

  EmitLine(error, line);

  LogFile& log = OpenLogFile();
  if (!log.file) return;
  std::lock_guard<std::mutex> hold(log.lock);
  if (log.written >= kFileCap) return;
  int n = std::fprintf(log.file, "%s %s\n", error ? "E" : "I", line);
  if (n > 0) log.written += n;
  std::fflush(log.file);
}

void LogWithoutFile(bool error, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string message = MaskedMessage(format, args);
  va_end(args);
  char line[kLineBytes];
  std::snprintf(line, sizeof line, "%s", message.c_str());
  EmitLine(error, line);
}

int LogFileDescriptor() {
  LogFile& log = OpenLogFile();
  return log.file ? fileno(log.file) : -1;
}

void WriteCrashMarker(int fd, int signal) {
  // Only write(2) and stack memory: this runs inside a signal handler.
  char line[64] = "E CRASH signal ";
  size_t n = 15;
  char digits[12];
  size_t d = 0;
  unsigned value = signal < 0 ? 0u : static_cast<unsigned>(signal);
  do {
    digits[d++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0 && d < sizeof digits);
  while (d > 0) line[n++] = digits[--d];
  line[n++] = '\n';
  if (fd >= 0) (void)!write(fd, line, n);
  (void)!write(2, "v6arudev: ", 10);
  (void)!write(2, line + 2, n - 2);
}

}  // namespace r6m
