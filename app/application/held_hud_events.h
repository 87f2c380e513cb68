#pragma once
// The server's questions and whispers that only the HUD's rows read. A frame
// without those rows (the loading screen, no own character yet) would hand
// them over once and lose them, so they wait for the first frame that runs
// the rows, ahead of that frame's own.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "net/client/network_client.h"
#include "net/world.h"

namespace r6app {

struct HeldHudEvents {
  std::vector<uint32_t> partyInvites;
  std::vector<r6net::WorldRecords::GuildInvite> guildInvites;
  std::vector<r6net::WorldRecords::WarDeclaration> warDeclarations;
  std::vector<r6net::WorldRecords::QuestConfirm> questConfirms;
  std::deque<r6net::WorldRecords::Whisper> whispers;
};

// How many of each kind wait at most; a longer wait keeps the newest.
inline constexpr size_t kHeldHudEventsCap = 256;

// Moves the snapshot's share into `held`, after what waits already.
void HoldHudEvents(HeldHudEvents& held, r6m::NetworkClient::Snapshot& snapshot);
// Puts what waits in `held` before the snapshot's own and empties `held`.
void ReturnHudEvents(HeldHudEvents& held, r6m::NetworkClient::Snapshot& snapshot);

}  // namespace r6app
