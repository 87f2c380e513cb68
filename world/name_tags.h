#pragma once
// The name tags, titles and marks drawn above entities, with the item and
// monster name tables they read.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace r6m {

class NameTags {
 public:
  using Loader = std::function<std::vector<uint8_t>(const std::string& path)>;

  // Builds the name-tag resources for a screen `height` pixels high; false
  // with `error` when it cannot. A non-empty `error` on success is a note.
  bool Create(const Loader& loader, float height, std::string& error);
  void Destroy();
  // The item's display name; empty when the table has none.
  std::u32string ItemName(uint32_t item) const;

  float screenHeight = 0;
  bool created = false;
  std::map<uint32_t, std::u32string> itemNames;
  std::map<uint32_t, std::u32string> monsterNames;
};

}  // namespace r6m
