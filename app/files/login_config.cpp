/*
 * Builds the start-up network configuration in layers: the build's secrets go to the protocol
 * library, its network lines fill the configuration, and the player's login file is laid over
 * them. The build's addresses are then put back, so the order matters: they must be in the
 * configuration before the login file is loaded. After a successful load the file itself is
 * tidied, with server lines removed and a password moved to the credential store. A login file
 * that cannot be used changes nothing; only a missing host makes the whole load fail.
 */
#include "app/files/login_config.h"

#include "base/config_lines.h"
#include "base/credential_store.h"
#include "base/local_file.h"
#include "base/log.h"
#include "net/proof.h"
#include "net/stream_keys.h"
#include "net/xtea.h"
#include "base/text_lines.h"

namespace r6app {

namespace {

// Keys whose values always come from the build; their lines leave the file.
bool IsServerKey(const std::string& key) {
  // "translate_url" is absent because the player's value stands when the build names none.
  return key == "host" || key == "auth_port" || key == "game_port" || key == "mark_port" ||
         key == "patch_url" || key == "api_url";
}

void MaskHosts(const r6m::NetConfig& config) {
  if (config.host.size() > 3) r6m::LogSecrets().push_back(config.host);
  size_t scheme = config.patch_url.find("://");
  if (scheme == std::string::npos) return;
  size_t start = scheme + 3;
  size_t end = config.patch_url.find_first_of("/:", start);
  // The host ends at the first "/" or ":", which leaves out port and path; with neither, npos
  // takes the rest of the string.
  std::string host = config.patch_url.substr(start, end == std::string::npos ? end : end - start);
  if (host.size() > 3) r6m::LogSecrets().push_back(host);
}

// What the file says about the account, read by the same line rules.
struct FileAccount {
  std::string user;
  // Tells an empty "password=" line from no line at all: the empty one also keeps the store from
  // being asked.
  bool namesPassword = false;
  std::string password;
};

FileAccount ReadAccount(const std::string& text) {
  FileAccount account;
  r6m::ForEachConfigLine(text, [&account](const std::string& key, const std::string& value) {
    if (key == "user") account.user = value;
    if (key == "password") {
      account.namesPassword = true;
      account.password = value;
    }
  });
  return account;
}

bool IsPasswordLine(const std::string& line) {
  // Trimmed on both sides of the key, so an indented or spaced "password = x" line is recognised
  // and does not stay behind.
  std::string trimmed = r6m::TrimConfig(line);
  size_t eq = trimmed.find('=');
  return !trimmed.empty() && trimmed[0] != '#' && eq != std::string::npos &&
         r6m::TrimConfig(trimmed.substr(0, eq)) == "password";
}

// The file without server lines and, once the store holds it, without the password.
bool RewrittenLoginFile(const std::string& text, bool dropPassword, std::string& kept) {
  bool dropped = false;
  r6m::ForEachLine(text, [&](std::string_view view) {
    const std::string line(view);
    // The key as written, untrimmed: an indented "host" line stays.
    std::string key = line.substr(0, line.find('='));
    // Server lines go in either case; password lines go only when `dropPassword` is set, and then
    // all of them.
    if (IsServerKey(key) || (dropPassword && IsPasswordLine(line))) {
      dropped = true;
      return;
    }
    kept += line + "\n";
  });
  return dropped;
}

void LogRefusedPorts(const char* file, const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    r6m::LogHidden(true, "%s: %s is not a port number from 1 to 65535; the line is ignored", file,
                   key.c_str());
  }
}

void LoadLoginFile(const std::string& path, r6m::NetConfig& config, r6m::CredentialStore* store) {
  std::string text;
  const bool haveText = r6m::ReadSmallFile(path, text);
  const FileAccount account = ReadAccount(text);

  // Changes are made on a copy, so a failed load leaves `config` with the build's values and
  // without the stored password.
  r6m::NetConfig working = config;
  if (!account.user.empty() && !account.namesPassword && store) {
    std::string secret, error;
    if (store->Lookup(account.user, secret, error)) {
      if (!secret.empty()) working.password = secret;
    } else {
      r6m::LogHidden(true, "login.txt: the saved password cannot be read (%s)", error.c_str());
    }
  }

  std::string error;
  std::vector<std::string> refused;
  const bool loaded = r6m::LoadNetConfig(path, working, error, &refused);
  LogRefusedPorts("login.txt", refused);
  if (!loaded) {
    // Ignored whole; a file that is there but cannot be used is said so.
    if (r6m::PathExists(path)) r6m::LogHidden(true, "login.txt is not used: %s", error.c_str());
    return;
  }
  // The load may have replaced these with values from the file, so the build's are restored, empty
  // ones included.
  working.host = config.host;
  working.auth_port = config.auth_port;
  working.game_port = config.game_port;
  working.mark_port = config.mark_port;
  working.patch_url = config.patch_url;
  working.api_url = config.api_url;
  if (!config.translate_url.empty()) working.translate_url = config.translate_url;
  config = working;
  if (!haveText) return;  // too big to rewrite safely

  bool moved = false;
  if (account.namesPassword && !account.password.empty()) {
    // This reason stands when there is a user but no store; the other cases replace it.
    std::string storeError = "no credential store";
    if (!account.user.empty() && store) {
      moved = store->Store(account.user, account.password, storeError);
    } else if (account.user.empty()) {
      storeError = "no user to keep it for";
    }
    if (!moved) {
      r6m::LogHidden(true, "login.txt: the password stays in the file in the clear (%s)",
                     storeError.c_str());
    }
  }
  // `moved` is true only after the store reported success, so a password it did not take stays in
  // the file. With no line dropped, the file is not written at all.
  std::string kept;
  if (RewrittenLoginFile(text, moved, kept)) r6m::WriteFileAtomic(path, kept);
}

}  // namespace

