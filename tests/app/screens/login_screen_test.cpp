// The login screen's keys, presses, notices and saved logins, its kit look,
// and the loading screen's progress and transitions: the flows through an
// application on the recording renderer, the rest on the screens' record.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/files/asset_reader.h"
#include "app/files/saved_logins.h"
#include "app/files/settings.h"
#include "app/screens/loading_screen.h"
#include "app/screens/login_screen.h"
#include "app/screens/screens.h"
#include "base/credential_store.h"
#include "base/input_events.h"
#include "base/local_file.h"
#include "net/client/net_config.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/item_descriptions.h"
#include "ui/tables/skill_text.h"
#include "tests/app/screens/login_flow_fixture.h"
#include "tests/app/hud/window_rig.h"
#include "tests/app/screens/screen_draw_fixture.h"
#include "tests/support/memory_credential_store.h"
#include "app/hud/hud_state.h"
#include "app/hud/window_context.h"

namespace {

using r6m::KeyEvent;

using r6test::Char;
using r6test::Special;

class LoginScreen : public r6test::LoginFlow {
 protected:
  void SetUp() override { r6m::gCredentialStore = &store; }
  void TearDown() override {
    LoginFlow::TearDown();
    r6m::gCredentialStore = nullptr;
  }
  void Open(bool kit = true) {
    Start("server=First 127.0.0.1 1\nchannel=CH1 2\n", kit);
    app->screens.serverScreen = false;
    app->screens.loginScreen = true;
    app->Frame();
  }
  // The screen's frame at `at` seconds of the frame clock.
  void DrawLoginScreen(double at) {
    r6m::DrawLoginScreen(app->screens, app->Context(r6app::kViewScreen, at), app->netConfig,
                           app->settingsPath);
  }
  // The index of a drawn box in this frame's control list.
  size_t IndexOf(const r6m::Box& box) {
    const auto& buttons = app->hudState.touchControls.buttons;
    for (size_t i = 0; i < buttons.size(); ++i) {
      if (buttons[i].x == box.x && buttons[i].y == box.y && buttons[i].w == box.w) return i;
    }
    ADD_FAILURE() << "box not registered";
    return buttons.size();
  }
  std::string AccountsFile() {
    std::string text;
    r6m::ReadSmallFile(app->screens.accountsPath, text);
    return text;
  }
  r6m::MemoryCredentialStore store;
};

// The screens' functions on their record alone, on a window context with
// sinks for the lines sent and the requests made; no network client.
class LoginAlone : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    r6test::ClearRecentLog();
  }
  bool OnLoginKey(const KeyEvent& event) { return r6m::OnLoginKey(screens, Context(), config, event); }
  bool UpdateLoading(double at) {
    now = at;
    return r6m::UpdateLoading(screens, Context(), config, false);
  }
  size_t Requested(const std::string& name) const {
    return size_t(std::count_if(requests.begin(), requests.end(),
                                [&](const r6m::WindowRequest& r) { return r.name == name; }));
  }

  r6m::Screens screens;
  r6m::NetConfig config;
};

