#pragma once
// The problem and disconnect reports: a short text of named fields and the
// recent log lines, sent in 600-byte GET pieces under the report address by
// a thread of their own, which no caller's frame ever waits for.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/http_client.h"

namespace r6m {

// Where a report goes, and the account's words it must not carry.
struct ReportTarget {
  std::string base;                  // the report address; empty: nothing is sent
  std::vector<std::string> secrets;  // the account name and password, masked
};

// "name: value" a line, then the log lines; every registered host in any of
// them is masked as "(server)" once more, every non-empty secret as
// "(account)", and line breaks inside a value become blanks so that a value
// cannot pass for a field of its own.
std::string ReportText(const std::vector<std::pair<std::string, std::string>>& fields,
                       const std::vector<std::string>& log,
                       const std::vector<std::string>& secrets = {});

// The request address of every 600-byte piece of `text` under
// `base` + `word` ("problem", "disconnect", "crash").
std::vector<std::string> ReportPieceUrls(const std::string& base, const std::string& word,
                                         int64_t stamp, const std::string& text);

// The client a report's thread sends through; null: the thread's own.
using ReportClientMaker = std::function<std::unique_ptr<HttpClient>(std::string& error)>;

// The bound of one piece's request: its address carries at most three times
// a piece's bytes once percent-encoded, and its answer is not read.
HttpLimits ReportPieceLimits();

// Sends the pieces in order, off the caller's thread, each within `limits`.
// Stop asks it to end without waiting; the destructor stops the transfer in
// flight and waits for the thread.
class ReportPost {
 public:
  ReportPost(std::vector<std::string> urls, ReportClientMaker make, HttpLimits limits);
  ~ReportPost();
  ReportPost(const ReportPost&) = delete;
  ReportPost& operator=(const ReportPost&) = delete;

  void Stop() { stop_ = true; }
  bool Done() const { return done_.load(); }
  size_t Sent() const { return sent_.load(); }

 private:
  std::atomic<bool> stop_{false}, done_{false};
  std::atomic<size_t> sent_{0};
  std::thread thread_;
};

// The posts of one kind of report. A new report asks those still on the wire
// to stop and keeps them until they have ended, so that sending never waits
// for the network; ended posts are let go at the next send. Going away it
// stops whatever is left and waits for all of it: the reports are joined at
// shutdown at the latest.
struct ReportPosts {
  std::vector<std::unique_ptr<ReportPost>> posts;  // the latest last
  ReportClientMaker makeClient;                    // null: each thread's own client
  HttpLimits pieceLimits = ReportPieceLimits();
  ReportPosts() = default;
  ReportPosts(ReportPosts&&) = default;
  ReportPosts& operator=(ReportPosts&&) = default;
  ~ReportPosts();
};

// Starts sending the pieces of one report.
void SendReport(ReportPosts& r, std::vector<std::string> urls);
// The latest report's post; null before the first.
const ReportPost* LatestReport(const ReportPosts& r);

}  // namespace r6m
