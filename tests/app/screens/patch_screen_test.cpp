// The patch screen over the recording renderer: what it shows for each state
// of the patcher, its retries, the news it lets the player read, its
// controls, and how it ends.
#include <gtest/gtest.h>

#include <limits>

#include "app/files/asset_reader.h"
#include "app/screens/patch_screen.h"
#include "app/screens/screen_images.h"
#include "app/screens/screens.h"
#include "base/local_file.h"
#include "base/log.h"
#include "tests/app/screens/patch_screen_fixture.h"
#include "gfx/image/create_texture.h"
#include "ui/kit/text_codec.h"
#include "app/hud/hud_state.h"
#include "app/world/world_frame.h"

namespace {

using r6m::Patcher;
using r6test::Logged;
using r6test::LogDump;

// Tells whether the last frame left a control out, as an absent button has a box without width or
// height. The position is not looked at.
bool Zero(const r6m::Box& b) { return b.w == 0 && b.h == 0; }

// The tests share one pattern: write the patcher's fields by hand, step a frame, then read the
// view and the button boxes. A click is aimed at a box from the last frame and handled on the
// next, so a control must have been laid out before it can be pressed.
class Patch : public r6test::PatchScreen {};

TEST_F(Patch, WhatEachStateShows) {
  struct Case {
    const char* what;
    int32_t state;
    bool taken;
    bool oldRun;      // "manifest.local" is there
    int32_t retries;  // silent retries so far
    int32_t phase;
    bool noConnection, oldData;
  };
  // A failure splits four ways. With the manifest taken, or with no old run to fall back on, it
  // shows the error (phase 2). With an old run it stays in phase 0 while silent retries remain,
  // and after five it offers play on the old data (phase 3).
  const Case cases[] = {
      {"checking", Patcher::kChecking, false, false, 0, 0, true, false},
      {"downloading", Patcher::kDownloading, true, false, 0, 1, true, false},
      {"done", Patcher::kDone, true, false, 0, 3, true, false},
      {"failed after the manifest", Patcher::kFailed, true, true, 0, 2, false, false},
      {"failed before it, no old run", Patcher::kFailed, false, false, 0, 2, true, false},
      {"failed before it, old run: silent retry", Patcher::kFailed, false, true, 0, 0, true, false},
      {"failed before it, retries spent", Patcher::kFailed, false, true, 5, 3, true, true},
  };
  // Spanish decides the number format expected below: a decimal comma and a space before the
  // percent sign.
  r6app::gAssetLanguage = "es";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app->screens.launcherView = r6m::LauncherView();
    // The view, the failure time and the retry count all outlive a frame, so each row resets them.
    // Otherwise a failure noticed in one row would shorten the countdown of the next.
    app->screens.patchFailedAt = -1;
    app->screens.patchRetries = c.retries;
    OldRunCompleted(c.oldRun);
    // Every row gets an error text, but Set comes afterwards so that the row's own state is the
    // one the frame sees.
    app->screens.patcher.Fail("HTTP 404 for http://game.example/manifest2.txt");
    Set(c.state, c.taken);
    app->screens.patcher.tablesChecked = 3;
    app->screens.patcher.tablesToCheck = 12;
    app->screens.patcher.filesDone = 3;
    app->screens.patcher.filesTotal = 10;
    app->screens.patcher.bytesDone = 1500000;
    app->screens.patcher.bytesTotal = 3000000;
    Step();
    const r6m::LauncherView& v = View();
    EXPECT_EQ(v.phase, c.phase);
    EXPECT_EQ(v.noConnection, c.noConnection);
    EXPECT_EQ(v.usingOldData, c.oldData);
    EXPECT_EQ(v.buildText, r6m::BuildDate());
    EXPECT_EQ(Zero(Buttons().play), c.phase != 3);
    EXPECT_EQ(Zero(Buttons().retry), c.phase != 2);
    if (c.phase == 0) {
      EXPECT_EQ(v.verifiedFiles, 3);
      EXPECT_EQ(v.filesToVerify, 12);
    }
    if (c.phase == 1) {
      // The total follows bytes and the other bar follows files: 1500000 of 3000000 is 0.5, while
      // 3 of 10 files is 0.3. A megabyte is counted as 1000000 bytes, which gives 1,5 and 3,0.
      EXPECT_FLOAT_EQ(v.totalProgress, 0.5f);
      EXPECT_FLOAT_EQ(v.fileProgress, 0.3f);
      EXPECT_EQ(v.totalPercent, U"50,0 %");
      EXPECT_EQ(v.filePercent, U"30,0 %");
      EXPECT_EQ(v.fileCount, U"3 / 10");
      EXPECT_EQ(v.sizeText, U"1,5 / 3,0 MB");
      EXPECT_EQ(v.doneSize, U"1,5 MB");
      EXPECT_EQ(v.totalSize, U"3,0 MB");
      EXPECT_EQ(v.speed, U"\u2014") << "no speed from one sample";
    }
    if (c.phase == 2) {
      EXPECT_EQ(v.errorText, r6m::DecodeUtf8(r6m::Scrub(app->screens.patcher.Error())));
      EXPECT_EQ(v.errorText.find(U"game.example"), std::u32string::npos) << "hosts are masked";
      // The failure is first noticed on this very frame, so the countdown still stands at its full
      // five seconds.
      EXPECT_EQ(v.retrySeconds, 5);
    }
    // The counters still say 3 of 10 files and half the bytes, yet a finished pass shows the
    // totals on both sides.
    if (c.phase == 3 && !c.oldData) {
      EXPECT_EQ(v.totalPercent, U"100,0 %");
      EXPECT_EQ(v.fileCount, U"10 / 10");
      EXPECT_EQ(v.sizeText, U"3,0 / 3,0 MB");
      EXPECT_EQ(v.totalSize, U"3,0 MB");
      EXPECT_EQ(v.doneSize, U"3,0 MB");
    }
    if (c.oldData) {
      EXPECT_TRUE(v.fileCount.empty());
      EXPECT_TRUE(v.totalSize.empty());
    }
    // Some rows may leave work running, and it has to stop before the next row writes the same
    // counters.
    Quiet();
  }
}

