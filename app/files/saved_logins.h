#pragma once
// Saved logins: up to five account names in "accounts.txt" (one
// "login TAB stored-password" line each), their passwords in the credential store.
#include <string>
#include <vector>

namespace r6m {
class CredentialStore;
}

namespace r6app {

struct SavedLogin {
  std::string login;     // code page 1252
  // Empty when the password is in the credential store; otherwise a password
  // in the older plain form that the file still holds.
  std::string password;
};

constexpr size_t kMaxSavedLogins = 5;

// Replaces `logins` by the file's entries (every valid line, in file order).
void LoadAccounts(const std::string& path, std::vector<SavedLogin>& logins);

// Adds or updates one login and rewrites the file. The password goes only to
// the credential store; older plain passwords move there too, each dropped
// from the file only once the store accepted it. A login that would be a
// sixth entry is neither listed nor stored. `store` may be null (none reachable).
void SaveAccount(const std::string& path, std::vector<SavedLogin>& logins, const std::string& login,
                 const std::string& password, r6m::CredentialStore* store);

// Removes entry `index` (later ones move up), deletes its secret from the
// store and rewrites the file. An index past the list does nothing.
void RemoveAccount(const std::string& path, std::vector<SavedLogin>& logins, size_t index,
                   r6m::CredentialStore* store);

// The password to log in with: the plain field when set, else the store's
// secret (empty when it has none or cannot be reached).
std::string SavedPassword(const SavedLogin& entry, r6m::CredentialStore* store);

}  // namespace r6app
