/*
 * Keeps an in-memory list of logins in step with a tab-separated text file while passwords move
 * out of that file into a credential store. Loading fills the list; adding and removing change the
 * list and the store, then rewrite the whole file from the list. An entry's password field drives
 * both sides: when it is not empty it is written to the file and SavedPassword returns it without
 * asking the store. Failures are logged, not returned to the caller.
 */
#include "app/files/saved_logins.h"

#include "base/credential_store.h"
#include "base/local_file.h"
#include "base/log.h"
#include "base/text_lines.h"

namespace r6app {

namespace {

// A missing store is turned into an ordinary failure with a message, so SaveAccount treats it like
// a refusal and keeps the plain text.
bool StorePassword(r6m::CredentialStore* store, const std::string& login,
                   const std::string& password, std::string& error) {
  if (!store) {
    error = "no credential store";
    return false;
  }
  return store->Store(login, password, error);
}

// The whole file is replaced at once, so a failed write keeps the old list.
void WriteAccounts(const std::string& path, const std::vector<SavedLogin>& logins) {
  std::string text;
  for (const SavedLogin& saved : logins) text += saved.login + "\t" + saved.password + "\n";
  if (!r6m::WriteFileAtomic(path, text)) {
    r6m::LogHidden(true, "saved logins: %s could not be written", path.c_str());
  }
}

}  // namespace

void LoadAccounts(const std::string& path, std::vector<SavedLogin>& logins) {
  logins.clear();
  std::string text;
  if (!r6m::ReadSmallFile(path, text)) return;
  r6m::ForEachLine(text, [&](std::string_view line) {
    size_t tab = line.find('\t');
    // A line needs a tab with at least one character before it. The first tab splits it, so any
    // later tab belongs to the password.
    if (tab == std::string_view::npos || tab == 0) return;
    logins.push_back({std::string(line.substr(0, tab)), std::string(line.substr(tab + 1))});
  });
}

void SaveAccount(const std::string& path, std::vector<SavedLogin>& logins, const std::string& login,
                 const std::string& password, r6m::CredentialStore* store) {
  SavedLogin* entry = nullptr;
  for (SavedLogin& candidate : logins) {
    if (candidate.login == login) {
      entry = &candidate;
      break;
    }
  }
  // In a full list a new login leaves entry null and its password is not stored, but the move of
  // older passwords and the rewrite below still run.
  if (!entry && logins.size() < kMaxSavedLogins) {
    logins.push_back({login, {}});
    entry = &logins.back();
  }

  bool stored = false;
  if (entry) {
    std::string error;
    stored = StorePassword(store, login, password, error);
    if (!stored) {
      r6m::LogHidden(true, "saved logins: the password was not saved (%s); it must be typed again",
                error.c_str());
    }
  }

  // Plain passwords leave the file only once the store holds them.
  bool kept = false;
  for (SavedLogin& other : logins) {
    if (other.password.empty()) continue;
    // This login is kept out of the general path: storing its old password there would overwrite
    // the one just typed.
    if (other.login == login) {
      // The password just typed replaces this login's old one.
      if (stored) other.password.clear();
      else kept = true;
      continue;
    }
    std::string error;
    if (StorePassword(store, other.login, other.password, error)) {
      other.password.clear();
    } else {
      kept = true;
    }
  }
  if (kept) {
    r6m::LogHidden(true, "saved logins: older passwords stay in %s until a credential store takes them",
                   path.c_str());
  }

  WriteAccounts(path, logins);
}

void RemoveAccount(const std::string& path, std::vector<SavedLogin>& logins, size_t index,
                   r6m::CredentialStore* store) {
  if (index >= logins.size()) return;
  // Copied before the erase, because the store still needs the name after the entry is gone.
  const std::string login = logins[index].login;
  logins.erase(logins.begin() + std::ptrdiff_t(index));
  std::string error;
  if (store && !store->Remove(login, error)) {
    r6m::LogHidden(true, "saved logins: the stored password could not be removed (%s)", error.c_str());
  }
  WriteAccounts(path, logins);
}

std::string SavedPassword(const SavedLogin& entry, r6m::CredentialStore* store) {
  if (!entry.password.empty()) return entry.password;
  std::string secret;
  std::string error;
  if (!store || !store->Lookup(entry.login, secret, error)) return {};
  return secret;
}

}  // namespace r6app
