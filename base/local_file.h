#pragma once
// Whole-file reads and crash-safe whole-file writes of local files.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace r6app {

// Reads a whole regular file. False (and `out` unchanged) when it cannot be
// opened; false when fewer bytes than its size could be read.
bool ReadFile(const std::string& path, std::vector<uint8_t>& out);

// The largest per-user state file read back; anything bigger is not one of ours.
constexpr size_t kLocalFileLimit = 1 << 20;

// ReadFile for small state files: a file above `limit` bytes counts as unreadable.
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

}  // namespace r6app
