#pragma once
// The scripted game server's words for blows and what plays beside them: another player,
// attack orders, damage reports, timed affects, items and fishing events; and the client's item
// use and fishing packets as event lines.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/net/support/script_server.h"

namespace r6test {

// Carries out one order:
//   "player VID RACE X Y"                 another player appears at X, Y  -> "player VID"
//   "swing VID X Y ROT"                   VID's attack order at X, Y facing ROT degrees
//                                                                          -> "swing VID"
//   "damage VID FLAG AMOUNT"              a damage report on VID          -> "damage VID AMOUNT"
//   "affect_add TYPE APPLY VALUE SECONDS" a timed affect on the character -> "affect added TYPE"
//   "affect_remove TYPE APPLY"            the affect ends                 -> "affect removed TYPE"
//   "item_set WINDOW CELL VNUM COUNT"    an item in the character's cell  -> "item set WINDOW CELL"
//   "item_full WINDOW CELL VNUM COUNT SOCKETS... [KIND VALUE]..."
//                                         the same with every socket and the first attributes
//   "wield VID WEAPON"                    VID holds the weapon WEAPON       -> "wielded VID WEAPON"
//   "dead VID [HERE TOWN]"                VID dies; the restart waits in s  -> "dead VID"
//   "fishing_event SUB INFO DIR"          a fishing event                 -> "fishing sent SUB"
// Returns false when the order is not one of these; `event` is the line to report (empty
// when the order could not be carried out).
bool BlowOrder(ServerLink& link, const std::string& order, std::string& event);

// The event line of a client packet: "use_item WINDOW CELL", "fishing DIR", else empty.
std::string BlowEvent(const GeneratedProfile& profile, const std::string& name,
                      const std::vector<uint8_t>& packet);

}  // namespace r6test
