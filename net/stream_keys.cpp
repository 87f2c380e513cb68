/*
 * Keeps two process-wide cipher keys in function-local statics, each built from its default on
 * first use; setters overwrite them and getters return copies, so a later set leaves a copy
 * already taken unchanged.
 */
#include "net/stream_keys.h"

namespace r6net {
namespace {

// Development defaults: the configuration of a real build replaces both.
constexpr char kDevelopmentLegacyKey[] = "7391kmqz0285pwxr";
constexpr TeaKey kDevelopmentGameCoreKey = {0x36723672u, 0x2d766564u, 0x65726f63u, 0x79656b2du};

TeaKey& Legacy() {
  static TeaKey key = TeaKeyFromBytes(reinterpret_cast<const uint8_t*>(kDevelopmentLegacyKey));
  return key;
}

TeaKey& GameCore() {
  static TeaKey key = kDevelopmentGameCoreKey;
  return key;
}

}  // namespace

bool SetLegacyKey(const std::string& text) {
  // TeaKeyFromBytes gets a bare pointer and no length, so the size has to be checked before the
  // call.
  if (text.size() != 16) return false;
  Legacy() = TeaKeyFromBytes(reinterpret_cast<const uint8_t*>(text.data()));
  return true;
}

TeaKey LegacyKey() { return Legacy(); }

void SetGameCoreKey(const TeaKey& key) { GameCore() = key; }

TeaKey GameCoreKey() { return GameCore(); }

}  // namespace r6net
