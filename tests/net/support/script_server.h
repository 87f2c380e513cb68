#pragma once
// A scripted game server on 127.0.0.1 for tests: it accepts connections and runs a
// script on each, speaking the server side of the proof handshake, the cipher and
// the profile's framing. Every wait is bounded in time and ends when the server stops.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/proof.h"
#include "net/xtea.h"
#include "tests/net/support/profile_gen.h"

namespace r6test {

constexpr int kStepMs = 3000;  // the longest any single step of a script waits

// The operator's signing key as a server holds it.
struct ServerIdentity {
  std::array<uint8_t, 64> signingSecret{};
  r6net::ProofPublicKey verifyKey{};
  std::array<uint8_t, 32> clientValue{};
  r6net::ProofLabels labels = r6net::DevelopmentProofLabels();
  static ServerIdentity FromSeed(uint8_t seedByte);
};

class ServerLink {
 public:
  ServerLink(int fd, const GeneratedProfile& profile, int index, const std::atomic<bool>& stop);
  ~ServerLink();
  ServerLink(const ServerLink&) = delete;
  ServerLink& operator=(const ServerLink&) = delete;

  const int index;  // 0 for the first connection the server accepted
  const GeneratedProfile& profile;
  std::vector<std::string> failures;

  bool Fail(const std::string& what);
  bool ok() const { return failures.empty(); }

  bool WriteRaw(const std::vector<uint8_t>& bytes);
  bool ReadRaw(size_t count, std::vector<uint8_t>& out, int timeoutMs = kStepMs);
  // The server side of the proof; the stream key goes to `streamKey` when given.
  bool ServeProof(const ServerIdentity& identity, r6net::TeaKey* streamKey = nullptr);

  void StartSendCipher(const r6net::TeaKey& key);
  void StartReceiveCipher(const r6net::TeaKey& key);
  bool sendCipher() const { return sendOn_; }
  // A packet as it goes on the wire: zero padding and XTEA while the send cipher is on.
  std::vector<uint8_t> Wire(std::vector<uint8_t> packet) const;
  bool Send(const std::string& name, const Fields& fields = {}, const std::vector<uint8_t>& tail = {});
  bool SendPacket(const std::vector<uint8_t>& packet) { return WriteRaw(Wire(packet)); }

  // The next client packet (sequence byte checked and removed, padding skipped).
  bool ReadClientPacket(std::string& name, std::vector<uint8_t>& packet, int timeoutMs = kStepMs);
  // Like ReadClientPacket, without a failure when nothing comes: 1 with a packet, 0 when
  // nothing came in time, -1 when the connection closed or broke.
  int PollClientPacket(std::string& name, std::vector<uint8_t>& packet, int timeoutMs);
  bool closed() const { return closed_; }
  // Reads client packets until one named `name`; fails on any other, unless it is a
  // handshake or pong answer, which are skipped.
  bool Expect(const std::string& name, std::vector<uint8_t>* packet = nullptr, int timeoutMs = kStepMs);
  // True when the client closes within the time.
  bool WaitClosed(int timeoutMs = kStepMs);
  void Close();

 private:
  bool Fill(int timeoutMs);
  // 1 with a packet; 0 when none came in time; -1 on a closed or broken link or a damaged packet.
  int TakePacket(std::string& name, std::vector<uint8_t>& packet, int timeoutMs, std::string& why);
  int fd_;
  bool closed_ = false;
  const std::atomic<bool>& stop_;
  bool sendOn_ = false, receiveOn_ = false;
  r6net::TeaKey sendKey_{}, receiveKey_{};
  std::vector<uint8_t> raw_, clear_;
  size_t sequenceIndex_ = 0;
};

class ScriptServer {
 public:
  using Script = std::function<void(ServerLink&)>;
  // Listens on 127.0.0.1 (any free port) and runs `script` on each of up to
  // `connections` connections, one after the other; it stops listening when none
  // comes within `acceptWaitMs`. Not `listening`: the port is taken but refuses
  // connections, as a server that is down does, until Open.
  ScriptServer(const GeneratedProfile& profile, Script script, int connections = 1, int acceptWaitMs = 5000,
               bool listening = true);
  ~ScriptServer();
  uint16_t port() const { return port_; }
  // Starts taking connections on a server made without `listening`; false when it cannot.
  bool Open();
  // Waits for the scripts to end and returns what they found wrong.
  std::vector<std::string> Finish();
  int accepted() const { return accepted_.load(); }

 private:
  void Run(Script script, int connections);
  const GeneratedProfile& profile_;
  const int acceptWaitMs_;
  Script script_;
  const int connections_;
  int listenFd_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> accepted_{0};
  std::mutex mutex_;
  std::vector<std::string> failures_;
  std::thread thread_;
};

// A connected pair for tests that need no script: the client's view is a
// Connection; the server's raw end is a socket.
int ListenLoopback(uint16_t& port);
// A port of 127.0.0.1 taken without listening: connections to it are refused.
int BindLoopback(uint16_t& port);
int AcceptWithin(int listenFd, int timeoutMs);

}  // namespace r6test
