#pragma once
// Helpers shared by the connection, session and login tests.
#include <cstdint>
#include <string>
#include <vector>

#include "net/connection.h"
#include "net/profile.h"
#include "tests/net/support/profile_gen.h"

namespace r6test {

// Points the program's log at a temporary folder for the rest of the process.
void SandboxLogs();

// The library's profile for a generated one, parsed from its text.
r6net::Profile LoadGenerated(const GeneratedProfile& generated);

// A connection to a raw loopback socket that the test drives byte by byte.
class RawServer {
 public:
  explicit RawServer(const r6net::Profile& profile);
  ~RawServer();
  bool connected() const { return server_ >= 0; }
  r6net::Connection connection;
  void Write(const std::vector<uint8_t>& bytes);
  // Exactly `count` bytes, or what came within the time.
  std::vector<uint8_t> Read(size_t count, int timeoutMs = 2000);
  // True when nothing arrives within the time.
  bool Quiet(int timeoutMs = 100);
  void CloseServer();

 private:
  int listen_ = -1;
  int server_ = -1;
};

std::vector<uint8_t> Enciphered(std::vector<uint8_t> bytes, const r6net::TeaKey& key);

}  // namespace r6test
