#pragma once
// The network configuration at start-up: the build's values, then the
// player's "login.txt" of the shared folder.
#include <string>

#include "app/files/build_config.h"
#include "net/client/net_config.h"

namespace r6m {
class CredentialStore;
}

namespace r6app {

// Hands the build's proof keys, handshake labels and cipher keys to the
// protocol library and logs the build file's unusable values. Main thread,
// before any connection.
void ApplyBuildSecrets(const BuildConfig& build);

// Fills `config` (holding the defaults on entry): the build's secrets and
// network values, the masking of server hosts in the log, then folder +
// "/login.txt", whose account, switches and window win while the server
// addresses always stay the build's. Server-address lines are removed from
// the file. A password in the file moves to `store` and leaves the file once
// the store took it; without a user password line the store's secret for the
// user is used. True when a host is configured; otherwise `error` says why.
bool LoadConfig(const std::string& folder, const BuildConfig& build, r6m::NetConfig& config,
                std::string& error, r6m::CredentialStore* store);

}  // namespace r6app
