#pragma once
// The sky gradient's strip colours from sky_oracle.py, which computes them
// from the formula on its own.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_process.h"

namespace r6test {

struct SkyCase {
  float fov = 0;    // the option, 0..1
  float angle = 0;  // the camera's elevation, radians
  int upper = 4, lower = 1;
  std::vector<float> gradient;
};

using StripColours = std::vector<std::array<int, 3>>;

// One entry per case: 96 colours, or none when the list is too short.
inline std::vector<StripColours> OracleStrips(const std::vector<SkyCase>& cases) {
  std::ostringstream in;
  in.precision(9);
  for (const SkyCase& c : cases) {
    in << c.fov << ' ' << c.angle << ' ' << c.upper << ' ' << c.lower;
    for (float v : c.gradient) in << ' ' << v;
    in << '\n';
  }
  const ProcessResult r =
      RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/sky_oracle.py", {}, in.str());
  EXPECT_EQ(r.exitCode, 0);
  std::vector<StripColours> out;
  std::istringstream lines(r.out);
  std::string line;
  while (std::getline(lines, line)) {
    StripColours strips;
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
      if (word == "short") break;
      std::array<int, 3> rgb{};
      char comma = 0;
      std::istringstream(word) >> rgb[0] >> comma >> rgb[1] >> comma >> rgb[2];
      strips.push_back(rgb);
    }
    out.push_back(strips);
  }
  EXPECT_EQ(out.size(), cases.size());
  out.resize(cases.size());
  return out;
}

}  // namespace r6test
