#pragma once
// The item mall's packet body, which does not follow the protocol profile: fixed-width
// values read one after the other. Every read checks that the whole value lies inside
// the packet; a read that does not fit fails and the caller drops the packet.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "net/world_trade_records.h"

namespace r6net {

struct ItemShopReader {
  const std::vector<uint8_t>& bytes;
  size_t pos = 0;

  bool Byte(uint8_t& value);
  bool Dword(uint32_t& value);
  bool Int(int32_t& value);
  bool Wide(int64_t& value);
  // n bytes; the text ends at the first zero byte among them. The position moves by n.
  bool FixedText(size_t n, std::string& text);
  bool Skip(size_t n);
  bool AtEnd() const { return pos == bytes.size(); }
};

// One offer of the catalogue (49 bytes).
bool ReadItemShopItem(ItemShopReader& reader, ItemShopItem& item);
// One purchase of the history (nameWidth + 65 bytes).
bool ReadItemShopLog(ItemShopReader& reader, size_t nameWidth, ItemShopLog& log);

}  // namespace r6net
