// The login screen driving the real network client against scripted servers on
// 127.0.0.1: selection on the first listed slot, the server's refusal words as notices,
// a connection cut at each step of the login, a profile that does not load, presses
// while the login runs, and the ways out of a login the server never answers.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "app/hud/hud_state.h"
#include "app/screens/screens.h"
#include "app/world/world_frame.h"
#include "tests/app/screens/login_flow_fixture.h"
#include "tests/net/support/login_play.h"
#include "tests/net/support/net_fixture.h"
#include "tests/net/support/script_server.h"
#include "tests/support/silent_server.h"
#include "tests/support/temp_dir.h"

namespace {

using r6test::PlayCharacter;
using r6test::PlayState;
using r6test::ScriptServer;
using r6test::ServerLink;

constexpr uint32_t kLoginKey = 0x5eed1234;
const std::u32string kUnknown = U"No te puedes registrar por razones desconocidas.";
const std::u32string kNoProfile = U"No se pudieron cargar los datos de conexión.";

class LoginNetwork : public r6test::LoginFlow {
 protected:
  void SetUp() override {
    r6test::ProfileOptions options;
    options.legacyTea = legacyTea;
    options.seed = 23;
    generated = std::make_unique<r6test::GeneratedProfile>(options);
    const std::string folder = world.dir.path() + "/profile";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(generated->WriteTo(folder));
  }

  // The login screen of a program configured for `auth` and `game`, with the account typed.
  void Open(uint16_t authPort, uint16_t gamePort) {
    Start("server=First 127.0.0.1 " + std::to_string(authPort) + "\nchannel=CH1 " + std::to_string(gamePort) + "\n");
    app->network.timeouts = {8000, 8000, 8000, 8000, 8000};  // far above any cut
    app->screens.serverScreen = false;
    app->screens.loginScreen = true;
    app->screens.loginView.user = U"tester";
    app->screens.loginView.password = U"pw-7f3k";
    app->Frame();
  }
  void Connect() {
    Press(IndexOf(app->screens.loginButtons.connect));
    ASSERT_TRUE(app->screens.loginView.busy);
  }
  size_t IndexOf(const r6m::Box& box) {
    const auto& buttons = app->hudState.touchControls.buttons;
    for (size_t i = 0; i < buttons.size(); ++i) {
      if (buttons[i].x == box.x && buttons[i].y == box.y && buttons[i].w == box.w) return i;
    }
    ADD_FAILURE() << "box not registered";
    return buttons.size();
  }
  bool LoginEnds() {
    return FramesUntil([&] { return !app->screens.loginView.busy; });
  }
  std::string ProfileFolder() const { return world.dir.path() + "/profile"; }

  // An authentication server that answers with `refusal`, or accepts when it is empty.
  ScriptServer::Script Auth(const std::string& refusal = {}) {
    return [this, refusal](ServerLink& link) {
      PlayState state;
      std::string user, password;
      if (!r6test::OpenConnection(link, play, generated->Const("PHASE_AUTH"), state) ||
          !r6test::ReadAuthLogin(link, user, password, state))
        return;
      {
        std::lock_guard<std::mutex> lock(seenMutex);
        seen = user + "/" + password;
      }
      if (!refusal.empty()) {
        link.Send("HEADER_GC_LOGIN_FAILURE", {{"szStatus", refusal}});
      } else {
        link.Send("HEADER_GC_AUTH_SUCCESS", {{"dwLoginKey", int64_t(kLoginKey)}, {"bResult", 1}});
      }
      link.WaitClosed();
    };
  }
  // A game core that lists `list` and keeps the selection open.
  ScriptServer::Script Core(std::vector<PlayCharacter> list) {
    return [this, list](ServerLink& link) {
      PlayState state;
      if (r6test::ServeGameLogin(link, play, kLoginKey, list, 1, state)) link.WaitClosed(10000);
    };
  }

