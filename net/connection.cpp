/*
 * Runs one non-blocking TCP connection and turns its byte stream into whole packets. Connect opens
 * the socket, resets the stream state and, when proof is on, completes the key exchange before the
 * caller can send anything. Outgoing packets get their sequence byte, padding and encipherment in
 * Send and leave through WriteAll. Incoming bytes land in `plain`, or in `pending` once the cipher
 * is on, and move to `plain` as whole blocks are deciphered; Receive and ReadBytes both take from
 * there at `plainHead`. Waiting on the socket is done in Wait, which is where the stop flag takes
 * effect.
 */
#include "net/connection.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sodium.h>

#include "base/hex.h"
#include "base/log.h"
#include "base/monotonic_clock.h"
#include "net/proof.h"

namespace r6net {
namespace {

constexpr size_t kReadChunk = 16384;
constexpr int kSendWaitMs = 5000;
constexpr int kStopSliceMs = 50;  // how soon a wait notices the stop flag

std::string SystemText(int code) { return std::strerror(code); }

// Packets that still go out while the server's phase is the dead phase.
bool SentWhenDead(const std::string& name) {
  // Matched by exact name. Send drops a packet that is not listed here and still reports success.
  static const char* const kAllowed[] = {"HEADER_CG_PONG",   "HEADER_CG_TIME_SYNC",
                                         "HEADER_CG_CHAT",   "HEADER_CG_WHISPER",
                                         "HEADER_CG_HACK",   "HEADER_CG_TARGET",
                                         "HEADER_CG_TARGET_INFO_LOAD"};
  for (const char* allowed : kAllowed)
    if (name == allowed) return true;
  return false;
}

void SetSocketOptions(int fd) {
  int on = 1;
  // Small packets go out at once instead of being held back to join later ones.
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
  // An idle link is probed after 10 s and then every 3 s, so a vanished peer is noticed even when
  // nothing is being sent.
  int idle = 10, interval = 3, count = 4;
  setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
  setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
  setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof count);
  // The Linux counterpart of a 20 s retransmission drop time.
  unsigned int dropMs = 20000;
  setsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &dropMs, sizeof dropMs);
  // SIGPIPE is avoided per call with MSG_NOSIGNAL.
}

