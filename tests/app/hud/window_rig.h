#pragma once
// A window's world without an application: the kit over the recording
// renderer (every face DejaVu Sans Mono, pictures from `files`), the game
// tables, the chat log, the settings with a file of their own, the frame's
// snapshot, and sinks that keep the lines sent and the requests made. A
// window test builds its window's folder record beside it and hands the
// window `Context()`.
#include <string>
#include <vector>

#include "app/files/settings.h"
#include "app/hud/auto_hunt_view.h"
#include "app/hud/touch_controls.h"
#include "app/hud/window_context.h"
#include "tests/support/app_platform.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/kit/hud_fixture.h"
#include "ui/tables/game_tables.h"

namespace r6test {

class WindowRig : public HudTest {
 protected:
  void SetUp() override;

  // The context of this frame, drawing on `view` over a `width` x `height`
  // screen whose window has the same size in pixels.
  r6m::WindowContext Context(uint16_t view = 2, float width = 1280, float height = 720);
  // The lines sent since the last call.
  std::vector<std::string> Sent();

 public:
  TempDir dir;
  AppPlatform platform;
  r6m::GameTables tables;
  r6m::ChatLog chatLog;
  r6app::Settings settings;
  std::string settingsPath;
  r6m::NetworkClient::Snapshot snapshot;
  r6m::TouchControls touchControls;
  r6m::AutoHunt autoHunt;  // the automatic hunt's settings
  std::vector<std::string> sent;
  std::vector<r6m::WindowRequest> requests;
  double now = 100.0;
};

}  // namespace r6test