void ApplyBuildSecrets(const BuildConfig& build) {
  for (const std::string& problem : build.problems) r6m::LogHidden(true, "%s", problem.c_str());
  r6net::SetProof(build.serverProofKeys, build.clientProofKey);
  if (!build.proofLabelSignature.empty() || !build.proofLabelClient.empty() ||
      !build.proofLabelStream.empty()) {
    // Starts from a full set, so a label the build leaves empty keeps its default while the others
    // change.
    r6net::ProofLabels labels = r6net::DevelopmentProofLabels();
    if (!build.proofLabelSignature.empty()) labels.serverSignature = build.proofLabelSignature;
    if (!build.proofLabelClient.empty()) labels.clientProof = build.proofLabelClient;
    if (!build.proofLabelStream.empty()) labels.streamKey = build.proofLabelStream;
    if (!r6net::SetProofLabels(labels)) {
      r6m::LogHidden(true, "config/build.txt: the handshake labels were not taken");
    }
  }
  if (!build.legacyKey.empty()) r6net::SetLegacyKey(build.legacyKey);
  if (build.hasGameCoreKey) r6net::SetGameCoreKey(r6net::TeaKeyFromBytes(build.gameCoreKey.data()));
}

bool LoadConfig(const std::string& folder, const BuildConfig& build, r6m::NetConfig& config,
                std::string& error, r6m::CredentialStore* store) {
  ApplyBuildSecrets(build);
  std::vector<std::string> refused;
  r6m::ApplyNetConfig(build.builtinLogin, config, &refused);
  LogRefusedPorts("config/build.txt", refused);
  // Done before the login file is read, so the hosts are registered before anything is logged
  // about that file.
  MaskHosts(config);
  LoadLoginFile(folder + "/login.txt", config, store);
  error.clear();
  if (config.host.empty()) error = "no server host in the build configuration";
  return !config.host.empty();
}

}  // namespace r6app
