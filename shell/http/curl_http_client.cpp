/*
 * Fetches one URL per blocking call, which another thread can end through the stop flag. Get
 * checks the address, sets up the client's easy handle and drives it on the client's multi handle,
 * while OnBody gathers the body into pieces for the caller's sink. A Transfer on Get's stack
 * records why delivery ended, and Get weighs it against curl's own result to choose the error
 * text. Calls on one client share its handles, so they must not overlap.
 */
#include "shell/http/curl_http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace r6m {
namespace {

constexpr size_t kPiece = 65536;
constexpr int kSliceMs = 200;  // the stop flag is seen within one slice

void GlobalInit() {
  // Clients can be made on several threads, but the global set-up must run once, before other curl
  // calls.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Only absolute http and https addresses with a host are fetched.
bool UrlOk(const std::string& url) {
  CURLU* u = curl_url();
  if (!u) return false;
  bool ok = false;
  // The search for a zero byte comes first because c_str() would show curl only the part before
  // it. With no flags curl guesses no scheme, so "example.org/a" is refused.
  if (url.find('\0') == std::string::npos && curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
      ok = (std::strcmp(scheme, "http") == 0 || std::strcmp(scheme, "https") == 0) && host[0] != '\0';
    }
    curl_free(scheme);
    curl_free(host);
  }
  curl_url_cleanup(u);
  return ok;
}

// What the write callback saw of one transfer.
struct Transfer {
  CURL* easy = nullptr;
  const HttpClient::Sink* sink = nullptr;
  const std::atomic<bool>* stop = nullptr;
  std::vector<uint8_t> piece;
  long status = 0;
  bool badStatus = false;  // an answer other than 200: its body is not wanted
  bool refused = false;    // the sink said no
  bool stopped = false;    // the stop flag ended delivery
  bool bodyStarted = false;

  // Notes which side ended delivery, because curl reports a stop and a refusal alike as a write
  // error. The flag is read before each piece, so the sink gets nothing more once a stop is seen.
  bool Hand(const uint8_t* data, size_t length) {
    if (stop->load()) {
      stopped = true;
      return false;
    }
    if (!(*sink)(data, length)) {
      refused = true;
      return false;
    }
    return true;
  }
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  size_t length = size * count;
  if (!t.bodyStarted) {
    t.bodyStarted = true;
    // The status is read at the first body bytes. Curl does not pass on the bodies of redirects it
    // follows, so this is the final answer's status, and an error page never reaches the sink.
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.status);
    if (t.status != 200) {
      t.badStatus = true;
      return 0;
    }
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(data);
  size_t used = 0;
  while (used < length) {
    // With 60000 bytes gathered and 16384 arriving, 5536 complete the piece and 10848 begin the
    // next. A remainder short of a full piece waits for Get to hand it over.
    size_t take = std::min(kPiece - t.piece.size(), length - used);
    t.piece.insert(t.piece.end(), bytes + used, bytes + used + take);
    used += take;
    if (t.piece.size() == kPiece) {
      // Returning less than the length given makes curl abort the transfer.
      if (!t.Hand(t.piece.data(), t.piece.size())) return 0;
      t.piece.clear();
    }
  }
  return length;
}

}  // namespace

struct CurlHttpClient::Handles {
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
};

std::unique_ptr<HttpClient> HttpClient::ForThisThread(std::string& error) {
  auto client = std::make_unique<CurlHttpClient>(CurlHttpClient::Options{});
  (void)error;  // making a client cannot fail short of memory
  return client;
}

CurlHttpClient::CurlHttpClient(Options options) : options_(options), handles_(std::make_unique<Handles>()) {
  GlobalInit();
  // One multi handle per client keeps its connections alive between calls.
  handles_->multi = curl_multi_init();
  // Either handle may be null here; Get checks for that and reports it.
  handles_->easy = curl_easy_init();
}

CurlHttpClient::~CurlHttpClient() {
  if (handles_->easy) curl_easy_cleanup(handles_->easy);
  if (handles_->multi) curl_multi_cleanup(handles_->multi);
}

bool CurlHttpClient::Get(const std::string& url, const Sink& sink, const std::atomic<bool>& stop,
                         std::string& error, const HttpLimits& limits) {
  if (!UrlOk(url)) {
    error = "bad URL " + url;
    return false;
  }
  if (stop.load()) {
    error = "stopped";
    return false;
  }
  CURLM* multi = handles_->multi;
  CURL* easy = handles_->easy;
  if (!multi || !easy) {
    error = "cannot reach " + url + ": out of memory";
    return false;
  }

  Transfer t;
  t.easy = easy;
  t.sink = &sink;
  t.stop = &stop;
  t.piece.reserve(kPiece);
  char description[CURL_ERROR_SIZE] = {0};

  // Drops the options of the previous call, such as its total time limit, but keeps live
  // connections. Every option therefore has to be set again below.
  curl_easy_reset(easy);
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // UrlOk saw only the first address; this holds redirects to the same two schemes.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, options_.connectSeconds);
  // Idle time-out: under one byte per second for the whole window.
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, options_.idleSeconds);
  // A trickle that never goes idle still ends at the request's bound.
  if (limits.totalSeconds > 0) {
    // At least 1 ms, because curl takes 0 as no limit: 0.0004 s would otherwise be cut down to 0.
    const double ms = std::clamp(limits.totalSeconds * 1000, 1.0, 1e12);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(ms));
  }
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, description);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);

  CURLcode result = CURLE_OK;
  bool done = false;
  if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
    error = "cannot reach " + url + ": cannot start the transfer";
    return false;
  }
  while (!done) {
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
      if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) {
        result = msg->data.result;
        done = true;
      }
    }
    if (done) break;
    if (stop.load()) break;
    // Returns early on network activity, and otherwise after one slice so that the stop flag is
    // read again.
    curl_multi_poll(multi, nullptr, 0, kSliceMs, nullptr);
  }
  // Every way out of the loop passes here, so the easy handle is free to be added again by the
  // next call.
  curl_multi_remove_handle(multi, easy);
  // OnBody does not run for an answer without a body, such as an empty 404, so its status is
  // fetched here.
  if (t.status == 0) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &t.status);

  // The reasons recorded on this side are tested before curl's result, which would show them only
  // as a write error. A stop outranks even a finished transfer.
  if (stop.load() || t.stopped) {
    error = "stopped";
    return false;
  }
  if (t.refused) {
    error = "cannot store " + url;
    return false;
  }
  if (t.badStatus || (done && result == CURLE_OK && t.status != 200)) {
    error = "HTTP " + std::to_string(t.status) + " for " + url;
    return false;
  }
  if (!done || result != CURLE_OK) {
    // Once body bytes have come, the server was clearly reached, so a lost connection is worded as
    // a broken download.
    if (t.bodyStarted && (result == CURLE_PARTIAL_FILE || result == CURLE_RECV_ERROR)) {
      error = "download of " + url + " broke off";
    } else {
      error = "cannot reach " + url + ": " + (description[0] ? description : curl_easy_strerror(result));
    }
    return false;
  }
  // The last, shorter piece is handed over only after the transfer has succeeded. An empty body
  // succeeds without the sink being called.
  if (!t.piece.empty() && !t.Hand(t.piece.data(), t.piece.size())) {
    error = t.stopped ? "stopped" : "cannot store " + url;
    return false;
  }
  return true;
}

}  // namespace r6m
