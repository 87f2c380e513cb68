/*
 * Keeps secrets in a map keyed by account. Each call tests `reachable` first; when it is false the
 * call sets `error`, returns false and leaves the map alone.
 */
#include "tests/support/memory_credential_store.h"

namespace r6m {

namespace {
const char* kUnreachable = "the credential store cannot be reached";
}

bool MemoryCredentialStore::Store(const std::string& account, const std::string& secret,
                                  std::string& error) {
  if (!reachable) {
    error = kUnreachable;
    return false;
  }
  secrets[account] = secret;
  return true;
}

bool MemoryCredentialStore::Lookup(const std::string& account, std::string& secret,
                                   std::string& error) {
  if (!reachable) {
    error = kUnreachable;
    return false;
  }
  auto it = secrets.find(account);
  // An unknown account counts as success with an empty secret, which also clears whatever the
  // caller's string held before.
  secret = it == secrets.end() ? std::string() : it->second;
  return true;
}

bool MemoryCredentialStore::Remove(const std::string& account, std::string& error) {
  if (!reachable) {
    error = kUnreachable;
    return false;
  }
  secrets.erase(account);
  return true;
}

}  // namespace r6m
