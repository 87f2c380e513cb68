#pragma once
// Shared set-up of the application tests: a shared folder with a build
// configuration, and access to the lines logged since the case began.
#include <stdlib.h>

#include <mutex>
#include <string>
#include <vector>

#include "base/log.h"
#include "app/files/asset_reader.h"
#include "base/look.h"
#include "net/client/network_client.h"
#include "tests/support/app_platform.h"
#include "tests/support/temp_dir.h"
#include "ui/kit/translation.h"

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

// The interface's process-wide choices, which the application's graphics
// start and its settings make: the look's globals, the language of its texts
// and of the assets. A case starts from the process's first values, and what
// it leaves is undone for the next case in the same program.
class ScopedInterface {
 public:
  ScopedInterface()
      : desktopPoint_(r6m::gDesktopPoint), newLook_(r6m::gNewLook), assetLanguage_(r6app::gAssetLanguage) {
    Reset();
  }
  ~ScopedInterface() {
    Reset();
    r6m::gDesktopPoint = desktopPoint_;
    r6m::gNewLook = newLook_;
    r6app::gAssetLanguage = assetLanguage_;
  }
  ScopedInterface(const ScopedInterface&) = delete;
  ScopedInterface& operator=(const ScopedInterface&) = delete;

 private:
  static void Reset() {
    r6m::gDesktopPoint = 0;
    r6m::gNewLook = r6m::kNewLookDefault;
    r6m::SetAppLanguage("es");
    r6app::gAssetLanguage.clear();
  }
  float desktopPoint_;
  bool newLook_;
  std::string assetLanguage_;
};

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
  ScopedInterface choices;
};

}  // namespace r6test
