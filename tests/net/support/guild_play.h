#pragma once
// The scripted game server's party and guild words, and the client's party and guild
// requests as event lines.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/net/support/script_server.h"

namespace r6test {

// Carries out one party or guild order for the character `vid`:
//   "party PID NAME OTHER_PID OTHER_VID OTHER_NAME"
//       the character (PID, NAME) leads a party with OTHER, who stands at OTHER_VID
//                                                                   -> "party sent"
//   "guild ID GUILD_NAME PID NAME"
//       the character (PID, NAME) is the master of guild ID, level 5, with land, one
//       more member, two grades and one comment                     -> "guild sent ID"
//   "war DECLARER TYPE"  guild DECLARER declares a war of TYPE      -> "war sent DECLARER"
//   "land GUILD X Y WIDTH HEIGHT"
//       the map's one land, in map coordinates                      -> "land sent GUILD"
// Returns false when the order is not one of these.
bool GuildOrder(ServerLink& link, uint32_t vid, const std::string& order, std::string& event);

// The event line of a client packet: "guild SUB[ TEXT]" (a guild request by the profile's
// GUILD_SUBHEADER_CG_ name without its prefix; a comment's text, a grade's number and
// name), "party_role PID ROLE 0|1", "party_remove PID", "party_exp MODE", else empty.
std::string GuildEvent(const GeneratedProfile& profile, const std::string& name,
                       const std::vector<uint8_t>& packet);

}  // namespace r6test
