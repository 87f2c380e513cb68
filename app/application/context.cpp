// The window context the application hands its windows each frame.
#include "app/application/application.h"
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

// Requests of the windows, by name; an unknown one is logged.
void Application::Route(const r6m::WindowRequest& request) {
  if (request.name == "refresh scene buffer") {
    RefreshSceneBuffer();
  } else if (request.name == "apply snow") {
    ApplySnow();
  } else {
    r6m::LogHidden(true, "window request %s is not routed", request.name.c_str());
  }
}

}  // namespace r6app
