// The fishing game without an application: its fixed steps against the
// clock at any frame rate, the end and its one report, the taps and their
// commands, the stride against plain math in Python, and the window's boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "features/pets_games/fish_game.h"
#include "tests/app/hud/window_rig.h"
#include "tests/support/run_process.h"

namespace fish_game_test {

using r6app::FishGameWindow;

class FishGame : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    Create(720);
  }
  void Open(FishGameWindow& f, uint32_t seed = 5, int id = 12) {
    f.random.seed(seed);
    r6app::OpenFishGame(f, Context(), id, start);
  }
  void Update(FishGameWindow& f, double at) { r6app::UpdateFishGame(f, Context(), at); }
  void Tap(FishGameWindow& f, double at) { r6app::PressFishGame(f, Context(), f.buttons.water, at); }

  double start = 1000.0;
};

// The same game run at 30, 60 and 144 frames a second and at uneven frames
// gives the same pond at every whole second, and one close report.
TEST_F(FishGame, SamePondAtEveryFrameRate) {
  const std::vector<double> rates = {30, 60, 144, 0};
  std::vector<std::vector<std::vector<float>>> runs;
  for (double rate : rates) {
    SCOPED_TRACE(rate);
    FishGameWindow f;
    Open(f);
    std::mt19937 uneven(3);
    std::vector<std::vector<float>> seconds;
    double t = start;
    for (int second = 1; second <= 16; ++second) {
      while (t < start + second) {
        t = std::min(start + second, t + (rate > 0 ? 1 / rate : 0.001 + (uneven() % 90) / 1000.0));
        Update(f, t);
      }
      const r6app::FishGameView& v = f.view;
      seconds.push_back({v.fishX, v.fishY, v.fishAngle, float(v.fishFrame), float(v.waveFrame),
                         float(v.inZone), float(v.ripple), v.timeLeft, f.targetX, f.targetY,
                         float(v.open)});
    }
    EXPECT_EQ(Sent(), std::vector<std::string>{"/fish_game 12 close"});
    runs.push_back(seconds);
  }
  for (size_t r = 1; r < runs.size(); ++r) EXPECT_EQ(runs[r], runs[0]) << "rate " << rates[r];
}

TEST_F(FishGame, EndsAtTheFirstStepAtFifteenSecondsAndHurriesAtHalf) {
  FishGameWindow f;
  Open(f);
  // Frames of 1/144 s up to each time.
  double t = start;
  const auto to = [&](double until) {
    for (; t < until; t = std::min(until, t + 1 / 144.0)) Update(f, t);
    Update(f, until);
  };
  to(start + 7.49);
  EXPECT_FALSE(f.view.hurry);
  to(start + 7.5);
  EXPECT_TRUE(f.view.hurry);
  EXPECT_NEAR(f.view.timeLeft, 0.5, 1e-6);
  to(start + 14.99);
  EXPECT_TRUE(f.view.open);
  EXPECT_EQ(Sent(), std::vector<std::string>{});
  to(start + 15);
  EXPECT_FALSE(f.view.open);
  EXPECT_EQ(f.view.timeLeft, 0);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/fish_game 12 close"});
  to(start + 20);
  r6app::CloseFishGame(f, Context(), true);
  EXPECT_EQ(Sent(), std::vector<std::string>{});
}

// A gap over a second is not replayed: the pond runs the last second's 60
// steps, as a game that had been stepped through that second.
TEST_F(FishGame, AGapCatchesUpOneSecond) {
  FishGameWindow f, reference;
  Open(f);
  Update(f, start + 2);
  f.view.hitKind = 1;
  f.view.hitY = 100;
  f.hitTicks = 0;
  reference = f;
  Update(f, start + 7);
  for (int i = 1; i <= 60; ++i) r6app::FishGameStep(reference, Context(), start + 6 + i / 60.0);
  EXPECT_NEAR(f.stepTime, start + 7, 1e-9);
  EXPECT_EQ(f.view.fishX, reference.view.fishX);
  EXPECT_EQ(f.view.fishY, reference.view.fishY);
  EXPECT_EQ(f.view.waveFrame, reference.view.waveFrame);
  EXPECT_EQ(f.view.hitKind, -1) << "the marker's 30 steps passed";
  EXPECT_EQ(f.view.hitY, 85) << "it rose every second step";
}

