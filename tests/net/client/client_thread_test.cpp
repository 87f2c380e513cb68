// The client's session thread against scripted servers: automatic entry, choices, every
// way the road can end and the text it leaves, warps, the return to selection, pacing on
// the test clock and how fast Stop and Start come back.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <iterator>
#include <thread>

#include "tests/base/log_capture.h"
#include "tests/net/client/client_rig.h"

namespace {

using r6m::NetworkClient;
using r6test::ChatText;
using r6test::ClientRig;
using r6test::Gate;
using r6test::InGame;
using r6test::kClientKey;
using r6test::PlayState;
using r6test::ProfileOptions;
using r6test::ScriptServer;
using r6test::ServerLink;
using Snapshot = NetworkClient::Snapshot;

// Follows one whole session: automatic entry, a packet in each direction, then Stop. The status,
// slots, music and skill group are all checked on the one snapshot that first reports the game.
TEST(ClientThread, AutomaticLoginEntersTheFirstCharacter) {
  ClientRig rig;
  // This form of the main packet also carries the music's name, its volume and the skill group,
  // which the snapshot must show below.
  InGame game(rig, "HEADER_GC_MAIN_CHARACTER4_BGM_VOL",
              {{"dwVID", 500}, {"szName", "Alda"}, {"szBGMName", "Town.MP3"}, {"fBGMVol", 0.4f},
               {"bySkillGroup", 2}});
  rig.Start(rig.Config(game.authPort(), game.gamePort()));
  // The matching snapshot stays in `rig.snap`, so the checks below need no further Read. On
  // failure the last status is printed.
  ASSERT_TRUE(rig.WaitFor([](const Snapshot& s) { return s.inGame; })) << rig.snap.status;
  EXPECT_EQ(rig.snap.status, "in game as Alda");
  EXPECT_FALSE(rig.snap.atSelect);
  ASSERT_EQ(rig.snap.slots.size(), 2u);
  EXPECT_EQ(rig.snap.slots[0].name, "Alda");
  EXPECT_EQ(rig.snap.music, "Town.MP3");
  EXPECT_FLOAT_EQ(rig.snap.musicVolume, 0.4f);
  EXPECT_EQ(rig.snap.mainVid, 500u);
  EXPECT_EQ(rig.snap.skillGroup, 2);

  // A server packet reaches exactly one snapshot.
  game.line.Do([](ServerLink& link) { link.Send("HEADER_GC_SCRIPT", {{"skin", 1}}, {'h', 'i', 0}); });
  // The wait must end on the very snapshot that holds the message, since the next Read no longer
  // has it.
  ASSERT_TRUE(rig.WaitFor([](const Snapshot& s) { return !s.scriptMessages.empty(); }));
  EXPECT_EQ(rig.snap.scriptMessages[0].text, "hi");
  rig.client.Read(rig.snap);
  EXPECT_TRUE(rig.snap.scriptMessages.empty());

  rig.client.Chat("/quit", 0);
  // `Packets()[0]` exists only once the line has received something, so the wait has to come
  // first.
  ASSERT_TRUE(game.line.WaitFor(1));
  EXPECT_EQ(ChatText(game.line.Packets()[0]), "/quit");

  // Stop leaves the game: later commands are not queued for the next run.
  rig.client.Stop();
  // Stop clears the in-game flag but leaves the last status text standing.
  rig.client.Read(rig.snap);
  EXPECT_FALSE(rig.snap.inGame);
  EXPECT_EQ(rig.snap.status, "in game as Alda");
  rig.client.Chat("/stale", 0);
  rig.client.Attack(9);
  // The queue is looked at directly and therefore under the client's mutex.
  std::lock_guard<std::mutex> lock(rig.client.mutex);
  EXPECT_TRUE(rig.client.commands.empty());
}

// The script expects create, delete, empire and select in exactly that order and gives up at the
// first mismatch. Slot 1 must be the only one selected, although slot 0 was asked for first.
TEST(ClientThread, ChoicesAreServedInOrderAndTheLaterEnterWins) {
  ClientRig rig;
  // Declared before the servers so that it is still there while their scripts use it.
  Gate gate;
  ScriptServer auth(*rig.gen, [&](ServerLink& link) {
    gate.Wait();  // the client's choices are all queued while it logs in
    r6test::ServeAuth(link, rig.play, kClientKey);
  });
  r6test::GameLine line;
  ScriptServer game(*rig.gen, [&](ServerLink& link) {
    PlayState state;
    const auto& p = link.profile;
    if (!r6test::ServeGameLogin(link, rig.play, kClientKey, rig.Characters(), 0, state)) return;
    std::vector<uint8_t> packet;
    if (!link.Expect("HEADER_CG_CHARACTER_CREATE", &packet)) return;
    std::vector<uint8_t> created = p.Build("HEADER_GC_PLAYER_CREATE_SUCCESS", {{"bAccountCharacterIndex", 2}});
    // The new character is a structure nested inside the packet, so it is written at the offset of
    // `player` after the outer fields are built. Its id 103 follows the 101 and 102 of the rig's
    // characters.
    p.Put(created, size_t(p.Offset("TPacketGCPlayerCreateSuccess", "player")), "TSimplePlayerInformation",
          {{"dwID", 103}, {"szName", "Cid"}, {"byLevel", 1}});
    link.SendPacket(created);
    if (!link.Expect("HEADER_CG_CHARACTER_DELETE")) return;
    // A refusal does not end the selection: the client must go on to the empire choice expected
    // next.
    link.Send("HEADER_GC_PLAYER_DELETE_WRONG_SOCIAL_ID", {{"bType", 7}, {"dwValue", 1234}});
    if (!link.Expect("HEADER_CG_EMPIRE")) return;
    if (!r6test::ServeSelect(link, 1, "HEADER_GC_MAIN_CHARACTER", {{"dwVID", 7}, {"szName", "Brun"}}) ||
        !r6test::ServeEnter(link, rig.play, state))
      return;
    line.Serve(link);
  });
  // Automatic login is off, otherwise the client would pick slot 0 by itself.
  rig.Start(rig.Config(auth.port(), game.port(), false));
  rig.client.CreateCharacter(2, "Cid", 1, 0);
  rig.client.DeleteCharacter(0, "wrong");
  rig.client.ChooseEmpire(2);
  rig.client.EnterWith(0);
  rig.client.EnterWith(1);
  gate.Open();
  ASSERT_TRUE(rig.WaitFor([](const Snapshot& s) { return s.inGame; })) << rig.snap.status;
  EXPECT_EQ(rig.snap.status, "in game as Brun");
  EXPECT_EQ(rig.snap.createCount, 1);
  // -1 stands for success here; a refusal carries the server's own number, such as the 7 of the
  // deletion below.
  EXPECT_EQ(rig.snap.createResult, -1);
  // Two characters from the login plus the created one; the refused deletion removed nothing.
  ASSERT_EQ(rig.snap.slots.size(), 3u);
  EXPECT_EQ(rig.snap.slots[2].name, "Cid");
  EXPECT_EQ(rig.snap.slots[2].index, 2);
  EXPECT_EQ(rig.snap.deleteCount, 1);
  EXPECT_EQ(rig.snap.deleteResult, 7);
  EXPECT_EQ(rig.snap.deleteValue, 1234u);
  EXPECT_EQ(rig.snap.empire, 2);
  // The script is still serving the link at this point. Stopping the client ends that connection
  // before Finish collects the failures.
  rig.client.Stop();
  auto failures = game.Finish();
  // The message is built only when the check fails, so `front()` is never called on an empty list.
  EXPECT_TRUE(failures.empty()) << failures.front();
}

// Covers three outcomes of a choice on one connection: refused by the server, left unanswered, and
// accepted. The client has to stay at selection through all of them.
TEST(ClientThread, CreationRefusedDeletionTimedOutThenDeleted) {
  ClientRig rig;
  // Long enough that the creation's answer never misses it on a loaded machine; the deletion has no answer.
  rig.client.timeouts.answerMs = 1500;
  ScriptServer auth(*rig.gen, [&](ServerLink& link) { r6test::ServeAuth(link, rig.play, kClientKey); });
  Gate next;
  ScriptServer game(*rig.gen, [&](ServerLink& link) {
    PlayState state;
    if (!r6test::ServeGameLogin(link, rig.play, kClientKey, rig.Characters(), 0, state)) return;
    if (!link.Expect("HEADER_CG_CHARACTER_CREATE")) return;
    link.Send("HEADER_GC_PLAYER_CREATE_FAILURE", {{"bType", 3}});
    if (!link.Expect("HEADER_CG_CHARACTER_DELETE")) return;  // no answer: the client times out
    // Waits up to 5000 ms, longer than the client's 1500 ms answer limit, so the script is still
    // listening when the second deletion comes.
    if (!link.Expect("HEADER_CG_CHARACTER_DELETE", nullptr, 5000)) return;
    link.Send("HEADER_GC_PLAYER_DELETE_SUCCESS", {{"account_index", 1}});
    // Returning would close the connection and take the client out of the selection that the last
    // check expects.
    link.WaitClosed(10000);
  });
  rig.Start(rig.Config(auth.port(), game.port(), false));
  ASSERT_TRUE(rig.WaitFor([](const Snapshot& s) { return s.atSelect; })) << rig.snap.status;
  EXPECT_EQ(rig.snap.status, "select");
  rig.client.CreateCharacter(3, "Dag", 0, 0);
  // Queued without waiting for the creation's answer; the client sends it only after that choice
  // is settled.
  rig.client.DeleteCharacter(1, "code");
  // The count is what to wait for, because it goes up for a timeout as well as for an answer.
  ASSERT_TRUE(rig.WaitFor([](const Snapshot& s) { return s.deleteCount == 1; }));
  EXPECT_EQ(rig.snap.createCount, 1);
  EXPECT_EQ(rig.snap.createResult, 3);
  // -2 marks the timeout, and the slots stay as they were because no server confirmed the
  // deletion.
  EXPECT_EQ(rig.snap.deleteResult, -2);
  EXPECT_EQ(rig.snap.deleteValue, 0u);
  EXPECT_EQ(rig.snap.slots.size(), 2u);
  rig.client.DeleteCharacter(1, "code");
  ASSERT_TRUE(rig.WaitFor([](const Snapshot& s) { return s.deleteCount == 2; }));
  // The accepted deletion gives -1 and removes the character at index 1, which leaves only Alda.
  EXPECT_EQ(rig.snap.deleteResult, -1);
  ASSERT_EQ(rig.snap.slots.size(), 1u);
  EXPECT_EQ(rig.snap.slots[0].name, "Alda");
  EXPECT_TRUE(rig.snap.atSelect);  // a choice's failure leaves the thread at selection
}

// A server that closes the connection at each step: the thread ends with the step's text.
TEST(ClientThread, CloseAtEveryStepLeavesItsText) {
  // A row's index is the step that the scripts compare with. Each script plays everything before
  // that step and then returns, which closes the connection.
  struct Step {
    const char* where;
    const char* status;
  } steps[] = {
      {"auth", "login failed: server closed the connection"},
      {"game login", "login failed: server closed the connection"},
      {"selection", "disconnected: server closed the connection"},
      {"select", "login failed: server closed the connection"},
      {"enter", "login failed: server closed the connection"},
      {"game", "disconnected: server closed the connection"},
  };
  ClientRig rig;
  for (int step = 0; step < int(std::size(steps)); ++step) {
    SCOPED_TRACE(steps[step].where);
    ScriptServer auth(*rig.gen, [&](ServerLink& link) {
      // At step 0 the script returns without a word; from step 1 on the authentication succeeds
      // and the game server does the closing.
      if (step > 0) r6test::ServeAuth(link, rig.play, kClientKey);
    });
    ScriptServer game(*rig.gen, [&](ServerLink& link) {
      PlayState state;
      if (step == 1) return;
      if (!r6test::ServeGameLogin(link, rig.play, kClientKey, rig.Characters(), 0, state)) return;
      if (step == 2) return;
      if (!link.Expect("HEADER_CG_CHARACTER_SELECT")) return;
      if (step == 3) return;
      link.Send("HEADER_GC_MAIN_CHARACTER", {{"dwVID", 1}, {"szName", "Alda"}});
      if (!link.Expect("HEADER_CG_CLIENT_VERSION2") || !link.Expect("HEADER_CG_ENTERGAME")) return;
      // Step 4 closes between the loading phase and the game phase, so the client has chosen a
      // character but is not in the game yet. Step 5 sends the game phase too and closes by
      // reaching the end of the script.
      r6test::SendPhase(link, rig.play, link.profile.Const("PHASE_LOADING"), state);
      if (step == 4) return;
      r6test::SendPhase(link, rig.play, link.profile.Const("PHASE_GAME"), state);
    });
    // Only step 2 needs the client to sit at selection, so only there is automatic login off. That
    // is why its text says "disconnected" while the steps on either side say "login failed": no
    // login step is under way.
    rig.Start(rig.Config(auth.port(), game.port(), step != 2));
    ASSERT_TRUE(rig.WaitStatus(steps[step].status)) << rig.snap.status;
    rig.client.Read(rig.snap);
    EXPECT_FALSE(rig.snap.inGame);
    EXPECT_FALSE(rig.snap.atSelect);
    rig.client.Stop();
  }
}

// The first core sends the client to a second one, which gives it a different vid. Traffic after
// the warp must reach only the new core, and nothing of the old map may remain in the snapshot.
TEST(ClientThread, WarpRejoinsOnTheNewCoreAndForgetsTheOldMap) {
  ClientRig rig;
  r6test::WarpCore target(rig, 600);
  InGame game(rig);
  rig.Start(rig.Config(game.authPort(), game.gamePort()));
  ASSERT_TRUE(rig.WaitFor([](const Snapshot& s) { return s.inGame; })) << rig.snap.status;
  game.line.Do([](ServerLink& link) { link.Send("HEADER_GC_CHARACTER_ADD", {{"dwVID", 77}, {"bType", 1}}); });
  // Gives the old map an entity, so that the empty list after the warp means something.
  ASSERT_TRUE(rig.WaitFor([](const Snapshot& s) { return s.entities.size() == 1; }));
  // Leaves exactly one packet on the old line; the count at the end shows that "after" did not go
  // there as well.
  rig.client.Chat("before", 0);
  ASSERT_TRUE(game.line.WaitFor(1));
  game.line.Do([&](ServerLink& link) {
    link.Send("HEADER_GC_WARP", {{"lAddr", int64_t(r6test::Loopback())}, {"wPort", int(target.port())}});
  });
  // `inGame` alone could still be true from the old core. The vid tells them apart: 500 there, 600
  // on the new one.
  ASSERT_TRUE(rig.WaitFor([](const Snapshot& s) { return s.inGame && s.mainVid == 600; })) << rig.snap.status;
  EXPECT_EQ(rig.snap.status, "in game as Alda");
  EXPECT_TRUE(rig.snap.entities.empty());  // the old map's entities went with it
  rig.client.Chat("after", 0);
  ASSERT_TRUE(target.line.WaitFor(1));
  EXPECT_EQ(ChatText(target.line.Packets()[0]), "after");
  EXPECT_EQ(game.line.Count(), 1u);
}

// The character enters automatically, gains a level, and is sent back to selection by the server.
// The second entry must wait for the test's choice even though automatic login is still on.
TEST(ClientThread, BackToSelectionTakesTheLevelAndMakesNoAutomaticChoice) {
  ClientRig rig;
  r6test::GameLine line;
  Gate back;
  ScriptServer auth(*rig.gen, [&](ServerLink& link) { r6test::ServeAuth(link, rig.play, kClientKey); });
  ScriptServer game(*rig.gen, [&](ServerLink& link) {
    PlayState state;
    if (!r6test::ServeIntoGame(link, rig.play, kClientKey, rig.Characters(), 0, "HEADER_GC_MAIN_CHARACTER",
                               {{"dwVID", 500}, {"szName", "Alda"}}, state))
      return;
    std::vector<uint8_t> points(size_t(link.profile.FieldWidth("TPacketGCPoints", "points")), 0);
    // The points are raw bytes, four to a point, so a level at index 1 starts at byte 4. The value
    // 42 fits into that first, lowest byte and the rest stay zero.
    points[size_t(link.profile.Const("POINT_LEVEL")) * 4] = 42;
    link.Send("HEADER_GC_PLAYER_POINTS", {{"points", points}});
    // Holds the return to selection until the test has seen the level arrive.
    if (!back.Wait()) return;
    r6test::SendPhase(link, rig.play, link.profile.Const("PHASE_SELECT"), state);
    // Only the interface's choice comes: an automatic one would select slot 0 first.
    if (!r6test::ServeSelect(link, 1, "HEADER_GC_MAIN_CHARACTER", {{"dwVID", 501}, {"szName", "Brun"}}) ||
        !r6test::ServeEnter(link, rig.play, state))
      return;
    line.Serve(link);
  });
  rig.Start(rig.Config(auth.port(), game.port()));
  // Waits for the level too, because the points are sent after the entry and a first in-game
  // snapshot may not have them.
  ASSERT_TRUE(rig.WaitFor([](const Snapshot& s) { return s.inGame && s.level == 42; })) << rig.snap.status;
  back.Open();
  ASSERT_TRUE(rig.WaitFor([](const Snapshot& s) { return s.atSelect; })) << rig.snap.status;
  EXPECT_FALSE(rig.snap.inGame);
  EXPECT_EQ(rig.snap.status, "select");
  ASSERT_EQ(rig.snap.slots.size(), 2u);
  // The slot was listed at level 12 on login and now shows the 42 reached in the game. Brun was
  // not played and keeps 30.
  EXPECT_EQ(rig.snap.slots[0].level, 42);
  EXPECT_EQ(rig.snap.slots[1].level, 30);
  rig.client.EnterWith(1);
  ASSERT_TRUE(rig.WaitFor([](const Snapshot& s) { return s.inGame; })) << rig.snap.status;
  EXPECT_EQ(rig.snap.status, "in game as Brun");
  EXPECT_EQ(rig.snap.mainVid, 501u);
  rig.client.Stop();
  auto failures = game.Finish();
  EXPECT_TRUE(failures.empty()) << failures.front();
}

// The profile lacks the attack header, so the command fails inside the client before anything goes
// out. The thread must then end, close its connection and leave the reason in the status.
TEST(ClientThread, FailedSendEndsTheThreadWithItsText) {
  ProfileOptions options;
  options.omit = {"cg HEADER_CG_ATTACK"};
  ClientRig rig(options);
  InGame game(rig);
  rig.Start(rig.Config(game.authPort(), game.gamePort()));
  ASSERT_TRUE(rig.WaitFor([](const Snapshot& s) { return s.inGame; })) << rig.snap.status;
  rig.client.Attack(5);
  // Waiting for the prefix alone lets the exact check below print the whole text if the reason
  // differs.
  ASSERT_TRUE(rig.WaitStatus("disconnected: "));
  EXPECT_EQ(rig.snap.status, "disconnected: send failed: profile has no HEADER_CG_ATTACK");
  EXPECT_FALSE(rig.snap.inGame);
  // The failure is local, yet the server must see the connection close.
  EXPECT_TRUE(game.line.WaitClosed());
  rig.client.Chat("dropped", 0);  // after the end nothing is queued
  std::lock_guard<std::mutex> lock(rig.client.mutex);
  EXPECT_TRUE(rig.client.commands.empty());
}

TEST(ClientThread, ProfileAndPasswordFailures) {
  ClientRig rig;
  // Port 1 is only a filler here: the profile fails to load before the client would connect.
  r6m::NetConfig config = rig.Config(1, 1);
  config.profile_dir = rig.folder / "missing";
  rig.Start(config);
  ASSERT_TRUE(rig.WaitStatus("profile: "));
  const std::string why = "profile: cannot read " + (rig.folder / "missing/protocol.txt");
  EXPECT_EQ(rig.snap.status, why);
  // Exactly one line is expected, so logging the end twice would fail as well as not logging it.
  EXPECT_EQ(r6test::LoggedLines("network: " + why), 1) << "the end of the thread is logged";
  // This server expects another password than the one in the rig's configuration, so it refuses
  // the login. The client is started again on the same rig, which also shows that a failed run
  // does not block the next.
  ScriptServer auth(*rig.gen, [&](ServerLink& link) { r6test::ServeAuth(link, rig.play, kClientKey, "right"); });
  rig.Start(rig.Config(auth.port(), 1));
  ASSERT_TRUE(rig.WaitStatus("login failed: ")) << rig.snap.status;
  EXPECT_NE(rig.snap.status.find("WRONGPWD"), std::string::npos) << rig.snap.status;
}

// With the pacing clock held still, 150 of 200 commands go in the first second, in order;
// the rest follow once the clock moves on.
TEST(ClientThread, PacingFollowsTheTestClock) {
  ClientRig rig;
  std::atomic<int64_t> now{1000000000};
  // Set before Start, since the session thread reads the clock through this function.
  rig.client.clockNs = [&] { return now.load(); };
  InGame game(rig);
  rig.Start(rig.Config(game.authPort(), game.gamePort()));
  ASSERT_TRUE(rig.WaitFor([](const Snapshot& s) { return s.inGame; })) << rig.snap.status;
  // The index doubles as the attack's target, which lets the packets be checked for order later.
  for (uint32_t i = 0; i < 200; ++i) rig.client.Attack(i);
  ASSERT_TRUE(game.line.WaitFor(150));
  // Five more passes give the loop the chance to send too much. The count staying at 150 shows
  // that the limit holds, and not merely that the loop was slow.
  ASSERT_TRUE(rig.WaitPasses(5));
  EXPECT_EQ(game.line.Count(), 150u);
  // One second in nanoseconds, which lets the remaining 50 go out.
  now += 1000000000;
  ASSERT_TRUE(game.line.WaitFor(200));
  const auto packets = game.line.Packets();
  ASSERT_EQ(packets.size(), 200u);
  for (uint32_t i = 0; i < 200; ++i) {
    ASSERT_EQ(packets[i].name, "HEADER_CG_ATTACK");
    // Byte 2 is the low byte of the target; with indexes below 200 it never wraps, so each packet
    // has its own value.
    EXPECT_EQ(packets[i].bytes[2], uint8_t(i));
  }
  rig.client.Stop();  // before the clock it reads goes away
}

// Stop and Start come back within a moment in every state, however long the step waits.
TEST(ClientThread, StopAndStartReturnQuicklyInEveryState) {
  ClientRig rig;
  // Every limit is 10 seconds, so a Stop that sat out a step's timeout would be far over the 500
  // ms allowed below.
  rig.client.timeouts = {10000, 10000, 10000, 10000, 10000};
  enum State { kAuth, kSelection, kEntering, kInGame, kWarp, kRestart };
  const char* names[] = {"auth", "selection", "entering", "in game", "warp", "restart"};
  for (int state = kAuth; state <= kRestart; ++state) {
    SCOPED_TRACE(names[state]);
    // Set by the server threads and read by the test, hence atomic. It is declared before the
    // servers because their scripts refer to it.
    std::atomic<bool> reached{false};
    ScriptServer target(*rig.gen, [&](ServerLink& link) {
      reached = true;  // accepts the rejoin and never answers
      link.WaitClosed(20000);
    });
    ScriptServer auth(*rig.gen, [&](ServerLink& link) {
      if (state == kAuth || state == kRestart) {
        reached = true;  // accepts and never answers
        link.WaitClosed(20000);
        return;
      }
      r6test::ServeAuth(link, rig.play, kClientKey);
    });
    ScriptServer game(*rig.gen, [&](ServerLink& link) {
      PlayState st;
      if (!r6test::ServeGameLogin(link, rig.play, kClientKey, rig.Characters(), 0, st)) return;
      if (state == kSelection) {
        reached = true;
        link.WaitClosed(20000);
        return;
      }
      if (!link.Expect("HEADER_CG_CHARACTER_SELECT")) return;
      if (state == kEntering) {
        reached = true;
        link.WaitClosed(20000);
        return;
      }
      link.Send("HEADER_GC_MAIN_CHARACTER", {{"dwVID", 1}, {"szName", "Alda"}});
      if (!r6test::ServeEnter(link, rig.play, st)) return;
      // For a warp, `reached` is left to the target server, which sets it when the client's rejoin
      // arrives there.
      if (state == kWarp)
        link.Send("HEADER_GC_WARP", {{"lAddr", int64_t(r6test::Loopback())}, {"wPort", int(target.port())}});
      else
        reached = true;
      link.WaitClosed(20000);
    });
    rig.Start(rig.Config(auth.port(), game.port(), state != kSelection));
    // The loop also ends after five seconds, so a state that is never reached fails the assertion
    // below instead of hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!reached && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ASSERT_TRUE(reached);
    // The server sets `reached` once it has sent the entry, but the client may still be reading
    // it, so its own view is awaited too.
    if (state == kInGame) {
      ASSERT_TRUE(rig.WaitFor([](const Snapshot& s) { return s.inGame; }));
    }
    const auto begin = std::chrono::steady_clock::now();
    if (state == kRestart)
      rig.client.Start(rig.Config(1, 1));  // stops and joins the running thread first
    else
      rig.client.Stop();
    const auto took = std::chrono::steady_clock::now() - begin;
    EXPECT_LT(took, std::chrono::milliseconds(500)) << std::chrono::duration<double, std::milli>(took).count();
    // After a restart this ends the new run; in the other states it is a second Stop, which must
    // do no harm.
    rig.client.Stop();
    EXPECT_FALSE(rig.client.Started());
    rig.client.Read(rig.snap);
    EXPECT_FALSE(rig.snap.inGame);
    EXPECT_FALSE(rig.snap.atSelect);
  }
}

// Start forgets commands of an earlier run and the choices not yet served.
TEST(ClientThread, StartEmptiesTheQueues) {
  ClientRig rig;
  {
    std::lock_guard<std::mutex> lock(rig.client.mutex);
    // Put in directly, because the client's own calls queue no commands while it is out of the
    // game.
    rig.client.commands.push_back({});
  }
  // A choice made before the run begins, which Start must drop just like the old command.
  rig.client.EnterWith(1);
  r6m::NetConfig config = rig.Config(1, 1);
  // With no profile to load, the new run ends before it gets to any server.
  config.profile_dir = rig.folder / "missing";
  rig.Start(config);
  // The new session thread may still be running, so the queues are read under the mutex.
  std::lock_guard<std::mutex> lock(rig.client.mutex);
  EXPECT_TRUE(rig.client.commands.empty());
  EXPECT_TRUE(rig.client.choices.empty());
}

}  // namespace
