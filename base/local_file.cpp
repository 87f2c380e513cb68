/*
 * Reads whole files into memory and replaces files through a temporary sibling. The read helpers
 * share one routine, which checks type and size before allocating and hands over the bytes only
 * once all have arrived. Writing runs in a fixed order of permissions, bytes, flush, close and
 * rename, so the target changes only at the last step.
 */
#include "base/local_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace r6m {

bool ReadRegularFile(const std::string& path, std::vector<uint8_t>& out, uint64_t limit,
                     std::string& error) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = errno == ENOENT ? "missing" : std::strerror(errno);
    return false;
  }
  struct stat info {};
  bool ok = false;
  // The checks use the open descriptor, not the path, so they describe the very file being read
  // even if the name is replaced meanwhile.
  if (fstat(fd, &info) != 0) {
    error = std::strerror(errno);
  } else if (!S_ISREG(info.st_mode)) {
    error = S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a regular file";
  } else if (static_cast<uint64_t>(info.st_size) > limit) {
    error = "larger than " + std::to_string(limit) + " bytes";
  } else {
    std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      // Zero here means the file shrank after fstat; the short count then fails below. Bytes
      // appended after fstat are not read.
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    if (done == bytes.size()) {
      out = std::move(bytes);
      ok = true;
    } else {
      error = "cannot be read whole";
    }
  }
  close(fd);
  return ok;
}

bool ReadFile(const std::string& path, std::vector<uint8_t>& out) {
  std::string error;
  return ReadRegularFile(path, out, UINT64_MAX, error);
}

bool ReadSmallFile(const std::string& path, std::string& out, size_t limit) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (!ReadRegularFile(path, bytes, limit, error)) return false;
  out.assign(bytes.begin(), bytes.end());
  return true;
}

namespace {

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, const std::string& bytes, const char* tempSuffix) {
  const std::string temp = path + tempSuffix;
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  struct stat old {};
  bool ok = true;
  // The mode given to open passes through the umask, so an existing file's bits are set
  // explicitly.
  if (stat(path.c_str(), &old) == 0) ok = fchmod(fd, old.st_mode & 07777) == 0;
  ok = ok && WriteAll(fd, bytes) && fsync(fd) == 0;
  // close stands first in the expression so that it runs even after an earlier failure.
  ok = close(fd) == 0 && ok;
  if (ok && std::rename(temp.c_str(), path.c_str()) == 0) return true;
  unlink(temp.c_str());
  return false;
}

bool PathExists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

bool PathStaysInside(const std::string& path) {
  if (!path.empty() && path[0] == '/') return false;
  if (path.find('\0') != std::string::npos) return false;
  size_t start = 0;
  // With <=, a trailing separator yields one last empty segment. "a/../b" is refused at its second
  // segment, while "a..b" passes as a single one.
  while (start <= path.size()) {
    size_t end = path.find_first_of("/\\", start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace r6m
