#pragma once
// Read-only view of every ".vek" pack in one folder, merged into one name space.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace r6m {

class PackSet {
 public:
  PackSet();
  ~PackSet();
  PackSet(const PackSet&) = delete;
  PackSet& operator=(const PackSet&) = delete;

  // Mounts the packs of `folder` (file names ending in ".vek", in ascending
  // byte order, later ones winning) and returns the number of names in the set.
  // A file that is refused is logged with its name and the reason.
  // The set keeps the key of its first Mount: a later Mount under the same key
  // adds that folder's packs, whose names win over those mounted before; a
  // later Mount under another key mounts nothing. Like the first, a later
  // Mount must not run while other threads read.
  uint64_t Mount(const std::string& folder, uint64_t key);

  bool Has(const std::string& name) const;
  // Content length, or -1 when absent.
  int64_t SizeOf(const std::string& name) const;
  uint64_t Files() const;
  // Names beginning with the normalized prefix, in ascending byte order.
  std::vector<std::string> List(const std::string& prefix) const;
  // Safe from several threads at once once mounting is over.
  bool Read(const std::string& name, std::vector<uint8_t>& bytes) const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// The process-wide set of program packs.
PackSet& AppPacks();

}  // namespace r6m