// The platform refuses the restart here, so the screen must drop the program path and start the
// patcher again. Keeping the path would fetch the same program once more on the next pass.
TEST_F(Patch, NewProgramThatCannotStartIsForgotten) {
  app->screens.patcher.programPath = "/opt/game/client";
  app->screens.patcher.newProgramPath = "/opt/game/client.new";
  Set(Patcher::kProgramReady, false);
  Step();
  EXPECT_EQ(View().phase, 1);
  EXPECT_TRUE(View().updatingProgram);
  EXPECT_EQ(world.platform.restarts, std::vector<std::string>{"/opt/game/client.new"});
  EXPECT_TRUE(app->screens.patcher.programPath.empty()) << "the next pass brings the data only";
  EXPECT_EQ(app->screens.patcher.state.load(), Patcher::kChecking) << "restarted";
  // The restarted patcher is stopped before the state is set by hand. The second kProgramReady
  // then checks that a refused start is not asked for again.
  Quiet();
  Set(Patcher::kProgramReady, false);
  Step();
  EXPECT_EQ(world.platform.restarts.size(), 1u) << "asked once";
  EXPECT_EQ(world.platform.quits, 0);
}

TEST_F(Patch, NewProgramThatStartsEndsThisOne) {
  world.platform.restartStarts = true;
  app->screens.patcher.newProgramPath = "/opt/game/client.new";
  Set(Patcher::kProgramReady, false);
  Step();
  EXPECT_EQ(world.platform.quits, 1);
  EXPECT_TRUE(Logged("update: the new program is starting, this one quits")) << LogDump();
}

