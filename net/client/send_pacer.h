#pragma once
// The send phase of the game loop: at most 150 sends in any rolling second, at most six
// slash chat lines in any rolling 1.2 s (later ones wait, in order), offline-shop purchases
// at least 0.4 s apart on the wire (later ones wait, in order), each entity's position at
// most once per 130 ms (its newest), at most 16 positions per sync packet.
// Private to the session thread; times are nanoseconds of a monotonic clock.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "net/client/client_command.h"
#include "net/session.h"

namespace r6m {

// Where the pacer's sends go.
class PacerSink {
 public:
  enum class Result { kSent, kRefused, kFailed };
  virtual ~PacerSink() = default;
  // kRefused: not sent and logged, the session goes on; kFailed: `error` says why.
  virtual Result Send(const ClientCommand& command, std::string& error) = 0;
  virtual bool SendSyncs(const std::vector<r6net::Session::SyncElement>& batch, std::string& error) = 0;
};

class SendPacer {
 public:
  static constexpr size_t kSendsPerSecond = 150;
  static constexpr size_t kSlashLines = 6;
  static constexpr int64_t kSecondNs = 1000000000;
  static constexpr int64_t kSlashWindowNs = 1200000000;
  static constexpr int64_t kSyncGapNs = 130000000;
  static constexpr int64_t kPurchaseGapNs = 400000000;
  static constexpr size_t kSyncsPerPacket = 16;

  // One pass: `queued` (taken from the client's queue, left empty) joins the batch, then
  // commands and positions go out as the limits allow. False after a failed send.
  bool Pass(std::vector<ClientCommand>& queued, int64_t nowNs, PacerSink& sink, std::string& error);
  // Forgets everything: a new entry into the game.
  void Clear();
  // Forgets the commands and positions not yet sent (a warp); the send times stay.
  void ForgetCommands();

  // Commands not yet sent, oldest first, and slash lines and purchases held back.
  const std::deque<ClientCommand>& batch() const { return batch_; }
  const std::vector<ClientCommand>& deferred() const { return deferred_; }

 private:
  bool Flush(int64_t nowNs, PacerSink& sink, std::string& error);

  std::deque<ClientCommand> batch_;
  std::vector<ClientCommand> deferred_;
  std::deque<int64_t> sendTimes_;
  std::deque<int64_t> chatTimes_;
  int64_t lastPurchase_ = 0;
  bool purchased_ = false;
  std::map<uint32_t, r6net::Session::SyncElement> pending_;
  std::map<uint32_t, int64_t> lastSync_;
  std::vector<r6net::Session::SyncElement> syncBatch_;
};

}  // namespace r6m