TEST_F(LoginAlone, KeysEditTheFocusedField) {
  EXPECT_FALSE(OnLoginKey(Char(U'a')));  // no focus: not taken
  screens.loginView.focus = 0;
  struct Case {
    const char* what;
    KeyEvent key;
    std::u32string user;
    int focus;
  } cases[] = {
      {"a letter", Char(U'a'), U"a", 0},
      {"space is never taken", Char(U' '), U"a", 0},
      {"a control code", Char(U'\x07'), U"a", 0},
      {"code 255", Char(U'\u00FF'), U"a\u00FF", 0},
      {"beyond 255", Char(U'\u0100'), U"a\u00FF", 0},
      {"key up", Special(KeyEvent::kBackspace, false), U"a\u00FF", 0},
      {"backspace", Special(KeyEvent::kBackspace), U"a", 0},
      {"backspace", Special(KeyEvent::kBackspace), U"", 0},
      {"backspace on empty", Special(KeyEvent::kBackspace), U"", 0},
      {"tab moves to the password", Special(KeyEvent::kTab), U"", 1},
      {"escape drops the focus", Special(KeyEvent::kEscape), U"", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(OnLoginKey(c.key));
    EXPECT_EQ(screens.loginView.user, c.user);
    EXPECT_EQ(screens.loginView.focus, c.focus);
  }
  screens.loginView.focus = 0;
  for (int i = 0; i < 31; ++i) OnLoginKey(Char(U'x'));
  EXPECT_EQ(screens.loginView.user.size(), 30u);  // the 31st is not taken
  // Enter in the password field with an empty password: the notice, nothing sent.
  screens.loginView.focus = 1;
  EXPECT_TRUE(OnLoginKey(Special(KeyEvent::kEnter)));
  EXPECT_EQ(screens.loginView.error, U"Escribe tu usuario y contraseña");
  EXPECT_FALSE(screens.loginView.busy);
  // The notice takes only Enter and Escape; a letter still edits.
  EXPECT_TRUE(OnLoginKey(Char(U'p')));
  EXPECT_EQ(screens.loginView.password, U"p");
  EXPECT_TRUE(OnLoginKey(Special(KeyEvent::kEscape, false)));
  EXPECT_FALSE(screens.loginView.error.empty());  // key-up is taken but changes nothing
  EXPECT_TRUE(OnLoginKey(Special(KeyEvent::kEscape)));
  EXPECT_TRUE(screens.loginView.error.empty());
}

TEST_F(LoginAlone, RefusalTextsLastMatchingRowWinsAndDisconnectedOverrides) {
  const std::u32string kNoProfile = U"No se pudieron cargar los datos de conexión.";
  const std::pair<const char*, std::u32string> cases[] = {
      {"login failed: WRONGPWD", U"Nombre de cuenta o contraseña incorrectos"},
      {"login failed: NOID", U"Nombre de cuenta o contraseña incorrectos"},
      {"login failed: WRONGCRD", U"Nombre de cuenta o contraseña incorrectos"},
      {"login failed: ALREADY", U"Tu cuenta ya está conectada."},
      {"login failed: FULL", U"No puedes conectar porque hay demasiados jugadores conectados."},
      {"login failed: BLOCK", U"Tu cuenta está baneada."},
      {"login failed: SHUTDOWN", U"Este servidor aún no está abierto."},
      {"login failed: NOTAVAIL", U"Tu cuenta no puede ser usada."},
      {"login failed: BESAMEKEY", U"Alguien se ha conectado con tu cuenta."},
      {"login failed: BLOCK then ALREADY", U"Tu cuenta está baneada."},
      {"login failed: odd", U"No te puedes registrar por razones desconocidas."},
      {"disconnected: FULL", U"Se perdió la conexión con el servidor"},
      {"profile: cannot read /d/profile/protocol.txt", kNoProfile},
      {"profile: protocol.txt line 2 is malformed", kNoProfile},
  };
  for (const auto& [status, notice] : cases) {
    SCOPED_TRACE(status);
    screens.selectScreen = true;
    screens.loginView.busy = true;
    r6m::LoginFailed(screens, Context(), status);
    EXPECT_EQ(screens.loginView.error, notice);
    EXPECT_TRUE(screens.loginScreen);
    EXPECT_FALSE(screens.selectScreen);
    EXPECT_FALSE(screens.loginView.busy);
  }
}

// While a login runs Escape gives it up; its key-up and the other keys change nothing.
TEST_F(LoginAlone, EscapeGivesUpARunningLogin) {
  r6m::LoginView& v = screens.loginView;
  v.busy = true;
  v.status = U"Estás siendo conectado al servidor...";
  screens.loginPhaseTime = 3;
  EXPECT_FALSE(OnLoginKey(Char(U'a')));  // no field has the focus while busy
  EXPECT_TRUE(OnLoginKey(Special(KeyEvent::kEscape, false)));
  EXPECT_TRUE(v.busy);
  EXPECT_TRUE(OnLoginKey(Special(KeyEvent::kEscape)));
  EXPECT_FALSE(v.busy);
  EXPECT_TRUE(v.status.empty());
  EXPECT_TRUE(v.error.empty()) << "giving up is no failure";
  EXPECT_EQ(screens.loginPhaseTime, -1);
  EXPECT_TRUE(r6test::Logged("login: given up by the player"));
  // Idle again: Escape without a focus or a notice is not the screen's.
  EXPECT_FALSE(OnLoginKey(Special(KeyEvent::kEscape)));
}

// Descriptions are read in the asset language on first use; a language
// switch must drop them so the next one asked for comes in the new language:
// the item descriptions and the skill texts alike.
TEST_F(LoginAlone, SwitchingTheLanguageReadsTheDescriptionsAgain) {
  platform.packed["text/item_desc.txt"] = "19\tEspada corta\tDe hierro\n";
  platform.packed["locale/en/text/item_desc.txt"] = "19\tShort sword\tOf iron\n";
  platform.packed["ui/skill_desc.txt"] = "3\tGolpe\tGolpe M\tGolpe G\tUn golpe\n";
  platform.packed["locale/en/ui/skill_desc.txt"] = "3\tStrike\tStrike M\tStrike G\tA blow\n";
  r6m::Platform* files = &platform;
  const auto read = [files](const std::string& path) { return r6app::ReadAsset(files, path); };
  tables.itemDescriptions.load = read;
  tables.skillTexts.load = read;
  const struct {
    int language;
    std::u32string item, skill;
  } steps[] = {{0, U"Espada corta", U"Golpe"}, {1, U"Short sword", U"Strike"},
               {0, U"Espada corta", U"Golpe"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.language);
    r6m::ApplyLanguage(screens, Context(), step.language);
    EXPECT_EQ(r6m::ItemDescription(tables.itemDescriptions, 19).first, step.item);
    const r6m::SkillText* skill = r6m::FindSkillText(tables.skillTexts, 3);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->titles[0], step.skill);
  }
}

