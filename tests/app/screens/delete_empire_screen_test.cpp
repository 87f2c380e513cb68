// Character deletion's dialog and answers, the empire choice, the one-time
// preview and the studio's staged sample, on the recording renderer; the
// deletion and the empire byte also against the scripted game server.
#include <gtest/gtest.h>

#include <cstring>

#include "app/application/application.h"
#include "app/files/asset_reader.h"
#include "base/input_events.h"
#include "tests/app/screens/login_flow_fixture.h"
#include "tests/net/client/client_rig.h"

namespace {

using r6m::KeyEvent;
using r6test::ScopedEnv;

using r6test::Char;
using r6test::Special;

class DeleteEmpire : public r6test::LoginFlow {
 protected:
  // Character selection without a server; the test plays the snapshot.
  void OpenSelection(bool kit = true) {
    Start("server=First 127.0.0.1 1\nchannel=CH1 2\n", kit);
    app->screens.serverScreen = false;
    app->screens.selectScreen = true;
    r6net::CharacterSlot held;
    held.index = 1;
    held.id = 7;
    held.name = "Brun";
    app->snapshot.slots = {held};
    app->screens.selectedSlot = 1;
  }
  // An answer to a request that is waiting.
  std::u32string Answer(int32_t code, uint32_t value = 0) {
    r6app::Application& a = *app;
    a.screens.deleteWaiting = true;
    a.screens.deleteResultsSeen = a.snapshot.deleteCount;
    ++a.snapshot.deleteCount;
    a.snapshot.deleteResult = code;
    a.snapshot.deleteValue = value;
    a.UpdateDeleteCharacter();
    EXPECT_FALSE(a.screens.deleteWaiting);
    return a.screens.selectView.notice;
  }
  // One empire frame, then the presses of the given entries on its boxes.
  void EmpireFrame(float dt = 0.0f) { app->DrawEmpireScreen(dt); }
  void PressEmpire(int index, float dt = 0.0f) {
    auto& t = app->touchControls;
    ASSERT_LT(size_t(index), t.buttons.size());
    t.presses.push_back(index);
    t.pressRects.push_back(t.buttons[size_t(index)]);
    app->DrawEmpireScreen(dt);
  }
};

TEST_F(DeleteEmpire, DeleteCodeKeysTakeSevenDigitsOnly) {
  OpenSelection();
  r6app::Application& a = *app;
  a.screens.selectView.notice = U"old";
  a.OpenDeleteCode();
  EXPECT_TRUE(a.screens.passwordView.open);
  EXPECT_TRUE(a.screens.passwordView.typing);
  EXPECT_FALSE(a.screens.passwordView.showText);
  EXPECT_EQ(a.screens.passwordView.title, U"Borrar personaje");
  EXPECT_EQ(a.screens.passwordView.prompt, U"Introduce aquí el código de borrado de los ajustes de tu cuenta.");
  EXPECT_TRUE(a.screens.selectView.notice.empty());
  EXPECT_TRUE(a.screens.keyboardShown);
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
    EXPECT_TRUE(a.OnDeleteCodeKey(c.key)) << c.what;
    EXPECT_EQ(a.screens.deleteCode, c.code) << c.what;
    EXPECT_EQ(a.screens.passwordView.count, int64_t(c.code.size())) << c.what;
    EXPECT_TRUE(a.screens.passwordView.open) << c.what;
  }
  EXPECT_TRUE(a.OnDeleteCodeKey(Special(KeyEvent::kEscape)));
  EXPECT_FALSE(a.screens.passwordView.open);
  EXPECT_TRUE(a.screens.deleteCode.empty());
  EXPECT_EQ(a.screens.passwordView.count, 0);
  EXPECT_FALSE(a.screens.keyboardShown);
  EXPECT_FALSE(a.screens.deleteWaiting);
}

