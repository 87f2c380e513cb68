#pragma once
// The screen boxes of one drawn layout by name, as DrawLayout returns them.
// One flat table with an open-addressed index: a frame of a few hundred
// elements makes no allocation per element (names up to 15 bytes), and a
// look-up compares one name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/kit/draw_types.h"
#include "ui/layouts/layout_names.h"

namespace r6m {

class LayoutBoxes {
 public:
  using value_type = std::pair<std::string, Box>;
  using const_iterator = std::vector<value_type>::const_iterator;

  // Room for `count` names without growing.
  void Reserve(size_t count);
  // Set replaces the box of a name already there; Keep leaves that one.
  // `hash` is the name's LayoutNameHash, when the caller has it.
  void Set(std::string_view name, const Box& box) { Put(name, LayoutNameHash(name), box, true); }
  void Set(std::string_view name, uint32_t hash, const Box& box) { Put(name, hash, box, true); }
  void Keep(std::string_view name, uint32_t hash, const Box& box) { Put(name, hash, box, false); }

  // Each name once, in the order first put.
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  const_iterator find(std::string_view name) const;
  size_t count(std::string_view name) const { return find(name) == end() ? 0 : 1; }
  // Throws std::out_of_range when the name has no box, as a map's at does.
  const Box& at(std::string_view name) const;

 private:
  // Where the name sits in slots_, or the free slot where it would go; inline
  // in its file, as every element drawn puts its box.
  size_t SlotOf(std::string_view name, uint32_t hash) const;
  void Rehash(size_t slotCount);
  void Put(std::string_view name, uint32_t hash, const Box& box, bool replace);

  std::vector<value_type> entries_;
  std::vector<uint32_t> hashes_;  // of each entry's name
  std::vector<uint32_t> slots_;   // entry index + 1, 0 when free; a power of two long
};

}  // namespace r6m