// Each round notices the failure at 0.1 s, is still waiting 1.9 s later, and retries once 2.1 s
// have passed since it was noticed. The steps stay clear of the 2 s limit on both sides, so
// rounding in the clock cannot decide the result.
TEST_F(Patch, SilentRetriesThenTheOldDataThenPlay) {
  OldRunCompleted(true);
  for (int retry = 1; retry <= 5; ++retry) {
    SCOPED_TRACE(retry);
    Set(Patcher::kFailed, false);
    Step(0.1);  // the failure is noticed
    Step(1.9);
    EXPECT_EQ(app->screens.patcher.state.load(), Patcher::kFailed) << "not before 2 s";
    EXPECT_EQ(View().phase, 0);
    Step(0.2);
    EXPECT_EQ(app->screens.patchRetries, retry);
    EXPECT_EQ(app->screens.patcher.state.load(), Patcher::kChecking);
    EXPECT_TRUE(Logged("patch: retrying (" + std::to_string(retry) + "): ")) << LogDump();
    Quiet();
  }
  // This is the sixth failure. With five retries used, the old data is offered on the same frame,
  // without another wait.
  Set(Patcher::kFailed, false);
  Step();
  EXPECT_EQ(View().phase, 3);
  EXPECT_TRUE(View().usingOldData);
  ASSERT_FALSE(Zero(Buttons().play));
  Click(Buttons().play);
  Step();
  EXPECT_FALSE(app->screens.patchScreen);
  EXPECT_TRUE(Logged("patch server unreachable (")) << LogDump();
  EXPECT_TRUE(app->screens.serverScreen);
  EXPECT_FALSE(app->network.Started());
}

// The manifest was taken, so silent retries do not apply and the visible countdown runs instead.
TEST_F(Patch, CountdownThenRestartWithTheNewsWhenTheyGaveUp) {
  Set(Patcher::kFailed, true);
  app->screens.newsFeed.status = r6m::NewsFeed::kGaveUp;
  const int seconds[] = {5, 4, 3, 2, 1};
  // The countdown starts at the frame that notices the failure, not half a second earlier. Each
  // further second adds 1/5 to retryElapsed, so i = 3 gives 2 seconds left and 0.6, and the fifth
  // step restarts both the patcher and the news.
  Step(0.5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(View().phase, 2);
    EXPECT_EQ(View().retrySeconds, seconds[i]);
    EXPECT_NEAR(View().retryElapsed, 0.2f * float(i), 1e-4f);
    EXPECT_EQ(app->screens.patcher.state.load(), Patcher::kFailed);
    Step(1.0);
  }
  EXPECT_EQ(View().retrySeconds, 0);
  EXPECT_EQ(app->screens.patcher.state.load(), Patcher::kChecking);
  EXPECT_EQ(app->screens.newsFeed.status.load(), r6m::NewsFeed::kWorking);
  Quiet();
  // the retry button restarts at once
  Set(Patcher::kFailed, true);
  Step();
  ASSERT_FALSE(Zero(Buttons().retry));
  Click(Buttons().retry);
  // Only 1/60 s passes here, far less than the countdown, so the restart can only come from the
  // button.
  Step();
  EXPECT_EQ(app->screens.patcher.state.load(), Patcher::kChecking);
  EXPECT_EQ(app->screens.patchFailedAt, -1);
  Quiet();
}

TEST_F(Patch, SpeedAndTimeLeftOfADownload) {
  r6app::gAssetLanguage = "en";
  Set(Patcher::kDownloading, true);
  app->screens.patcher.bytesTotal = 13000000;
  for (int frame = 0; frame <= 60; ++frame) {
    // The sixty steps after frame 0 make one second, in which 1234567 bytes arrive: 1.2 MB/s and
    // 9.5% of 13000000. The 11765433 bytes left would take about 9.5 s, shown as 9. The product is
    // an int, at most 74074020, so it does not overflow.
    app->screens.patcher.bytesDone = int64_t(frame * 1234567 / 60);
    Step();
    if (frame < 40) {
      EXPECT_EQ(View().speed, U"\u2014") << frame;
    }
  }
  EXPECT_EQ(View().speed, U"1.2 MB/s");
  EXPECT_EQ(View().timeLeft, U"9 s");
  EXPECT_EQ(View().totalPercent, U"9.5%");
  // The language is a global that outlives the fixture, so it is put back for the tests that run
  // later in this process.
  r6app::gAssetLanguage = "es";
}

