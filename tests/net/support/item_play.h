#pragma once
// The scripted game server's words for the character's items: a bag the server keeps and
// moves items in (refusing moves from chosen cells), a storage behind a password, a
// refine offer and a second player who trades; and the client's item moves, storage
// moves and trade packets as event lines.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/net/support/script_server.h"

namespace r6test {

struct ItemPlay {
  std::map<int, std::pair<uint32_t, uint32_t>> bag;      // cell -> item number, count
  std::map<int, std::pair<uint32_t, uint32_t>> storage;  // storage position -> item
  std::set<int> refused;                                  // bag cells whose moves are refused
  std::string password = "1234";
  int storageRows = 9;
  bool storageSet = false;  // a storage word came: passwords are answered from here on
};

// Carries out one order:
//   "bag_item CELL VNUM COUNT"        an item in bag cell CELL, kept by the server
//                                                                 -> "bag item CELL"
//   "refuse_move CELL"                moves from CELL are not carried out -> "refusing CELL"
//   "storage_item POS VNUM COUNT"     an item the storage holds when opened -> "storage item POS"
//   "storage_rows N"                  the rows granted when the storage opens -> "storage rows N"
//   "trade_start VID"                 VID opens a trade with the character -> "trade started VID"
//   "trade_item CELL VNUM COUNT"      the partner offers an item           -> "trade item CELL"
//   "trade_accept"                    the partner accepts                   -> "trade accepted"
//   "trade_end"                       the trade ends                        -> "trade ended"
//   "bag_report"                      the bag as the server keeps it: one "bag CELL VNUM
//                                     COUNT" line an item, then "bag end"
//   "refine_offer CELL RESULT COST PROB" a refine offer for bag cell CELL   -> "refine offered CELL"
//   "sash SUB FLAG SLOT CELL ITEM"    a sash packet (0 opens, FLAG 1 combine; 2 registers CELL
//                                     in SLOT, ITEM the result)      -> "sash sent SUB SLOT"
//   "soul_item CELL VNUM LIFE"        a stone in the stones' inventory, socket 0 its life
//                                                                     -> "soul item CELL"
//   "soul_refine SUB"                 a stone refine packet (0 opens the window)
//                                                                     -> "soul refine sent SUB"
// Returns false when the order is not one of these.
bool ItemOrder(ServerLink& link, ItemPlay& play, const std::string& order, std::string& event);

// A client packet: "move FROM TO COUNT" (window × 65536 + cell; "refused move FROM" when
// refused), "storage_in CELL POS", "storage_out POS CELL", "trade SUB ARG HEX" (HEX: the
// packet's bytes), "sash SUB SLOT CELL"; empty for other packets.
std::string ItemEvent(ServerLink& link, ItemPlay& play, const std::string& name,
                      const std::vector<uint8_t>& packet);

// A chat line of the client, once "storage_item" or "storage_rows" set a storage up (before,
// passwords go unanswered as they did): the storage password opens the storage ("storage
// opened N") or is refused ("storage wrong password"); a password change ("storage password
// changed"); empty for other lines.
std::string ItemChat(ServerLink& link, ItemPlay& play, const std::string& text);

}  // namespace r6test
