#pragma once
// A credential store kept in memory, for tests and for runs without a secure
// store; it can pretend to be unreachable.
#include <map>
#include <string>

#include "base/credential_store.h"

namespace r6m {

class MemoryCredentialStore : public CredentialStore {
 public:
  bool Store(const std::string& account, const std::string& secret, std::string& error) override;
  bool Lookup(const std::string& account, std::string& secret, std::string& error) override;
  bool Remove(const std::string& account, std::string& error) override;

  // While false every call fails as an unreachable store would.
  bool reachable = true;
  std::map<std::string, std::string> secrets;
};

}  // namespace r6m