TEST_F(FishGame, ATapCountsOnceASecondAndTellsTheZone) {
  struct Case {
    float x, y;
    const char* sent;
  };
  const Case cases[] = {{60, 34, "/fish_game 12 score 1"},   {59.9f, 34, "/fish_game 12 score 0"},
                        {187, 161, "/fish_game 12 score 1"}, {187, 161.5f, "/fish_game 12 score 0"},
                        {124, 100, "/fish_game 12 score 1"}, {124, 0, "/fish_game 12 score 0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.y));
    FishGameWindow f;
    Open(f);
    f.moveAt = 0;  // the fish rests where it is put
    f.moving = false;
    f.view.fishX = c.x;
    f.view.fishY = c.y;
    Update(f, start + 0.1);
    Tap(f, start + 0.1);
    Tap(f, start + 0.6);
    EXPECT_EQ(Sent(), std::vector<std::string>{c.sent});
    EXPECT_EQ(f.view.hitKind, std::string(c.sent).back() - '0');
    EXPECT_EQ(f.view.hitX, c.x);
    Tap(f, start + 1.1);
    EXPECT_EQ(Sent().size(), 1u) << "a second later it counts again";
  }
}

TEST_F(FishGame, TheServersCloseIsSilent) {
  FishGameWindow f;
  Open(f);
  r6app::CloseFishGame(f, Context(), false);
  EXPECT_FALSE(f.view.open);
  Update(f, start + 16);
  Tap(f, start + 16);
  EXPECT_EQ(Sent(), std::vector<std::string>{});
  Open(f, 5, 13);
  r6app::PressFishGame(f, Context(), f.buttons.close, start);
  r6app::PressFishGame(f, Context(), f.buttons.close, start);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/fish_game 13 close"});
}

// A new game restarts from the pond's top edge with the counter at 0/3 and
// the fish's first move 0.2 or 1 second later, a ripple where it starts.
TEST_F(FishGame, OpeningRestartsAndTheFirstMoveRipples) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    FishGameWindow f;
    f.view.goals = 2;
    Open(f, seed);
    EXPECT_EQ(f.view.fishX, 124);
    EXPECT_EQ(f.view.fishY, 0);
    EXPECT_EQ(f.view.goals, 0);
    EXPECT_EQ(f.view.goalsNeeded, 3);
    EXPECT_EQ(f.view.title, U"Pesca");
    EXPECT_GT(std::hypot(f.targetX - 124, f.targetY), 40);
    EXPECT_TRUE(f.moveAt == start + 0.2 || f.moveAt == start + 1.0) << f.moveAt - start;
    const double moveAt = f.moveAt;
    Update(f, moveAt - 0.02);
    EXPECT_FALSE(f.view.ripple);
    Update(f, moveAt + 0.001);
    EXPECT_TRUE(f.view.ripple);
    EXPECT_EQ(f.view.rippleX, 124);
    EXPECT_EQ(f.view.rippleY, 0);
    Update(f, moveAt + 0.45);
    EXPECT_TRUE(f.view.ripple);
    // Gone after 30 steps, unless the fish already arrived and set off anew.
    Update(f, moveAt + 0.5);
    EXPECT_TRUE(!f.view.ripple || f.view.rippleX != 124 || f.view.rippleY != 0);
  }
}

// The stride against the same math in Python over many fish and targets.
TEST_F(FishGame, StrideMatchesPlainMath) {
  std::mt19937 random(11);
  std::ostringstream input;
  std::vector<std::array<float, 4>> cases;
  for (int i = 0; i < 3000; ++i) {
    const float fx = float(random() % 2400) / 10, fy = float(random() % 1900) / 10;
    const float tx = float(random() % 240 + 3), ty = float(random() % 188 + 3);
    cases.push_back({fx, fy, tx, ty});
    input << fx << ' ' << fy << ' ' << tx << ' ' << ty << '\n';
  }
  const r6test::ProcessResult python = r6test::RunPython(
      std::string(R6M_TEST_SOURCE_DIR) + "/fish_stride_oracle.py", {}, input.str());
  ASSERT_EQ(python.exitCode, 0);
  std::istringstream out(python.out);
  for (const auto& c : cases) {
    std::string first;
    ASSERT_TRUE(out >> first);
    FishGameWindow f;
    f.moving = true;
    f.view.fishX = c[0];
    f.view.fishY = c[1];
    f.targetX = c[2];
    f.targetY = c[3];
    r6app::StepFish(f, 5);
    SCOPED_TRACE(std::to_string(c[0]) + " " + std::to_string(c[1]) + " -> " + std::to_string(c[2]) +
                 " " + std::to_string(c[3]));
    if (first == "arrived") {
      EXPECT_FALSE(f.moving);
      EXPECT_EQ(f.view.fishX, c[0]);
      EXPECT_EQ(f.view.fishY, c[1]);
      continue;
    }
    float y = 0, angle = 0;
    out >> y >> angle;
    EXPECT_TRUE(f.moving);
    EXPECT_EQ(f.view.fishX, std::stof(first));
    EXPECT_EQ(f.view.fishY, y);
    EXPECT_NEAR(f.view.fishAngle, angle, 1e-3);
  }
}

// Over whole games no stride ends within 10 of the fish's target.
TEST_F(FishGame, NoStrideEndsNearItsTarget) {
  int strides = 0;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    FishGameWindow f;
    Open(f, seed);
    for (double t = start; f.view.open; t += 1 / 60.0) {
      const float x = f.view.fishX, y = f.view.fishY, tx = f.targetX, ty = f.targetY;
      Update(f, t);
      if (f.view.fishX == x && f.view.fishY == y) continue;
      ++strides;
      EXPECT_GT(std::hypot(f.view.fishX - tx, f.view.fishY - ty), 10) << seed;
    }
  }
  EXPECT_GT(strides, 1000);
}

// The window centred at its scale; closed, it has no boxes.
TEST_F(FishGame, WindowBoxes) {
  FishGameWindow f;
  Open(f);
  const float ui = hud.uiScale;
  r6app::DrawFishGame(hud, 2, shaders, 1280, 720, f.view, f.buttons);
  const float k = std::min({(720.0f / ui - 8) / 263, (1280.0f / ui - 8) / 292, 1.9f}) * ui;
  const r6m::Box& p = f.buttons.panel;
  EXPECT_FLOAT_EQ(p.w, 292 * k);
  EXPECT_FLOAT_EQ(p.x, std::round((1280 - 292 * k) / 2));
  EXPECT_FLOAT_EQ(p.y, std::round((720 - 263 * k) / 2));
  EXPECT_FLOAT_EQ(f.buttons.water.x, p.x + 7 * k);
  EXPECT_FLOAT_EQ(f.buttons.water.h, 226 * k);
  EXPECT_EQ(hud.uiScale, ui) << "restored";
  f.view.open = false;
  r6app::DrawFishGame(hud, 2, shaders, 1280, 720, f.view, f.buttons);
  EXPECT_EQ(f.buttons.panel.w, 0);
  EXPECT_EQ(f.buttons.water.w, 0);
  EXPECT_TRUE(r6app::FishGamePressList(f).empty());
}

}  // namespace fish_game_test
