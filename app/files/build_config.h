#pragma once
// The operator's build configuration: addresses, keys and labels that a build
// must agree on with its servers and packs. Read from the packaged file
// "config/build.txt" in the "login.txt" line format; every value it does not
// name keeps a placeholder that connects nowhere.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace r6m {
class Platform;
}

namespace r6app {

using Key32 = std::array<uint8_t, 32>;
using Key16 = std::array<uint8_t, 16>;

struct BuildConfig {
  // The built-in network configuration, as "login.txt" lines (host, ports,
  // patch, translation and API addresses); empty = none.
  std::string builtinLogin;
  // The built-in server list, in the server-list grammar; empty = none.
  std::string builtinServers;
  // Trusted server-proof keys; none leaves the proof handshake off.
  std::vector<Key32> serverProofKeys;
  Key32 clientProofKey{};
  // Handshake labels and the legacy cipher key; empty = the library's own.
  std::string proofLabelSignature;
  std::string proofLabelClient;
  std::string proofLabelStream;
  std::string legacyKey;
  bool hasGameCoreKey = false;
  Key16 gameCoreKey{};
  uint64_t packKey = 0;
  uint64_t updatePackKey = 0;
  // Public keys that patch manifests must be signed with; none accepts nothing.
  std::vector<Key32> manifestKeys;
  // One line per value that was named but unusable (key names only, never values).
  std::vector<std::string> problems;
};

BuildConfig ParseBuildConfig(const std::string& text);
// ParseBuildConfig of the packaged "config/build.txt" (placeholders when
// missing; a file over kLocalFileLimit is not read and adds a problem).
BuildConfig LoadBuildConfig(r6m::Platform& platform);

}  // namespace r6app
