/*
 * Runs a Python script as a child process and talks to it over loopback HTTP. The constructor
 * forks, takes the port from the first line of the child's output and leaves it at 0 on any
 * failure, so callers check ok() before building a Url. The write end of the child's input pipe
 * stays open for the life of the object; closing it in the destructor is the signal to stop. Stats
 * and Reset are plain GET requests for reserved paths, sent through Fetch on a new connection each
 * time.
 */
#include "tests/shell/http/http_test_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace r6test {

HttpTestServer::HttpTestServer(const std::string& root, int limitSeconds) {
  int in[2], out[2];
  // Close-on-exec matters here: dup2 clears it on the child's copies, while the originals vanish
  // at exec. A child holding the write end of its own input would never see it close.
  if (pipe2(in, O_CLOEXEC) != 0) return;
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    return;
  }
  std::string script = R6M_HTTP_TEST_SERVER;
  std::string limit = std::to_string(limitSeconds);
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    execl("/usr/bin/python3", "python3", script.c_str(), root.c_str(), limit.c_str(), nullptr);
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  stdinFd_ = in[1];
  if (pid_ < 0) {
    close(out[0]);
    return;
  }
  // The first line is the port; give the interpreter 10 s to start.
  std::string line;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, 200) <= 0) continue;
    char buf[64];
    ssize_t n = read(out[0], buf, sizeof buf);
    // End of file means the child closed its output, for example after a failed exec. The wait
    // then ends early, and atoi on a line without digits gives port 0.
    if (n <= 0) break;
    line.append(buf, static_cast<size_t>(n));
  }
  close(out[0]);
  port_ = std::atoi(line.c_str());
}

HttpTestServer::~HttpTestServer() {
  if (stdinFd_ >= 0) close(stdinFd_);  // the server ends when its input closes
  if (pid_ > 0) {
    // About one second (50 × 20 ms) to leave by itself, then SIGKILL and a blocking wait, so no
    // zombie stays behind.
    for (int i = 0; i < 50; ++i) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
      usleep(20000);
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

std::string HttpTestServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/" + path;
}

std::string HttpTestServer::Fetch(const std::string& path) const {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return {};
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port_));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string reply;
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
    std::string request = "GET /" + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
    if (write(fd, request.data(), request.size()) == static_cast<ssize_t>(request.size())) {
      char buf[4096];
      // The reply ends when the server closes the connection. Each wait is limited to 5 s and the
      // rounds to 1000, so at most about 4 MB is kept.
      for (int i = 0; i < 1000; ++i) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 5000) <= 0) break;
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        reply.append(buf, static_cast<size_t>(n));
      }
    }
  }
  close(fd);
  size_t body = reply.find("\r\n\r\n");
  return body == std::string::npos ? std::string() : reply.substr(body + 4);
}

ServerStats HttpTestServer::Stats() const {
  ServerStats s;
  std::istringstream in(Fetch("__stats"));
  std::string line;
  // For "count\t12\ta/b" the number starts at offset 6, where atoi stops at the second tab, and
  // the rest, "a/b", is the key. An empty reply leaves the zero defaults.
  while (std::getline(in, line)) {
    if (line.rfind("max ", 0) == 0) s.maxActive = std::atoi(line.c_str() + 4);
    else if (line.rfind("total ", 0) == 0) s.total = std::atoi(line.c_str() + 6);
    else if (line.rfind("count\t", 0) == 0) {
      size_t tab = line.find('\t', 6);
      if (tab != std::string::npos) s.count[line.substr(tab + 1)] = std::atoi(line.c_str() + 6);
    }
  }
  return s;
}

void HttpTestServer::Reset() const { Fetch("__reset"); }

}  // namespace r6test
