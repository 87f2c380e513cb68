// The character window's classic look over generated art, drawn by OpenGL on
// a headless context (Mesa llvmpipe) and compared with reviewed images: the
// four pages with the details toggle, and the details panel open beside the
// sheet with a scroll bar.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/ui/kit/golden_fixture.h"
#include "tests/ui/kit/widget_art.h"
#include "tests/ui/layouts/layout_art.h"
#include "ui/hud/character.h"

namespace {

using r6m::CharacterButtons;
using r6m::CharacterView;
using r6test::Canvas;
using r6test::Framed;

// The art has to be in the file table before Create, and Sample asks the HUD for icons, so SetUp
// runs those steps in that order. Tests then change a few fields of the view and draw it.
class CharacterGolden : public r6test::GoldenTest {
 protected:
  CharacterGolden() {
    width = 480;
    height = 384;
  }

  // A sprite that is a whole picture of its own.
  void Whole(const std::string& name, const Canvas& c) {
    // Slashes in the sprite name become underscores so that all pictures lie in one folder, while
    // the sheet line keeps the name as given. "icon/action/sad" is stored as
    // "ui/character/icon_action_sad.png" and listed with the path "character/icon_action_sad.png",
    // without the leading "ui/".
    std::string file = name;
    for (char& ch : file) ch = ch == '/' ? '_' : ch;
    file = "character/" + file + ".png";
    files["ui/" + file] = c.Png();
    sheet_ += r6test::WholeSpriteLine(name, file, c.w, c.h);
  }

  // A 32-texel icon: a frame around a diagonal band, colours by number.
  static Canvas Icon(int n) {
    // Six hues serve any non-negative number by wrapping, so icons 0 and 6 look alike.
    const uint32_t hues[6] = {0xD04040FF, 0x40A0D0FF, 0x60C050FF,
                              0xD0A030FF, 0xA060D0FF, 0x40C0B0FF};
    Canvas c = Framed(32, 32, 2, 0xE8E0D0FF, hues[n % 6]);
    // The band runs from (4, 25) down to (27, 2) in squares of 3 texels, the last one ending at
    // column 29, just inside the 2-texel frame.
    for (int i = 4; i < 28; ++i) c.Rect(i, 31 - i - 2, 3, 3, 0x202020FF);
    return c;
  }

