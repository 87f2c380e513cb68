/*
 * Polls a condition every 5 ms against the steady clock, with one last check once the limit has
 * passed.
 */
#include "tests/support/wait_until.h"

#include <thread>

namespace r6test {

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return done();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace r6test
