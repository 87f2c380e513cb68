// The daily reward calendar without an application: the cells by month
// length, the count texts, states and alphas, the layout with and without the
// banner, the labels a narrow panel drops, the shine and the arrow at fixed
// times, the clock emblem's hands, the countdowns against Python's formatting,
// and the claim.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "features/progression/daily_reward.h"
#include "features/progression/progression_state.h"
#include "tests/app/hud/window_rig.h"
#include "tests/support/run_process.h"
#include "tests/ui/kit/recorded_quads.h"
#include "tests/ui/kit/recorded_text.h"
#include "tests/ui/kit/widget_art.h"

namespace daily_reward_test {

using r6app::DailyRewardView;
using r6m::Box;

const std::string kSource = R6M_TEST_SOURCE_DIR;

class Daily : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    r6test::AddClassicArt(files);
    r6test::AddKitArt(files);
    for (const char* name : {"win_cell", "win_cell_selected", "win_check_on", "daily_missed",
                             "joy_lock_closed", "daily_bound"}) {
      files[std::string("ui/hud/") + name + ".png"] = r6test::SolidPng(4, 4);
    }
    files["icons/prize.png"] = r6test::SolidPng(4, 4);
    Create(720);
  }
  void Draw(const DailyRewardView& v, double t = 0.5, float h = 720) {
    r6test::Recording::EndFrame();
    r6app::DrawDailyReward(hud, 2, shaders, 1280, h, v, b, t);
    const r6gfx::rec::Frame& frame = r6test::Recording::EndFrame();
    quads = r6test::QuadsOf(frame, hud, shaders);
    texts = r6test::TextsOf(frame, hud, shaders, 2);
  }
  bool Shown(const std::u32string& t) const {
    for (const r6test::TextRun& run : texts) {
      if (run.text.find(t) != std::u32string::npos) return true;
    }
    return false;
  }
  static DailyRewardView Open(int days) {
    DailyRewardView v;
    v.open = true;
    v.daysInMonth = days;
    return v;
  }

  r6app::DailyRewardButtons b;
  std::vector<r6test::Quad> quads;
  std::vector<r6test::TextRun> texts;
};

TEST_F(Daily, CellsByMonthLength) {
  struct Case {
    int days;
    size_t cells;
    float rows;
  };
  for (const Case& k : {Case{0, 28, 4}, Case{28, 28, 4}, Case{30, 30, 5}, Case{31, 31, 5}, Case{45, 31, 5}}) {
    Draw(Open(k.days));
    size_t cells = 0;
    for (const Box& day : b.days) cells += day.w > 0 ? 1 : 0;
    EXPECT_EQ(cells, k.cells) << k.days;
    const float S = b.panel.w / 340;
    // No banner here: the grid starts at 36 and the panel has 28 more below.
    EXPECT_NEAR(b.panel.h, (36 + k.rows * 46 + 41 + 28) * S, 1e-3) << k.days;
    EXPECT_NEAR(b.claim.y, b.panel.y + (b.panel.h / S - 33) * S, 1e-3) << "claim at the bottom";
  }
  // Days 29 to 31 fill the fifth row's first three columns.
  Draw(Open(31));
  EXPECT_NEAR(b.days[30].x - b.days[28].x, 2 * 46 * b.panel.w / 340, 1e-3);
  EXPECT_NEAR(b.days[28].x, b.days[0].x, 1e-3);
}

