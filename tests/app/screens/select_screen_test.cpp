// Character selection on the recording renderer: the turning stage, the
// entering gate and its music fade, where create leads, the fixed press
// entries with the delete-code dialog open, and the looks' boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/hud/hud_state.h"
#include "app/hud/window_context.h"
#include "app/screens/screens.h"
#include "app/world/world_frame.h"
#include "base/input_events.h"
#include "gfx/recording.h"
#include "tests/app/screens/select_screen_fixture.h"
#include "tests/support/run_process.h"

namespace {

using P = r6m::KeyEvent::Physical;
using r6m::SelectPress;
using r6test::SelectFlow;

// Fixture for the stage tests: StageModels must run before OpenSelection so the models are there
// when the application asks for them, and FigurePlaces reads the result back from the recorded
// frame instead of from the screen's own state.
class SelectScreen : public SelectFlow {
 protected:
  // Race models with the stage's clips for the races of the four characters.
  void StageModels() {
    const std::string file = world.dir / "race.glb";
    // The script has to succeed before its file is read. A failed ASSERT here leaves only this
    // helper, not the test that called it.
    ASSERT_EQ(r6test::RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/../../world/race_model.py",
                                {file, "INTRO/WAIT:2", "INTRO/SELECTED:1", "INTRO/NOT_SELECTED:1"})
                  .exitCode,
              0);
    const std::string model = r6test::ReadWholeFile(file);
    // One model serves all four races, since the tests look at clips and places, not at shapes.
    // The numbers match the jobs given to the characters, so a new job in a test needs its race
    // added here.
    for (const char* race : {"0", "2", "5", "7"})
      world.platform.packed[std::string("races/") + race + "/model.glb"] = model;
  }
  // Where this frame drew figures on the stage: (x, z) of each model draw.
  std::vector<std::pair<float, float>> FigurePlaces() {
    std::vector<std::pair<float, float>> places;
    for (const r6gfx::rec::Draw* d : r6gfx::rec::lastFrame()->drawsIn(r6app::kViewScene)) {
      // Elements 12 and 14 are the x and z translation of the column-major model matrix; the
      // height is left out. Draws without a transform are not figures and would add false places.
      if (d->hasTransform) places.push_back({d->model[12], d->model[14]});
    }
    return places;
  }
};

using Places = std::vector<std::pair<float, float>>;

// Compares places without regard to draw order: both lists are taken by value and sorted. The size
// check comes before the loop because the loop indexes both lists by the length of the first.
void ExpectPlaces(Places got, Places want) {
  std::sort(got.begin(), got.end());
  std::sort(want.begin(), want.end());
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].first, want[i].first, 0.01) << i;
    EXPECT_NEAR(got[i].second, want[i].second, 0.01) << i;
  }
}

// Each step covers 6 x dt of the shortest difference, at most the whole of it. With dt 0.05 that
// is 0.3: from 135 to 45 the step is -27, giving 108; from 350 to 10 with dt 0.1 it is +12, giving
// 362, which wraps to 2.
TEST(SlotEasing, ShortWayRoundAndWholeFromASixthOfASecond) {
  struct Case {
    float angle, target, dt, expected;
  } cases[] = {
      {135, 45, 0.05f, 108},     // back 90 by 6 x dt of it
      {45, 315, 0.05f, 18},      // through 0 rather than 270 forward
      {315, 45, 0.05f, 342},     // through 360
      {350, 10, 0.1f, 2},        // past 360 wraps to the start
      {10, 350, 1.0f / 6, 350},  // dt 1/6: all the way
      {10, 350, 0.1f * 2, 350},  // longer: still no further
      {225, 225, 0.05f, 225},    // at the target: stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.angle) + " -> " + std::to_string(c.target));
    EXPECT_NEAR(r6m::EaseSlotAngle(c.angle, c.target, c.dt), c.expected, 1e-3);
  }
}