TEST_F(LoginScreen, UnderANoticeOnlyItsOkIsAControl) {
  Open();
  app->screens.loginView.error = U"Escribe tu usuario y contraseña";
  app->Frame();
  ASSERT_EQ(app->hudState.touchControls.buttons.size(), 1u);
  EXPECT_GT(app->screens.loginButtons.connect.w, 0);
  Press(0);
  EXPECT_TRUE(app->screens.loginView.error.empty());
  app->Frame();
  EXPECT_GT(app->hudState.touchControls.buttons.size(), 10u);
}

TEST_F(LoginScreen, WholeScreenTapDropsTheFocusOnlyWhileFocused) {
  Open();
  const size_t without = app->hudState.touchControls.buttons.size();
  Press(IndexOf(app->screens.loginButtons.user));
  EXPECT_EQ(app->screens.loginView.focus, 0);
  app->Frame();
  ASSERT_EQ(app->hudState.touchControls.buttons.size(), without + 1);
  Press(without);  // the whole screen, last in the list
  EXPECT_EQ(app->screens.loginView.focus, -1);
  app->Frame();
  EXPECT_EQ(app->hudState.touchControls.buttons.size(), without);
}

TEST_F(LoginScreen, SavedLoginsSaveReplaceRemoveAndPick) {
  Open();
  r6app::Application& a = *app;
  // An empty slot with empty fields: the notice, nothing saved.
  Press(IndexOf(a.screens.loginButtons.pick[0]));
  EXPECT_EQ(a.screens.loginView.error, U"Escribe tu ID y contraseña para guardar la cuenta.");
  a.screens.loginView.error.clear();
  for (const char* user : {"ana", "bob", "cid"}) {
    a.screens.loginView.user = r6m::DecodeCp1252(user);
    a.screens.loginView.password = U"pw-" + r6m::DecodeCp1252(user);
    a.Frame();
    Press(IndexOf(a.screens.loginButtons.pick[4]));
  }
  EXPECT_EQ(AccountsFile(), "ana\t\nbob\t\ncid\t\n");
  EXPECT_EQ(store.secrets["bob"], "pw-bob");
  // The same user again replaces its password in place.
  a.screens.loginView.user = U"bob";
  a.screens.loginView.password = U"new";
  a.Frame();
  Press(IndexOf(a.screens.loginButtons.pick[4]));
  EXPECT_EQ(AccountsFile(), "ana\t\nbob\t\ncid\t\n");
  EXPECT_EQ(store.secrets["bob"], "new");
  // Removing the middle one leaves the first and the former third; its secret goes.
  Press(IndexOf(a.screens.loginButtons.remove[1]));
  EXPECT_EQ(AccountsFile(), "ana\t\ncid\t\n");
  EXPECT_EQ(store.secrets.count("bob"), 0u);
  a.Frame();
  EXPECT_EQ(a.screens.loginButtons.remove[2].w, 0);  // an empty slot has no remove box
  // A sixth user is not saved, but the file is rewritten.
  for (const char* user : {"dan", "eve", "fay"}) r6m::SaveAccount(a.screens, user, "x");
  EXPECT_EQ(AccountsFile(), "ana\t\ncid\t\ndan\t\neve\t\nfay\t\n");
  std::remove(a.screens.accountsPath.c_str());
  r6m::SaveAccount(a.screens, "gus", "x");
  EXPECT_EQ(AccountsFile(), "ana\t\ncid\t\ndan\t\neve\t\nfay\t\n");
  EXPECT_EQ(store.secrets.count("gus"), 0u);
  // Without a reachable store only the name is kept; picking it asks for the password.
  store.reachable = false;
  std::remove(a.screens.accountsPath.c_str());
  a.screens.savedLogins.clear();
  r6m::SaveAccount(a.screens, "hal", "secret-hal");
  EXPECT_EQ(AccountsFile(), "hal\t\n");
  a.screens.loginView.user.clear();
  a.Frame();
  Press(IndexOf(a.screens.loginButtons.pick[0]));
  EXPECT_EQ(a.screens.loginView.user, U"hal");
  EXPECT_TRUE(a.screens.loginView.password.empty());
  EXPECT_EQ(a.screens.loginView.focus, 1);
  EXPECT_FALSE(a.screens.loginView.busy);
  EXPECT_FALSE(r6test::Logged("secret-hal"));
}