TEST(PatchNews, MarkNewsReadWritesOnlyANewerMark) {
  r6test::TempDir dir;
  r6m::Screens screens;
  const std::string file = dir / "news_read.txt";
  screens.newsReadPath = file;
  screens.lastReadNews = 20240105;
  screens.launcherView.unreadCount = 4;
  // Without items there is no date to save, but the unread count is still cleared.
  r6m::MarkNewsRead(screens);
  EXPECT_FALSE(r6m::PathExists(file)) << "no items";
  EXPECT_EQ(screens.launcherView.unreadCount, 0);
  // The newest item, 20240104, is older than the mark 20240105. Writing it would move the mark
  // back and make read news unread again.
  screens.newsItems = r6test::ManyItems(2, 20240104);
  r6m::MarkNewsRead(screens);
  EXPECT_FALSE(r6m::PathExists(file)) << "nothing newer";
  screens.newsItems = r6test::ManyItems(3, 20240110);
  r6m::MarkNewsRead(screens);
  EXPECT_EQ(r6test::ReadWholeFile(file), "20240110\n");
  EXPECT_EQ(screens.lastReadNews, 20240110);
}

TEST_F(Patch, PressesAfterPlayAreDropped) {
  Set(Patcher::kDone, true);
  app->screens.newsItems = r6test::ManyItems(2);
  Step();
  ASSERT_EQ(Buttons().news.size(), 2u);
  // Both clicks are queued before one frame. Play ends the screen and drops its news, so a later
  // press from the same queue must not open an item that is gone.
  Click(Buttons().play);
  Click(Buttons().news[0]);
  Step();
  EXPECT_FALSE(app->screens.patchScreen);
  EXPECT_EQ(View().openItem, -1) << "the item after play did not open";
  EXPECT_TRUE(app->screens.newsItems.empty()) << "the news went with the screen";
}

TEST_F(Patch, QueuedPressesOutOfRangeAreSkipped) {
  Set(Patcher::kDone, true);
  Step();
  // One index lies past the last button and the other is negative. Both must be discarded rather
  // than used or kept for the next frame, and each has its own rectangle so that the two lists
  // stay equally long.
  app->hudState.touchControls.presses = {42, -1};
  app->hudState.touchControls.pressRects = {{0, 0, 10, 10}, {0, 0, 10, 10}};
  Step();
  EXPECT_TRUE(app->screens.patchScreen);
  EXPECT_TRUE(app->hudState.touchControls.presses.empty());
}

