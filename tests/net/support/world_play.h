#pragma once
// The scripted game server's world words: NPCs, items on the ground with their owner,
// quest targets; and the client's pick-up and click packets as event lines.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/net/support/script_server.h"

namespace r6test {

// Carries out one world order for the character `vid`:
//   "npc VID RACE X Y"                  an NPC appears at X, Y            -> "npc VID"
//   "item VID VNUM COUNT X Y OWNER"     an item on the ground; OWNER "-" for nobody's
//                                                                         -> "item VID"
//   "own_name NAME"                     the character's name, empire 1, level 1 -> "named NAME"
//   "name VID NAME"                     another character's name, empire 1, level 1
//                                                                         -> "named VID NAME"
//   "item_gone VID"                     the item leaves the ground        -> "gone VID"
//   "quest_target ID NAME VID"          a quest target on a character     -> "quest_target ID"
//   "quest_place ID NAME X Y"           a quest target at a place         -> "quest_target ID"
//   "npc_position KIND NAME X Y ..."    the map's NPC and portal positions, one packet for
//                                       every group given                 -> "npc_position N"
//   "quest_delete ID"                   the quest target is gone          -> "quest_deleted ID"
//   "target_hp VID PERCENT"             the selected entity's health      -> "target_hp VID"
//   "target_drop VID RACE ITEM COUNT"   one drop of the target's list     -> "target_drop ITEM"
//   "shop npc"                          a keeper's shop of items 11..13   -> "shop npc"
//   "shop offline OWNER"                another player's offline shop, OWNER its vid
//                                                                         -> "shop offline"
//   "shop end"                          the open shop ends                -> "shop ended"
//   "storage KIND CELL VNUM COUNT"      an item in a special storage      -> "storage set KIND CELL"
// Returns false when the order is not one of these; `event` is the line to report (empty
// when the order could not be carried out).
bool WorldOrder(ServerLink& link, uint32_t vid, const std::string& order, std::string& event);

// The event line of a client packet: "shop SUB BYTES" (an NPC shop's sub-header and the
// bytes after its structure: "shop 1 1 CELL" buys), "offline_shop BYTES" and "build_shop
// BYTES" (the first bytes after the header), "pickup VID", "click VID", "give VID COUNT",
// "target_info VID", "whisper NAME TEXT", "messenger SUB NAME" (a friend asked for by name,
// or by vid with the vid), else empty.
std::string WorldEvent(const GeneratedProfile& profile, const std::string& name,
                       const std::vector<uint8_t>& packet);

}  // namespace r6test
