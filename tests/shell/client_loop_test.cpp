// The client loop on a real window under X (Xvfb in the test run): window
// rules, GL surface, frames, window events, input sent with xdotool, and the
// order of the teardown.
#include <gtest/gtest.h>

#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <unistd.h>

#include "base/platform.h"
#include "gfx/gfx.h"
#include "shell/client_main.h"
#include "tests/shell/recording_game.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

// Last: the X11 headers behind it define macros such as None.
#include <SDL_syswm.h>

namespace {

using Clock = std::chrono::steady_clock;

// A recording game that hands its record to the test when it is deleted.
class ClientGame : public r6test::RecordingGame {
 public:
  ClientGame(r6m::Platform& platform, std::vector<std::string>& record)
      : platform(platform), record_(record) {}
  // The calls die with the game, so they are copied out here. The final entry shows where the
  // deletion falls after the other calls.
  ~ClientGame() override {
    record_ = calls;
    record_.push_back("deleted");
  }
  r6m::Platform& platform;

 private:
  std::vector<std::string>& record_;
};

// The record without pointer moves, which the pointer resting over the new
// window may cause.
std::vector<std::string> WithoutMoves(std::vector<std::string> calls) {
  // rfind with position 0 is a test for a prefix. Only kind 0 is removed; presses and releases,
  // recorded as pointer 1 and pointer 2, stay.
  calls.erase(std::remove_if(calls.begin(), calls.end(),
                             [](const std::string& c) { return c.rfind("pointer 0 ", 0) == 0; }),
              calls.end());
  return calls;
}

bool Has(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Queues the event as if the window system had sent it. The window itself is neither minimized nor
// closed, so only the client's reaction is tested.
void PushWindowEvent(SDL_Window* window, Uint8 which) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = SDL_GetWindowID(window);
  event.window.event = which;
  SDL_PushEvent(&event);
}

class ClientLoopTest : public ::testing::Test {
 protected:
  // The skip returns from SetUp and keeps the test body from running. The variables must be set
  // before RunClient starts, and each test gets a fresh data folder because data_ belongs to the
  // fixture.
  void SetUp() override {
    if (!getenv("DISPLAY") || !*getenv("DISPLAY")) {
      GTEST_SKIP() << "needs an X display; scripts/test.sh runs the tests under xvfb-run";
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("R6M_DATA_DIR", data_.path().c_str(), 1);
  }

  // Runs the client with a game the script drives from its frames.
  int Run(const std::function<void(ClientGame&)>& script) {
    return r6shell::RunClient(0, nullptr, [&](r6m::Platform& platform) {
      auto game = std::make_unique<ClientGame>(platform, record_);
      // The game is moved out to the client on return, so the frame function needs a plain pointer
      // to it. It cannot dangle, as the function is stored in the game it points to.
      ClientGame* self = game.get();
      game->onFrame = [self, script] { script(*self); };
      return game;
    });
  }

  r6test::TempDir data_;
  std::vector<std::string> record_;
};

TEST_F(ClientLoopTest, OpensTheWindowAndHandsItsGlSurfaceToTheGame) {
  std::string title;
  int minW = 0, minH = 0;
  bool surface = false, sized = false, resized = false, clamped = false;
  float point = 0;
  int rc = Run([&](ClientGame& game) {
    // The client keeps its GL context current while a frame runs, which is how the tests get at
    // its window.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    uint32_t w = 0, h = 0;
    game.platform.WindowSize(w, h);
    int pw = 0, ph = 0;
    SDL_GL_GetDrawableSize(window, &pw, &ph);
    if (game.frames == 1) {
      title = SDL_GetWindowTitle(window);
      SDL_GetWindowMinimumSize(window, &minW, &minH);
      auto* data = static_cast<const r6gfx::PlatformData*>(game.platform.Window());
      // The handle given to the game must name the very window whose context is current, and its
      // loader must be able to find a GL function.
      surface = data && data->nativeWindow == window && SDL_GL_GetCurrentContext() &&
                data->getProcAddress && data->getProcAddress("glClear") && data->swapBuffers &&
                data->setSwapInterval;
      // WindowSize has to agree with the drawable size in pixels, which on a scaled display
      // differs from the window's own units.
      sized = w == uint32_t(pw) && h == uint32_t(ph) && w >= 960 && h >= 540;
      point = game.platform.DesktopPoint();
      // A resize passes through the window system and takes effect some turns of the loop later.
      // Each one is therefore requested in one frame and measured nine or ten frames on.
      SDL_SetWindowSize(window, 1000, 600);
    } else if (game.frames == 10) {
      resized = w == 1000 && h == 600;
      // 400 × 300 lies below the minimum, so frame 20 has to find 960 × 540.
      SDL_SetWindowSize(window, 400, 300);
    } else if (game.frames == 20) {
      clamped = w == 960 && h == 540;
      game.platform.Quit();
    }
  });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(title, "Wexana2");
  EXPECT_EQ(minW, 960);
  EXPECT_EQ(minH, 540);
  EXPECT_TRUE(surface);
  EXPECT_TRUE(sized);
  EXPECT_TRUE(resized);
  EXPECT_TRUE(clamped);
  EXPECT_EQ(point, 1.0f);
}

TEST_F(ClientLoopTest, DesktopServicesActOnTheWindow) {
  bool awakeOff = false, awakeOn = false, awakeAgain = false;
  std::string badged, unbadged;
  int asked = 0, failedAsks = 0;
  bool shown = false, again = false, refused = true, refusedAgain = true;
  int rc = Run([&](ClientGame& game) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    r6m::Platform& platform = game.platform;
    // SDL reports whether the screen saver may start, which is the opposite of keeping the screen
    // on; hence the negation in the middle reading.
    awakeOff = SDL_IsScreenSaverEnabled();
    platform.KeepScreenOn(true);
    awakeOn = !SDL_IsScreenSaverEnabled();
    platform.KeepScreenOn(false);
    awakeAgain = SDL_IsScreenSaverEnabled();

    platform.SetBadge(12);
    badged = SDL_GetWindowTitle(window);
    // A negative count removes the badge: the title goes from "Wexana2 (12)" back to the bare
    // name.
    platform.SetBadge(-3);
    unbadged = SDL_GetWindowTitle(window);

    auto arrow = [&](std::vector<uint8_t>& pixels, int& w, int& h, int& x, int& y) {
      ++asked;
      w = h = 8;
      x = y = 1;
      pixels.assign(8 * 8 * 4, 200);
      return true;
    };
    auto broken = [&](std::vector<uint8_t>& pixels, int& w, int& h, int&, int&) {
      ++failedAsks;
      w = h = 8;
      pixels.assign(10, 0);  // too short for 8 × 8
      return true;
    };
    // The image is kept under its name. The second call shows it without asking for the pixels
    // again, so asked stays at 1.
    shown = platform.ShowCursorImage("arrow", arrow);
    again = platform.ShowCursorImage("arrow", arrow);
    // The function reports success but delivers 10 bytes where 8 × 8 × 4 = 256 are needed, so the
    // platform has to check the size itself. The failure is remembered by name too: the second
    // call is refused without another request.
    refused = platform.ShowCursorImage("broken", broken);
    refusedAgain = platform.ShowCursorImage("broken", broken);
    platform.ShowSystemCursor(false);
    platform.Quit();
  });
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(awakeOff);
  EXPECT_TRUE(awakeOn);
  EXPECT_TRUE(awakeAgain);
  EXPECT_EQ(badged, "Wexana2 (12)");
  EXPECT_EQ(unbadged, "Wexana2");
  EXPECT_TRUE(shown);
  EXPECT_TRUE(again);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(refused);
  EXPECT_FALSE(refusedAgain);
  EXPECT_EQ(failedAsks, 1);
}

TEST_F(ClientLoopTest, WindowEventsReachTheGameAndClosingEndsInOrder) {
  int closeTries = 0;
  Clock::time_point firstFrame;
  int frames = 0;
  double seconds = 0;
  int rc = Run([&](ClientGame& game) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    // Written at the start of each frame, so after the run it holds the number of the last one.
    frames = game.frames;
    if (game.frames == 1) {
      firstFrame = Clock::now();
      PushWindowEvent(window, SDL_WINDOWEVENT_MINIMIZED);
      PushWindowEvent(window, SDL_WINDOWEVENT_RESTORED);
      // The first close is refused, the second accepted.
      game.mayClose = [&closeTries] { return ++closeTries == 2; };
      PushWindowEvent(window, SDL_WINDOWEVENT_CLOSE);
    } else if (game.frames == 30) {
      seconds = std::chrono::duration<double>(Clock::now() - firstFrame).count();
      PushWindowEvent(window, SDL_WINDOWEVENT_CLOSE);
    }
  });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(closeTries, 2);
  EXPECT_EQ(frames, 30);  // no frame after the accepted close
  // The whole record must match, not just parts of it: the refused close leaves nothing but its
  // question, and the game is told of its end before it is deleted.
  EXPECT_EQ(WithoutMoves(record_), (std::vector<std::string>{"created", "paused", "resumed", "close?",
                                                             "close?", "destroyed", "deleted"}));
  // Frames are paced, not run as fast as the loop can spin.
  EXPECT_GT(seconds, 29 / 75.0);
}

