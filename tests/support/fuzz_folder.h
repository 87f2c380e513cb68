#pragma once
#include <cstdlib>
#include <filesystem>

#include "tests/support/temp_dir.h"

namespace r6test {

// The fuzz entries' one temporary folder for the files they write and read back by name.
// The readers sync what they write: in memory, where there is a memory file system, that
// costs nothing and the fuzzer runs many times faster (an own TMPDIR is kept).
inline const TempDir& FuzzFolder() {
  static const bool inMemory = [] {
    if (std::getenv("TMPDIR") != nullptr || !std::filesystem::is_directory("/dev/shm")) return false;
    return setenv("TMPDIR", "/dev/shm", 0) == 0;
  }();
  static const TempDir dir;
  (void)inMemory;
  return dir;
}

}  // namespace r6test
