#pragma once
// An application on the server list over the recording renderer, with the kit
// art present, a clock the test moves and presses made on drawn boxes.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/application/application.h"
#include "app/hud/hud_state.h"
#include "app/hud/window_context.h"
#include "app/screens/screens.h"
#include "app/world/world_frame.h"
#include "base/input_events.h"
#include "gfx/recording.h"
#include "net/world.h"
#include "tests/app/application/app_test_support.h"
#include "tests/app/screens/key_events.h"
#include "tests/app/screens/options_window_fixture.h"
#include "tests/data/launcher/launcher_fixture.h"

namespace r6test {

class LoginFlow : public testing::Test {
 protected:
  // `servers`: "server=..." and "channel=..." lines of the build configuration.
  void Start(const std::string& servers, bool kit = true) {
    world.Build(servers);
    if (kit) {
      const Bytes png = SolidPng(8, 8);
      for (const char* name : {"ui/hud/login_panel.png", "ui/hud/server_row.png"}) {
        world.platform.packed[name] = std::string(png.begin(), png.end());
      }
    }
    const auto face = [](const char* file) {
      const Bytes bytes = DejaVu(file);
      return std::string(bytes.begin(), bytes.end());
    };
    for (const char* name : {"fonts/Cinzel-700.ttf", "fonts/BarlowCondensed-700.ttf",
                             "fonts/BarlowCondensed-600.ttf", "fonts/BarlowCondensed-500.ttf",
                             "fonts/tahoma.ttf", "fonts/tahomabd.ttf"}) {
      world.platform.packed[name] = face("DejaVuSans.ttf");
    }
    app = std::make_unique<r6app::Application>(world.platform);
    app->clock = [this] { return now; };
    app->WindowCreated();
    ASSERT_TRUE(app->Running());
  }

  void TearDown() override {
    if (app && app->Running()) {
      app->WindowDestroyed();
      EXPECT_TRUE(r6gfx::lastShutdownLeaks().empty());
    }
    app.reset();
  }

  // Presses the box of the control at `index` of the last frame's list, then draws a frame.
  void Press(size_t index) {
    ASSERT_LT(index, app->hudState.touchControls.buttons.size());
    app->hudState.touchControls.presses.push_back(int32_t(index));
    app->hudState.touchControls.pressRects.push_back(app->hudState.touchControls.buttons[index]);
    app->Frame();
  }

  // An application in the world: no pre-game screen, in the game, `player`
  // the main character of the network's world, whom no map holds, so no
  // loading waits. `optionsArt`: the options window's kit art is packed, so
  // its boxes are drawn.
  void EnterWorld(const r6net::Entity& player, bool optionsArt, bool kit = true) {
    if (optionsArt) {
      const Bytes png = SolidPng(8, 8);
      for (const char* name : kOptionsKitPictures) {
        world.platform.packed[std::string(name) + ".png"] = std::string(png.begin(), png.end());
      }
    }
    Start("server=First 127.0.0.1 1\nchannel=CH1 2\n", kit);
    app->screens.serverScreen = app->screens.loginScreen = app->screens.selectScreen = false;
    app->network.published.inGame = true;  // chat lines queue as in the game
    app->network.world = std::make_unique<r6net::World>(app->network.profile);
    app->network.world->mainVid = player.vid;
    app->network.world->entities[player.vid] = player;
  }

  // The commands queued for the server since the last call: each one's text
  // (a chat line's; empty for the other kinds).
  std::vector<std::string> Sent() {
    std::vector<std::string> lines;
    std::lock_guard<std::mutex> lock(app->network.mutex);
    for (const auto& c : app->network.commands) lines.push_back(c.text);
    app->network.commands.clear();
    return lines;
  }

  // A desktop key pressed and let go.
  void Key(r6m::KeyEvent::Physical key) {
    r6m::KeyEvent e;
    e.physical = key;
    e.down = true;
    app->OnKey(e);
    e.down = false;
    app->OnKey(e);
  }

  // What the application hands a pre-game screen at the test's time.
  r6m::WindowContext ScreenContext() { return app->Context(r6app::kViewScreen, now); }

  // Frames, with the clock moved by `step`, until `done` or a real deadline.
  bool FramesUntil(const std::function<bool()>& done, double step = 0.05, double seconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      now += step;
      app->Frame();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  AppWorld world;
  double now = 100.0;
  std::unique_ptr<r6app::Application> app;
};

}  // namespace r6test