TEST_F(LoginScreen, FollowingTheLoginPhaseTextAfterHalfASecondAndSelection) {
  Open();
  r6app::Application& a = *app;
  a.screens.loginView.user = U"ana";
  a.screens.loginView.password = U"pw";
  r6m::SubmitLogin(a.screens, ScreenContext(), a.netConfig);
  a.network.Stop();  // the test plays the client's part through the snapshot
  ASSERT_TRUE(a.screens.loginView.busy);
  EXPECT_EQ(a.screens.loginView.status, U"Estás siendo conectado al servidor...");
  a.snapshot.status = "phase login";
  DrawLoginScreen(10.0);
  EXPECT_EQ(a.screens.loginView.status, U"Has sido conectado al servidor.");
  DrawLoginScreen(10.5);
  EXPECT_EQ(a.screens.loginView.status, U"Has sido conectado al servidor.");
  DrawLoginScreen(10.51);
  EXPECT_EQ(a.screens.loginView.status, U"Registro en curso...");
  // Presses while busy are dropped, not deferred.
  a.hudState.touchControls.presses = {0};
  a.hudState.touchControls.pressRects = {a.hudState.touchControls.buttons[0]};
  DrawLoginScreen(10.6);
  EXPECT_TRUE(a.hudState.touchControls.presses.empty());
  EXPECT_TRUE(a.screens.loginView.busy);
  a.snapshot.atSelect = true;
  a.snapshot.empire = 0;
  DrawLoginScreen(10.7);
  EXPECT_FALSE(a.screens.loginView.busy);
  EXPECT_FALSE(a.screens.loginScreen);
  EXPECT_TRUE(a.screens.selectScreen);
  EXPECT_TRUE(a.screens.empireScreen);  // an account without an empire chooses one first
}

TEST_F(LoginScreen, ClassicLookWithoutTheKitPanel) {
  Open(false);
  // The classic look: no quit button; the fields are there.
  EXPECT_EQ(app->screens.loginButtons.quit.w, 0);
  EXPECT_GT(app->screens.loginButtons.user.w, 0);
  EXPECT_EQ(app->screens.loginButtons.languages.size(), 8u);
}

class LoginDraw : public r6test::ScreenDraw {};

TEST_F(LoginDraw, KitBoxesAtTheDesignSizeAndDesktopPointZero) {
  AddPicture("ui/hud/login_panel.png");
  struct Case {
    uint32_t w, h;
    float desktop;
    float k;  // desktop screens fit both sides, touch screens the height
  } cases[] = {
      {874, 402, 1, 1},
      {1920, 1080, 1, 1920.0f / 874},
      {1920, 1080, 0, 1080.0f / 402},
      {1280, 402, 1, 1},
  };
  for (const Case& c : cases) {
    const float ox = (float(c.w) / c.k - 874) / 2;
    const float oy = std::max((float(c.h) / c.k - 402) / 2, 0.0f);
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " " + std::to_string(c.desktop));
    Create(float(c.h), c.desktop);
    r6m::LoginButtons b;
    r6m::DrawLogin(hud, r6app::kViewScreen, shaders, float(c.w), float(c.h), r6m::ScreenImage(),
                   r6m::LoginView(), 0, b);
    EndFrame();
    EXPECT_NEAR(b.user.x, (ox + 163) * c.k, 0.01);
    EXPECT_NEAR(b.user.y, (oy + 110) * c.k, 0.01);
    EXPECT_NEAR(b.user.w, 292 * c.k, 0.01);
    EXPECT_NEAR(b.connect.x, (ox + 291) * c.k, 0.01);
    EXPECT_NEAR(b.pick[4].y, (oy + 50 + 44 + 41 * 4) * c.k, 0.01);
    EXPECT_NEAR(b.server.y, (oy + 316) * c.k, 0.01);
  }
}

