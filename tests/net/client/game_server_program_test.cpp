// The scripted game server program as the end-to-end scripts use it, driven by the real
// network client: its event lines and standard-input commands for refusals, channel
// states, the empire, creation, deletion, the return to selection, the logout and quit; the
// fighting words and the lines the player's movement, attack and skill packets make.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <map>
#include <string>
#include <vector>

#include "base/hex.h"
#include "net/channel_status.h"
#include "net/client/network_client.h"
#include "net/proof.h"
#include "net/world_records.h"
#include "tests/support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

// The program with a pipe each way; it ends with "end" and is killed only when it stays.
class ServerProgram {
 public:
  // Forks the program with its standard input and output on two pipes, then reads its startup
  // lines into `settings`. If a pipe cannot be made, `pid_`, `in_` and `out_` stay -1 and the
  // other methods do nothing with them.
  ServerProgram(const std::string& folder, std::vector<std::string> args) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      // The child must drop its copy of the write end, or its standard input would never reach end
      // of file when the parent closes `in_`.
      close(in[1]);
      close(out[0]);
      // The argument list is the program, the folder, then the test's own arguments. The pointers
      // lead into `folder` and `args`, which live until execv replaces the process.
      std::vector<char*> argv = {const_cast<char*>(R6M_GAME_SERVER), const_cast<char*>(folder.c_str())};
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      execv(R6M_GAME_SERVER, argv.data());
      // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied
      // from the test process; the parent then reads end of file and finds no settings.
      _exit(127);
    }
    // The parent gives up the child's ends; with its own copy of out[1] open, a read would never
    // report that the child is gone.
    close(in[0]);
    close(out[1]);
    in_ = in[1];
    out_ = out[0];
    std::string line;
    // Each startup line is a key, a blank and a value, split at the first blank, so a value may
    // hold blanks itself. The 10 seconds count per line, and "ready", a timeout or end of file
    // ends the loop.
    while (NextLine(line, 10000) && line != "ready") {
      const size_t blank = line.find(' ');
      if (blank != std::string::npos) settings[line.substr(0, blank)] = line.substr(blank + 1);
    }
  }
  // Asks for the end, closes the input and polls for up to 10 seconds before killing. `out_` is
  // closed last, so that the program can still write its final lines without a broken pipe.
  ~ServerProgram() {
    Order("end");
    if (in_ >= 0) close(in_);
    const auto end = Clock::now() + std::chrono::seconds(10);
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the child runs; its pid, once reaped, or an error ends
    // the loop.
    while (pid_ > 0 && waitpid(pid_, &status, WNOHANG) == 0) {
      if (Clock::now() > end) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        break;
      }
      usleep(10000);
    }
    if (out_ >= 0) close(out_);
  }

  void Order(const std::string& line) {
    const std::string text = line + "\n";
    // The empty branch only consumes the result of write; an order cut short shows up as an event
    // that Expect never finds.
    if (in_ >= 0 && write(in_, text.data(), text.size()) != ssize_t(text.size())) {}
  }
  // A setting command, waited for until the server holds it.
  bool Set(const std::string& line) {
    Order(line);
    // The program confirms with the command's first word alone: "refuse ALREADY" waits for "set
    // refuse". For "up", find returns npos and substr keeps the whole word.
    return Expect("set " + line.substr(0, line.find(' ')));
  }
  // Reads event lines until `event`; the lines read go to `seen`.
  bool Expect(const std::string& event, int timeoutMs = 10000) {
    // Matches whole lines and consumes what it reads, so events must be expected in the order they
    // come; one read past on the way to another cannot be found again.
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string line;
    while (Clock::now() < end) {
      const int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
      // Under a millisecond left truncates to 0, so the wait is raised to 1 to give the last read
      // a chance.
      if (!NextLine(line, std::max(left, 1))) break;
      seen.push_back(line);
      if (line == event) return true;
    }
    return false;
  }
  // A missing key gives an empty string, for which std::stoi throws, so the test fails instead of
  // using port 0.
  uint16_t Port(const std::string& key) { return uint16_t(std::stoi(settings[key])); }

  std::map<std::string, std::string> settings;
  // Grows over the whole test and is printed by Seen() when an expectation fails; the startup
  // lines are not in it.
  std::vector<std::string> seen;

 private:
  // Serves the buffer before it polls, since one read may bring several lines or part of one.
  // After a chunk "a\nb" it returns "a" and keeps "b" until the rest arrives, even across a
  // timeout.
  bool NextLine(std::string& line, int timeoutMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      const size_t newline = buffer_.find('\n');
      if (newline != std::string::npos) {
        line = buffer_.substr(0, newline);
        buffer_.erase(0, newline + 1);
        return true;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
      if (left <= 0 || out_ < 0) return false;
      pollfd p{out_, POLLIN, 0};
      if (poll(&p, 1, int(left)) <= 0) return false;
      char chunk[512];
      const ssize_t n = read(out_, chunk, sizeof chunk);
      // Zero is end of file and a negative count an error; a last piece without a line feed is
      // never returned.
      if (n <= 0) return false;
      buffer_.append(chunk, size_t(n));
    }
  }
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  std::string buffer_;
};

