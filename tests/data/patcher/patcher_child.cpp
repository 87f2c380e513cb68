// Runs one patch run in its own process so a test can kill it mid-run.
// Arguments: base URL, download folder, update pack path, manifest key (hex).
#include <chrono>
#include <cstdio>
#include <thread>

#include "base/hex.h"
#include "data/patcher/patcher.h"
#include "data/update_pack.h"

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  r6m::ManifestKey key{};
  if (!r6m::ParseHex(argv[4], key.data(), key.size())) return 2;
  r6m::SetManifestKeys({key});
  if (!r6m::Updates().Open(argv[3], 0x1234567890ABCDEFull)) return 2;
  r6m::Patcher patcher;
  patcher.Start(argv[1], argv[2]);
  for (int i = 0; i < 6000; ++i) {
    int s = patcher.state.load();
    if (s == r6m::Patcher::kDone) return 0;
    if (s == r6m::Patcher::kFailed) {
      std::fprintf(stderr, "patch child: %s\n", patcher.Error().c_str());
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return 3;
}
