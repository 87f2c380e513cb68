// The mission book's two looks on the recording renderer: every box of the
// buttons record and the scroll thumb against a Python transcription of the
// looks' tables (tests/features/quests/missions_boxes_oracle.py), the texts
// fitted with "..." by DejaVu widths, and the wheel over the drawn list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "features/quests/missions.h"
#include "tests/support/png_bytes.h"
#include "tests/support/run_process.h"
#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/recorded_quads.h"
#include "tests/ui/kit/recorded_text.h"
#include "tests/ui/kit/widget_art.h"

namespace missions_draw_test {

using r6app::MissionsButtons;
using r6app::MissionsView;
using r6m::Box;
using r6test::BoxNear;

// Tests what the mission window draws and what its boxes say, without comparing images. The
// fixture keeps the picture files in memory, and Art switches them between the two looks and
// rebuilds the hud. View then makes a made-up window state, and Draw records one frame, keeps its
// quads and texts in the fixture and returns the boxes. A test therefore calls Art first, then
// Draw, and only then reads quads or texts. The box test gets its expected numbers from a separate
// Python process; the others work theirs out from the drawn boxes or the font's widths.
constexpr float kArtScale = 2;
constexpr float kW = 1600, kH = 900;

// The mission art's pictures, one solid picture each.
const char* const kArtPictures[] = {
    "ui/mission/item", "ui/mission/item_green", "ui/mission/item_red", "ui/mission/bg",
    "ui/mission/reward_btn_0", "ui/mission/reward_btn_1", "ui/mission/reward_btn_2",
    "ui/mission/delete_btn_0", "ui/mission/delete_btn_1",
    "ui/mission/scrollbar_ex/scroll_top", "ui/mission/scrollbar_ex/scroll_mid",
    "ui/mission/scrollbar_ex/scroll_bottom", "ui/mission/scrollbar_ex/scrollbar_top",
    "ui/mission/scrollbar_ex/scrollbar_scale", "ui/mission/scrollbar_ex/scrollbar_mid",
    "ui/mission/scrollbar_ex/scrollbar_bottom"};

class MissionsDraw : public r6test::HudTest {
 protected:
  // The mission art's own pictures are not added here. Art adds or erases them, so a test has to
  // call it before drawing.
  void SetUp() override {
    HudTest::SetUp();
    r6test::AddClassicArt(files);
    r6test::AddKitArt(files);
    files["ui/hud/win_value_plate.png"] = r6test::SolidPng(16, 16);
    files["ui/hud/win_cell_selected.png"] = r6test::SolidPng(16, 16);
    files["icons/icon/item/1.png"] = r6test::SolidPng(32, 16);  // wide: kept to its aspect
    files["icons/icon/book.png"] = r6test::SolidPng(32, 32);
    r6gfx::setViewMode(0, r6gfx::ViewMode::Sequential);
  }

  // The mission art on a desktop screen at twice the design size, or the kit
  // on a phone-sized screen.
  void Art(bool on) {
    // The files and the desktop flag change together and before the hud is rebuilt, so that one
    // test can go from one look to the other and back. The scale is set last, on the new hud. Both
    // looks get it, but the kit's expected sizes follow the screen height instead.
    if (on) {
      for (const char* name : kArtPictures) files[std::string(name) + ".png"] = r6test::SolidPng(8, 8);
    } else {
      for (const char* name : kArtPictures) files.erase(std::string(name) + ".png");
    }
    r6m::gDesktopPoint = on ? 1 : 0;
    hud.Destroy();
    Create(kH);
    hud.uiScale = kArtScale;
  }

  // Takes one reward count per mission. Titles run "Libro A", "Libro B" and so on, and the states
  // cycle through 0 to 3. The first row is passed on unclamped, so a test can ask for one past the
  // end.
  static MissionsView View(const std::vector<int>& rewards, int32_t first = 0) {
    MissionsView v;
    v.open = true;
    for (size_t i = 0; i < rewards.size(); ++i) {
      MissionsView::Mission m;
      m.icon = "icon/book";
      m.title = U"Libro " + std::u32string(1, U'A' + char32_t(i));
      m.goal = U"Caza: Lobo";
      m.progress = U"3 / 10";
      m.stateText = U"Tiempo restante: 1d 1h";
      m.fraction = 0.3f;
      m.state = int32_t(i % 4);
      // Reward j carries item 100 + j and count j + 1, so a swapped or shifted pair shows up: the
      // third reward is item 102, count 3.
      for (int j = 0; j < rewards[i]; ++j) m.rewards.push_back({"icon/item/1", j + 1, 100u + uint32_t(j)});
      v.missions.push_back(m);
    }
    v.count = int32_t(rewards.size());
    v.firstRow = first;
    return v;
  }

