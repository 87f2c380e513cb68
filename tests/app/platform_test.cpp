#include "app/platform.h"

#include <gtest/gtest.h>

// The other contract headers must stand on their own as well.
#include "app/audio_output.h"
#include "app/game.h"
#include "app/http_client.h"
#include "app/input_events.h"

namespace {

// Provides only what every platform must; the three base operations stay.
class BarePlatform : public r6m::Platform {
 public:
  std::vector<uint8_t> ReadPacked(const std::string&) override { return {}; }
  std::vector<std::string> ListPacked(const std::string&) override { return {}; }
  bool ReadsPackedInPlace() const override { return true; }
  std::string SharedFolder() override { return {}; }
  std::string PrivateFolder() override { return {}; }
  void* Window() override { return nullptr; }
  void WindowSize(uint32_t& width, uint32_t& height) override { width = height = 0; }
  float DesktopPoint() override { return 0; }
  std::vector<int> Renderers() override { return {}; }
  void ShowKeyboard(bool) override {}
  void OpenUrl(const std::string&) override {}
  void KeepScreenOn(bool) override {}
  void PickImage(int, int, bool, size_t, ImagePicked) override {}
  void Quit() override {}
  void Minimize() override {}
  void SetBadge(int) override {}
  bool InBackground() const override { return false; }
  void ShowSystemCursor(bool) override {}
  bool ShowCursorImage(const std::string&, CursorProvider) override { return false; }
};

TEST(PlatformBase, DefaultsForKeyboardProgramPathAndRestart) {
  BarePlatform bare;
  r6m::Platform& platform = bare;
  EXPECT_EQ(platform.KeyboardHeight(), 0.0f);
  EXPECT_EQ(platform.ProgramPath(), "");
  EXPECT_FALSE(platform.RestartInto("/tmp/new-program"));
}

}  // namespace
