// The frame loop on the recording renderer: time steps, views, the screen
// choice, the composite, the skinning upload and the quit request.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "base/input_events.h"

#include "app/application/application.h"
#include "app/application/frame_math.h"
#include "app/hud/hud_state.h"
#include "app/hud/window_context.h"
#include "app/screens/screens.h"
#include "base/local_file.h"
#include "features/social/social_state.h"
#include "gfx/readback.h"
#include "gfx/recording.h"
#include "tests/app/application/app_test_support.h"
#include "tests/app/audio/fake_audio_output.h"
#include "tests/app/audio/mp3_fixtures.h"
#include "tests/support/silent_server.h"

namespace {

using r6test::AppWorld;

// An application with graphics up and a clock the test moves.
struct Running {
  explicit Running(AppWorld& w, const char* studio = nullptr) : env("R6M_STUDIO", studio) {
    app = std::make_unique<r6app::Application>(w.platform);
    app->clock = [this] { return now; };
    app->WindowCreated();
  }
  ~Running() {
    app->WindowDestroyed();
    EXPECT_TRUE(r6gfx::lastShutdownLeaks().empty());
  }
  r6test::ScopedEnv env;
  double now = 100.0;
  std::unique_ptr<r6app::Application> app;
};

using r6test::SilentServer;

TEST(FrameMath, TimeStepIsClampedAndZeroAtFirst) {
  EXPECT_FLOAT_EQ(r6app::FrameDt(5.0, 0), 0);
  EXPECT_FLOAT_EQ(r6app::FrameDt(8.0, 5.0), 0.1f);
  EXPECT_FLOAT_EQ(r6app::FrameDt(5.05, 5.0), 0.05f);
}

TEST(FrameMath, SkinningRowsAreWholeRowsOfWrittenTexels) {
  const std::pair<uint32_t, uint32_t> cases[] = {
      {0, 0}, {1, 1}, {1024, 1}, {1025, 2}, {262144, 256}, {300000, 256}};
  for (auto [texels, rows] : cases) EXPECT_EQ(r6app::SkinningRows(texels), rows) << texels;
}

TEST(FrameMath, ShowcaseFramingOfAPointUsesRadiusOne) {
  const float point[6] = {2, 3, 4, 2, 3, 4};
  const auto f = r6app::FrameShowcase(point);
  EXPECT_FLOAT_EQ(f.radius, 1);
  EXPECT_FLOAT_EQ(f.center[1], 3);
  const float tall[6] = {-1, 0, -1, 1, 10, 1};
  EXPECT_FLOAT_EQ(r6app::FrameShowcase(tall).radius, 5);
}

TEST(Frame, FirstFrameRunsWithZeroAndAStallWithTheCap) {
  AppWorld w;
  Running r(w);
  r.app->Frame();
  EXPECT_FLOAT_EQ(r.app->lastDt, 0);
  r.now += 3.0;
  r.app->Frame();
  EXPECT_FLOAT_EQ(r.app->lastDt, 0.1f);
  r.now += 0.02;
  r.app->Frame();
  EXPECT_NEAR(r.app->lastDt, 0.02f, 1e-5);
  EXPECT_EQ(r.app->frameNumber, 3u);
}

TEST(Frame, SceneIsClearedAndCompositedOntoTheBackBuffer) {
  AppWorld w;
  Running r(w);
  r.app->settings.options.new_graphics = false;  // the plain composite
  r.app->Frame();
  const r6gfx::rec::Frame* f = r6gfx::rec::lastFrame();
  ASSERT_NE(f, nullptr);
  const r6gfx::rec::View* scene = f->findView(0);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->clearRgba, r6app::kSceneClear);
  EXPECT_EQ(scene->clearFlags, r6gfx::kClearColor | r6gfx::kClearDepth | r6gfx::kClearStencil);
  EXPECT_EQ(scene->frameBuffer, r.app->gfx.sceneBuffer);
  EXPECT_EQ(scene->rect.width, r.app->gfx.sceneWidth);
  // the scene is processed before the composite
  size_t sceneAt = 0, compositeAt = 0;
  for (size_t i = 0; i < f->views.size(); ++i) {
    if (f->views[i].id == r6app::kViewScene) sceneAt = i;
    if (f->views[i].id == r6app::kViewComposite) compositeAt = i;
  }
  EXPECT_LT(sceneAt, compositeAt);

