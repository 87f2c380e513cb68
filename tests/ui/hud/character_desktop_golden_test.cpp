// The character window's desktop look over its test-written layout and
// generated art, drawn by OpenGL on a headless context (Mesa llvmpipe) and
// compared with reviewed images: the sheet with its value texts, pressed
// view switch and stat plus buttons, and the skills page with its three
// grade columns, a cooling skill, a selected one, raise buttons and the
// support grid.
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/hud/character_desktop_rig.h"
#include "tests/ui/kit/golden_fixture.h"
#include "ui/hud/character.h"

namespace {

using r6m::CharacterButtons;
using r6m::CharacterView;

class PcCharacterGolden : public r6test::GoldenTest {
 protected:
  PcCharacterGolden() {
    width = 280;
    height = 430;
  }
  void SetUp() override {
    GoldenTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    r6m::gDesktopPoint = 1;
    r6test::AddPcCharacterArt(files);
    Create();
    hud.uiScale = 1;
    view.open = true;
    view.x = 12;
    view.y = 12;
  }
  void Draw() { r6m::DrawCharacterWindow(hud, 0, shaders, width, height, view, buttons); }
  CharacterView view;
  CharacterButtons buttons;
};

TEST_F(PcCharacterGolden, Sheet) {
  view.name = U"Kael";
  view.guild = U"Lobos";
  view.level = 57;
  view.exp = 1200;
  view.restExp = 800;
  view.statPoints = 3;
  view.conquerorLevel = 2;
  view.ht = 11, view.iq = 12, view.st = 13, view.dx = 14;
  view.hp = U"1500";
  view.sp = U"420";
  view.attack = U"310";
  view.arrowDodge = U"7%";
  view.face = "face";
  Draw();
  Compare("character_pc_sheet", Render());
}

TEST_F(PcCharacterGolden, Skills) {
  view.page = 1;
  view.skillPoints = 4;
  view.supportPoints = 1;
  view.skillGroupName = U"Cuerpo";
  view.hasHorseGroup = false;
  const int32_t grades[4] = {0, 1, 3, 2};
  for (int i = 0; i < 4; ++i) {
    CharacterView::Skill s;
    for (int g = 0; g < 3; ++g) s.grades[size_t(g)] = hud.Icon("grade" + std::to_string(g));
    s.grade = grades[i];
    s.level = i == 2 ? U"P" : U"1" + std::u32string(1, char32_t('0' + i));
    s.canRaise = i != 1;
    view.skills.push_back(s);
  }
  view.skills[1].cooldown = 0.5f;
  view.skills[1].cooldownLeft = 2.95f;
  view.skills[2].active = true;
  view.selectedSkill = 0;
  view.supports = {{0, "pc/support", U"3", false}, {6, "pc/support", U"", true}};
  Draw();
  Compare("character_pc_skills", Render());
}

}  // namespace
