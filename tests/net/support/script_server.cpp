/*
 * Plays the server end of a connection on a background thread while the test drives the client.
 * ScriptServer accepts one connection at a time, wraps it in a ServerLink, runs the script on it
 * and then copies the link's failures under a mutex. Inside a link, Fill appends received bytes to
 * raw_; TakePacket moves them to clear_, decrypting when the receive cipher is on, and cuts
 * packets from there. ReadRaw takes from raw_ only, so raw exchanges such as ServeProof belong
 * before the first packet read.
 */
#include "tests/net/support/script_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sodium.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace r6test {
namespace {

int64_t Now() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Polls in short slices so that stopping the server ends every wait soon.
int PollFor(int fd, short events, int timeoutMs, const std::atomic<bool>& stop) {
  // The deadline is absolute, so slices and interrupted polls do not extend the wait; with 50 ms
  // left the next slices run 20, 20 and about 10 ms.
  const int64_t deadline = Now() + timeoutMs;
  for (;;) {
    if (stop.load()) return -1;
    int64_t left = deadline - Now();
    if (left <= 0) return 0;
    pollfd p{fd, events, 0};
    int r = ::poll(&p, 1, int(left < 20 ? left : 20));
    if (r > 0) return 1;
    if (r < 0 && errno != EINTR) return -1;
  }
}

}  // namespace

// The key pair depends on seedByte alone, so a test can rebuild the same identity. clientValue is
// the same for each seed: bytes 0xC0 up to 0xDF.
ServerIdentity ServerIdentity::FromSeed(uint8_t seedByte) {
  if (sodium_init() < 0) abort();
  ServerIdentity id;
  uint8_t seed[32];
  std::memset(seed, seedByte, sizeof seed);
  crypto_sign_seed_keypair(id.verifyKey.data(), id.signingSecret.data(), seed);
  for (size_t i = 0; i < id.clientValue.size(); ++i) id.clientValue[i] = uint8_t(0xC0 + i);
  return id;
}

