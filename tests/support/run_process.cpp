/*
 * Runs a program with `input` on its standard input and collects its standard output and exit
 * code; standard error stays the caller's. One poll loop serves both pipes until the child's
 * output ends, and only then is the child waited for.
 */
#include "tests/support/run_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace r6test {

ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& input) {
  ProcessResult result;
  if (argv.empty()) return result;
  int toChild[2], fromChild[2];
  // Close-on-exec drops the child's spare pipe ends, while the dup2 copies on 0 and 1 survive. A
  // child still holding the write end of its own input would never see it end.
  if (pipe2(toChild, O_CLOEXEC) != 0) return result;
  if (pipe2(fromChild, O_CLOEXEC) != 0) {
    close(toChild[0]);
    close(toChild[1]);
    return result;
  }
  pid_t pid = fork();
  if (pid == 0) {
    dup2(toChild[0], 0);
    dup2(fromChild[1], 1);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when execvp fails; 127 is also the shell's code for a command not found.
    _exit(127);
  }
  close(toChild[0]);
  close(fromChild[1]);
  if (pid < 0) {
    close(toChild[1]);
    close(fromChild[0]);
    return result;
  }
  // Feed and drain together so a large output never blocks a large input.
  signal(SIGPIPE, SIG_IGN);
  size_t written = 0;
  int inFd = toChild[1];
  // A blocking write of the whole input would wait for the child, which waits for us to read.
  fcntl(inFd, F_SETFL, fcntl(inFd, F_GETFL) | O_NONBLOCK);
  // Closing at once gives the child end of input; the loop closes the pipe only after a write.
  if (input.empty()) {
    close(inFd);
    inFd = -1;
  }
  char buf[65536];
  for (;;) {
    pollfd fds[2];
    int n = 0;
    fds[n++] = {fromChild[0], POLLIN, 0};
    if (inFd >= 0) fds[n++] = {inFd, POLLOUT, 0};
    if (poll(fds, n, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    // The second slot is filled only while the input is open, so `inFd` is tested first. If the
    // child has closed its input, the write fails, feeding stops and the output is still read.
    if (inFd >= 0 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
      ssize_t w = write(inFd, input.data() + written, input.size() - written);
      if (w > 0) written += static_cast<size_t>(w);
      const bool full = w < 0 && (errno == EAGAIN || errno == EINTR);
      if ((w < 0 && !full) || written == input.size()) {
        close(inFd);
        inFd = -1;
      }
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      ssize_t r = read(fromChild[0], buf, sizeof buf);
      if (r <= 0) break;
      result.out.append(buf, static_cast<size_t>(r));
    }
  }
  // The child may end its output before taking all its input, which leaves this end open.
  if (inFd >= 0) close(inFd);
  close(fromChild[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit code and reports -1.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

ProcessResult RunPython(const std::string& script, const std::vector<std::string>& args,
                        const std::string& input) {
  std::vector<std::string> argv{R6M_PYTHON_PATH, script};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProcess(argv, input);
}

}  // namespace r6test
