/*
 * Runs a Python script as a child process and reads its standard output through a pipe. The
 * constructor forks and takes the port from the first line; Finish then collects the later lines
 * and reaps the child. Both read through ReadLine, which keeps leftover bytes in buffer_ between
 * calls.
 */
#include "tests/net/support/python_peer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace r6test {
namespace {

long long Now() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

PythonPeer::PythonPeer(const std::string& script, const std::vector<std::string>& args) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(pipeFds[1], 1);
    std::vector<std::string> argv = {"/usr/bin/python3", script};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    execv(raw[0], raw.data());
    _exit(127);
  }
  // The parent must drop its copy of the write end, or read would not report end of output once
  // the child exits.
  close(pipeFds[1]);
  out_ = pipeFds[0];
  std::string line;
  if (pid_ > 0 && ReadLine(line, 5000) && line.rfind("port ", 0) == 0) port_ = std::stoi(line.substr(5));
}

PythonPeer::~PythonPeer() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (out_ >= 0) close(out_);
}

bool PythonPeer::ReadLine(std::string& line, int timeoutMs) {
  const long long deadline = Now() + timeoutMs;
  for (;;) {
    size_t end = buffer_.find('\n');
    if (end != std::string::npos) {
      line = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      return true;
    }
    // The buffer is searched before the deadline is checked, so lines already received come out
    // even with a timeout of 0.
    long long left = deadline - Now();
    if (left <= 0) return false;
    pollfd p{out_, POLLIN, 0};
    if (poll(&p, 1, int(left)) <= 0) return false;
    char chunk[512];
    ssize_t n = read(out_, chunk, sizeof chunk);
    if (n <= 0) return false;
    buffer_.append(chunk, size_t(n));
  }
}

std::vector<std::string> PythonPeer::Finish(int timeoutMs) {
  std::vector<std::string> lines;
  const long long deadline = Now() + timeoutMs;
  std::string line;
  while (ReadLine(line, int(std::max(0LL, deadline - Now())))) lines.push_back(line);
  if (pid_ > 0) {
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0 && Now() < deadline) usleep(10000);
    // If the loop has already reaped the child, this waitpid returns -1 rather than 0, so no
    // signal goes to a pid that may be reused.
    if (waitpid(pid_, &status, WNOHANG) == 0) kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  return lines;
}

}  // namespace r6test
