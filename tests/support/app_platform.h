#pragma once
// A platform for the application tests: folders in a temporary directory, a
// window on the recording renderer, and counters of the calls the game makes.
#include <cstdlib>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "tests/support/fake_platform.h"
#include "tests/support/temp_dir.h"

namespace r6test {

class AppPlatform : public FakePlatform {
 public:
  AppPlatform() {
    surface.nativeWindow = &surface;  // any non-null window will do for the recorder
  }
  void* Window() override { return hasWindow ? &surface : nullptr; }
  void WindowSize(uint32_t& w, uint32_t& h) override {
    w = width;
    h = height;
  }
  float DesktopPoint() override { return desktopPoint; }
  std::vector<int> Renderers() override { return renderers; }
  void Quit() override { ++quits; }
  void OpenUrl(const std::string& url) override { opened.push_back(url); }
  bool RestartInto(const std::string& program) override {
    restarts.push_back(program);
    return restartStarts;
  }
  void SetBadge(int count) override { badge = count; }
  bool InBackground() const override { return background; }
  std::vector<std::string> ListPacked(const std::string& folder) override {
    return folder.empty() ? rootNames : std::vector<std::string>();
  }
  void ShowSystemCursor(bool show) override { systemCursor.push_back(show); }
  bool ShowCursorImage(const std::string& name, CursorProvider provider) override {
    cursorsOffered.push_back(name);
    if (!makesCursorImages || !provider) return false;
    return provider(cursorPixels, cursorWidth, cursorHeight, cursorHotX, cursorHotY);
  }

  r6gfx::PlatformData surface;
  bool hasWindow = true;
  uint32_t width = 1280, height = 720;
  float desktopPoint = 1;
  std::vector<int> renderers = {int(r6gfx::RendererType::Recording)};
  std::vector<std::string> rootNames;
  int quits = 0;
  std::vector<std::string> opened;    // addresses handed to OpenUrl
  std::vector<std::string> restarts;  // programs asked to start
  bool restartStarts = false;
  int badge = -1;
  bool background = false;
  // The cursor calls: names offered as image cursors (made only when
  // `makesCursorImages`, from the game's pixels) and system cursor shows.
  bool makesCursorImages = false;
  std::vector<std::string> cursorsOffered;
  std::vector<bool> systemCursor;
  std::vector<uint8_t> cursorPixels;
  int cursorWidth = 0, cursorHeight = 0, cursorHotX = -1, cursorHotY = -1;
};

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      had_ = true;
      old_ = old;
    }
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (had_) setenv(name_.c_str(), old_.c_str(), 1);
    else unsetenv(name_.c_str());
  }

 private:
  std::string name_;
  bool had_ = false;
  std::string old_;
};

}  // namespace r6test
