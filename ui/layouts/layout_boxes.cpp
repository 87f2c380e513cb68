/*
 * Keeps named boxes in insertion order, with a linear-probing index over them. Put grows the index
 * before it probes, because a probe ends only at a matching name or a free slot. Look-ups use the
 * same probe, so reading and writing agree on a name's place.
 */
#include "ui/layouts/layout_boxes.h"

#include <algorithm>
#include <stdexcept>

namespace r6m {

inline size_t LayoutBoxes::SlotOf(std::string_view name, uint32_t hash) const {
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const uint32_t slot = slots_[i];
    if (slot == 0) return i;
    if (hashes_[slot - 1] == hash && entries_[slot - 1].first == name) return i;
  }
}

void LayoutBoxes::Rehash(size_t slotCount) {
  slots_.assign(slotCount, 0);
  const size_t mask = slotCount - 1;
  for (size_t e = 0; e < entries_.size(); ++e) {
    // Entries are distinct, so their stored hashes place them without comparing names.
    size_t i = hashes_[e] & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = uint32_t(e + 1);
  }
}

void LayoutBoxes::Reserve(size_t count) {
  entries_.reserve(count);
  hashes_.reserve(count);
  size_t slotCount = 16;
  while (slotCount < 2 * count) slotCount *= 2;
  if (slotCount > slots_.size()) Rehash(slotCount);
}

void LayoutBoxes::Put(std::string_view name, uint32_t hash, const Box& box, bool replace) {
  // At most half the slots in use keeps the probes short.
  if (2 * (entries_.size() + 1) > slots_.size()) Rehash(std::max<size_t>(16, 2 * slots_.size()));
  // Must come after the growth above, which would invalidate the slot found.
  const size_t i = SlotOf(name, hash);
  if (slots_[i] != 0) {
    if (replace) entries_[slots_[i] - 1].second = box;
    return;
  }
  entries_.emplace_back(name, box);
  hashes_.push_back(hash);
  slots_[i] = uint32_t(entries_.size());
}

LayoutBoxes::const_iterator LayoutBoxes::find(std::string_view name) const {
  // With no slots the mask would wrap round and the probe would index an empty vector.
  if (slots_.empty()) return end();
  const uint32_t slot = slots_[SlotOf(name, LayoutNameHash(name))];
  return slot == 0 ? end() : begin() + (slot - 1);
}

const Box& LayoutBoxes::at(std::string_view name) const {
  const auto it = find(name);
  if (it == end()) throw std::out_of_range("no layout box named " + std::string(name));
  return it->second;
}

}  // namespace r6m
