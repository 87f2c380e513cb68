// The character window's kit look over generated art, each page drawn by
// OpenGL on a headless context (Mesa llvmpipe) and compared with reviewed
// images: the sheet with base and conqueror stats, skills, emotes, quests.
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/hud/minimap_art.h"
#include "tests/ui/kit/golden_fixture.h"
#include "tests/ui/kit/widget_art.h"
#include "ui/hud/character.h"

namespace {

using r6m::CharacterView;
using r6test::Canvas;
using r6test::Disc;
using r6test::Framed;

// A plus sign on a framed square.
Canvas Plus(uint32_t edge, uint32_t body, uint32_t sign) {
  Canvas c = Framed(32, 32, 3, edge, body);
  c.Rect(8, 14, 16, 4, sign);
  c.Rect(14, 8, 4, 16, sign);
  return c;
}

class KitCharacterGolden : public r6test::GoldenTest {
 protected:
  KitCharacterGolden() {
    width = 368;
    height = 402;
  }
  void SetUp() override {
    GoldenTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    AddArt();
    Create();
    Strings();
  }

  void AddArt() {
    r6test::AddKitArt(files);
    auto put = [&](const std::string& name, const Canvas& c) {
      files["ui/hud/" + name + ".png"] = c.Png();
    };
    put("char_tab", Framed(64, 36, 3, 0x806040FF, 0x2A2218F0));
    put("char_tab_active", Framed(64, 36, 3, 0xF0C060FF, 0x5A4020FF));
    put("char_tab_icon_status", Disc(22, 0xE05050FF));
    put("char_tab_icon_skills", Disc(22, 0x5090F0FF));
    put("char_tab_icon_emotes", Disc(22, 0xF0D040FF));
    put("char_tab_icon_quests", Disc(22, 0x50C070FF));
    {
      Canvas ring(56, 56, 0);
      ring.Frame(0, 0, 56, 56, 4, 0xD8B070FF);
      put("char_portrait_frame", ring);
    }
    put("target_level", Disc(24, 0x402818FF));
    put("char_exp_frame", Framed(200, 8, 1, 0xA08860FF, 0x101010FF));
    put("char_exp_fill", Framed(196, 4, 1, 0x90F090FF, 0x40B040FF));
    put("char_subtab", Framed(64, 28, 2, 0x706050FF, 0x282018FF));
    put("char_subtab_active", Framed(64, 28, 2, 0xF0D080FF, 0x604828FF));
    put("char_points_plate", Framed(120, 32, 3, 0x706050FF, 0x201810FF));
    put("char_points_plate_glow", Framed(120, 32, 3, 0xFFE070FF, 0x503818FF));
    put("char_stat_row", Framed(268, 36, 2, 0x5A4A38FF, 0x1A1612E0));
    put("stat_icon_vit", Disc(20, 0xE04040FF));
    put("stat_icon_int", Disc(20, 0x4060E0FF));
    put("stat_icon_str", Disc(20, 0xE08030FF));
    put("stat_icon_dex", Disc(20, 0x40C060FF));
    put("win_value_plate", Framed(64, 26, 2, 0x8A7A5AFF, 0x0C0A08FF));
    put("char_plus", Plus(0x60C060FF, 0x204020FF, 0xE0FFE0FF));
    put("char_plus_disabled", Plus(0x606060FF, 0x282828FF, 0x808080FF));
    put("char_separator", Framed(240, 4, 1, 0xC0A060FF, 0x806030FF));
    put("char_minor_row", Framed(128, 16, 1, 0x4A3E30FF, 0x16120EE0));
    put("char_skill_slot", Framed(40, 40, 3, 0x8A7050FF, 0x0E0C0AFF));
    put("char_grade_normal", Framed(30, 16, 2, 0xFFFFFFFF, 0xB0B0B0FF));
    put("char_grade_master", Framed(30, 16, 2, 0xFFFFFFFF, 0x70D070FF));
    put("char_grade_grand", Framed(30, 16, 2, 0xFFFFFFFF, 0x70A0F0FF));
    put("char_grade_perfect", Framed(30, 16, 2, 0xFFFFFFFF, 0xF0C040FF));
    put("char_section_header", Framed(240, 22, 2, 0xB09060FF, 0x3A2C1CFF));
    put("win_cell", Framed(32, 32, 6, 0x605040FF, 0x181410FF));
    put("char_emote_slot", Framed(40, 40, 3, 0x7A6A50FF, 0x141210FF));
    // The face and skill pictures; the skill grades share one strip.
    files["ui/mobile/face_warrior.png"] = Disc(48, 0xC08060FF).Png();
    Canvas grades(96, 32, 0);
    grades.Rect(0, 0, 32, 32, 0xA0A0A0FF);
    grades.Rect(32, 0, 32, 32, 0x60B060FF);
    grades.Rect(64, 0, 32, 32, 0x6080E0FF);
    files["ui/hud/skill_grades.png"] = grades.Png();
    files["ui/hud/skill_fire.png"] = Disc(32, 0xF06020FF).Png();
    // Emote and support sprites: cells of one sheet.
    r6test::AddClassicArt(files);
    Canvas sheet(64, 64, 0);
    sheet.Rect(0, 0, 32, 32, 0xF080C0FF);
    sheet.Rect(8, 8, 16, 16, 0x802060FF);
    sheet.Rect(32, 0, 32, 32, 0x80E0F0FF);
    sheet.Rect(40, 8, 16, 16, 0x206080FF);
    sheet.Rect(0, 32, 32, 32, 0xE0E070FF);
    sheet.Rect(8, 40, 16, 16, 0x606010FF);
    files["ui/classic/emotes.png"] = sheet.Png();
    std::string text(files["ui/pc/sprites.txt"].begin(), files["ui/pc/sprites.txt"].end());
    for (int n = 0; n < 21; ++n) {
      static const char* const kNames[21] = {
          "game/windows/emotion_clap", "icon/action/congratulation", "icon/action/forgive",
          "icon/action/angry", "icon/action/attractive", "icon/action/sad", "icon/action/shy",
          "icon/action/cheerup", "icon/action/banter", "icon/action/joy",
          "game/windows/emotion_cheers_1", "game/windows/emotion_cheers_2",
          "icon/action/dance1", "icon/action/dance2", "icon/action/dance3",
          "icon/action/dance4", "icon/action/dance5", "icon/action/dance6",
          "game/windows/emotion_kiss", "game/windows/emotion_french_kiss",
          "game/windows/emotion_slap"};
      const int x = n % 2 * 32;
      text += std::string(kNames[n]) + " classic/emotes.png " + std::to_string(x) + " 0 " +
              std::to_string(x + 32) + " 32 64 64\n";
    }
    text += "skill/common/support/leadership classic/emotes.png 0 32 32 64 64 64\n";
    text += "skill/common/support/mining classic/emotes.png 32 0 64 32 64 64\n";
    files["ui/pc/sprites.txt"] = r6test::Bytes(text.begin(), text.end());
  }
  void Strings() {
    hud.interfaceStrings["CHARACTER_MAIN"] = U"Personaje";
    hud.interfaceStrings["CHARACTER_SKILL"] = U"Habilidades";
    hud.interfaceStrings["CHARACTER_ACTION"] = U"Acciones";
    hud.interfaceStrings["CHARACTER_QUEST"] = U"Misiones";
    hud.interfaceStrings["SKILL_SUPPORT_TITLE"] = U"Apoyo";
    hud.interfaceStrings["CHARACTER_NORMAL_ACTION"] = U"Propias";
    hud.interfaceStrings["CHARACTER_MUTUAL_ACTION"] = U"En pareja";
  }
  CharacterView Sheet() {
    CharacterView v;
    v.open = true;
    v.face = "ui/faces/warrior";
    v.name = U"Arwen";
    v.guild = U"Lobos";
    v.alignmentTitle = U"Noble";
    v.alignmentColour = 0x33CCFF;
    v.alignment = 1234;
    v.level = 42;
    v.exp = 2900;
    v.restExp = 7100;
    v.ht = 31, v.iq = 12, v.st = 45, v.dx = 20;
    v.statPoints = 3;
    v.hp = U"1200/1500";
    v.sp = U"300/400";
    v.attack = U"80-95";
    v.defence = U"64";
    v.moveSpeed = U"100";
    v.attackSpeed = U"110";
    v.castSpeed = U"100";
    v.magicAttack = U"30";
    v.magicDefence = U"22";
    v.arrowDodge = U"5";
    return v;
  }
  void Draw(const CharacterView& v) {
    r6m::CharacterButtons b;
    r6m::ResetCharacterButtons(b);
    r6m::DrawKitCharacter(hud, 0, shaders, float(width), 402, v, b);
  }
};

// Page 0 with base stats: three points to spend, so the plate glows and the
// four plus buttons are green; no conqueror level, so the line "Puntos
// disponibles" stands where the switch would be. EXP at 29 %.
TEST_F(KitCharacterGolden, SheetPage) {
  Draw(Sheet());
  Compare("character_kit_sheet", Render());
}

// Page 0 showing the conqueror stats: the switch with "Campeón" raised, the
// badge and EXP line in blue, no conqueror points (grey plus buttons), two
// stats with their steps (red below the step, green at it).
TEST_F(KitCharacterGolden, ConquerorView) {
  CharacterView v = Sheet();
  v.conquerorLevel = 7;
  v.showConqueror = true;
  v.conquerorExp = 750;
  v.conquerorNextExp = 1000;
  v.conquerorStats = {5, 9, 2, 0};
  v.conquerorSteps = {7, 9, 0, 0};
  Draw(v);
  Compare("character_kit_conqueror", Render());
}

// Page 1: group tabs with the horse group, seven skills (rows 40 high), the
// second selected, the first three with a plus, the first with its own icon;
// the supports below, one learned (level 3) and one not.
TEST_F(KitCharacterGolden, SkillsPage) {
  CharacterView v = Sheet();
  v.page = 1;
  v.hasHorseGroup = true;
  v.skillGroupName = U"Cuerpo";
  v.horseGroupName = U"Montura";
  v.skillPoints = 2;
  v.supportPoints = 1;
  const r6m::ScreenImage strip = hud.Icon("ui/hud/skill_grades");
  for (int j = 0; j < 7; ++j) {
    CharacterView::Skill s;
    for (int g = 0; g < 3; ++g) {
      s.grades[size_t(g)] = strip;
      s.grades[size_t(g)].uMin = float(g) / 3;
      s.grades[size_t(g)].uMax = float(g + 1) / 3;
    }
    if (j == 0) s.icon = hud.Icon("ui/hud/skill_fire");
    s.grade = j % 4;
    s.level = j % 4 == 0 ? U"7" : j % 4 == 1 ? U"M2" : j % 4 == 2 ? U"G5" : U"P";
    s.canRaise = j < 3;
    v.skills.push_back(s);
  }
  v.supports = {{0, "skill/common/support/leadership", U"3", false},
                {7, "skill/common/support/mining", U"", false}};
  v.selectedSkill = 1;
  Draw(v);
  Compare("character_kit_skills", Render());
}

// Page 2: eighteen own emotes in three full rows, then the shared section
// right below them with its three emotes in the first cells.
TEST_F(KitCharacterGolden, EmotesPage) {
  CharacterView v = Sheet();
  v.page = 2;
  Draw(v);
  Compare("character_kit_emotes", Render());
}

// Page 3 without quests: the quest tab raised and "Sin misiones" in the
// middle of the inner panel.
TEST_F(KitCharacterGolden, QuestsPage) {
  CharacterView v = Sheet();
  v.page = 3;
  Draw(v);
  Compare("character_kit_quests", Render());
}

}  // namespace
