// Guild marks: the download of every guild's mark and the upload of a guild's mark or
// symbol, each on a thread of its own with a connection of its own to the mark server.
#include <utility>

#include "base/log.h"
#include "net/client/network_client.h"
#include "net/mark_server.h"

namespace r6m {

uint16_t NetworkClient::MarkPort() const { return config.mark_port ? config.mark_port : config.game_port; }

r6net::MarkServerWaits NetworkClient::MarkWaits() const {
  // The client's stop flag ends an exchange a trickling server would keep alive.
  r6net::MarkServerWaits waits;
  waits.stop = &stop;
  return waits;
}

void NetworkClient::DownloadMarks() {
  std::map<uint32_t, r6net::GuildMark> fresh;
  std::string error;
  if (!r6net::DownloadGuildMarks(profile, config.host, MarkPort(), fresh, error, MarkWaits())) {
    LogHidden(false, "guild marks: %s", error.c_str());
    return;
  }
  LogHidden(false, "guild marks: %zu", fresh.size());
  std::lock_guard<std::mutex> lock(mutex);
  marks = std::move(fresh);
  ++published.marksGeneration;
}

void NetworkClient::UploadGuildImage(uint32_t guild, bool symbol, std::vector<uint8_t> bytes) {
  if (uploadThread.joinable()) uploadThread.join();
  uploadThread = std::thread([this, guild, symbol, bytes = std::move(bytes)] {
    std::string error;
    const bool ok =
        symbol ? r6net::UploadGuildSymbol(profile, config.host, MarkPort(), guild, bytes, error, MarkWaits())
               : r6net::UploadGuildMark(profile, config.host, MarkPort(), guild, bytes, error, MarkWaits());
    LogHidden(false, "guild %s upload: %s", symbol ? "symbol" : "mark", ok ? "done" : error.c_str());
    uploadResult.store(ok ? 1 : -1, std::memory_order_release);
    if (ok && !symbol) DownloadMarks();
  });
}

void NetworkClient::ReadMarks(std::map<uint32_t, r6net::GuildMark>& out) {
  std::lock_guard<std::mutex> lock(mutex);
  if (&out != &marks) out = marks;
}

}  // namespace r6m