// Pairs one server process with one client. Each test calls Launch itself, because the program's
// arguments differ from test to test.
class GameServerProgram : public testing::Test {
 protected:
  void Launch(std::vector<std::string> args) {
    server = std::make_unique<ServerProgram>(folder.path(), std::move(args));
    ASSERT_EQ(server->settings.count("client_proof_key"), 1u) << "the program did not start";
    r6net::ProofPublicKey key{};
    // Both keys are 32 bytes, sent by the program as hex text in its startup lines; they must be
    // set before the client starts.
    std::array<uint8_t, 32> value{};
    ASSERT_TRUE(r6m::ParseHex(server->settings["server_proof_key_1"], key.data(), key.size()));
    ASSERT_TRUE(r6m::ParseHex(server->settings["client_proof_key"], value.data(), value.size()));
    r6net::SetProof({key}, value);
    config.host = "127.0.0.1";
    config.user = "tester";
    config.password = "pw";
    config.auth_port = server->Port("auth_port");
    config.game_port = server->Port("game_port");
    config.mark_port = server->Port("mark_port");
    config.autologin = false;
    config.profile_dir = folder.path();
  }
  // The client stops first, while the server still runs to see its link close. The proof keys are
  // cleared last because SetProof is a free function and its values would otherwise reach the next
  // test.
  void TearDown() override {
    client.Stop();
    server.reset();
    r6net::SetProof({}, {});
  }
  // Reads a new snapshot every 2 ms until `done` accepts it. The accepted one stays in `snap`, so
  // the expectations after a successful call look at the very state that was waited for.
  bool Until(const std::function<bool(const r6m::NetworkClient::Snapshot&)>& done, int timeoutMs = 10000) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      client.Read(snap);
      if (done(snap)) return true;
      if (Clock::now() > end) return false;
      usleep(2000);
    }
  }
  // Sorted, so that comparisons do not depend on the order of the slots. It uses the last snapshot
  // read and does not fetch a new one.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& slot : snap.slots) names.push_back(slot.name);
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string Seen() const {
    std::string all;
    for (const std::string& line : server->seen) all += line + "; ";
    return all;
  }

  r6test::TempDir folder;
  std::unique_ptr<ServerProgram> server;
  r6m::NetConfig config;
  r6m::NetworkClient client;
  r6m::NetworkClient::Snapshot snap;
};

