/*
 * Reads and writes packs: a header that is partly scrambled, the stored bytes of the entries, and
 * a compressed index naming each entry's place. For reading, ReadPackIndex goes from header to
 * records, ReadPackStored fetches one entry's bytes and DecodePackEntry turns them into content.
 * For writing, content is encoded first, then the index is begun, filled and finished in that
 * order, and the header comes last because it needs the index's place and sizes. The encoding
 * functions do not scramble; the caller does that for the position where the bytes will lie.
 * Failures return false, mostly with a reason in error.
 */
#include "data/pack_format.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <string>

#include "data/deflate.h"
#include "data/pack_scramble.h"

namespace r6m {
namespace {

constexpr uint8_t kMagic[4] = {'V', 'E', 'K', 'K'};
constexpr uint32_t kVersion = 1;
// pread and pwrite take a signed off_t, so positions beyond this cannot be passed on.
constexpr uint64_t kMaxOffset = static_cast<uint64_t>(std::numeric_limits<off_t>::max());

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Get32(const uint8_t* p) {
  // Numbers are stored lowest byte first and put together by shifts, so the result does not depend
  // on the machine's byte order. The casts come first because shifting a high byte by 24 as an int
  // could overflow.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t Get64(const uint8_t* p) { return Get32(p) | (static_cast<uint64_t>(Get32(p + 4)) << 32); }

void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put64(uint8_t* p, uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// True when [position, position + length) lies inside a file of fileSize bytes.
bool InsideFile(uint64_t position, uint64_t length, uint64_t fileSize) {
  // The first test keeps fileSize - position from wrapping, and comparing against the rest avoids
  // a sum that could overflow. In a file of 100 bytes, position 90 with length 20 fails because
  // only 10 are left.
  return position <= fileSize && length <= fileSize - position && position <= kMaxOffset;
}

// The reason of a failed PackReadAt: errno is 0 when the file ended early.
std::string ReadFailure() {
  // Relies on the caller setting errno to 0 before the read, since a read that meets the end of
  // the file does not set it.
  return errno == 0 ? "cannot be read (it ended early)"
                    : std::string("cannot be read (") + std::strerror(errno) + ")";
}

// Whether an index position unscrambled under some key could be this pack's:
// past the header and below any file size there is. A wrong key gives a
// random 64-bit number, nearly always far beyond.
bool PlausiblePosition(uint64_t position) {
  return position >= kPackHeaderSize && position < (uint64_t(1) << 48);
}

}  // namespace

// Changes ASCII capitals and backslashes only, so "Data\Map.TXT" becomes "data/map.txt"; other
// bytes, such as those of UTF-8 letters, stay as they are.
std::string NormalizePackName(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    else if (c == '\\') c = '/';
  }
  return out;
}

// Shared by the reader and the writer so that both keep the same limits; the stored size must lie
// below its limit, while the length may equal either of its bounds.
bool PackIndexSizesOk(uint32_t stored, uint32_t length) {
  return stored < kPackIndexStoredLimit && length >= kPackIndexLengthMin && length <= kPackIndexLengthMax;
}

// Tells a file that is no pack from a pack opened with another key: the first eight bytes are
// plain, the other sixteen make sense only under the right key. place is written only on success.
bool ParsePackHeader(const uint8_t* header24, uint64_t key, PackIndexPlace& place,
                     std::string& error) {
  if (std::memcmp(header24, kMagic, 4) != 0 || Get32(header24 + 4) != kVersion) {
    error = "not a pack (no pack header)";
    return false;
  }
  uint8_t fields[16];
  std::memcpy(fields, header24 + 8, sizeof fields);
  // The fields are unscrambled in a copy, as the input is const; 8 is their position in the file
  // and must match BuildPackHeader.
  PackScramble(key, 8, fields, sizeof fields);
  PackIndexPlace p;
  p.position = Get64(fields);
  p.stored = Get32(fields + 8);
  p.length = Get32(fields + 12);
  if (!PackIndexSizesOk(p.stored, p.length) || !PlausiblePosition(p.position)) {
    error = "not a pack under this key";
    return false;
  }
  place = p;
  return true;
}

// Replaces records with those read from an unscrambled, inflated index. It stops at the first
// record that does not fit in the remaining bytes and keeps the ones before it, so the result can
// be shorter than the stored count.
void ParsePackIndex(const uint8_t* index, size_t length, std::vector<PackRecord>& records) {
  records.clear();
  if (length < 4) return;
  uint32_t count = Get32(index);
  size_t at = 4;
  for (uint32_t i = 0; i < count; ++i) {
    // at does not pass length, because each step is checked before it is taken, so this
    // subtraction cannot wrap.
    if (length - at < 2) break;
    size_t n = Get16(index + at);
    // A record is 2 + n + 8 + 4 + 4 + 1 bytes.
    if (length - at < 19 + n) break;
    const uint8_t* r = index + at + 2;
    PackRecord rec;
    rec.name.assign(reinterpret_cast<const char*>(r), n);
    rec.entry.position = Get64(r + n);
    rec.entry.stored = Get32(r + n + 8);
    rec.entry.length = Get32(r + n + 12);
    rec.entry.compressed = (r[n + 16] & 1) != 0;
    records.push_back(std::move(rec));
    at += 19 + n;
  }
}

// Each step is checked before the next one uses its numbers: header, place in the file, stored
// bytes, inflated size. place and records are changed only when all of them hold.
bool ReadPackIndex(int fd, uint64_t fileSize, uint64_t key, PackIndexPlace& place,
                   std::vector<PackRecord>& records, std::string& error) {
  uint8_t header[kPackHeaderSize];
  // A file shorter than a header is read as far as it goes, so that the message can tell a cut
  // pack from some other file.
  const size_t have = static_cast<size_t>(std::min<uint64_t>(fileSize, kPackHeaderSize));
  errno = 0;
  if (!PackReadAt(fd, 0, header, have)) {
    error = ReadFailure();
    return false;
  }
  if (have < kPackHeaderSize) {
    // Compares as much of the magic as there is: a file of just "VEK" counts as a cut pack. An
    // empty file would match trivially, hence the test for have > 0.
    const bool ours = std::memcmp(header, kMagic, std::min<size_t>(have, 4)) == 0 && have > 0;
    error = ours ? "damaged: cut inside its header (" + std::to_string(have) + " bytes)"
                 : "not a pack (no pack header)";
    return false;
  }
  PackIndexPlace p;
  if (!ParsePackHeader(header, key, p, error)) return false;
  // Done before the block is allocated, so a wrong size in the header cannot ask for more memory
  // than the file has bytes.
  if (!InsideFile(p.position, p.stored, fileSize)) {
    error = "damaged: cut, its index lies at bytes " + std::to_string(p.position) + " to " +
            std::to_string(p.position + p.stored) + " of a file of " + std::to_string(fileSize);
    return false;
  }
  std::vector<uint8_t> block(p.stored);
  errno = 0;
  if (!PackReadAt(fd, p.position, block.data(), block.size())) {
    error = ReadFailure();
    return false;
  }
  // The scrambling depends on the position in the file as well as the key, so this must be the
  // place the block was read from.
  PackScramble(key, p.position, block.data(), block.size());
  std::vector<uint8_t> index;
  if (!InflateZlibExact(block.data(), block.size(), p.length, index)) {
    error = "damaged: its index does not inflate to the " + std::to_string(p.length) +
            " bytes its header names";
    return false;
  }
  ParsePackIndex(index.data(), index.size(), records);
  place = p;
  return true;
}

// Gives the bytes exactly as they lie in the file; they are still scrambled, and perhaps
// compressed, until DecodePackEntry has run.
bool ReadPackStored(int fd, uint64_t fileSize, const PackEntry& entry, std::vector<uint8_t>& stored,
                    std::string& error) {
  if (!InsideFile(entry.position, entry.stored, fileSize)) {
    error = "damaged: cut, its bytes " + std::to_string(entry.position) + " to " +
            std::to_string(entry.position + entry.stored) + " lie beyond the end of the file";
    return false;
  }
  stored.resize(entry.stored);
  errno = 0;
  if (!PackReadAt(fd, entry.position, stored.data(), stored.size())) {
    error = ReadFailure();
    return false;
  }
  return true;
}

// Works in place and uses stored up: it is unscrambled, and for a raw entry moved into bytes.
// Decoding again needs freshly read bytes.
bool DecodePackEntry(uint64_t key, const PackEntry& entry, std::vector<uint8_t>& stored,
                     std::vector<uint8_t>& bytes, std::string& error) {
  PackScramble(key, entry.position, stored.data(), stored.size());
  if (!entry.compressed) {
    bytes = std::move(stored);
    return true;
  }
  if (InflateZlibExact(stored.data(), stored.size(), entry.length, bytes)) return true;
  error = "damaged: its bytes do not inflate to the " + std::to_string(entry.length) +
          " bytes its record names";
  return false;
}

bool EncodePackContent(const uint8_t* data, size_t size, int level, std::vector<uint8_t>& stored,
                       bool& compressed, std::string& error) {
  compressed = false;
  stored.clear();
  // An entry's sizes are written as 32 bits in its record.
  if (size > std::numeric_limits<uint32_t>::max()) {
    error = "larger than a pack entry can be (4 GiB)";
    return false;
  }
  // Empty content stays raw; it also must not reach the next line, where size - 1 would wrap to a
  // huge limit.
  if (size == 0) return true;
  if (DeflateZlib(data, size, level, size - 1, stored)) {  // kept only when strictly shorter
    compressed = true;
    return true;
  }
  // Replaces whatever the failed attempt left in stored with the plain content.
  stored.assign(data, data + size);
  return true;
}

// Tries the first kPackTrialBytes before spending time on the whole content. Content no longer
// than that, or too large for an entry, goes straight to EncodePackContent, which also reports the
// size error.
bool EncodePackContentTried(const uint8_t* data, size_t size, int level,
                            std::vector<uint8_t>& stored, bool& compressed, std::string& error) {
  // A head deflate cannot shrink is random-looking (pictures, sounds, archives),
  // and so, nearly always, is the rest. Keeping such content raw costs a little
  // room at worst, never a wrong read: readers take raw entries of any length.
  if (size > kPackTrialBytes && size <= std::numeric_limits<uint32_t>::max() &&
      !DeflateZlib(data, kPackTrialBytes, level, kPackTrialBytes - 1, stored)) {
    compressed = false;
    stored.assign(data, data + size);
    return true;
  }
  // The trial's output is not reused; EncodePackContent clears stored and compresses from the
  // start.
  return EncodePackContent(data, size, level, stored, compressed, error);
}

// Reserves the four bytes of the record count, which FinishPackIndex fills in; AddPackRecord
// appends after them.
void BeginPackIndex(std::vector<uint8_t>& index) { index.assign(4, 0); }

// Appends one record in the layout ParsePackIndex reads: name length, name, position, stored size,
// length and a flag byte. The name is written as given, and a refused name leaves the index
// unchanged.
bool AddPackRecord(std::vector<uint8_t>& index, std::string_view name, const PackEntry& entry,
                   std::string& error) {
  if (name.size() > kPackNameMax) {
    error = "a name longer than " + std::to_string(kPackNameMax) + " bytes";
    return false;
  }
  size_t at = index.size();
  // 19 is 2 + 8 + 4 + 4 + 1, so a ten-byte name takes 29 bytes. The pointer is taken after the
  // resize, which may move the buffer.
  index.resize(at + 19 + name.size());
  uint8_t* r = index.data() + at;
  Put16(r, static_cast<uint16_t>(name.size()));
  std::memcpy(r + 2, name.data(), name.size());
  r += 2 + name.size();
  Put64(r, entry.position);
  Put32(r + 8, entry.stored);
  Put32(r + 12, entry.length);
  r[16] = entry.compressed ? 1 : 0;
  return true;
}

// Call it after the last AddPackRecord, with count equal to the number of records added, since
// readers go by that count.
bool FinishPackIndex(std::vector<uint8_t>& index, uint32_t count, int level,
                     std::vector<uint8_t>& compressed, std::string& error) {
  if (index.size() < 4 || index.size() > kPackIndexLengthMax) {
    error = "an index of " + std::to_string(index.size()) + " bytes, beyond what readers take";
    return false;
  }
  // The count must be in place before compressing, as it is part of the compressed bytes.
  Put32(index.data(), count);
  if (!DeflateZlib(index.data(), index.size(), level, kDeflateAnySize, compressed)) {
    error = "the index does not compress";
    return false;
  }
  // A writer must never produce an index its readers would refuse.
  if (compressed.size() > std::numeric_limits<uint32_t>::max() ||
      !PackIndexSizesOk(static_cast<uint32_t>(compressed.size()), static_cast<uint32_t>(index.size()))) {
    error = "a compressed index of " + std::to_string(compressed.size()) +
            " bytes, beyond what readers take";
    return false;
  }
  return true;
}

// place must be final: where the compressed index lies, its compressed size and its size before
// compression.
void BuildPackHeader(uint64_t key, const PackIndexPlace& place, uint8_t* header24) {
  std::memcpy(header24, kMagic, 4);
  Put32(header24 + 4, kVersion);
  Put64(header24 + 8, place.position);
  Put32(header24 + 16, place.stored);
  Put32(header24 + 20, place.length);
  // Scrambles only the sixteen bytes after magic and version, which stay readable. ParsePackHeader
  // makes the same call to undo it.
  PackScramble(key, 8, header24 + 8, 16);
}

// Reads exactly length bytes or returns false; a read that brings fewer is continued from where it
// stopped. pread leaves the file's own offset alone.
bool PackReadAt(int fd, uint64_t position, uint8_t* bytes, size_t length) {
  // Checking length first keeps the subtraction from wrapping; together the tests keep the end of
  // the range within off_t.
  if (length > kMaxOffset || position > kMaxOffset - length) return false;
  while (length > 0) {
    ssize_t r = pread(fd, bytes, length, static_cast<off_t>(position));
    // A signal that interrupts the call is not a failure, so the same read is tried again.
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    bytes += r;
    length -= static_cast<size_t>(r);
    position += static_cast<uint64_t>(r);
  }
  return true;
}

// The counterpart of PackReadAt for writing. When it returns false, part of the bytes may already
// be in the file.
bool PackWriteAt(int fd, uint64_t position, const uint8_t* bytes, size_t length) {
  if (length > kMaxOffset || position > kMaxOffset - length) return false;
  while (length > 0) {
    ssize_t w = pwrite(fd, bytes, length, static_cast<off_t>(position));
    if (w < 0 && errno == EINTR) continue;
    // A write of zero bytes counts as failure, because repeating it might never finish.
    if (w <= 0) return false;
    bytes += w;
    length -= static_cast<size_t>(w);
    position += static_cast<uint64_t>(w);
  }
  return true;
}

}  // namespace r6m
