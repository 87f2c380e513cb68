// The skill-group choice: when it opens and for which class, the retry
// while the player is not known, a choice's command, and its drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/pets_games/skill_group.h"
#include "tests/app/hud/window_rig.h"
#include "tests/support/png_bytes.h"
#include "tests/ui/kit/recorded_quads.h"

namespace {

using r6app::SkillGroupChoice;

// The fixture supplies the player's entity and two picture files, so a test can open the choice
// with OpenAutoSkill, draw it to fill the button boxes, and then press one of those boxes. The
// state s carries the view, the pending mark and the boxes from one call to the next.
class SkillGroup : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    // The view names its pictures without an ending, while the drawn quads carry the _d, so the
    // files have to lie under the longer name.
    files["ui/autoskill/vael_1_d.png"] = r6test::SolidPng(8, 8);
    files["ui/autoskill/vael_2_d.png"] = r6test::SolidPng(8, 8);
    Create(402);
    snapshot.mainVid = 5;
  }
  // The player stands second, behind an entity with another vid, so code that simply took the
  // first entity would read the wrong race.
  void Player(uint16_t race) {
    r6net::Entity self;
    self.vid = 5;
    self.race = race;
    r6net::Entity other;
    other.vid = 9;
    snapshot.entities = {other, self};
  }
  SkillGroupChoice s;
};

TEST_F(SkillGroup, OpensForThePlayersClassOrWaitsForThePlayer) {
  const struct {
    const char* what;
    int32_t group;
    int race;  // -1: no entities, -2: the player missing
    bool open, pending;
  } rows[] = {{"a group chosen", 1, 6, false, false},
              {"no entities yet", 0, -1, false, true},
              {"the player not among them", 0, -2, false, true},
              {"a race beyond the classes", 0, 9, false, false},
              {"a vael of race 6", 0, 6, true, false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    // A fresh state for each row keeps an open window or a pending try from reaching the next one.
    s = SkillGroupChoice{};
    snapshot.skillGroup = r.group;
    snapshot.entities.clear();
    if (r.race == -2) snapshot.entities.resize(1);
    if (r.race >= 0) Player(uint16_t(r.race));
    r6app::OpenAutoSkill(s, Context());
    EXPECT_EQ(s.view.open, r.open);
    EXPECT_EQ(s.pending, r.pending);
  }
  // These read the state the last row left behind, so the row that opens the window must stay last
  // in the table.
  EXPECT_EQ(s.view.pictures[0], "ui/autoskill/vael_1");
  EXPECT_EQ(s.view.pictures[1], "ui/autoskill/vael_2");

  // Pending: the next try that finds the player opens it.
  s = SkillGroupChoice{};
  snapshot.entities.clear();
  r6app::OpenAutoSkill(s, Context());
  ASSERT_TRUE(s.pending);
  Player(2);
  r6app::OpenAutoSkill(s, Context());
  EXPECT_TRUE(s.view.open);
  EXPECT_FALSE(s.pending);
}

TEST_F(SkillGroup, AChoiceSendsItsGroupAndThePanelOnlyAbsorbs) {
  Player(6);
  r6app::OpenAutoSkill(s, Context());
  r6app::DrawAutoSkill(hud, 0, shaders, 1280, 720, s.view, s.buttons);
  std::vector<const r6m::Box*> list = r6app::AutoSkillPressList(s);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[2], &s.buttons.panel);
  r6app::PressAutoSkill(s, Context(), s.buttons.panel);
  EXPECT_TRUE(s.view.open);
  EXPECT_TRUE(Sent().empty());
  r6app::PressAutoSkill(s, Context(), s.buttons.choose[1]);
  EXPECT_FALSE(s.view.open);
  // The index counts from 0 and the command from 1, so choose[1] sends 2.
  EXPECT_EQ(Sent(), std::vector<std::string>{"/skillauto select 2"});
  EXPECT_TRUE(r6app::AutoSkillPressList(s).empty());
}

TEST_F(SkillGroup, DrawsTwoCardsWithTheirPictures) {
  Player(6);
  r6app::OpenAutoSkill(s, Context());
  r6gfx::setViewMode(0, r6gfx::ViewMode::Sequential);
  r6app::DrawAutoSkill(hud, 0, shaders, 804, 402, s.view, s.buttons);
  const auto quads = r6test::QuadsOf(r6test::Recording::EndFrame(), hud, shaders);
  // d = 1.5 on a 402-pixel screen: the window is 459.8 d wide, centred.
  const float d = 1.5f;
  // In numbers: 459.8 * 1.5 = 689.7 wide, so the left edge is (804 - 689.7) / 2 = 57.15; 257.4 *
  // 1.5 = 386.1 high, so the top is 7.95.
  EXPECT_TRUE(r6test::BoxNear(s.buttons.panel, {(804 - 459.8f * d) / 2, (402 - 257.4f * d) / 2,
                                                459.8f * d, 257.4f * d}));
  EXPECT_EQ(r6test::QuadsWith(quads, "ui/autoskill/vael_1_d").size(), 1u);
  EXPECT_EQ(r6test::QuadsWith(quads, "ui/autoskill/vael_2_d").size(), 1u);
  EXPECT_FALSE(s.buttons.close.w > 0);
  EXPECT_NEAR(s.buttons.choose[0].w, 112 * d, 1e-3);
  // Drawing a closed view has to empty the boxes of the frame before, or a press could still hit a
  // card that is no longer shown.
  s.view.open = false;
  r6app::DrawAutoSkill(hud, 0, shaders, 804, 402, s.view, s.buttons);
  EXPECT_FALSE(s.buttons.choose[0].w > 0);
  EXPECT_FALSE(s.buttons.panel.w > 0);
}

}  // namespace
