// Skill tooltip cards as the desktop hover tip draws them (width 200, beside
// a quick cell near the bottom of the screen): a mastered grade-0 skill, an
// unlearned one with its next level, and a grade-3 one, against a reviewed
// image.
#include <gtest/gtest.h>

#include "tests/ui/kit/golden_fixture.h"
#include "tests/ui/kit/tooltip_art.h"
#include "tests/ui/tables/skill_tooltip_world.h"

namespace {

class SkillTooltipGolden : public r6test::GoldenTest {
 protected:
  SkillTooltipGolden() {
    width = 800;
    height = 420;
  }
};

TEST_F(SkillTooltipGolden, HoverCards) {
  r6test::AddKitArt(files);
  r6test::AddClassicArt(files);
  r6test::AddTooltipArt(files, false);
  r6m::gDesktopPoint = 1;
  Create();
  r6test::SkillTooltipWorld world;
  const struct {
    int level, grade;
  } cards[] = {{20, 0}, {0, 0}, {40, 3}};
  float x = 120;
  for (const auto& c : cards) {
    const r6m::TooltipLines lines = world.Build(5, c.level, c.grade);
    const r6m::Box cell{x, 380, 32, 32};
    const r6m::Box card = hud.DrawItemTooltipAt(0, shaders, width, height, lines, 200, cell, 0);
    EXPECT_GT(card.w, 0);
    EXPECT_LE(card.y + card.h, float(height)) << "the card stays on the screen";
    x += 260;
  }
  Compare("skill_tooltips", Render());
}

}  // namespace
