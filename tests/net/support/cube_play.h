#pragma once
// The scripted game server's words for the cube's crafting window, the sixth-and-seventh
// bonus window and the switchbot: the packets that open and fill them, and the client's
// requests from them as event lines. The classic cube speaks through command lines and
// chat lines, which the core already sends and reports.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/net/support/script_server.h"

namespace r6test {

// Carries out one order:
//   "craft_open"                      opens the crafting window          -> "craft sent 0"
//   "craft_recipe RESULT COUNT MULTI MATERIAL NEED COST CHANCE CATEGORY"
//                                     one recipe of one material (MULTI 1: crafted many at once)
//                                                                          -> "craft sent 2"
//   "attr67_open"                     opens the sixth-and-seventh bonus window -> "attr67 opened"
//   "bonus_item CELL VNUM"            an item with five bonuses (types 1..5, value 10) in bag
//                                     cell CELL                            -> "bonus item CELL"
//   "switchbot_item SLOT VNUM"        an item in the switchbot's SLOT      -> "switchbot item SLOT"
//   "switchbot_attributes SET KIND VALUE [SET KIND VALUE ...]"
//                                     the largest bonus values by set      -> "switchbot attributes N"
// Returns false when the order is not one of these.
bool CubeOrder(ServerLink& link, const std::string& order, std::string& event);

// A client packet: "craft SUB INDEX COUNT", "attr67 MATERIALS SUPPORTS SUPPORT_CELL ITEM_CELL",
// "attr67 close", "switchbot SUB SLOT HEX" (HEX: the bytes after the slot); empty for others.
std::string CubeEvent(ServerLink& link, const std::string& name, const std::vector<uint8_t>& packet);

}  // namespace r6test
