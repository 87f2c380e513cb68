// The pre-game screens as the frame loop calls them. The screens' drawing
// and presses arrive with their windows; what is here keeps the flags moving.
#include <cstdlib>

#include "app/application/application.h"
#include "app/languages.h"
#include "base/log.h"

namespace r6app {

void Application::ApplyPreview() {
  if (previewApplied) return;
  previewApplied = true;
  // R6M_PREVIEW ("create" or "empire") opens that screen once, when the
  // character screens exist.
}

void Application::DrawStudio(double now) {
  if (!studio.assetsLoaded) {
    LoadGameAssets();
    CreateNameTags();
    studio.assetsLoaded = true;
  }
  if (studio.startTime < 0) studio.startTime = now + 3.0;
}

void Application::DrawPatch(double) {
  newsFeed.Update(newsItems);
  const int32_t state = patcher.state.load();
  if (state == r6m::Patcher::kDone) FinishPatch(false);
  else if (state == r6m::Patcher::kFailed) FinishPatch(true);
}

void Application::FinishPatch(bool failed) {
  patchScreen = false;
  if (failed) {
    r6m::LogHidden(true, "patch server unreachable (%s); using the data already downloaded",
                   patcher.Error().c_str());
  } else {
    CreateNameTags();
  }
  LoadGameAssets();
  newsFeed.Stop();
  newsFeed.Release(newsItems);
  if (!loginScreen && !serverScreen) {
    netConfig.language = kLanguages[languageIndex].number;
    network.Start(netConfig);
  }
}

void Application::DrawServerScreen() {}

void Application::DrawLoginScreen(double) {}

void Application::DrawSelectScreen(double, float) {}

bool Application::UpdateLoading(double now) {
  if (snapshot.inGame) {
    loadingStart = -1;
    return false;
  }
  if (loadingStart < 0) loadingStart = now;
  return true;
}

void Application::DrawLoadingScreen() {}

// The screens hold no pictures of their own yet.
void Application::DestroyScreenImages() {}

}  // namespace r6app
