#pragma once
// The downloader of one thread, provided by the shell.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace r6m {

// What one request may take in all, from its start to its last byte; 0: no
// bound (a slow but moving transfer goes on, as the patcher's large,
// resumable downloads may).
struct HttpLimits {
  double totalSeconds = 0;
};

// The bound of a small request whose answer holds at most `capBytes`: the
// connection's 15 s, then the answer at 16 KiB a second.
inline HttpLimits HttpLimitsForCap(size_t capBytes) {
  return HttpLimits{15 + double(capBytes) / 16384};
}

class HttpClient {
 public:
  // Receives the body piece by piece; false refuses further data.
  using Sink = std::function<bool(const uint8_t* data, size_t length)>;

  // A new client for the calling thread, which keeps it for its downloads.
  // Null with `error` set on failure.
  static std::unique_ptr<HttpClient> ForThisThread(std::string& error);

  virtual ~HttpClient() = default;  // cancels its transfers

  // Blocks until the body of `url` went to `sink` whole (true; an empty body
  // calls the sink zero times) or the transfer failed (false, `error` set).
  // Only status 200 succeeds. Another thread may set `stop` to end it early;
  // past `limits` the transfer fails on its own.
  virtual bool Get(const std::string& url, const Sink& sink, const std::atomic<bool>& stop,
                   std::string& error, const HttpLimits& limits) = 0;
  // Without a bound on the whole transfer.
  bool Get(const std::string& url, const Sink& sink, const std::atomic<bool>& stop,
           std::string& error) {
    return Get(url, sink, stop, error, HttpLimits{});
  }
};

}  // namespace r6m
