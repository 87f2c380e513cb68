#pragma once
// The server's side of a client in the game, for tests that drive the client from their
// own thread: the script serves the entry, then records every client packet and runs the
// steps the test hands it (server packets, a warp, a return to selection, a close).
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "tests/net/support/login_play.h"
#include "tests/net/support/script_server.h"

namespace r6test {

struct ClientPacket {
  std::string name;
  std::vector<uint8_t> bytes;  // header first, sequence byte and padding removed
};

class GameLine {
 public:
  using Step = std::function<void(ServerLink&)>;

  // Test side. A step runs on the script's thread at its next turn, in order.
  void Do(Step step);
  // Ends the script at its next turn; the link closes.
  void Close();
  // Waits until `count` client packets (not counting handshake answers and pongs) arrived.
  bool WaitFor(size_t count, int timeoutMs = 5000);
  // Waits until the client closed the link.
  bool WaitClosed(int timeoutMs = 5000);
  std::vector<ClientPacket> Packets();
  // The packets once `done` holds of them, asked again as each further packet arrives,
  // or as they stand when `timeoutMs` passed.
  std::vector<ClientPacket> PacketsWhen(
      const std::function<bool(const std::vector<ClientPacket>&)>& done, int timeoutMs);
  size_t Count();

  // Script side: records packets and runs steps until the link closes, Close is asked,
  // the server stops or `limitMs` passed.
  void Serve(ServerLink& link, int limitMs = 30000);

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<ClientPacket> packets_;
  std::deque<Step> steps_;
  bool closeAsked_ = false;
  bool closed_ = false;
};

// A game core that takes the login with `key`, lists `list`, answers the selection of
// `slot` with `mainPacket` and `fields`, and lets the character enter.
bool ServeIntoGame(ServerLink& link, const Play& play, uint32_t key, const std::vector<PlayCharacter>& list,
                   int slot, const std::string& mainPacket, const Fields& fields, PlayState& state);
// An authentication server that accepts the login with `key` (and `password`, when not empty).
void ServeAuth(ServerLink& link, const Play& play, uint32_t key, const std::string& password = "");

}  // namespace r6test
