// The item mall: catalogue, coin balance and purchase history, each packet applied whole
// or not at all.
#include <utility>

#include "net/item_shop_reader.h"
#include "net/wire_read.h"
#include "net/world.h"
#include "net/world_layout.h"

namespace r6net {

// The length test comes first and pos moves only on success, so a failed read leaves pos and the
// output as they were. Callers chain these reads with && and stop at the first field that does not
// fit.
bool ItemShopReader::Byte(uint8_t& value) {
  if (pos + 1 > bytes.size()) return false;
  value = bytes[pos++];
  return true;
}

bool ItemShopReader::Dword(uint32_t& value) {
  if (pos + 4 > bytes.size()) return false;
  value = ReadU32(bytes, int64_t(pos));
  pos += 4;
  return true;
}

bool ItemShopReader::Int(int32_t& value) {
  uint32_t bits = 0;
  if (!Dword(bits)) return false;
  value = int32_t(bits);
  return true;
}

bool ItemShopReader::Wide(int64_t& value) {
  if (pos + 8 > bytes.size()) return false;
  value = int64_t(ReadLe(bytes, int64_t(pos), 8));
  pos += 8;
  return true;
}

// The test subtracts instead of adding, because pos + n could wrap for a huge n. It relies on pos
// never passing the end, which every read here keeps.
bool ItemShopReader::FixedText(size_t n, std::string& text) {
  if (n > bytes.size() - pos) return false;
  text = ReadText(bytes, int64_t(pos), int64_t(n));
  pos += n;
  return true;
}

bool ItemShopReader::Skip(size_t n) {
  if (n > bytes.size() - pos) return false;
  pos += n;
  return true;
}

// The && chain runs left to right, so its order is the wire order; one record takes 49 bytes.
// After a false return the item may be half filled and must be dropped.
bool ReadItemShopItem(ItemShopReader& r, ItemShopItem& item) {
  return r.Dword(item.id) && r.Dword(item.vnum) && r.Wide(item.price) && r.Dword(item.popularity) &&
         r.Byte(item.discount) && r.Dword(item.endTime) && r.Dword(item.addedTime) && r.Wide(item.value32) &&
         r.Dword(item.value40) && r.Dword(item.value44) && r.Int(item.stock);
}

// The fixed fields and the two skipped gaps take 65 bytes beside the name, the same figure
// OnItemShop uses to bound the history count.
bool ReadItemShopLog(ItemShopReader& r, size_t nameWidth, ItemShopLog& log) {
  return r.Skip(4) && r.FixedText(nameWidth, log.buyerName) && r.FixedText(21, log.date) && r.Dword(log.value72) &&
         r.FixedText(16, log.text16) && r.Skip(4) && r.Dword(log.vnum) && r.Dword(log.count) && r.Wide(log.price);
}

namespace {

enum ItemShopSub : uint8_t { kCatalogue = 0, kHistory = 1, kPurchase = 3, kOfferChanged = 6 };
// A count of 9999 is a marker, not a length: no categories follow it.
constexpr int32_t kCatalogueUnchanged = 9999;
constexpr int32_t kMostCategories = 255;

}  // namespace

bool World::OnItemShop(const Packet& packet, int64_t) {
  const auto& b = packet.bytes;
  const size_t size = b.size();
  // Six bytes are the least that hold the header, the 32-bit length and the subheader, so b[5] and
  // a reader starting at 6 are both in range.
  if (size <= 5 || b[0] != packet.header || ReadU32(b, 1) != size) return true;
  const size_t w = size_t(Layout().social.itemShopNameWidth);
  ItemShopReader r{b, 6};
  switch (b[5]) {
    case kCatalogue: {
      int64_t balance = 0;
      uint32_t value = 0;
      int32_t count = 0;
      if (!r.Wide(balance) || !r.Dword(value) || !r.Int(count)) return true;
      // The stored catalogue stays; only the balance and the value after it are taken over.
      if (count == kCatalogueUnchanged) {
        if (!r.AtEnd()) return true;
      } else if (count >= 0 && count <= kMostCategories) {
        std::map<int32_t, std::map<int32_t, std::vector<ItemShopItem>>> catalogue;
        for (int32_t c = 0; c < count; ++c) {
          uint8_t category = 0, subcategories = 0;
          if (!r.Byte(category) || !r.Byte(subcategories)) return true;
          for (int s = 0; s < subcategories; ++s) {
            uint8_t subcategory = 0, offers = 0;
            if (!r.Byte(subcategory) || !r.Byte(offers)) return true;
            std::vector<ItemShopItem> items(offers);
            for (ItemShopItem& item : items)
              if (!ReadItemShopItem(r, item)) return true;
            // A pair sent twice keeps the later list; an empty list leaves the pair out.
            if (items.empty()) {
              auto it = catalogue.find(category);
              if (it != catalogue.end()) {
                // Removing the last subcategory removes the category too, so no category is left
                // without offers.
                it->second.erase(subcategory);
                if (it->second.empty()) catalogue.erase(it);
              }
            } else {
              catalogue[category][subcategory] = std::move(items);
            }
          }
        }
        if (!r.AtEnd()) return true;
        itemShopItems = std::move(catalogue);
        itemShopLoaded = true;
      } else {
        return true;
      }
      itemShopCoins = balance;
      itemShopValue = int32_t(value);
      ++itemShopRevision;
      return true;
    }
    case kHistory: {
      // Ten bytes guarantee that the count can be read, which is why the result of Int is not
      // tested.
      if (size < 10) return true;
      int32_t entries = 0;
      r.Int(entries);
      // Bounds the count before memory is reserved for it. With a name width of 25 an entry takes
      // 90 bytes, so a 900-byte packet may claim at most 10; AtEnd makes the exact check later.
      if (entries < 0 || size_t(entries) > size / (w + 65)) return true;
      std::vector<ItemShopLog> history(static_cast<size_t>(entries));
      for (ItemShopLog& entry : history)
        if (!ReadItemShopLog(r, w, entry)) return true;
      if (!r.AtEnd()) return true;
      itemShopLog = std::move(history);
      ++itemShopLogRevision;
      return true;
    }
    case kPurchase: {
      int64_t balance = 0;
      uint8_t withEntry = 0;
      if (!r.Wide(balance) || !r.Byte(withEntry)) return true;
      ItemShopLog entry;
      if (withEntry != 0 && !ReadItemShopLog(r, w, entry)) return true;
      if (!r.AtEnd()) return true;
      itemShopCoins = balance;
      ++itemShopRevision;
      // The balance changes with or without an entry, but the log revision moves only when the
      // history really grew.
      if (withEntry != 0) {
        itemShopLog.push_back(std::move(entry));
        ++itemShopLogRevision;
      }
      return true;
    }
    case kOfferChanged: {
      ItemShopItem offer;
      if (!ReadItemShopItem(r, offer) || !r.AtEnd()) return true;
      for (auto& [category, subcategories] : itemShopItems)
        for (auto& [subcategory, items] : subcategories)
          for (ItemShopItem& item : items)
            if (item.id == offer.id) item = offer;
      // The revision moves even when no listed offer has this id.
      ++itemShopRevision;
      return true;
    }
    default: return true;
  }
}

}  // namespace r6net
