// The skill-group choice through the real network client at the scripted
// game server: a choice reaches the server as its chat command, once; the
// panel sends nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/pets_games/skill_group.h"
#include "tests/app/hud/window_wire.h"

namespace skill_group_wire_test {

class SkillGroupWire : public r6test::WindowWire {};

TEST_F(SkillGroupWire, AChoiceReachesTheServerAsItsCommand) {
  r6app::SkillGroupChoice s;
  snapshot.mainVid = 5;
  r6net::Entity self;
  self.vid = 5;
  self.race = 1;
  snapshot.entities = {self};
  r6app::OpenAutoSkill(s, Wired());
  ASSERT_TRUE(s.view.open);
  s.buttons.choose[0] = {10, 10, 100, 30};
  s.buttons.panel = {0, 0, 400, 200};
  r6app::PressAutoSkill(s, Wired(), s.buttons.panel);
  EndCase();
  r6app::PressAutoSkill(s, Wired(), s.buttons.choose[0]);
  EndCase();
  const std::vector<r6test::WireLines> cases =
      r6test::WireCases(*game, 2, [](const r6test::ClientPacket&) { return std::string(); }, true);
  EXPECT_EQ(cases[0], r6test::WireLines{});
  EXPECT_EQ(cases[1], (r6test::WireLines{"chat /skillauto select 1"}));
}

}  // namespace skill_group_wire_test
