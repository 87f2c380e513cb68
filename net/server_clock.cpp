#include "net/server_clock.h"

#include <atomic>
#include <chrono>

namespace r6net {
namespace {

int64_t SystemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::atomic<int64_t (*)()> gWallClock{&SystemSeconds};
std::atomic<int64_t> gOffset{0};

}  // namespace

int64_t WallClock() { return gWallClock.load()(); }

int64_t ServerClock() { return gWallClock.load()() + gOffset.load(); }

void SetServerTime(uint32_t serverSeconds) { gOffset.store(int64_t(serverSeconds) - gWallClock.load()()); }

void SetWallClock(int64_t (*seconds)()) {
  gWallClock.store(seconds ? seconds : &SystemSeconds);
  gOffset.store(0);
}

}  // namespace r6net