TEST_F(DeleteEmpire, DialogPressesFieldOkCancelAndCloseBox) {
  OpenSelection();
  r6app::Application& a = *app;
  a.OpenDeleteCode();
  a.screens.passwordView.typing = false;
  a.screens.keyboardShown = false;
  a.PressDeleteCode(0);
  EXPECT_TRUE(a.screens.passwordView.typing);
  EXPECT_TRUE(a.screens.keyboardShown);
  a.PressDeleteCode(1);  // OK with no code: nothing
  EXPECT_TRUE(a.screens.passwordView.open);
  a.PressDeleteCode(4);
  a.PressDeleteCode(-1);
  EXPECT_TRUE(a.screens.passwordView.open);
  for (int closing : {2, 3}) {
    a.OpenDeleteCode();
    a.OnDeleteCodeKey(Char(U'5'));
    a.PressDeleteCode(closing);
    EXPECT_FALSE(a.screens.passwordView.open) << closing;
    EXPECT_TRUE(a.screens.deleteCode.empty()) << closing;
    EXPECT_FALSE(a.screens.deleteWaiting) << closing;
  }
  // OK with a code: sent, closed, waiting.
  a.OpenDeleteCode();
  a.OnDeleteCodeKey(Char(U'5'));
  a.PressDeleteCode(1);
  EXPECT_FALSE(a.screens.passwordView.open);
  EXPECT_TRUE(a.screens.deleteWaiting);
  EXPECT_EQ(a.screens.selectView.notice, U"Iniciando borrado...");
}

TEST_F(DeleteEmpire, AnEmptySlotIsNotSent) {
  OpenSelection();
  r6app::Application& a = *app;
  a.screens.selectedSlot = 2;
  a.OpenDeleteCode();
  a.OnDeleteCodeKey(Char(U'4'));
  a.OnDeleteCodeKey(Special(KeyEvent::kEnter));
  EXPECT_FALSE(a.screens.passwordView.open);
  EXPECT_FALSE(a.screens.deleteWaiting);
  EXPECT_EQ(a.screens.selectView.notice, U"Este es un campo vacío.");
  std::lock_guard<std::mutex> lock(a.network.mutex);
  EXPECT_TRUE(a.network.choices.empty());
}

TEST_F(DeleteEmpire, AnswersWithAndWithoutTheGameStrings) {
  OpenSelection();
  r6app::Application& a = *app;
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
    a.screens.selectView.page = 2;
    EXPECT_EQ(Answer(c.code, c.value), c.fallback) << c.code;
    EXPECT_EQ(a.screens.selectView.page, c.code == -1 ? 0 : 2) << c.code;
  }
  // A nothing-changed counter leaves the notice.
  a.screens.selectView.notice = U"kept";
  a.screens.deleteWaiting = true;
  a.screens.deleteResultsSeen = a.snapshot.deleteCount;
  a.UpdateDeleteCharacter();
  EXPECT_TRUE(a.screens.deleteWaiting);
  EXPECT_EQ(a.screens.selectView.notice, U"kept");

  // The table read on first need; "\n" pairs become blanks.
  world.platform.packed["ui/locale_game.txt"] =
      "SELECT_DELETED\tBorrado\\nya\n"
      "SELECT_CAN_NOT_DELETE_PRIVATE_CODE_ERROR\tCódigo mal\n"
      "SELECT_CAN_NOT_DELETE_LIMITE_LEVEL\tNivel 119\n"
      "SELECT_CAN_NOT_DELETE_REMAIN_TIME\tEspera %s y vuelve\n"
      "SELECT_CAN_NOT_DELETE_HAVE_SEALED_ITEM\tAlma\n"
      "SELECT_CAN_NOT_DELETE\tNo\\nse\\npuede\n"
      "INPUT_PRIVATE_CODE_DIALOG_TITLE\tBorrar\\npj\n";
  a.tables.gameStrings.table.clear();
  for (const auto& c : cases) EXPECT_EQ(Answer(c.code, c.value), c.fromTable) << c.code;
  a.OpenDeleteCode();
  EXPECT_EQ(a.screens.passwordView.title, U"Borrar pj");
  EXPECT_EQ(a.screens.passwordView.prompt, U"Introduce aquí el código de borrado de los ajustes de tu cuenta.");
}

