// The patch screen in the phone layout: its own program, because the layout
// is chosen once per process by R6M_LAUNCHER_PHONE.
#include <gtest/gtest.h>

#include "app/screens/screens.h"
#include "app/world/world_frame.h"
#include "tests/app/screens/patch_screen_fixture.h"

namespace {

using r6m::Patcher;

// The variable is a member, so it is set while the fixture is constructed, before SetUp creates
// the application and before any frame reads it. Each test sets the patcher's state, steps a
// frame, then clicks boxes that frame laid out.
class PhonePatch : public r6test::PatchScreen {
 protected:
  void SetUp() override {
    PatchScreen::SetUp();
    // The items are dated 20240110, 20240109 and 20240108, all later than this mark, so all three
    // start unread.
    app->screens.lastReadNews = 20240101;
    app->screens.newsItems = r6test::ManyItems(3, 20240110);
    newsRead = world.dir / "news_read.txt";
  }
  // Present, even empty; read at the process's first patch screen frame.
  r6test::ScopedEnv phone{"R6M_LAUNCHER_PHONE", ""};
  std::string newsRead;
};

TEST_F(PhonePatch, ThePreviewCardOpensTheListAndMarksTheNewsRead) {
  Set(Patcher::kDone, true);
  Step();
  ASSERT_TRUE(Buttons().phone);
  ASSERT_EQ(Buttons().news.size(), 1u) << "the newest item under the play button";
  Click(Buttons().news[0]);
  Step();
  EXPECT_TRUE(View().newsListOpen);
  EXPECT_EQ(View().openItem, 0);
  EXPECT_EQ(View().readDate, 20240101) << "the mark as it was when the list opened";
  EXPECT_EQ(View().unreadCount, 0);
  EXPECT_EQ(r6test::ReadWholeFile(newsRead), "20240110\n");
  // The last frame handled the click, and this one lays out the opened list. Reading the boxes a
  // frame earlier would give those of the screen before it.
  Step();
  EXPECT_EQ(Buttons().news.size(), 3u) << "the list is the whole frame";
  EXPECT_EQ(Buttons().play.w, 0) << "no play button under the list";
  Click(Buttons().sheetClose);
  Step();
  EXPECT_EQ(View().openItem, -1);
  EXPECT_TRUE(View().newsListOpen);
  Step();
  Click(Buttons().closeList);
  Step();
  EXPECT_FALSE(View().newsListOpen);
  Step();
  Click(Buttons().newsHeader);
  Step();
  EXPECT_TRUE(View().newsListOpen);
}

TEST_F(PhonePatch, PressesBeforePlayHaveRun) {
  Set(Patcher::kDone, true);
  Step();
  Click(Buttons().news[0]);
  // Both clicks wait for the same frame and run in order, so the card marks the news read before
  // play ends the screen.
  Click(Buttons().play);
  Step();
  EXPECT_FALSE(app->screens.patchScreen);
  EXPECT_EQ(r6test::ReadWholeFile(newsRead), "20240110\n") << "the card ran first";
}

}  // namespace
