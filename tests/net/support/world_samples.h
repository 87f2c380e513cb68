#pragma once
// One plausible packet for every world branch, with every optional part present: the
// packets cut at every length, the fuzz seeds and the reference for the per-branch tests.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "net/world_trade_records.h"
#include "tests/net/support/profile_gen.h"

namespace r6test {

// n bytes counting up from `first`.
inline std::vector<uint8_t> CountingBytes(size_t n, uint8_t first) {
  std::vector<uint8_t> bytes(n);
  for (size_t i = 0; i < n; ++i) bytes[i] = uint8_t(first + i);
  return bytes;
}
inline void AppendBytes(std::vector<uint8_t>& to, const std::vector<uint8_t>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// The named packet about `vid` (a second entity, where one takes part, is `other`).
std::vector<uint8_t> SampleWorldPacket(const GeneratedProfile& gen, const std::string& name, uint32_t vid,
                                       uint32_t other);

// `fields` without those `structure` does not have, for layouts that leave fields out.
Fields OnlyPresent(const GeneratedProfile& gen, const std::string& structure, const Fields& fields);

// The same for the item, item mall, shop, trade, chat, guild and party packets.
std::vector<uint8_t> SampleTradePacket(const GeneratedProfile& gen, const std::string& name, uint32_t vid,
                                       uint32_t other);

// A packet of a sub-header (or window, or command word) the one sample per name leaves out.
struct NamedSample {
  std::string name;  // the packet's name
  std::string tag;   // what it shows
  std::vector<uint8_t> bytes;
};
std::vector<NamedSample> SampleTradeVariants(const GeneratedProfile& gen, uint32_t vid);

// One NPC shop's goods and one offline shop's goods as they travel.
std::vector<uint8_t> ShopGoods(const GeneratedProfile& gen, uint32_t vnum, uint64_t price);
std::vector<uint8_t> OfflineGoods(const GeneratedProfile& gen, uint32_t id, uint32_t vnum);
// A TItemPos of the generated layout.
std::vector<uint8_t> ItemPosBytes(const GeneratedProfile& gen, int window, int cell);
// One item mall offer as it travels (49 bytes), and a whole catalogue packet of
// (category, [(subcategory, offers)]).
std::vector<uint8_t> ItemShopOfferBytes(const r6net::ItemShopItem& offer);
std::vector<uint8_t> ItemShopCatalogueBytes(
    const GeneratedProfile& gen, int64_t coins, uint32_t value,
    const std::vector<std::pair<int, std::vector<std::pair<int, std::vector<r6net::ItemShopItem>>>>>& catalogue);

}  // namespace r6test
