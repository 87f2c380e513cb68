// The session thread: profile, login, character selection, entering the game, the game
// loop with its paced sends, warps and the return to selection.
#include <algorithm>

#include "base/log.h"
#include "base/monotonic_clock.h"
#include "net/client/command_sends.h"
#include "net/client/network_client.h"
#include "net/client/send_pacer.h"

namespace r6m {
namespace {

// These bound how long one wait for the server lasts, and with it how late a new choice, a queued
// command or a stop request is noticed. Selection waits up to 50 ms, the game loop 15 ms.
constexpr int kKeepAliveMs = 50;
constexpr int kReceiveMs = 15;

// An empty error means the connection ended without a reason, which reads as "disconnected:
// closed".
std::string Lost(const std::string& error) { return "disconnected: " + (error.empty() ? "closed" : error); }

}  // namespace

// The profile is loaded into a local first, so a failed load leaves the previous profile and world
// as they were. After the login each turn of the loop goes through Select, Enter and GameLoop, and
// only kBackToSelect starts another turn.
void NetworkClient::Run() {
  r6net::Profile loaded;
  std::string error;
  if (!loaded.Load(config.profile_dir, error)) {
    // Logged like every other end of the thread, so that a login that never started
    // leaves the file and the reason in the log.
    SetStatus("profile: " + error);
    return;
  }
  {
    // One lock spans the whole exchange, so Read sees either the old world or the new one, never a
    // world on a half-moved profile.
    std::lock_guard<std::mutex> lock(mutex);
    world.reset();  // it refers to the profile about to be replaced
    profile = std::move(loaded);
    world = std::make_unique<r6net::World>(profile);
    // The interface may have set the speeds before this world existed.
    world->runSpeeds = runSpeeds;
  }

  r6net::Session session(profile);
  session.language = config.language;
  session.timeouts = timeouts;
  // The session gets the address of the flag, so a stop requested later is visible to it during
  // its own calls.
  session.stop = &stop;
  session.log = [this](const std::string& line) { SetStatus(line); };
  // Notes go to the log only: as a status the cipher's start would hide, within the same
  // packet, the phase the login screen waits for.
  session.note = [](const std::string& line) { LogHidden(false, "network: %s", line.c_str()); };
  // The observer takes the mutex, which is not recursive. Session calls that may deliver packets
  // must therefore run with the mutex released, as they do throughout this thread.
  session.observer = [this](const r6net::Packet& packet) {
    std::lock_guard<std::mutex> lock(mutex);
    if (world) world->Handle(packet, r6m::MonotonicMs());
  };

  std::vector<r6net::CharacterSlot> list;
  if (!session.Login(config.host, config.auth_port, config.game_port, config.user, config.password, list,
                     error)) {
    // Once a stop is requested, a failed call is no longer reported as a login failure.
    if (!stop.load(std::memory_order_acquire)) SetStatus("login failed: " + error);
    LeaveGame();
    return;
  }

  bool automatic = config.autologin;
  for (;;) {
    int enterSlot = 0;
    if (!Select(session, list, automatic, enterSlot)) break;
    // Automatic entry applies to the first selection only; after a return from the game the player
    // chooses.
    automatic = false;
    r6net::MainCharacter character;
    if (!session.Enter(enterSlot, list, character, error)) {
      if (!stop.load(std::memory_order_acquire)) SetStatus("login failed: " + error);
      break;
    }
    Entered(character, true);
    // A finished thread stays joinable until it is joined, so a second entry into the game does
    // not start another download, nor assign over a joinable thread, which would end the program.
    if (!markThread.joinable()) markThread = std::thread([this] { DownloadMarks(); });
    if (GameLoop(session, list) == LoopEnd::kThreadEnds) break;
  }
  LeaveGame();
  session.connection.Close();
}

// Returns true with enterSlot set once an enter choice was taken, and false on a stop or a lost
// connection. Until then it serves deletions, creations and empire choices in the order they were
// queued.
bool NetworkClient::Select(r6net::Session& session, std::vector<r6net::CharacterSlot>& list, bool automatic,
                           int& enterSlot) {
  LogHidden(false, "network: select");
  {
    // The status changes with the flag, so a snapshot never shows selection under an older status.
    std::lock_guard<std::mutex> lock(mutex);
    published.slots = list;
    published.empire = session.empire;
    published.atSelect = true;
    published.status = "select";
    // The automatic entry goes through the same queue as the player's choices, so the loop below
    // needs no special case.
    if (automatic) {
      Choice choice;
      choice.kind = Choice::kEnter;
      choice.slot = config.slot;
      choices.push_back(choice);
    }
  }
  bool enter = false;
  std::vector<Choice> taken;
  while (!enter) {
    if (stop.load(std::memory_order_acquire)) return false;
    {
      std::lock_guard<std::mutex> lock(mutex);
      // The taken list is empty here, so the swap also empties the shared queue. The choices are
      // then served without the lock, since each may wait for the server.
      taken.swap(choices);
    }
    if (taken.empty()) {
      std::string error;
      if (!session.KeepAlive(kKeepAliveMs, error)) {
        if (!stop.load(std::memory_order_acquire)) SetStatus(Lost(error));
        return false;
      }
      continue;
    }
    // An enter choice does not cut the batch short: with enter 0, delete 2, enter 1 queued, slot 2
    // is deleted and slot 1 entered.
    for (const Choice& choice : taken) {
      if (choice.kind == Choice::kEnter) {
        enterSlot = choice.slot;  // the last enter choice of the batch wins
        enter = true;
      } else {
        ServeChoice(session, list, choice);
      }
      if (stop.load(std::memory_order_acquire)) return false;
    }
    taken.clear();
  }
  std::lock_guard<std::mutex> lock(mutex);
  published.atSelect = false;
  return true;
}

// Each request runs without the lock and its result is published under it. The delete and create
// counters rise on failure too, so the interface can tell a new result from an equal earlier one.
void NetworkClient::ServeChoice(r6net::Session& session, std::vector<r6net::CharacterSlot>& list,
                                const Choice& choice) {
  std::string error;
  if (choice.kind == Choice::kDelete) {
    int refusal = 0;
    uint32_t value = 0;
    const bool ok = session.DeleteCharacter(choice.slot, choice.text, refusal, value, error);
    if (!ok) LogHidden(true, "delete: %s (%d)", error.c_str(), refusal);
    std::lock_guard<std::mutex> lock(mutex);
    if (ok) {
      list.erase(std::remove_if(list.begin(), list.end(),
                                [&](const r6net::CharacterSlot& s) { return s.index == choice.slot; }),
                 list.end());
      published.slots = list;
      published.deleteResult = -1;
    } else {
      // The server's code is published only when the error has exactly this text, so it must match
      // what DeleteCharacter reports. Other failures give -2, and success gives -1.
      published.deleteResult = error == "character deletion refused" ? refusal : -2;
    }
    published.deleteValue = value;
    ++published.deleteCount;
  } else if (choice.kind == Choice::kEmpire) {
    if (!session.ChooseEmpire(choice.empire, error)) LogHidden(true, "empire: %s", error.c_str());
    std::lock_guard<std::mutex> lock(mutex);
    published.empire = session.empire;
  } else if (choice.kind == Choice::kCreate) {
    r6net::CharacterSlot created;
    int code = 0;
    const bool ok = session.CreateCharacter(choice.slot, choice.text, choice.job, choice.shape, created, code, error);
    if (!ok) LogHidden(true, "create: %s (%d)", error.c_str(), code);
    std::lock_guard<std::mutex> lock(mutex);
    if (ok) {
      // An entry with the same index is removed first, so the list holds each slot once; the new
      // character goes to the end, not into index order.
      list.erase(std::remove_if(list.begin(), list.end(),
                                [&](const r6net::CharacterSlot& s) { return s.index == created.index; }),
                 list.end());
      list.push_back(created);
      published.slots = list;
    }
    published.createResult = ok ? -1 : code;
    ++published.createCount;
  }
}

// Used after both Enter and Rejoin; the world must exist by then. A warp passes false, so the log
// names the character only on entry from selection.
void NetworkClient::Entered(const r6net::MainCharacter& character, bool logged) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    world->mainVid = character.vid;
    world->skillGroup = character.skillGroup;
    published.inGame = true;
    published.music = character.music;
    published.musicVolume = character.musicVolume;
    published.mainName = character.name;
    // Set with inGame under the one lock, so no snapshot sees the game without its status.
    published.status = "in game as " + character.name;
  }
  if (logged) LogHidden(false, "network: in game as %s", character.name.c_str());
}

