#pragma once
// A random map of the terrain tests loaded into a terrain, with one safe and
// one open point that the map writer reports.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/run_process.h"
#include "tests/world/terrain_test_support.h"
#include "world/terrain.h"

namespace r6test {

// Call under ASSERT_NO_FATAL_FAILURE: the map's files live in `data`.
inline void LoadSafeGroundMap(r6m::Terrain& terrain, DataFolder& data, float safe[2],
                              float open[2]) {
  const ProcessResult map = RunPython(
      std::string(R6M_TEST_SOURCE_DIR) + "/../../world/terrain_oracle.py",
      {"queries", data.root, "7"});
  ASSERT_EQ(map.exitCode, 0);
  bool haveSafe = false, haveOpen = false;
  std::istringstream answers(map.out);
  std::string line;
  while (std::getline(answers, line) && !(haveSafe && haveOpen)) {
    std::istringstream in(line);
    char kind = 0;
    float x = 0, y = 0;
    int isSafe = 0;
    if (!(in >> kind >> x >> y >> isSafe) || kind != 'A') continue;
    float* at = isSafe ? safe : open;
    bool& have = isSafe ? haveSafe : haveOpen;
    if (!have) at[0] = x, at[1] = y, have = true;
  }
  ASSERT_TRUE(haveSafe && haveOpen);
  std::string error;
  ASSERT_TRUE(terrain.LoadAt(DataFolder::Reader(), -30000.5f + 10, 12345.25f + 10, error))
      << error;
}

}  // namespace r6test
