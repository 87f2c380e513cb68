#pragma once
// The one object through which the interface talks to the game servers: it
// owns the network threads and the published state, and the interface reads a
// copy of that state once per frame.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "net/client/net_config.h"

namespace r6m {

class NetworkClient {
 public:
  // The interface's per-frame copy of the published state.
  struct Snapshot {
    std::string status;
    bool inGame = false;
    bool atSelect = false;
    int32_t empire = 0;
    int32_t createCount = 0;
    int32_t createResult = -1;
    int32_t deleteCount = 0;
    int32_t deleteResult = -1;
    uint32_t deleteValue = 0;
  };

  NetworkClient() = default;
  ~NetworkClient();  // Stop again
  NetworkClient(const NetworkClient&) = delete;
  NetworkClient& operator=(const NetworkClient&) = delete;

  // Main thread. Stops any running threads, copies the configuration, clears
  // the published state and starts the session thread; returns at once.
  void Start(const NetConfig& config);
  // Main thread. Sets the stop flag and joins every thread that runs.
  void Stop();
  // Queues a chat line (a "/" line is a server command); dropped unless the
  // character is in the game.
  void Chat(const std::string& line, int type);
  // Copies the published state into `snapshot` under the client's lock.
  void Read(Snapshot& snapshot);
  // True while a session thread exists (started and not yet joined).
  bool Started() const { return thread.joinable(); }

  NetConfig config;
  std::thread thread;
  std::thread markThread;
  std::thread uploadThread;
  std::atomic<bool> stop{false};
  std::atomic<int32_t> ping{0};
  std::atomic<int32_t> uploadResult{0};

 private:
  void Run();

  std::mutex mutex;
  Snapshot published;  // under mutex; what Read hands out
};

}  // namespace r6m
