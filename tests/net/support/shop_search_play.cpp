// The scripted server's shop-search answers and offline-shop purchases.
#include "tests/net/support/shop_search_play.h"

#include <algorithm>
#include <chrono>

#include "tests/net/support/fight_play.h"

namespace r6test {

namespace {

void Put(std::vector<uint8_t>& bytes, uint64_t value, int width) {
  // Lowest byte first: a value of 6 with width 2 appends 06 00.
  for (int i = 0; i < width; ++i) bytes.push_back(uint8_t(value >> (8 * i)));
}

// The text field of a client packet up to its first zero.
std::string TextField(const GeneratedProfile& p, const std::vector<uint8_t>& packet,
                      const char* structure, const char* field) {
  const int at = p.Offset(structure, field);
  if (at < 0 || size_t(at) >= packet.size()) return {};
  // Without a zero byte the text runs to the end of the packet, since substr accepts npos as a
  // length.
  std::string text(packet.begin() + at, packet.end());
  return text.substr(0, text.find('\0'));
}

}  // namespace

// Turns a search or purchase packet into one line of text for the caller and returns an empty
// string for other packets. A search is also answered through the link; a purchase is only
// reported.
std::string ShopSearchEvent(ServerLink& link, const std::string& name,
                            const std::vector<uint8_t>& packet) {
  const GeneratedProfile& p = link.profile;
  if (name == "HEADER_CG_SHOP_SEARCH") {
    const char* s = "TPacketCGShopSearch";
    // The cast to int32_t keeps negative categories: 0xFFFFFFFF becomes -1.
    const std::string event =
        "shop_search" + Words({int64_t(int32_t(ReadField(p, packet, s, "ItemCat"))),
                               int64_t(int32_t(ReadField(p, packet, s, "SubCat"))),
                               ReadField(p, packet, s, "character") & 0xFF,
                               ReadField(p, packet, s, "level") & 0xFF}) +
        " " + TextField(p, packet, s, "searchInput");
    // The prices are out of order and 500 occurs twice, so sorting by price must move offers and
    // meets a tie.
    const int64_t prices[6] = {900, 500, 700, 500, 5000, 600};
    std::vector<uint8_t> tail;
    // The two-byte count must match the records that follow, so the array size, this 6 and the
    // loop limit change together.
    Put(tail, 6, 2);
    for (uint32_t i = 0; i < 6; ++i) {
      const std::vector<uint8_t> offer = p.Record(
          "TOfflineShopItemData", {{"id", i + 1}, {"owner_id", 701 + i}, {"vnum", i == 4 ? 11 : 19},
                                   {"count", 1}, {"price", prices[i]}, {"display_pos", int(11 + i)},
                                   {"szBuyerName", "Tienda" + std::to_string(i + 1)}});
      tail.insert(tail.end(), offer.begin(), offer.end());
    }
    link.Send("HEADER_GC_SHOPSEARCH_SET", {}, tail);
    return event;
  }
  if (name == "HEADER_CG_OFFLINE_SHOP" && ReadField(p, packet, "TPacketCGShop", "subheader") == 1) {
    // Steady-clock milliseconds have no meaning as a date; only the difference between two events
    // does.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return "offline_buy" + Words({ReadField(p, packet, "TPacketCGShop", "vid"),
                                  ReadField(p, packet, "TPacketCGShop", "pos") & 0xFF,
                                  int64_t(ms.count())});
  }
  return {};
}

}  // namespace r6test