TEST_F(GameServerProgram, RefusalsAndChannelStatesOnCommand) {
  Launch({"pw"});
  r6net::Profile profile;
  std::string error;
  // Nothing in the test writes a profile, so it is loaded after Launch, from the folder that was
  // handed to the program.
  ASSERT_TRUE(profile.Load(folder.path(), error)) << error;
  const uint16_t ports[3] = {server->Port("game_port"), server->Port("channel_port_2"), server->Port("channel_port_3")};
  // The first case takes the states the program starts with, where the third channel is missing
  // from the answer. In the second, the numbers go to the channels in order and -1 leaves one out,
  // so only the first and third ports are expected.
  const std::pair<const char*, std::map<uint16_t, int>> cases[] = {
      {nullptr, {{ports[0], 1}, {ports[1], 2}}},
      {"channel_states 0 -1 3", {{ports[0], 0}, {ports[2], 3}}},
  };
  for (const auto& [order, wanted] : cases) {
    if (order) {
      ASSERT_TRUE(server->Set(order)) << Seen();
    }
    std::map<uint16_t, r6net::ChannelState> states;
    ASSERT_TRUE(r6net::QueryChannelStates(profile, "127.0.0.1", ports[0], states, error, 5000)) << error;
    std::map<uint16_t, int> got;
    // Copied into a plain map so that the whole answer is compared: a missing port fails as well
    // as one too many.
    for (const auto& [port, state] : states) got[port] = state.state;
    EXPECT_EQ(got, wanted);
    EXPECT_TRUE(server->Expect("channels " + std::to_string(ports[0]))) << Seen();
  }

  // A refusal asked for, then a wrong password, then a login.
  ASSERT_TRUE(server->Set("refuse ALREADY")) << Seen();
  client.Start(config);
  // The two lines are expected in this order, and && skips the second wait when the first fails.
  EXPECT_TRUE(server->Expect("refused tester") && server->Expect("refusal ALREADY")) << Seen();
  EXPECT_TRUE(Until([](const auto& s) { return s.status.find("ALREADY") != std::string::npos; })) << snap.status;
  // The refusal asked for is spent on one login. Without another order the next attempt gets as
  // far as the password and is refused for that.
  config.password = "wrong";
  client.Start(config);
  EXPECT_TRUE(server->Expect("refusal WRONGPWD")) << Seen();
  config.password = "pw";
  client.Start(config);
  EXPECT_TRUE(server->Expect("login tester")) << Seen();
  // The number is the count of characters on the account, not a slot.
  EXPECT_TRUE(server->Expect("selection 2")) << Seen();
  EXPECT_TRUE(Until([](const auto& s) { return s.atSelect; }));
}

// Started down, the authentication port refuses connections, as a server that is not
// running does; after "up" the same port takes the login.
TEST_F(GameServerProgram, DownUntilUp) {
  // Even when started down, the program prints its settings and "ready", so Launch knows the
  // ports.
  Launch({"pw", "--down"});
  client.Start(config);
  // rfind with position 0 tests only the start of the text, which makes it a prefix check.
  EXPECT_TRUE(Until([](const auto& s) { return s.status.rfind("login failed: ", 0) == 0; })) << snap.status;
  EXPECT_NE(snap.status.find("Connection refused"), std::string::npos) << snap.status;
  // Set returns only after the program's "set up" line, so the second login does not race the
  // order.
  ASSERT_TRUE(server->Set("up")) << Seen();
  client.Start(config);
  EXPECT_TRUE(server->Expect("login tester")) << Seen();
  EXPECT_TRUE(Until([](const auto& s) { return s.atSelect; })) << snap.status;
}

