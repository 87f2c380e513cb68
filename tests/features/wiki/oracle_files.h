#pragma once
// A Python model's generated files against the reader under test: the model
// prints "FILE <size>", the bytes, then "DUMP <n>" and n lines; every file
// is read here and dumped the same way, and the first mismatches are shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_process.h"

namespace r6test {

// Bytes in lower-case hexadecimal, "-" for none, as the models print them.
inline std::string HexBytes(const std::string& bytes) {
  if (bytes.empty()) return "-";
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char ch : bytes) {
    out += kDigits[ch >> 4];
    out += kDigits[ch & 15];
  }
  return out;
}

inline void ExpectLikeOracle(const std::string& script, const std::vector<std::string>& args,
                             size_t expectedFiles,
                             const std::function<std::vector<std::string>(const std::string&)>& dump) {
  const ProcessResult py = RunPython(script, args);
  ASSERT_EQ(py.exitCode, 0);
  std::istringstream in(py.out);
  size_t files = 0, mismatches = 0;
  std::string word;
  while (in >> word) {
    ASSERT_EQ(word, "FILE");
    size_t size = 0;
    in >> size;
    in.get();
    std::string file(size, '\0');
    in.read(file.data(), std::streamsize(size));
    in.get();
    size_t count = 0;
    in >> word >> count;
    ASSERT_EQ(word, "DUMP");
    in.get();
    std::vector<std::string> want(count);
    for (std::string& line : want) std::getline(in, line);
    const std::vector<std::string> got = dump(file);
    ++files;
    if (got != want && ++mismatches <= 3) {
      ADD_FAILURE() << "file " << files << ":\n" << file;
      for (size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
        const std::string g = i < got.size() ? got[i] : "(none)";
        const std::string w = i < want.size() ? want[i] : "(none)";
        if (g != w) ADD_FAILURE() << "line " << i << "\n got  " << g << "\n want " << w;
      }
    }
  }
  EXPECT_EQ(files, expectedFiles);
  EXPECT_EQ(mismatches, 0u);
}

}  // namespace r6test
