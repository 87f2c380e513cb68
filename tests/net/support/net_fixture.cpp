/*
 * Gives tests a client connection joined over loopback to a server socket they drive byte by byte.
 * RawServer sets up both ends in its constructor, after pointing the data folder at a temporary
 * one, and its methods then write, read or watch the server's end. LoadGenerated and Enciphered
 * prepare the profile and the cipher text such tests need.
 */
#include "tests/net/support/net_fixture.h"

#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "tests/net/support/script_server.h"
#include "tests/support/temp_dir.h"

namespace r6test {

void SandboxLogs() {
  static std::unique_ptr<TempDir> folder;
  // Only the first call makes a folder; the static pointer keeps it until the process ends.
  if (folder) return;
  folder = std::make_unique<TempDir>();
  setenv("R6M_DATA_DIR", folder->path().c_str(), 1);
}

r6net::Profile LoadGenerated(const GeneratedProfile& generated) {
  r6net::Profile profile;
  std::string error;
  profile.Parse(generated.Text(), error);
  profile.sequence = generated.Sequence();
  return profile;
}

RawServer::RawServer(const r6net::Profile& profile) : connection(profile) {
  SandboxLogs();
  uint16_t port = 0;
  listen_ = ListenLoopback(port);
  std::string error;
  // The system completes a loopback connect from the listen queue, so one thread can connect first
  // and accept afterwards.
  if (listen_ < 0 || !connection.Connect("127.0.0.1", port, 2000, error)) return;
  server_ = AcceptWithin(listen_, 2000);
}

RawServer::~RawServer() {
  CloseServer();
  if (listen_ >= 0) close(listen_);
}

void RawServer::CloseServer() {
  if (server_ >= 0) close(server_);
  // Resetting to -1 lets a test close early without the destructor closing the descriptor again.
  server_ = -1;
}

void RawServer::Write(const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // A send may take only part of the bytes, hence the loop; MSG_NOSIGNAL turns a closed peer
    // into an error return instead of SIGPIPE.
    ssize_t n = send(server_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return;
    done += size_t(n);
  }
}

std::vector<uint8_t> RawServer::Read(size_t count, int timeoutMs) {
  using namespace std::chrono;
  // One deadline covers the whole read. On timeout, close or error, the bytes gathered so far are
  // returned, so the result may be shorter than `count`.
  const auto deadline = steady_clock::now() + milliseconds(timeoutMs);
  std::vector<uint8_t> out;
  while (out.size() < count) {
    auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
    if (left <= 0) break;
    pollfd p{server_, POLLIN, 0};
    if (poll(&p, 1, int(left)) <= 0) break;
    uint8_t buffer[4096];
    ssize_t n = recv(server_, buffer, std::min(sizeof buffer, count - out.size()), 0);
    if (n <= 0) break;
    out.insert(out.end(), buffer, buffer + n);
  }
  return out;
}

bool RawServer::Quiet(int timeoutMs) {
  // A closed connection also wakes poll, so true means that neither data nor a close arrived in
  // time.
  pollfd p{server_, POLLIN, 0};
  return poll(&p, 1, timeoutMs) == 0;
}

std::vector<uint8_t> Enciphered(std::vector<uint8_t> bytes, const r6net::TeaKey& key) {
  // The cipher works on 8-byte blocks, so the bytes are padded with zeros: 13 become 16, and 16
  // stay 16.
  bytes.resize((bytes.size() + 7) / 8 * 8, 0);
  r6net::TeaEncrypt(bytes.data(), bytes.size(), key);
  return bytes;
}

}  // namespace r6test
