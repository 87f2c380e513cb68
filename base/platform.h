#pragma once
// What the game asks of the shell: files, window, input and system services.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace r6m {

// The game keeps a non-owning reference; the platform outlives the game.
// Every call comes from the main thread, ReadPacked also from the patch thread.
class Platform {
 public:
  using ImagePicked =
      std::function<void(const std::vector<uint8_t>& pixels, const std::vector<uint8_t>& encoded)>;
  // Fills RGBA pixels (alpha not premultiplied) and the hot spot, in pixels.
  using CursorProvider = std::function<bool(std::vector<uint8_t>& pixels, int& width, int& height,
                                            int& hotX, int& hotY)>;

  virtual ~Platform();

  // A file of the packaged data ("/"-separated relative path); empty = missing.
  virtual std::vector<uint8_t> ReadPacked(const std::string& path) = 0;
  // Its size in bytes without reading it; -1 when missing or not known.
  virtual int64_t PackedSize(const std::string& path);  // base: -1
  // Entry names of a packaged folder ("" = the data root); empty when missing.
  virtual std::vector<std::string> ListPacked(const std::string& folder) = 0;
  // True when packaged files are read where they lie, so they are never copied out.
  virtual bool ReadsPackedInPlace() const = 0;
  // Both created when missing; SharedFolder is empty when none can be found.
  virtual std::string SharedFolder() = 0;
  virtual std::string PrivateFolder() = 0;
  // The native surface the renderer draws into; null while there is no window.
  virtual void* Window() = 0;
  // Drawable size in pixels, 0 × 0 without a view.
  virtual void WindowSize(uint32_t& width, uint32_t& height) = 0;
  virtual float DesktopPoint() = 0;
  // The renderer types to try, in order, as the renderer layer numbers them.
  virtual std::vector<int> Renderers() = 0;
  virtual void ShowKeyboard(bool show) = 0;
  virtual float KeyboardHeight();  // base: 0
  virtual void OpenUrl(const std::string& url) = 0;
  virtual void KeepScreenOn(bool on) = 0;
  // `picked` runs once: width × height RGBA pixels and, when `jpeg`, an
  // encoding of at most maxBytes (empty when none fits); both empty when
  // nothing was chosen.
  virtual void PickImage(int width, int height, bool jpeg, size_t maxBytes, ImagePicked picked) = 0;
  virtual void Quit() = 0;
  virtual std::string ProgramPath();                         // base: empty
  virtual bool RestartInto(const std::string& program);      // base: false
  virtual void Minimize() = 0;
  virtual void SetBadge(int count) = 0;  // 0 or less removes the badge
  virtual bool InBackground() const = 0;
  virtual void ShowSystemCursor(bool show) = 0;
  // The provider is asked the first time a name is used at a scale; true
  // when a cursor picture is in use.
  virtual bool ShowCursorImage(const std::string& name, CursorProvider provider) = 0;
};

}  // namespace r6m
