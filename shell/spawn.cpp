/*
 * Starts other programs without a shell, either leaving them to run alone or collecting their
 * standard output, and searches PATH for a program. Both ways of starting share SpawnSetup for the
 * child's signals and standard input, ArgumentVector for the argument array and WaitFor for
 * collecting the exit status. Each started child is waited for, on a detached thread in
 * SpawnDetached and inline in RunCollecting.
 */
#include "shell/spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace r6shell {
namespace {

// The child starts with default signal handling and no blocked signals,
// whatever the parent changed.
class SpawnSetup {
 public:
  SpawnSetup() {
    posix_spawnattr_init(&attr_);
    posix_spawn_file_actions_init(&actions_);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr_, &none);
    posix_spawnattr_setsigdefault(&attr_, &all);
    // Without these flags posix_spawn would ignore the mask and the default set stored above.
    posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // Standard input is empty for the child, so it cannot take input from the parent's terminal.
    posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attr_);
  }
  // A copy would destroy the same attribute and action objects twice.
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  posix_spawnattr_t attr_;
  posix_spawn_file_actions_t actions_;
};

// The pointers borrow from argv, which must outlive the result unchanged. The null at the end is
// how posix_spawnp finds the last argument.
std::vector<char*> ArgumentVector(const std::vector<std::string>& argv) {
  std::vector<char*> out;
  for (const std::string& arg : argv) out.push_back(const_cast<char*>(arg.c_str()));
  out.push_back(nullptr);
  return out;
}

// Gives the exit code 0 to 255, or -1 when a signal ended the child or the wait failed. A wait
// interrupted by a signal is repeated.
int WaitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

bool SpawnDetached(const std::vector<std::string>& argv, std::string& error) {
  if (argv.empty()) {
    error = "nothing to start";
    return false;
  }
  SpawnSetup setup;
  std::vector<char*> args = ArgumentVector(argv);
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so strerror takes result and not errno.
  int result = posix_spawnp(&pid, args[0], &setup.actions_, &setup.attr_, args.data(), environ);
  if (result != 0) {
    error = "cannot start " + argv[0] + ": " + std::strerror(result);
    return false;
  }
  // Waiting on a separate thread keeps the caller free while still reaping the child, which would
  // otherwise remain a zombie.
  std::thread([pid] { WaitFor(pid); }).detach();
  return true;
}

bool RunCollecting(const std::vector<std::string>& argv, std::string& out, int& exitCode,
                   std::string& error) {
  if (argv.empty()) {
    error = "nothing to start";
    return false;
  }
  int pipeEnds[2];
  // O_CLOEXEC closes both pipe ends in the child; the copy that dup2 makes as descriptor 1 stays
  // open.
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
    error = std::string("cannot make a pipe: ") + std::strerror(errno);
    return false;
  }
  SpawnSetup setup;
  posix_spawn_file_actions_adddup2(&setup.actions_, pipeEnds[1], 1);
  std::vector<char*> args = ArgumentVector(argv);
  pid_t pid = 0;
  int result = posix_spawnp(&pid, args[0], &setup.actions_, &setup.attr_, args.data(), environ);
  // The parent must drop its write end before reading, or read would never report the end of the
  // output.
  close(pipeEnds[1]);
  if (result != 0) {
    close(pipeEnds[0]);
    error = "cannot start " + argv[0] + ": " + std::strerror(result);
    return false;
  }
  char buffer[4096];
  for (;;) {
    ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    out.append(buffer, size_t(n));
  }
  close(pipeEnds[0]);
  // Waiting comes after draining the pipe, since a child blocked on a full pipe would never exit.
  // A nonzero exit code still returns true, so callers must check exitCode.
  exitCode = WaitFor(pid);
  return true;
}

std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path || program.empty() || program.find('/') != std::string::npos) return {};
  std::string folders = path;
  size_t start = 0;
  // For "/usr/bin:/bin" (13 characters) start goes 0, 9, 14, and 14 ends the loop. Empty entries
  // are skipped, not taken as the current folder.
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    std::string folder = folders.substr(start, end - start);
    if (!folder.empty()) {
      std::string candidate = folder + "/" + program;
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    start = end + 1;
  }
  return {};
}

}  // namespace r6shell