  const auto draws = f->drawsIn(6);
  ASSERT_EQ(draws.size(), 1u);
  const r6gfx::rec::Draw& d = *draws[0];
  EXPECT_EQ(r6gfx::rec::programName(d.program), "vs_ui + fs_ui");
  EXPECT_EQ(d.state, r6gfx::kStateWriteRgb | r6gfx::kStateWriteA);
  EXPECT_EQ(d.numVertices, 6u);
  ASSERT_NE(d.texture(0), nullptr);
  EXPECT_EQ(d.texture(0)->texture, r.app->gfx.sceneColor);
  const auto* tint = d.uniform("u_tint");
  ASSERT_NE(tint, nullptr);
  EXPECT_FLOAT_EQ(tint->data[3], 1);
  EXPECT_FALSE(f->findView(6)->frameBuffer.idx != r6gfx::kInvalidHandle);
}

// A screen without a 3D scene clears the back buffer to what the composite
// made of the cleared scene buffer, without either. The oracle is that
// composite itself: the showcase without a model still draws through the scene
// buffer (at 0.65 of the window, so even the plain look takes the composite).
TEST(Frame, ScreensWithoutASceneShowTheCompositeOfTheClearColourOnSoftwareOpenGl) {
  auto backBuffer = [](bool client, bool graded, std::vector<uint8_t>& rgba, bool& ran) {
    AppWorld w;
    if (client) w.Build();  // the server list, which without interface pictures draws nothing
    w.platform.renderers = {int(r6gfx::RendererType::OpenGL)};
    w.platform.surface.nativeWindow = nullptr;  // headless
    w.platform.width = 96;
    w.platform.height = 64;
    std::ofstream(w.dir / "settings.txt")
        << "resolution " << (client ? 3 : 1) << "\nnew_graphics " << graded << "\n";
    Running r(w);
    ran = r.app->Running();
    if (!ran) return;
    EXPECT_EQ(r.app->screens.serverScreen, client);
    for (int i = 0; i < 2; ++i) r.app->Frame();
    uint32_t width = 0, height = 0;
    std::string error;
    EXPECT_TRUE(r6gfx::readBackBuffer(rgba, width, height, error)) << error;
  };
  for (bool graded : {false, true}) {
    SCOPED_TRACE(graded ? "graded" : "plain");
    std::vector<uint8_t> composite, screen;
    bool ran = false;
    backBuffer(false, graded, composite, ran);
    if (!ran) GTEST_SKIP() << "no headless OpenGL context";
    backBuffer(true, graded, screen, ran);
    ASSERT_EQ(screen.size(), composite.size());
    // Below the showcase's text line, the composite is one colour.
    const size_t from = size_t(96) * 4 * 40;
    const uint8_t* want = &composite[from];
    EXPECT_EQ(want[0] == (r6app::kSceneClear >> 24), !graded);  // the grade changes it
    int off = 0;
    for (size_t i = 0; i < screen.size(); i += 4) {
      for (int k = 0; k < 4; ++k) off += std::abs(int(screen[i + size_t(k)]) - int(want[k])) > 1;
    }
    EXPECT_EQ(off, 0) << "want " << int(want[0]) << "," << int(want[1]) << "," << int(want[2])
                      << " got " << int(screen[0]) << "," << int(screen[1]) << ","
                      << int(screen[2]);
  }
}

TEST(Frame, ShowcasePrintsItsModelLineAndDebugLineWhenAsked) {
  AppWorld w;
  Running r(w);
  r.app->configDebug = true;
  r.app->Frame();
  const r6gfx::rec::Frame* f = r6gfx::rec::lastFrame();
  EXPECT_NE(f->textRow(2).find("|  -  (toca para cambiar)"), std::string::npos) << f->textRow(2);
  EXPECT_NE(f->textRow(15).find(" fps  |  update "), std::string::npos) << f->textRow(15);
}

TEST(Frame, DebugLineNeverOverPreGameScreens) {
  AppWorld w;
  w.Build();
  Running r(w);
  ASSERT_TRUE(r.app->screens.serverScreen);
  r.app->configDebug = true;
  r.app->Frame();
  EXPECT_EQ(r6gfx::rec::lastFrame()->textRow(15).find("fps"), std::string::npos);
}

