// The patch screen: the patcher's counters become the launcher's view each
// frame, failed passes are retried, and the news can be read.
#include <algorithm>
#include <cmath>

#include "app/application/application.h"
#include "app/files/asset_reader.h"
#include "app/files/languages.h"
#include "app/files/news_read.h"
#include "app/screens/patch_texts.h"
#include "app/screens/screen_flow.h"
#include "base/local_file.h"
#include "base/log.h"
#include "base/platform.h"
#include "data/download_root.h"
#include "ui/kit/text_codec.h"

namespace r6app {

namespace {

constexpr int kSilentRetries = 5;
constexpr double kSilentRetryWait = 2;
constexpr double kRetryWait = 5;
constexpr double kPreviewLeaveAfter = 1.2;
constexpr char32_t kNoValue[] = U"\u2014";

std::u32string Megabytes(int64_t bytes) { return LauncherDecimal(double(bytes) / 1e6); }

}  // namespace

void Application::RestartPatch() {
  screens.patcher.Start(netConfig.patch_url, r6m::DownloadRoot());
  if (screens.newsFeed.status.load() == r6m::NewsFeed::kGaveUp) screens.newsFeed.Start(netConfig.patch_url);
}

void Application::DrawPatch(double now) {
  r6gfx::dbgTextClear();
  r6m::LauncherView& v = screens.launcherView;
  const int32_t state = screens.patcher.state.load();
  const bool oldDataUsable = state == r6m::Patcher::kFailed && !screens.patcher.taken.load() &&
                             PathExists(r6m::DownloadRoot() + "/manifest.local");
  v.time = now;
  v.buildText = BuildDate();
  v.usingOldData = false;
  bool ready = false;

  auto checking = [&] {
    v.phase = 0;
    v.verifiedFiles = screens.patcher.tablesChecked.load();
    v.filesToVerify = screens.patcher.tablesToCheck.load();
  };
  if (oldDataUsable) {
    if (screens.patchRetries < kSilentRetries) {
      if (screens.patchFailedAt < 0) screens.patchFailedAt = now;
      if (now - screens.patchFailedAt > kSilentRetryWait) {
        screens.patchFailedAt = -1;
        ++screens.patchRetries;
        r6m::LogHidden(false, "patch: retrying (%d): %s", screens.patchRetries, screens.patcher.Error().c_str());
        RestartPatch();
      }
      checking();
    } else {
      ready = true;
      v.usingOldData = true;
    }
  } else if (state == r6m::Patcher::kDownloading) {
    v.phase = 1;
    v.updatingProgram = screens.patcher.updatingProgram.load();
    const int64_t total = std::max<int64_t>(screens.patcher.bytesTotal.load(), 1);
    const int64_t done = screens.patcher.bytesDone.load();
    const int32_t filesDone = screens.patcher.filesDone.load();
    const int32_t filesTotal = screens.patcher.filesTotal.load();
    v.totalProgress = float(double(done) / double(total));
    v.totalPercent = LauncherPercent(double(done) * 100 / double(total));
    v.fileCount = LauncherNumber(filesDone) + U" / " + LauncherNumber(filesTotal);
    v.sizeText = Megabytes(done) + U" / " + Megabytes(total) + U" MB";
    v.doneSize = Megabytes(done) + U" MB";
    v.totalSize = Megabytes(total) + U" MB";
    v.fileProgress = float(filesDone) / float(std::max(filesTotal, 1));
    v.filePercent = LauncherPercent(double(v.fileProgress) * 100);
    const double speed = MeasureSpeed(screens.speedSamples, now, done);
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
    v.noConnection = !screens.patcher.taken.load();
    v.errorText = r6m::DecodeUtf8(r6m::Scrub(screens.patcher.Error()));
    if (screens.patchFailedAt < 0) screens.patchFailedAt = now;
    const double waited = now - screens.patchFailedAt;
    v.retrySeconds = std::max(int32_t(std::ceil(kRetryWait - waited)), 0);
    v.retryElapsed = float(std::clamp(waited / kRetryWait, 0.0, 1.0));
    if (v.retrySeconds == 0) {
      screens.patchFailedAt = -1;
      screens.speedSamples.clear();
      RestartPatch();
    }
  } else if (state == r6m::Patcher::kProgramReady) {
    v.phase = 1;
    v.updatingProgram = true;
    v.totalProgress = v.fileProgress = 1;
    if (!screens.restartTried) {
      screens.restartTried = true;
      if (platform.RestartInto(screens.patcher.newProgramPath)) {
        r6m::LogHidden(false, "update: the new program is starting, this one quits");
        platform.Quit();
      } else {
        // Forget the program update, so the next pass brings the data only.
        screens.patcher.programPath.clear();
        screens.patchFailedAt = -1;
        screens.speedSamples.clear();
        RestartPatch();
      }
    }
  } else {
    checking();
    screens.speedSamples.clear();
  }

  if (ready) {
    v.phase = screens.preview.empty() ? 3 : 4;
    v.totalProgress = v.fileProgress = 1;
    v.totalPercent = v.filePercent = LauncherPercent(100);
    v.fileCount.clear();
    v.sizeText.clear();
    v.doneSize.clear();
    v.totalSize.clear();
    const int32_t files = screens.patcher.filesTotal.load();
    if (!v.usingOldData && files > 0) {
      const std::u32string total = Megabytes(screens.patcher.bytesTotal.load());
      v.fileCount = LauncherNumber(files) + U" / " + LauncherNumber(files);
      v.sizeText = total + U" / " + total + U" MB";
      v.doneSize = v.totalSize = total + U" MB";
    }
    if (screens.patchDoneAt < 0) screens.patchDoneAt = now;
    if (v.phase == 4 && now - screens.patchDoneAt > kPreviewLeaveAfter && !v.newsListOpen &&
        v.openItem < 0) {
      FinishPatch(v.usingOldData);
      return;
    }
  }

  if (screens.newsFeed.Update(screens.newsItems)) {
    v.unreadCount = int32_t(std::count_if(screens.newsItems.begin(), screens.newsItems.end(),
                                          [&](const r6m::NewsItem& item) { return item.date > screens.lastReadNews; }));
    if (v.openItem >= int32_t(screens.newsItems.size())) v.openItem = -1;
  }
  v.newsLoading = screens.newsFeed.status.load() == r6m::NewsFeed::kWorking;

  const float toDrawingX = float(gfx.hudWidth) / float(std::max<uint32_t>(gfx.windowWidth, 1));
  const float toDrawingY = float(gfx.hudHeight) / float(std::max<uint32_t>(gfx.windowHeight, 1));
  if (pointerX >= 0 && pointerY >= 0) {
    v.pointerX = pointerX * toDrawingX;
    v.pointerY = pointerY * toDrawingY;
  } else {
    v.pointerX = v.pointerY = -1;
  }

  r6m::LauncherButtons& b = screens.launcherButtons;
  screens.launcher.Draw(kViewScreen, gfx.hud, AssetLoader(), float(gfx.hudWidth), float(gfx.hudHeight), v, screens.newsItems, b);
  v.sheetScroll = std::clamp(v.sheetScroll, 0.0f, std::max(b.sheetContent - b.sheetVisible, 0.0f));

  // Controls, in a fixed order; their boxes go from drawing to input pixels.
  std::vector<ScreenAction> actions;
  const float toInputX = 1 / toDrawingX, toInputY = 1 / toDrawingY;
  auto add = [&](const r6m::Box& box, std::function<void()> action) {
    AddScreenAction(actions, box, toInputX, toInputY, std::move(action));
  };
  int textArea = -1;
  if (v.openItem < 0) {
    for (size_t i = 0; i < b.news.size(); ++i) add(b.news[i], [this, i] { OpenNewsItem(int32_t(i)); });
    if (v.newsListOpen) {
      add(b.closeList, [this] { screens.launcherView.newsListOpen = false; });
    } else {
      add(b.newsHeader, [this] { OpenNewsList(); });
      add(b.retry, [this] {
        screens.patchFailedAt = -1;
        screens.speedSamples.clear();
        RestartPatch();
      });
      const bool old = v.usingOldData;
      add(b.play, [this, old] { FinishPatch(old); });
    }
    screens.newsDragY = -1;
  } else {
    add(b.sheetClose, [this] { screens.launcherView.openItem = -1; });
    add(b.sheetClose2, [this] { screens.launcherView.openItem = -1; });
    add(b.sheetLink, [this] { OpenNewsLink(); });
    if (b.sheetContent > b.sheetVisible) {
      const size_t before = actions.size();
      add(b.sheetBody, [] {});
      if (actions.size() > before) textArea = int(before);
    }
    // Dragging the sheet's text scrolls it, in design units.
    const r6m::TouchControls& t = touchControls;
    if (textArea >= 0 && t.pressFinger >= 0 && t.pressIndex == textArea) {
      const float y = t.pressPoint.y * toDrawingY;
      if (screens.newsDragY >= 0) v.sheetScroll -= (y - screens.newsDragY) / std::max(b.scale, 0.01f);
      screens.newsDragY = y;
    } else if (t.pressFinger < 0) {
      screens.newsDragY = -1;
    }
  }

  const std::vector<r6m::TouchControls::Area> boxes = ActionBoxes(actions);
  for (int index : touchControls.TakePresses(boxes)) {
    if (index < 0 || size_t(index) >= actions.size() || index == textArea) continue;
    UiSound("click");
    actions[size_t(index)].action();
    if (!screens.patchScreen) return;  // the screen ended: what was queued after it is dropped
  }
  touchControls.buttons = boxes;
}

void Application::OpenNewsList() {
  screens.launcherView.newsListOpen = true;
  screens.launcherView.readDate = screens.lastReadNews;
  MarkNewsRead();
}

void Application::OpenNewsItem(int32_t index) {
  if (screens.launcherButtons.phone && !screens.launcherView.newsListOpen) OpenNewsList();
  screens.launcherView.openItem = index;
  screens.launcherView.sheetScroll = 0;
}

void Application::OpenNewsLink() {
  const int32_t open = screens.launcherView.openItem;
  if (open < 0 || size_t(open) >= screens.newsItems.size()) return;
  // The feed keeps only http and https links; the platform opens nothing else.
  const std::string& link = screens.newsItems[size_t(open)].link;
  if (!link.empty()) platform.OpenUrl(link);
}

void Application::MarkNewsRead() {
  screens.launcherView.unreadCount = 0;
  if (screens.newsItems.empty()) return;
  int32_t newest = screens.lastReadNews;
  for (const r6m::NewsItem& item : screens.newsItems) newest = std::max(newest, item.date);
  if (newest <= screens.lastReadNews) return;
  screens.lastReadNews = newest;
  SaveNewsRead(PrivateFolder() + "/news_read.txt", newest);
}

void Application::FinishPatch(bool failed) {
  screens.patchScreen = false;
  if (failed) {
    r6m::LogHidden(true, "patch server unreachable (%s); using the data already downloaded",
                   screens.patcher.Error().c_str());
  } else {
    CreateNameTags();
  }
  LoadGameAssets();
  screens.launcher.Destroy();
  screens.newsFeed.Stop();
  screens.newsFeed.Release(screens.newsItems);
  screens.launcherView = r6m::LauncherView();
  touchControls.buttons.clear();
  if (!screens.loginScreen && !screens.serverScreen) {
    netConfig.language = kLanguages[screens.languageIndex].number;
    network.Start(netConfig);
  }
}

}  // namespace r6app
