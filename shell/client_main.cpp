#include "shell/client_main.h"

#include <SDL.h>

#include <cmath>
#include <string>

#include "base/app_folder.h"
#include "base/game.h"
#include "base/log.h"
#include "base/monotonic_clock.h"
#include "shell/frame_schedule.h"
#include "shell/game_view.h"
#include "shell/sdl_platform.h"
#include "shell/window_rules.h"

namespace r6shell {
namespace {

SDL_Window* MakeWindow() {
  SDL_Rect visible{0, 0, 1280, 720};
  SDL_GetDisplayUsableBounds(0, &visible);
  int width = 0, height = 0;
  ContentSize(visible.w, visible.h, width, height);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  SDL_Window* window = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, width, height,
                                        flags | SDL_WINDOW_OPENGL);
  if (!window) {
    // Without OpenGL the window still opens; the game then has no surface.
    r6m::LogHidden(true, "shell: no OpenGL window (%s)", SDL_GetError());
    window = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              width, height, flags);
  }
  if (window) SDL_SetWindowMinimumSize(window, kMinContentWidth, kMinContentHeight);
  return window;
}

SDL_GLContext MakeContext(SDL_Window* window) {
  if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL)) return nullptr;
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    r6m::LogHidden(true, "shell: cannot make an OpenGL 3.3 core context (%s)", SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(window, context);
  SDL_GL_SetSwapInterval(1);
  return context;
}

// Frames are driven while the window can be seen.
bool DriverLive(SDL_Window* window) {
  return !(SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
}

class ClientLoop {
 public:
  ClientLoop(SDL_Window* window, SdlPlatform& platform, r6m::Game& game, GameView& view)
      : window_(window), platform_(platform), game_(game), view_(view) {}

  void Run() {
    SDL_DisplayMode mode{};
    const int refresh = SDL_GetWindowDisplayMode(window_, &mode) == 0 ? mode.refresh_rate : 0;
    FrameSchedule schedule(r6m::MonotonicSeconds(), refresh);
    r6m::LogHidden(false, "shell: at most %.0f frames a second (display refresh %s)",
                   1.0 / schedule.Period(), refresh > 0 ? std::to_string(refresh).c_str() : "unknown");
    const double start = r6m::MonotonicSeconds();
    while (!ended_ && !platform_.QuitAsked()) {
      bool live = DriverLive(window_);
      int waitMs = int(std::ceil(schedule.WaitTime(r6m::MonotonicSeconds(), live) * 1000.0));
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, waitMs)) {
        Handle(event);
        while (!ended_ && SDL_PollEvent(&event)) Handle(event);
      }
      view_.Flush();
      platform_.ApplyKeepScreenOn();
      if (ended_ || platform_.QuitAsked()) break;
      if (schedule.DriverTick(r6m::MonotonicSeconds(), DriverLive(window_)) && game_.Running()) Frame();
      if (schedule.IdleTick(r6m::MonotonicSeconds()) && game_.Running()) Frame();
    }
    const double seconds = r6m::MonotonicSeconds() - start;
    r6m::LogHidden(false, "shell: %llu frames in %.1f s", static_cast<unsigned long long>(frames_),
                   seconds);
  }

 private:
  void Handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
      // The system asked the program to end (a signal, the session ending):
      // like the quit command, it does not ask the game.
      ended_ = true;
      return;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.windowID == SDL_GetWindowID(window_)) {
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          if (game_.CloseAsked()) ended_ = true;
          return;
        case SDL_WINDOWEVENT_MINIMIZED:
          if (!minimized_) {
            minimized_ = true;
            game_.Paused();
          }
          return;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          if (minimized_) {
            minimized_ = false;
            game_.Resumed();
          }
          return;
        default:
          break;
      }
    }
    view_.Handle(event);
  }

  void Frame() {
    ++frames_;
    game_.Frame();
  }

  SDL_Window* window_;
  SdlPlatform& platform_;
  r6m::Game& game_;
  GameView& view_;
  uint64_t frames_ = 0;
  bool ended_ = false;
  bool minimized_ = false;
};

}  // namespace

bool ClaimDataFolder() {
  // Logs, settings and downloads live in the data folder: without one the
  // program would lose them silently, and two programs in one would spoil
  // each other's downloads and log.
  std::string folder, why;
  bool held = false;
  if (r6m::ClaimAppFolder(folder, why, held)) return true;
  // Not into the log file: rotating it would take the log of the program that holds the folder.
  if (held) {
    // The folder is fine: choosing another one is not the cure, ending the other program is.
    r6m::LogWithoutFile(true, "data folder %s is in use by another program: %s; end that program "
                        "first", folder.c_str(), why.c_str());
  } else {
    r6m::LogWithoutFile(true, "data folder %s cannot be used: %s; set R6M_DATA_DIR to a folder the "
                        "program can write", folder.empty() ? "(none)" : folder.c_str(), why.c_str());
  }
  return false;
}

int RunClient(int, char**, const GameFactory& createGame) {
  if (!ClaimDataFolder()) return 1;
  // The display may sleep unless the game asks otherwise; the click that
  // activates the window also reaches the game; closing the window asks the
  // game first.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    r6m::LogHidden(true, "shell: cannot open a window (%s); without a display, start it under xvfb-run",
                   SDL_GetError());
    return 1;
  }
  SDL_Window* window = MakeWindow();
  if (!window) {
    r6m::LogHidden(true, "shell: cannot open a window (%s)", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_GLContext context = MakeContext(window);
  SDL_RaiseWindow(window);
  SDL_StartTextInput();
  {
    GameView view(window);
    auto platform = std::make_unique<SdlPlatform>(window, context);
    std::unique_ptr<r6m::Game> game = createGame(*platform);
    view.SetGame(game.get());
    game->WindowCreated();
    ClientLoop(window, *platform, *game, view).Run();
    // Frames have stopped; graphics go, then the game, then the platform.
    game->WindowDestroyed();
    view.SetGame(nullptr);
    game.reset();
    platform.reset();
  }
  SDL_StopTextInput();
  if (context) SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace r6shell
