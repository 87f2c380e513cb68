#pragma once
// The platform's secure storage for the passwords of saved logins: one secret
// per account name. Secrets are byte texts; implementations never log them.
#include <string>

namespace r6m {

class CredentialStore {
 public:
  virtual ~CredentialStore() = default;

  // Stores `secret` under `account`, replacing an earlier one. False with an
  // error text when the store refused it or cannot be reached.
  virtual bool Store(const std::string& account, const std::string& secret, std::string& error) = 0;
  // True when the store answered; `secret` is then empty when it holds none for
  // the account. False with an error text when it cannot be reached.
  virtual bool Lookup(const std::string& account, std::string& secret, std::string& error) = 0;
  // True when the account holds no secret afterwards.
  virtual bool Remove(const std::string& account, std::string& error) = 0;
};

// The store of this process, set by the shell before the game is created;
// null when none can be reached (passwords are then not saved).
extern CredentialStore* gCredentialStore;

}  // namespace r6m