TEST(Frame, SkinningUploadsOnlyTheRowsWritten) {
  AppWorld w;
  Running r(w);
  const r6gfx::TextureHandle skin = r.app->gfx.models.skinning;
  r.app->gfx.models.skinningTexels = 0;
  r.app->UploadSkinning();
  EXPECT_EQ(r6gfx::rec::texture(skin)->updates, 0u);
  r.app->gfx.models.skinningTexels = 1025;
  r.app->UploadSkinning();
  EXPECT_EQ(r6gfx::rec::texture(skin)->updates, 1u);
}

TEST(Frame, QuitRequestEndsEveryModeBeforeTheGame) {
  enum Mode { kShowcase, kStudio, kServerList, kAutoLogin, kPatch };
  for (Mode mode : {kShowcase, kStudio, kServerList, kAutoLogin, kPatch}) {
    SCOPED_TRACE(mode);
    AppWorld w;
    if (mode == kServerList || mode == kAutoLogin) w.Build();
    // a patch server that never answers keeps the patch screen up
    SilentServer silent;
    if (mode == kPatch) w.Build("patch_url=http://127.0.0.1:" + std::to_string(silent.port) + "/\n");
    if (mode == kAutoLogin) w.Login("user=alice\npassword=pw\nautologin=1\n");
    Running r(w, mode == kStudio ? "0" : nullptr);
    r.app->Frame();
    const std::string request = w.dir / "quit.request";
    ASSERT_TRUE(r6test::WriteWholeFile(request, ""));
    r.now += 0.5;  // looked for at most once a second
    r.app->Frame();
    EXPECT_EQ(w.platform.quits, 0);
    r.now += 0.6;
    r.app->Frame();
    EXPECT_EQ(w.platform.quits, 1);
    EXPECT_FALSE(r6m::PathExists(request));
    if (mode == kPatch) {
      EXPECT_TRUE(r.app->screens.patchScreen);
    }
  }
}

// A request left by an earlier run is removed before the first frame looks
// for one; one that cannot be removed is said so and does not end the run.
TEST(Frame, AQuitRequestLeftFromAnEarlierRunIsNotTaken) {
  for (bool removable : {true, false}) {
    SCOPED_TRACE(removable);
    AppWorld w;
    const std::string request = w.dir / "quit.request";
    if (removable) {
      ASSERT_TRUE(r6test::WriteWholeFile(request, ""));
    } else {
      // A folder with something in it: remove() cannot take it.
      ASSERT_EQ(mkdir(request.c_str(), 0700), 0);
      ASSERT_TRUE(r6test::WriteWholeFile(request + "/x", ""));
    }
    Running r(w);
    EXPECT_EQ(r6m::PathExists(request), !removable);
    EXPECT_TRUE(r6test::Logged(removable
                                   ? "quit.request left from an earlier run: removed"
                                   : "quit.request left from an earlier run cannot be removed "
                                     "(Directory not empty); it does not end this run"));
    for (int i = 0; i < 3; ++i) {
      r.app->Frame();
      r.now += 1.1;
    }
    EXPECT_EQ(w.platform.quits, 0);
    if (!removable) {
      // Once it is gone, a new request is taken again.
      ASSERT_EQ(std::remove((request + "/x").c_str()), 0);
      ASSERT_EQ(rmdir(request.c_str()), 0);
      r.app->Frame();
      r.now += 1.1;
      ASSERT_TRUE(r6test::WriteWholeFile(request, ""));
      r.app->Frame();
      EXPECT_EQ(w.platform.quits, 1);
    }
  }
}

TEST(Frame, CloseIsAllowedOutsideTheGame) {
  AppWorld w;
  w.Build();
  r6app::Application app(w.platform);
  EXPECT_TRUE(app.CloseAsked());
  EXPECT_EQ(app.settings.options.page, 0);
  EXPECT_EQ(app.hudState.gameMenu.open, 0);
}

TEST(Frame, InTheGameQuitAndCloseLeaveTheGameInstead) {
  AppWorld w;
  w.Build();
  w.Login("user=alice\npassword=pw\nautologin=1\n");
  r6app::Application app(w.platform);
  app.snapshot.inGame = true;  // as the world frame copied it
  const std::string request = w.dir / "quit.request";
  ASSERT_TRUE(r6test::WriteWholeFile(request, ""));
  app.CheckQuitRequest(50.0);
  EXPECT_EQ(w.platform.quits, 0);
  EXPECT_FALSE(r6m::PathExists(request));
  EXPECT_TRUE(r6test::Logged("quit requested: leaving the game"));
  // The window's close box opens the options menu, not the game menu.
  EXPECT_FALSE(app.CloseAsked());
  EXPECT_EQ(app.settings.options.page, 1);
  EXPECT_EQ(app.hudState.gameMenu.open, 0);
}