  int legacyTea = 1;
  void PressesWhileHeld();
  std::unique_ptr<r6test::GeneratedProfile> generated;
  r6test::Play play;
  std::mutex seenMutex;
  std::string seen;
};

TEST_F(LoginNetwork, ListedCharactersOpenSelectionOnTheFirstListedSlot) {
  // Slots 0 and 2 are empty: the stage turns to slot 1.
  ScriptServer auth(*generated, Auth());
  ScriptServer game(*generated, Core({{101, "Brun", 2, 30, 0, 0, "", 1}, {102, "Cora", 1, 9, 0, 0, "", 3}}));
  Open(auth.port(), game.port());
  Connect();
  ASSERT_TRUE(LoginEnds());
  EXPECT_TRUE(app->screens.selectScreen);
  EXPECT_FALSE(app->screens.loginScreen);
  EXPECT_FALSE(app->screens.empireScreen);
  EXPECT_TRUE(app->screens.loginView.error.empty());
  EXPECT_EQ(app->screens.selectedSlot, 1);
  ASSERT_EQ(app->snapshot.slots.size(), 2u);
  EXPECT_EQ(app->snapshot.empire, 1);
  {
    std::lock_guard<std::mutex> lock(seenMutex);
    EXPECT_EQ(seen, "tester/pw-7f3k");
  }
  app->network.Stop();
  EXPECT_TRUE(auth.Finish().empty());
  EXPECT_TRUE(game.Finish().empty());
}

TEST_F(LoginNetwork, RefusalWordsOfTheServerBecomeNotices) {
  const std::pair<const char*, std::u32string> cases[] = {
      {"WRONGPWD", U"Nombre de cuenta o contraseña incorrectos"},
      {"ALREADY", U"Tu cuenta ya está conectada."},
      {"FULL", U"No puedes conectar porque hay demasiados jugadores conectados."},
      {"BESAMEKEY", U"Alguien se ha conectado con tu cuenta."},
      {"ODD", kUnknown},
  };
  ScriptServer game(*generated, Core({}));
  bool opened = false;
  for (const auto& [word, notice] : cases) {
    SCOPED_TRACE(word);
    ScriptServer auth(*generated, Auth(word));
    if (!opened) {
      Open(auth.port(), game.port());
      opened = true;
    }
    app->netConfig.auth_port = auth.port();
    Connect();
    ASSERT_TRUE(LoginEnds());
    // The frame that ends the login draws the notice; its OK is the only control.
    EXPECT_EQ(app->hudState.touchControls.buttons.size(), 1u);
    EXPECT_EQ(app->screens.loginView.error, notice);
    EXPECT_TRUE(app->screens.loginScreen);
    EXPECT_FALSE(app->screens.selectScreen);
    EXPECT_TRUE(r6test::Logged(std::string("login: login failed: auth server refused: ") + word));
    EXPECT_FALSE(r6test::Logged("login failed: login failed"));  // the reason is said once
    EXPECT_FALSE(r6test::Logged("pw-7f3k"));
    EXPECT_TRUE(auth.Finish().empty());
    app->screens.loginView.error.clear();
    app->Frame();
  }
  EXPECT_EQ(game.accepted(), 0);
}

// The server closes the connection after each step of the login in turn: every cut ends
// on the login screen with a notice, soon, never after a time-out.
TEST_F(LoginNetwork, ACutAtEachStepEndsOnTheLoginScreen) {
  for (int step = 0; step < 5; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    ScriptServer auth(*generated, [&](ServerLink& link) {
      PlayState state;
      if (step == 0) return;
      if (!r6test::OpenConnection(link, play, generated->Const("PHASE_AUTH"), state)) return;
      std::string user, password;
      if (step == 1 || !r6test::ReadAuthLogin(link, user, password, state)) return;
      link.Send("HEADER_GC_AUTH_SUCCESS", {{"dwLoginKey", int64_t(kLoginKey)}, {"bResult", 1}});
      link.WaitClosed();
    });
    ScriptServer game(*generated, [&](ServerLink& link) {
      PlayState state;
      if (step == 2) return;
      if (!r6test::OpenConnection(link, play, generated->Const("PHASE_LOGIN"), state)) return;
      if (step == 3) return;
      link.Expect("HEADER_CG_LOGIN2");
    });
    if (step == 0) {
      Open(auth.port(), game.port());
    } else {
      app->screens.loginScreen = true;
      app->netConfig.auth_port = auth.port();
      app->netConfig.game_port = game.port();
      app->Frame();
    }
    const auto start = std::chrono::steady_clock::now();
    Connect();
    ASSERT_TRUE(LoginEnds());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(4000));
    EXPECT_TRUE(app->screens.loginScreen);
    EXPECT_FALSE(app->screens.selectScreen);
    EXPECT_EQ(app->screens.loginView.error, kUnknown);
    EXPECT_TRUE(r6test::Logged("login: login failed: "));
    app->screens.loginView.error.clear();
  }
}