void Trace(const std::string& name, const std::vector<uint8_t>& bytes, SecretSpan secret) {
  std::string line = "  > send " + name + " (" + std::to_string(bytes.size()) + " bytes):";
  for (size_t i = 0; i < bytes.size(); ++i) {
    line += ' ';
    if (i >= secret.begin && i < secret.end) {
      line += "**";
      continue;
    }
    r6m::AppendHexByte(line, bytes[i]);
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

Connection::Connection(const Profile& p) : profile(p) {}

Connection::~Connection() { Close(); }

// A second call changes nothing, because `fd` is already -1. Buffers and cipher state stay until
// Connect has a new socket and resets them.
void Connection::Close() {
  if (fd >= 0) ::close(fd);
  fd = -1;
  deadPhase = false;
}

// With a stop flag the time is cut into slices of at most 50 ms and the flag is read before each
// one: 120 ms becomes about 50, 50 and 20. A time-out of 0 or less still polls once.
int Connection::Wait(short events, int timeoutMs, std::string& error) {
  const int64_t deadline = r6m::MonotonicMs() + std::max(timeoutMs, 0);
  for (;;) {
    if (stop && stop->load()) {
      error = "stopped";
      return -1;
    }
    int64_t left = deadline - r6m::MonotonicMs();
    if (left < 0) left = 0;
    int slice = stop ? static_cast<int>(std::min<int64_t>(left, kStopSliceMs)) : static_cast<int>(left);
    pollfd p{fd, events, 0};
    int r = ::poll(&p, 1, slice);
    if (r < 0) {
      // The deadline is fixed, so starting over after a signal does not lengthen the wait.
      if (errno == EINTR) continue;
      error = "poll failed: " + SystemText(errno);
      return -1;
    }
    // Errors and hang-ups count as ready too; the caller's next socket call finds out which it
    // was.
    if (r > 0) return 1;
    if (left <= slice) return 0;
  }
}

// Tries the resolved addresses in order until one connects. Each attempt gets the full
// `timeoutMs`, so three silent addresses can take three times as long, and the name lookup comes
// on top of that.
bool Connection::Connect(const std::string& host, uint16_t port, int timeoutMs, std::string& error) {
  Close();
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  int rc = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
  if (rc != 0) {
    error = "cannot resolve " + host + ": " + gai_strerror(rc);
    return false;
  }
  error.clear();
  for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
    int s = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (s < 0) continue;
    bool ok = false;
    if (::connect(s, a->ai_addr, a->ai_addrlen) == 0) {
      ok = true;
    } else if (errno == EINPROGRESS || errno == EAGAIN) {
      fd = s;  // Wait polls `fd`
      std::string waitError;
      int ready = Wait(POLLOUT, timeoutMs, waitError);
      // The loop condition and the check after it read a non-negative `fd` as success, so it goes
      // back to -1 until the attempt is known to have worked.
      fd = -1;
      if (ready > 0) {
        // Being writable only says that the attempt has ended; SO_ERROR tells whether it
        // succeeded.
        int pendingError = 0;
        socklen_t len = sizeof pendingError;
        if (::getsockopt(s, SOL_SOCKET, SO_ERROR, &pendingError, &len) != 0) pendingError = errno;
        if (pendingError == 0)
          ok = true;
        else
          error = "cannot connect: " + SystemText(pendingError);
      } else if (ready == 0) {
        error = "cannot connect: " + SystemText(ETIMEDOUT);
      } else {
        error = waitError;
      }
    } else {
      error = "cannot connect: " + SystemText(errno);
    }
    if (ok) {
      fd = s;
    } else {
      ::close(s);
      if (stop && stop->load()) break;
    }
  }
  ::freeaddrinfo(found);
  if (fd < 0) {
    if (error.empty()) error = "cannot connect to " + host;
    return false;
  }
  SetSocketOptions(fd);

  // Leftover bytes of an earlier connection would be framed as this server's packets, so both
  // buffers are emptied and the sequence table starts again at its first entry.
  sequenceIndex = 0;
  plain.clear();
  plainHead = 0;
  pending.clear();
  cipherOn = false;
  hasProofKey = false;
  error.clear();

  if (ProofOn()) {
    if (!Prove(timeoutMs, error)) {
      Close();
      return false;
    }
  } else {
    r6m::LogHidden(true, "network: %s:%u is not verified: no trusted server key is configured",
                   host.c_str(), unsigned(port));
  }
  return true;
}

bool Connection::Send(const std::string& name, std::vector<uint8_t> bytes, std::string& error,
                      SecretSpan secret) {
  uint8_t header = 0;
  bool sequenced = false;
  if (!profile.ClientPacket(name, header, sequenced)) {
    error = "profile has no client packet " + name;
    return false;
  }
  // Catches a body built for another packet before the sequence index moves.
  if (bytes.empty() || bytes[0] != header) {
    error = "packet " + name + " does not start with its header";
    return false;
  }
  // Returning before the sequence step keeps the index in line with the packets that really go
  // out.
  if (deadPhase && !SentWhenDead(name)) return true;
  if (sequenced) {
    if (profile.sequence.empty()) {
      error = "profile has no sequence table";
      return false;
    }
    bytes.push_back(profile.sequence[sequenceIndex]);
    // A table of 3 entries is used in the order 0, 1, 2, 0.
    if (++sequenceIndex >= profile.sequence.size()) sequenceIndex = 0;
  }
  // Traced before padding and encipherment, so the output shows the readable packet with its
  // sequence byte.
  if (std::getenv("R6NET_TRACE_HEX")) Trace(name, bytes, secret);
  if (cipherOn) {
    // The cipher works on 8-byte blocks: 13 bytes are padded to 16, while 16 stay 16. The sequence
    // byte is already in place and is enciphered with the rest.
    bytes.resize((bytes.size() + 7) / 8 * 8, 0);
    TeaEncrypt(bytes.data(), bytes.size(), sendKey);
  }
  return WriteAll(bytes, error);
}

// Loops because a non-blocking send may take only part of the data. Each wait for room has its own
// 5 s, so the total time has no fixed bound. After a failure, part of the data may already be on
// its way.
bool Connection::WriteAll(const uint8_t* data, size_t size, std::string& error) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::send(fd, data + done, size - done, MSG_NOSIGNAL);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n == 0) {
      error = "send failed: " + SystemText(0);
      return false;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINPROGRESS) {
      int ready = Wait(POLLOUT, kSendWaitMs, error);
      if (ready < 0) return false;
      if (ready == 0) {
        error = "send timed out";
        return false;
      }
      continue;
    }
    error = "send failed: " + SystemText(errno);
    return false;
  }
  return true;
}

// False with `error` left empty means a time-out; Fill does not clear `error` itself, so callers
// do that first. True does not promise new bytes.
bool Connection::Fill(int timeoutMs, std::string& error) {
  int ready = Wait(POLLIN, timeoutMs, error);
  if (ready <= 0) return false;

  // Enciphered bytes must stay out of `plain`, where TakePacket would frame them.
  std::vector<uint8_t>& target = cipherOn ? pending : plain;
  // Taken bytes are dropped once per read rather than once per packet, which saves shifting the
  // rest each time.
  if (plainHead > 0) {
    plain.erase(plain.begin(), plain.begin() + static_cast<ptrdiff_t>(plainHead));
    plainHead = 0;
  }
  const size_t before = target.size();
  target.resize(before + kReadChunk);
  ssize_t n = ::recv(fd, target.data() + before, kReadChunk, 0);
  // Cut back to what arrived, or the zeros added by the resize would count as received data.
  target.resize(before + (n > 0 ? static_cast<size_t>(n) : 0));
  if (n > 0) {
    if (cipherOn) DecryptPending();
    return true;
  }
  if (n == 0) {
    error = "server closed the connection";
    return false;
  }
  if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) return true;
  error = "recv failed: " + SystemText(errno);
  return false;
}