// A single prize of 5 reads x5, two of 2 and 1 read x2+1, a third is neither
// pictured nor counted; a single prize of 1 reads nothing.
TEST_F(Daily, CountTextsStatesAndAlphas) {
  DailyRewardView v = Open(28);
  v.today = 3;
  v.days[0] = {3, {{"prize", 1, 5, true}}};
  v.days[1] = {2, {{"prize", 1, 2, false}, {"prize", 1, 1, false}, {"prize", 1, 7, false}}};
  v.days[2] = {1, {{"prize", 1, 1, false}}};
  v.days[3] = {0, {{"prize", 1, 1, false}, {"prize", 1, 1, false}}};
  Draw(v);
  EXPECT_TRUE(Shown(U"x5"));
  EXPECT_TRUE(Shown(U"x2+1"));
  EXPECT_FALSE(Shown(U"+7"));
  EXPECT_TRUE(Shown(U"x1+1"));
  const auto prizes = r6test::QuadsWith(quads, "prize");
  ASSERT_EQ(prizes.size(), 6u);
  EXPECT_FLOAT_EQ(prizes[0].alpha, 0.35f) << "missed";
  EXPECT_FLOAT_EQ(prizes[1].alpha, 1) << "claimed";
  EXPECT_FLOAT_EQ(prizes[4].alpha, 0.85f) << "future";
  const auto bound = r6test::QuadsWith(quads, "ui/hud/daily_bound");
  ASSERT_EQ(bound.size(), 1u);
  EXPECT_FLOAT_EQ(bound[0].alpha, 0.5f);
  const auto missedCell = r6test::QuadsWith(quads, "ui/hud/win_cell");
  ASSERT_FALSE(missedCell.empty());
  EXPECT_FLOAT_EQ(missedCell[0].alpha, 0.6f);
  EXPECT_EQ(r6test::QuadsWith(quads, "ui/hud/win_cell_selected").size(), 1u);
  EXPECT_EQ(r6test::QuadsWith(quads, "ui/hud/win_check_on").size(), 1u);
  EXPECT_EQ(r6test::QuadsWith(quads, "ui/hud/daily_missed").size(), 1u);
  EXPECT_EQ(r6test::QuadsWith(quads, "ui/hud/joy_lock_closed").size(), 25u);
}

// The shine band shows in the first 0.8 s of every 2.2 s; the arrow always
// while a day waits; neither without one.
TEST_F(Daily, ShineAndArrowAtFixedTimes) {
  DailyRewardView v = Open(28);
  v.days[4].state = 1;
  auto shapes = [&](double t) {
    Draw(v, t);
    size_t n = 0;
    for (const r6gfx::rec::Draw& d : r6test::Recording::EndFrame().draws) n += d.numVertices;
    r6test::Recording::EndFrame();
    r6app::DrawDailyReward(hud, 2, shaders, 1280, 720, v, b, t);
    const r6gfx::rec::Frame& frame = r6test::Recording::EndFrame();
    n = 0;
    for (const r6gfx::rec::Draw& d : frame.draws) {
      if (d.program.idx == shaders.shapesProgram.idx) n += d.numVertices;
    }
    return n;
  };
  const size_t shining = shapes(2.2 * 10 + 0.4);
  const size_t dark = shapes(2.2 * 10 + 1.5);
  EXPECT_GT(shining, dark) << "the band's strips";
  v.days[4].state = 0;
  const size_t none = shapes(2.2 * 10 + 1.5);
  EXPECT_GT(dark, none) << "the arrow";
  EXPECT_EQ(shapes(2.2 * 10 + 0.4), none) << "no shine without today's cell";
}

// A wide countdown leaves no room for its label; the countdown stays.
TEST_F(Daily, LabelsDroppedByWidth) {
  DailyRewardView v = Open(28);
  v.nextDayText = U"1h 00m 00s";
  v.monthEndText = U"3d 4h 05m";
  Draw(v);
  EXPECT_TRUE(Shown(U"Pr\u00f3ximo d\u00eda"));
  EXPECT_TRUE(Shown(U"Fin de mes"));
  v.nextDayText = U"999999h 00m 00s 999999999";
  Draw(v);
  EXPECT_FALSE(Shown(U"Pr\u00f3ximo d\u00eda"));
  EXPECT_TRUE(Shown(U"999999h"));
  EXPECT_TRUE(Shown(U"Fin de mes"));
}

