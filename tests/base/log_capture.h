#pragma once
// Points the log file at a test folder and reads back what was logged.
#include <stdlib.h>

#include <string>
#include <vector>

#include "base/log.h"

namespace r6test {

// Call before the first log line of the process.
inline void LogInto(const std::string& folder) { setenv("R6M_DATA_DIR", folder.c_str(), 1); }

// Recent log lines that contain `text`.
inline int LoggedLines(const std::string& text) {
  int count = 0;
  for (const std::string& line : r6m::RecentLog()) {
    if (line.find(text) != std::string::npos) ++count;
  }
  return count;
}

}  // namespace r6test