  void AddWindowArt() {
    r6test::AddClassicArt(files);
    // The sheet text starts from the lines AddClassicArt has just written, so that call comes
    // first. Whole appends to this copy only, and nothing reaches the file table until the copy is
    // stored back near the end.
    sheet_.assign(files["ui/pc/sprites.txt"].begin(), files["ui/pc/sprites.txt"].end());
    Whole("public/parameter_slot_00", Framed(38, 18, 2, 0x807050FF, 0x181410FF));
    Whole("public/parameter_slot_01", Framed(60, 18, 2, 0x807050FF, 0x181410FF));
    Whole("public/parameter_slot_03", Framed(90, 18, 2, 0x807050FF, 0x181410FF));
    Whole("windows/label_level", Framed(36, 16, 2, 0xC0A060FF, 0x604020FF));
    Whole("windows/label_cur_exp", Framed(80, 16, 2, 0xC0A060FF, 0x406020FF));
    Whole("windows/label_last_exp", Framed(80, 16, 2, 0xC0A060FF, 0x204060FF));
    {
      // The canvas starts fully transparent and gets a border only, so its middle hides nothing
      // drawn beneath it.
      Canvas frame(53, 53, 0);
      frame.Frame(0, 0, 53, 53, 4, 0xE0C070FF);
      Whole("game/windows/box_face", frame);
    }
    Whole("windows/label_std", Framed(60, 18, 2, 0xC0A060FF, 0x503020FF));
    Whole("windows/label_uppt", Framed(60, 18, 2, 0xC0A060FF, 0x305030FF));
    Whole("windows/label_std_item1", Framed(30, 90, 2, 0x908060FF, 0x302820FF));
    Whole("windows/label_std_item2", Framed(40, 90, 2, 0x908060FF, 0x302820FF));
    {
      Canvas plus = Framed(14, 14, 1, 0xE0F0E0FF, 0x308030FF);
      plus.Rect(3, 6, 8, 2, 0xFFFFFFFF);
      plus.Rect(6, 3, 2, 8, 0xFFFFFFFF);
      Whole("game/windows/btn_plus_up", plus);
    }
    Whole("windows/label_ext", Framed(60, 18, 2, 0xC0A060FF, 0x502040FF));
    Whole("windows/label_ext_item1", Framed(52, 66, 2, 0x908060FF, 0x302820FF));
    Whole("windows/label_ext_item2", Framed(52, 66, 2, 0x908060FF, 0x302820FF));
    // The tab strips: four tabs under the window, the page's own one raised.
    const int tabs[4][2] = {{6, 53}, {61, 67}, {130, 61}, {192, 55}};
    // One strip is made for each page, named tab_1 to tab_4 while the pages count from 0. The
    // raised tab starts 3 texels higher and is 3 taller, so raised and lowered tabs both end at
    // row 32 (2 + 30 and 5 + 27).
    for (int page = 0; page < 4; ++page) {
      Canvas strip(253, 33, 0);
      for (int t = 0; t < 4; ++t) {
        const bool raised = t == page;
        strip.Rect(tabs[t][0], raised ? 2 : 5, tabs[t][1], raised ? 30 : 27,
                   raised ? 0x8A6A3AFF : 0x3A2A1AFF);
        strip.Frame(tabs[t][0], raised ? 2 : 5, tabs[t][1], raised ? 30 : 27, 2, 0xC0A060FF);
      }
      Whole("windows/tab_" + std::to_string(page + 1), strip);
    }
    Whole("game/windows/skill_tab_button_01", Framed(44, 18, 2, 0x907050FF, 0x302010FF));
    Whole("game/windows/skill_tab_button_03", Framed(44, 18, 2, 0xF0D080FF, 0x805020FF));
    {
      Canvas board = Framed(227, 158, 2, 0x605040FF, 0x100C08FF);
      // Lines at rows 36, 72, 108 and 144 divide the board into rows of 36 texels, the last one
      // cut short by the board's end.
      for (int y = 36; y < 158; y += 36) board.Rect(2, y, 223, 1, 0x403020FF);
      Whole("game/windows/skill_board", board);
    }
    Whole("public/slot_base", Framed(32, 32, 2, 0x706050FF, 0x282018FF));
    const char* emotes[21] = {
        "game/windows/emotion_clap",     "icon/action/congratulation",
        "icon/action/forgive",           "icon/action/angry",
        "icon/action/attractive",        "icon/action/sad",
        "icon/action/shy",               "icon/action/cheerup",
        "icon/action/banter",            "icon/action/joy",
        "game/windows/emotion_cheers_1", "game/windows/emotion_cheers_2",
        "icon/action/dance1",            "icon/action/dance2",
        "icon/action/dance3",            "icon/action/dance4",
        "icon/action/dance5",            "icon/action/dance6",
        "game/windows/emotion_kiss",     "game/windows/emotion_french_kiss",
        "game/windows/emotion_slap"};
    // The place in the list picks the hue, so reordering the names changes the picture of each
    // emote and with it the reviewed image.
    for (int i = 0; i < 21; ++i) Whole(emotes[i], Icon(i));
    for (int i = 0; i < 4; ++i) Whole("skill/support_" + std::to_string(i), Icon(i + 2));
    {
      Canvas open = Framed(10, 108, 2, 0xE0C070FF, 0x604020FF);
      Canvas closed = Framed(10, 108, 2, 0xE0C070FF, 0x206040FF);
      // The white grip covers rows 48 to 59, the middle of the 108. Together with the body colour
      // it tells the open button from the closed one.
      for (int y = 48; y < 60; ++y) open.Rect(3, y, 4, 1, 0xFFFFFFFF);
      Whole("game/belt_inventory/btn_expand_normal", open);
      Whole("game/belt_inventory/btn_minimize_normal", closed);
    }
    // This must follow the last call of Whole: a sprite added later would have its picture stored
    // but no line in the sheet.
    files["ui/pc/sprites.txt"] = r6test::Bytes(sheet_.begin(), sheet_.end());
    {
      Canvas face(45, 45, 0x6A5040FF);
      face.Rect(12, 10, 21, 25, 0xE0B090FF);
      face.Rect(16, 18, 4, 4, 0x202020FF);
      face.Rect(26, 18, 4, 4, 0x202020FF);
      files["ui/faces/warrior_m.png"] = face.Png();
    }
    // The three grades differ twice over, by hue (numbers 0, 2 and 4) and by a white square of 8,
    // 10 or 12 texels.
    for (int g = 0; g < 3; ++g) {
      Canvas icon = Icon(g * 2);
      icon.Rect(12, 12, 8 + 2 * g, 8 + 2 * g, 0xFFFFFFFF);
      files["icons/skill_" + std::to_string(g) + ".png"] = icon.Png();
    }
  }