// Desktop point 0 selects the touch layout, the one with the turning stage. Angle 135 is the front
// place, so the selected slot is the one that ends there.
TEST_F(SelectScreen, TurningStagePlacesAtOnceThenNextFourTimesComesBack) {
  OpenSelection({Character(0, "Alda", 0), Character(1, "Brun", 2), Character(2, "Cid", 5),
                 Character(3, "Dag", 7)},
                1, true, 0);
  const std::array<float, 4> start = {135, 225, 315, 45};
  EXPECT_EQ(app->screens.slotAngles, start);  // the first frame places every slot at its target
  for (int turn = 1; turn <= 4; ++turn) {
    SCOPED_TRACE(turn);
    Key(P::Right);
    FrameAfter(0.05);
    EXPECT_EQ(app->screens.selectedSlot, turn % 4);
    // The frame above took the key only after drawing its stage, so the angles have not moved yet.
    // Drawing the stage directly with dt 1/6 makes 6 x dt equal 1 and lands each slot on its new
    // target.
    r6m::WindowContext longFrame = ScreenContext();
    longFrame.dt = 1.0f / 6;  // a long frame finishes the turn
    r6m::DrawCarousel(app->screens, longFrame, app->Stage(), 0);
    for (int k = 0; k < 4; ++k) {
      // After a turn, slot k stands where slot k - turn stood at the start; the + 4 keeps the
      // index from going negative. After one turn slot 1 has start[0], 135, and slot 0 has
      // start[3], 45.
      EXPECT_NEAR(app->screens.slotAngles[size_t(k)], start[size_t((k - turn % 4 + 4) % 4)], 1e-3) << k;
    }
  }
  // Compared exactly, unlike in the loop: a finished turn must leave the target angle itself, with
  // no rounding error building up over the four turns.
  EXPECT_EQ(app->screens.slotAngles, start);
  // Left from slot 0 wraps round to slot 3.
  Key(P::Left);
  FrameAfter(0.05);  // presses are taken after the stage is drawn
  EXPECT_EQ(app->screens.selectedSlot, 3);
  EXPECT_NEAR(app->screens.slotAngles[3], 45, 1e-3);
  FrameAfter(0.05);
  // Slot 3 comes to the front from 45 degrees the short way, through 90.
  EXPECT_NEAR(app->screens.slotAngles[3], 45 + 90 * 0.3f, 1e-3);
}

TEST_F(SelectScreen, FiguresStandAroundTheStageOrAloneOnTheDesktop) {
  StageModels();
  const std::vector<r6net::CharacterSlot> four = {Character(0, "Alda", 0), Character(1, "Brun", 2),
                                                  Character(2, "Cid", 5), Character(3, "Dag", 7)};
  OpenSelection(four, 1, true, 0);
  // Waits for the four draws themselves instead of counting frames, so the test does not depend on
  // how many frames the models take to appear.
  ASSERT_TRUE(FramesUntil([&] { return FigurePlaces().size() == 4; }));
  // About 70.71, the distance of each figure from the middle of the stage.
  const float r = 50 * std::sqrt(2.0f);
  // The selected slot nearest the camera, the next one to the left.
  ExpectPlaces(FigurePlaces(), {{0, r}, {-r, 0}, {0, -r}, {r, 0}});
  r6m::Model* model = r6m::RaceModel(app->raceAssets, 0);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(app->screens.stageActors[0].clip, model->FindAnimation("INTRO/WAIT"));
  EXPECT_TRUE(app->screens.stageActors[0].loop);
  Key(P::Return);
  // Two frames are needed: the first takes the key after its stage is drawn, the second draws the
  // stage with the entering clips.
  FrameAfter(0.05);
  FrameAfter(0.05);
  EXPECT_EQ(app->screens.stageActors[0].clip, model->FindAnimation("INTRO/SELECTED"));
  EXPECT_EQ(app->screens.stageActors[2].clip, model->FindAnimation("INTRO/NOT_SELECTED"));
  EXPECT_FALSE(app->screens.stageActors[2].loop);
  // The clip is timed from the press, not from the later frame that first shows it.
  EXPECT_DOUBLE_EQ(app->screens.stageActors[2].clipStart, app->screens.enterTime);
  // OpenSelection starts another application in the same fixture, so the first one is taken down
  // and released before the desktop half begins.
  TearDown();
  app.reset();

  OpenSelection(four, 1, true, 1);
  // A slot other than the first shows that the lone desktop figure stands at the middle whichever
  // slot is selected.
  app->screens.selectedSlot = 2;
  ASSERT_TRUE(FramesUntil([&] { return !FigurePlaces().empty(); }));
  ExpectPlaces(FigurePlaces(), {{0, 0}});
}

