// The one-time preview jump to selection, creation or the empire choice.
#include "app/screens/preview.h"

#include "app/hud/window_context.h"
#include "app/screens/create_screen.h"
#include "app/screens/empire_screen.h"
#include "app/screens/screens.h"
#include "base/log.h"

namespace r6m {

// Can be called every frame: it does nothing until the patch screen is gone and the login screen
// or server list shows. Any preview text opens selection; only "create" and "empire" put a further
// screen over it.
void ApplyPreview(Screens& s, const r6m::WindowContext& c) {
  if (s.preview.empty() || s.previewApplied || s.patchScreen) return;
  if (!s.loginScreen && !s.serverScreen) return;
  s.previewApplied = true;
  // The connection is ended before selection opens, as the staged screens run without a server.
  if (c.network) c.network->Stop();
  s.serverScreen = false;
  s.loginScreen = false;
  s.selectScreen = true;
  if (s.preview == "create") {
    OpenCreate(s);
  } else if (s.preview == "empire") {
    OpenEmpire(s, c, false);
  }
  r6m::LogHidden(false, "preview: %s", s.preview.c_str());
}

}  // namespace r6m
