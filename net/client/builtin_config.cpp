#include "net/client/builtin_config.h"

namespace r6m {

// Development defaults.
std::string BuiltinNetConfigText() {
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
  if (hex.size() != 64) return false;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  r6net::ProofPublicKey parsed{};
  for (size_t i = 0; i < 32; ++i) {
    int hi = digit(hex[2 * i]), lo = digit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    parsed[i] = static_cast<uint8_t>(hi << 4 | lo);
  }
  key = parsed;
  return true;
}

}  // namespace r6m