  // Each call replaces quads and texts with those of the new frame, while the boxes go back to the
  // caller by value.
  MissionsButtons Draw(const MissionsView& v) {
    MissionsButtons b;
    b.rewardButtons.resize(9);  // stale boxes: the drawing clears them
    r6app::DrawMissions(hud, 0, shaders, kW, kH, v, b, 0);
    const r6gfx::rec::Frame& frame = r6test::Recording::EndFrame();
    quads = r6test::QuadsOf(frame, hud, shaders);
    texts = r6test::TextsOf(frame, hud, shaders, 0);
    return b;
  }

  // The box around every quad of the pictures named.
  Box Around(const std::vector<std::string>& pictures) const {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const std::string& p : pictures) {
      for (const r6test::Quad& q : r6test::QuadsWith(quads, p)) {
        x0 = std::min(x0, q.box.x), y0 = std::min(y0, q.box.y);
        x1 = std::max(x1, q.box.x + q.box.w), y1 = std::max(y1, q.box.y + q.box.h);
      }
    }
    // The extents start inverted, so when no quad matched x1 is still below x0 and the result is
    // the empty box.
    return x1 < x0 ? Box{} : Box{x0, y0, x1 - x0, y1 - y0};
  }

  std::vector<r6test::Quad> quads;
  std::vector<r6test::TextRun> texts;
};

