// Character deletion's dialog and answers and the empire choice on a window
// context over the recording renderer, with a network client that is never
// started: what the screens ask of it waits in its queue of choices.
#include <gtest/gtest.h>

#include <mutex>
#include <set>

#include "app/files/asset_reader.h"
#include "app/screens/delete_code.h"
#include "app/screens/empire_screen.h"
#include "app/screens/screens.h"
#include "base/input_events.h"
#include "net/account_characters.h"
#include "tests/app/hud/window_rig.h"
#include "tests/app/screens/key_events.h"
#include "ui/kit/translation.h"

namespace {

using r6m::DeleteCodePress;
using r6m::KeyEvent;

using r6test::Char;
using r6test::Special;

class DeleteEmpire : public r6test::WindowRig {
 protected:
  // Character selection on a 1280 x 720 desktop screen with the kit art
  // unless `kit` is false, without a server: the test plays the snapshot.
  void OpenSelection(bool kit = true) {
    r6m::gDesktopPoint = 1;
    if (kit) {
      files["ui/hud/login_panel.png"] = r6test::SolidPng(8, 8);
    } else {
      files.erase("ui/hud/login_panel.png");
    }
    hud.Destroy();
    Create(720);
    touchControls.Layout(1280, 720);
    touchControls.desktop = true;
    screens.selectScreen = true;
    r6net::CharacterSlot held;
    held.index = 1;
    held.id = 7;
    held.name = "Brun";
    snapshot.slots = {held};
    screens.selectedSlot = 1;
  }
  // What the frame hands the pre-game screens, `dt` seconds after the last frame.
  r6m::WindowContext ScreenContext(float dt = 0) {
    r6m::WindowContext c = Context(4, 1280, 720);
    c.network = &network;
    c.dt = dt;
    return c;
  }
  std::vector<r6m::NetworkClient::Choice> Choices() {
    std::lock_guard<std::mutex> lock(network.mutex);
    return network.choices;
  }

  // The dialog opened, a key typed into it, one of its entries pressed.
  void OpenDialog() { r6m::OpenDeleteCode(screens, ScreenContext()); }
  bool DialogKey(const KeyEvent& key) {
    return r6m::OnDeleteCodeKey(screens, ScreenContext(), key);
  }
  void PressDialog(DeleteCodePress press) { r6m::PressDeleteCode(screens, ScreenContext(), press); }
  // The server's answer taken as selection's notice, when one arrived.
  void TakeAnswer() { r6m::UpdateDeleteCharacter(screens, ScreenContext()); }
  // An answer to a request that is waiting.
  std::u32string Answer(int32_t code, uint32_t value = 0) {
    screens.deleteWaiting = true;
    screens.deleteResultsSeen = snapshot.deleteCount;
    ++snapshot.deleteCount;
    snapshot.deleteResult = code;
    snapshot.deleteValue = value;
    TakeAnswer();
    EXPECT_FALSE(screens.deleteWaiting);
    return screens.selectView.notice;
  }

  void OpenEmpireChoice(bool fromSelection) {
    r6m::OpenEmpire(screens, ScreenContext(), fromSelection);
  }
  // One empire frame, then the presses of the given entries on its boxes.
  void EmpireFrame(float dt = 0.0f) { r6m::DrawEmpireScreen(screens, ScreenContext(dt)); }
  void PressEmpire(int index, float dt = 0.0f) {
    ASSERT_LT(size_t(index), touchControls.buttons.size());
    touchControls.presses.push_back(index);
    touchControls.pressRects.push_back(touchControls.buttons[size_t(index)]);
    EmpireFrame(dt);
  }