TEST(Frame, NoDebugLineWhileTheLoadingScreenIsPending) {
  AppWorld w;
  w.Build();
  w.Login("user=alice\npassword=pw\nautologin=1\n");
  Running r(w);
  // The folder has no profile, which ends the login at once; the test keeps it pending.
  r.app->network.Stop();
  {
    std::lock_guard<std::mutex> lock(r.app->network.mutex);
    r.app->network.published.status.clear();
  }
  r.app->configDebug = true;
  r.app->Frame();
  r.app->Frame();
  EXPECT_GE(r.app->screens.loadingSince, 0);
  EXPECT_EQ(r6gfx::rec::lastFrame()->textRow(15).find("fps"), std::string::npos);
}

// An automatic login from a folder without a profile leaves the loading screen for the
// login screen and its notice, soon, and the log says which file was missing.
TEST(Frame, AnAutomaticLoginWithoutAProfileEndsOnTheLoginScreen) {
  AppWorld w;
  w.Build();
  w.Login("user=alice\npassword=pw\nautologin=1\n");
  Running r(w);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!r.app->screens.loginScreen && std::chrono::steady_clock::now() < end) {
    r.now += 0.05;
    r.app->Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(r.app->screens.loginScreen);
  EXPECT_LT(r.app->screens.loadingSince, 0);
  EXPECT_EQ(r.app->screens.loginView.error, U"No se pudieron cargar los datos de conexión.");
  EXPECT_TRUE(r6test::Logged("login: profile: cannot read " + (w.dir / "profile/protocol.txt")));
}

TEST(Frame, ShowcaseTouchMovesToTheNextAnimation) {
  AppWorld w;
  Running r(w);
  r.app->showcaseModel.animations.resize(2);
  r.app->showcaseModel.animations[0].name = "WAIT";
  r.app->showcaseModel.animations[1].name = "RUN";
  r.app->showcaseAnimation = 1;
  r6m::TouchEvent end;
  end.phase = 3;
  r.now = 200;
  EXPECT_TRUE(r.app->OnTouch(end));
  EXPECT_EQ(r.app->showcaseAnimation, 0);  // wraps to the first
  EXPECT_EQ(r.app->animationStart, 200);
  r.app->Frame();
  EXPECT_NE(r6gfx::rec::lastFrame()->textRow(2).find("|  WAIT  (toca"), std::string::npos);
  r.app->showcaseModel.animations.clear();
}

TEST(Frame, DesktopPointerReachesTheHud) {
  AppWorld w;
  w.Build();
  Running r(w);
  ASSERT_TRUE(r.app->hudState.touchControls.desktop);
  r6m::PointerEvent move;
  move.x = 640;
  move.y = 360;
  r.app->OnPointer(move);
  r6m::TouchEvent press;
  press.phase = 0;
  r.app->OnTouch(press);
  r.app->hudState.touchControls.buttons = {{600, 300, 100, 100}};
  r.app->Frame();
  EXPECT_FLOAT_EQ(r.app->hud.pointerX, 640);
  EXPECT_TRUE(r.app->hud.pointerDown);
  EXPECT_FLOAT_EQ(r.app->hud.hotBox.w, 100);
}

// A server that cannot be reached and a run that once completed: the screen
// retries quietly, then offers the data at hand; play hands over.
TEST(Frame, PatchScreenHandsOverWhenPlayIsPressed) {
  for (bool autologin : {false, true}) {
    SCOPED_TRACE(autologin);
    AppWorld w;
    w.Build("patch_url=http://127.0.0.1:9/\n");
    if (autologin) w.Login("user=alice\npassword=pw\nautologin=1\n");
    std::filesystem::create_directories(w.dir / "data");
    ASSERT_TRUE(r6test::WriteWholeFile(w.dir / "data/manifest.local", "r6patch 2 local\n"));
    Running r(w);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!r.app->screens.launcherView.usingOldData && std::chrono::steady_clock::now() < deadline) {
      r.app->Frame();
      r.now += 0.5;
      usleep(5000);
    }
    ASSERT_TRUE(r.app->screens.launcherView.usingOldData) << r6test::LogDump();
    EXPECT_EQ(r.app->screens.patchRetries, 5);
    const r6m::Box play = r.app->screens.launcherButtons.play;
    ASSERT_GT(play.w, 0);
    r6m::TouchEvent click;
    click.touches.push_back({0, play.x + play.w / 2, play.y + play.h / 2});
    click.phase = 0;
    r.app->OnTouch(click);
    click.phase = 3;
    r.app->OnTouch(click);
    r.app->Frame();
    ASSERT_FALSE(r.app->screens.patchScreen);
    EXPECT_TRUE(r6test::Logged("patch server unreachable (")) << r6test::LogDump();
    EXPECT_EQ(r.app->network.Started(), autologin);
    EXPECT_EQ(r.app->screens.serverScreen, !autologin);
  }
}