TEST_F(Patch, TheNewsSheetOpensScrollsAndCloses) {
  Set(Patcher::kChecking, false);
  app->screens.newsItems = r6test::ManyItems(5);
  Step();
  // Five items are loaded, but this layout has room for only four cards.
  ASSERT_EQ(Buttons().news.size(), 4u);
  Click(Buttons().news[2]);
  Step();
  EXPECT_EQ(View().openItem, 2);
  // The sheet opened while the last frame handled its click. Its body size and controls are known
  // only after this further frame has laid it out.
  Step();
  ASSERT_GT(Buttons().sheetContent, Buttons().sheetVisible);
  EXPECT_TRUE(Zero(Buttons().sheetLink)) << "item 2 has no link";
  // the wheel scrolls by 46 a notch, within the body
  app->OnWheel(640, 360, -2);
  Step();
  EXPECT_FLOAT_EQ(View().sheetScroll, 92);
  // A hundred notches up would take the offset from 92 to far below zero, so it has to stop at the
  // top.
  app->OnWheel(640, 360, 100);
  Step();
  EXPECT_FLOAT_EQ(View().sheetScroll, 0);
  // A turn that is no finite number moves nothing, and the wheel still works.
  for (const float hostile : {std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity()}) {
    app->OnWheel(640, 360, hostile);
    Step();
    EXPECT_FLOAT_EQ(View().sheetScroll, 0) << hostile;
  }
  // Anything added to NaN is NaN again, so one bad turn stored in the offset would stop all later
  // scrolling. A normal notch after the bad ones shows that none was kept.
  app->OnWheel(640, 360, -1);
  Step();
  EXPECT_FLOAT_EQ(View().sheetScroll, 46);
  app->OnWheel(640, 360, 1);
  Step();
  EXPECT_FLOAT_EQ(View().sheetScroll, 0);
  // dragging the text up by 46 pixels scrolls by 46 design units at scale 1
  const r6m::Box body = Buttons().sheetBody;
  r6m::TouchEvent e;
  // The finger lands 80 pixels below the top of the body, so after moving up by 46 it is still
  // inside, at 34.
  e.touches.push_back({0, body.x + 20, body.y + 80});
  e.phase = 0;
  app->OnTouch(e);
  Step();
  e.touches[0].y -= 46;
  e.phase = 2;
  app->OnTouch(e);
  Step();
  EXPECT_FLOAT_EQ(View().sheetScroll, 46);
  e.phase = 3;
  app->OnTouch(e);
  Step();
  EXPECT_EQ(View().openItem, 2) << "letting go of the text does nothing";
  // A value of -1 means no drag is under way. Release has to restore it, or the next touch would
  // continue from the old position.
  EXPECT_EQ(app->screens.newsDragY, -1);
  // Escape closes it; the second close control does too
  r6m::KeyEvent escape;
  escape.physical = r6m::KeyEvent::Physical::Escape;
  escape.down = true;
  // Escape is handled at once, without a frame in between. The result tells whether the key was
  // used, so it turns false once no sheet is open.
  EXPECT_TRUE(app->OnKey(escape));
  EXPECT_EQ(View().openItem, -1);
  EXPECT_FALSE(app->OnKey(escape)) << "nothing left to close";
  Step();
  Click(Buttons().news[0]);
  Step();
  EXPECT_EQ(View().openItem, 0);
  // The previous sheet was left scrolled by 46, but a newly opened item starts at its top.
  EXPECT_EQ(View().sheetScroll, 0);
  Step();
  Click(Buttons().sheetClose2);
  Step();
  EXPECT_EQ(View().openItem, -1);
}

// The link of a news item goes, as written, to the platform's OpenUrl; the
// feed keeps only http and https links, so nothing else gets a button.
TEST_F(Patch, NewsLinksOpenEndToEnd) {
  const std::string feed =
      "fecha: 3/2/2024\ntitulo: Web\nenlace: https://example.org/noticia?id=1&a=b\nVer la web.\n"
      "---\n"
      "fecha: 2/2/2024\ntitulo: Script\nenlace: javascript:alert(1)\nNo.\n"
      "---\n"
      "fecha: 1/2/2024\ntitulo: Archivo\nenlace: file:///etc/passwd\nNo.\n";
  app->screens.newsItems = r6m::NewsFeed::Parse(feed);
  // The refused links cost the second and third items only their button, as both items stay in the
  // list.
  ASSERT_EQ(app->screens.newsItems.size(), 3u);
  Set(Patcher::kChecking, false);
  Step();
  for (int item : {0, 1, 2}) {
    SCOPED_TRACE(item);
    Click(Buttons().news[size_t(item)]);
    Step();
    ASSERT_EQ(View().openItem, item);
    Step();
    EXPECT_EQ(Zero(Buttons().sheetLink), item != 0);
    if (item == 0) {
      Click(Buttons().sheetLink);
      Step();
    }
    Click(Buttons().sheetClose);
    Step();
    EXPECT_EQ(View().openItem, -1);
    // With the sheet closed, one more frame lays out the cards again before the next item is
    // clicked.
    Step();
  }
  // One entry proves two things: the two refused links never reached the platform, and the
  // ampersand in the query arrived unchanged.
  EXPECT_EQ(world.platform.opened, std::vector<std::string>{"https://example.org/noticia?id=1&a=b"});
}

