#pragma once
// Starts the loopback test server (http_test_server.py) as a child process
// and reads its counters over a plain socket, apart from the client under test.
#include <sys/types.h>

#include <map>
#include <string>

namespace r6test {

struct ServerStats {
  int maxActive = 0;  // most requests in flight at once
  int total = 0;      // requests since the last reset
  std::map<std::string, int> count;  // requests per decoded path
};

class HttpTestServer {
 public:
  // Serves `root` for at most `limitSeconds`; ok() is false when it did not start.
  explicit HttpTestServer(const std::string& root, int limitSeconds = 120);
  ~HttpTestServer();
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  bool ok() const { return port_ > 0; }
  int port() const { return port_; }
  // "http://127.0.0.1:<port>/" + path
  std::string Url(const std::string& path = "") const;
  ServerStats Stats() const;
  void Reset() const;

 private:
  std::string Fetch(const std::string& path) const;
  pid_t pid_ = -1;
  int stdinFd_ = -1;
  int port_ = 0;
};

}  // namespace r6test
