#pragma once
// The receiver of one download: a ".part" file written as the bytes arrive,
// inflated on the fly for gzip transfers and hashed while written.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace r6m {

// Creates every folder on `path`; its last component is a file name.
// Failures are ignored.
void MakeDirectories(const std::string& path);

// A manifest name as a URL path: ASCII letters, digits and "-./_~" stay,
// every other byte becomes "%" and two upper-case hexadecimal digits.
std::string EncodeUrlName(const std::string& name);

class FileSink {
 public:
  // Opens `path` for writing (create or truncate). No more than `limit`
  // bytes are ever written: a stream that would grow past it is refused as
  // it arrives.
  FileSink(const std::string& path, bool gzip, uint64_t limit);
  // Collects the bytes in `into` instead of a file: for content bound for
  // the update pack, which needs it in memory anyway.
  FileSink(std::vector<uint8_t>& into, bool gzip, uint64_t limit);
  ~FileSink();  // closes the file and ends the inflation
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;

  bool Write(const uint8_t* bytes, size_t length);
  // True when the file was open and closed without error (once).
  bool Close();

  bool Opened() const;
  bool Ended() const;       // a gzip stream reached its end
  bool Overflowed() const;  // refused for passing the limit
  uint64_t Written() const;
  void Digest(uint8_t out[32]);  // SHA-256 of the bytes written

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace r6m
