#pragma once
// First-start copies of the packaged configuration into the shared folder.
#include <string>

namespace r6m {
class Platform;
}

namespace r6app {

// Copies the packaged "config/login.txt" and protocol profile
// ("config/profile/protocol.txt", "config/profile/sequence.bin") into
// `folder` when it has no "login.txt" yet; afterwards, or when the package
// has no "login.txt", only writes a profile file that is missing or whose
// packaged copy differs. An existing "login.txt" is never overwritten. Does
// nothing for an empty folder; failures are retried next start.
void SeedConfig(r6m::Platform& platform, const std::string& folder);

}  // namespace r6app
