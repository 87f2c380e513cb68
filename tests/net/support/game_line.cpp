/*
 * Lets a test's thread watch and steer a link that a script thread is serving. The test side
 * leaves steps and a close request under the mutex; Serve picks them up between polls and signals
 * through the condition variable when it records a packet or ends. The free functions play the
 * authentication and the entry that come before Serve.
 */
#include "tests/net/support/game_line.h"

#include <chrono>

namespace r6test {
namespace {

bool Answer(const std::string& name) {
  return name == "HEADER_CG_HANDSHAKE" || name == "HEADER_CG_TIME_SYNC" || name == "HEADER_CG_PONG";
}

}  // namespace

void GameLine::Do(Step step) {
  std::lock_guard<std::mutex> lock(mutex_);
  steps_.push_back(std::move(step));
}

void GameLine::Close() {
  std::lock_guard<std::mutex> lock(mutex_);
  closeAsked_ = true;
}

bool GameLine::WaitFor(size_t count, int timeoutMs) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Counts packets since the start, not since the call: with 3 recorded, WaitFor(3) returns at
  // once.
  return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return packets_.size() >= count; });
}

bool GameLine::WaitClosed(int timeoutMs) {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return closed_; });
}

std::vector<ClientPacket> GameLine::Packets() {
  std::lock_guard<std::mutex> lock(mutex_);
  return packets_;
}

std::vector<ClientPacket> GameLine::PacketsWhen(
    const std::function<bool(const std::vector<ClientPacket>&)>& done, int timeoutMs) {
  std::unique_lock<std::mutex> lock(mutex_);
  // `done` runs with the mutex held, so it must not call back into this GameLine, which would
  // deadlock.
  changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return done(packets_); });
  return packets_;
}

size_t GameLine::Count() {
  std::lock_guard<std::mutex> lock(mutex_);
  return packets_.size();
}

void GameLine::Serve(ServerLink& link, int limitMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  for (;;) {
    Step step;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Checked before the queue, so steps still waiting when Close is asked never run.
      if (closeAsked_) break;
      if (!steps_.empty()) {
        step = std::move(steps_.front());
        steps_.pop_front();
      }
    }
    if (step) {
      // Runs without the lock, so a step may itself call Do or Packets.
      step(link);
      // Queued steps go out back to back, with neither a poll nor the time limit between them.
      continue;
    }
    if (std::chrono::steady_clock::now() > end) break;
    ClientPacket packet;
    const int got = link.PollClientPacket(packet.name, packet.bytes, 10);
    if (got < 0) break;
    if (got == 0 || Answer(packet.name)) continue;
    std::lock_guard<std::mutex> lock(mutex_);
    packets_.push_back(std::move(packet));
    changed_.notify_all();
  }
  link.Close();
  std::lock_guard<std::mutex> lock(mutex_);
  // Set whatever ended the loop, and only after link.Close().
  closed_ = true;
  changed_.notify_all();
}

bool ServeIntoGame(ServerLink& link, const Play& play, uint32_t key, const std::vector<PlayCharacter>& list,
                   int slot, const std::string& mainPacket, const Fields& fields, PlayState& state) {
  return ServeGameLogin(link, play, key, list, 0, state) && ServeSelect(link, slot, mainPacket, fields) &&
         ServeEnter(link, play, state);
}

void ServeAuth(ServerLink& link, const Play& play, uint32_t key, const std::string& password) {
  PlayState state;
  std::string user, given;
  if (!OpenConnection(link, play, link.profile.Const("PHASE_AUTH"), state) ||
      !ReadAuthLogin(link, user, given, state))
    return;
  // An empty `password` accepts whatever the client gave.
  if (!password.empty() && given != password) {
    link.Send("HEADER_GC_LOGIN_FAILURE", {{"szStatus", "WRONGPWD"}});
  } else {
    link.Send("HEADER_GC_AUTH_SUCCESS", {{"dwLoginKey", int64_t(key)}, {"bResult", 1}});
  }
  link.WaitClosed();
}

}  // namespace r6test
