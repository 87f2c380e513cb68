#include "net/client/network_client.h"

#include "base/log.h"

namespace r6m {

NetworkClient::~NetworkClient() { Stop(); }

void NetworkClient::Start(const NetConfig& newConfig) {
  Stop();
  config = newConfig;
  stop = false;
  {
    std::lock_guard<std::mutex> lock(mutex);
    published.status.clear();
    published.inGame = false;
    published.atSelect = false;
    published.createResult = -1;
  }
  thread = std::thread([this] { Run(); });
}

void NetworkClient::Stop() {
  stop = true;
  if (thread.joinable()) thread.join();
  if (markThread.joinable()) markThread.join();
  if (uploadThread.joinable()) uploadThread.join();
}

void NetworkClient::Run() {
  // The session (login, character selection, game) runs here once it is
  // wired to this client; until then the thread reports that it has no link.
  std::lock_guard<std::mutex> lock(mutex);
  published.status = "disconnected: not connected";
  LogHidden(false, "network: not connected");
}

void NetworkClient::Chat(const std::string&, int) {
  std::lock_guard<std::mutex> lock(mutex);
  if (!published.inGame) return;
}

void NetworkClient::Read(Snapshot& snapshot) {
  std::lock_guard<std::mutex> lock(mutex);
  snapshot = published;
}

}  // namespace r6m
