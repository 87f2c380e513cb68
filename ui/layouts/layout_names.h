#pragma once
// Names looked up by a hash worked out once per element: the layout walk
// asks several of the caller's sets and maps about every element, and a
// tree walk comparing names for each was a good part of a frame.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace r6m {

inline uint32_t LayoutNameHash(std::string_view name) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (char c : name) h = (h ^ uint8_t(c)) * 16777619u;
  return h;
}

// The entries of a std::set or std::map by their keys; it views them, so the
// container must outlive it and stay unchanged.
template <class Container>
class LayoutNames {
 public:
  using Entry = typename Container::value_type;

  explicit LayoutNames(const Container& entries) {
    if (entries.empty()) return;
    size_t slotCount = 16;
    while (slotCount < 2 * entries.size()) slotCount *= 2;
    slots_.assign(slotCount, 0);
    items_.reserve(entries.size());
    for (const Entry& entry : entries) {
      const std::string_view name = KeyOf(entry);
      const uint32_t hash = LayoutNameHash(name);
      size_t i = hash & (slotCount - 1);
      while (slots_[i] != 0) i = (i + 1) & (slotCount - 1);
      items_.push_back(Item{name, hash, &entry});
      slots_[i] = uint32_t(items_.size());
    }
  }

  // The entry named `name`, whose LayoutNameHash is `hash`; null when none.
  const Entry* Find(std::string_view name, uint32_t hash) const {
    if (slots_.empty()) return nullptr;
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      const uint32_t slot = slots_[i];
      if (slot == 0) return nullptr;
      const Item& item = items_[slot - 1];
      if (item.hash == hash && item.name == name) return item.entry;
    }
  }

 private:
  struct Item {
    std::string_view name;
    uint32_t hash;
    const Entry* entry;
  };
  template <class T>
  static std::string_view KeyOf(const T& entry) {
    if constexpr (requires { entry.first; }) {
      return entry.first;
    } else {
      return entry;
    }
  }

  std::vector<Item> items_;
  std::vector<uint32_t> slots_;  // item index + 1, 0 when free; a power of two long
};

}  // namespace r6m