// A profile never seeded, missing a file, or damaged: the press ends in its notice at once,
// the log names the file and what is wrong with it, and no server is asked.
TEST_F(LoginNetwork, AProfileThatDoesNotLoadEndsTheLoginAtOnce) {
  namespace fs = std::filesystem;
  const std::string folder = ProfileFolder();
  const struct Case {
    const char* what;
    std::function<void()> damage;
    std::string logged;
  } cases[] = {
      {"never seeded", [&] { fs::remove_all(folder); },
       "login: profile: cannot read " + folder + "/protocol.txt"},
      {"no sequence table", [&] { fs::remove(folder + "/sequence.bin"); },
       "login: profile: cannot read " + folder + "/sequence.bin"},
      {"an empty sequence table",
       [&] { ASSERT_TRUE(r6test::WriteWholeFile(folder + "/sequence.bin", "")); },
       "login: profile: cannot read " + folder + "/sequence.bin"},
      {"a protocol cut short",
       [&] { ASSERT_TRUE(r6test::WriteWholeFile(folder + "/protocol.txt", "const A 1\ngc 7")); },
       "login: profile: protocol.txt line 2 is malformed"},
  };
  ScriptServer auth(*generated, Auth());
  ScriptServer game(*generated, Core({}));
  Open(auth.port(), game.port());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::create_directories(folder);
    ASSERT_TRUE(generated->WriteTo(folder));
    c.damage();
    r6test::ClearRecentLog();
    const auto start = std::chrono::steady_clock::now();
    Connect();
    ASSERT_TRUE(FramesUntil([&] { return !app->screens.loginView.error.empty(); }, 0.01, 1));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(app->screens.loginView.error, kNoProfile);
    EXPECT_FALSE(app->screens.loginView.busy);
    EXPECT_TRUE(r6test::Logged(c.logged)) << r6test::LogDump();
    // The notice closes with its OK, its only control; the form is there again.
    ASSERT_EQ(app->hudState.touchControls.buttons.size(), 1u);
    Press(0);
    EXPECT_TRUE(app->screens.loginView.error.empty());
    app->Frame();
    EXPECT_GT(app->hudState.touchControls.buttons.size(), 10u);
  }
  EXPECT_EQ(auth.accepted(), 0);
  EXPECT_EQ(game.accepted(), 0);
}

// A server that takes the connection and never answers: "Salir" asks the program to quit
// and Escape gives the login up at once, back to an idle form, with no notice and no
// time-out waited for; the next login starts afresh.
TEST_F(LoginNetwork, EscapeAndSalirStayLiveWhileTheServerNeverAnswers) {
  r6test::SilentServer silent;
  ASSERT_GT(silent.port, 0);
  Open(uint16_t(silent.port), uint16_t(silent.port));
  const size_t serverIndex = IndexOf(app->screens.loginButtons.server);
  const size_t quitIndex = IndexOf(app->screens.loginButtons.quit);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    r6test::ClearRecentLog();
    Connect();
    // The client is connected and waits for the server's first word.
    ASSERT_TRUE(FramesUntil([&] { return r6test::Logged("network: connected to "); }))
        << r6test::LogDump();
    ASSERT_TRUE(app->screens.loginView.busy);
    // The server button stays dropped; "Salir" is live.
    app->hudState.touchControls.presses = {int32_t(serverIndex), int32_t(quitIndex)};
    app->hudState.touchControls.pressRects = {app->hudState.touchControls.buttons[serverIndex],
                                              app->hudState.touchControls.buttons[quitIndex]};
    app->Frame();
    EXPECT_EQ(world.platform.quits, round + 1);
    EXPECT_TRUE(app->screens.loginScreen);
    EXPECT_FALSE(app->screens.serverScreen);
    EXPECT_TRUE(app->screens.loginView.busy);
    EXPECT_TRUE(app->OnKey(r6test::Special(r6m::KeyEvent::kEscape, false)));
    EXPECT_TRUE(app->screens.loginView.busy) << "a key-up gives nothing up";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(app->OnKey(r6test::Special(r6m::KeyEvent::kEscape)));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_FALSE(app->screens.loginView.busy);
    EXPECT_FALSE(app->network.Started());
    EXPECT_TRUE(r6test::Logged("login: given up by the player"));
    app->Frame();
    EXPECT_TRUE(app->screens.loginScreen);
    EXPECT_TRUE(app->screens.loginView.error.empty());
    EXPECT_GT(app->hudState.touchControls.buttons.size(), 10u);
    EXPECT_FALSE(r6test::Logged("login failed"));
  }
}

