#pragma once
// A scripted server on 127.0.0.1 that serves every connection on a thread of its own,
// for a long-running server program whose ports take short queries beside a session.
// The script also gets the first byte the client sent (-1 when none came in time), so
// that one port can tell a proof hello from a bare query.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "tests/net/support/script_server.h"

namespace r6test {

class ParallelServer {
 public:
  using Script = std::function<void(ServerLink&, int firstByte)>;
  ParallelServer(const GeneratedProfile& profile, Script script);
  ~ParallelServer();  // stops every link and waits for the scripts
  ParallelServer(const ParallelServer&) = delete;
  ParallelServer& operator=(const ParallelServer&) = delete;
  uint16_t port() const { return port_; }

 private:
  void Accept();
  const GeneratedProfile& profile_;
  Script script_;
  int listenFd_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  struct Link {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  std::vector<Link> links_;  // finished ones are joined at the next accept
  std::thread acceptor_;
};

}  // namespace r6test
