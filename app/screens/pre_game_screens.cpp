// The pre-game screens as the frame loop calls them: the one-time preview
// jump. The studio's frame is in studio_screen.cpp.
#include "app/application/application.h"
#include "base/log.h"

namespace r6app {

// R6M_PREVIEW stages character selection without a server, once, when the
// login screen or the server list first shows; never over the patch screen.
void Application::ApplyPreview() {
  if (screens.preview.empty() || screens.previewApplied || !clientMode || screens.patchScreen) return;
  if (!screens.loginScreen && !screens.serverScreen) return;
  screens.previewApplied = true;
  network.Stop();
  screens.serverScreen = false;
  screens.loginScreen = false;
  screens.selectScreen = true;
  if (screens.preview == "create") {
    screens.createScreen = true;
    screens.createView = r6m::CreateView{};
  } else if (screens.preview == "empire") {
    OpenEmpire(false);
  }
  r6m::LogHidden(false, "preview: %s", screens.preview.c_str());
}

}  // namespace r6app