TEST_F(Patch, GraphicsStopWithAnOpenSheetLeavesNoTextureAlive) {
  Set(Patcher::kDone, true);
  app->screens.newsItems = r6test::ManyItems(4);
  const r6test::Bytes png = r6test::SolidPng(64, 48);
  // The picture is created by hand, as the feed is stopped and will not load one.
  app->screens.newsItems[0].picture.texture = r6m::CreateTexture(png, nullptr, nullptr);
  app->screens.newsItems[0].picture.aspect = 4.0f / 3;
  ASSERT_NE(app->screens.newsItems[0].picture.texture, 0xFFFF);
  // The sheet is opened through the view itself, and the two frames after it load the pictures and
  // fonts that the shutdown then has to release.
  View().openItem = 0;
  Step();
  Step();
  EXPECT_FALSE(app->screens.launcher.pictures.empty());
  EXPECT_FALSE(app->screens.launcher.fonts.empty());
  app->WindowDestroyed();
  EXPECT_TRUE(r6gfx::lastShutdownLeaks().empty())
      << (r6gfx::lastShutdownLeaks().empty() ? "" : r6gfx::lastShutdownLeaks()[0]);
  EXPECT_FALSE(Logged("gpu object left")) << LogDump();
  EXPECT_TRUE(app->screens.launcher.pictures.empty());
  EXPECT_EQ(app->screens.newsItems[0].picture.texture, 0xFFFF) << "the item stays, without its picture";
  // a new start draws the same screen again from scratch
  app->WindowCreated();
  Step();
  EXPECT_FALSE(app->screens.launcher.pictures.empty());
  EXPECT_EQ(r6gfx::misuseCount(), 0u) << r6gfx::lastError();
}

TEST(ScreenPictures, PicturesAreChosenFromTheirList) {
  std::string name;
  r6m::ScreenImage p;
  // After the name come uMin, vMin, uMax, vMax and the aspect. The list mixes line endings and has
  // a blank line, which is not counted, so three pictures remain and index 4 wraps to 4 % 3 = 1.
  // Numbers that are absent keep their defaults: the whole picture at 4:3.
  const std::string list = "a.png 0 0 0.5 0.5 2\r\nb.png\n\nc.png 0.1 0.2 x 0.4 9\n";
  ASSERT_TRUE(r6m::PickScreenImage(list, 4, name, p));
  EXPECT_EQ(name, "b.png") << "three lines, index 4: the second";
  EXPECT_EQ(p.uMax, 1);
  EXPECT_FLOAT_EQ(p.aspect, 4.0f / 3);
  ASSERT_TRUE(r6m::PickScreenImage(list, 2, name, p));
  EXPECT_EQ(name, "c.png");
  EXPECT_FLOAT_EQ(p.uMin, 0.1f);
  EXPECT_FLOAT_EQ(p.vMin, 0.2f);
  EXPECT_EQ(p.uMax, 1) << "reading stops at the malformed third number";
  EXPECT_EQ(p.vMax, 1);
  EXPECT_FLOAT_EQ(p.aspect, 4.0f / 3);
  ASSERT_TRUE(r6m::PickScreenImage(list, 0, name, p));
  EXPECT_FLOAT_EQ(p.vMax, 0.5f);
  EXPECT_FLOAT_EQ(p.aspect, 2);
  // With only blank lines there is nothing to choose, so the call reports failure and the texture
  // stays at 0xFFFF, the mark for none.
  EXPECT_FALSE(r6m::PickScreenImage("\n\n", 0, name, p));
  EXPECT_EQ(p.texture, 0xFFFF);
}