// Every box against the tables, for mission counts and first rows of each
// look, a first row beyond the last among them.
TEST_F(MissionsDraw, BoxesMatchTheTables) {
  struct Case {
    bool art;
    std::vector<int> rewards;  // one count per mission
    int32_t first;
  };
  // The reward counts include 0 and 7, the latter more than the six icons a mission shows.
  const Case cases[] = {
      {true, {7}, 0},           {true, {0, 2, 6}, 0},      {true, {1, 7, 3, 0}, 1},
      {true, {1, 7, 3, 0}, 9},  {true, std::vector<int>(12, 4), 5},
      {true, std::vector<int>(12, 1), 40}, {true, {}, 0},
      {false, {7}, 0},          {false, {0, 2}, 0},        {false, {1, 7, 3}, 1},
      {false, {1, 7, 3}, 5},    {false, {}, 0},
  };
  // Every case's boxes from one run of the oracle.
  std::string input;
  for (const Case& c : cases) {
    // The kit's unit comes from the screen height: 900 / 402 is about 2.239 pixels, against a flat
    // 2 for the art.
    const float s = c.art ? kArtScale : kH / 402;
    // One line a case: look, unit, screen width and height, first row, then a reward count per
    // mission. A case without missions ends after the first row.
    input += std::string(c.art ? "art " : "kit ") + std::to_string(s) + " " + std::to_string(kW) +
             " " + std::to_string(kH) + " " + std::to_string(c.first);
    for (int n : c.rewards) input += " " + std::to_string(n);
    input += "\n";
  }
  const r6test::ProcessResult python = r6test::RunPython(
      std::string(R6M_TEST_SOURCE_DIR) + "/missions_boxes_oracle.py", {}, input);
  ASSERT_EQ(python.exitCode, 0);
  std::vector<std::string> answers;
  // Each answer starts with a "case" line, whose five characters, newline included, are skipped.
  // An answer runs to the next marker, or to the end of the output for the last one.
  for (size_t at = python.out.find("case\n"); at != std::string::npos;) {
    const size_t next = python.out.find("case\n", at + 5);
    answers.push_back(python.out.substr(at + 5, next == std::string::npos ? next : next - at - 5));
    at = next;
  }
  // Answers are matched to cases by position alone, so a missing one would shift all that follow
  // and an extra one would index past the table.
  ASSERT_EQ(answers.size(), std::size(cases));
  for (size_t k = 0; k < answers.size(); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(std::string(c.art ? "art, " : "kit, ") + std::to_string(c.rewards.size()) +
                 " missions from " + std::to_string(c.first));
    Art(c.art);
    const MissionsButtons b = Draw(View(c.rewards, c.first));
    const float s = c.art ? kArtScale : kH / 402;
    std::istringstream lines(answers[k]);
    std::string kind;
    size_t rows = 0, icons = 0;
    bool thumb = false;
    while (lines >> kind) {
      // This line holds a single number, not an index and a box, so it has to be read before the
      // general form below.
      if (kind == "first") {
        int32_t first = 0;
        lines >> first;
        EXPECT_EQ(b.firstRow, first);
        continue;
      }
      size_t i = 0;
      Box want;
      lines >> i >> want.x >> want.y >> want.w >> want.h;
      SCOPED_TRACE(kind + " " + std::to_string(i));
      if (kind == "window") {
        EXPECT_TRUE(BoxNear(b.window, want));
      }
      if (kind == "close") {
        EXPECT_TRUE(BoxNear(b.close, want));
      }
      if (kind == "list") {
        EXPECT_TRUE(BoxNear(b.list, want));
      }
      if (kind == "reward") {
        // The assertion comes before the indexing because it leaves the test when the window
        // returned too few boxes.
        ASSERT_LT(i, b.rewardButtons.size());
        EXPECT_TRUE(BoxNear(b.rewardButtons[i], want));
        rows = std::max(rows, i + 1);
      }
      if (kind == "abandon") {
        ASSERT_LT(i, b.abandonButtons.size());
        EXPECT_TRUE(BoxNear(b.abandonButtons[i], want));
      }
      if (kind == "icon") {
        ASSERT_LT(i, b.rewardIcons.size());
        EXPECT_TRUE(BoxNear(b.rewardIcons[i], want));
        icons = i + 1;
      }
      if (kind == "thumb") {
        thumb = true;
        const Box drawn =
            c.art ? Around({"ui/mission/scrollbar_ex/scrollbar_top",
                            "ui/mission/scrollbar_ex/scrollbar_scale",
                            "ui/mission/scrollbar_ex/scrollbar_mid",
                            "ui/mission/scrollbar_ex/scrollbar_bottom"})
                  : Around({"ui/hud/win_scroll_thumb"});
        EXPECT_TRUE(BoxNear(drawn, want));
      }
    }
    // The loop only proves that the expected boxes exist. Comparing the sizes also catches surplus
    // ones, such as stale boxes left from before the drawing.
    EXPECT_EQ(b.rewardButtons.size(), rows);
    EXPECT_EQ(b.abandonButtons.size(), rows);
    EXPECT_EQ(b.rewardIcons.size(), icons);
    EXPECT_EQ(b.rewardItems.size(), icons);
    EXPECT_EQ(b.visibleRows, c.art ? 3 : 2);
    EXPECT_FLOAT_EQ(b.rowHeight, (c.art ? 85 : 138) * s);
    if (!c.art) {
      // The kit shows two rows, so its thumb and track appear together from the third mission on.
      EXPECT_EQ(thumb, c.rewards.size() > 2);
      EXPECT_EQ(r6test::QuadsWith(quads, "ui/hud/win_scroll_track").empty(), !thumb);
    }
    // The stretched pieces only with room for them.
    if (c.art && c.rewards.size() == 12) {
      // The thumb shrinks as the list grows: with 12 missions it has no stretched piece left, with
      // one mission it has two.
      EXPECT_TRUE(r6test::QuadsWith(quads, "ui/mission/scrollbar_ex/scrollbar_scale").empty());
    }
    if (c.art && c.rewards.size() == 1) {
      EXPECT_EQ(r6test::QuadsWith(quads, "ui/mission/scrollbar_ex/scrollbar_scale").size(), 2u);
    }
  }
}

// The reward pairs beside the icons, and the pictures kept to their aspect
// in the middle of the art's cells.
TEST_F(MissionsDraw, RewardIconsCarryTheirItems) {
  Art(true);
  const MissionsButtons b = Draw(View({7}));
  // Seven rewards go in and six come out: the row stops at six icons.
  ASSERT_EQ(b.rewardItems.size(), 6u);
  for (size_t j = 0; j < 6; ++j) {
    EXPECT_EQ(b.rewardItems[j].first, 100u + j);
    EXPECT_EQ(b.rewardItems[j].second, int32_t(j) + 1);
  }
  const std::vector<r6test::Quad> pictures = r6test::QuadsWith(quads, "icon/item/1");
  ASSERT_EQ(pictures.size(), 6u);
  const Box& cell = b.rewardIcons[0];
  // The picture is 32 by 16, so it fills the cell's width and half its height. In a cell of 40 by
  // 40 it would be 40 by 20, starting 10 below the top.
  EXPECT_TRUE(BoxNear(pictures[0].box, Box{cell.x, cell.y + cell.h / 4, cell.w, cell.h / 2}));
  // Counts above 1 are written; the first reward's count 1 is not.
  EXPECT_EQ(r6test::FindText(texts, U"1"), nullptr);
  EXPECT_NE(r6test::FindText(texts, U"6"), nullptr);
}