TEST(LoadingScreen, LoadingProgressWordsInTableOrder) {
  r6m::NetworkClient::Snapshot snapshot;
  const std::pair<const char*, float> cases[] = {
      {"", 0.05f}, {"channel 2", 0.45f}, {"select after channel", 0.60f},
      {"auth sent", 0.10f}, {"connected", 0.20f}, {"enter game", 0.75f}, {"no word", 0.05f},
  };
  for (const auto& [status, fraction] : cases) {
    snapshot.status = status;
    EXPECT_FLOAT_EQ(r6m::LoadingProgress(snapshot), fraction) << status;
  }
  snapshot.inGame = true;
  EXPECT_FLOAT_EQ(r6m::LoadingProgress(snapshot), 0.9f);
}

TEST_F(LoginAlone, LoadingTransitions) {
  screens.loginScreen = false;
  // Not in the game, no failure: the loading screen shows.
  snapshot.status = "auth";
  EXPECT_TRUE(UpdateLoading(20));
  EXPECT_DOUBLE_EQ(screens.loadingSince, 20);
  EXPECT_EQ(Requested("CloseChat"), 1u) << "the typing line closes as loading begins";
  // In the game, the terrain could not be loaded: the world shows.
  snapshot.inGame = true;
  snapshot.mainVid = 7;
  screens.terrainFailed = true;
  EXPECT_FALSE(UpdateLoading(21));
  EXPECT_DOUBLE_EQ(screens.loadingSince, -1);
  EXPECT_EQ(screens.announcedVid, 7u);
  EXPECT_TRUE(screens.wasInGame);
  // A change of map with the same main character: announced once.
  EXPECT_FALSE(UpdateLoading(22));
  EXPECT_EQ(screens.announcedVid, 7u);
  EXPECT_EQ(sent, std::vector<std::string>{"/mobile_client pc"});
  EXPECT_EQ(Requested("ClearItemLooks"), 1u);
  // Back to the character selection, whether or not a frame out of the game
  // came between, and in again with the same identifier: a map entered anew,
  // announced again.
  r6m::OpenSelect(screens, Context());
  screens.selectScreen = false;
  EXPECT_FALSE(UpdateLoading(22.5));
  EXPECT_EQ(sent, (std::vector<std::string>{"/mobile_client pc", "/mobile_client pc"}));
  // A requested logout ends on the login screen without a notice.
  screens.logging_out = true;
  snapshot.inGame = false;
  snapshot.status = "disconnected: closed";
  r6m::PushChat(chatLog, {23, r6m::ChatText()}, 0, {}, -1);
  ASSERT_EQ(chatLog.lines.size(), 1u);
  EXPECT_TRUE(UpdateLoading(23));
  EXPECT_TRUE(chatLog.lines.empty() && chatLog.records.empty()) << "the chat of the stay goes";
  EXPECT_GE(Requested("ClearChat"), 1u) << "and so do its bubbles and lines over the scene";
  EXPECT_EQ(chatLog.serial, 1u) << "the line numbers go on";
  EXPECT_TRUE(screens.loginScreen);
  EXPECT_TRUE(screens.loginView.error.empty());
  EXPECT_FALSE(r6test::Logged("connection lost in the game"));
  // A loss after entering: the report line, then the notice.
  screens.loginScreen = false;
  screens.wasInGame = true;
  EXPECT_TRUE(UpdateLoading(24));
  EXPECT_TRUE(r6test::Logged("connection lost in the game: disconnected: closed"));
  EXPECT_EQ(screens.loginView.error, U"Se perdió la conexión con el servidor");
  EXPECT_FALSE(screens.wasInGame);
  // A profile that did not load ends an automatic login the same way.
  screens.loginScreen = false;
  snapshot.status = "profile: cannot read /d/profile/protocol.txt";
  EXPECT_TRUE(UpdateLoading(25));
  EXPECT_TRUE(screens.loginScreen);
  EXPECT_EQ(screens.loginView.error, U"No se pudieron cargar los datos de conexión.");
}

}  // namespace
