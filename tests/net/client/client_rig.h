#pragma once
// The network client against scripted servers: a generated profile in a folder, the
// client's configuration, and servers that take a character into the game.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "net/client/network_client.h"
#include "tests/net/support/game_line.h"
#include "tests/net/support/login_play.h"
#include "tests/net/support/script_server.h"
#include "tests/support/temp_dir.h"

namespace r6test {

constexpr uint32_t kClientKey = 0x5eed1234;

class ClientRig {
 public:
  // The profile's cipher is on (LEGACY_TEA 1) unless the options say otherwise.
  explicit ClientRig(ProfileOptions options = {});
  ~ClientRig();
  ClientRig(const ClientRig&) = delete;

  r6m::NetConfig Config(uint16_t authPort, uint16_t gamePort, bool autologin = true) const;
  void Start(const r6m::NetConfig& config);
  // Reads until a snapshot satisfies `done` (it stays in `snap`); false after the time.
  bool WaitFor(const std::function<bool(const r6m::NetworkClient::Snapshot&)>& done, int timeoutMs = 5000);
  bool WaitStatus(const std::string& prefix, int timeoutMs = 5000);
  // Waits for `count` more passes of the game loop.
  bool WaitPasses(uint64_t count, int timeoutMs = 5000);
  std::vector<PlayCharacter> Characters() const;
  uint8_t H(const std::string& name) const { return uint8_t(gen->CgHeader(name)); }

  std::unique_ptr<GeneratedProfile> gen;
  TempDir folder;
  Play play;
  r6m::NetworkClient client;
  r6m::NetworkClient::Snapshot snap;
};

// An authentication server and a game core that takes the first character into the game
// with `mainPacket`; the core's link is then served by `line`.
class InGame {
 public:
  InGame(ClientRig& rig, const std::string& mainPacket = "HEADER_GC_MAIN_CHARACTER",
         const Fields& fields = {{"dwVID", 500}, {"szName", "Alda"}});
  uint16_t authPort() const { return auth.port(); }
  uint16_t gamePort() const { return game.port(); }

  GameLine line;
  ScriptServer auth;
  ScriptServer game;
};

// A gate a script waits at until the test opens it, for at most `timeoutMs`.
class Gate {
 public:
  explicit Gate(int timeoutMs = 5000) : timeoutMs_(timeoutMs) {}
  void Open() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  bool Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs_), [&] { return open_; });
  }

 private:
  const int timeoutMs_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
};

// A second game core that a warp leads to: it takes the first character into the game
// as `vid`, once `gate` opens when one is given, and its link is then served by `line`.
class WarpCore {
 public:
  WarpCore(ClientRig& rig, uint32_t vid, Gate* gate = nullptr, int acceptWaitMs = 5000);
  uint16_t port() const { return server.port(); }

  GameLine line;
  ScriptServer server;
};

// The text of a client chat packet; empty for any other packet.
std::string ChatText(const ClientPacket& packet);

}  // namespace r6test
