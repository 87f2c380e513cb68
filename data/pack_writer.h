#pragma once
// Writes a whole pack in one pass: entries in order of addition, then the
// index, then the header. A pack that was never finished keeps a zero
// header and is not a pack.
#include <cstdint>
#include <string>
#include <vector>

namespace r6m {

class PackWriter {
 public:
  PackWriter() = default;
  ~PackWriter();
  PackWriter(const PackWriter&) = delete;
  PackWriter& operator=(const PackWriter&) = delete;

  // Each step is false with the reason in `error` when it fails.
  // Creates or truncates the file and writes the 24 placeholder bytes.
  bool Open(const std::string& path, uint64_t key, std::string& error);
  // Names are kept as given; repeats are not checked.
  bool Add(const std::string& name, const std::vector<uint8_t>& bytes, std::string& error);
  // Bytes written so far, header included; 0 before Open.
  uint64_t Stored() const { return end_; }
  // Index and header; closes the file. True when every write and the close succeeded.
  bool Finish(std::string& error);

 private:
  void CloseFile();
  bool WriteFailed(std::string& error);

  int fd_ = -1;
  uint64_t key_ = 0;
  uint64_t end_ = 0;
  uint32_t count_ = 0;
  std::vector<uint8_t> index_;
};

}  // namespace r6m
