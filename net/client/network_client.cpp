// Start and stop of the client, its published status and its two queues.
#include "net/client/network_client.h"

#include "base/log.h"
#include "base/monotonic_clock.h"

namespace r6m {

NetworkClient::NetworkClient() : clockNs(MonotonicNs) {}

NetworkClient::~NetworkClient() { Stop(); }

void NetworkClient::Start(const NetConfig& newConfig) {
  // Joining the old threads first is required: assigning to a std::thread that is still joinable
  // terminates the program, and `config` is written without the mutex.
  Stop();
  config = newConfig;
  {
    std::lock_guard<std::mutex> lock(mutex);
    published.status.clear();
    published.inGame = false;
    published.atSelect = false;
    published.slots.clear();
    choices.clear();
    // Commands of an earlier run would go out as whichever character enters next.
    commands.clear();
    published.createResult = -1;
  }
  // Stop left this flag set, so it is cleared before the new thread exists; otherwise that thread
  // would begin with a stop request pending.
  stop.store(false, std::memory_order_release);
  thread = std::thread([this] { Run(); });
}

void NetworkClient::Stop() {
  stop.store(true, std::memory_order_release);
  if (thread.joinable()) thread.join();
  if (markThread.joinable()) markThread.join();
  if (uploadThread.joinable()) uploadThread.join();
  // Taken only after the joins, because a thread waiting for this mutex, as LeaveGame does, could
  // never finish while Stop held it.
  std::lock_guard<std::mutex> lock(mutex);
  published.inGame = false;
  published.atSelect = false;
}

void NetworkClient::SetStatus(const std::string& text) {
  LogHidden(false, "network: %s", text.c_str());
  std::lock_guard<std::mutex> lock(mutex);
  published.status = text;
}

void NetworkClient::LeaveGame() {
  std::lock_guard<std::mutex> lock(mutex);
  published.inGame = false;
  published.atSelect = false;
}

void NetworkClient::Queue(const Command& command) { Push(Command(command)); }

void NetworkClient::Push(Command&& command, const std::function<void(r6net::World&)>& effect) {
  std::lock_guard<std::mutex> lock(mutex);
  // Outside the game the command is dropped and `effect` does not run either, so the world never
  // shows an action that was not queued.
  if (!published.inGame) return;
  // Without a world the effect is skipped but the command is still queued.
  if (effect && world) effect(*world);
  commands.push_back(std::move(command));
}

// Choices, unlike commands, are queued without looking at `inGame`.
void NetworkClient::EnterWith(int slot) {
  Choice choice;
  choice.kind = Choice::kEnter;
  choice.slot = slot;
  std::lock_guard<std::mutex> lock(mutex);
  choices.push_back(std::move(choice));
}

void NetworkClient::CreateCharacter(int slot, const std::string& name, int job, int shape) {
  Choice choice;
  choice.kind = Choice::kCreate;
  choice.slot = slot;
  choice.text = name;
  choice.job = job;
  choice.shape = shape;
  std::lock_guard<std::mutex> lock(mutex);
  choices.push_back(std::move(choice));
}

void NetworkClient::ChooseEmpire(int chosen) {
  Choice choice;
  choice.kind = Choice::kEmpire;
  choice.empire = chosen;
  std::lock_guard<std::mutex> lock(mutex);
  choices.push_back(std::move(choice));
}

void NetworkClient::DeleteCharacter(int slot, const std::string& code) {
  Choice choice;
  choice.kind = Choice::kDelete;
  choice.slot = slot;
  // `text` carries the deletion code here and the new name in CreateCharacter.
  choice.text = code;
  std::lock_guard<std::mutex> lock(mutex);
  choices.push_back(std::move(choice));
}

}  // namespace r6m
