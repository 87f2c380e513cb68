// The window context the application hands its windows each frame, and
// the requests of the windows it carries out.
#include "app/application/application.h"
#include "app/screens/screen_images.h"
#include "base/log.h"

namespace r6app {

r6m::WindowContext Application::Context(uint16_t view, double now) {
  r6m::WindowContext c;
  c.hud = &hud;
  c.shaders = &gfx.hud;
  c.view = view;
  c.width = float(gfx.hudWidth);
  c.height = float(gfx.hudHeight);
  c.windowWidth = float(gfx.windowWidth);
  c.windowHeight = float(gfx.windowHeight);
  c.now = now;
  c.dt = lastDt;
  c.snapshot = &snapshot;
  c.send = [this](const std::string& line) { network.Chat(line, 0); };
  c.request = [this](const r6m::WindowRequest& request) { Route(request); };
  c.network = &network;
  c.tables = &tables;
  c.chat = &chatLog;
  c.chatInfoType = profile.Const("CHAT_TYPE_INFO", -1);
  c.settings = &settings;
  c.settingsPath = &settingsPath;
  c.platform = &platform;
  c.touch = &touchControls;
  c.music = &music;
  c.musicMemory = &musicMemory;
  return c;
}

// Requests of the windows, by name, carried out at once; an unknown one is logged.
void Application::Route(const r6m::WindowRequest& request) {
  const std::string& name = request.name;
  // The name tags, the server texts and the HUD, again (a new language, new data).
  if (name == "CreateNameTags") return CreateNameTags();
  if (name == "LoadGameAssets") return LoadGameAssets();
  if (name == "OpenSelect") return OpenSelect();
  if (name == "ClearItemLooks") return itemLooks.clear();
  if (name == "RefreshSceneBuffer") return RefreshSceneBuffer();
  if (name == "ApplySnow") return ApplySnow();
  if (name == "CloseChat") {
    typingLineOpen = false;
    return;
  }
  r6m::LogHidden(true, "window request %s is not routed", name.c_str());
}

r6m::ScreenImage Application::LoadScreenImage(const std::string& list, const std::string& folder,
                                              size_t index) {
  return r6app::LoadScreenImage(&platform, list, folder, index);
}

void Application::LoginFailed(const std::string& status) {
  r6app::LoginFailed(screens, Context(kViewScreen, clock()), status);
}

}  // namespace r6app
