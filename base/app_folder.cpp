#include "base/app_folder.h"

#include <sys/stat.h>

#include <cstdlib>

namespace r6m {
namespace {

std::string NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// The folders hold logins and logs: new ones are private to the user, as
// the XDG base-directory rules ask.
void MakeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    mkdir(path.substr(0, slash).c_str(), 0700);
  }
  mkdir(path.c_str(), 0700);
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

}  // namespace r6m
