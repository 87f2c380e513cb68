// The patch screen: the patcher's counters become the launcher's view each
// frame, failed passes are retried, and the news can be read.
#include "app/screens/patch_screen.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/files/asset_reader.h"
#include "app/files/languages.h"
#include "app/files/news_read.h"
#include "app/hud/wheel_rows.h"
#include "app/hud/window_context.h"
#include "app/hud/window_requests.h"
#include "app/screens/patch_texts.h"
#include "app/screens/screen_flow.h"
#include "app/screens/screens.h"
#include "base/local_file.h"
#include "base/log.h"
#include "base/platform.h"
#include "data/download_root.h"
#include "gfx/gfx.h"
#include "net/client/net_config.h"
#include "ui/kit/text_codec.h"

namespace r6m {

namespace {

// A failed pass with old data on disk is repeated this many times behind the checking view; once
// the fifth retry has failed too, the old data is offered for play.
constexpr int kSilentRetries = 5;
constexpr double kSilentRetryWait = 2;
// Used when no old data can be played: the failure view counts these seconds down before the next
// pass.
constexpr double kRetryWait = 5;
constexpr double kPreviewLeaveAfter = 1.2;
constexpr char32_t kNoValue[] = U"\u2014";

std::u32string Megabytes(int64_t bytes) { return LauncherDecimal(double(bytes) / 1e6); }

}  // namespace

// The news feed is started again only after it gave up, so a feed still working or already
// finished is left as it is.
void RestartPatch(Screens& s, const r6m::NetConfig& config) {
  s.patcher.Start(config.patch_url, r6m::DownloadRoot());
  if (s.newsFeed.status.load() == r6m::NewsFeed::kGaveUp) s.newsFeed.Start(config.patch_url);
}

// A frame runs in a fixed order: the patcher's state fills the launcher's view, the launcher draws
// it, and the control boxes become actions that this frame's presses run. Any step may end the
// screen through FinishPatch, and the function must then return at once, because the launcher is
// destroyed and the view reset.
void DrawPatch(Screens& s, const r6m::WindowContext& c, r6m::NetConfig& config, float pointerX,
               float pointerY) {
  r6gfx::dbgTextClear();
  r6m::LauncherView& v = s.launcherView;
  // Read once, so that every branch below judges the same state even if the patcher's thread
  // changes it during the frame.
  const int32_t state = s.patcher.state.load();
  // Old data counts only after a failed pass that left `taken` false, and only when an earlier
  // manifest lies in the download folder.
  const bool oldDataUsable = state == r6m::Patcher::kFailed && !s.patcher.taken.load() &&
                             PathExists(r6m::DownloadRoot() + "/manifest.local");
  v.time = c.now;
  v.buildText = BuildDate();
  v.usingOldData = false;
  bool ready = false;

  auto checking = [&] {
    v.phase = 0;
    v.verifiedFiles = s.patcher.tablesChecked.load();
    v.filesToVerify = s.patcher.tablesToCheck.load();
  };
  if (oldDataUsable) {
    if (s.patchRetries < kSilentRetries) {
      // patchFailedAt is the start of the wait, and -1 means no wait is running. A failure first
      // seen at 10.0 restarts the patcher on the first frame after 12.0; the reset to -1 gives the
      // next failure a full wait of its own.
      if (s.patchFailedAt < 0) s.patchFailedAt = c.now;
      if (c.now - s.patchFailedAt > kSilentRetryWait) {
        s.patchFailedAt = -1;
        ++s.patchRetries;
        r6m::LogHidden(false, "patch: retrying (%d): %s", s.patchRetries,
                       s.patcher.Error().c_str());
        RestartPatch(s, config);
      }
      // The player keeps seeing the checking phase during the silent retries, not an error.
      checking();
    } else {
      ready = true;
      v.usingOldData = true;
    }
  } else if (state == r6m::Patcher::kDownloading) {
    v.phase = 1;
    v.updatingProgram = s.patcher.updatingProgram.load();
    // At least 1, because the total is a divisor below and may still be 0.
    const int64_t total = std::max<int64_t>(s.patcher.bytesTotal.load(), 1);
    const int64_t done = s.patcher.bytesDone.load();
    const int32_t filesDone = s.patcher.filesDone.load();
    const int32_t filesTotal = s.patcher.filesTotal.load();
    v.totalProgress = float(double(done) / double(total));
    v.totalPercent = LauncherPercent(double(done) * 100 / double(total));
    v.fileCount = LauncherNumber(filesDone) + U" / " + LauncherNumber(filesTotal);
    v.sizeText = Megabytes(done) + U" / " + Megabytes(total) + U" MB";
    v.doneSize = Megabytes(done) + U" MB";
    v.totalSize = Megabytes(total) + U" MB";
    v.fileProgress = float(filesDone) / float(std::max(filesTotal, 1));
    v.filePercent = LauncherPercent(double(v.fileProgress) * 100);
    const double speed = MeasureSpeed(s.speedSamples, c.now, done);
    // MeasureSpeed returns 0 while its samples span too little time or no bytes arrive; the dash
    // then stands for both values, and the remaining time is not divided by 0.
    if (speed > 0) {
      v.speed = SpeedText(speed);
      v.timeLeft = LauncherDuration(double(total - done) / speed);
    } else {
      v.speed = v.timeLeft = kNoValue;
    }
  } else if (state == r6m::Patcher::kDone) {
    ready = true;
  } else if (state == r6m::Patcher::kFailed) {
    v.phase = 2;
    v.noConnection = !s.patcher.taken.load();
    v.errorText = r6m::DecodeUtf8(r6m::Scrub(s.patcher.Error()));
    if (s.patchFailedAt < 0) s.patchFailedAt = c.now;
    const double waited = c.now - s.patchFailedAt;
    // Rounded up, so 0 appears only when the whole wait is over: after 3.2 seconds 1.8 remain and
    // 2 is shown, and from 5 seconds on the value is 0, which starts the next pass.
    v.retrySeconds = std::max(int32_t(std::ceil(kRetryWait - waited)), 0);
    v.retryElapsed = float(std::clamp(waited / kRetryWait, 0.0, 1.0));
    if (v.retrySeconds == 0) {
      s.patchFailedAt = -1;
      // Samples of the failed pass would distort the speed of the new one, whose byte count is
      // measured separately.
      s.speedSamples.clear();
      RestartPatch(s, config);
    }
  } else if (state == r6m::Patcher::kProgramReady) {
    v.phase = 1;
    v.updatingProgram = true;
    v.totalProgress = v.fileProgress = 1;
    if (!s.restartTried) {
      // Set before the attempt, so later frames in this state neither ask for the restart again
      // nor quit a second time.
      s.restartTried = true;
      if (c.platform->RestartInto(s.patcher.newProgramPath)) {
        r6m::LogHidden(false, "update: the new program is starting, this one quits");
        c.platform->Quit();
      } else {
        // Forget the program update, so the next pass brings the data only.
        s.patcher.programPath.clear();
        s.patchFailedAt = -1;
        s.speedSamples.clear();
        RestartPatch(s, config);
      }
    }
  } else {
    checking();
    // Emptied on each checking frame, so a download that follows starts its speed measurement
    // without older samples.
    s.speedSamples.clear();
  }

  if (ready) {
    // A set preview gives phase 4, the only one that leaves the screen by itself; in phase 3 the
    // screen stays until play is pressed.
    v.phase = s.preview.empty() ? 3 : 4;
    v.totalProgress = v.fileProgress = 1;
    v.totalPercent = v.filePercent = LauncherPercent(100);
    v.fileCount.clear();
    v.sizeText.clear();
    v.doneSize.clear();
    v.totalSize.clear();
    const int32_t files = s.patcher.filesTotal.load();
    // With old data the counters belong to the failed pass, and without files there is nothing to
    // count, so in both cases the texts stay empty.
    if (!v.usingOldData && files > 0) {
      const std::u32string total = Megabytes(s.patcher.bytesTotal.load());
      v.fileCount = LauncherNumber(files) + U" / " + LauncherNumber(files);
      v.sizeText = total + U" / " + total + U" MB";
      v.doneSize = v.totalSize = total + U" MB";
    }
    // The time of the first ready frame is kept. Open news holds the preview back without
    // restarting this clock, so closing it after more than 1.2 seconds leaves at once.
    if (s.patchDoneAt < 0) s.patchDoneAt = c.now;
    if (v.phase == 4 && c.now - s.patchDoneAt > kPreviewLeaveAfter && !v.newsListOpen &&
        v.openItem < 0) {
      FinishPatch(s, c, config, v.usingOldData);
      return;
    }
  }

  if (s.newsFeed.Update(s.newsItems)) {
    // An item is unread when its date is later than the mark, so one dated exactly at the mark
    // counts as read.
    v.unreadCount = int32_t(
        std::count_if(s.newsItems.begin(), s.newsItems.end(),
                      [&](const r6m::NewsItem& item) { return item.date > s.lastReadNews; }));
    // openItem is an index, so a shorter list could leave it past the end; the sheet is closed
    // then.
    if (v.openItem >= int32_t(s.newsItems.size())) v.openItem = -1;
  }
  v.newsLoading = s.newsFeed.status.load() == r6m::NewsFeed::kWorking;

  // Window pixels to drawing pixels: a drawing 1600 wide in a window 800 wide gives 2, so a
  // pointer at 100 becomes 200. The control boxes go back by the inverse, 0.5. The lower bound of
  // 1 avoids a division by 0.
  const float toDrawingX = c.width / std::max(c.windowWidth, 1.0f);
  const float toDrawingY = c.height / std::max(c.windowHeight, 1.0f);
  if (pointerX >= 0 && pointerY >= 0) {
    v.pointerX = pointerX * toDrawingX;
    v.pointerY = pointerY * toDrawingY;
  } else {
    v.pointerX = v.pointerY = -1;
  }

  r6m::LauncherButtons& b = s.launcherButtons;
  r6m::Platform* platform = c.platform;
  const auto read = [platform](const std::string& path) { return r6app::ReadAsset(platform, path); };
  s.launcher.Draw(c.view, *c.shaders, read, c.width, c.height, v, s.newsItems, b);
  // The upper limit is 0 when the text fits the sheet, so such a sheet cannot stay scrolled.
  v.sheetScroll = std::clamp(v.sheetScroll, 0.0f, std::max(b.sheetContent - b.sheetVisible, 0.0f));

  // Controls, in a fixed order; their boxes go from drawing to input pixels.
  std::vector<ScreenAction> actions;
  const float toInputX = 1 / toDrawingX, toInputY = 1 / toDrawingY;
  auto add = [&](const r6m::Box& box, std::function<void()> action) {
    AddScreenAction(actions, box, toInputX, toInputY, std::move(action));
  };
  int textArea = -1;
  // An open sheet takes all presses: the news list, retry and play get no boxes until it is
  // closed.
  if (v.openItem < 0) {
    for (size_t i = 0; i < b.news.size(); ++i)
      add(b.news[i], [&s, i] { OpenNewsItem(s, int32_t(i)); });
    if (v.newsListOpen) {
      add(b.closeList, [&s] { s.launcherView.newsListOpen = false; });
    } else {
      add(b.newsHeader, [&s] { OpenNewsList(s); });
      add(b.retry, [&s, &config] {
        s.patchFailedAt = -1;
        s.speedSamples.clear();
        RestartPatch(s, config);
      });
      const bool old = v.usingOldData;
      add(b.play, [&s, &c, &config, old] { FinishPatch(s, c, config, old); });
    }
    s.newsDragY = -1;
  } else {
    add(b.sheetClose, [&s] { s.launcherView.openItem = -1; });
    add(b.sheetClose2, [&s] { s.launcherView.openItem = -1; });
    add(b.sheetLink, [&s, &c] { OpenNewsLink(s, c); });
    if (b.sheetContent > b.sheetVisible) {
      // AddScreenAction drops a box without width, so the grown list proves that the text area was
      // added and that `before` is its index.
      const size_t before = actions.size();
      add(b.sheetBody, [] {});
      if (actions.size() > before) textArea = int(before);
    }
    // Dragging the sheet's text scrolls it, in design units.
    const r6m::TouchControls& t = *c.touch;
    // The first frame of a drag only records the finger. From then on each move is turned into
    // design units: a finger going from 300 up to 280 at scale 2 adds 10 to the scroll.
    if (textArea >= 0 && t.pressFinger >= 0 && t.pressIndex == textArea) {
      const float y = t.pressPoint.y * toDrawingY;
      if (s.newsDragY >= 0) v.sheetScroll -= (y - s.newsDragY) / std::max(b.scale, 0.01f);
      s.newsDragY = y;
    } else if (t.pressFinger < 0) {
      s.newsDragY = -1;
    }
  }

  const std::vector<r6m::TouchControls::Area> boxes = ActionBoxes(actions);
  for (int index : c.touch->TakePresses(boxes)) {
    // The text area is in the list only to catch drags; a press on it makes no click and runs
    // nothing.
    if (index < 0 || size_t(index) >= actions.size() || index == textArea) continue;
    r6m::UiSound(c, "click");
    actions[size_t(index)].action();
    // Returning here also keeps the touch buttons that FinishPatch cleared from being filled again
    // with this screen's boxes.
    if (!s.patchScreen) return;  // the screen ended: what was queued after it is dropped
  }
  c.touch->buttons = boxes;
}

// readDate must take the old mark before MarkNewsRead raises it, or the view would lose the date
// that separates new items from read ones.
void OpenNewsList(Screens& s) {
  s.launcherView.newsListOpen = true;
  s.launcherView.readDate = s.lastReadNews;
  MarkNewsRead(s);
}

// On a phone the list is opened beneath the item, so closing the sheet leads back to the list;
// this also marks the news as read.
void OpenNewsItem(Screens& s, int32_t index) {
  if (s.launcherButtons.phone && !s.launcherView.newsListOpen) OpenNewsList(s);
  s.launcherView.openItem = index;
  s.launcherView.sheetScroll = 0;
}

bool CloseNewsItem(Screens& s) {
  if (s.launcherView.openItem < 0) return false;
  s.launcherView.openItem = -1;
  return true;
}

bool WheelNewsItem(Screens& s, float delta) {
  if (s.launcherView.openItem < 0) return false;
  const r6m::LauncherButtons& b = s.launcherButtons;
  s.launcherView.sheetScroll =
      ScrollPixels(s.launcherView.sheetScroll, delta, 46, b.sheetContent - b.sheetVisible);
  return true;
}

// The index is checked against the current list, as -1 means no open item.
void OpenNewsLink(const Screens& s, const r6m::WindowContext& c) {
  const int32_t open = s.launcherView.openItem;
  if (open < 0 || size_t(open) >= s.newsItems.size()) return;
  // The feed keeps only http and https links; the platform opens nothing else.
  const std::string& link = s.newsItems[size_t(open)].link;
  if (!link.empty()) c.platform->OpenUrl(link);
}

// The highest date is searched, so the order of the items does not matter: mark 5 with dates 3, 7
// and 4 becomes 7. An unchanged mark writes no file.
void MarkNewsRead(Screens& s) {
  s.launcherView.unreadCount = 0;
  if (s.newsItems.empty()) return;
  int32_t newest = s.lastReadNews;
  for (const r6m::NewsItem& item : s.newsItems) newest = std::max(newest, item.date);
  if (newest <= s.lastReadNews) return;
  s.lastReadNews = newest;
  r6app::SaveNewsRead(s.newsReadPath, newest);
}

// Clearing patchScreen is what tells DrawPatch to drop the remaining presses. The news items are
// released through the feed, which has been stopped first, and the view is reset so that no open
// item or scroll position survives.
void FinishPatch(Screens& s, const r6m::WindowContext& c, r6m::NetConfig& config, bool failed) {
  s.patchScreen = false;
  if (failed) {
    r6m::LogHidden(true, "patch server unreachable (%s); using the data already downloaded",
                   s.patcher.Error().c_str());
  } else {
    r6m::Request(c, r6m::kRequestCreateNameTags);
  }
  r6m::Request(c, r6m::kRequestLoadGameAssets);
  s.launcher.Destroy();
  s.newsFeed.Stop();
  s.newsFeed.Release(s.newsItems);
  s.launcherView = r6m::LauncherView();
  c.touch->buttons.clear();
  // With neither the login screen nor the server list waiting, no later screen would start the
  // connection, so it starts here. The language must be in `config` before Start receives it.
  if (!s.loginScreen && !s.serverScreen) {
    config.language = r6app::kLanguages[s.languageIndex].number;
    if (c.network) c.network->Start(config);
  }
}

}  // namespace r6m