TEST_F(GameServerProgram, EmpireCreationDeletionReturnToSelectionAndLogout) {
  // Empire 0 stands for an account that has not chosen one yet, which lets the test choose it
  // below.
  Launch({"--empire", "0", "--delete-code", "7654321"});
  client.Start(config);
  ASSERT_TRUE(Until([](const auto& s) { return s.atSelect; })) << snap.status;
  EXPECT_EQ(snap.empire, 0);
  ASSERT_TRUE(server->Expect("selection 2")) << Seen();

  client.ChooseEmpire(2);
  EXPECT_TRUE(server->Expect("empire 2")) << Seen();
  EXPECT_TRUE(Until([](const auto& s) { return s.empire == 2; }));

  // Slots count from 0 and the account's two characters hold 0 and 1, so 2 is the first free one.
  client.CreateCharacter(2, "Taken", 0, 0);
  EXPECT_TRUE(server->Expect("create refused Taken")) << Seen();
  // createCount rises with each answer, refused or not. Waiting for it keeps the result of an
  // earlier request from being taken for this one; a createResult of -1 means success.
  EXPECT_TRUE(Until([](const auto& s) { return s.createCount == 1; }));
  EXPECT_EQ(snap.createResult, 1);  // the name is taken
  client.CreateCharacter(2, "Nuevo", 1, 0);
  EXPECT_TRUE(server->Expect("created Nuevo 2")) << Seen();
  EXPECT_TRUE(Until([](const auto& s) { return s.createCount == 2; }));
  EXPECT_EQ(snap.createResult, -1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Alda", "Brun", "Nuevo"}));

  // A wrong code, a reason asked for, then the right code.
  const struct {
    const char* order;
    const char* code;
    const char* event;
    int result;
    uint32_t value;
  } deletions[] = {
      {nullptr, "1111111", "delete refused 1 1", 1, 0},
      {"delete_reason 4 3600", "7654321", "delete refused 1 4", 4, 3600},
      {nullptr, "7654321", "deleted 1", -1, 0},
  };
  int count = 0;
  for (const auto& d : deletions) {
    SCOPED_TRACE(d.event);
    if (d.order) {
      ASSERT_TRUE(server->Set(d.order)) << Seen();
    }
    client.DeleteCharacter(1, d.code);
    EXPECT_TRUE(server->Expect(d.event)) << Seen();
    ++count;
    // The count goes 1, 2, 3 over the rows, so each row looks at its own answer.
    EXPECT_TRUE(Until([count](const auto& s) { return s.deleteCount == count; }));
    EXPECT_EQ(snap.deleteResult, d.result);
    EXPECT_EQ(snap.deleteValue, d.value);
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"Alda", "Nuevo"}));

  // The deletion of slot 1 does not move the others: the new character is still entered by slot 2.
  client.EnterWith(2);
  EXPECT_TRUE(server->Expect("in game Nuevo")) << Seen();
  EXPECT_TRUE(Until([](const auto& s) { return s.inGame; }));
  client.Chat("/phase_select", 0);
  EXPECT_TRUE(server->Expect("phase_select")) << Seen();
  // Both flags are needed, since the client leaves the game before it is back at the selection.
  EXPECT_TRUE(Until([](const auto& s) { return !s.inGame && s.atSelect; })) << snap.status;
  EXPECT_EQ(snap.empire, 2);  // the character brought the account's empire along
  client.EnterWith(0);
  EXPECT_TRUE(server->Expect("in game Alda")) << Seen();
  EXPECT_TRUE(Until([](const auto& s) { return s.inGame; }));
  client.Chat("/logout", 0);
  EXPECT_TRUE(server->Expect("logout") && server->Expect("closed")) << Seen();
  EXPECT_TRUE(Until([](const auto& s) { return s.status.rfind("disconnected", 0) == 0; })) << snap.status;

  // The account keeps what was made and removed.
  client.Start(config);
  // The earlier "selection 2" lines have been read already, so this waits for the one of the new
  // login.
  EXPECT_TRUE(server->Expect("selection 2")) << Seen();
  ASSERT_TRUE(Until([](const auto& s) { return s.atSelect; }));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Alda", "Nuevo"}));
  EXPECT_EQ(snap.empire, 2);
}

TEST_F(GameServerProgram, NewAccountWithoutCharactersAndAHeldEntry) {
  Launch({"--empire", "0", "--characters", "0"});
  client.Start(config);
  ASSERT_TRUE(server->Expect("selection 0")) << Seen();
  ASSERT_TRUE(Until([](const auto& s) { return s.atSelect; })) << snap.status;
  EXPECT_TRUE(snap.slots.empty());
  // Created with the empire still at 0 and in the first slot of an empty account.
  client.CreateCharacter(0, "Primero", 0, 0);
  EXPECT_TRUE(server->Expect("created Primero 0")) << Seen();

  // A held entry waits for the release: the client is not in the game meanwhile.
  ASSERT_TRUE(server->Set("hold")) << Seen();
  client.EnterWith(0);
  EXPECT_TRUE(server->Expect("held entry Primero")) << Seen();
  // One read is enough: "held entry" shows that the request reached the server, so a client
  // outside the game is the hold's doing and not a request still under way.
  client.Read(snap);
  EXPECT_FALSE(snap.inGame);
  ASSERT_TRUE(server->Set("release")) << Seen();
  EXPECT_TRUE(server->Expect("in game Primero")) << Seen();
  EXPECT_TRUE(Until([](const auto& s) { return s.inGame; }));
}

