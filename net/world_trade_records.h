#pragma once
// Records of the world state that the item, item mall, shop and chat branches fill.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace r6net {

// One item in a cell of a window; vnum 0 = empty cell.
struct InventoryItem {
  uint32_t vnum = 0;
  uint32_t count = 0;
  uint32_t flags = 0;
  int32_t highlight = 0;  // 0, or the highlight counter when the item arrived marked as new
  std::array<int32_t, 8> sockets{};
  std::array<uint8_t, 15> attrType{};
  std::array<int16_t, 15> attrValue{};
  std::array<uint8_t, 7> randomType{};
  std::array<int16_t, 7> randomValue{};
  std::string name;  // custom name; empty when none
  int32_t bind = 0;
};

// An item lying on the ground.
struct GroundItem {
  uint32_t vid = 0;
  uint32_t vnum = 0;
  float x = 0, y = 0, z = 0;
  std::string ownerName;
  bool ownerKnown = false;
  int32_t count = 1;
  std::array<int32_t, 8> sockets{};
  bool hasAttributes = false;
  int64_t ownerUntil = 0;  // seconds since 1970 until only the owner may pick it up; 0 = not sent
};

// One offer of the item mall catalogue.
struct ItemShopItem {
  uint32_t id = 0;
  uint32_t vnum = 0;
  int64_t price = 0;
  uint32_t popularity = 0;
  uint8_t discount = 0;
  uint32_t endTime = 0;
  uint32_t addedTime = 0;
  int64_t value32 = 0;
  uint32_t value40 = 0;
  uint32_t value44 = 0;
  int32_t stock = 0;  // -1 = no limit
};

// One purchase of the item mall history.
struct ItemShopLog {
  std::string buyerName;
  std::string date;
  uint32_t value72 = 0;
  std::string text16;
  uint32_t vnum = 0;
  uint32_t count = 0;
  int64_t price = 0;
};

// The open merchant, player or offline shop.
struct ShopState {
  struct Slot {
    uint32_t vnum = 0;  // 0 = empty position
    uint64_t price = 0;
    uint32_t count = 0;
    uint32_t itemVnumBuy = 0;
    uint32_t itemCountBuy = 0;
    std::array<int32_t, 8> sockets{};
    std::array<uint8_t, 15> attrType{};
    std::array<int16_t, 15> attrValue{};
  };
  bool open = false;
  uint32_t ownerVid = 0;
  bool offline = false;
  bool isOwner = false;
  uint32_t ownerId = 0;
  int64_t flag = -1;
  uint32_t type = 0;
  uint32_t displayedCount = 0;
  uint32_t realWatcherCount = 0;
  uint64_t money = 0;
  std::string title;
  uint32_t signStyle = 0;
  std::array<Slot, 80> slots{};
  std::vector<std::string> notices;  // error keys, handed over once by World::TakeShop
};

struct ChatLine {
  int32_t type = 0;
  uint32_t vid = 0;
  std::string text;
};

}  // namespace r6net
