// The quest dialog rendered by llvmpipe over pictures drawn with PIL
// (quest_art.py): the kit panel with a pair of answers and its button, a
// picture board paged five lines a page with a picture on it, and the
// classic panel with an item picture and its answers; each compared with a
// reviewed image (golden/).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/look.h"
#include "app/hud/window_context.h"
#include "features/quests/quest_dialog.h"
#include "tests/support/fake_platform.h"
#include "tests/support/run_process.h"
#include "tests/ui/kit/golden_fixture.h"
#include "tests/ui/kit/widget_art.h"
#include "ui/kit/text_codec.h"

namespace quest_dialog_golden_test {

r6test::Bytes Art(const std::string& name) {
  // The script writes the picture to its standard output. A failing script is reported under the
  // picture's name, and the test goes on with whatever bytes came.
  const r6test::ProcessResult r =
      r6test::RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/quest_art.py", {name});
  EXPECT_EQ(r.exitCode, 0) << name;
  return r6test::Bytes(r.out.begin(), r.out.end());
}

r6app::QuestLine Line(const std::u32string& text, uint32_t colour = 0xFFFFFF) {
  // A line is a list of coloured pieces; this makes one with a single piece. Lines of several
  // colours are written out in the tests.
  return {{text, colour}};
}

class QuestDialogGolden : public r6test::GoldenTest {
 protected:
  QuestDialogGolden() {
    // Set in the constructor so that the size stands before a test calls Create(). At 402 pixels
    // high the kit look is drawn at a scale of 1.
    width = 640;
    height = 402;
  }
};

TEST_F(QuestDialogGolden, KitPanelWithAPairAndItsButton) {
  files["ui/hud/npc_dialog_panel.png"] = Art("panel");
  files["ui/hud/npc_answer.png"] = Art("answer");
  files["ui/hud/npc_next.png"] = Art("next");
  Create();
  // The kit look needs a screen that is not a desktop one. The flag is global, so each test here
  // sets it for itself.
  r6m::gDesktopPoint = 0;
  r6app::QuestDialogView v;
  v.open = true;
  v.lines = {{{U"Bienvenido, ", 0xFFFFFF}, {U"viajero", 0xFFCC33}, {U".", 0xFFFFFF}},
             Line(U"\u00BFVienes conmigo al valle?")};
  v.answers = {U"S\u00ED", U"No"};
  v.buttonText = U"Cerrar";
  // 0xFFFF stands for no texture: the dialog has no board picture and falls back to a panel of its
  // own.
  v.background.image.texture = 0xFFFF;
  r6app::QuestDialogButtons b;
  r6app::DrawQuestDialog(hud, 0, shaders, width, height, v, b);
  ASSERT_EQ(b.answerBoxes.size(), 2u);
  // Equal heights show that the two short answers share one row, before the picture is compared.
  EXPECT_EQ(b.answerBoxes[0].y, b.answerBoxes[1].y);
  Compare("quest_dialog_kit", Render());
}

TEST_F(QuestDialogGolden, PictureBoardPagedWithAPicture) {
  Create();
  r6m::gDesktopPoint = 0;
  hud.uiScale = 1;
  // The board's pictures come through the dialog's own loader.
  r6test::FakePlatform platform;
  for (const char* name : {"board", "seal"}) {
    const r6test::Bytes png = Art(name);
    // The loader is given bare names and adds the folder and the extension itself, so the files
    // lie under the full path it will ask for.
    platform.packed["questboard/" + std::string(name) + ".png"] = std::string(png.begin(), png.end());
  }
  r6m::WindowContext c;
  c.platform = &platform;
  r6app::QuestDialogState d;
  r6app::QuestDialogView& v = d.view;
  v.open = true;
  v.background = r6app::QuestPicture(d, c, "board", 0, 0);
  v.pictures = {r6app::QuestPicture(d, c, "seal", 240, 20)};
  ASSERT_EQ(v.background.width, 300);
  // Two blank lines lead the text, one empty and one of spaces only, followed by eight lines with
  // words.
  v.lines = {Line(U""), Line(U"  ")};
  for (int i = 1; i <= 8; ++i) {
    v.lines.push_back(Line(U"L\u00EDnea " + r6m::DecimalText(i) + U" del tabl\u00F3n",
                           i == 1 ? 0x802010 : 0x202020));
  }
  v.buttonText = U"OK";
  // The second page is the last one: the drawing keeps the number, gives the back button a box and
  // leaves the forward button without a width.
  v.page = 1;
  v.prevText = U"Atr\u00E1s";
  v.nextText = U"Seguir";
  r6app::DrawQuestDialog(hud, 0, shaders, width, height, v, d.buttons);
  EXPECT_EQ(v.page, 1);
  EXPECT_GT(d.buttons.prev.w, 0);
  EXPECT_EQ(d.buttons.next.w, 0);
  Compare("quest_dialog_board", Render());
  // The pictures were loaded into the dialog's own cache, so their textures are released here
  // while the graphics are still running.
  r6app::ForgetQuestPictures(d);
}

TEST_F(QuestDialogGolden, ClassicPanelWithAnItemPictureAndAnswers) {
  r6test::AddClassicArt(files);
  files["icons/seal.png"] = Art("seal");
  Create();
  // A desktop screen takes the classic panel.
  r6m::gDesktopPoint = 1;
  hud.uiScale = 1;
  r6app::QuestDialogView v;
  v.open = true;
  v.lines = {Line(U"Anillo del sello", 0xFFE6BA), Line(U""), Line(U""),
             {{U"Tr\u00E1elo y ", 0xFFFFFF}, {U"te pagar\u00E9", 0x40FF40}}};
  v.itemIcons = {{0, "seal", 1, 2, 19}};
  v.answers = {U"Lo traigo", U"Ahora no", U"\u00BFD\u00F3nde est\u00E1?"};
  v.background.image.texture = 0xFFFF;
  r6app::QuestDialogButtons b;
  r6app::DrawQuestDialog(hud, 0, shaders, width, height, v, b);
  ASSERT_EQ(b.icons.size(), 1u);
  ASSERT_EQ(b.answerBoxes.size(), 3u);
  Compare("quest_dialog_classic", Render());
}

}  // namespace quest_dialog_golden_test
