#pragma once
// One login: the connection to the current server, the packet pump that keeps
// it alive and follows the server's phase, login, character list and entering the game.
//
// Sections: time-outs; the Session record (stop flag and observer; pump and
// phases; login and character list; selecting, entering and warps; counted
// reads for tests).
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "net/character.h"
#include "net/connection.h"
#include "net/packet.h"
#include "net/profile.h"
#include "net/xtea.h"

namespace r6net {

// How long each step waits (milliseconds). The defaults are the protocol's;
// tests shorten them.
struct SessionTimeouts {
  int connectMs = 5000;
  int phaseMs = 10000;     // waiting for the authentication or login phase
  int answerMs = 10000;    // gap between packets while waiting for a login or character answer
  int selectMs = 15000;    // gap between packets while a character loads
  int enterMs = 15000;     // waiting for the game phase
};

struct Session {
  const Profile& profile;
  Connection connection;
  std::function<void(const std::string&)> log;
  std::function<void(const Packet&)> observer;
  uint32_t serverTimeBase = 0;
  int64_t handshakeMs = 0;
  TeaKey clientKey{};
  int phase = -1;
  int empire = 0;
  std::string user;
  std::string loginHost;
  uint16_t loginPort = 0;
  uint16_t gamePort = 0;
  uint32_t loginKey = 0;
  uint32_t characterId = 0;
  std::map<uint32_t, uint16_t> corePorts;
  std::string warpHost;
  uint16_t warpPort = 0;
  int language = 0;
  SessionTimeouts timeouts;
  // When set, every wait ends soon after it turns true ("stopped").
  const std::atomic<bool>* stop = nullptr;

  explicit Session(const Profile& profile);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Pump and phases.
  bool Connect(const std::string& host, uint16_t port, std::string& error);
  bool Next(Packet& packet, int timeoutMs, std::string& error);
  bool WaitPhase(int wanted, int timeoutMs, std::string& error);
  bool KeepAlive(int durationMs, std::string& error);
  bool Pump(int durationMs, std::map<std::string, int>& counts, std::string& error);
  uint32_t ServerTime() const;
  std::vector<std::string> MissingProfileEntries() const;
  void Log(const std::string& text) const;

  // Login and character list.
  bool AuthLogin(const std::string& host, uint16_t port, const std::string& user,
                 const std::string& password, uint32_t& loginKey, std::string& error);
  bool GameLogin(const std::string& host, uint16_t port, const std::string& user, uint32_t loginKey,
                 std::vector<CharacterSlot>& slots, std::string& error);
  CharacterSlot ReadCharacter(const std::vector<uint8_t>& bytes, int64_t base) const;
  bool CreateCharacter(int index, const std::string& name, int job, int shape, CharacterSlot& slot,
                       int& failureCode, std::string& error);
  bool DeleteCharacter(int index, const std::string& code, int& failureCode, uint32_t& failureValue,
                       std::string& error);
  bool ChooseEmpire(int chosen, std::string& error);
  bool Login(const std::string& host, uint16_t authPort, uint16_t gamePort, const std::string& user,
             const std::string& password, std::vector<CharacterSlot>& slots, std::string& error);

  // Selecting a character, entering the game and warps.
  bool SelectCharacter(int index, MainCharacter& character, std::string& error);
  bool WarpTarget(const Packet& packet, std::string& host, uint16_t& port) const;
  bool EnterGame(std::string& error);
  bool Enter(int slotIndex, const std::vector<CharacterSlot>& slots, MainCharacter& character,
             std::string& error);
  bool LoginAndEnter(const std::string& host, uint16_t authPort, uint16_t gamePort,
                     const std::string& user, const std::string& password, int slotIndex,
                     MainCharacter& character, std::string& error);
  bool Rejoin(const std::string& host, uint16_t port, MainCharacter& character, std::string& error);

 private:
  // Reads packets until the time is up, counting them by name when asked.
  bool Pump(int durationMs, std::map<std::string, int>* counts, std::string& error);
  bool Stopped() const { return stop && stop->load(); }
  bool HeaderIs(const Packet& packet, const char* name) const;
  std::string PacketName(const Packet& packet) const;
  void ReadMainCharacter(const Packet& packet, const std::string& name, MainCharacter& character);
};

}  // namespace r6net
