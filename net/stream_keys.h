#pragma once
// The build's cipher keys for servers that encipher without (or besides) the
// proof handshake. Process-wide; set on the main thread before any connection.
#include <string>

#include "net/xtea.h"

namespace r6net {

// The 16-character legacy key; false (nothing changed) for another length.
bool SetLegacyKey(const std::string& text);
TeaKey LegacyKey();

// The key under which the game core derives its send key from the client key.
void SetGameCoreKey(const TeaKey& key);
TeaKey GameCoreKey();

}  // namespace r6net