TEST_F(DeleteEmpire, PasswordDialogSizesAndAMissingFieldSprite) {
  OpenSelection();
  r6m::Hud& hud = app->hud;
  const float s = hud.uiScale;
  r6m::PasswordView v;
  r6m::PasswordButtons b;
  b.ok = {1, 1, 1, 1};
  hud.DrawPassword(0, app->gfx.hud, 1280, 720, v, b);
  EXPECT_EQ(b.ok.w, 0);
  EXPECT_EQ(b.panel.w, 0);
  v.open = true;
  v.title = U"Borrar personaje";
  hud.DrawPassword(0, app->gfx.hud, 1280, 720, v, b);
  EXPECT_FLOAT_EQ(b.panel.w, 170 * s);
  EXPECT_FLOAT_EQ(b.panel.h, 90 * s);
  EXPECT_FLOAT_EQ(b.panel.y, 16 * s);
  EXPECT_FLOAT_EQ(b.panel.x + b.panel.w / 2, 640);
  v.prompt = U"x";
  hud.DrawPassword(0, app->gfx.hud, 1280, 720, v, b);
  EXPECT_FLOAT_EQ(b.panel.w, 250 * s);
  EXPECT_FLOAT_EQ(b.panel.h, 106 * s);
  if (!hud.FindSprite("public/parameter_slot_02")) {
    EXPECT_EQ(b.field.w, 0);  // no control there
  }
}

