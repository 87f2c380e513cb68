#pragma once
// The platform object of the Linux shell: folders, packaged data, the window
// and its GL surface, cursors and desktop services, for one SDL window.
//
// Window() answers a pointer to an r6gfx::PlatformData (gfx/gfx.h) that
// describes the window: its SDL_Window as the native window, with its
// OpenGL 3.3 core context current on the main thread, and the functions that
// look up GL entry points, present a frame and set the swap interval. The
// game starts the renderer with
//   r6gfx::Init init;
//   init.platformData = *static_cast<const r6gfx::PlatformData*>(platform.Window());
// Window() is null when there is no window or no GL context.
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/platform.h"

struct SDL_Window;
struct SDL_Cursor;

namespace r6gfx {
struct PlatformData;
}

namespace r6shell {

class SdlPlatform final : public r6m::Platform {
 public:
  // `window` and its GL context `glContext` stay owned by the caller and must
  // outlive this object; either may be null.
  SdlPlatform(SDL_Window* window, void* glContext);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  std::vector<uint8_t> ReadPacked(const std::string& path) override;
  int64_t PackedSize(const std::string& path) override;
  std::vector<std::string> ListPacked(const std::string& folder) override;
  bool ReadsPackedInPlace() const override { return true; }
  std::string SharedFolder() override;
  std::string PrivateFolder() override;
  void* Window() override;
  void WindowSize(uint32_t& width, uint32_t& height) override;
  float DesktopPoint() override;
  std::vector<int> Renderers() override;
  void ShowKeyboard(bool) override {}
  void OpenUrl(const std::string& url) override;
  void KeepScreenOn(bool on) override;
  void PickImage(int width, int height, bool jpeg, size_t maxBytes, ImagePicked picked) override;
  void Quit() override;
  void Minimize() override;
  void SetBadge(int count) override;
  bool InBackground() const override;
  void ShowSystemCursor(bool show) override;
  bool ShowCursorImage(const std::string& name, CursorProvider provider) override;

  // For the client loop, on the main thread.
  bool QuitAsked() const { return quit_.load(); }
  void ApplyKeepScreenOn();

 private:
  void ApplyCursor();

  SDL_Window* window_;
  void* glContext_;
  std::unique_ptr<r6gfx::PlatformData> surface_;
  std::map<std::string, SDL_Cursor*> cursors_;  // by name@scale; null: no usable picture
  SDL_Cursor* gameCursor_ = nullptr;
  bool softCursor_ = false;
  std::atomic<bool> quit_{false};
  std::atomic<int> keepScreenOn_{-1};  // asked state, -1 until asked
  bool screenKeptOn_ = false;
  unsigned long mainThread_;
};

}  // namespace r6shell
