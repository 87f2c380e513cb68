#pragma once
// The problem and disconnect reports: a short text of named fields and the
// recent log lines, sent in 600-byte GET pieces under the report address by
// a thread of their own that its owner stops and waits for.
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

// Sends the pieces in order, off the caller's thread. The destructor stops
// the transfer in flight and waits for the thread.
class ReportPost {
 public:
  explicit ReportPost(std::vector<std::string> urls);
  ~ReportPost();
  ReportPost(const ReportPost&) = delete;
  ReportPost& operator=(const ReportPost&) = delete;

  bool Done() const { return done_.load(); }
  size_t Sent() const { return sent_.load(); }

 private:
  std::atomic<bool> stop_{false}, done_{false};
  std::atomic<size_t> sent_{0};
  std::thread thread_;
};

}  // namespace r6m