TEST_F(DeleteEmpire, EmpireOpensOnTheAccountEmpireFromSelectionElseAtRandom) {
  OpenSelection();
  r6app::Application& a = *app;
  a.snapshot.empire = 3;
  a.OpenEmpire(true);
  EXPECT_TRUE(a.screens.empireScreen);
  EXPECT_EQ(a.screens.empireView.empire, 3);
  std::set<int> seen;
  for (int i = 0; i < 200 && seen.size() < 3; ++i) {
    a.OpenEmpire(false);
    seen.insert(a.screens.empireView.empire);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  a.snapshot.empire = 0;
  a.OpenEmpire(true);
  EXPECT_GE(a.screens.empireView.empire, 1);
  EXPECT_LE(a.screens.empireView.empire, 3);
}

TEST_F(DeleteEmpire, EmpireTypingPagesAndTerritories) {
  world.platform.packed["ui/empire/desc_b.txt"] = "abcd[ENTER]ef[ENTER][WAIT]gh[ENTER]";
  world.platform.packed["ui/empire/desc_c.txt"] = "otro";
  OpenSelection();
  r6app::Application& a = *app;
  a.snapshot.empire = 2;
  a.OpenEmpire(true);
  ASSERT_EQ(a.screens.empirePages.size(), 2u);
  EmpireFrame(0.03f);  // three characters typed
  EXPECT_EQ(a.screens.empireView.lines, (std::vector<std::u32string>{U"abc"}));
  ASSERT_EQ(a.touchControls.buttons.size(), 9u);
  PressEmpire(0);  // previous page on the first page: nothing
  EXPECT_EQ(a.screens.empirePage, 0);
  PressEmpire(1);  // next page while typing: completes it
  EXPECT_EQ(a.screens.empirePage, 0);
  EmpireFrame();
  EXPECT_EQ(a.screens.empireView.lines, (std::vector<std::u32string>{U"abcd", U"ef"}));
  PressEmpire(1);  // a second press moves on
  EXPECT_EQ(a.screens.empirePage, 1);
  EmpireFrame(0.01f);
  EXPECT_EQ(a.screens.empireView.lines, (std::vector<std::u32string>{U"g"}));
  PressEmpire(1);
  PressEmpire(1);  // the last page: stays
  EXPECT_EQ(a.screens.empirePage, 1);
  PressEmpire(0);  // back: the earlier page complete at once
  EXPECT_EQ(a.screens.empirePage, 0);
  EmpireFrame();
  EXPECT_EQ(a.screens.empireView.lines, (std::vector<std::u32string>{U"abcd", U"ef"}));
  // The territory already shown does not restart the typing.
  PressEmpire(7);
  EmpireFrame();
  EXPECT_EQ(a.screens.empireView.lines, (std::vector<std::u32string>{U"abcd", U"ef"}));
  PressEmpire(8);
  EXPECT_EQ(a.screens.empireView.empire, 3);
  EmpireFrame(0.02f);
  EXPECT_EQ(a.screens.empireView.lines, (std::vector<std::u32string>{U"ot"}));
  PressEmpire(5);  // next empire: 3 -> 1, without a description
  EXPECT_EQ(a.screens.empireView.empire, 1);
  EXPECT_TRUE(a.screens.empirePages.empty());
  PressEmpire(4);  // previous: 1 -> 3
  EXPECT_EQ(a.screens.empireView.empire, 3);
  PressEmpire(1);  // page buttons do nothing without pages beyond
  EXPECT_EQ(a.screens.empirePage, 0);
}

TEST_F(DeleteEmpire, EmpireWeightsEaseAndSnap) {
  OpenSelection();
  r6app::Application& a = *app;
  a.snapshot.empire = 1;
  a.OpenEmpire(true);
  EmpireFrame(1.0f / 60);
  const float f = 1 - 0.85714287f;
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(a.screens.empireView.weights[size_t(k)], k == 0 ? f : 0, 1e-5) << k;
    EXPECT_NEAR(a.screens.empireView.weights[size_t(6 + k)], k == 0 ? f : 0, 1e-5) << k;
  }
  for (int i = 0; i < 60; ++i) EmpireFrame(0.1f);
  EXPECT_EQ(a.screens.empireView.weights[0], 1.0f);  // snapped within 0.001
  EXPECT_EQ(a.screens.empireView.weights[3], 1.0f);
}

TEST_F(DeleteEmpire, EmpireTitleByAssetLanguage) {
  OpenSelection();
  r6app::Application& a = *app;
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
  a.OpenEmpire(false);
  for (const auto& c : cases) {
    r6app::gAssetLanguage = c.language;
    EmpireFrame();
    EXPECT_EQ(a.screens.empireView.title, c.title) << c.language;
    EXPECT_EQ(a.screens.empireView.titlePicture, c.picture) << c.language;
  }
  r6app::gAssetLanguage = saved;
}

TEST_F(DeleteEmpire, ChooseAndBackFromSelectionAndFromTheLogin) {
  OpenSelection();
  r6app::Application& a = *app;
  // Choose after the selection's create: creation opens with a fresh view.
  a.screens.createView.name = U"Viejo";
  a.screens.createView.empire = 3;
  a.OpenEmpire(true);
  EmpireFrame();
  const int shown = a.screens.empireView.empire;
  PressEmpire(2);
  EXPECT_FALSE(a.screens.empireScreen);
  EXPECT_TRUE(a.screens.createScreen);
  EXPECT_TRUE(a.screens.selectScreen);
  EXPECT_TRUE(a.screens.createView.name.empty());
  EXPECT_EQ(a.screens.createView.empire, 1);
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    ASSERT_EQ(a.network.choices.size(), 1u);
    EXPECT_EQ(a.network.choices[0].empire, shown);
  }
  // Back after the selection's create: the selection again.
  a.screens.createScreen = false;
  a.OpenEmpire(true);
  EmpireFrame();
  PressEmpire(3);
  EXPECT_FALSE(a.screens.empireScreen);
  EXPECT_TRUE(a.screens.selectScreen);
  EXPECT_FALSE(a.screens.loginScreen);
  // Back from the login's empire choice, by a queued key: to the login. The
  // queue is the empire screen's and empties; nothing reaches the selection.
  a.OpenEmpire(false);
  EmpireFrame();
  a.screens.selectKeyQueue = {3, 2};
  EmpireFrame();
  EXPECT_TRUE(a.screens.selectKeyQueue.empty());
  EXPECT_FALSE(a.screens.empireScreen);
  EXPECT_FALSE(a.screens.selectScreen);
  EXPECT_TRUE(a.screens.loginScreen);
  EXPECT_FALSE(a.screens.createScreen);
}

