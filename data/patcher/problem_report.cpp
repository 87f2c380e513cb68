#include "data/patcher/problem_report.h"

#include <memory>

#include "base/http_client.h"
#include "base/log.h"
#include "data/patcher/crash_report.h"

namespace r6m {

namespace {

constexpr size_t kPiece = 600;

std::string OneLine(std::string text, const std::vector<std::string>& secrets) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  text = Scrub(std::move(text));
  for (const std::string& secret : secrets) {
    if (secret.empty()) continue;
    for (size_t at = text.find(secret); at != std::string::npos;
         at = text.find(secret, at + 9)) {
      text.replace(at, secret.size(), "(account)");
    }
  }
  return text;
}

}  // namespace

std::string ReportText(const std::vector<std::pair<std::string, std::string>>& fields,
                       const std::vector<std::string>& log,
                       const std::vector<std::string>& secrets) {
  std::string text;
  for (const auto& [name, value] : fields) text += name + ": " + OneLine(value, secrets) + "\n";
  for (const std::string& line : log) text += OneLine(line, secrets) + "\n";
  return text;
}

std::vector<std::string> ReportPieceUrls(const std::string& base, const std::string& word,
                                         int64_t stamp, const std::string& text) {
  const size_t n = (text.size() + kPiece - 1) / kPiece;
  std::vector<std::string> urls;
  for (size_t i = 0; i < n; ++i) {
    urls.push_back(base + word + "?s=" + std::to_string(stamp) + "&i=" + std::to_string(i) +
                   "&n=" + std::to_string(n) + "&d=" +
                   CrashPercentEncode(text.substr(i * kPiece, kPiece)));
  }
  return urls;
}

ReportPost::ReportPost(std::vector<std::string> urls) {
  thread_ = std::thread([this, urls = std::move(urls)] {
    std::string error;
    if (std::unique_ptr<HttpClient> client = HttpClient::ForThisThread(error)) {
      auto discard = [](const uint8_t*, size_t) { return true; };
      for (const std::string& url : urls) {
        if (stop_ || !client->Get(url, discard, stop_, error)) break;
        ++sent_;
      }
    }
    LogHidden(false, "report sent (%zu of %zu parts)", sent_.load(), urls.size());
    done_ = true;
  });
}

ReportPost::~ReportPost() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

}  // namespace r6m
