// A scripted game server as a program of its own, for tests that run the real client
// against it: an authentication server, a game core, a second core to warp to and a
// guild-mark server, all on 127.0.0.1 with a generated profile and a proof key.
//
// usage: r6_game_server FOLDER [PASSWORD]
//   writes the profile into FOLDER, then prints "auth_port N", "game_port N", "warp_port N",
//   "mark_port N", "marks N" (the number of guild marks the mark server serves),
//   "server_proof_key_1 HEX", "client_proof_key HEX" and "ready". Logins with another
//   password than PASSWORD (when given) are refused.
// Events on standard output, one a line: "login USER", "refused USER", "in game NAME",
//   "rejoined NAME", "chat TEXT", "closed", "marks sent". After "/quit" the core closes the link.
// Commands on standard input: "warp" (the core sends the character to the second core),
//   "close" (the core closes the link), "end" (the program ends; also at end of input).
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <cstdio>
#include <deque>
#include <iostream>
#include <mutex>
#include <string>

#include "base/hex.h"
#include "net/proof.h"
#include "tests/net/support/game_line.h"
#include "tests/net/support/login_play.h"
#include "tests/net/support/mark_server.h"
#include "tests/net/support/script_server.h"

namespace {

using r6test::ServerLink;

constexpr uint32_t kLoginKey = 0x5eed1234;
constexpr int kConnections = 8;
constexpr int kAcceptWaitMs = 120000;  // the client program may take a while to start
constexpr int kMarks = 12;             // guilds 1 to 12 with the first cells of image 0

std::mutex gOut;

void Emit(const std::string& line) {
  std::lock_guard<std::mutex> lock(gOut);
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// Commands for whichever core holds the character.
class Orders {
 public:
  void Push(const std::string& order) {
    std::lock_guard<std::mutex> lock(mutex_);
    orders_.push_back(order);
  }
  bool Take(std::string& order) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (orders_.empty()) return false;
    order = orders_.front();
    orders_.pop_front();
    return true;
  }

 private:
  std::mutex mutex_;
  std::deque<std::string> orders_;
};

std::vector<r6test::PlayCharacter> Characters() {
  return {{101, "Alda", 0, 12, 0, 0, "", 0}, {102, "Brun", 2, 30, 0, 0, "", 1}};
}

void ServeAuth(ServerLink& link, const r6test::Play& play, const std::string& password) {
  r6test::PlayState state;
  std::string user, given;
  if (!r6test::OpenConnection(link, play, link.profile.Const("PHASE_AUTH"), state) ||
      !r6test::ReadAuthLogin(link, user, given, state))
    return;
  if (!password.empty() && given != password) {
    Emit("refused " + user);
    link.Send("HEADER_GC_LOGIN_FAILURE", {{"szStatus", "WRONGPWD"}});
  } else {
    Emit("login " + user);
    link.Send("HEADER_GC_AUTH_SUCCESS", {{"dwLoginKey", int64_t(kLoginKey)}, {"bResult", 1}});
  }
  link.WaitClosed();
}

// Takes the character in, then reports its chat lines and follows the orders until the link ends.
void ServeCore(ServerLink& link, const r6test::Play& play, Orders& orders, uint16_t warpPort, uint32_t vid,
               const std::string& event, const std::atomic<bool>& ending) {
  r6test::PlayState state;
  if (!r6test::ServeIntoGame(link, play, kLoginKey, Characters(), 0, "HEADER_GC_MAIN_CHARACTER",
                             {{"dwVID", int64_t(vid)}, {"szName", "Alda"}}, state)) {
    for (const std::string& failure : link.failures) Emit("failure " + failure);
    return;
  }
  Emit(event + " Alda");
  while (!ending.load()) {
    std::string order;
    if (orders.Take(order)) {
      if (order == "close") break;
      if (order == "warp")
        link.Send("HEADER_GC_WARP", {{"lAddr", int64_t(r6test::Loopback())}, {"wPort", int(warpPort)}});
      continue;
    }
    std::string name;
    std::vector<uint8_t> packet;
    const int got = link.PollClientPacket(name, packet, 10);
    if (got < 0) break;
    if (got == 0 || name != "HEADER_CG_CHAT" || packet.size() < 5) continue;
    const std::string text(packet.begin() + 4, packet.end() - 1);
    Emit("chat " + text);
    if (text == "/quit") break;
  }
  link.Close();
  Emit("closed");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FOLDER [PASSWORD]\n", argv[0]);
    return 2;
  }
  const std::string password = argc > 2 ? argv[2] : "";
  r6test::ProfileOptions options;
  options.legacyTea = 1;
  options.seed = 23;
  const r6test::GeneratedProfile profile(options);
  std::error_code made;
  std::filesystem::create_directories(argv[1], made);
  if (!profile.WriteTo(argv[1])) {
    std::fprintf(stderr, "cannot write the profile into %s\n", argv[1]);
    return 1;
  }
  const r6test::ServerIdentity identity = r6test::ServerIdentity::FromSeed(7);
  r6test::Play play;
  play.identity = &identity;

  Orders orders;
  std::atomic<bool> ending{false};
  std::atomic<uint16_t> warpPort{0};
  r6test::ScriptServer auth(profile, [&](ServerLink& link) { ServeAuth(link, play, password); },
                            kConnections, kAcceptWaitMs);
  r6test::ScriptServer warp(
      profile, [&](ServerLink& link) { ServeCore(link, play, orders, 0, 600, "rejoined", ending); }, kConnections,
      kAcceptWaitMs);
  warpPort = warp.port();
  r6test::ScriptServer game(
      profile, [&](ServerLink& link) { ServeCore(link, play, orders, warpPort.load(), 500, "in game", ending); },
      kConnections, kAcceptWaitMs);

  r6test::MarkServe marks;
  marks.play = play;
  std::vector<int> cells;
  for (int guild = 1; guild <= kMarks; ++guild) {
    marks.index.push_back({uint16_t(guild), uint16_t(guild - 1)});
    cells.push_back(guild - 1);
  }
  marks.images[0] = r6test::MarkImageWith(cells, 0);
  const auto download = r6test::MarkDownloadScript(marks, std::make_shared<r6test::MarkServerLog>());
  r6test::ScriptServer markServer(
      profile,
      [&](ServerLink& link) {
        download(link);
        for (const std::string& failure : link.failures) Emit("failure " + failure);
        if (link.ok()) Emit("marks sent");
      },
      kConnections, kAcceptWaitMs);

  Emit("auth_port " + std::to_string(auth.port()));
  Emit("game_port " + std::to_string(game.port()));
  Emit("warp_port " + std::to_string(warp.port()));
  Emit("mark_port " + std::to_string(markServer.port()));
  Emit("marks " + std::to_string(kMarks));
  Emit("server_proof_key_1 " + r6m::HexText(identity.verifyKey.data(), identity.verifyKey.size()));
  Emit("client_proof_key " + r6m::HexText(identity.clientValue.data(), identity.clientValue.size()));
  Emit("ready");

  std::string line;
  while (std::getline(std::cin, line)) {
    if (line == "end") break;
    orders.Push(line);
  }
  ending = true;
  // The servers end their scripts as they are destroyed.
  return 0;
}