 public:
  r6m::Screens screens;
  r6m::NetworkClient network;
};

TEST_F(DeleteEmpire, DeleteCodeKeysTakeSevenDigitsOnly) {
  OpenSelection();
  screens.selectView.notice = U"old";
  OpenDialog();
  EXPECT_TRUE(screens.passwordView.open);
  EXPECT_TRUE(screens.passwordView.typing);
  EXPECT_FALSE(screens.passwordView.showText);
  EXPECT_EQ(screens.passwordView.title, U"Borrar personaje");
  EXPECT_EQ(screens.passwordView.prompt, U"Introduce aquí el código de borrado de los ajustes de tu cuenta.");
  EXPECT_TRUE(screens.selectView.notice.empty());
  EXPECT_TRUE(screens.keyboardShown);
  const struct {
    const char* what;
    KeyEvent key;
    std::string code;
  } cases[] = {
      {"a digit", Char(U'1'), "1"},
      {"a letter", Char(U'a'), "1"},
      {"a blank", Char(U' '), "1"},
      {"punctuation", Char(U'-'), "1"},
      {"a wide digit", Char(U'\uFF12'), "1"},
      {"key up", Char(U'2', false), "1"},
      {"digits", Char(U'2'), "12"},
      {"backspace", Special(KeyEvent::kBackspace), "1"},
      {"backspace", Special(KeyEvent::kBackspace), ""},
      {"backspace on empty", Special(KeyEvent::kBackspace), ""},
      {"enter on empty does nothing", Special(KeyEvent::kEnter), ""},
      {"1", Char(U'1'), "1"}, {"2", Char(U'2'), "12"}, {"3", Char(U'3'), "123"},
      {"4", Char(U'4'), "1234"}, {"5", Char(U'5'), "12345"}, {"6", Char(U'6'), "123456"},
      {"7", Char(U'0'), "1234560"},
      {"the eighth is ignored", Char(U'9'), "1234560"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(DialogKey(c.key)) << c.what;
    EXPECT_EQ(screens.deleteCode, c.code) << c.what;
    EXPECT_EQ(screens.passwordView.count, int64_t(c.code.size())) << c.what;
    EXPECT_TRUE(screens.passwordView.open) << c.what;
  }
  EXPECT_TRUE(DialogKey(Special(KeyEvent::kEscape)));
  EXPECT_FALSE(screens.passwordView.open);
  EXPECT_TRUE(screens.deleteCode.empty());
  EXPECT_EQ(screens.passwordView.count, 0);
  EXPECT_FALSE(screens.keyboardShown);
  EXPECT_FALSE(screens.deleteWaiting);
}

TEST_F(DeleteEmpire, DialogPressesFieldOkCancelAndCloseBox) {
  OpenSelection();
  OpenDialog();
  screens.passwordView.typing = false;
  screens.keyboardShown = false;
  PressDialog(DeleteCodePress::kField);
  EXPECT_TRUE(screens.passwordView.typing);
  EXPECT_TRUE(screens.keyboardShown);
  PressDialog(DeleteCodePress::kOk);  // OK with no code: nothing
  EXPECT_TRUE(screens.passwordView.open);
  PressDialog(DeleteCodePress(4));
  PressDialog(DeleteCodePress(-1));
  EXPECT_TRUE(screens.passwordView.open);
  for (DeleteCodePress closing : {DeleteCodePress::kCancel, DeleteCodePress::kClose}) {
    OpenDialog();
    DialogKey(Char(U'5'));
    PressDialog(closing);
    EXPECT_FALSE(screens.passwordView.open) << int(closing);
    EXPECT_TRUE(screens.deleteCode.empty()) << int(closing);
    EXPECT_FALSE(screens.deleteWaiting) << int(closing);
  }
  // OK with a code: sent, closed, waiting.
  OpenDialog();
  DialogKey(Char(U'5'));
  PressDialog(DeleteCodePress::kOk);
  EXPECT_FALSE(screens.passwordView.open);
  EXPECT_TRUE(screens.deleteWaiting);
  EXPECT_EQ(screens.selectView.notice, U"Iniciando borrado...");
}

TEST_F(DeleteEmpire, AnEmptySlotIsNotSent) {
  OpenSelection();
  screens.selectedSlot = 2;
  OpenDialog();
  DialogKey(Char(U'4'));
  DialogKey(Special(KeyEvent::kEnter));
  EXPECT_FALSE(screens.passwordView.open);
  EXPECT_FALSE(screens.deleteWaiting);
  EXPECT_EQ(screens.selectView.notice, U"Este es un campo vacío.");
  EXPECT_TRUE(Choices().empty());
}

TEST_F(DeleteEmpire, AnswersWithAndWithoutTheGameStrings) {
  OpenSelection();
  const struct {
    int32_t code;
    uint32_t value;
    std::u32string fallback;
    std::u32string fromTable;
  } cases[] = {
      {-1, 0, U"Borrado con éxito.", U"Borrado ya"},
      {1, 0, U"El código de borrado no es correcto.", U"Código mal"},
      {3, 0, U"Puedes borrar a tu personaje hasta el nivel 119.", U"Nivel 119"},
      {4, 7199,
       U"No puedes borrar el personaje justo después de crearlo. Tiempo de espera: 2 h 0 min",
       U"Espera 2 h 0 min y vuelve"},
      {4, 59, U"No puedes borrar el personaje justo después de crearlo. Tiempo de espera: 1 min",
       U"Espera 1 min y vuelve"},
      {10, 0, U"No puedes borrar tu personaje porque posee objetos unidos al alma.", U"Alma"},
      {-2, 0, U"No puedes borrar este personaje.", U"No se puede"},
      {42, 0, U"No puedes borrar este personaje.", U"No se puede"},
  };
  for (const auto& c : cases) {
    screens.selectView.page = 2;
    EXPECT_EQ(Answer(c.code, c.value), c.fallback) << c.code;
    EXPECT_EQ(screens.selectView.page, c.code == -1 ? 0 : 2) << c.code;
  }
  // A nothing-changed counter leaves the notice.
  screens.selectView.notice = U"kept";
  screens.deleteWaiting = true;
  screens.deleteResultsSeen = snapshot.deleteCount;
  TakeAnswer();
  EXPECT_TRUE(screens.deleteWaiting);
  EXPECT_EQ(screens.selectView.notice, U"kept");

  // The table read on first need; "\n" pairs become blanks.
  platform.packed["ui/locale_game.txt"] =
      "SELECT_DELETED\tBorrado\\nya\n"
      "SELECT_CAN_NOT_DELETE_PRIVATE_CODE_ERROR\tCódigo mal\n"
      "SELECT_CAN_NOT_DELETE_LIMITE_LEVEL\tNivel 119\n"
      "SELECT_CAN_NOT_DELETE_REMAIN_TIME\tEspera %s y vuelve\n"
      "SELECT_CAN_NOT_DELETE_HAVE_SEALED_ITEM\tAlma\n"
      "SELECT_CAN_NOT_DELETE\tNo\\nse\\npuede\n"
      "INPUT_PRIVATE_CODE_DIALOG_TITLE\tBorrar\\npj\n";
  r6m::RetryMissingTables(tables);  // the data changed: the missing file is looked for again
  for (const auto& c : cases) EXPECT_EQ(Answer(c.code, c.value), c.fromTable) << c.code;
  OpenDialog();
  EXPECT_EQ(screens.passwordView.title, U"Borrar pj");
  EXPECT_EQ(screens.passwordView.prompt, U"Introduce aquí el código de borrado de los ajustes de tu cuenta.");
}

// Filled with the waiting time the notice is no table key: its words are translated
// before the time goes in, and the time's units where the time is composed.
TEST_F(DeleteEmpire, TheWaitingNoticeIsTranslatedBeforeTheTimeGoesIn) {
  OpenSelection();
  const struct {
    const char* language;
    std::u32string shown;
  } cases[] = {
      {"es", U"No puedes borrar el personaje justo después de crearlo. Tiempo de espera: 2 h 0 min"},
      {"en", U"You cannot delete the character right after creating it. Waiting time: 2 h 0 min"},
      {"tr", U"Karakteri oluşturduktan hemen sonra silemezsin. Bekleme süresi: 2 sa 0 dk"},
      {"de", U"Du kannst den Charakter nicht direkt nach dem Erstellen löschen. Wartezeit: 2 Std. 0 Min."},
  };
  for (const auto& c : cases) {
    r6m::SetAppLanguage(c.language);
    EXPECT_EQ(r6m::AppText(Answer(4, 7199)), c.shown) << c.language;
  }
  r6m::SetAppLanguage("es");
}

TEST_F(DeleteEmpire, PasswordDialogSizesAndAMissingFieldSprite) {
  OpenSelection();
  const float s = hud.uiScale;
  r6m::PasswordView v;
  r6m::PasswordButtons b;
  b.ok = {1, 1, 1, 1};
  r6m::DrawPassword(hud, 0, shaders, 1280, 720, v, b);
  EXPECT_EQ(b.ok.w, 0);
  EXPECT_EQ(b.panel.w, 0);
  v.open = true;
  v.title = U"Borrar personaje";
  r6m::DrawPassword(hud, 0, shaders, 1280, 720, v, b);
  EXPECT_FLOAT_EQ(b.panel.w, 170 * s);
  EXPECT_FLOAT_EQ(b.panel.h, 90 * s);
  EXPECT_FLOAT_EQ(b.panel.y, 16 * s);
  EXPECT_FLOAT_EQ(b.panel.x + b.panel.w / 2, 640);
  v.prompt = U"x";
  r6m::DrawPassword(hud, 0, shaders, 1280, 720, v, b);
  EXPECT_FLOAT_EQ(b.panel.w, 250 * s);
  EXPECT_FLOAT_EQ(b.panel.h, 106 * s);
  if (!hud.FindSprite("public/parameter_slot_02")) {
    EXPECT_EQ(b.field.w, 0);  // no control there
  }
}

TEST_F(DeleteEmpire, EmpireOpensOnTheAccountEmpireFromSelectionElseAtRandom) {
  OpenSelection();
  snapshot.empire = 3;
  OpenEmpireChoice(true);
  EXPECT_TRUE(screens.empireScreen);
  EXPECT_EQ(screens.empireView.empire, 3);
  std::set<int> seen;
  for (int i = 0; i < 200 && seen.size() < 3; ++i) {
    OpenEmpireChoice(false);
    seen.insert(screens.empireView.empire);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  snapshot.empire = 0;
  OpenEmpireChoice(true);
  EXPECT_GE(screens.empireView.empire, 1);
  EXPECT_LE(screens.empireView.empire, 3);
}

TEST_F(DeleteEmpire, EmpireTypingPagesAndTerritories) {
  platform.packed["ui/empire/desc_b.txt"] = "abcd[ENTER]ef[ENTER][WAIT]gh[ENTER]";
  platform.packed["ui/empire/desc_c.txt"] = "otro";
  OpenSelection();
  snapshot.empire = 2;
  OpenEmpireChoice(true);
  ASSERT_EQ(screens.empirePages.size(), 2u);
  EmpireFrame(0.03f);  // three characters typed
  EXPECT_EQ(screens.empireView.lines, (std::vector<std::u32string>{U"abc"}));
  ASSERT_EQ(touchControls.buttons.size(), 9u);
  PressEmpire(0);  // previous page on the first page: nothing
  EXPECT_EQ(screens.empirePage, 0);
  PressEmpire(1);  // next page while typing: completes it
  EXPECT_EQ(screens.empirePage, 0);
  EmpireFrame();
  EXPECT_EQ(screens.empireView.lines, (std::vector<std::u32string>{U"abcd", U"ef"}));
  PressEmpire(1);  // a second press moves on
  EXPECT_EQ(screens.empirePage, 1);
  EmpireFrame(0.01f);
  EXPECT_EQ(screens.empireView.lines, (std::vector<std::u32string>{U"g"}));
  PressEmpire(1);
  PressEmpire(1);  // the last page: stays
  EXPECT_EQ(screens.empirePage, 1);
  PressEmpire(0);  // back: the earlier page complete at once
  EXPECT_EQ(screens.empirePage, 0);
  EmpireFrame();
  EXPECT_EQ(screens.empireView.lines, (std::vector<std::u32string>{U"abcd", U"ef"}));
  // The territory already shown does not restart the typing.
  PressEmpire(7);
  EmpireFrame();
  EXPECT_EQ(screens.empireView.lines, (std::vector<std::u32string>{U"abcd", U"ef"}));
  PressEmpire(8);
  EXPECT_EQ(screens.empireView.empire, 3);
  EmpireFrame(0.02f);
  EXPECT_EQ(screens.empireView.lines, (std::vector<std::u32string>{U"ot"}));
  PressEmpire(5);  // next empire: 3 -> 1, without a description
  EXPECT_EQ(screens.empireView.empire, 1);
  EXPECT_TRUE(screens.empirePages.empty());
  PressEmpire(4);  // previous: 1 -> 3
  EXPECT_EQ(screens.empireView.empire, 3);
  PressEmpire(1);  // page buttons do nothing without pages beyond
  EXPECT_EQ(screens.empirePage, 0);
}

TEST_F(DeleteEmpire, EmpireWeightsEaseAndSnap) {
  OpenSelection();
  snapshot.empire = 1;
  OpenEmpireChoice(true);
  EmpireFrame(1.0f / 60);
  const float f = 1 - 0.85714287f;
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(screens.empireView.weights[size_t(k)], k == 0 ? f : 0, 1e-5) << k;
    EXPECT_NEAR(screens.empireView.weights[size_t(6 + k)], k == 0 ? f : 0, 1e-5) << k;
  }
  for (int i = 0; i < 60; ++i) EmpireFrame(0.1f);
  EXPECT_EQ(screens.empireView.weights[0], 1.0f);  // snapped within 0.001
  EXPECT_EQ(screens.empireView.weights[3], 1.0f);
}

TEST_F(DeleteEmpire, EmpireTitleByAssetLanguage) {
  OpenSelection();
  const std::string saved = r6app::gAssetLanguage;
  const struct {
    const char* language;
    std::u32string title;
    std::string picture;
  } cases[] = {
      {"es", U"Elige tu reino", "ui/pc/empire_title_es"},
      {"en", U"Choose your kingdom", "ui/pc/empire_title_en"},
      {"ro", U"Alege-ți regatul", "ui/pc/empire_title_ro"},
      {"tr", U"Krallığını seç", "ui/pc/empire_title_tr"},
      {"de", U"Elige tu reino", "ui/pc/empire_title_es"},
  };
  OpenEmpireChoice(false);
  for (const auto& c : cases) {
    r6app::gAssetLanguage = c.language;
    EmpireFrame();
    EXPECT_EQ(screens.empireView.title, c.title) << c.language;
    EXPECT_EQ(screens.empireView.titlePicture, c.picture) << c.language;
  }
  r6app::gAssetLanguage = saved;
}

TEST_F(DeleteEmpire, ChooseAndBackFromSelectionAndFromTheLogin) {
  OpenSelection();
  // Choose after the selection's create: creation opens with a fresh view.
  screens.createView.name = U"Viejo";
  screens.createView.empire = 3;
  OpenEmpireChoice(true);
  EmpireFrame();
  const int shown = screens.empireView.empire;
  PressEmpire(2);
  EXPECT_FALSE(screens.empireScreen);
  EXPECT_TRUE(screens.createScreen);
  EXPECT_TRUE(screens.selectScreen);
  EXPECT_TRUE(screens.createView.name.empty());
  EXPECT_EQ(screens.createView.empire, 1);
  ASSERT_EQ(Choices().size(), 1u);
  EXPECT_EQ(Choices()[0].empire, shown);
  // Back after the selection's create: the selection again.
  screens.createScreen = false;
  OpenEmpireChoice(true);
  EmpireFrame();
  PressEmpire(3);
  EXPECT_FALSE(screens.empireScreen);
  EXPECT_TRUE(screens.selectScreen);
  EXPECT_FALSE(screens.loginScreen);
  // Back from the login's empire choice, by a queued key: to the login. The
  // queue is the empire screen's and empties; nothing reaches the selection.
  OpenEmpireChoice(false);
  EmpireFrame();
  screens.selectKeyQueue = {3, 2};
  EmpireFrame();
  EXPECT_TRUE(screens.selectKeyQueue.empty());
  EXPECT_FALSE(screens.empireScreen);
  EXPECT_FALSE(screens.selectScreen);
  EXPECT_TRUE(screens.loginScreen);
  EXPECT_FALSE(screens.createScreen);
}

TEST_F(DeleteEmpire, EveryEmpireEntryKeepsItsPlaceInBothLooks) {
  for (bool kit : {false, true}) {
    OpenSelection(kit);
      OpenEmpireChoice(false);
    EmpireFrame();
    const auto& boxes = touchControls.buttons;
    ASSERT_EQ(boxes.size(), 9u) << kit;
    if (kit) {
      const r6m::Box& choose = screens.empireButtons.choose;
      const r6m::InputScale toInput = r6m::InputScaleOf(ScreenContext());
      const float sx = toInput.x, sy = toInput.y;
      EXPECT_EQ(touchControls.ButtonAt((choose.x + choose.w / 2) * sx, (choose.y + choose.h / 2) * sy), 2);
      const r6m::Box& third = screens.empireButtons.empires[2];
      EXPECT_EQ(touchControls.ButtonAt((third.x + 4) * sx, (third.y + 4) * sy), 8);
    } else {
      // Without the classic sprites no control has a place; none moves onto
      // another's number and none is hit.
      for (size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].w <= 0) {
          EXPECT_EQ(boxes[i].h, 0) << i;
        }
      }
      touchControls.desktop = true;
      EXPECT_EQ(touchControls.ButtonAt(0, 0), -1);
    }
  }
}

}  // namespace
