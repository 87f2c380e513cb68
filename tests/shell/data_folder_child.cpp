// Claims the data folder ($R6M_DATA_DIR) as the client's start does, in a
// fresh process: the lock lives as long as the process, so only a new one
// shows what another start meets. Standard error goes to standard output.
// Each argument is one step, done in order:
//   claim           r6shell::ClaimDataFolder; ends with status 1 when it fails
//   crash-handler   installs the crash handler (it opens the log file)
//   log=TEXT        logs TEXT as an ordinary line
//   spawn=PIDFILE   starts this helper again, detached as the client starts a
//                   browser, with the steps "quiet hold=PIDFILE"
//   quiet           sends standard output and error to /dev/null
//   hold=PIDFILE    writes its process id to PIDFILE, then waits to be ended
//                   (a signal; at most two minutes)
#include <fcntl.h>
#include <sys/resource.h>
#include <syslog.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "base/crash_handler.h"
#include "base/log.h"
#include "shell/client_main.h"
#include "shell/spawn.h"

namespace {

bool StartsWith(const std::string& text, const char* prefix, std::string& rest) {
  const std::string p(prefix);
  if (text.compare(0, p.size(), p) != 0) return false;
  rest = text.substr(p.size());
  return true;
}

// Written whole under its final name, so a reader never sees half of it.
bool WritePid(const std::string& path) {
  const std::string part = path + ".part";
  FILE* file = std::fopen(part.c_str(), "w");
  if (!file) return false;
  std::fprintf(file, "%d\n", static_cast<int>(getpid()));
  return std::fclose(file) == 0 && std::rename(part.c_str(), path.c_str()) == 0;
}

std::string ThisProgram() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

}  // namespace

int main(int argc, char** argv) {
  // Keep test runs out of the machine's system log, and crashes without core files.
  setlogmask(LOG_MASK(LOG_EMERG));
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  dup2(1, 2);
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    std::string rest;
    if (arg == "claim") {
      if (!r6shell::ClaimDataFolder()) return 1;
    } else if (arg == "crash-handler") {
      r6m::InstallCrashHandler();
    } else if (StartsWith(arg, "log=", rest)) {
      r6m::LogHidden(false, "%s", rest.c_str());
    } else if (StartsWith(arg, "spawn=", rest)) {
      std::string error;
      if (!r6shell::SpawnDetached({ThisProgram(), "quiet", "hold=" + rest}, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
      }
    } else if (arg == "quiet") {
      const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
      if (null < 0) return 2;
      dup2(null, 1);
      dup2(null, 2);
    } else if (StartsWith(arg, "hold=", rest)) {
      std::fflush(stdout);
      if (!WritePid(rest)) return 2;
      alarm(120);  // never outlives a test that lost it
      for (;;) pause();
    } else {
      std::fprintf(stderr, "unknown step %s\n", arg.c_str());
      return 2;
    }
  }
  std::fflush(stdout);
  return 0;
}