TEST_F(DeleteEmpire, EveryEmpireEntryKeepsItsPlaceInBothLooks) {
  for (bool kit : {false, true}) {
    OpenSelection(kit);
    r6app::Application& a = *app;
    a.OpenEmpire(false);
    EmpireFrame();
    const auto& boxes = a.touchControls.buttons;
    ASSERT_EQ(boxes.size(), 9u) << kit;
    if (kit) {
      const r6m::Box& choose = a.screens.empireButtons.choose;
      const float sx = float(a.gfx.windowWidth) / float(a.gfx.hudWidth);
      const float sy = float(a.gfx.windowHeight) / float(a.gfx.hudHeight);
      EXPECT_EQ(a.touchControls.ButtonAt((choose.x + choose.w / 2) * sx, (choose.y + choose.h / 2) * sy), 2);
      const r6m::Box& third = a.screens.empireButtons.empires[2];
      EXPECT_EQ(a.touchControls.ButtonAt((third.x + 4) * sx, (third.y + 4) * sy), 8);
    } else {
      // Without the classic sprites no control has a place; none moves onto
      // another's number and none is hit.
      for (size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].w <= 0) {
          EXPECT_EQ(boxes[i].h, 0) << i;
        }
      }
      a.touchControls.pointerMode = true;
      EXPECT_EQ(a.touchControls.ButtonAt(0, 0), -1);
    }
    TearDown();
  }
}

class Preview : public r6test::LoginFlow {};

TEST_F(Preview, CreateEmpireOtherOnceAndNeverOverThePatchScreen) {
  const struct {
    const char* value;
    bool create, empire;
  } cases[] = {{"create", true, false}, {"empire", false, true}, {"x", false, false}};
  for (const auto& c : cases) {
    ScopedEnv preview("R6M_PREVIEW", c.value);
    Start("server=First 127.0.0.1 1\nchannel=CH1 2\n");
    r6app::Application& a = *app;
    a.screens.createView.name = U"Viejo";
    a.screens.patchScreen = true;
    a.Frame();
    EXPECT_FALSE(a.screens.previewApplied) << c.value;
    EXPECT_FALSE(a.screens.selectScreen) << c.value;
    a.screens.patchScreen = false;
    a.Frame();
    EXPECT_TRUE(a.screens.previewApplied) << c.value;
    EXPECT_TRUE(a.screens.selectScreen) << c.value;
    EXPECT_FALSE(a.screens.serverScreen) << c.value;
    EXPECT_FALSE(a.screens.loginScreen) << c.value;
    EXPECT_EQ(a.screens.createScreen, c.create) << c.value;
    if (c.create) {
      EXPECT_TRUE(a.screens.createView.name.empty());
    }
    EXPECT_EQ(a.screens.empireScreen, c.empire) << c.value;
    if (c.empire) {
      EXPECT_FALSE(a.screens.empireFromSelection);
    }
    EXPECT_FALSE(a.network.Started()) << c.value;
    EXPECT_TRUE(r6test::Logged(std::string("preview: ") + c.value)) << c.value;
    // Once per run, even back on the login screen.
    a.screens.selectScreen = a.screens.createScreen = a.screens.empireScreen = false;
    a.screens.loginScreen = true;
    a.Frame();
    EXPECT_TRUE(a.screens.loginScreen) << c.value;
    EXPECT_FALSE(a.screens.selectScreen) << c.value;
    TearDown();
  }
}

