/*
 * Implements the platform interface for one SDL window, mostly by passing calls on to SDL or to
 * the shell's own helpers. The constructor fills the surface description that Window() hands to
 * the renderer. Quit and KeepScreenOn leave their requests in atomics, which the client loop picks
 * up through QuitAsked and ApplyKeepScreenOn. The cursor calls change gameCursor_ or softCursor_
 * and then let ApplyCursor work out what SDL shows.
 */
#include "shell/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "base/app_folder.h"
#include "base/log.h"
#include "base/web_address.h"
#include "gfx/gfx.h"
#include "shell/image_picker.h"
#include "shell/packed_data.h"
#include "shell/url_opener.h"
#include "shell/window_rules.h"

namespace r6shell {
namespace {

void* GlProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

void GlSwap(void* window) { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window)); }

// The window argument goes unused because SDL applies the interval to the GL context current on
// the calling thread.
void GlSwapInterval(void*, int interval) { SDL_GL_SetSwapInterval(interval); }

}  // namespace

// Must be constructed on the main thread: the id taken here later decides whether KeepScreenOn may
// touch the display at once.
SdlPlatform::SdlPlatform(SDL_Window* window, void* glContext)
    : window_(window), glContext_(glContext), mainThread_(SDL_ThreadID()) {
  if (window_ && glContext_) {
    surface_ = std::make_unique<r6gfx::PlatformData>();
    surface_->nativeWindow = window_;
    surface_->getProcAddress = GlProcAddress;
    surface_->swapBuffers = GlSwap;
    surface_->setSwapInterval = GlSwapInterval;
  }
}

SdlPlatform::~SdlPlatform() {
  // The default cursor goes in first, so that SDL is not left showing one of the cursors freed
  // below.
  if (window_) SDL_SetCursor(SDL_GetDefaultCursor());
  for (auto& [key, cursor] : cursors_) {
    if (cursor) SDL_FreeCursor(cursor);
  }
  if (screenKeptOn_) SDL_EnableScreenSaver();
}

std::vector<uint8_t> SdlPlatform::ReadPacked(const std::string& path) {
  return r6shell::ReadPacked(path);
}

int64_t SdlPlatform::PackedSize(const std::string& path) { return r6shell::PackedSize(path); }

std::vector<std::string> SdlPlatform::ListPacked(const std::string& folder) {
  return r6shell::ListPacked(folder);
}

std::string SdlPlatform::SharedFolder() { return r6m::AppFolder(nullptr); }

std::string SdlPlatform::PrivateFolder() { return r6m::AppFolder("Private"); }

void* SdlPlatform::Window() { return surface_.get(); }

void SdlPlatform::WindowSize(uint32_t& width, uint32_t& height) {
  width = height = 0;
  if (!window_) return;
  int w = 0, h = 0;
  // Asks for the size in pixels, which on a scaled display can be larger than the window size in
  // SDL's own units.
  SDL_GL_GetDrawableSize(window_, &w, &h);
  width = uint32_t(std::max(w, 0));
  height = uint32_t(std::max(h, 0));
}

float SdlPlatform::DesktopPoint() { return window_ ? PixelScale(window_) : 2.0f; }

std::vector<int> SdlPlatform::Renderers() { return {int(r6gfx::RendererType::OpenGL)}; }

void SdlPlatform::OpenUrl(const std::string& url) {
  std::string error;
  // The address check comes first, so a string that WebAddress rejects never reaches xdg-open and
  // is dropped without a log entry.
  if (r6m::WebAddress(url) && !OpenUrlWith("xdg-open", url, error)) {
    r6m::LogHidden(true, "shell: cannot open a web page (%s)", error.c_str());
  }
}

void SdlPlatform::KeepScreenOn(bool on) {
  keepScreenOn_.store(on ? 1 : 0);
  // The display calls belong to the main thread; other threads leave the
  // request for the client loop.
  if (SDL_ThreadID() == mainThread_) ApplyKeepScreenOn();
}

void SdlPlatform::ApplyKeepScreenOn() {
  int asked = keepScreenOn_.load();
  // Nothing happens before the first request or when the state already matches, so the client loop
  // can call this on every pass.
  if (asked < 0 || (asked == 1) == screenKeptOn_) return;
  screenKeptOn_ = asked == 1;
  if (screenKeptOn_) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

void SdlPlatform::PickImage(int width, int height, bool jpeg, size_t maxBytes, ImagePicked picked) {
  // Blocks the calling thread until the chooser program ends. On cancel or failure the callback
  // still runs, with both buffers empty.
  std::string file = ChooseFile(ChooserCommand());
  PickedImage image = CoverImage(file, width, height, jpeg, maxBytes);
  if (picked) picked(image.pixels, image.encoded);
}

void SdlPlatform::Quit() { quit_.store(true); }

void SdlPlatform::Minimize() {
  if (window_) SDL_MinimizeWindow(window_);
}

void SdlPlatform::SetBadge(int count) {
  if (!window_) return;
  // The title bar stands in for an application badge.
  std::string title = kWindowTitle;
  if (count > 0) title += " (" + std::to_string(count) + ")";
  SDL_SetWindowTitle(window_, title.c_str());
}

bool SdlPlatform::InBackground() const {
  if (!window_) return false;
  Uint32 flags = SDL_GetWindowFlags(window_);
  // A visible window without keyboard focus counts as background too, not just a minimized one.
  return !(flags & SDL_WINDOW_INPUT_FOCUS) || (flags & SDL_WINDOW_MINIMIZED);
}

void SdlPlatform::ShowSystemCursor(bool show) {
  if (!window_) return;
  softCursor_ = !show;
  ApplyCursor();
}

bool SdlPlatform::ShowCursorImage(const std::string& name, CursorProvider provider) {
  if (!window_) return false;
  float scale = PixelScale(window_);
  // The scale is part of the key, in rounded hundredths: at 1.5 the key ends in "@150". A move to
  // a display with another scale therefore asks the provider for a new picture.
  std::string key = name + "@" + std::to_string(std::lround(scale * 100.0f));
  auto found = cursors_.find(key);
  if (found == cursors_.end()) {
    SDL_Cursor* cursor = nullptr;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0, hotX = 0, hotY = 0;
    if (provider && provider(pixels, width, height, hotX, hotY) && width > 0 && height > 0 &&
        pixels.size() >= size_t(width) * size_t(height) * 4) {
      // The surface only borrows the pixel vector, so it must be freed before pixels goes out of
      // scope; the cursor keeps its own copy.
      SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(
          pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
      if (picture) {
        cursor = SDL_CreateColorCursor(picture, std::clamp(hotX, 0, width - 1),
                                       std::clamp(hotY, 0, height - 1));
        SDL_FreeSurface(picture);
      }
    }
    // A failure is remembered too: the provider is not asked again.
    found = cursors_.emplace(key, cursor).first;
  }
  // Null counts as a value here: a name without a usable picture drops the previous game cursor
  // and brings back the system one.
  if (found->second != gameCursor_) {
    gameCursor_ = found->second;
    ApplyCursor();
  }
  return gameCursor_ != nullptr;
}

void SdlPlatform::ApplyCursor() {
  // A game cursor wins over softCursor_, which decides visibility only while no game cursor is
  // set.
  if (gameCursor_) {
    SDL_SetCursor(gameCursor_);
    SDL_ShowCursor(SDL_ENABLE);
  } else {
    SDL_SetCursor(SDL_GetDefaultCursor());
    SDL_ShowCursor(softCursor_ ? SDL_DISABLE : SDL_ENABLE);
  }
}

}  // namespace r6shell
