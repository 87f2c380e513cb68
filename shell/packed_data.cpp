#include "shell/packed_data.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "app/build_config.h"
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

// False when no regular file opens there; a file that is empty or cannot be
// read whole is found but gives no bytes.
bool ReadLoose(const std::string& file, std::vector<uint8_t>& bytes) {
  int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return false;
  }
  bytes.resize(size_t(info.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += size_t(n);
  }
  close(fd);
  if (done != bytes.size()) bytes.clear();
  return true;
}

// The packs are locked with the key of the build configuration, which is
// itself a loose file: it cannot come from the packs it opens.
void MountProgramPacks(const std::string& folder) {
  std::vector<uint8_t> config;
  ReadLoose(folder + "/config/build.txt", config);
  uint64_t key = r6app::ParseBuildConfig(std::string(config.begin(), config.end())).packKey;
  r6m::AppPacks().Mount(folder + "/packs", key);
}

}  // namespace

std::string PackedFolder() {
  const char* named = std::getenv("R6M_PACKED_DIR");
  if (named && *named) return named;
  return ProgramFolder() + "/assets";
}

std::vector<uint8_t> ReadPacked(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!r6app::PathStaysInside(path)) return bytes;
  const std::string folder = PackedFolder();
  if (ReadLoose(folder + "/" + path, bytes)) return bytes;
  // Once per process; a second thread arriving meanwhile waits for the first.
  static const bool mounted = (MountProgramPacks(folder), true);
  (void)mounted;
  if (!r6m::AppPacks().Read(path, bytes)) bytes.clear();
  return bytes;
}

std::vector<std::string> ListPacked(const std::string& folder) {
  std::vector<std::string> names;
  if (!r6app::PathStaysInside(folder)) return names;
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