class Studio : public r6test::LoginFlow {};

TEST_F(Studio, ShopSearchSampleTakesTheComboNumber) {
  const struct {
    const char* combo;
    int32_t value;
  } cases[] = {{nullptr, 0}, {"12", 12}, {" 7 ", 7}, {"-3", -3}, {"x", 0}, {"99999999999", 0}};
  for (const auto& c : cases) {
    ScopedEnv studio("R6M_STUDIO", "0");
    ScopedEnv window("R6M_STUDIO_WINDOW", "shopsearch");
    ScopedEnv combo("R6M_STUDIO_COMBO", c.combo);
    Start("");
    r6app::Application& a = *app;
    ASSERT_TRUE(a.screens.studioMode);
    a.Frame();
    const r6m::ShopSearchView& v = a.screens.shopSearchView;
    EXPECT_TRUE(v.open);
    EXPECT_EQ(v.combo, c.value) << (c.combo ? c.combo : "unset");
    ASSERT_EQ(v.rows.size(), 7u);
    EXPECT_EQ(v.rows[1].name, U"Espada de luna llena+7");
    EXPECT_EQ(v.rows[6].seller, U"Lia");
    EXPECT_TRUE(v.rows[4].flag);
    EXPECT_FALSE(v.rows[5].flag);
    EXPECT_EQ(v.selectedRow, 2);
    EXPECT_EQ(v.pageCount, 3);
    EXPECT_EQ(v.ranges[1], U"75");
    EXPECT_EQ(v.status, U"27 objetos");
    EXPECT_EQ(a.screens.studio.startTime, -1);  // no figure staged
    TearDown();
  }
}

TEST_F(Studio, WithoutARaceModelNoWindowGoesOverThePicture) {
  for (const char* name : {"minimap", "autoskill"}) {
    ScopedEnv studio("R6M_STUDIO", "4321");
    ScopedEnv window("R6M_STUDIO_WINDOW", name);
    Start("");
    r6app::Application& a = *app;
    for (int i = 0; i < 3; ++i) a.Frame();
    EXPECT_FALSE(a.screens.minimapView.open) << name;
    EXPECT_FALSE(a.screens.autoSkillView.open) << name;
    EXPECT_EQ(a.snapshot.mainVid, 0u) << name;
    EXPECT_EQ(a.screens.studio.startTime, -1) << name;
    TearDown();
  }
}