TEST(Sound, EffectsOpenWithTheGameAssetsFollowTheWindowAndCloseAtTeardown) {
  r6test::FakeAudio& audio = r6test::FakeAudio::Get();
  audio.Clear();
  AppWorld w;
  w.Build();
  const std::vector<uint8_t> click = r6test::EncodeTone(w.dir, "click.mp3", {22050, 1, 0.2, {}});
  ASSERT_FALSE(click.empty()) << "lame is missing";
  w.platform.packed["ui/sounds/click.mp3"] = std::string(click.begin(), click.end());
  {
    auto app = std::make_unique<r6app::Application>(w.platform);
    r6m::UiSound(app->Context(r6app::kViewHud, 0), "click");  // before the assets load: not heard
    EXPECT_EQ(audio.opened, 0);
    app->WindowCreated();  // the server list: game assets load at once
    EXPECT_EQ(audio.opened, 1);
    EXPECT_TRUE(audio.effects);
    r6m::UiSound(app->Context(r6app::kViewHud, 0), "click");
    int busy = 0;
    for (const auto& voice : app->effects.voices) busy += voice.samples != nullptr;
    EXPECT_EQ(busy, 1);
    app->Paused();
    EXPECT_TRUE(audio.paused);
    app->Resumed();
    EXPECT_FALSE(audio.paused);
    app->WindowDestroyed();
  }
  EXPECT_EQ(audio.live, 0);
}

TEST(Sound, PreGameScreensStartTheirTrackOnceAtHalfTheMusicSetting) {
  r6test::FakeAudio& audio = r6test::FakeAudio::Get();
  audio.Clear();
  AppWorld w;
  w.Build();
  r6test::WriteWholeFile(w.dir / "settings.txt", "music 0.6\n");
  for (const char* track : {"login_window.mp3", "characterselect.mp3"}) {
    const std::vector<uint8_t> tone = r6test::EncodeTone(w.dir, track, {22050, 2, 0.2, {}});
    ASSERT_FALSE(tone.empty()) << "lame is missing";
    w.platform.packed[std::string("bgm/") + track] = std::string(tone.begin(), tone.end());
  }
  Running r(w);
  ASSERT_TRUE(r.app->screens.serverScreen);
  const int effects = audio.opened;  // the effect mixer opened with the game assets
  struct Step {
    bool server, login, select;
    const char* track;
    int opened;  // music streams opened so far
  };
  const Step steps[] = {
      {true, false, false, "login_window.mp3", 1},
      {false, true, false, "login_window.mp3", 1},  // already plays: not restarted
      {false, false, true, "characterselect.mp3", 2},
      {false, true, false, "login_window.mp3", 3},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.track);
    r.app->screens.serverScreen = s.server;
    r.app->screens.loginScreen = s.login;
    r.app->screens.selectScreen = s.select;
    r.app->Frame();
    r.app->Frame();
    EXPECT_EQ(r.app->music.name, s.track);
    EXPECT_EQ(audio.opened - effects, s.opened);
    EXPECT_EQ(audio.sampleRate, 22050);
    EXPECT_FLOAT_EQ(r.app->music.volume.load(), 0.3f);
  }
  EXPECT_FALSE(audio.Pull(256).empty());
}

TEST(Sound, AMissingScreenTrackIsLoggedOnceAndNotReadAgain) {
  AppWorld w;
  w.Build();
  Running r(w);
  for (int i = 0; i < 5; ++i) r.app->Frame();
  EXPECT_EQ(std::count(w.platform.asked.begin(), w.platform.asked.end(), "bgm/login_window.mp3"), 1);
  EXPECT_TRUE(r6test::Logged("music: cannot play login_window.mp3")) << r6test::LogDump();
  EXPECT_EQ(r.app->music.name, "");
}