TEST_F(Patch, ScreenPicturesLiveUntilGraphicsStop) {
  const r6test::Bytes png = r6test::SolidPng(32, 16);
  world.platform.packed["ui/login.txt"] = "login.png 0 0 1 0.5 2.5\n";
  world.platform.packed["ui/login.png"] = std::string(png.begin(), png.end());
  // The list is packed but the picture it names is not, so the numbers are read and only the
  // texture is absent.
  world.platform.packed["ui/serverlist.txt"] = "gone.png 0 0 1 1 3\n";
  app->screens.loginImage = r6m::LoadScreenImage(&world.platform, "ui/login.txt", "ui/", 0);
  EXPECT_NE(app->screens.loginImage.texture, 0xFFFF);
  EXPECT_FLOAT_EQ(app->screens.loginImage.vMax, 0.5f);
  EXPECT_FLOAT_EQ(app->screens.loginImage.aspect, 2.5f);
  app->screens.serverImage = r6m::LoadScreenImage(&world.platform, "ui/serverlist.txt", "ui/", 0);
  EXPECT_EQ(app->screens.serverImage.texture, 0xFFFF) << "a missing picture keeps its numbers";
  EXPECT_FLOAT_EQ(app->screens.serverImage.aspect, 3);
  // Neither the list nor a picture is packed for this path, so the load ends without a texture.
  app->screens.loadingImage =
      r6m::LoadScreenImage(&world.platform, "ui/loading/loading.txt", "ui/loading/", 7);
  EXPECT_EQ(app->screens.loadingImage.texture, 0xFFFF);
  app->WindowDestroyed();
  EXPECT_TRUE(r6gfx::lastShutdownLeaks().empty());
  EXPECT_EQ(app->screens.loginImage.texture, 0xFFFF);
  // The aspect was 2.5 before, so stopping resets the whole entry to its defaults and not just the
  // texture.
  EXPECT_FLOAT_EQ(app->screens.loginImage.aspect, 4.0f / 3);
}

// R6M_PREVIEW: the finished pass leaves by itself after 1.2 s, and the
// preview waits for the screen after the patch screen.
class PatchPreview : public r6test::PatchScreen {
 protected:
  r6test::ScopedEnv preview{"R6M_PREVIEW", "create"};  // before the application starts
};

// A preview makes a finished pass show phase 4 instead of 3, and the screen then leaves without a
// click.
TEST_F(PatchPreview, AppliedOnceAndNeverOnThePatchScreen) {
  EXPECT_EQ(app->screens.preview, "create");
  Set(Patcher::kDone, true);
  Step();
  EXPECT_EQ(View().phase, 4);
  EXPECT_TRUE(Zero(Buttons().play)) << "no play button while leaving by itself";
  View().newsListOpen = true;  // not while the news are being read
  // This is longer than the 1.2 s delay, so only the open list keeps the screen here. Once the
  // list closes, 0.1 s is enough to leave, because the time already passed still counts.
  Step(1.5);
  EXPECT_TRUE(app->screens.patchScreen);
  View().newsListOpen = false;
  Step(0.1);
  EXPECT_FALSE(app->screens.patchScreen);
  EXPECT_FALSE(app->screens.previewApplied) << "finished on this frame, not yet applied";
  EXPECT_TRUE(app->screens.serverScreen);
  Step();
  EXPECT_TRUE(app->screens.previewApplied);
  EXPECT_TRUE(app->screens.selectScreen);
  EXPECT_FALSE(app->screens.serverScreen);
  EXPECT_TRUE(Logged("preview: create")) << LogDump();
  // The screens are switched by hand to look for a second run. If the preview were applied on
  // every frame, it would bring the select screen back.
  app->screens.selectScreen = false;
  app->screens.loginScreen = true;
  Step();
  EXPECT_TRUE(app->screens.loginScreen) << "never again";
  EXPECT_FALSE(app->screens.selectScreen);
}

}  // namespace
