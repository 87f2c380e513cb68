#pragma once
// The downloader of one thread, provided by the shell.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace r6m {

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
  // Only status 200 succeeds. Another thread may set `stop` to end it early.
  virtual bool Get(const std::string& url, const Sink& sink, const std::atomic<bool>& stop,
                   std::string& error) = 0;
};

}  // namespace r6m
