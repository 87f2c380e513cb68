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

// Values by name in one open-addressed table: the layout walk asks it about
// every element with the hash the element keeps. The names are views, so
// what they point into must outlive the table.
template <class Value>
class LayoutNameTable {
 public:
  // Room for at most `most` names.
  explicit LayoutNameTable(size_t most) {
    if (most == 0) return;
    size_t slotCount = 16;
    while (slotCount < 2 * most) slotCount *= 2;
    slots_.assign(slotCount, 0);
    items_.reserve(most);
  }

  // The value of `name`, made when the name is new; at most `most` names.
  Value& Add(std::string_view name) {
    const uint32_t hash = LayoutNameHash(name);
    const size_t mask = slots_.size() - 1;
    size_t i = hash & mask;
    for (; slots_[i] != 0; i = (i + 1) & mask) {
      Item& item = items_[slots_[i] - 1];
      if (item.hash == hash && item.name == name) return item.value;
    }
    items_.push_back(Item{name, hash, Value()});
    slots_[i] = uint32_t(items_.size());
    return items_.back().value;
  }

  // The value of `name`, whose LayoutNameHash is `hash`; null when none.
  const Value* Find(std::string_view name, uint32_t hash) const {
    if (slots_.empty()) return nullptr;
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      const uint32_t slot = slots_[i];
      if (slot == 0) return nullptr;
      const Item& item = items_[slot - 1];
      if (item.hash == hash && item.name == name) return &item.value;
    }
  }

 private:
  struct Item {
    std::string_view name;
    uint32_t hash;
    Value value;
  };

  std::vector<Item> items_;
  std::vector<uint32_t> slots_;  // item index + 1, 0 when free; a power of two long
};

// The entries of a std::set or std::map by their keys; it views them, so the
// container must outlive it and stay unchanged.
template <class Container>
class LayoutNames {
 public:
  using Entry = typename Container::value_type;

  explicit LayoutNames(const Container& entries) : table_(entries.size()) {
    for (const Entry& entry : entries) table_.Add(KeyOf(entry)) = &entry;
  }

  // The entry named `name`, whose LayoutNameHash is `hash`; null when none.
  const Entry* Find(std::string_view name, uint32_t hash) const {
    const Entry* const* entry = table_.Find(name, hash);
    return entry ? *entry : nullptr;
  }

 private:
  template <class T>
  static std::string_view KeyOf(const T& entry) {
    if constexpr (requires { entry.first; }) {
      return entry.first;
    } else {
      return entry;
    }
  }

  LayoutNameTable<const Entry*> table_;
};

}  // namespace r6m