// The clock emblem's two hands, each a band 1.3 wide from the centre: the
// recorded corners of its hand colour are exactly the two bands' corners.
TEST_F(Daily, ClockHandsEndWhereTheyPoint) {
  r6test::Recording::EndFrame();
  r6app::DrawDailyReward(hud, 2, shaders, 1280, 720, Open(28), b, 0.5);
  const r6gfx::rec::Frame& frame = r6test::Recording::EndFrame();
  const float S = b.panel.w / 340;
  // 28 days, no banner: the panels' bars start at 36 + 4 × 46 + 3, the clock 14 further in.
  const float cx = b.panel.x + 24 * S, cy = b.panel.y + 237 * S;
  std::vector<std::pair<float, float>> corners;
  for (const r6gfx::rec::Draw& d : frame.draws) {
    if (d.program.idx != shaders.shapesProgram.idx) continue;
    for (uint32_t k = 0; k < d.numVertices; ++k) {
      const auto byte = [&](uint8_t c) {
        return std::lround(d.attribute(k, r6gfx::Attrib::Color0, c) * 255);
      };
      if (byte(0) != 0x2A || byte(1) != 0x1A || byte(2) != 0x10) continue;
      const float x = d.attribute(k, r6gfx::Attrib::Position, 0);
      const float y = d.attribute(k, r6gfx::Attrib::Position, 1);
      if (std::fabs(x - cx) > 10 * S || std::fabs(y - cy) > 10 * S) continue;
      corners.emplace_back((x - cx) / S, (y - cy) / S);
    }
  }
  std::vector<std::pair<float, float>> wanted;
  for (const auto& [ex, ey] : {std::pair{0.0f, -5.0f}, std::pair{3.5f, 2.0f}}) {
    const float length = std::hypot(ex, ey);
    const float nx = -ey / length * 0.65f, ny = ex / length * 0.65f;
    for (const float side : {-1.0f, 1.0f}) {
      wanted.emplace_back(side * nx, side * ny);
      wanted.emplace_back(ex + side * nx, ey + side * ny);
    }
  }
  const auto near = [](std::pair<float, float> a, std::pair<float, float> b) {
    return std::fabs(a.first - b.first) < 1e-3f && std::fabs(a.second - b.second) < 1e-3f;
  };
  ASSERT_FALSE(corners.empty());
  for (const auto& c : corners) {
    EXPECT_TRUE(std::any_of(wanted.begin(), wanted.end(), [&](auto w) { return near(c, w); }))
        << "(" << c.first << ", " << c.second << ") lies on neither hand";
  }
  for (const auto& w : wanted) {
    EXPECT_TRUE(std::any_of(corners.begin(), corners.end(), [&](auto c) { return near(c, w); }))
        << "no corner at (" << w.first << ", " << w.second << ")";
  }
}

TEST(DailyText, CountdownsAgainstPython) {
  const std::vector<double> seconds = {0, 59, 61, 3599, 3661, 86399, 86400, 90061, 2678399, 31 * 86400};
  std::vector<std::string> args;
  for (double s : seconds) args.push_back(std::to_string(int64_t(s)));
  const r6test::ProcessResult py = r6test::RunPython(kSource + "/countdown_oracle.py", args);
  ASSERT_EQ(py.exitCode, 0);
  std::istringstream out(py.out);
  for (double s : seconds) {
    std::string line;
    ASSERT_TRUE(std::getline(out, line));
    const size_t tab = line.find('\t');
    const std::u32string next = r6app::DailyNextDayText(s), end = r6app::DailyMonthEndText(s);
    EXPECT_EQ(std::string(next.begin(), next.end()), line.substr(0, tab)) << s;
    EXPECT_EQ(std::string(end.begin(), end.end()), line.substr(tab + 1)) << s;
  }
  EXPECT_EQ(r6app::DailyNextDayText(-1), U"...");
  EXPECT_EQ(r6app::DailyMonthEndText(-1), U"...");
}

