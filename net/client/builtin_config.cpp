/*
 * Supplies the built-in configuration and server list as text, and turns a key's hexadecimal text
 * into bytes.
 */
#include "net/client/builtin_config.h"

#include "base/hex.h"

namespace r6m {

// Development defaults.
std::string BuiltinNetConfigText() {
  // With mark_port at 0, NetworkClient::MarkPort falls back to game_port.
  return "host=127.0.0.1\n"
         "auth_port=11000\n"
         "game_port=13000\n"
         "mark_port=0\n"
         "patch_url=\n"
         "translate_url=\n"
         "api_url=\n";
}

std::string BuiltinServerListText() {
  return "# development server on this machine\n"
         "server Local 127.0.0.1 11000\n"
         "channel CH1 13000\n";
}

std::vector<std::string> BuiltinTrustedKeyTexts() { return {}; }

std::array<uint8_t, 32> BuiltinClientProofValue() { return {}; }

bool ParseTrustedKey(const std::string& hex, r6net::ProofPublicKey& key) {
  // Parsing into a local leaves the caller's key unchanged on failure.
  r6net::ProofPublicKey parsed{};
  if (!ParseHex(hex, parsed.data(), parsed.size())) return false;
  key = parsed;
  return true;
}

}  // namespace r6m
