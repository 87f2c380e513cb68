/*
 * Decides on each pass which queued commands and positions go out now and which wait. Pass puts
 * held-back lines ahead of the batch, sends commands until the rolling limit is reached, then
 * spends what is left on the newest position of each entity, packed by Flush. Slash lines and
 * purchases that come too early move to `deferred_` without stopping the commands behind them. A
 * failed send ends the pass with false.
 */
#include "net/client/send_pacer.h"

#include <iterator>

namespace r6m {
namespace {

constexpr int32_t kChatKind = 5;
constexpr int32_t kSyncKind = 2;

// Drops the times older than `windowNs` before `now` (a time stays while now - t < windowNs).
void DropOlder(std::deque<int64_t>& times, int64_t nowNs, int64_t windowNs) {
  while (!times.empty() && nowNs - times.front() >= windowNs) times.pop_front();
}

bool IsSlashLine(const ClientCommand& command) {
  return command.kind == kChatKind && !command.text.empty() && command.text[0] == '/';
}

}  // namespace

void SendPacer::Clear() {
  ForgetCommands();
  sendTimes_.clear();
  chatTimes_.clear();
  // `lastPurchase_` needs no reset, since it is read only while `purchased_` is true.
  purchased_ = false;
}

void SendPacer::ForgetCommands() {
  batch_.clear();
  deferred_.clear();
  pending_.clear();
  lastSync_.clear();
  syncBatch_.clear();
}

bool SendPacer::Flush(int64_t nowNs, PacerSink& sink, std::string& error) {
  if (syncBatch_.empty()) return true;
  // A packet counts as one send, whether it carries 1 position or 16.
  sendTimes_.push_back(nowNs);
  const bool ok = sink.SendSyncs(syncBatch_, error);
  syncBatch_.clear();
  return ok;
}

bool SendPacer::Pass(std::vector<ClientCommand>& queued, int64_t nowNs, PacerSink& sink, std::string& error) {
  std::move(queued.begin(), queued.end(), std::back_inserter(batch_));
  queued.clear();
  DropOlder(sendTimes_, nowNs, kSecondNs);
  // Held-back slash lines and purchases go first, in their order.
  batch_.insert(batch_.begin(), std::make_move_iterator(deferred_.begin()),
                std::make_move_iterator(deferred_.end()));
  deferred_.clear();

  bool ok = true;
  size_t consumed = 0;
  while (consumed < batch_.size() && sendTimes_.size() < kSendsPerSecond) {
    ClientCommand& command = batch_[consumed++];
    const bool slash = IsSlashLine(command);
    if (slash) {
      DropOlder(chatTimes_, nowNs, kSlashWindowNs);
      if (chatTimes_.size() >= kSlashLines) {
        deferred_.push_back(std::move(command));
        continue;
      }
      chatTimes_.push_back(nowNs);
    }
    // The queue of a window spaces its purchases on its frame clock; the wire may bunch
    // them by the session's wait, so the spacing holds here, where they go out.
    const bool purchase = command.kind == ClientCommand::kBuyFromOfflineShop;
    // After a purchase at 1.0 s, one tried at 1.3 s is held back and one at 1.4 s goes out. Later
    // purchases in the same pass see the same time and wait too, which keeps their order.
    if (purchase && purchased_ && nowNs - lastPurchase_ < kPurchaseGapNs) {
      deferred_.push_back(std::move(command));
      continue;
    }
    if (command.kind == kSyncKind) {
      // A newer position overwrites the waiting one for the same key, and no send is counted until
      // its packet goes out.
      pending_[command.a] = {command.a, TruncatedInt(command.x), TruncatedInt(command.y)};
      continue;
    }
    sendTimes_.push_back(nowNs);
    if (command.kind < 0 || command.kind > ClientCommand::kLastKind) continue;
    const PacerSink::Result result = sink.Send(command, error);
    if (result == PacerSink::Result::kRefused) {
      // Nothing went out, so nothing counts against the limits.
      sendTimes_.pop_back();
      if (slash) chatTimes_.pop_back();
    } else if (result == PacerSink::Result::kFailed) {
      ok = false;
      // The failed command already counts as consumed, so it is removed below and not tried again.
      break;
    } else if (purchase) {
      purchased_ = true;
      lastPurchase_ = nowNs;
    }
  }

  if (ok) {
    // Keeps the map from growing with entities no longer moved. A second is longer than the 130 ms
    // gap, so no spacing is lost.
    for (auto it = lastSync_.begin(); it != lastSync_.end();)
      it = nowNs - it->second >= kSecondNs ? lastSync_.erase(it) : std::next(it);
    for (auto it = pending_.begin(); it != pending_.end();) {
      auto last = lastSync_.find(it->first);
      if (last != lastSync_.end() && nowNs - last->second < kSyncGapNs) {
        ++it;
        continue;
      }
      // Positions leave the last send of the window to commands: at 148 sends one more packet may
      // go, and at 149 the rest stay in `pending_` for a later pass.
      if (sendTimes_.size() >= kSendsPerSecond - 1) break;
      syncBatch_.push_back(it->second);
      lastSync_[it->first] = nowNs;
      it = pending_.erase(it);
      if (syncBatch_.size() == kSyncsPerPacket && !Flush(nowNs, sink, error)) {
        ok = false;
        break;
      }
    }
    if (ok) ok = Flush(nowNs, sink, error);
  }
  batch_.erase(batch_.begin(), batch_.begin() + ptrdiff_t(consumed));
  return ok;
}

}  // namespace r6m