// The loop asks Running() at every frame it would run: after twenty such
// chances without a frame, the system asks the program to end.
class StoppedGame : public ClientGame {
 public:
  // The counter belongs to the test and is held by reference, because the game is gone by the time
  // it is checked.
  StoppedGame(r6m::Platform& platform, std::vector<std::string>& record, int& asked)
      : ClientGame(platform, record), asked_(asked) {}
  bool Running() const override {
    // A test for equality queues the quit just once, however often the loop goes on asking. The
    // const method can count because the reference leads outside the object.
    if (++asked_ == 20) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
    return false;
  }

 private:
  int& asked_;
};

TEST_F(ClientLoopTest, AGameThatIsNotRunningGetsNoFrames) {
  int asked = 0;
  int rc = r6shell::RunClient(0, nullptr, [&](r6m::Platform& platform) {
    auto game = std::make_unique<StoppedGame>(platform, record_, asked);
    game->onFrame = [] { ADD_FAILURE() << "a frame ran"; };
    return game;
  });
  EXPECT_EQ(rc, 0);
  // The loop may ask a few more times before it takes the quit event from the queue, so 20 is a
  // lower limit.
  EXPECT_GE(asked, 20);
  // A game that never gets a frame is still created and destroyed in the usual order.
  EXPECT_EQ(WithoutMoves(record_), (std::vector<std::string>{"created", "destroyed", "deleted"}));
}