int ListenLoopback(uint16_t& port) {
  const int fd = BindLoopback(port);
  if (fd >= 0 && ::listen(fd, 8) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

int BindLoopback(uint16_t& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  int on = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose a free port, which getsockname then reports back into addr.
  addr.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return fd;
}

int AcceptWithin(int listenFd, int timeoutMs) {
  pollfd p{listenFd, POLLIN, 0};
  if (::poll(&p, 1, timeoutMs) <= 0) return -1;
  return ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
}

ServerLink::ServerLink(int fd, const GeneratedProfile& p, int i, const std::atomic<bool>& stop)
    : index(i), profile(p), fd_(fd), stop_(stop) {}

ServerLink::~ServerLink() { Close(); }

void ServerLink::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool ServerLink::Fail(const std::string& what) {
  failures.push_back("connection " + std::to_string(index) + ": " + what);
  return false;
}

bool ServerLink::WriteRaw(const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // send may take only part of the bytes, hence the running offset. Without MSG_NOSIGNAL,
    // writing after the client closed would raise SIGPIPE, which by default ends the test process.
    ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n > 0) {
      done += size_t(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // Sockets accepted by Run are non-blocking: a full send buffer gives EAGAIN, and each such
    // stall may wait up to kStepMs.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && PollFor(fd_, POLLOUT, kStepMs, stop_) > 0) continue;
    return Fail("write failed");
  }
  return true;
}

// Waits for input and appends one recv of at most 16384 bytes to raw_. True can also mean that
// nothing was added, so callers loop and test their own condition; on false, closed_ tells a
// finished link from a plain timeout.
bool ServerLink::Fill(int timeoutMs) {
  const int ready = PollFor(fd_, POLLIN, timeoutMs, stop_);
  if (ready < 0) closed_ = true;  // the server stops: the link is over
  if (ready <= 0) return false;
  uint8_t buffer[16384];
  ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return true;
  if (n <= 0) {
    closed_ = true;
    return false;
  }
  raw_.insert(raw_.end(), buffer, buffer + n);
  return true;
}

bool ServerLink::ReadRaw(size_t count, std::vector<uint8_t>& out, int timeoutMs) {
  const int64_t deadline = Now() + timeoutMs;
  while (raw_.size() < count) {
    int64_t left = deadline - Now();
    if (left <= 0 || !Fill(int(left))) return Fail("no " + std::to_string(count) + " raw bytes");
  }
  out.assign(raw_.begin(), raw_.begin() + ptrdiff_t(count));
  raw_.erase(raw_.begin(), raw_.begin() + ptrdiff_t(count));
  return true;
}

// The hello is 36 bytes: the 4-byte tag and the client's 32-byte X25519 public key. The reply is
// 96 bytes: the server's fresh public key and a 64-byte signature.
bool ServerLink::ServeProof(const ServerIdentity& id, r6net::TeaKey* streamKey) {
  std::vector<uint8_t> hello;
  if (!ReadRaw(36, hello)) return false;
  if (std::memcmp(hello.data(), "VEK1", 4) != 0) return Fail("proof hello does not start with VEK1");
  const uint8_t* clientPublic = hello.data() + 4;
  uint8_t secret[32], serverPublic[32];
  randombytes_buf(secret, sizeof secret);
  crypto_scalarmult_base(serverPublic, secret);
  // The signature covers the label, the client key and the server key in that order, which ties it
  // to this one exchange. The verifying side must build the same bytes.
  std::vector<uint8_t> message(id.labels.serverSignature.begin(), id.labels.serverSignature.end());
  message.insert(message.end(), clientPublic, clientPublic + 32);
  message.insert(message.end(), serverPublic, serverPublic + 32);
  uint8_t signature[64];
  crypto_sign_detached(signature, nullptr, message.data(), message.size(), id.signingSecret.data());
  std::vector<uint8_t> reply(serverPublic, serverPublic + 32);
  reply.insert(reply.end(), signature, signature + 64);
  if (!WriteRaw(reply)) return false;

  uint8_t shared[32];
  if (crypto_scalarmult(shared, secret, clientPublic) != 0) return Fail("client key of low order");
  std::vector<uint8_t> input(id.labels.clientProof.begin(), id.labels.clientProof.end());
  input.insert(input.end(), id.clientValue.begin(), id.clientValue.end());
  input.insert(input.end(), shared, shared + 32);
  input.insert(input.end(), clientPublic, clientPublic + 32);
  input.insert(input.end(), serverPublic, serverPublic + 32);
  uint8_t digest[64];
  crypto_hash_sha512(digest, input.data(), input.size());
  std::vector<uint8_t> proof;
  if (!ReadRaw(32, proof)) return false;
  // Only the first 32 of the 64 SHA-512 bytes travel as the proof.
  if (std::memcmp(proof.data(), digest, 32) != 0) return Fail("client proof does not match");

  std::vector<uint8_t> keyInput(id.labels.streamKey.begin(), id.labels.streamKey.end());
  keyInput.insert(keyInput.end(), shared, shared + 32);
  keyInput.insert(keyInput.end(), clientPublic, clientPublic + 32);
  keyInput.insert(keyInput.end(), serverPublic, serverPublic + 32);
  crypto_hash_sha512(digest, keyInput.data(), keyInput.size());
  if (streamKey) *streamKey = r6net::TeaKeyFromBytes(digest);
  return true;
}

void ServerLink::StartSendCipher(const r6net::TeaKey& key) {
  sendOn_ = true;
  sendKey_ = key;
}

// Expects the receive cipher to be off so far, since clear_ is put back just as it arrived. Those
// bytes go in front of raw_ because they came first, and cipher blocks are counted from there.
void ServerLink::StartReceiveCipher(const r6net::TeaKey& key) {
  // Bytes already moved to the clear side but not taken were sent under the new key.
  raw_.insert(raw_.begin(), clear_.begin(), clear_.end());
  clear_.clear();
  receiveOn_ = true;
  receiveKey_ = key;
}

std::vector<uint8_t> ServerLink::Wire(std::vector<uint8_t> packet) const {
  if (!sendOn_) return packet;
  // XTEA works on 8-byte blocks: 13 bytes grow to 16, while 16 stay 16.
  packet.resize((packet.size() + 7) / 8 * 8, 0);
  r6net::TeaEncrypt(packet.data(), packet.size(), sendKey_);
  return packet;
}

bool ServerLink::Send(const std::string& name, const Fields& fields, const std::vector<uint8_t>& tail) {
  return SendPacket(profile.Build(name, fields, tail));
}

// Looks at buffered bytes before the clock, so a complete packet is returned even with no time
// left. A partial packet stays buffered for the next call. The reason in why is set only for
// damaged data; a timeout or a closed link leaves it empty.
int ServerLink::TakePacket(std::string& name, std::vector<uint8_t>& packet, int timeoutMs, std::string& why) {
  const int64_t deadline = Now() + timeoutMs;
  const auto& sequence = profile.Sequence();
  for (;;) {
    // Move what arrived to the clear side: all of it, or whole blocks under the cipher.
    size_t take = receiveOn_ ? raw_.size() / 8 * 8 : raw_.size();
    // With 21 raw bytes under the cipher, 16 are decrypted and moved; the other 5 wait until their
    // block is full.
    if (take) {
      if (receiveOn_) r6net::TeaDecrypt(raw_.data(), take, receiveKey_);
      clear_.insert(clear_.end(), raw_.begin(), raw_.begin() + ptrdiff_t(take));
      raw_.erase(raw_.begin(), raw_.begin() + ptrdiff_t(take));
    }
    int64_t length = profile.ClientPacketLength(clear_.data(), clear_.size());
    if (length < 0) {
      why = "unknown client packet header " + std::to_string(clear_[0]);
      return -1;
    }
    if (length > 0) {
      name = profile.CgName(clear_[0]);
      // A sequenced 13-byte packet takes 14 bytes, and 16 on the wire under the cipher; bytes 14
      // and 15 must then be zero.
      const size_t withSequence = size_t(length) + (profile.CgSequenced(name) ? 1 : 0);
      const size_t onWire = receiveOn_ ? (withSequence + 7) / 8 * 8 : withSequence;
      if (clear_.size() >= onWire) {
        packet.assign(clear_.begin(), clear_.begin() + length);
        if (profile.CgSequenced(name)) {
          // The position runs on across the packets of this link and wraps at the end of the
          // sequence; packets without a sequence byte do not move it.
          uint8_t expected = sequence[sequenceIndex_];
          sequenceIndex_ = (sequenceIndex_ + 1) % sequence.size();
          if (clear_[size_t(length)] != expected) {
            why = "wrong sequence byte after " + name;
            return -1;
          }
        }
        for (size_t i = withSequence; i < onWire; ++i) {
          if (clear_[i] != 0) {
            why = "padding of " + name + " is not zero";
            return -1;
          }
        }
        clear_.erase(clear_.begin(), clear_.begin() + ptrdiff_t(onWire));
        return 1;
      }
    }
    int64_t left = deadline - Now();
    if (left <= 0) return 0;
    if (!Fill(int(left))) return closed_ ? -1 : 0;
  }
}

bool ServerLink::ReadClientPacket(std::string& name, std::vector<uint8_t>& packet, int timeoutMs) {
  std::string why;
  const int got = TakePacket(name, packet, timeoutMs, why);
  if (got > 0) return true;
  return Fail(why.empty() ? "no client packet in time" : why);
}

int ServerLink::PollClientPacket(std::string& name, std::vector<uint8_t>& packet, int timeoutMs) {
  std::string why;
  const int got = TakePacket(name, packet, timeoutMs, why);
  if (!why.empty()) Fail(why);
  return got;
}

// One deadline covers the skipped packets too, so they cannot stretch the wait. A failed read
// leaves two entries in failures: the read's own reason and the name that did not come.
bool ServerLink::Expect(const std::string& wanted, std::vector<uint8_t>* out, int timeoutMs) {
  const int64_t deadline = Now() + timeoutMs;
  for (;;) {
    std::string name;
    std::vector<uint8_t> packet;
    int64_t left = deadline - Now();
    if (left <= 0) return Fail("no " + wanted);
    if (!ReadClientPacket(name, packet, int(left))) return Fail("no " + wanted);
    if (name == wanted) {
      if (out) *out = std::move(packet);
      return true;
    }
    if (name == "HEADER_CG_HANDSHAKE" || name == "HEADER_CG_TIME_SYNC" || name == "HEADER_CG_PONG") continue;
    return Fail("expected " + wanted + ", got " + name);
  }
}

// Data received here is thrown away and does not reach raw_, so no packet can be read from it
// afterwards. A recv error, such as a reset, counts as closed too.
bool ServerLink::WaitClosed(int timeoutMs) {
  const int64_t deadline = Now() + timeoutMs;
  uint8_t buffer[4096];
  for (;;) {
    int64_t left = deadline - Now();
    if (left <= 0 || PollFor(fd_, POLLIN, int(left), stop_) <= 0) return false;
    ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) return true;
  }
}

ScriptServer::ScriptServer(const GeneratedProfile& profile, Script script, int connections, int acceptWaitMs,
                           bool listening)
    : profile_(profile), acceptWaitMs_(acceptWaitMs), script_(std::move(script)), connections_(connections) {
  if (!listening) {
    listenFd_ = BindLoopback(port_);
    return;
  }
  listenFd_ = ListenLoopback(port_);
  thread_ = std::thread([this] { Run(script_, connections_); });
}

bool ScriptServer::Open() {
  if (thread_.joinable() || listenFd_ < 0 || ::listen(listenFd_, 8) != 0) return false;
  thread_ = std::thread([this] { Run(script_, connections_); });
  return true;
}

ScriptServer::~ScriptServer() {
  // The flag is set first so that a waiting script ends soon; the listening socket is closed only
  // after the join because Run may still be using it.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (listenFd_ >= 0) ::close(listenFd_);
}

void ScriptServer::Run(Script script, int connections) {
  for (int i = 0; i < connections; ++i) {
    // The wait starts anew for each connection; if none comes, the remaining ones are given up.
    if (PollFor(listenFd_, POLLIN, acceptWaitMs_, stop_) <= 0) return;
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;
    ++accepted_;
    ServerLink link(fd, profile_, i, stop_);
    script(link);
    std::lock_guard<std::mutex> lock(mutex_);
    failures_.insert(failures_.end(), link.failures.begin(), link.failures.end());
  }
}

// Does not set stop_, so scripts run to their own end; joining before the copy makes the list
// complete.
std::vector<std::string> ScriptServer::Finish() {
  if (thread_.joinable()) thread_.join();
  std::lock_guard<std::mutex> lock(mutex_);
  return failures_;
}

}  // namespace r6test
