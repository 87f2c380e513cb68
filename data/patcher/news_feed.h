#pragma once
// The launcher's news list: a worker fetches "news/news.txt" and the
// pictures of the newest items; the main thread takes them each frame and
// makes the textures.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ui/kit/draw_types.h"

namespace r6m {

class HttpClient;

struct NewsItem {
  int32_t date = 0;  // year × 10000 + month × 100 + day; 0 = none
  std::u32string dateText;
  int32_t kind = 3;  // 0 update, 1 event, 2 maintenance, 3 notice
  std::u32string title;
  std::vector<std::u32string> body;
  std::string image;
  std::string link;     // http or https only; empty otherwise
  ScreenImage picture;  // its texture belongs to the list holding the item

  NewsItem() = default;
  NewsItem(NewsItem&&) = default;
  NewsItem& operator=(NewsItem&&) = default;
  // A copy would share the texture, which only one owner may free.
  NewsItem(const NewsItem&) = delete;
  NewsItem& operator=(const NewsItem&) = delete;
};

// How pictures reach the GPU; both run on the main thread only.
struct NewsTextures {
  // A texture from the bytes of the picture file `name` (as the feed names it), with its
  // size; kNoPicture when they are refused or do not decode.
  std::function<uint16_t(const std::string& name, const std::vector<uint8_t>& bytes, int* width,
                         int* height)>
      create;
  std::function<void(uint16_t texture)> destroy;
};

class NewsFeed {
 public:
  static constexpr size_t kFetchLimit = 8388608;  // bodies of this size or more never arrive
  enum Status : int32_t { kWorking = 0, kDone = 1, kGaveUp = 2 };

  explicit NewsFeed(NewsTextures textures);
  ~NewsFeed();  // Stop, then the members
  NewsFeed(const NewsFeed&) = delete;
  NewsFeed& operator=(const NewsFeed&) = delete;

  // Main thread. Start discards every undelivered result of an earlier run.
  void Start(const std::string& baseUrl);
  void Stop();
  // Once per frame: true when `items` changed (a new list, a picture attached).
  bool Update(std::vector<NewsItem>& items);
  // Frees the items' textures and empties the list.
  void Release(std::vector<NewsItem>& items) const;
  static void Release(std::vector<NewsItem>& items, const std::function<void(uint16_t)>& destroy);
  // Frees the items' textures and keeps the items, which then show without
  // their pictures: for a renderer that is about to stop.
  void ReleasePictures(std::vector<NewsItem>& items) const;
  static std::vector<NewsItem> Parse(const std::string& text);

  std::atomic<int32_t> status{kWorking};
  // The worker's pause step between tries of the news file; replaceable
  // before Start so tests need not wait.
  std::function<void(int milliseconds)> sleep;

 private:
  struct Picture {
    std::string name;
    std::vector<uint8_t> data;
  };

  void Run(std::string baseUrl);
  bool Fetch(HttpClient* client, const std::string& url, std::vector<uint8_t>& buffer, std::string& error);

  std::thread worker;
  std::atomic<bool> stopRequested{false};
  std::mutex mutex;
  bool listReady = false;
  std::vector<NewsItem> pendingItems;
  std::vector<Picture> pictures;
  NewsTextures textures_;
};

}  // namespace r6m
