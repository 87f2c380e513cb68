// The character window's presses on the window rig: the double tap's edge,
// selections, scroll clamps, detail tips, boxes that were not drawn, and the
// drag on the details panel with its threshold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/hud/window_rig.h"
#include "ui/hud/character.h"

namespace {

class CharacterPress : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    Create(720);
    snapshot.mainVid = 1;
    r6net::Entity self;
    self.vid = 1;
    self.type = 6;
    snapshot.entities.push_back(self);
    for (uint32_t v : {1u, 2u, 3u}) {
      r6m::SkillInfo s;
      s.vnum = v;
      s.job = 0;
      tables.skillBook.skills[v] = s;
    }
    w.state.skillNumbers = {1, 2, 3};
    w.state.supportNumbers = {122, 131};
    w.buttons.skillSlots.assign(4, r6m::Box{0, 0, 10, 10});
    w.buttons.supportSlots.assign(2, r6m::Box{0, 0, 10, 10});
    w.buttons.skillPlus.assign(4, r6m::Box{0, 0, 10, 10});
  }
  void Press(const r6m::Box& box, double at) { r6m::PressCharacter(w, Context(), box, at); }
  std::vector<std::string> Used() {
    std::vector<std::string> out;
    for (const r6m::WindowRequest& r : requests) out.push_back(r.name + " " + r.argument);
    requests.clear();
    return out;
  }

  r6m::CharacterWindow w;
};

TEST_F(CharacterPress, DoubleTapUsesWithinFourTenthsOfASecond) {
  using Uses = std::vector<std::string>;
  struct Case {
    const char* what;
    int first, second;  // skill slots tapped
    double gap;
    int32_t selected;
    Uses uses;
  };
  const Case cases[] = {
      {"0.39 s uses and keeps it selected", 1, 1, 0.39, 1, {"UseSkill 2"}},
      {"0.40 s selects, then deselects", 1, 1, 0.40, -1, {}},
      {"another skill within 0.4 s is only selected", 0, 2, 0.1, 2, {}},
  };
  // Taps from time 0, so that the gap is the difference exactly.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w.view.selectedSkill = -1;
    w.state.lastTapIndex = -1;
    Press(w.buttons.skillSlots[size_t(c.first)], 0);
    Press(w.buttons.skillSlots[size_t(c.second)], c.gap);
    EXPECT_EQ(w.view.selectedSkill, c.selected);
    EXPECT_EQ(Used(), c.uses);
  }
}

TEST_F(CharacterPress, ADoubleTapNeedsThePlayerAndALearnedCombo) {
  // Without the player's entity a skill row selects but uses nothing.
  snapshot.entities.clear();
  Press(w.buttons.skillSlots[0], 1.0);
  Press(w.buttons.skillSlots[0], 1.2);
  EXPECT_EQ(w.view.selectedSkill, 0);
  EXPECT_TRUE(Used().empty());
  // The combo cell (support 122) is used only once skill 122 is learned.
  snapshot.entities.resize(1);
  snapshot.entities[0].vid = 1;
  r6m::SkillInfo combo;
  combo.vnum = 122;
  tables.skillBook.skills[122] = combo;
  Press(w.buttons.supportSlots[0], 2.0);
  Press(w.buttons.supportSlots[0], 2.1);
  EXPECT_EQ(w.view.selectedSkill, 100);
  EXPECT_TRUE(Used().empty());
  snapshot.skillLevels.resize(130);
  snapshot.skillLevels[122] = {1, 0};
  Press(w.buttons.supportSlots[0], 2.2);
  EXPECT_EQ(Used(), std::vector<std::string>{"UseSkill 122"});
}

TEST_F(CharacterPress, BoxesBeyondTheRowsAndUndrawnOnesDoNothing) {
  // The fourth slot and plus have no skill number behind them.
  Press(w.buttons.skillSlots[3], 1.0);
  Press(w.buttons.skillPlus[3], 1.0);
  EXPECT_EQ(w.view.selectedSkill, -1);
  EXPECT_TRUE(Sent().empty());
  // A box that is no member of the record matches nothing.
  const r6m::Box stranger = w.buttons.skillSlots[0];
  Press(stranger, 1.0);
  EXPECT_EQ(w.view.selectedSkill, -1);
  Press(w.buttons.skillPlus[2], 1.0);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/skillup 3"});
}

