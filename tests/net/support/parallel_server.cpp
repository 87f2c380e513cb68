/*
 * Accepts loopback connections on one thread and runs the script for each on a thread of its own.
 * Only the accepting thread touches the list of links until the destructor has joined it, so the
 * list needs no lock. The polls here last at most 20 ms, so the stop flag is seen soon.
 */
#include "tests/net/support/parallel_server.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace r6test {
namespace {

// The first byte the client sent, left in the socket; -1 when none came in time.
int PeekFirstByte(int fd, const std::atomic<bool>& stop) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStepMs);
  while (!stop.load() && std::chrono::steady_clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    uint8_t byte = 0;
    // A peer that closes without sending also makes the socket readable; recv then returns 0 and
    // the result is -1.
    return ::recv(fd, &byte, 1, MSG_PEEK) == 1 ? byte : -1;
  }
  return -1;
}

}  // namespace

ParallelServer::ParallelServer(const GeneratedProfile& profile, Script script)
    : profile_(profile), script_(std::move(script)) {
  listenFd_ = ListenLoopback(port_);
  if (listenFd_ >= 0) acceptor_ = std::thread([this] { Accept(); });
}

ParallelServer::~ParallelServer() {
  stop_ = true;
  // The acceptor is joined first because it may still be adding links.
  if (acceptor_.joinable()) acceptor_.join();
  for (Link& link : links_) link.thread.join();
  if (listenFd_ >= 0) ::close(listenFd_);
}

void ParallelServer::Accept() {
  int index = 0;
  while (!stop_.load()) {
    pollfd p{listenFd_, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) continue;
    for (auto it = links_.begin(); it != links_.end();) {
      if (!it->done->load()) {
        ++it;
        continue;
      }
      it->thread.join();
      it = links_.erase(it);
    }
    auto done = std::make_shared<std::atomic<bool>>(false);
    links_.push_back({std::thread([this, fd, done, i = index++] {
                        {
                          // The inner scope destroys the link before done is set.
                          ServerLink link(fd, profile_, i, stop_);
                          script_(link, PeekFirstByte(fd, stop_));
                        }
                        done->store(true);
                      }),
                      done});
  }
}

}  // namespace r6test