// "/quit" is answered with the command word "quit", which the client's world takes as a
// command line, and the link ends with the client's close; a held answer waits, and a
// "close" order meanwhile drops the link unanswered.
TEST_F(GameServerProgram, QuitIsAnsweredWithTheCommandWordOrDroppedWhileHeld) {
  Launch({});
  // Both rounds use the same server process, each with a login of its own; the first releases the
  // held answer, the second drops the link.
  for (const bool answered : {true, false}) {
    SCOPED_TRACE(answered);
    client.Start(config);
    ASSERT_TRUE(server->Expect("selection 2")) << Seen();
    ASSERT_TRUE(Until([](const auto& s) { return s.atSelect; })) << snap.status;
    client.EnterWith(0);
    ASSERT_TRUE(server->Expect("in game Alda")) << Seen();
    ASSERT_TRUE(Until([](const auto& s) { return s.inGame; }));
    ASSERT_TRUE(server->Set("hold")) << Seen();
    client.Chat("/quit", 0);
    EXPECT_TRUE(server->Expect("chat /quit") && server->Expect("held quit")) << Seen();
    // The command lines the client's snapshots bring until `done`.
    std::vector<std::string> lines;
    // Each snapshot brings only the command lines new since the last read, so they are added up
    // here; otherwise a line seen in one pass would be lost in the next. `done` is a plain
    // function pointer, so it cannot capture and gets the lines passed in.
    const auto gatherUntil = [this, &lines](bool (*done)(const r6m::NetworkClient::Snapshot&,
                                                          const std::vector<std::string>&)) {
      return Until([&lines, done](const auto& s) {
        lines.insert(lines.end(), s.commandLines.begin(), s.commandLines.end());
        return done(s, lines);
      });
    };
    if (answered) {
      ASSERT_TRUE(server->Set("release")) << Seen();
      EXPECT_TRUE(server->Expect("quit sent")) << Seen();
      EXPECT_TRUE(gatherUntil([](const auto&, const auto& got) { return !got.empty(); }));
      EXPECT_EQ(lines, std::vector<std::string>{"quit"});
      EXPECT_TRUE(snap.inGame) << "the server waits for the client to leave";
      client.Stop();
      EXPECT_TRUE(server->Expect("closed")) << Seen();
    } else {
      // Order instead of Set, because this command is answered by "closed" and not by a "set"
      // line.
      server->Order("close");
      EXPECT_TRUE(server->Expect("closed")) << Seen();
      EXPECT_TRUE(gatherUntil([](const auto& s, const auto&) { return !s.inGame; }));
      EXPECT_EQ(snap.status.rfind("disconnected", 0), 0u) << snap.status;
      // Nothing held may slip out when the link drops, so no command line has reached the client.
      EXPECT_TRUE(lines.empty());
      ASSERT_TRUE(server->Set("release")) << Seen();
    }
  }
}

// The pointer leads into the snapshot's own list and holds only until that snapshot is read again.
const r6net::Entity* FindVid(const r6m::NetworkClient::Snapshot& s, uint32_t vid) {
  for (const r6net::Entity& e : s.entities) {
    if (e.vid == vid) return &e;
  }
  return nullptr;
}

