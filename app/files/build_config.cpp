/*
 * Turns the build text into a BuildConfig in one pass over its key and value pairs. Network and
 * server lines are collected as text without a check, while keys, labels and numbers are checked
 * on the spot. A value that fails its check leaves the field as it was and adds a line to
 * `problems`, so one bad line does not stop the rest. Loading looks at the packed size before it
 * reads and parses the bytes.
 */
#include "app/files/build_config.h"

#include "base/config_lines.h"
#include "base/hex.h"
#include "base/local_file.h"
#include "base/platform.h"

namespace r6app {

namespace {

bool IsNetworkKey(const std::string& key) {
  return key == "host" || key == "auth_port" || key == "game_port" || key == "mark_port" ||
         key == "patch_url" || key == "translate_url" || key == "api_url";
}

// Labels travel as raw bytes in the handshake: printable ASCII of a fixed length.
bool LabelOk(const std::string& value, size_t length) {
  if (value.size() != length) return false;
  for (char c : value) {
    // Both tests are needed: bytes from 0x80 up are negative where char is signed and fail the
    // first, and where it is unsigned they fail the second.
    if (c < 0x20 || c > 0x7e) return false;
  }
  return true;
}

}  // namespace

BuildConfig ParseBuildConfig(const std::string& text) {
  BuildConfig config;
  // Slots by key number, so the final lists put key 1 before key 2 whatever the order of the
  // lines.
  Key32 serverKeys[2];
  bool hasServerKey[2] = {false, false};
  Key32 manifestKeys[2];
  bool hasManifestKey[2] = {false, false};
  auto bad = [&config](const std::string& key) {
    config.problems.push_back("config/build.txt: unusable value for " + key);
  };

  // A key that no branch names is passed over without a problem entry.
  r6m::ForEachConfigLine(text, [&](const std::string& key, const std::string& value) {
    if (IsNetworkKey(key)) {
      config.builtinLogin += key + "=" + value + "\n";
    } else if (key == "server" || key == "channel") {
      // The list keeps every line in order; it is a list, not one value.
      config.builtinServers += key + " " + value + "\n";
    } else if (key == "server_proof_key_1" || key == "server_proof_key_2") {
      // An unusable later line keeps an earlier good one.
      int i = key.back() - '1';
      // Parsed into a scratch key, so a value that turns out bad partway cannot damage the slot.
      Key32 parsed{};
      if (r6m::ParseHex(value, parsed.data(), 32)) {
        serverKeys[i] = parsed;
        hasServerKey[i] = true;
      } else {
        bad(key);
      }
    } else if (key == "client_proof_key") {
      Key32 value32{};
      if (r6m::ParseHex(value, value32.data(), 32)) {
        config.clientProofKey = value32;
      } else {
        bad(key);
      }
    } else if (key == "proof_label_signature" || key == "proof_label_client" ||
               key == "proof_label_stream") {
      std::string* label = key == "proof_label_signature" ? &config.proofLabelSignature
                           : key == "proof_label_client"  ? &config.proofLabelClient
                                                          : &config.proofLabelStream;
      // The stream label takes exactly 16 characters, the two others exactly 19; an empty value is
      // refused as well.
      if (LabelOk(value, key == "proof_label_stream" ? 16 : 19)) {
        *label = value;
      } else {
        bad(key);
      }
    } else if (key == "legacy_key") {
      if (value.size() == 16) {
        config.legacyKey = value;
      } else {
        bad(key);
      }
    } else if (key == "game_core_key") {
      Key16 core{};
      if (r6m::ParseHex(value, core.data(), 16)) {
        config.gameCoreKey = core;
        config.hasGameCoreKey = true;
      } else {
        bad(key);
      }
    } else if (key == "pack_key" || key == "update_pack_key") {
      uint64_t number = 0;
      if (r6m::ParseHex64(value, number)) {
        (key == "pack_key" ? config.packKey : config.updatePackKey) = number;
      } else {
        bad(key);
      }
    } else if (key == "manifest_key_1" || key == "manifest_key_2") {
      // The last character picks the slot: "manifest_key_2" gives '2' - '1' = 1.
      int i = key.back() - '1';
      Key32 parsed{};
      if (r6m::ParseHex(value, parsed.data(), 32)) {
        manifestKeys[i] = parsed;
        hasManifestKey[i] = true;
      } else {
        bad(key);
      }
    }
  });

  for (int i = 0; i < 2; ++i) {
    // Unset slots are left out: with only key 2 given, the list has one entry, at index 0.
    if (hasServerKey[i]) config.serverProofKeys.push_back(serverKeys[i]);
    if (hasManifestKey[i]) config.manifestKeys.push_back(manifestKeys[i]);
  }
  return config;
}

BuildConfig LoadBuildConfig(r6m::Platform& platform) {
  // A few lines: anything larger is damaged and is not read into memory.
  if (platform.PackedSize("config/build.txt") > int64_t(r6m::kLocalFileLimit)) {
    BuildConfig config;
    config.problems.push_back("config/build.txt: larger than " + std::to_string(r6m::kLocalFileLimit) +
                              " bytes; not read");
    return config;
  }
  std::vector<uint8_t> bytes = platform.ReadPacked("config/build.txt");
  return ParseBuildConfig(std::string(bytes.begin(), bytes.end()));
}

}  // namespace r6app
