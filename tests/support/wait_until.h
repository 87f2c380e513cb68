#pragma once
#include <chrono>
#include <functional>

namespace r6test {

// Polls `done` until it holds or `limit` has passed. The limit is generous:
// a loaded machine may take many times longer than an idle one, and a test
// that waits this way is as quick as the condition. True when it held.
bool WaitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(60));

}  // namespace r6test
