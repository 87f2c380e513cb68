#pragma once
#include <string>

#include "tests/support/temp_dir.h"

namespace r6test {

// Writes a fuzz entry's seed files into one folder: each file is the reader's number in
// its first byte, then the reader's input. ok stays false once a write fails.
template <typename Reader>
struct SeedWriter {
  std::string folder;
  bool ok = true;

  void Put(const std::string& name, Reader reader, const std::string& bytes) {
    ok = WriteWholeFile(folder + "/" + name, std::string(1, char(reader)) + bytes) && ok;
  }
};

}  // namespace r6test