// While the server holds the answer, presses are dropped and the progress text follows
// the phases by the screen's clock; the held login then still reaches selection.
void LoginNetwork::PressesWhileHeld() {
  std::atomic<bool> answer{false};
  ScriptServer auth(*generated, [&](ServerLink& link) {
    PlayState state;
    std::string user, password;
    if (!r6test::OpenConnection(link, play, generated->Const("PHASE_AUTH"), state) ||
        !r6test::ReadAuthLogin(link, user, password, state))
      return;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!answer.load() && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    link.Send("HEADER_GC_AUTH_SUCCESS", {{"dwLoginKey", int64_t(kLoginKey)}, {"bResult", 1}});
    link.WaitClosed();
  });
  ScriptServer game(*generated, Core({{101, "Alda", 0, 12, 0, 0, "", 0}}));
  Open(auth.port(), game.port());
  const size_t serverIndex = IndexOf(app->screens.loginButtons.server);
  Connect();
  EXPECT_EQ(app->screens.loginView.status, U"Estás siendo conectado al servidor...");
  ASSERT_TRUE(FramesUntil([&] { return app->screens.loginView.status == U"Has sido conectado al servidor."; }, 0.01));
  const double phaseAt = now;
  ASSERT_TRUE(FramesUntil([&] { return app->screens.loginView.status == U"Registro en curso..."; }, 0.01));
  EXPECT_GT(now - phaseAt, 0.5);
  EXPECT_LT(now - phaseAt, 0.52);
  // The server button and a second connect: dropped, not kept for later.
  const size_t connectIndex = IndexOf(app->screens.loginButtons.connect);
  app->hudState.touchControls.presses = {int32_t(serverIndex), int32_t(connectIndex)};
  app->hudState.touchControls.pressRects = {app->hudState.touchControls.buttons[serverIndex], app->hudState.touchControls.buttons[connectIndex]};
  app->Frame();
  EXPECT_TRUE(app->hudState.touchControls.presses.empty());
  EXPECT_TRUE(app->screens.loginScreen);
  EXPECT_FALSE(app->screens.serverScreen);
  answer = true;
  ASSERT_TRUE(LoginEnds());
  EXPECT_TRUE(app->screens.selectScreen);
  EXPECT_FALSE(app->screens.serverScreen);
  EXPECT_EQ(auth.accepted(), 1);
  EXPECT_EQ(game.accepted(), 1);
  app->network.Stop();
}

// The program starts with an automatic login while the server is down. The refusal shows
// on the login screen with the configured account in its field; once the server is up,
// the login the player submits stops at selection, and the character entered is the one
// the player picks, not the configured one.
TEST_F(LoginNetwork, AManualLoginAfterAFailedAutomaticOneStopsAtSelection) {
  ScriptServer auth(*generated, Auth(), 1, 10000, false);
  std::atomic<int> entered{-1};
  ScriptServer game(*generated, [&](ServerLink& link) {
    PlayState state;
    std::vector<uint8_t> packet;
    if (r6test::ServeGameLogin(link, play, kLoginKey,
                               {{101, "Alda", 0, 12, 0, 0, "", 0}, {102, "Brun", 2, 30, 0, 0, "", 1}}, 1,
                               state) &&
        link.Expect("HEADER_CG_CHARACTER_SELECT", &packet, 10000) && packet.size() >= 2) {
      entered = packet[1];
    }
    link.WaitClosed(10000);
  });
  world.Login("user=tester\npassword=pw-7f3k\nautologin=1\nslot=0\n");
  // The automatic login goes to the configured server, the manual one to the listed one.
  const std::string auth_port = std::to_string(auth.port()), game_port = std::to_string(game.port());
  Start("host=127.0.0.1\nauth_port=" + auth_port + "\ngame_port=" + game_port + "\nserver=First 127.0.0.1 " +
        auth_port + "\nchannel=CH1 " + game_port + "\n");
  ASSERT_TRUE(FramesUntil([&] { return app->screens.loginScreen; })) << r6test::LogDump();
  EXPECT_TRUE(r6test::Logged("login: login failed: ")) << r6test::LogDump();
  app->Frame();  // the screen's first frame draws the notice
  EXPECT_EQ(app->screens.loginView.error, kUnknown);
  EXPECT_FALSE(app->screens.loginView.busy);
  EXPECT_EQ(app->screens.loginView.user, U"tester");

  ASSERT_TRUE(auth.Open());
  Press(0);  // the notice's OK
  ASSERT_TRUE(app->screens.loginView.error.empty());
  app->Frame();  // the form's controls are back
  app->screens.loginView.password = U"pw-7f3k";
  Connect();
  ASSERT_TRUE(LoginEnds()) << r6test::LogDump();
  EXPECT_TRUE(app->screens.selectScreen);
  EXPECT_FALSE(app->screens.loginScreen);
  EXPECT_TRUE(app->screens.loginView.error.empty());
  app->network.EnterWith(1);
  ASSERT_TRUE(FramesUntil([&] { return entered.load() >= 0; }));
  EXPECT_EQ(entered.load(), 1);
  {
    std::lock_guard<std::mutex> lock(seenMutex);
    EXPECT_EQ(seen, "tester/pw-7f3k");
  }
  app->network.Stop();
  EXPECT_TRUE(auth.Finish().empty());
}

// With and without the cipher: its start must not hide the phase from the screen.
TEST_F(LoginNetwork, PressesWhileTheLoginRunsAreDropped) { PressesWhileHeld(); }

class LoginNetworkPlain : public LoginNetwork {
 protected:
  LoginNetworkPlain() { legacyTea = 0; }
};

TEST_F(LoginNetworkPlain, PressesWhileTheLoginRunsAreDropped) { PressesWhileHeld(); }

}  // namespace