// Logs and settings would be lost: the program says so and does not start.
TEST_F(ClientLoopTest, ADataFolderThatCannotBeUsedEndsTheStart) {
  ASSERT_TRUE(r6test::WriteWholeFile(data_ / "file", "x"));
  // A plain file stands where the folder should be, so no directory can be used or made there.
  // This replaces the path that SetUp had set.
  setenv("R6M_DATA_DIR", (data_ / "file").c_str(), 1);
  bool made = false;
  int rc = r6shell::RunClient(0, nullptr, [&](r6m::Platform& platform) {
    made = true;
    return std::make_unique<ClientGame>(platform, record_);
  });
  // The exit code is 1 and the factory was not called, so the folder has to be checked before the
  // game is made.
  EXPECT_EQ(rc, 1);
  EXPECT_FALSE(made);
}

TEST_F(ClientLoopTest, KeysAndMouseSentWithXdotoolArriveAsGameEvents) {
  const std::string xdotool = "/usr/bin/xdotool";
  if (access(xdotool.c_str(), X_OK) != 0) GTEST_SKIP() << "needs xdotool (Debian package xdotool)";
  // These are looked for in any order; the few orders that matter are checked at the end. 97 is
  // the code of "a" and 66 that of "B", the text that shift+b types.
  const std::vector<std::string> wanted = {
      "touch 0 (100,50)", "touch 3 (100,50)", "pointer 1 (100,50)", "pointer 2 (100,50)",
      "wheel (100,50) 1", "char 97",          "down 2",             "up 2",
      "special 1",        "down 53",          "up 53",              "down 1",
      "up 1",             "down 55",          "char 66",            "down 28",
      "up 28",            "up 55"};
  std::thread sender;
  Clock::time_point start;
  int rc = Run([&](ClientGame& game) {
    if (game.frames == 1) {
      // Set before the assertions, which only return from this one frame when they fail. The time
      // limit below can then still end the loop.
      start = Clock::now();
      SDL_SysWMinfo info;
      // SDL reads the version to learn which layout of the structure the caller was built with, so
      // it must be filled in before the query.
      SDL_VERSION(&info.version);
      ASSERT_TRUE(SDL_GetWindowWMInfo(SDL_GL_GetCurrentWindow(), &info));
      ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
      std::string window = std::to_string(info.info.x11.window);
      // The commands wait for xdotool to finish, and the loop has to go on handling events
      // meanwhile, so they run on a thread. It gets copies, since the locals of this frame are
      // soon gone.
      sender = std::thread([xdotool, window] {
        r6test::RunProcess({xdotool, "windowfocus", "--sync", window});
        r6test::RunProcess({xdotool, "mousemove", "--window", window, "--sync", "100", "50"});
        r6test::RunProcess({xdotool, "click", "1", "click", "3", "click", "4"});
        r6test::RunProcess({xdotool, "key", "--window", window, "a", "Return"});
        // This command names no window, so its keys go to whichever has the focus; that is why
        // windowfocus comes first.
        r6test::RunProcess({xdotool, "keydown", "w", "keyup", "w", "key", "shift+b"});
      });
      return;
    }
    bool all = std::all_of(wanted.begin(), wanted.end(), [&](const std::string& call) {
      return Has(game.calls, call);
    });
    // Ends as soon as everything has arrived. The 15 seconds keep a lost event from hanging the
    // test.
    if (all || Clock::now() - start > std::chrono::seconds(15)) game.platform.Quit();
  });
  // A thread that is still joinable when destroyed ends the whole program. If an assertion in the
  // first frame failed, it was never started and there is nothing to join.
  if (sender.joinable()) sender.join();
  EXPECT_EQ(rc, 0);
  for (const std::string& call : wanted) EXPECT_TRUE(Has(record_, call)) << call;
  // Order within one key: text first, then the physical press.
  auto at = [&](const std::string& call) {
    // Gives the place of the first match; a call that never came counts as behind all others.
    return std::find(record_.begin(), record_.end(), call) - record_.begin();
  };
  EXPECT_LT(at("char 97"), at("down 2"));
  EXPECT_LT(at("special 1"), at("down 53"));
  EXPECT_LT(at("down 55"), at("char 66"));
}

}  // namespace