// The real client against the scripted game server: the dialog's code goes out
// zero-filled, each answer becomes the notice, and the empire byte follows.
TEST_F(DeleteEmpire, OnlineRefusedWaitingDeletedThenTheEmpireByte) {
  r6test::ClientRig rig;
  std::vector<uint8_t> wrong, waiting, deleted, empire;
  r6test::ScriptServer auth(*rig.gen, [&](r6test::ServerLink& link) {
    r6test::ServeAuth(link, rig.play, r6test::kClientKey);
  });
  r6test::ScriptServer game(*rig.gen, [&](r6test::ServerLink& link) {
    r6test::PlayState state;
    if (!r6test::ServeGameLogin(link, rig.play, r6test::kClientKey, rig.Characters(), 0, state)) return;
    if (!link.Expect("HEADER_CG_CHARACTER_DELETE", &wrong)) return;
    link.Send("HEADER_GC_PLAYER_DELETE_WRONG_SOCIAL_ID", {{"bType", 1}});
    if (!link.Expect("HEADER_CG_CHARACTER_DELETE", &waiting)) return;
    link.Send("HEADER_GC_PLAYER_DELETE_WRONG_SOCIAL_ID", {{"bType", 4}, {"dwValue", 7199}});
    if (!link.Expect("HEADER_CG_CHARACTER_DELETE", &deleted)) return;
    link.Send("HEADER_GC_PLAYER_DELETE_SUCCESS", {{"account_index", 1}});
    if (!link.Expect("HEADER_CG_EMPIRE", &empire)) return;
    link.WaitClosed(10000);
  });

  Start("server=First 127.0.0.1 1\nchannel=CH1 2\n");
  r6app::Application& a = *app;
  a.screens.serverScreen = false;
  a.screens.selectScreen = true;
  a.network.timeouts = rig.client.timeouts;
  a.network.Start(rig.Config(auth.port(), game.port(), false));
  ASSERT_TRUE(FramesUntil([&] { return a.snapshot.atSelect; })) << a.snapshot.status;
  ASSERT_EQ(a.snapshot.slots.size(), 2u);
  a.screens.selectedSlot = 1;
  a.screens.selectView.page = 1;

  auto send = [&](const std::u32string& digits, const std::u32string& notice) {
    a.OpenDeleteCode();
    for (char32_t c : digits) a.OnDeleteCodeKey(Char(c));
    a.OnDeleteCodeKey(Special(KeyEvent::kEnter));
    EXPECT_EQ(a.screens.selectView.notice, U"Iniciando borrado...");
    EXPECT_TRUE(FramesUntil([&] {
      a.UpdateDeleteCharacter();
      return !a.screens.deleteWaiting;
    })) << a.snapshot.status;
    EXPECT_EQ(a.screens.selectView.notice, notice);
  };
  send(U"1", U"El código de borrado no es correcto.");
  send(U"7654321", U"No puedes borrar el personaje justo después de crearlo. Tiempo de espera: 2 h 0 min");
  EXPECT_EQ(a.screens.selectView.page, 1);
  EXPECT_EQ(a.snapshot.slots.size(), 2u);
  send(U"2468", U"Borrado con éxito.");
  EXPECT_EQ(a.screens.selectView.page, 0);
  ASSERT_EQ(a.snapshot.slots.size(), 1u);
  EXPECT_EQ(a.snapshot.slots[0].name, "Alda");

  a.snapshot.empire = 0;
  a.OpenEmpire(true);
  a.DrawEmpireScreen(0);
  const int chosen = a.screens.empireView.empire;
  a.touchControls.presses = {2};
  a.touchControls.pressRects = {a.touchControls.buttons[2]};
  a.DrawEmpireScreen(0);
  EXPECT_TRUE(a.screens.createScreen);
  ASSERT_TRUE(FramesUntil([&] { return a.snapshot.empire == chosen; }));
  a.network.Stop();
  const auto failures = game.Finish();
  ASSERT_TRUE(failures.empty()) << failures.front();

  const uint8_t header = rig.H("HEADER_CG_CHARACTER_DELETE");
  const auto code = [](const std::vector<uint8_t>& p) { return std::vector<uint8_t>(p.begin() + 2, p.begin() + 10); };
  ASSERT_GE(wrong.size(), 10u);
  ASSERT_GE(waiting.size(), 10u);
  ASSERT_GE(deleted.size(), 10u);
  EXPECT_EQ(wrong[0], header);
  EXPECT_EQ(wrong[1], 1);
  EXPECT_EQ(code(wrong), (std::vector<uint8_t>{'1', 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(code(waiting), (std::vector<uint8_t>{'7', '6', '5', '4', '3', '2', '1', 0}));
  EXPECT_EQ(code(deleted), (std::vector<uint8_t>{'2', '4', '6', '8', 0, 0, 0, 0}));
  EXPECT_EQ(empire, (std::vector<uint8_t>{rig.H("HEADER_CG_EMPIRE"), uint8_t(chosen)}));
  // The codes never reach the log.
  EXPECT_FALSE(r6test::Logged("7654321")) << r6test::LogDump();
  EXPECT_FALSE(r6test::Logged("2468")) << r6test::LogDump();
}

}  // namespace
