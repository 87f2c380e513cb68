#pragma once
// One writable ".vek" pack: content is appended, the index and header are
// rewritten at a commit, and a file grown well past its live content is
// compacted when opened. Every operation but IsOpen is serialised.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace r6m {

class UpdatePack {
 public:
  UpdatePack();
  // Writes pending changes, then closes the file.
  ~UpdatePack();
  UpdatePack(const UpdatePack&) = delete;
  UpdatePack& operator=(const UpdatePack&) = delete;

  // Opens the pack at `path`, making its folders; a missing, damaged or
  // foreign file is replaced by a new empty pack. True when a pack is open.
  bool Open(const std::string& path, uint64_t key);
  bool IsOpen() const;
  uint64_t Files();
  bool Read(const std::string& name, std::vector<uint8_t>& bytes);
  // Content length, or -1 when not open or absent.
  int64_t SizeOf(const std::string& name);
  // Stores the content under the normalized name, replacing an earlier entry.
  bool Add(const std::string& name, const std::vector<uint8_t>& bytes);
  void Remove(const std::string& name);
  // Writes the index and header when anything changed since the last one.
  bool Commit();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// The process-wide update pack.
UpdatePack& Updates();

}  // namespace r6m
