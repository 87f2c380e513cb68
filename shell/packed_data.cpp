#include "shell/packed_data.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "app/files/build_config.h"
#include "base/local_file.h"
#include "data/pack_set.h"

namespace r6shell {
namespace {

std::string ProgramFolder() {
  std::string path(4096, '\0');
  ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || size_t(length) >= path.size()) return ".";
  path.resize(size_t(length));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// False when no regular file opens there (a FIFO or device is not opened for
// reading, so it cannot stop the caller); a file that is empty, above `limit`
// or cannot be read whole is found but gives no bytes.
bool ReadLoose(const std::string& file, std::vector<uint8_t>& bytes,
               uint64_t limit = UINT64_MAX) {
  std::string why;
  if (r6m::ReadRegularFile(file, bytes, limit, why)) return true;
  bytes.clear();
  struct stat info {};
  return stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The packs are locked with the key of the build configuration, which is
// itself a loose file: it cannot come from the packs it opens.
void MountProgramPacks(const std::string& folder) {
  std::vector<uint8_t> config;
  ReadLoose(folder + "/config/build.txt", config, r6m::kLocalFileLimit);
  uint64_t key = r6app::ParseBuildConfig(std::string(config.begin(), config.end())).packKey;
  r6m::AppPacks().Mount(folder + "/packs", key);
}

// Once per process; a second thread arriving meanwhile waits for the first.
void MountOnce(const std::string& folder) {
  static const bool mounted = (MountProgramPacks(folder), true);
  (void)mounted;
}

}  // namespace

std::string PackedFolder() {
  const char* named = std::getenv("R6M_PACKED_DIR");
  if (named && *named) return named;
  return ProgramFolder() + "/assets";
}

std::vector<uint8_t> ReadPacked(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!r6m::PathStaysInside(path)) return bytes;
  const std::string folder = PackedFolder();
  if (ReadLoose(folder + "/" + path, bytes)) return bytes;
  MountOnce(folder);
  if (!r6m::AppPacks().Read(path, bytes)) bytes.clear();
  return bytes;
}

int64_t PackedSize(const std::string& path) {
  if (!r6m::PathStaysInside(path)) return -1;
  const std::string folder = PackedFolder();
  struct stat info {};
  if (stat((folder + "/" + path).c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
    return int64_t(info.st_size);
  }
  MountOnce(folder);
  return r6m::AppPacks().SizeOf(path);
}

std::vector<std::string> ListPacked(const std::string& folder) {
  std::vector<std::string> names;
  if (!r6m::PathStaysInside(folder)) return names;
  std::string path = PackedFolder();
  if (!folder.empty()) path += "/" + folder;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(path.c_str()), closedir);
  if (!dir) return names;
  while (const dirent* entry = readdir(dir.get())) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  return names;
}

}  // namespace r6shell
