#pragma once
// The ".vek" byte layout shared by every pack reader and writer: header and
// index parsing with their limits, entry decoding, and the writing rules.
// Files are plain POSIX descriptors read and written by absolute position.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace r6m {

constexpr size_t kPackHeaderSize = 24;
// Readers reject an index whose stored length reaches this value...
constexpr uint32_t kPackIndexStoredLimit = 67108864;
// ...or whose inflated length lies outside [min, max].
constexpr uint32_t kPackIndexLengthMin = 4;
constexpr uint32_t kPackIndexLengthMax = 268435455;
constexpr size_t kPackNameMax = 65535;
constexpr int kPackLevelUpdate = 6;
constexpr int kPackLevelWhole = 9;

// Where an entry's stored bytes lie and how to turn them into content.
struct PackEntry {
  uint64_t position = 0;
  uint32_t stored = 0;
  uint32_t length = 0;
  bool compressed = false;
};

struct PackRecord {
  std::string name;  // as found in the index, not normalized
  PackEntry entry;
};

// Where the index block lies, as the header names it.
struct PackIndexPlace {
  uint64_t position = 0;
  uint32_t stored = 0;
  uint32_t length = 0;
};

// ASCII upper case to lower case and "\" to "/"; nothing else changes.
std::string NormalizePackName(std::string_view name);

// The size limits of the index named by a header.
bool PackIndexSizesOk(uint32_t stored, uint32_t length);

// Failures come with a reason. One that begins with "damaged" means the header
// opened under the key but what it names is cut or broken; "not a pack under
// this key" means the header does not open under the key.

// Magic and version, then the unscrambled index fields and their limits.
bool ParsePackHeader(const uint8_t* header24, uint64_t key, PackIndexPlace& place,
                     std::string& error);

// Walks the inflated index: the records that fit, in order, up to the count.
void ParsePackIndex(const uint8_t* index, size_t length, std::vector<PackRecord>& records);

// Every reading step of a pack: header, index block, inflation, records.
// `fileSize` is the size of the file behind `fd`. False: not a pack, with why.
bool ReadPackIndex(int fd, uint64_t fileSize, uint64_t key, PackIndexPlace& place,
                   std::vector<PackRecord>& records, std::string& error);

// Reads an entry's stored bytes as they lie in the file (still scrambled).
bool ReadPackStored(int fd, uint64_t fileSize, const PackEntry& entry, std::vector<uint8_t>& stored,
                    std::string& error);

// Unscrambles `stored` in place and produces the content in `bytes`. On an
// inflation failure `bytes` is emptied.
bool DecodePackEntry(uint64_t key, const PackEntry& entry, std::vector<uint8_t>& stored,
                     std::vector<uint8_t>& bytes, std::string& error);

// Compresses at `level` when that makes the content strictly shorter, else
// keeps it; empty content stays empty. False when it is too large for a record.
bool EncodePackContent(const uint8_t* data, size_t size, int level, std::vector<uint8_t>& stored,
                       bool& compressed, std::string& error);

// The head EncodePackContentTried compresses first.
constexpr size_t kPackTrialBytes = 16384;

// EncodePackContent for the update pack, which mostly receives content that
// is already compressed: content longer than kPackTrialBytes whose first
// kPackTrialBytes do not get shorter at `level` is kept as it is without
// compressing the rest. Any other content is encoded by EncodePackContent.
bool EncodePackContentTried(const uint8_t* data, size_t size, int level,
                            std::vector<uint8_t>& stored, bool& compressed, std::string& error);

// Index building: start with the count slot, add records, then finish (sets
// the count and compresses). False for a name longer than kPackNameMax or an
// index beyond the reader limits.
void BeginPackIndex(std::vector<uint8_t>& index);
bool AddPackRecord(std::vector<uint8_t>& index, std::string_view name, const PackEntry& entry,
                   std::string& error);
bool FinishPackIndex(std::vector<uint8_t>& index, uint32_t count, int level,
                     std::vector<uint8_t>& compressed, std::string& error);

// The 24 header bytes for an index at `place`, with bytes 8 to 23 scrambled.
void BuildPackHeader(uint64_t key, const PackIndexPlace& place, uint8_t* header24);

// pread/pwrite until done; false on an error or a short read.
bool PackReadAt(int fd, uint64_t position, uint8_t* bytes, size_t length);
bool PackWriteAt(int fd, uint64_t position, const uint8_t* bytes, size_t length);

}  // namespace r6m
