#pragma once
// Shared set-up of the application tests: a shared folder with a build
// configuration, and access to the lines logged since the case began.
#include <stdlib.h>

#include <mutex>
#include <string>
#include <vector>

#include "base/log.h"
#include "net/client/network_client.h"
#include "tests/support/app_platform.h"
#include "tests/support/temp_dir.h"

namespace r6test {

// The log file goes to a folder of the test run, never the user's own.
inline const TempDir& LogFolder() {
  static TempDir dir;
  return dir;
}
inline const bool kLogIntoTestFolder = (setenv("R6M_DATA_DIR", LogFolder().path().c_str(), 1), true);

inline void ClearRecentLog() {
  std::lock_guard<std::mutex> lock(r6m::RecentLogLock());
  r6m::RecentLogLines().clear();
}

inline bool Logged(const std::string& text) {
  for (const std::string& line : r6m::RecentLog()) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

inline std::string LogDump() {
  std::string all;
  for (const std::string& line : r6m::RecentLog()) all += line + "\n";
  return all;
}

// The bag cells the client was asked to use since the last call; the queue
// is emptied so the next call sees only what came after.
inline std::vector<uint32_t> TakeUsedItemCells(r6m::NetworkClient& network) {
  std::vector<uint32_t> cells;
  std::lock_guard<std::mutex> lock(network.mutex);
  for (const auto& c : network.commands) {
    if (c.kind == r6m::ClientCommand::kUseItem) cells.push_back(c.a);
  }
  network.commands.clear();
  return cells;
}

// A platform whose shared folder is a fresh temporary folder.
struct AppWorld {
  AppWorld() {
    ClearRecentLog();
    platform.shared = dir.path();
  }
  // The build's configuration with a host, plus extra lines.
  void Build(const std::string& extra = {}) {
    platform.packed["config/build.txt"] = "host=game.example\n" + extra;
  }
  void Login(const std::string& text) { WriteWholeFile(dir / "login.txt", text); }

  TempDir dir;
  AppPlatform platform;
  ScopedEnv noStudio{"R6M_STUDIO", nullptr};
  ScopedEnv noStudioData{"R6M_STUDIO_DATA", nullptr};
};

}  // namespace r6test
