#pragma once
// Whole-file reads and crash-safe whole-file writes of local files.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace r6m {

// Reads a whole regular file of at most `limit` bytes. The file is opened
// without blocking, so a FIFO or device named like it cannot stop the caller;
// anything but a regular file is refused. False with the reason in `error`
// (and `out` unchanged) when it is missing, not a regular file, larger than
// `limit` or cannot be read whole.
bool ReadRegularFile(const std::string& path, std::vector<uint8_t>& out, uint64_t limit,
                     std::string& error);

// ReadRegularFile without a size limit and without the reason.
bool ReadFile(const std::string& path, std::vector<uint8_t>& out);

// The largest per-user state file read back; anything bigger is not one of ours.
constexpr size_t kLocalFileLimit = 1 << 20;

// ReadRegularFile for small state files: a file above `limit` bytes counts as unreadable.
bool ReadSmallFile(const std::string& path, std::string& out, size_t limit = kLocalFileLimit);

// Writes `bytes` to path + `tempSuffix`, flushes it to disk and renames it over
// `path`, so a crash mid-write leaves the old file. An existing file keeps its
// permission bits. False when any step failed; the old file is then untouched.
bool WriteFileAtomic(const std::string& path, const std::string& bytes,
                     const char* tempSuffix = ".part");

// True when `path`, joined to a folder, stays inside it: not absolute, no
// NUL byte and no ".." segment between "/" or "\\". The empty path is the
// folder itself. Names from servers and downloads pass through this.
bool PathStaysInside(const std::string& path);

// True when something exists at `path`.
bool PathExists(const std::string& path);

}  // namespace r6m
