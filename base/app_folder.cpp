#include "base/app_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/folder_lock.h"

namespace r6m {
namespace {

std::string NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// The folders hold logins and logs: new ones are private to the user, as
// the XDG base-directory rules ask. Answers the errno of the last mkdir.
int MakeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    mkdir(path.substr(0, slash).c_str(), 0700);
  }
  return mkdir(path.c_str(), 0700) == 0 ? 0 : errno;
}

std::string BaseFolder() {
  std::string base = NonEmptyEnv("R6M_DATA_DIR");
  if (!base.empty()) return base;
  std::string xdg = NonEmptyEnv("XDG_DATA_HOME");
  if (!xdg.empty() && xdg[0] == '/') return xdg + "/Sarnu2";
  std::string home = NonEmptyEnv("HOME");
  if (home.empty()) return {};
  return home + "/.local/share/Sarnu2";
}

}  // namespace

std::string AppFolder(const char* subfolder) {
  std::string path = BaseFolder();
  if (path.empty()) return path;
  if (subfolder && *subfolder) path += std::string("/") + subfolder;
  MakeFolders(path);
  return path;
}

bool ClaimAppFolder(std::string& folder, std::string& error, bool& heldElsewhere) {
  heldElsewhere = false;
  folder = BaseFolder();
  if (folder.empty()) {
    error = "no folder can be found (neither R6M_DATA_DIR, XDG_DATA_HOME nor HOME is set)";
    return false;
  }
  const int made = MakeFolders(folder);
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0) {
    error = std::string("it cannot be made (") + std::strerror(made ? made : errno) + ")";
    return false;
  }
  if (!S_ISDIR(info.st_mode)) {
    error = "it is not a folder";
    return false;
  }
  if (!LockFolder(folder, error, heldElsewhere)) return false;
  // Trying is the only sure test: permissions, read-only mounts and ACLs all count.
  std::string probe = folder + "/.write-test-XXXXXX";
  int fd = mkstemp(probe.data());
  if (fd < 0) {
    error = std::string("no file can be made in it (") + std::strerror(errno) + ")";
    return false;
  }
  close(fd);
  unlink(probe.c_str());
  return true;
}

}  // namespace r6m