TEST(Sound, TheWorldPlaysTheFieldMusicOfTheSettings) {
  r6test::FakeAudio::Get().Clear();
  AppWorld w;
  w.Build();
  r6test::WriteWholeFile(w.dir / "settings.txt", "music 0.8\nfield_music Track_2.mp3\n");
  const std::vector<uint8_t> tone = r6test::EncodeTone(w.dir, "t.mp3", {22050, 1, 0.2, {}});
  ASSERT_FALSE(tone.empty()) << "lame is missing";
  w.platform.packed["bgm/track_2.mp3"] = std::string(tone.begin(), tone.end());
  Running r(w);
  r.app->UpdateMusic();
  EXPECT_EQ(r.app->music.name, "track_2.mp3");
  EXPECT_FLOAT_EQ(r.app->music.volume.load(), 0.4f);
  EXPECT_EQ(r.app->musicMemory.optionsMusicText, U"Track_2.mp3");
  r.app->orderedTrack = "none.mp3";  // ordered by the server, but missing
  r.app->UpdateMusic();
  EXPECT_EQ(r.app->music.name, "");
  EXPECT_EQ(r.app->musicMemory.failedTrack, "none.mp3");
}

TEST(Sound, TheWorldPlaysTheServersTrackAtItsVolume) {
  r6test::FakeAudio::Get().Clear();
  AppWorld w;
  w.Build();
  r6test::WriteWholeFile(w.dir / "settings.txt", "music 0.8\n");
  const std::vector<uint8_t> tone = r6test::EncodeTone(w.dir, "t.mp3", {22050, 1, 0.2, {}});
  ASSERT_FALSE(tone.empty()) << "lame is missing";
  w.platform.packed["bgm/town.mp3"] = std::string(tone.begin(), tone.end());
  Running r(w);
  r.app->snapshot.music = "Town.MP3";  // as the map's main-character packet named it
  r.app->snapshot.musicVolume = 0.4f;
  r.app->UpdateMusic();
  EXPECT_EQ(r.app->music.name, "town.mp3");
  EXPECT_FLOAT_EQ(r.app->music.volume.load(), 0.8f * 0.5f * 0.4f);
}

// In client mode every frame starts from a fresh copy of the network state.
TEST(Frame, EachClientFrameReadsTheNetworkSnapshot) {
  AppWorld w;
  w.Build();
  Running r(w);
  ASSERT_TRUE(r.app->clientMode);
  {
    std::lock_guard<std::mutex> lock(r.app->network.mutex);
    r.app->network.published.status = "select";
  }
  r.app->Frame();
  EXPECT_EQ(r.app->snapshot.status, "select");
}

TEST(Frame, TheFirstFrameInTheForegroundClearsTheBadge) {
  AppWorld w;
  Running r(w);
  r.app->social.badgeCount = 3;
  w.platform.background = true;
  r.app->Frame();
  EXPECT_EQ(r.app->social.badgeCount, 3);
  EXPECT_EQ(w.platform.badge, -1);
  w.platform.background = false;
  r.app->Frame();
  EXPECT_EQ(r.app->social.badgeCount, 0);
  EXPECT_EQ(w.platform.badge, 0);
}

// The shell's touches reach the overlay, which reads them by the kind of
// screen: a finger low on the left steers on a touch screen (desktop point 0);
// the mouse there turns the camera instead. A short touch on open ground is a tap.
TEST(Frame, TouchesReachTheOverlayByTheKindOfScreen) {
  for (float point : {0.0f, 1.0f}) {
    SCOPED_TRACE(point);
    AppWorld w;
    w.Build();
    w.platform.desktopPoint = point;
    Running r(w);
    r6m::TouchControls& touch = r.app->hudState.touchControls;
    ASSERT_EQ(touch.desktop, point > 0);
    r6m::TouchEvent e;
    e.touches.push_back({0, 0.1f * touch.width, 0.9f * touch.height});
    e.phase = 0;
    r.app->OnTouch(e);
    EXPECT_EQ(touch.joystickFinger, point > 0 ? -1 : 0);
    EXPECT_EQ(touch.dragFinger, point > 0 ? 0 : -1);
    e.phase = 3;
    r.app->OnTouch(e);
    e.touches[0] = {1, 0.5f * touch.width, 0.5f * touch.height};
    e.phase = 0;
    r.app->OnTouch(e);
    e.phase = 3;
    r.app->OnTouch(e);
    EXPECT_EQ(touch.taps.size(), point > 0 ? 0u : 1u);
  }
}

}  // namespace
