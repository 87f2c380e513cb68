#pragma once
// Saved-login passwords in the desktop's Secret Service (through libsecret).
#include <string>

#include "base/credential_store.h"

namespace r6shell {

// One item per account under the program's own schema, in the default
// collection. Calls block until the service answers; main thread only.
class SecretServiceStore : public r6m::CredentialStore {
 public:
  bool Store(const std::string& account, const std::string& secret, std::string& error) override;
  bool Lookup(const std::string& account, std::string& secret, std::string& error) override;
  bool Remove(const std::string& account, std::string& error) override;

  // True when a Secret Service answers (or can be started) on the session
  // bus; false with the reason otherwise. Never launches a bus of its own.
  static bool Reachable(std::string& why);
};

}  // namespace r6shell