// Long texts end in "..." within their limit, by the face's own widths.
TEST_F(MissionsDraw, LongTextsEndInDots) {
  Art(true);
  const int font = hud.clientFont;
  struct Case {
    std::u32string text;
    float limit;
  };
  // Limits are in design units, so 128 gives 256 pixels. The limit of 1 leaves 2 pixels, too few
  // even for the dots.
  for (const Case& c : {Case{U"Libro de misión de caza de lobos salvajes del norte", 128},
                        Case{U"Corto", 128}, Case{U"Caza: Lobo gris", 1}, Case{U"", 10}}) {
    SCOPED_TRACE(c.text.size());
    const float room = c.limit * kArtScale;
    const std::u32string fitted = r6app::FitMissionText(hud, font, c.text, room);
    if (hud.Width(font, c.text) <= room) {
      EXPECT_EQ(fitted, c.text);
      continue;
    }
    ASSERT_GE(fitted.size(), 3u);
    EXPECT_EQ(fitted.substr(fitted.size() - 3), U"...");
    const std::u32string kept = fitted.substr(0, fitted.size() - 3);
    EXPECT_EQ(c.text.substr(0, kept.size()), kept);
    // When nothing of the text is kept, the dots stand alone and may be wider than the room, so
    // the width is checked only with some text before them.
    if (!kept.empty()) {
      EXPECT_LE(hud.Width(font, fitted), room);
    }
    // One more character would not have fitted.
    if (kept.size() < c.text.size()) {
      EXPECT_GT(hud.Width(font, c.text.substr(0, kept.size() + 1) + U"..."), room);
    }
  }
  MissionsView v = View({0});
  v.missions[0].title = U"Libro de misión de caza de lobos salvajes del norte";
  Draw(v);
  bool dotted = false;
  for (const r6test::TextRun& run : texts) {
    // The size is tested first because subtracting 3 from a shorter length would wrap around and
    // make substr throw.
    dotted |= run.text.size() > 3 && run.text.substr(run.text.size() - 3) == U"..." &&
              run.text.rfind(U"Libro de", 0) == 0;
  }
  EXPECT_TRUE(dotted);
}

// The wheel from the drawn first row: halves away from zero, clamped to
// the rows the look leaves hidden.
TEST_F(MissionsDraw, WheelOverTheDrawnList) {
  struct Case {
    bool art;
    float delta;
    int32_t expected;
  };
  // Five missions from row 1, where a positive delta scrolls up. The art shows three rows, so its
  // last first row is 5 - 3 = 2; the kit shows two, so 3. A delta of -1.5 rounds to two rows down,
  // 1 + 2 = 3, which the art cuts to 2 and the kit keeps.
  for (const Case& c : {Case{true, 0.5f, 0}, Case{true, -0.5f, 2}, Case{true, 1.5f, 0},
                        Case{true, -1.5f, 2}, Case{false, -0.5f, 2}, Case{false, -1.5f, 3},
                        Case{false, 0.5f, 0}, Case{false, 1.5f, 0}}) {
    SCOPED_TRACE(std::string(c.art ? "art " : "kit ") + std::to_string(c.delta));
    Art(c.art);
    r6app::MissionsWindow w;
    w.view = View({1, 1, 1, 1, 1}, 1);
    // The wheel works from the boxes of the last drawing, so they must be stored in the window
    // before it is turned.
    w.buttons = Draw(w.view);
    const Box& list = w.buttons.list;
    EXPECT_TRUE(r6app::WheelMissions(w, list.x + 1, list.y + 1, c.delta));
    EXPECT_EQ(w.view.firstRow, c.expected);
  }
}

// Draw hands over nine stale reward boxes, so the empty list shows that a closed window clears the
// record too. Visible rows and row height go back to 1, not 0.
TEST_F(MissionsDraw, ClosedDrawsNothing) {
  Art(true);
  MissionsView v = View({1, 2});
  v.open = false;
  const MissionsButtons b = Draw(v);
  EXPECT_TRUE(quads.empty());
  EXPECT_TRUE(BoxNear(b.window, Box{}));
  EXPECT_TRUE(b.rewardButtons.empty());
  EXPECT_EQ(b.visibleRows, 1);
  EXPECT_FLOAT_EQ(b.rowHeight, 1);
}

}  // namespace missions_draw_test
