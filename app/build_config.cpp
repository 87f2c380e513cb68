/*
 * Parses the packed config/build.txt into a BuildConfig of login settings, server list, keys and
 * labels. Each line is sorted by its key: network and server lines are gathered again as text,
 * while keys and labels are checked for form and stored. An unusable value adds an entry to the
 * problems list and parsing goes on, so a caller has to look there to learn of it. Unknown keys
 * are skipped without an entry.
 */
#include "app/build_config.h"

#include "app/config_lines.h"
#include "app/platform.h"

namespace r6app {

// Names each key that ParseBuildConfig handles; a key added to one has to be added to the other to
// keep them in step.
const char* const kBuildKeys[] = {
    "host",          "auth_port",          "game_port",          "mark_port",
    "patch_url",     "translate_url",      "api_url",            "server",
    "channel",       "server_proof_key_1", "server_proof_key_2", "client_proof_key",
    "proof_label_signature", "proof_label_client", "proof_label_stream", "legacy_key",
    "game_core_key", "pack_key",           "update_pack_key",    "manifest_key_1",
    "manifest_key_2",
};
const size_t kBuildKeyCount = sizeof(kBuildKeys) / sizeof(kBuildKeys[0]);

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsNetworkKey(const std::string& key) {
  return key == "host" || key == "auth_port" || key == "game_port" || key == "mark_port" ||
         key == "patch_url" || key == "translate_url" || key == "api_url";
}

// Labels travel as raw bytes in the handshake: printable ASCII of a fixed length.
bool LabelOk(const std::string& value, size_t length) {
  if (value.size() != length) return false;
  for (char c : value) {
    // Bytes above 0x7e fail whether char is signed or not: as negative values they fall below
    // 0x20.
    if (c < 0x20 || c > 0x7e) return false;
  }
  return true;
}

}  // namespace

// Needs exactly two digits per byte, in either case, without prefix or spaces: "1F" gives 1 * 16 +
// 15 = 31. On a bad digit it returns false with the earlier bytes already written, so callers
// parse into a temporary.
bool ParseHexBytes(const std::string& text, uint8_t* out, size_t size) {
  if (text.size() != size * 2) return false;
  for (size_t i = 0; i < size; ++i) {
    int high = HexDigit(text[2 * i]);
    int low = HexDigit(text[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    out[i] = static_cast<uint8_t>(high * 16 + low);
  }
  return true;
}

bool ParseHexKey64(const std::string& text, uint64_t& out) {
  uint8_t bytes[8];
  if (!ParseHexBytes(text, bytes, 8)) return false;
  out = 0;
  // The first byte ends up highest: "0000000000000102" gives 0x0102, which is 258.
  for (uint8_t b : bytes) out = (out << 8) | b;
  return true;
}

BuildConfig ParseBuildConfig(const std::string& text) {
  BuildConfig config;
  // Numbered keys wait in fixed slots with a flag each, so their order in the result follows their
  // number and not their place in the file.
  Key32 serverKeys[2];
  bool hasServerKey[2] = {false, false};
  Key32 manifestKeys[2];
  bool hasManifestKey[2] = {false, false};
  auto bad = [&config](const std::string& key) {
    config.problems.push_back("config/build.txt: unusable value for " + key);
  };

  ForEachConfigLine(text, [&](const std::string& key, const std::string& value) {
    if (IsNetworkKey(key)) {
      // These values are not checked here; repeated keys stay as separate lines in file order.
      config.builtinLogin += key + "=" + value + "\n";
    } else if (key == "server" || key == "channel") {
      // The list keeps every line in order; it is a list, not one value.
      config.builtinServers += key + " " + value + "\n";
    } else if (key == "server_proof_key_1" || key == "server_proof_key_2") {
      // An unusable later line keeps an earlier good one.
      int i = key.back() - '1';
      Key32 parsed{};
      if (ParseHexBytes(value, parsed.data(), 32)) {
        serverKeys[i] = parsed;
        hasServerKey[i] = true;
      } else {
        bad(key);
      }
    } else if (key == "client_proof_key") {
      Key32 value32{};
      if (ParseHexBytes(value, value32.data(), 32)) {
        config.clientProofKey = value32;
      } else {
        bad(key);
      }
    } else if (key == "proof_label_signature" || key == "proof_label_client" ||
               key == "proof_label_stream") {
      std::string* label = key == "proof_label_signature" ? &config.proofLabelSignature
                           : key == "proof_label_client"  ? &config.proofLabelClient
                                                          : &config.proofLabelStream;
      // The stream label must have 16 characters and the other two 19; a label of another length
      // is reported and the field keeps what it had.
      if (LabelOk(value, key == "proof_label_stream" ? 16 : 19)) {
        *label = value;
      } else {
        bad(key);
      }
    } else if (key == "legacy_key") {
      // Taken as 16 raw characters, not as hex digits, unlike the other keys.
      if (value.size() == 16) {
        config.legacyKey = value;
      } else {
        bad(key);
      }
    } else if (key == "game_core_key") {
      Key16 core{};
      if (ParseHexBytes(value, core.data(), 16)) {
        config.gameCoreKey = core;
        // The flag tells a key that was read from the field's initial value.
        config.hasGameCoreKey = true;
      } else {
        bad(key);
      }
    } else if (key == "pack_key" || key == "update_pack_key") {
      // The shared temporary keeps a bad line from touching either field; the key name then
      // decides which one receives the number.
      uint64_t number = 0;
      if (ParseHexKey64(value, number)) {
        (key == "pack_key" ? config.packKey : config.updatePackKey) = number;
      } else {
        bad(key);
      }
    } else if (key == "manifest_key_1" || key == "manifest_key_2") {
      int i = key.back() - '1';
      Key32 parsed{};
      if (ParseHexBytes(value, parsed.data(), 32)) {
        manifestKeys[i] = parsed;
        hasManifestKey[i] = true;
      } else {
        bad(key);
      }
    }
  });

  // Empty slots leave no gap: when only the second key was usable, it becomes element 0 of the
  // list.
  for (int i = 0; i < 2; ++i) {
    if (hasServerKey[i]) config.serverProofKeys.push_back(serverKeys[i]);
    if (hasManifestKey[i]) config.manifestKeys.push_back(manifestKeys[i]);
  }
  return config;
}

BuildConfig LoadBuildConfig(r6m::Platform& platform) {
  std::vector<uint8_t> bytes = platform.ReadPacked("config/build.txt");
  return ParseBuildConfig(std::string(bytes.begin(), bytes.end()));
}

}  // namespace r6app
