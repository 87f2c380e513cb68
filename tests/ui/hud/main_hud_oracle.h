#pragma once
// The main HUD's Python reference (main_hud_oracle.py): the questions go in on
// standard input, one answer line comes back for each.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_process.h"

namespace r6test {

inline std::vector<std::string> AskMainHudOracle(const std::string& questions) {
  const ProcessResult r =
      RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/main_hud_oracle.py", {}, questions);
  EXPECT_EQ(r.exitCode, 0);
  std::vector<std::string> lines;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace r6test