TEST_F(SelectScreen, StartEntersOnlyAfterThreeSecondsWhileTheMusicFades) {
  OpenSelection({Character(0, "Alda", 0), Character(1, "Brun", 2)});
  // The expected volume is 0.8 x 0.5 x fade: 0.2 half a second after the press, 0.04 at 0.9
  // seconds, then a floor of 0.02 that holds until the game is entered.
  app->settings.options.music = 0.8f;
  Key(P::Return);
  FrameAfter(0.05);
  const double pressed = app->screens.enterTime;
  // An enterTime of -1 means no entry is under way, so a value from 0 up proves the press was
  // taken.
  ASSERT_GE(pressed, 0);
  struct Step {
    double after;
    float fade;  // of the music setting x 0.5
  } steps[] = {{0.5, 0.5f}, {0.9, 0.1f}, {2.0, 0.05f}, {2.99, 0.05f}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.after);
    // Set from the moment of the press, not added to the last step, so each row of the table
    // stands on its own.
    now = pressed + step.after;
    Key(P::Right);  // ignored while entering
    app->Frame();
    EXPECT_TRUE(app->screens.selectScreen);
    EXPECT_TRUE(app->screens.selectView.entering);
    EXPECT_EQ(app->screens.selectedSlot, 0);
    EXPECT_NEAR(app->music.volume.load(), 0.8f * 0.5f * step.fade, 1e-5);
  }
  {
    // The inner block gives the mutex back before the next frame runs. That frame adds the choice
    // to this same client, and a std::mutex cannot be locked twice by one thread.
    std::lock_guard<std::mutex> lock(app->network.mutex);
    EXPECT_TRUE(app->network.choices.empty());
  }
  now = pressed + 3.01;
  app->Frame();
  EXPECT_FALSE(app->screens.selectScreen);
  EXPECT_FALSE(app->screens.selectView.entering);
  EXPECT_DOUBLE_EQ(app->screens.enterTime, -1);
  std::lock_guard<std::mutex> lock(app->network.mutex);
  ASSERT_EQ(app->network.choices.size(), 1u);
  EXPECT_EQ(app->network.choices[0].kind, r6m::NetworkClient::Choice::kEnter);
  EXPECT_EQ(app->network.choices[0].slot, 0);
}

TEST_F(SelectScreen, StartOnAnEmptySlotDoesNothing) {
  OpenSelection({Character(1, "Brun", 2)});
  // Chosen by hand so the test does not depend on the slot selection opens with; the only
  // character is in slot 1.
  app->screens.selectedSlot = 0;
  Key(P::Return);
  FrameAfter(0.05);
  EXPECT_DOUBLE_EQ(app->screens.enterTime, -1);
}

TEST_F(SelectScreen, CreateLeadsToTheLowestFreeSlotOrTheEmpireChoice) {
  struct Case {
    const char* what;
    std::vector<r6net::CharacterSlot> characters;
    int selected;
    bool creation, empire;
    int slotAfter;
  } cases[] = {
      {"used slot: the lowest free one",
       {Character(0, "A", 0), Character(1, "B", 1)},
       0,
       true,
       false,
       2},
      {"empty slot with others: that slot",
       {Character(0, "A", 0), Character(2, "C", 2)},
       1,
       true,
       false,
       1},
      {"all four used: nothing",
       {Character(0, "A", 0), Character(1, "B", 1), Character(2, "C", 2), Character(3, "D", 3)},
       1,
       false,
       false,
       1},
      {"no characters at all: the empire choice first", {}, 0, false, true, 0},
  };
  // Each case opens its own application. The press goes straight to the selection entry without a
  // frame, so the checks see its effect alone. In the first case slots 0 and 1 are taken, so
  // creation moves the selection from 0 to 2.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenSelection(c.characters);
    app->screens.selectedSlot = c.selected;
    app->screens.createView.name = U"left over";
    PressSelect(SelectPress::kCreate);
    EXPECT_EQ(app->screens.createScreen, c.creation);
    EXPECT_EQ(app->screens.empireScreen, c.empire);
    EXPECT_EQ(app->screens.selectedSlot, c.slotAfter);
    if (c.creation) {
      EXPECT_TRUE(app->screens.createView.name.empty());  // a fresh view
      EXPECT_EQ(app->screens.createView.empire, 1);
    }
    TearDown();
    app.reset();
  }
}