// Takes exactly `count` bytes without framing; any surplus stays buffered for Receive. On false
// nothing is taken, and an empty `error` means a time-out.
bool Connection::ReadBytes(size_t count, std::vector<uint8_t>& out, int timeoutMs, std::string& error) {
  error.clear();
  const int64_t start = r6m::MonotonicMs();
  for (;;) {
    if (Buffered() >= count) {
      auto from = plain.begin() + static_cast<ptrdiff_t>(plainHead);
      out.assign(from, from + static_cast<ptrdiff_t>(count));
      plainHead += count;
      return true;
    }
    int64_t left = start + timeoutMs - r6m::MonotonicMs();
    if (left < 1 || !Fill(static_cast<int>(left), error)) return false;
  }
}

// Frames before it reads, since one read may bring several packets. With a time-out of 0 only a
// packet already buffered is returned. False with an empty `error` is a time-out, after which the
// connection can still be used.
bool Connection::Receive(Packet& packet, int timeoutMs, std::string& error) {
  error.clear();
  if (fd == -1) {
    error = "not connected";
    return false;
  }
  const int64_t start = r6m::MonotonicMs();
  for (;;) {
    Frame frame = TakePacket(profile, plain, plainHead, packet, lastPacket, error);
    if (frame == Frame::Packet) return true;
    if (frame == Frame::Error) return false;
    int64_t left = start + timeoutMs - r6m::MonotonicMs();
    if (left < 1) return false;
    if (!Fill(static_cast<int>(left), error) && !error.empty()) return false;
  }
}

void Connection::StartCipher(const TeaKey& send, const TeaKey& receive) {
  sendKey = send;
  receiveKey = receive;
  // On a repeated call only the keys change: `plain` is already deciphered and must not go through
  // the cipher again.
  if (cipherOn) return;
  cipherOn = true;
  // Everything buffered behind the last packet taken was already sent enciphered.
  pending.insert(pending.end(), plain.begin() + static_cast<ptrdiff_t>(plainHead), plain.end());
  plain.clear();
  plainHead = 0;
  DecryptPending();
}

void Connection::DecryptPending() {
  // With 11 bytes pending, 8 are deciphered and 3 wait for the rest of their block.
  const size_t whole = pending.size() / 8 * 8;
  if (whole == 0) return;
  TeaDecrypt(pending.data(), whole, receiveKey);
  plain.insert(plain.end(), pending.begin(), pending.begin() + static_cast<ptrdiff_t>(whole));
  pending.erase(pending.begin(), pending.begin() + static_cast<ptrdiff_t>(whole));
}

int Connection::PingMs() const {
  if (fd == -1) return -1;
  tcp_info info{};
  socklen_t len = sizeof info;
  if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &len) != 0) return -1;
  // The kernel keeps microseconds; 0 means not measured yet, while a round
  // trip under a millisecond (a nearby server) is a ping of 0 ms.
  if (info.tcpi_rtt == 0) return -1;
  return static_cast<int>(info.tcpi_rtt / 1000);
}

// Sends a 4-byte tag with a 32-byte public key, reads a 96-byte reply, has ProofFinish check it
// and answers with 32 bytes. The resulting key is only stored here; the cipher starts later,
// through StartCipher.
bool Connection::Prove(int timeoutMs, std::string& error) {
  ProofHello hello;
  ProofBegin(hello);
  uint8_t opening[36] = {'V', 'E', 'K', '1'};
  std::memcpy(opening + 4, hello.publicKey.data(), 32);
  std::vector<uint8_t> reply;
  if (!WriteAll(opening, sizeof opening, error) || !ReadBytes(96, reply, timeoutMs, error)) {
    if (error.empty()) error = "the server did not prove it is Halvorinde's (no answer)";
    return false;
  }
  uint8_t proof[32], streamKey[16];
  if (!ProofFinish(hello, reply.data(), proof, streamKey)) {
    error = "this server is not Halvorinde's: not connecting";
    return false;
  }
  if (!WriteAll(proof, sizeof proof, error)) return false;
  // Set only once the answer has gone out whole, so `hasProofKey` never stands for a half-finished
  // exchange.
  proofKey = TeaKeyFromBytes(streamKey);
  hasProofKey = true;
  sodium_memzero(hello.secret.data(), hello.secret.size());
  sodium_memzero(streamKey, sizeof streamKey);
  return true;
}

}  // namespace r6net
