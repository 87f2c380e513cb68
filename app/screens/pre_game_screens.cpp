// The pre-game screens as the frame loop calls them. The screens' drawing
// and presses arrive with their windows; what is here keeps the flags moving.
#include "app/application/application.h"
#include "base/log.h"

namespace r6app {

// R6M_PREVIEW stages character selection without a server, once, when the
// login screen or the server list first shows; never over the patch screen.
void Application::ApplyPreview() {
  if (preview.empty() || previewApplied || !clientMode || patchScreen) return;
  if (!loginScreen && !serverScreen) return;
  previewApplied = true;
  network.Stop();
  serverScreen = false;
  loginScreen = false;
  selectScreen = true;
  r6m::LogHidden(false, "preview: %s", preview.c_str());
}

void Application::DrawStudio(double now) {
  if (!studio.assetsLoaded) {
    LoadGameAssets();
    CreateNameTags();
    studio.assetsLoaded = true;
  }
  if (studio.startTime < 0) studio.startTime = now + 3.0;
}

}  // namespace r6app
