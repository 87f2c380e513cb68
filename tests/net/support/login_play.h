#pragma once
// The server's side of the login road, in steps a test script strings together:
// opening a connection, authentication, game login with the character list,
// creation, deletion, selection, entering the game and warps.
#include <cstdint>
#include <string>
#include <vector>

#include "net/xtea.h"
#include "tests/net/support/script_server.h"

namespace r6test {

struct PlayCharacter {
  uint32_t id = 0;
  std::string name;
  int job = 0;
  int level = 1;
  uint32_t addr = 0;  // first octet lowest
  uint16_t port = 0;
  std::string guild;
  int index = -1;     // place in the list; -1 = its place in the vector
};

// What the server is configured with; copied into each script.
struct Play {
  const ServerIdentity* identity = nullptr;  // runs the proof when set
  r6net::TeaKey legacyKey{};
  r6net::TeaKey coreKey{};
  uint32_t handshake = 0x1234;
  uint32_t serverTime = 1000;
  uint32_t delta = 10;
  Play();  // takes the library's configured legacy and game-core keys
};

// State of one connection's play.
struct PlayState {
  bool hasStreamKey = false;
  r6net::TeaKey streamKey{};
  r6net::TeaKey clientKey{};  // from the login packets
};

uint32_t Loopback();  // 127.0.0.1 as a packet address

// Proof (when configured), handshake phase and exchange, then the phase `phase`, with the
// cipher switched on after it when the profile has LEGACY_TEA.
bool OpenConnection(ServerLink& link, const Play& play, int phase, PlayState& state);
bool SendPhase(ServerLink& link, const Play& play, int phase, PlayState& state);
// Expects the authentication login and returns its fields.
bool ReadAuthLogin(ServerLink& link, std::string& user, std::string& password, PlayState& state);
// Expects the game login, checks the key, swaps the cipher keys as the core does, and sends
// the empire, the list and the selection phase.
bool ServeGameLogin(ServerLink& link, const Play& play, uint32_t expectedKey,
                    const std::vector<PlayCharacter>& list, int empire, PlayState& state);
// The same on a connection already in the login phase.
bool ServeGameLoginOpen(ServerLink& link, const Play& play, uint32_t expectedKey,
                        const std::vector<PlayCharacter>& list, int empire, PlayState& state);
std::vector<uint8_t> LoginSuccess(const GeneratedProfile& profile, const std::vector<PlayCharacter>& list);
// Expects the selection of `index` and answers with a main-character packet.
bool ServeSelect(ServerLink& link, int index, const std::string& mainPacket, const Fields& fields);
// Expects the version (when the profile has one), then the enter-game packet; sends loading and game phases.
bool ServeEnter(ServerLink& link, const Play& play, PlayState& state);

}  // namespace r6test