TEST_F(SelectScreen, SlotChoiceClearsTheNoticeAndPagesStayAtZeroOrAbove) {
  OpenSelection({Character(0, "Alda", 0)});
  r6m::SelectView& v = app->screens.selectView;
  v.notice = U"deleted";
  // Starts above zero so that the reset by the slot choice shows. Later, back at page 0 stays at
  // 0, two forwards and a back give 1, and moving to the next slot resets the page again.
  v.page = 3;
  PressSelect(SelectPress::kThirdSlot);
  EXPECT_EQ(app->screens.selectedSlot, 2);
  EXPECT_TRUE(v.notice.empty());
  EXPECT_EQ(v.page, 0);
  PressSelect(SelectPress::kPageBack);
  EXPECT_EQ(v.page, 0);
  PressSelect(SelectPress::kPageForward);
  PressSelect(SelectPress::kPageForward);
  PressSelect(SelectPress::kPageBack);
  EXPECT_EQ(v.page, 1);
  PressSelect(SelectPress::kNext);
  EXPECT_EQ(v.page, 0);
}

TEST_F(SelectScreen, BackStopsTheClientAndShowsTheLogin) {
  OpenSelection({Character(0, "Alda", 0)});
  Key(P::Escape);
  FrameAfter(0.05);
  EXPECT_FALSE(app->screens.selectScreen);
  EXPECT_TRUE(app->screens.loginScreen);
}

TEST_F(SelectScreen, AFailureStatusReturnsToTheLogin) {
  OpenSelection({Character(0, "Alda", 0)});
  {
    std::lock_guard<std::mutex> lock(app->network.mutex);
    // The next frame reads the published status; its start, "disconnected", marks the end of the
    // login, and the login view shows a message for the player in place of the raw text.
    app->network.published.status = "disconnected: closed";
  }
  FrameAfter(0.05);
  EXPECT_TRUE(app->screens.loginScreen);
  EXPECT_FALSE(app->screens.selectScreen);
  EXPECT_EQ(app->screens.loginView.error, U"Se perdió la conexión con el servidor");
}

TEST_F(SelectScreen, WhileTheDeleteDialogIsOpenOnlyItsOwnEntriesAreTaken) {
  // The sprites must be packed before selection opens, because this test draws the classic look.
  ClassicSprites(true);
  OpenSelection({Character(0, "Alda", 0), Character(1, "Brun", 2)}, 1, false, 0);
  ASSERT_EQ(app->hudState.touchControls.buttons.size(), 12u);
  Press(5);  // erase
  ASSERT_TRUE(app->screens.passwordView.open);
  // The code is typed as characters, which the open dialog takes as text; no physical key is set.
  for (char32_t c : std::u32string(U"1234")) {
    r6m::KeyEvent e;
    e.down = true;
    e.ch = c;
    app->OnKey(e);
  }
  FrameAfter(0.05);
  // The dialog's four entries follow selection's twelve, so its own start at index 12 and
  // selection's keep their numbers.
  ASSERT_EQ(app->hudState.touchControls.buttons.size(), 16u);
  ASSERT_GT(app->hudState.touchControls.buttons[13].w, 0);  // the dialog's OK
  // Returns a copy made under the lock, so the checks below never hold the client's mutex while a
  // press is handled.
  auto choices = [&] {
    std::lock_guard<std::mutex> lock(app->network.mutex);
    return app->network.choices;
  };
  // "next" behind the dialog, and the desktop keys: none of them acts, and
  // none reaches the dialog as its OK.
  Key(P::Right);
  Key(P::Return);
  Press(1);
  EXPECT_TRUE(app->screens.passwordView.open);
  EXPECT_TRUE(choices().empty());
  EXPECT_EQ(app->screens.selectedSlot, 0);
  EXPECT_DOUBLE_EQ(app->screens.enterTime, -1);
  EXPECT_TRUE(app->screens.selectKeyQueue.empty());
  Press(13);
  EXPECT_FALSE(app->screens.passwordView.open);
  ASSERT_EQ(choices().size(), 1u);
  EXPECT_EQ(choices()[0].kind, r6m::NetworkClient::Choice::kDelete);
  EXPECT_EQ(choices()[0].slot, 0);
  FrameAfter(0.05);
  ASSERT_EQ(app->hudState.touchControls.buttons.size(), 12u);
  // While the deletion waits for the server, selection's own presses wait too.
  Press(1);
  EXPECT_EQ(app->screens.selectedSlot, 0);
}

