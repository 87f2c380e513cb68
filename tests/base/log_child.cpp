// Runs the logger in a fresh process: the log file is opened once per
// process, so file behaviour can only be seen from a new one.
// Each argument is one step, done in order:
//   secret=TEXT        append TEXT to the masking list
//   info=TEXT          log TEXT as an ordinary line
//   error=TEXT         log TEXT as an error line
//   fill=N:LEN         log N ordinary lines of LEN bytes
//   threads=T:N:LEN    T threads each log N lines of LEN bytes (ThreadLine)
//   recent             print the recent-lines buffer to standard output
//   quiet              send standard error to /dev/null
//   stderr-to-stdout   send standard error to standard output
//   crash=SIGNAL       install the crash handler and die of SIGNAL
#include <signal.h>
#include <sys/resource.h>
#include <syslog.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "base/crash_handler.h"
#include "base/log.h"
#include "tests/base/log_child_lines.h"

namespace {

bool StartsWith(const std::string& text, const char* prefix, std::string& rest) {
  std::string p(prefix);
  if (text.compare(0, p.size(), p) != 0) return false;
  rest = text.substr(p.size());
  return true;
}

std::vector<int> Numbers(const std::string& text) {
  std::vector<int> out;
  size_t at = 0;
  while (at <= text.size()) {
    size_t colon = text.find(':', at);
    if (colon == std::string::npos) colon = text.size();
    out.push_back(std::atoi(text.substr(at, colon - at).c_str()));
    at = colon + 1;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  // Keep test runs out of the machine's system log.
  setlogmask(LOG_MASK(LOG_EMERG));
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i], rest;
    if (StartsWith(arg, "secret=", rest)) {
      r6m::LogSecrets().push_back(rest);
    } else if (StartsWith(arg, "info=", rest)) {
      r6m::LogHidden(false, "%s", rest.c_str());
    } else if (StartsWith(arg, "error=", rest)) {
      r6m::LogHidden(true, "%s", rest.c_str());
    } else if (StartsWith(arg, "fill=", rest)) {
      std::vector<int> n = Numbers(rest);
      for (int k = 0; k < n.at(0); ++k) {
        r6m::LogHidden(false, "%s", r6test::ThreadLine(0, k, n.at(1)).c_str());
      }
    } else if (StartsWith(arg, "threads=", rest)) {
      std::vector<int> n = Numbers(rest);
      std::vector<std::thread> threads;
      for (int t = 0; t < n.at(0); ++t) {
        threads.emplace_back([t, count = n.at(1), length = n.at(2)] {
          for (int k = 0; k < count; ++k) {
            r6m::LogHidden(false, "%s", r6test::ThreadLine(t, k, length).c_str());
          }
        });
      }
      for (auto& thread : threads) thread.join();
    } else if (arg == "recent") {
      for (const std::string& line : r6m::RecentLog()) std::printf("%s\n", line.c_str());
    } else if (arg == "quiet") {
      if (!std::freopen("/dev/null", "w", stderr)) return 2;
    } else if (StartsWith(arg, "crash=", rest)) {
      const rlimit noCore{0, 0};  // no core file in the test's folder
      setrlimit(RLIMIT_CORE, &noCore);
      r6m::InstallCrashHandler();
      raise(std::atoi(rest.c_str()));
      return 3;  // the signal should have ended the process
    } else if (arg == "stderr-to-stdout") {
      std::fflush(stdout);
      dup2(1, 2);
    } else {
      std::fprintf(stderr, "unknown step %s\n", arg.c_str());
      return 2;
    }
  }
  std::fflush(stdout);
  return 0;
}
