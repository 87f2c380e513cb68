#pragma once
// One TCP connection to a game server, framed by the protocol profile, with
// sequence bytes and, once the session switches it on, the XTEA stream.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "net/framing.h"
#include "net/packet.h"
#include "net/profile.h"
#include "net/xtea.h"

namespace r6net {

// Bytes of a client packet that the hexadecimal trace must not show.
struct SecretSpan {
  size_t begin = 0;
  size_t end = 0;
};

struct Connection {
  bool hasProofKey = false;
  TeaKey proofKey{};
  const Profile& profile;
  int fd = -1;
  uint64_t sequenceIndex = 0;
  bool deadPhase = false;
  std::vector<uint8_t> plain;  // received in the clear, not yet taken from `plainHead` on
  LastPacket lastPacket;
  bool cipherOn = false;
  TeaKey sendKey{};
  TeaKey receiveKey{};
  std::vector<uint8_t> pending;  // still enciphered, fewer than 8 bytes between calls
  size_t plainHead = 0;          // bytes of `plain` before it are already taken
  // When set, every wait ends soon after it turns true, with the error "stopped".
  const std::atomic<bool>* stop = nullptr;

  explicit Connection(const Profile& profile);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool Connect(const std::string& host, uint16_t port, int timeoutMs, std::string& error);
  void Close();
  // Sends one client packet by its profile name; `bytes` start with its header.
  bool Send(const std::string& name, std::vector<uint8_t> bytes, std::string& error,
            SecretSpan secret = {});
  bool Receive(Packet& packet, int timeoutMs, std::string& error);
  bool WriteAll(const uint8_t* data, size_t size, std::string& error);
  bool WriteAll(const std::vector<uint8_t>& bytes, std::string& error) {
    return WriteAll(bytes.data(), bytes.size(), error);
  }
  bool ReadBytes(size_t count, std::vector<uint8_t>& out, int timeoutMs, std::string& error);
  bool Fill(int timeoutMs, std::string& error);
  void StartCipher(const TeaKey& send, const TeaKey& receive);
  void DecryptPending();
  int PingMs() const;
  bool Prove(int timeoutMs, std::string& error);

  // Bytes received and not yet taken.
  size_t Buffered() const { return plain.size() - plainHead; }

 private:
  // Waits for `events` on the socket: 1 ready, 0 time-out, -1 failure or stop (error set).
  int Wait(short events, int timeoutMs, std::string& error);
};

}  // namespace r6net
