/*
 * Turns named fields and log lines into one masked text, cuts it into GET addresses and sends them
 * from a background thread. ReportText builds the text, ReportPieceUrls cuts it, and SendReport
 * hands the addresses to a new ReportPost, which ReportPosts owns until it is joined. Caller and
 * thread share just the atomics stop_, sent_ and done_.
 */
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
    // An empty secret matches at every position, so the loop below would insert masks without end.
    if (secret.empty()) continue;
    // Nine is the length of "(account)": the search resumes behind the mask, so a secret such as
    // "acc" is not found again inside it.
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
  // Rounds up: 1300 bytes give 3 pieces of 600, 600 and 100; an empty text gives no address.
  const size_t n = (text.size() + kPiece - 1) / kPiece;
  std::vector<std::string> urls;
  for (size_t i = 0; i < n; ++i) {
    urls.push_back(base + word + "?s=" + std::to_string(stamp) + "&i=" + std::to_string(i) +
                   "&n=" + std::to_string(n) + "&d=" +
                   CrashPercentEncode(text.substr(i * kPiece, kPiece)));
  }
  return urls;
}

HttpLimits ReportPieceLimits() { return HttpLimitsForCap(3 * kPiece); }

ReportPost::ReportPost(std::vector<std::string> urls, ReportClientMaker make, HttpLimits limits) {
  // The thread uses `this`, so a post must keep its address while it runs; ReportPosts holds it by
  // pointer.
  thread_ = std::thread([this, urls = std::move(urls), make = std::move(make), limits] {
    std::string error;
    if (std::unique_ptr<HttpClient> client = make ? make(error) : HttpClient::ForThisThread(error)) {
      auto discard = [](const uint8_t*, size_t) { return true; };
      for (const std::string& url : urls) {
        // The first failed piece ends the report; later ones are not tried.
        if (stop_ || !client->Get(url, discard, stop_, error, limits)) break;
        ++sent_;
      }
    }
    LogHidden(false, "report sent (%zu of %zu parts)", sent_.load(), urls.size());
    // Set last, so joining a post that is Done waits for no transfer.
    done_ = true;
  });
}

ReportPost::~ReportPost() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

ReportPosts::~ReportPosts() {
  // All asked at once, so that their ends overlap.
  for (const std::unique_ptr<ReportPost>& post : posts) post->Stop();
  posts.clear();
}

void SendReport(ReportPosts& r, std::vector<std::string> urls) {
  // A post that has ended is joined at once; one still going is asked to
  // stop and kept until it has.
  std::erase_if(r.posts, [](const std::unique_ptr<ReportPost>& post) { return post->Done(); });
  for (const std::unique_ptr<ReportPost>& post : r.posts) post->Stop();
  r.posts.push_back(std::make_unique<ReportPost>(std::move(urls), r.makeClient, r.pieceLimits));
}

// The pointer belongs to `r`; a later SendReport may destroy an ended post.
const ReportPost* LatestReport(const ReportPosts& r) {
  return r.posts.empty() ? nullptr : r.posts.back().get();
}

}  // namespace r6m
