#pragma once
// An application on its patch screen over the recording renderer, with a
// clock the test moves and a patcher the test drives: its worker is stopped
// after each start, so the counters hold what the test sets.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/application/application.h"
#include "app/screens/screens.h"
#include "app/world/world_frame.h"
#include "base/input_events.h"
#include "features/items/items_state.h"
#include "gfx/recording.h"
#include "tests/app/application/app_test_support.h"
#include "tests/data/launcher/launcher_fixture.h"
#include "tests/support/silent_server.h"

namespace r6test {

class PatchScreen : public testing::Test {
 protected:
  void SetUp() override {
    world.Build("patch_url=" + silent.Url() + "\n");
    for (const auto& [name, size] : LauncherArt()) {
      const Bytes png = SolidPng(size.first, size.second);
      world.platform.packed["ui/launcher/" + name + ".png"] = std::string(png.begin(), png.end());
    }
    const auto face = [](const char* file) {
      const Bytes bytes = DejaVu(file);
      return std::string(bytes.begin(), bytes.end());
    };
    world.platform.packed["fonts/NotoSans-400.ttf"] = face("DejaVuSans.ttf");
    world.platform.packed["fonts/NotoSans-700.ttf"] = face("DejaVuSans-Bold.ttf");
    world.platform.packed["fonts/Marcellus-400.ttf"] = face("DejaVuSerif.ttf");
    app = std::make_unique<r6app::Application>(world.platform);
    app->clock = [this] { return now; };
    app->WindowCreated();
    ASSERT_TRUE(app->Running());
    ASSERT_TRUE(app->screens.patchScreen);
    Quiet();
  }

  void TearDown() override {
    if (app->Running()) {
      app->WindowDestroyed();
      EXPECT_TRUE(r6gfx::lastShutdownLeaks().empty())
          << (r6gfx::lastShutdownLeaks().empty() ? "" : r6gfx::lastShutdownLeaks()[0]);
    }
    app.reset();
  }

  // Stops whatever the patcher and the news feed are doing.
  void Quiet() {
    app->screens.patcher.Stop();
    app->screens.newsFeed.Stop();
  }

  void Set(int32_t state, bool taken) {
    app->screens.patcher.state = state;
    app->screens.patcher.taken = taken;
  }

  std::string DataFolder() { return world.dir / "data"; }

  void OldRunCompleted(bool completed) {
    std::filesystem::create_directories(DataFolder());
    const std::string path = DataFolder() + "/manifest.local";
    if (completed) {
      ASSERT_TRUE(WriteWholeFile(path, "r6patch 2 local\n"));
    } else {
      std::filesystem::remove(path);
    }
  }

  // One frame, `seconds` after the previous one.
  void Step(double seconds = 1.0 / 60) {
    now += seconds;
    app->Frame();
  }

  // A click of the left button in the middle of a box of window pixels; it
  // is taken on the next frame.
  void Click(const r6m::Box& box) {
    r6m::TouchEvent e;
    e.touches.push_back({0, box.x + box.w / 2, box.y + box.h / 2});
    e.phase = 0;
    app->OnTouch(e);
    e.phase = 3;
    app->OnTouch(e);
  }

  r6m::LauncherView& View() { return app->screens.launcherView; }
  r6m::LauncherButtons& Buttons() { return app->screens.launcherButtons; }

  AppWorld world;
  SilentServer silent;
  double now = 100;
  std::unique_ptr<r6app::Application> app;
};

// News items in the feed's order, newest first, each with a body long
// enough to scroll its sheet.
inline std::vector<r6m::NewsItem> ManyItems(int count, int newest = 20240110) {
  std::vector<r6m::NewsItem> items;
  for (int i = 0; i < count; ++i) {
    std::vector<std::u32string> body;
    for (int p = 0; p < 12; ++p) body.push_back(U"Un párrafo de la noticia, con bastantes palabras para ocupar más de una línea del cuerpo.");
    items.push_back(Item(newest - i, i % 4, U"Noticia", body, i == 0 ? "https://example.org/n?id=1" : ""));
  }
  return items;
}

}  // namespace r6test
