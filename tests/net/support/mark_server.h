#pragma once
// The mark server's side for tests, on the scripted server: proof (when configured),
// handshake, the login phase with its cipher, the index list, and the block packets
// that answer each image request, their blocks compressed by liblzo2. It also takes
// uploads. What the client asked for and sent is recorded for the test.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "tests/net/support/login_play.h"
#include "tests/net/support/lzo_samples.h"

namespace r6test {

using MarkEntries = std::vector<std::pair<uint16_t, uint16_t>>;  // guild id, mark index

// The blocks of a 512 x 480 mark image that hold any non-zero byte, compressed.
std::vector<MarkBlockData> CompressedMarkBlocks(const std::vector<uint8_t>& image, LzoLevel level = LzoLevel::Fast);
// A mark image whose `cells` are each filled with MarkColour(image, cell); the rest is zero.
std::vector<uint8_t> MarkImageWith(const std::vector<int>& cells, uint32_t image);
// The pixel colour MarkImageWith gives a cell of an image: one value, never zero.
uint32_t MarkColour(uint32_t image, int cell);

// What the client did, filled in by the scripts.
struct MarkServerLog {
  std::mutex mutex;
  std::vector<int> asked;                     // image numbers of the requests, in order
  std::vector<std::vector<uint8_t>> uploads;  // upload packets as received
  int connections = 0;
  int pings = 0;  // sent while trickling
  int Pings() {
    std::lock_guard<std::mutex> lock(mutex);
    return pings;
  }
  std::vector<int> Asked() {
    std::lock_guard<std::mutex> lock(mutex);
    return asked;
  }
  std::vector<std::vector<uint8_t>> Uploads() {
    std::lock_guard<std::mutex> lock(mutex);
    return uploads;
  }
};

struct MarkServe {
  Play play;
  MarkEntries index;
  std::map<int, std::vector<uint8_t>> images;  // served whole; an image not held has no blocks
  // When set, the block packet that answers the request for `asked` (instead of `images`).
  std::function<std::vector<uint8_t>(int asked)> answer;
  std::vector<std::vector<uint8_t>> beforeIndex;  // packets sent before the index list
  // Above 0: after the login phase the server sends a ping this often and nothing else,
  // for at most `trickleForMs`.
  int trickleEveryMs = 0;
  int trickleForMs = 8000;
  bool trickleBeforeLogin = false;  // the pings come before the login phase instead
  // An upload may come in place of the index request: it goes into the log's uploads and
  // the server waits for the client to leave.
  bool takeUploads = false;
};

// Serves one download.
ScriptServer::Script MarkDownloadScript(MarkServe serve, std::shared_ptr<MarkServerLog> log);

// Takes one upload packet named `name`; then stays silent until the client leaves, or,
// with `closeAfter`, switches to the close phase.
ScriptServer::Script MarkUploadScript(Play play, std::string name, std::shared_ptr<MarkServerLog> log,
                                      bool closeAfter = false);

// The login on the mark server: proof, handshake phase and exchange, login phase.
bool MarkLogin(ServerLink& link, const Play& play, PlayState& state);

}  // namespace r6test