// The character alone, a monster walked to a point and swinging there on arrival, a skill
// level and a quick slot as the client's world takes them; then each report of the player
// as the line the acceptance scripts wait for.
TEST_F(GameServerProgram, FightingWordsAndThePlayersReports) {
  Launch({"--unplaced"});
  client.Start(config);
  ASSERT_TRUE(Until([](const auto& s) { return s.atSelect; })) << snap.status;
  client.EnterWith(0);
  ASSERT_TRUE(server->Expect("in game Alda")) << Seen();
  ASSERT_TRUE(Until([](const auto& s) { return s.inGame; }));

  server->Order("stand 31600 32600");
  ASSERT_TRUE(server->Expect("stood 31600 32600")) << Seen();
  EXPECT_TRUE(Until([](const auto& s) {
    // 500 is the vid of the player's own character; the size check below shows that it is the only
    // entity.
    const r6net::Entity* e = FindVid(s, 500);
    return e && e->position[0] == 31600 && e->position[1] == 32600;
  }));
  EXPECT_EQ(snap.entities.size(), 1u) << "the character stands alone";

  // The order gives the vid, the race and the position, as the two checks on type and race below
  // confirm in part.
  server->Order("monster 7001 102 31000 31000");
  ASSERT_TRUE(server->Expect("monster 7001")) << Seen();
  ASSERT_TRUE(Until([](const auto& s) { return FindVid(s, 7001) != nullptr; }));
  EXPECT_EQ(FindVid(snap, 7001)->type, 0);
  EXPECT_EQ(FindVid(snap, 7001)->race, 102);

  // The walk's order, then the swing's once its time is up: facing 90 degrees, where the
  // walk ended, no sooner than the walk takes.
  const auto ordered = Clock::now();
  server->Order("walk 7001 31300 31400 400 90");
  ASSERT_TRUE(server->Expect("walking 7001 31300 31400")) << Seen();
  EXPECT_TRUE(Until([](const auto& s) {
    const r6net::Entity* e = FindVid(s, 7001);
    // The target is known as soon as the walk starts; the position is compared only after the
    // swing.
    return e && e->moveTarget[0] == 31300 && e->moveTarget[1] == 31400;
  }));
  ASSERT_TRUE(server->Expect("swung 7001 31300 31400")) << Seen();
  EXPECT_GE(Clock::now() - ordered, std::chrono::milliseconds(400));
  EXPECT_TRUE(Until([](const auto& s) {
    const r6net::Entity* e = FindVid(s, 7001);
    return e && e->lastAttackMs >= 0 && e->rotation == 90 && e->position[0] == 31300 &&
           e->position[1] == 31400;
  }));

  server->Order("skill 1 1");
  ASSERT_TRUE(server->Expect("skill set 1 1")) << Seen();
  EXPECT_TRUE(Until([](const auto& s) {
    // The size is checked first, which also covers the reads of entries 0 and 2 below. Those must
    // stay 0, so a level stored one place off would show.
    return s.skillLevels.size() > 2 && s.skillLevels[1].level == 1;
  }));
  EXPECT_EQ(snap.skillLevels[0].level, 0);
  EXPECT_EQ(snap.skillLevels[2].level, 0);
  server->Order("quickslot 0 2 1");
  ASSERT_TRUE(server->Expect("quickslot set 0")) << Seen();
  EXPECT_TRUE(Until([](const auto& s) {
    return s.quickSlots[0].type == 2 && s.quickSlots[0].position == 1;
  }));

  using Send = std::function<void(r6m::NetworkClient&)>;
  // Pairs a client call with the line the server prints for it. ReportMovement takes the angle
  // before the position, but the line puts it last: true, 180, 31600, 32555 gives "move 31600
  // 32555 180". The quest number is printed unsigned: 2147483648 + 12 = 2147483660.
  const struct {
    Send send;
    const char* line;
  } reports[] = {
      {[](auto& n) { n.ReportMovement(true, 180, 31600, 32555); }, "move 31600 32555 180"},
      {[](auto& n) { n.ReportMovement(false, 115, 31795, 31538); }, "stop 31795 31538 115"},
      {[](auto& n) { n.ReportMovement(true, 0, -120, 40); }, "move -120 40 0"},
      {[](auto& n) { n.ReportCombo(14, 90, 31600, 32600); }, "combo 14"},
      {[](auto& n) { n.ReportSkill(1, 90, 31600, 32600, 17); }, "skill_move 1 17"},
      {[](auto& n) { n.Attack(7001); }, "attack 0 7001"},
      {[](auto& n) { n.UseSkill(1, 0); }, "use_skill 1 0"},
      {[](auto& n) { n.Target(7001); }, "target 7001"},
      {[](auto& n) { n.OpenQuestLetter(0x80000000u | 12); }, "quest open 2147483660"},
  };
  // Each report is awaited before the next is sent, so a missing line is blamed on the right call.
  for (const auto& r : reports) {
    SCOPED_TRACE(r.line);
    r.send(client);
    EXPECT_TRUE(server->Expect(r.line)) << Seen();
  }
}

}  // namespace