// Each pass receives at most one packet, then checks for a lost connection, the selection phase
// and a warp, and only then sends. Commands queued for a game that was just left are thus dropped
// before they can go out.
NetworkClient::LoopEnd NetworkClient::GameLoop(r6net::Session& session, std::vector<r6net::CharacterSlot>& list) {
  SendPacer pacer;
  SessionSink sink(session);
  std::vector<Command> queued;
  for (;;) {
    if (stop.load(std::memory_order_acquire)) return LoopEnd::kThreadEnds;
    r6net::Packet packet;
    std::string error;
    const bool received = session.Next(packet, kReceiveMs, error);
    ping.store(session.connection.PingMs(), std::memory_order_release);
    // A false result with an empty error only means that no packet came in time; the pass goes on
    // so that commands are still sent while the server is silent.
    if (!received && !error.empty()) {
      if (stop.load(std::memory_order_acquire)) return LoopEnd::kThreadEnds;
      std::lock_guard<std::mutex> lock(mutex);
      published.inGame = false;
      published.status = "disconnected: " + error;
      return LoopEnd::kThreadEnds;
    }

    const int32_t selectPhase = profile.Const("PHASE_SELECT", -1);
    if (session.phase >= 0 && session.phase == selectPhase) {
      std::lock_guard<std::mutex> lock(mutex);
      // The level is read before the world is reset and written into the list, so selection shows
      // the level reached in the game.
      if (!world->points.empty()) {
        const int32_t at = profile.Const("POINT_LEVEL", -1);
        const int32_t level = at >= 0 && size_t(at) < world->points.size() ? int32_t(world->points[size_t(at)]) : 0;
        for (auto& slot : list)
          if (slot.id == session.characterId) slot.level = level;
      }
      published.inGame = false;
      commands.clear();
      world->Reset();
      return stop.load(std::memory_order_acquire) ? LoopEnd::kThreadEnds : LoopEnd::kBackToSelect;
    }

    std::string host;
    uint16_t port = 0;
    if (received && session.WarpTarget(packet, host, port)) {
      {
        // The lock ends with this block, because Rejoin talks to the server and the observer needs
        // the mutex.
        std::lock_guard<std::mutex> lock(mutex);
        published.inGame = false;
        commands.clear();
        world->Reset();
      }
      // Clearing the shared queue does not reach what the pacer itself remembers of earlier
      // commands.
      pacer.ForgetCommands();
      r6net::MainCharacter character;
      if (!session.Rejoin(host, port, character, error)) {
        if (!stop.load(std::memory_order_acquire)) SetStatus("warp failed: " + error);
        return LoopEnd::kThreadEnds;
      }
      Entered(character, false);
      ++passes;
      continue;
    }

    {
      std::lock_guard<std::mutex> lock(mutex);
      // Taking the whole queue by swap keeps the lock short; the interface can queue more while
      // this batch is being sent.
      queued.swap(commands);
    }
    const bool sent = pacer.Pass(queued, clockNs(), sink, error);
    ++passes;
    if (!sent) {
      SetStatus("send failed: " + error);
      std::lock_guard<std::mutex> lock(mutex);
      published.inGame = false;
      // The prefix goes in front of the status set just above, which gives "disconnected: send
      // failed: " and the reason.
      published.status = "disconnected: " + published.status;
      return LoopEnd::kThreadEnds;
    }
  }
}

}  // namespace r6m
