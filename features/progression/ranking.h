#pragma once
// The ranking window: the top characters and guilds of a file fetched over
// HTTP off the frame, a tab for each list and the player's own place.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/http_client.h"
#include "ui/kit/draw_types.h"

namespace r6m {
class Hud;
struct HudShaders;
struct WindowContext;
struct ListScroll;
}  // namespace r6m

namespace r6app {

// Opens the ranking (its game-menu row posts it).
inline constexpr char kRequestOpenRanking[] = "OpenRanking";

struct RankingView {
  struct Row {
    int32_t rank = 0;    // from 1; 0 or less: not ranked
    int32_t empire = 0;  // 1..3, 0 none; clamped when drawn
    std::string face, flag;  // picture names, empty: none
    std::u32string name, level, detail, guild, record, members;
  };
  bool open = false;
  int32_t tab = 0;  // 0 characters, 1 guilds
  int32_t scroll = 0, total = 0, visible = 0;
  std::u32string status;
  std::vector<Row> rows;
  bool hasOwn = false;
  Row own;
};

// Cleared by every drawing; the kit look leaves the scroll boxes and
// `visibleRows` at zero.
struct RankingButtons {
  r6m::Box panel, close, charactersTab, guildsTab, list, scrollUp, scrollDown;
  float rowHeight = 0;  // pixels
  int32_t visibleRows = 0;
};

// Both lists of one ranking file, in file order.
struct RankingLists {
  std::vector<RankingView::Row> characters, guilds;
};

// The most a file may hold, and the most entries kept a list.
inline constexpr size_t kRankingMaxBytes = 1 << 20;
inline constexpr size_t kRankingMaxEntries = 20;

// One entry a line, its fields separated by TAB:
//   C  rank name level race class empire guild flag
//   G  rank name level points wins draws losses leader empire members flag
// race 0..7 and flag 0..256 (0 none) pick the pictures; empty lines and lines
// from "#" are skipped. A line with a wrong field count or a bad number is
// skipped and counted in `skipped`. Texts are UTF-8, bad bytes replaced.
// False with `error` when nothing could be read at all from a non-empty body.
bool ParseRanking(std::string_view body, RankingLists& lists, size_t& skipped,
                  std::string& error);

// One download of the ranking file on its own thread, ending in failure past
// `limits`. The destructor stops it and waits for the thread, so no transfer
// outlives its owner.
class RankingFetch {
 public:
  RankingFetch(std::string url, r6m::HttpLimits limits);
  ~RankingFetch();
  RankingFetch(const RankingFetch&) = delete;
  RankingFetch& operator=(const RankingFetch&) = delete;

  bool Done() const { return done_.load(); }
  // Once done: true with the lists, else false with the reason.
  bool Result(RankingLists& lists, std::string& error) const;

 private:
  void Run(std::string url, r6m::HttpLimits limits);
  std::atomic<bool> stop_{false}, done_{false};
  mutable std::mutex mutex_;
  bool ok_ = false;
  RankingLists lists_;
  std::string error_;
  std::thread thread_;
};

// The window with its download and the last lists.
struct RankingState {
  RankingView view;
  RankingButtons buttons;
  RankingLists lists;
  float wheelCarry = 0;
  double fetchedAt = -1;  // monotonic seconds of the last good list, -1 none
  bool failed = false;    // the last download failed
  // A trickling server fails the download at this bound, so the window tells
  // the failure and the next opening downloads again.
  r6m::HttpLimits fetchLimits = r6m::HttpLimitsForCap(kRankingMaxBytes);
  std::shared_ptr<RankingFetch> fetch;
};

// The names the own row is looked for by: the character's and its guild's.
struct RankingOwner {
  std::u32string character, guild;
};

// Opens the window; a download starts unless one runs or the last list is
// under five minutes old. An empty url fails at once.
void OpenRanking(RankingState& r, const std::string& url, double now);
// The character's and guild's names, decoded only while the list shows.
RankingOwner RankingOwnerOf(const RankingState& r, const std::string& characterName,
                            const r6m::WindowContext& c);
void UpdateRanking(RankingState& r, const RankingOwner& owner, double now);
void DrawRanking(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                 float height, const RankingView& v, RankingButtons& b);
// Close, the tabs, the scroll buttons, the list and the panel.
std::vector<const r6m::Box*> RankingPressList(const RankingState& r);
void PressRanking(RankingState& r, const r6m::WindowContext& c, const r6m::Box& pressed);
// A held finger on the list scrolls it by whole rows; false when the held
// box is not the list or nothing is hidden.
bool RankingListDrag(RankingState& r, const r6m::Box* held, r6m::ListScroll& s, int32_t*& first);
// Whole wheel steps over the open panel scroll the list: true when over it.
bool WheelRanking(RankingState& r, float x, float y, float delta);

}  // namespace r6app
