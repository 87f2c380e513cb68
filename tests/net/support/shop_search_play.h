#pragma once
// The scripted game server's shop search: a query is answered with a fixed list of
// offers from offline shops, and the client's purchases from offline shops are
// reported with the time they arrived.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/net/support/script_server.h"

namespace r6test {

// The event line of a client packet, answering a query first:
//   a shop search    -> "shop_search CATEGORY SUBCATEGORY CLASS MINLEVEL TEXT" and the
//                       answer of six offers: ids 1..6, owners 701..706, display
//                       positions 11..16, prices 900, 500, 700, 500, 5000, 600 for items
//                       19 (the first four) and 11, sellers "Tienda1".."Tienda6";
//   a purchase from an offline shop -> "offline_buy OWNER POSITION MS", MS the
//                       milliseconds of the server's steady clock;
// else empty.
std::string ShopSearchEvent(ServerLink& link, const std::string& name,
                            const std::vector<uint8_t>& packet);

}  // namespace r6test