TEST_F(CharacterPress, PagesGroupsScrollsAndTips) {
  Press(w.buttons.tabs[3], 1);
  EXPECT_EQ(w.view.page, 3);
  w.view.selectedSkill = 2;
  Press(w.buttons.groupTabs[1], 1);
  EXPECT_TRUE(w.view.horseGroup);
  EXPECT_EQ(w.view.selectedSkill, -1);
  Press(w.buttons.groupTabs[0], 1);
  EXPECT_FALSE(w.view.horseGroup);
  // The quest list clamps at both ends.
  w.buttons.questMaxScroll = 2;
  Press(w.buttons.questUp, 1);
  EXPECT_EQ(w.view.questScroll, 0);
  for (int i = 0; i < 3; ++i) Press(w.buttons.questDown, 1);
  EXPECT_EQ(w.view.questScroll, 2);
  // The details scroll moves two rows on a touch screen, one on a desktop.
  Press(w.buttons.detailsDown, 1);
  EXPECT_EQ(w.view.detailsScroll, 2);
  touchControls.desktop = true;
  Press(w.buttons.detailsUp, 1);
  EXPECT_EQ(w.view.detailsScroll, 1);
  // A label row shows its tip, a second press hides it; the toggle hides it too.
  w.buttons.detailRows.assign(2, r6m::Box{0, 0, 10, 10});
  w.buttons.detailRowIndex = {5, 9};
  Press(w.buttons.detailRows[1], 1);
  EXPECT_EQ(w.state.shownDetailTip, 9);
  Press(w.buttons.detailRows[1], 1);
  EXPECT_EQ(w.state.shownDetailTip, -1);
  Press(w.buttons.detailRows[0], 1);
  Press(w.buttons.detailsToggle, 1);
  EXPECT_TRUE(w.view.detailsOpen);
  EXPECT_EQ(w.state.shownDetailTip, -1);
  Press(w.buttons.detailsClose, 1);
  EXPECT_FALSE(w.view.detailsOpen);
  w.view.open = true;
  Press(w.buttons.close, 1);
  EXPECT_FALSE(w.view.open);
}

TEST_F(CharacterPress, ADragScrollsPastAThirdOfARowAndSwallowsTheRelease) {
  w.buttons.detailRowStep = 24;
  w.buttons.detailRows.assign(1, r6m::Box{0, 0, 10, 10});
  w.buttons.detailRowIndex = {3};
  w.view.detailsScroll = 4;
  const r6m::Box* row = &w.buttons.detailRows[0];
  float start = 0;
  const auto drag = [&](const r6m::Box* held, float y) {
    if (!w.state.detailDrag.active) start = y;
    r6m::DragCharacterDetails(w, Context(), held, y, start);
  };
  // 0.3 row is no drag: the release still shows the tip.
  drag(row, 100);
  drag(row, 100 + 7.2f);
  EXPECT_EQ(w.view.detailsScroll, 4);
  drag(nullptr, 0);
  Press(*row, 1);
  EXPECT_EQ(w.state.shownDetailTip, 3);
  // Down by 1.5 rows scrolls back two (half away from zero); the release is swallowed.
  drag(&w.buttons.detailsBoard, 100);
  drag(row, 100 + 36);
  EXPECT_EQ(w.view.detailsScroll, 2);
  drag(row, 100 + 200);
  EXPECT_EQ(w.view.detailsScroll, 0);  // never below the first row
  drag(nullptr, 0);
  Press(*row, 1);
  EXPECT_EQ(w.state.shownDetailTip, 3);
  // No row height yet (nothing drawn): no drag at all.
  w.buttons.detailRowStep = 0;
  drag(row, 0);
  EXPECT_FALSE(w.state.detailDrag.active);
}

// A slow frame may bring the press and most of its drag at once: the rows
// move by the whole way from where the press went down.
TEST_F(CharacterPress, ADragFirstSeenMidwayCountsFromThePress) {
  w.buttons.detailRowStep = 24;
  w.buttons.detailRows.assign(1, r6m::Box{0, 0, 10, 10});
  w.view.detailsScroll = 9;
  r6m::DragCharacterDetails(w, Context(), &w.buttons.detailRows[0], 300 - 128, 300);
  EXPECT_EQ(w.view.detailsScroll, 9 + 5);
  r6m::DragCharacterDetails(w, Context(), &w.buttons.detailRows[0], 300 - 170, 300);
  EXPECT_EQ(w.view.detailsScroll, 9 + 7);
}

}  // namespace
