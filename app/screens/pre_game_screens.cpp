// The pre-game screens as the frame loop calls them: the one-time preview
// jump. The studio's frame is in studio_screen.cpp.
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
  if (preview == "create") {
    createScreen = true;
    createView = r6m::CreateView{};
  } else if (preview == "empire") {
    OpenEmpire(false);
  }
  r6m::LogHidden(false, "preview: %s", preview.c_str());
}

}  // namespace r6app
