// Character deletion and the empire byte with the real network client
// against the scripted game server, through an application on the recording
// renderer.
#include <gtest/gtest.h>

#include "app/application/application.h"
#include "app/hud/hud_state.h"
#include "app/hud/window_context.h"
#include "app/screens/delete_code.h"
#include "app/screens/empire_screen.h"
#include "app/screens/screens.h"
#include "base/input_events.h"
#include "tests/app/screens/login_flow_fixture.h"
#include "tests/net/client/client_rig.h"

namespace {

using r6m::KeyEvent;

using r6test::Char;
using r6test::Special;

// Plays one deletion session from the typed code to the bytes on the wire and back to the notice.
// Two scripted servers, one for auth and one for the game, answer the application's real network
// client while the test drives the screens by key events and button presses. The script stores the
// packets it receives, and the test compares them once the session has ended. Steps on both sides
// must keep the same order: a wrong code, a refusal with a waiting time, a success, then the
// empire choice.
class DeleteEmpireFlow : public r6test::LoginFlow {
 protected:
  // One frame of the empire choice alone, without time passing.
  void EmpireFrame() {
    r6m::WindowContext c = ScreenContext();
    c.dt = 0;
    r6m::DrawEmpireScreen(app->screens, c);
  }
};

// The real client against the scripted game server: the dialog's code goes out
// zero-filled, each answer becomes the notice, and the empire byte follows.
TEST_F(DeleteEmpireFlow, OnlineRefusedWaitingDeletedThenTheEmpireByte) {
  r6test::ClientRig rig;
  // The server script fills these through reference captures, so they are declared before the
  // servers and compared only after game.Finish().
  std::vector<uint8_t> wrong, waiting, deleted, empire;
  r6test::ScriptServer auth(*rig.gen, [&](r6test::ServerLink& link) {
    r6test::ServeAuth(link, rig.play, r6test::kClientKey);
  });
  r6test::ScriptServer game(*rig.gen, [&](r6test::ServerLink& link) {
    r6test::PlayState state;
    // A failed step ends the script early and leaves the later packets empty, which is why their
    // sizes are asserted before they are indexed.
    if (!r6test::ServeGameLogin(link, rig.play, r6test::kClientKey, rig.Characters(), 0, state)) return;
    if (!link.Expect("HEADER_CG_CHARACTER_DELETE", &wrong)) return;
    link.Send("HEADER_GC_PLAYER_DELETE_WRONG_SOCIAL_ID", {{"bType", 1}});
    if (!link.Expect("HEADER_CG_CHARACTER_DELETE", &waiting)) return;
    // 7199 seconds is 1 h plus 3599 s; the minutes round up to 60 and carry, so the notice reads 2
    // h 0 min.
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
  // The connection is started directly with the scripted servers' ports, not those in the server
  // list above.
  a.network.Start(rig.Config(auth.port(), game.port(), false));
  ASSERT_TRUE(FramesUntil([&] { return a.snapshot.atSelect; })) << a.snapshot.status;
  ASSERT_EQ(a.snapshot.slots.size(), 2u);
  a.screens.selectedSlot = 1;
  // Page 1 is set so that the refusals can be seen to keep the page and the success to return it
  // to 0.
  a.screens.selectView.page = 1;

  // Runs one whole request. The starting notice is checked before another frame runs, so Enter
  // itself must set it; the answer is then polled for until deleteWaiting clears.
  auto send = [&](const std::u32string& digits, const std::u32string& notice) {
    r6m::OpenDeleteCode(a.screens, ScreenContext());
    for (char32_t c : digits) r6m::OnDeleteCodeKey(a.screens, ScreenContext(), Char(c));
    r6m::OnDeleteCodeKey(a.screens, ScreenContext(), Special(KeyEvent::kEnter));
    EXPECT_EQ(a.screens.selectView.notice, U"Iniciando borrado...");
    EXPECT_TRUE(FramesUntil([&] {
      r6m::UpdateDeleteCharacter(a.screens, ScreenContext());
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

  // With no empire set, the wait further down cannot be met by an old value.
  a.snapshot.empire = 0;
  r6m::OpenEmpire(a.screens, ScreenContext(), true);
  // The first frame lays out the buttons; the press below needs the box of entry 2, the choose
  // button, and the second frame consumes it.
  EmpireFrame();
  const int chosen = a.screens.empireView.empire;
  a.hudState.touchControls.presses = {2};
  a.hudState.touchControls.pressRects = {a.hudState.touchControls.buttons[2]};
  EmpireFrame();
  EXPECT_TRUE(a.screens.createScreen);
  ASSERT_TRUE(FramesUntil([&] { return a.snapshot.empire == chosen; }));
  // The client stops first, because the script ends by waiting for the link to close.
  a.network.Stop();
  const auto failures = game.Finish();
  ASSERT_TRUE(failures.empty()) << failures.front();

  const uint8_t header = rig.H("HEADER_CG_CHARACTER_DELETE");
  // The code is the eight bytes after the header and the slot index, so a packet needs at least 10
  // bytes.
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
