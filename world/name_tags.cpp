#include "world/name_tags.h"

namespace r6m {

bool NameTags::Create(const Loader&, float height, std::string& error) {
  Destroy();
  error.clear();
  // The tag fonts and name tables are read here by the world content.
  screenHeight = height;
  created = true;
  return true;
}

void NameTags::Destroy() {
  created = false;
  itemNames.clear();
  monsterNames.clear();
}

std::u32string NameTags::ItemName(uint32_t item) const {
  auto it = itemNames.find(item);
  return it == itemNames.end() ? std::u32string() : it->second;
}

}  // namespace r6m