TEST_F(SelectScreen, KeysQueueOnlyOnSelectionAndGiveTheEmpireEntriesThere) {
  OpenSelection({Character(0, "Alda", 0)});
  app->screens.empireScreen = true;
  for (P key : {P::Left, P::Right, P::Escape, P::Return, P::A}) {
    r6m::KeyEvent e;
    e.physical = key;
    e.down = true;
    app->OnKey(e);
  }
  // One entry per key in the order pressed: Left 4, Right 5, Escape 3, Return 2. A has no entry
  // and leaves nothing. No frame runs in between, so the queue is still full when it is read.
  EXPECT_EQ(app->screens.selectKeyQueue, (std::vector<int32_t>{4, 5, 3, 2}));
  app->screens.selectKeyQueue.clear();
  app->screens.empireScreen = false;
  app->screens.createScreen = true;
  Key(P::Right);
  EXPECT_TRUE(app->screens.selectKeyQueue.empty());
}

// Each look writes either start or create for the main button, never both,
// and keeps all twelve entries in place even for controls it did not draw.
TEST_F(SelectScreen, StartOrCreateNeverBothAndEntriesKeepTheirPlace) {
  struct Case {
    const char* what;
    bool kit;
    float desktop;
  } cases[] = {{"classic, touch", false, 0}, {"kit, desktop", true, 1}, {"kit, touch", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.kit) ClassicSprites(false);
    OpenSelection({Character(0, "Alda", 0)}, 1, c.kit, c.desktop);
    // A reference into the application's state, so it shows the boxes of the latest frame; it must
    // not be used after the reset at the end of the loop. A width of 0 means the control was not
    // drawn.
    const r6m::SelectButtons& b = app->screens.selectButtons;
    EXPECT_GT(b.start.w, 0);
    EXPECT_EQ(b.create.w, 0);
    EXPECT_GT(b.back.w, 0);
    EXPECT_EQ(b.pageBack.w, 0);
    EXPECT_EQ(b.pageForward.w, 0);
    ASSERT_EQ(app->hudState.touchControls.buttons.size(), 12u);
    // Buttons are laid out in HUD pixels but touched in window pixels, so the entries are compared
    // after scaling.
    const float sx = float(app->gfx.windowWidth) / float(app->gfx.hudWidth);
    EXPECT_FLOAT_EQ(app->hudState.touchControls.buttons[2].x, b.start.x * sx);
    EXPECT_FLOAT_EQ(app->hudState.touchControls.buttons[4].x, b.back.x * sx);
    if (c.kit) {
      EXPECT_GT(b.slots[3].w, 0);
      EXPECT_GT(b.previous.w, 0);
    } else {
      // No slot list and, without their sprites, no arrows; the keys still turn.
      EXPECT_EQ(b.slots[0].w, 0);
      EXPECT_EQ(b.previous.w, 0);
      EXPECT_EQ(app->hudState.touchControls.buttons[0].w, 0);
      Key(P::Right);
      FrameAfter(0.05);
      EXPECT_EQ(app->screens.selectedSlot, 1);
    }
    // Slot 1 is empty, so the main button changes from start to create: entry 2 gives way to entry
    // 3.
    app->screens.selectedSlot = 1;
    FrameAfter(0.05);
    EXPECT_EQ(b.start.w, 0);
    EXPECT_GT(b.create.w, 0);
    EXPECT_FLOAT_EQ(app->hudState.touchControls.buttons[3].x, b.create.x * sx);
    TearDown();
    app.reset();
  }
}

TEST_F(SelectScreen, KitSlotCardsAndButtonsAtTheDesignPlaces) {
  OpenSelection({Character(0, "Alda", 0)}, 1, true, 0);
  // The 874 x 402 design is scaled to the 720-pixel height, k about 1.791, and centred across the
  // 1280-pixel width. The design is wider than that, so ox is negative, about -79.7; the erase
  // button's left edge comes to about 1139.7.
  const float k = 720.0f / 402, ox = (1280 / k - 874) / 2;
  const r6m::SelectButtons& b = app->screens.selectButtons;
  EXPECT_NEAR(b.slots[2].x, (ox + 46) * k, 0.01);
  EXPECT_NEAR(b.slots[2].y, (48 + 144) * k, 0.01);
  EXPECT_NEAR(b.previous.y, 272 * k, 0.01);  // touch screens: the arrows above the main row
  EXPECT_NEAR(b.start.y, 330 * k, 0.01);
  EXPECT_NEAR(b.erase.x, (ox + 716) * k, 0.01);
}

}  // namespace
