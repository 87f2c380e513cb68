#include "data/pack_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <limits>

#include "data/pack_format.h"
#include "data/pack_scramble.h"

namespace r6m {

PackWriter::~PackWriter() { CloseFile(); }

void PackWriter::CloseFile() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

bool PackWriter::Open(const std::string& path, uint64_t key) {
  CloseFile();
  key_ = key;
  end_ = 0;
  count_ = 0;
  BeginPackIndex(index_);
  fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) return false;
  const uint8_t zeros[kPackHeaderSize] = {};
  if (!PackWriteAt(fd_, 0, zeros, sizeof zeros)) return false;
  end_ = kPackHeaderSize;
  return true;
}

bool PackWriter::Add(const std::string& name, const std::vector<uint8_t>& bytes) {
  if (fd_ < 0 || end_ == 0 || name.size() > kPackNameMax) return false;
  if (count_ == std::numeric_limits<uint32_t>::max()) return false;
  std::vector<uint8_t> stored;
  bool compressed = false;
  if (!EncodePackContent(bytes.data(), bytes.size(), kPackLevelWhole, stored, compressed)) return false;
  PackScramble(key_, end_, stored.data(), stored.size());
  if (!PackWriteAt(fd_, end_, stored.data(), stored.size())) return false;
  PackEntry e{end_, static_cast<uint32_t>(stored.size()), static_cast<uint32_t>(bytes.size()), compressed};
  AddPackRecord(index_, name, e);
  end_ += stored.size();
  ++count_;
  return true;
}

bool PackWriter::Finish() {
  if (fd_ < 0 || end_ == 0) return false;
  std::vector<uint8_t> block;
  bool ok = FinishPackIndex(index_, count_, kPackLevelWhole, block);
  PackIndexPlace place{end_, static_cast<uint32_t>(block.size()), static_cast<uint32_t>(index_.size())};
  if (ok) {
    PackScramble(key_, end_, block.data(), block.size());
    ok = PackWriteAt(fd_, end_, block.data(), block.size());
  }
  if (ok) {
    uint8_t header[kPackHeaderSize];
    BuildPackHeader(key_, place, header);
    ok = PackWriteAt(fd_, 0, header, sizeof header);
  }
  if (ok) end_ += block.size();
  int fd = fd_;
  fd_ = -1;
  return close(fd) == 0 && ok;
}

}  // namespace r6m