  void SetUp() override {
    GoldenTest::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so it has to be
    // tested here before more work is done.
    if (IsSkipped() || HasFatalFailure()) return;
    AddWindowArt();
    Create();
    hud.uiScale = 1;
    hud.interfaceStrings["CHARACTER_MAIN"] = U"Personaje";
    hud.interfaceStrings["CHARACTER_SKILL"] = U"Habilidades";
    hud.interfaceStrings["CHARACTER_ACTION"] = U"Emociones";
    hud.interfaceStrings["CHARACTER_QUEST"] = U"Misiones";
    hud.interfaceStrings["SKILL_SUPPORT_TITLE"] = U"Apoyo";
    hud.interfaceStrings["CHARACTER_NORMAL_ACTION"] = U"Solo";
    hud.interfaceStrings["CHARACTER_MUTUAL_ACTION"] = U"En pareja";
    view = Sample();
  }

  CharacterView Sample() {
    CharacterView v;
    v.open = true;
    v.x = 10;
    v.y = 10;
    v.face = "ui/faces/warrior_m";
    v.name = U"Aldara";
    v.guild = U"Guardianes del Alba Eterna";
    v.level = 42;
    v.exp = 1234567;
    v.restExp = 89012;
    v.ht = 30, v.iq = 4, v.st = 61, v.dx = 18;
    v.statPoints = 3;
    v.hp = U"3210/4500";
    v.sp = U"800/950";
    v.attack = U"140-188";
    v.defence = U"96";
    v.moveSpeed = U"120";
    v.magicAttack = U"33-41";
    v.attackSpeed = U"105";
    v.magicDefence = U"12";
    v.castSpeed = U"100";
    v.arrowDodge = U"5%";
    const char32_t* levels[6] = {U"17", U"M3", U"G7", U"P", U"5", U"M1"};
    for (int i = 0; i < 6; ++i) {
      CharacterView::Skill skill;
      for (int g = 0; g < 3; ++g) {
        skill.grades[size_t(g)] = hud.Icon("skill_" + std::to_string(g));
      }
      // Grades run 0, 1, 2, 3, 0, 1 and the level texts are written to match, from a plain "17"
      // through "M3" and "G7" to "P". Only the two skills of grade 0 can be raised.
      skill.grade = i % 4;
      skill.level = levels[i];
      skill.canRaise = i == 0 || i == 4;
      v.skills.push_back(skill);
    }
    v.selectedSkill = 1;
    v.skillGroupName = U"Espada";
    v.horseGroupName = U"Montura";
    v.hasHorseGroup = true;
    v.skillPoints = 2;
    v.supportPoints = 1;
    for (int32_t i = 0; i < 4; ++i) {
      // The supports carry the numbers 0, 3, 6 and 9, which leaves gaps between them. Their texts
      // are "M1", "M2", an empty one and "M4".
      v.supports.push_back({i * 3, "skill/support_" + std::to_string(i),
                            i == 2 ? U"" : std::u32string(U"M") + char32_t(U'1' + i), false});
    }
    v.quests = {{U"Los lobos del paso helado de las montañas", U"Tiempo : 4 min 10 seg", U"",
                 7, "", 0, false},
                {U"El herrero", U"Sin límite", U"Hierro : 3/10", 9, "", 0, true},
                {U"Caza diaria", U"Tiempo agotado", U"", 12, "", 7, false}};
    // The rows are built from the quests, so the quests are filled in first. The values 0 and 7
    // are the ones the three quests carry in their sixth field.
    r6m::BuildQuestRows(v, {0, 7});
    for (int i = 0; i < 20; ++i) {
      const int32_t kind = i % 7 == 0 ? 0 : (i % 2 == 1 ? 1 : 2);
      const std::u32string text = kind == 0   ? U"Ataque"
                                  : kind == 1 ? U"Fuerza " + std::u32string(1, U'A' + i)
                                              : std::u32string(U"+") + char32_t(U'0' + i % 10) +
                                                    U"%";
      v.details.push_back({kind, text, U""});
    }
    return v;
  }

  void Draw() { r6m::DrawCharacter(hud, 0, shaders, width, height, view, buttons); }

  std::string sheet_;
  CharacterView view;
  CharacterButtons buttons;
};

TEST_F(CharacterGolden, ClassicPages) {
  const char* names[4] = {"character_classic_sheet", "character_classic_skills",
                          "character_classic_emotes", "character_classic_quests"};
  // The view and the button boxes carry over from one page to the next, with only the page number
  // changed. The trace names the page in a failure.
  for (int32_t page = 0; page < 4; ++page) {
    SCOPED_TRACE(names[page]);
    view.page = page;
    Draw();
    Compare(names[page], Render());
  }
}

TEST_F(CharacterGolden, ClassicSheetWithTheDetailsPanel) {
  view.detailsOpen = true;
  // Twenty detail lines from Sample give the panel something to scroll, and the offset of 3 takes
  // it away from the top. Zero stat points replace the sample's 3, so this sheet differs from the
  // one in ClassicPages in that too.
  view.detailsScroll = 3;
  view.statPoints = 0;
  Draw();
  Compare("character_classic_details", Render());
}

}  // namespace
