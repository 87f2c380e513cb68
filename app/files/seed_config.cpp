/*
 * Brings packaged configuration files into a folder, using the presence of login.txt to choose
 * between a first copy and a refresh. On a first copy login.txt is written last, so a run that is
 * cut short leaves it absent and the next start copies again. A refresh compares contents and
 * writes only what differs.
 */
#include "app/files/seed_config.h"

#include <sys/stat.h>

#include <algorithm>

#include "base/local_file.h"
#include "base/log.h"
#include "base/platform.h"

namespace r6app {

namespace {

const char* const kProfileFiles[] = {"protocol.txt", "sequence.bin"};

std::string Packed(r6m::Platform& platform, const std::string& path) {
  std::vector<uint8_t> bytes = platform.ReadPacked(path);
  return std::string(bytes.begin(), bytes.end());
}

void RefreshProfile(r6m::Platform& platform, const std::string& folder) {
  for (const char* name : kProfileFiles) {
    std::string packed = Packed(platform, std::string("config/profile/") + name);
    // With nothing packaged under this name, the copy already in the folder is left alone.
    if (packed.empty()) continue;
    const std::string path = folder + "/profile/" + name;
    std::vector<uint8_t> current;
    r6m::ReadFile(path, current);
    // The sizes must be compared first: this form of std::equal reads as many bytes from packed as
    // current holds. As packed is not empty here, an empty current counts as different.
    if (current.size() == packed.size() &&
        std::equal(current.begin(), current.end(), packed.begin())) {
      continue;
    }
    // The result is not checked, since the directory usually exists already; if it cannot be made,
    // the write below fails and nothing is logged as updated.
    mkdir((folder + "/profile").c_str(), 0755);
    if (r6m::WriteFileAtomic(path, packed, ".new")) {
      r6m::LogHidden(false, "profile: %s updated from the package", name);
    }
  }
}

}  // namespace

void SeedConfig(r6m::Platform& platform, const std::string& folder) {
  if (folder.empty()) return;
  const std::string login = folder + "/login.txt";
  if (r6m::PathExists(login)) RefreshProfile(platform, folder);
  if (r6m::PathExists(login)) return;

  std::string seed = Packed(platform, "config/login.txt");
  if (seed.empty()) {
    // A package without an account file still needs its profile in the folder:
    // without it every login would stop before it starts.
    RefreshProfile(platform, folder);
    return;
  }
  mkdir((folder + "/profile").c_str(), 0755);
  for (const char* name : kProfileFiles) {
    r6m::WriteFileAtomic(folder + "/profile/" + name,
                    Packed(platform, std::string("config/profile/") + name));
  }
  if (r6m::WriteFileAtomic(login, seed)) r6m::LogHidden(false, "config seeded from the package");
}

}  // namespace r6app
