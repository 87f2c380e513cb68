/*
 * Builds a pack file front to back while collecting its index in memory. Open reserves the header
 * space, each Add appends one encoded and scrambled entry plus its index record, and Finish
 * appends the index and then fills in the header. All of them share end_, the position of the next
 * write, which is 0 until Open has succeeded.
 */
#include "data/pack_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include "data/pack_format.h"
#include "data/pack_scramble.h"

namespace r6m {

PackWriter::~PackWriter() { CloseFile(); }

void PackWriter::CloseFile() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

// Returns false in every case so callers can chain it with ||. They zero errno before writing; if
// it is still 0 here, the reason given is EIO.
bool PackWriter::WriteFailed(std::string& error) {
  error = std::string("cannot write the pack (") + std::strerror(errno ? errno : EIO) + ")";
  return false;
}

bool PackWriter::Open(const std::string& path, uint64_t key, std::string& error) {
  CloseFile();
  key_ = key;
  end_ = 0;
  count_ = 0;
  BeginPackIndex(index_);
  fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    error = "cannot create " + path + " (" + std::strerror(errno) + ")";
    return false;
  }
  const uint8_t zeros[kPackHeaderSize] = {};
  errno = 0;
  if (!PackWriteAt(fd_, 0, zeros, sizeof zeros)) return WriteFailed(error);
  // Set only once the placeholder is written, so after a failed Open both Add and Finish refuse.
  end_ = kPackHeaderSize;
  return true;
}

bool PackWriter::Add(const std::string& name, const std::vector<uint8_t>& bytes, std::string& error) {
  if (fd_ < 0 || end_ == 0) {
    error = "no pack is open";
    return false;
  }
  if (name.size() > kPackNameMax) {
    error = "a name longer than " + std::to_string(kPackNameMax) + " bytes";
    return false;
  }
  if (count_ == std::numeric_limits<uint32_t>::max()) {
    error = "more entries than a pack holds";
    return false;
  }
  std::vector<uint8_t> stored;
  bool compressed = false;
  if (!EncodePackContent(bytes.data(), bytes.size(), kPackLevelWhole, stored, compressed, error)) {
    return false;
  }
  // The scramble position must equal the write position, or readers could not undo it. A first
  // entry of 100 stored bytes takes 24 to 123, and the next starts at 124.
  PackScramble(key_, end_, stored.data(), stored.size());
  errno = 0;
  if (!PackWriteAt(fd_, end_, stored.data(), stored.size())) return WriteFailed(error);
  PackEntry e{end_, static_cast<uint32_t>(stored.size()), static_cast<uint32_t>(bytes.size()), compressed};
  if (!AddPackRecord(index_, name, e, error)) return false;
  // Moves only after both the bytes and the record are in, so a failed write leaves the position
  // for the next entry unchanged.
  end_ += stored.size();
  ++count_;
  return true;
}

bool PackWriter::Finish(std::string& error) {
  if (fd_ < 0 || end_ == 0) {
    error = "no pack is open";
    return false;
  }
  std::vector<uint8_t> block;
  bool ok = FinishPackIndex(index_, count_, kPackLevelWhole, block, error);
  PackIndexPlace place{end_, static_cast<uint32_t>(block.size()), static_cast<uint32_t>(index_.size())};
  errno = 0;
  if (ok) {
    PackScramble(key_, end_, block.data(), block.size());
    ok = PackWriteAt(fd_, end_, block.data(), block.size()) || WriteFailed(error);
  }
  if (ok) {
    uint8_t header[kPackHeaderSize];
    BuildPackHeader(key_, place, header);
    ok = PackWriteAt(fd_, 0, header, sizeof header) || WriteFailed(error);
  }
  if (ok) end_ += block.size();
  int fd = fd_;
  // Cleared before close so the destructor cannot close the descriptor again, and so later Add or
  // Finish calls are refused.
  fd_ = -1;
  if (close(fd) != 0 && ok) ok = WriteFailed(error);
  return ok;
}

}  // namespace r6m