// Day numbers outside 1..31 are no day; the mask and today give the states.
TEST(DailyText, DayStates) {
  r6app::DailyRewardState s;
  s.today = 10;
  s.claimed = 1u << 2 | 1u << 9 | 1u << 31;
  EXPECT_EQ(r6app::DailyDayState(s, 3), 2);
  EXPECT_EQ(r6app::DailyDayState(s, 4), 3);
  EXPECT_EQ(r6app::DailyDayState(s, 10), 2);
  EXPECT_EQ(r6app::DailyDayState(s, 11), 0);
  EXPECT_EQ(r6app::DailyDayState(s, 32), 0);
  EXPECT_EQ(r6app::DailyDayState(s, 0), 0);
  EXPECT_EQ(r6app::DailyDayState(s, -5), 0);
  s.claimed = 0;
  EXPECT_EQ(r6app::DailyDayState(s, 10), 1);
}

// Opening asks for the month; without its data the calendar shows "..." and
// the claim sends nothing, only a notice; a day's taps cycle its prizes.
TEST_F(Daily, OpeningClaimAndTaps) {
  r6app::ProgressionState p;
  r6net::Entity player;
  player.vid = 5;
  r6app::OpenDailyReward(p.dailyReward, Context());
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/daily_reward info"}));
  r6app::DrawDailyRewardWindow(p.dailyReward, Context(), player, nullptr);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/daily_reward info"})) << "another character";
  EXPECT_EQ(p.dailyReward.view.daysInMonth, 0);
  EXPECT_EQ(p.dailyReward.view.nextDayText, U"...");
  EXPECT_FALSE(p.dailyReward.view.canClaim);
  EXPECT_EQ(r6app::DailyRewardButton(p.dailyReward, true), 2);
  EXPECT_EQ(r6app::DailyRewardButton(p.dailyReward, false), 0);
  r6app::PressDailyReward(p.dailyReward, Context(), p.dailyReward.buttons.claim);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(chatLog.lines.size(), 1u);
  // With the month's data: today claimable, its two prizes cycle.
  r6app::DailyRewardState& s = p.dailyReward.month;
  s.complete = true;
  s.days = 30;
  s.today = 2;
  s.nextDayAt = now + 3600;
  s.monthEndAt = now + 29 * 86400;
  s.prizes[2] = {{30001, 1, false}, {30002, 2, true}};
  s.prizes[40] = {{30001, 1, false}};
  snapshot.level = 10;
  r6app::DrawDailyRewardWindow(p.dailyReward, Context(), player, nullptr);
  EXPECT_TRUE(p.dailyReward.view.canClaim);
  EXPECT_EQ(p.dailyReward.view.nextDayText, U"1h 00m 00s");
  EXPECT_NEAR(p.dailyReward.view.dayProgress, 1 - 3600.0 / 86400, 1e-6);
  EXPECT_EQ(r6app::DailyRewardButton(p.dailyReward, true), 1);
  r6app::PressDailyReward(p.dailyReward, Context(), p.dailyReward.buttons.claim);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/daily_reward claim"}));
  const Box day = p.dailyReward.buttons.days[1];
  r6app::PressDailyReward(p.dailyReward, Context(), day);
  EXPECT_EQ(p.dailyReward.day, 1);
  EXPECT_EQ(p.dailyReward.prizeShown, 0);
  r6app::PressDailyReward(p.dailyReward, Context(), day);
  EXPECT_EQ(p.dailyReward.prizeShown, 1);
  r6app::PressDailyReward(p.dailyReward, Context(), day);
  EXPECT_EQ(p.dailyReward.day, -1) << "cleared after the last prize";
  // The next day begun: asked again once, not again within 30 s.
  now += 3601;
  r6app::DrawDailyRewardWindow(p.dailyReward, Context(), player, nullptr);
  now += 10;
  r6app::DrawDailyRewardWindow(p.dailyReward, Context(), player, nullptr);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/daily_reward info"}));
  r6app::PressDailyReward(p.dailyReward, Context(), p.dailyReward.buttons.close);
  EXPECT_FALSE(p.dailyReward.view.open);
}

}  // namespace daily_reward_test
