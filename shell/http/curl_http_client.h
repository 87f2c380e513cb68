#pragma once
// The libcurl client behind r6m::HttpClient::ForThisThread.
#include <memory>
#include <string>

#include "base/http_client.h"

namespace r6m {

class CurlHttpClient final : public HttpClient {
 public:
  struct Options {
    // A transfer that receives no byte for this long fails; a slow but
    // moving transfer of any length goes on.
    long idleSeconds = 15;
    long connectSeconds = 15;
  };

  explicit CurlHttpClient(Options options);
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  using HttpClient::Get;
  // http and https only. The body streams to `sink` in 64 KiB pieces (the
  // last one shorter) once the answer is known to be 200, so a sink can end
  // an oversized body at once; a transfer that breaks off after some pieces
  // answers false and the caller drops what it got.
  bool Get(const std::string& url, const Sink& sink, const std::atomic<bool>& stop,
           std::string& error, const HttpLimits& limits) override;

  struct Handles;

 private:
  Options options_;
  std::unique_ptr<Handles> handles_;
};

}  // namespace r6m
