/*
 * Brings the news list and its pictures from the server to the screen across two threads. Start
 * launches Run on a worker, which fetches the text with retries, parses and sorts it, then
 * publishes first the list and after it each picture under the mutex. Update, on the main thread,
 * takes what is ready and makes the textures there. Each attached texture belongs to one item, so
 * a list has to be emptied through Release rather than just dropped. Stop and a new Start both
 * wait for the worker to end.
 */
#include "data/patcher/news_feed.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <memory>

#include "base/config_lines.h"
#include "base/http_client.h"
#include "base/log.h"
#include "base/web_address.h"
#include "ui/kit/text_codec.h"

namespace r6m {
namespace {

constexpr int kTries = 6;
constexpr int kPauseSteps = 20;  // 2 s in steps of 100 ms
constexpr int kPauseStepMs = 100;
constexpr size_t kPictures = 4;

// Keys and kinds compare without accents or case.
std::string Fold(const std::string& utf8) {
  // "Actualización" becomes "actualizacion", the form ApplyKey compares with. A character outside
  // ASCII without a case below, such as ñ, is dropped.
  std::string out;
  for (char32_t c : DecodeUtf8(utf8)) {
    switch (c) {
      case U'á': case U'Á': out += 'a'; continue;
      case U'é': case U'É': out += 'e'; continue;
      case U'í': case U'Í': out += 'i'; continue;
      case U'ó': case U'Ó': out += 'o'; continue;
      case U'ú': case U'Ú': case U'ü': case U'Ü': out += 'u'; continue;
      default: break;
    }
    if (c > 0x7F) continue;
    char a = static_cast<char>(c);
    out += (a >= 'A' && a <= 'Z') ? static_cast<char>(a - 'A' + 'a') : a;
  }
  return out;
}

bool ApplyKey(NewsItem& item, const std::string& key, const std::string& value) {
  if (key == "fecha") {
    item.dateText = DecodeUtf8(value);
    int day = 0, month = 0, year = 0;
    if (std::sscanf(value.c_str(), "%d/%d/%d", &day, &month, &year) == 3) {
      // The feed is outside input: a key that does not fit is no date rather than an overflow.
      const int64_t key = int64_t{year} * 10000 + int64_t{month} * 100 + day;
      if (key >= INT32_MIN && key <= INT32_MAX) item.date = static_cast<int32_t>(key);
    }
  } else if (key == "tipo") {
    std::string kind = Fold(value);
    item.kind = kind == "actualizacion" ? 0 : kind == "evento" ? 1 : kind == "mantenimiento" ? 2 : 3;
  } else if (key == "titulo") {
    item.title = DecodeUtf8(value);
  } else if (key == "imagen") {
    item.image = value;
  } else if (key == "enlace") {
    item.link = WebAddress(value) ? value : std::string();  // what the opener opens
  } else {
    // An unknown key is no error: Parse takes the line as the start of the body.
    return false;
  }
  return true;
}

}  // namespace

std::vector<NewsItem> NewsFeed::Parse(const std::string& text) {
  std::vector<NewsItem> result;
  NewsItem item;
  bool inBody = false;
  bool seen = false;
  // Closes the item at hand: blank lines at the end of its body go, and an item without a title is
  // discarded. The reset afterwards keeps fields of one item from showing up in the next.
  auto finish = [&] {
    while (!item.body.empty() && item.body.back().empty()) item.body.pop_back();
    if (seen && !item.title.empty()) result.push_back(std::move(item));
    item = NewsItem();
    inBody = false;
    seen = false;
  };

  size_t start = 0;
  bool first = true;
  for (;;) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (first && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    first = false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string trimmed = r6m::TrimConfig(line);
    if (trimmed == "---") {
      finish();
    } else if (inBody) {
      // Once the body has begun, keys, blank lines and "#" are plain text until the next "---".
      item.body.push_back(DecodeUtf8(trimmed));
    } else if (trimmed.empty() || trimmed[0] == '#') {
      // a comment before the body
    } else {
      size_t colon = line.find(':');
      if (colon != std::string::npos &&
          ApplyKey(item, Fold(r6m::TrimConfig(line.substr(0, colon))), r6m::TrimConfig(line.substr(colon + 1)))) {
        seen = true;
      } else {
        inBody = true;
        seen = true;
        item.body.push_back(DecodeUtf8(trimmed));
      }
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  finish();

  std::stable_sort(result.begin(), result.end(), [](const NewsItem& a, const NewsItem& b) {
    // Undated items go last. Two undated ones compare as equal, and the stable sort then keeps
    // their order from the feed.
    if (a.date == 0 || b.date == 0) return a.date != 0 && b.date == 0;
    return a.date > b.date;
  });
  return result;
}

NewsFeed::NewsFeed(NewsTextures textures) : textures_(std::move(textures)) {
  sleep = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
}

NewsFeed::~NewsFeed() { Stop(); }

void NewsFeed::Start(const std::string& baseUrl) {
  // The old worker must have ended before the flag is cleared and the results are emptied;
  // otherwise it could miss the stop or deliver into the new run.
  stopRequested = true;
  if (worker.joinable()) worker.join();
  stopRequested = false;
  status = kWorking;
  {
    std::lock_guard<std::mutex> lock(mutex);
    listReady = false;
    pendingItems.clear();
    pictures.clear();
  }
  std::string base = baseUrl;
  if (!base.empty() && base.back() != '/') base += '/';
  worker = std::thread(&NewsFeed::Run, this, std::move(base));
}

void NewsFeed::Stop() {
  stopRequested = true;
  if (worker.joinable()) worker.join();
}

bool NewsFeed::Fetch(HttpClient* client, const std::string& url, std::vector<uint8_t>& buffer, std::string& error) {
  buffer.clear();
  if (!client) return false;
  auto append = [&buffer](const uint8_t* data, size_t length) {
    buffer.insert(buffer.end(), data, data + length);
    return buffer.size() < kFetchLimit;
  };
  return client->Get(url, append, stopRequested, error);
}

void NewsFeed::Run(std::string baseUrl) {
  std::string error;
  std::unique_ptr<HttpClient> client = HttpClient::ForThisThread(error);
  std::vector<uint8_t> bytes;
  // Six tries have five pauses of 2 s between them, so giving up takes about 10 s plus the
  // transfers. A stop returns with status still at kWorking.
  for (int attempt = 1;; ++attempt) {
    if (Fetch(client.get(), baseUrl + "news/news.txt", bytes, error)) break;
    if (stopRequested) return;
    if (attempt == kTries) {
      LogHidden(false, "news: none (%s)", error.c_str());
      status = kGaveUp;
      return;
    }
    LogHidden(false, "news: retrying (%d): %s", attempt, error.c_str());
    // Sleeping in short steps lets Stop, which joins this thread, get through a pause after about
    // 100 ms instead of 2 s.
    for (int i = 0; i < kPauseSteps && !stopRequested; ++i) sleep(kPauseStepMs);
  }

  std::vector<NewsItem> items = Parse(std::string(bytes.begin(), bytes.end()));
  // Parse has put the newest items first, so these are the pictures of the first four; one shared
  // by several items is fetched once.
  std::vector<std::string> names;
  for (size_t i = 0; i < items.size() && i < kPictures; ++i) {
    const std::string& image = items[i].image;
    if (!image.empty() && std::find(names.begin(), names.end(), image) == names.end()) names.push_back(image);
  }
  {
    // The list goes out before the pictures, so it can be shown at once and the items are in place
    // when a picture arrives.
    std::lock_guard<std::mutex> lock(mutex);
    pendingItems = std::move(items);
    listReady = true;
  }
  for (const std::string& name : names) {
    if (stopRequested) return;
    if (name.find("..") != std::string::npos || name.find("://") != std::string::npos) continue;
    if (Fetch(client.get(), baseUrl + name, bytes, error)) {
      std::lock_guard<std::mutex> lock(mutex);
      pictures.push_back({name, std::move(bytes)});
      bytes.clear();
    } else {
      LogHidden(false, "news: %s: %s", name.c_str(), error.c_str());
    }
  }
  status = kDone;
}

bool NewsFeed::Update(std::vector<NewsItem>& items) {
  std::lock_guard<std::mutex> lock(mutex);
  bool changed = false;
  if (listReady) {
    // The old textures must be freed before the move, which would lose their handles.
    Release(items);
    items = std::move(pendingItems);
    pendingItems.clear();
    listReady = false;
    changed = true;
  }
  for (const Picture& p : pictures) {
    int width = 0, height = 0;
    uint16_t texture = textures_.create(p.name, p.data, &width, &height);
    if (texture == kNoPicture) continue;
    bool used = false;
    // Pictures belong to the newest items only: a feed that names one picture
    // in thousands of items must not get a texture copy for each of them.
    for (size_t i = 0; i < items.size() && i < kPictures; ++i) {
      NewsItem& item = items[i];
      if (item.image != p.name || item.picture.texture != kNoPicture) continue;
      // Release frees a texture per item, so the first match takes the one already made and each
      // further match gets its own.
      if (used) {
        texture = textures_.create(p.name, p.data, &width, &height);
        if (texture == kNoPicture) break;
      }
      item.picture.texture = texture;
      item.picture.aspect = height == 0 ? 1.0f : static_cast<float>(width) / static_cast<float>(height);
      used = true;
    }
    // A picture that no item took has no owner to free it later.
    if (!used) textures_.destroy(texture);
    changed = true;
  }
  pictures.clear();
  return changed;
}

void NewsFeed::Release(std::vector<NewsItem>& items) const { Release(items, textures_.destroy); }

void NewsFeed::Release(std::vector<NewsItem>& items, const std::function<void(uint16_t)>& destroy) {
  for (NewsItem& item : items) {
    if (item.picture.texture != kNoPicture && destroy) destroy(item.picture.texture);
  }
  items.clear();
}

void NewsFeed::ReleasePictures(std::vector<NewsItem>& items) const {
  for (NewsItem& item : items) {
    if (item.picture.texture != kNoPicture && textures_.destroy)
      textures_.destroy(item.picture.texture);
    // Clearing the handle keeps a later Release from freeing the same texture twice.
    item.picture = ScreenImage();
  }
}

}  // namespace r6m
