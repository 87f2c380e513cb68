#include "data/update_pack.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <unordered_map>

#include "base/log.h"
#include "data/pack_format.h"
#include "data/pack_scramble.h"

namespace r6m {
namespace {

constexpr uint64_t kCompactSlack = 8388608;

// An open pack file being written: where the next bytes go and what it holds.
struct PackFile {
  int fd = -1;
  uint64_t end = kPackHeaderSize;
  std::unordered_map<std::string, PackEntry> names;
};

// Stored form of one entry's content, before it has a place in the file.
struct StoredContent {
  std::vector<uint8_t> bytes;
  uint32_t length = 0;
  bool compressed = false;
};

// Compression is the slow step and needs no file, so callers run it before
// taking the pack's lock.
bool EncodeStored(const std::string& name, const std::vector<uint8_t>& bytes, StoredContent& out,
                  std::string& error) {
  if (name.size() > kPackNameMax) {  // its record could never be written
    error = "a name longer than " + std::to_string(kPackNameMax) + " bytes";
    return false;
  }
  out.length = static_cast<uint32_t>(bytes.size());
  return EncodePackContentTried(bytes.data(), bytes.size(), kPackLevelUpdate, out.bytes,
                                out.compressed, error);
}

bool WriteFailed(std::string& error) {
  error = std::string("cannot write the pack (") + std::strerror(errno ? errno : EIO) + ")";
  return false;
}

// Scrambles the stored bytes at the end of data and writes them there.
bool AppendStored(PackFile& f, uint64_t key, const std::string& name, StoredContent& content,
                  std::string& error) {
  std::vector<uint8_t>& stored = content.bytes;
  PackScramble(key, f.end, stored.data(), stored.size());
  errno = 0;
  if (!PackWriteAt(f.fd, f.end, stored.data(), stored.size())) return WriteFailed(error);
  PackEntry e;
  e.position = f.end;
  e.stored = static_cast<uint32_t>(stored.size());
  e.length = content.length;
  e.compressed = content.compressed;
  f.names.insert_or_assign(name, e);
  f.end += stored.size();
  return true;
}

bool AppendTo(PackFile& f, uint64_t key, const std::string& name, const std::vector<uint8_t>& bytes,
              std::string& error) {
  StoredContent content;
  return EncodeStored(name, bytes, content, error) && AppendStored(f, key, name, content, error);
}

// Index at the end of data, then the header naming it; the end of data moves
// past the index only when both were written.
bool WriteIndexTo(PackFile& f, uint64_t key, std::string& error) {
  std::vector<uint8_t> index, block;
  BeginPackIndex(index);
  for (const auto& [name, entry] : f.names)
    if (!AddPackRecord(index, name, entry, error)) return false;
  if (!FinishPackIndex(index, static_cast<uint32_t>(f.names.size()), kPackLevelUpdate, block, error)) {
    return false;
  }
  PackScramble(key, f.end, block.data(), block.size());
  errno = 0;
  if (!PackWriteAt(f.fd, f.end, block.data(), block.size())) return WriteFailed(error);
  PackIndexPlace place{f.end, static_cast<uint32_t>(block.size()), static_cast<uint32_t>(index.size())};
  uint8_t header[kPackHeaderSize];
  BuildPackHeader(key, place, header);
  if (!PackWriteAt(f.fd, 0, header, sizeof header)) return WriteFailed(error);
  f.end += block.size();
  return true;
}

bool WriteZeroHeader(int fd, std::string& error) {
  const uint8_t zeros[kPackHeaderSize] = {};
  errno = 0;
  return PackWriteAt(fd, 0, zeros, sizeof zeros) || WriteFailed(error);
}

}  // namespace

struct UpdatePack::Impl {
  using Entry = PackEntry;

  std::mutex mutex;
  std::atomic<bool> open{false};  // read by IsOpen without the mutex
  PackFile file;
  std::string path;
  uint64_t key = 0;
  bool dirty = false;

  void Close() {
    if (file.fd >= 0) close(file.fd);
    file.fd = -1;
    open.store(false);
  }

  // Writes the index; a failure is logged with its reason.
  bool Write() {
    std::string error;
    if (!WriteIndexTo(file, key, error)) return Failed("cannot be committed", error);
    dirty = false;
    return true;
  }

  bool Failed(const char* what, const std::string& error) {
    LogHidden(true, "update pack %s %s: %s", path.c_str(), what, error.c_str());
    return false;
  }

  bool Fresh() {
    Close();
    file.names.clear();
    file.end = kPackHeaderSize;
    // No O_NONBLOCK needed: O_RDWR never waits, even on a FIFO.
    file.fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file.fd < 0) return Failed("cannot be made", std::strerror(errno));
    open.store(true);
    std::string error;
    if (!WriteZeroHeader(file.fd, error)) return Failed("cannot be made", error);
    return Write();
  }

  bool ReadEntry(const Entry& entry, std::vector<uint8_t>& bytes, std::string& error) {
    std::vector<uint8_t> stored;
    if (!ReadPackStored(file.fd, file.end, entry, stored, error)) return false;
    return DecodePackEntry(key, entry, stored, bytes, error);
  }

  bool Append(const std::string& name, StoredContent& content) {
    std::string error;
    if (!AppendStored(file, key, name, content, error)) return Failed("cannot take " + name, error);
    dirty = true;
    return true;
  }

  bool Failed(const std::string& what, const std::string& error) { return Failed(what.c_str(), error); }

  // Rewrites the live entries into a new file beside the pack and renames it
  // over the pack, so a stop at any moment leaves either the old pack or the
  // new one whole. Entries move one at a time rather than all held in memory.
  // An entry that does not read back is dropped; a failed write keeps the old
  // pack as it is.
  bool Compact() {
    std::string part = path + ".part";
    PackFile fresh;
    fresh.fd = ::open(part.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fresh.fd < 0) return Failed("cannot be compacted", std::strerror(errno));
    std::string error;
    bool ok = WriteZeroHeader(fresh.fd, error);
    std::vector<uint8_t> bytes;
    for (auto it = file.names.begin(); ok && it != file.names.end(); ++it) {
      std::string why;
      if (!ReadEntry(it->second, bytes, why)) {
        LogHidden(true, "update pack %s: %s is dropped: %s", path.c_str(), it->first.c_str(), why.c_str());
        continue;
      }
      ok = AppendTo(fresh, key, it->first, bytes, error);
    }
    ok = ok && WriteIndexTo(fresh, key, error);
    if (ok && (fsync(fresh.fd) != 0 || rename(part.c_str(), path.c_str()) != 0)) {
      ok = false;
      error = std::strerror(errno);
    }
    if (!ok) {
      close(fresh.fd);
      unlink(part.c_str());
      return Failed("cannot be compacted", error);
    }
    Close();
    file = std::move(fresh);
    open.store(true);
    dirty = false;
    return true;
  }
};

UpdatePack::UpdatePack() : impl_(std::make_unique<Impl>()) {}

UpdatePack::~UpdatePack() {
  Impl& s = *impl_;
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.open.load() && s.dirty) s.Write();
  s.Close();
}

bool UpdatePack::Open(const std::string& path, uint64_t key) {
  Impl& s = *impl_;
  std::lock_guard<std::mutex> lock(s.mutex);
  // Added entries were reported stored; write them before letting go of the file.
  if (s.open.load() && s.dirty) s.Write();
  s.Close();
  s.file.names.clear();
  s.file.end = kPackHeaderSize;
  s.dirty = false;
  s.path = path;
  s.key = key;

  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);

  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return s.Fresh();
  struct stat st;
  PackIndexPlace place;
  std::vector<PackRecord> records;
  std::string error = "not a regular file";
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      !ReadPackIndex(fd, static_cast<uint64_t>(st.st_size), key, place, records, error)) {
    close(fd);
    // What it held is lost: say why.
    LogHidden(true, "update pack %s is refused (%s); a new empty one replaces it", path.c_str(),
              error.c_str());
    return s.Fresh();
  }
  s.file.fd = fd;
  s.open.store(true);
  uint64_t size = static_cast<uint64_t>(st.st_size);
  uint64_t live = kPackHeaderSize;
  for (PackRecord& r : records) s.file.names.insert_or_assign(std::move(r.name), r.entry);
  for (const auto& [name, entry] : s.file.names) live += entry.stored;
  // Bytes appended after the last commit lie beyond the index and stay dead.
  s.file.end = std::max(place.position + place.stored, size);
  if (size <= 2 * live + kCompactSlack) return true;
  s.Compact();
  return true;
}

bool UpdatePack::IsOpen() const { return impl_->open.load(); }

uint64_t UpdatePack::Files() {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->file.names.size();
}

bool UpdatePack::Read(const std::string& name, std::vector<uint8_t>& bytes) {
  Impl& s = *impl_;
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!s.open.load()) return false;
  auto it = s.file.names.find(NormalizePackName(name));
  if (it == s.file.names.end()) return false;
  std::string error;
  return s.ReadEntry(it->second, bytes, error) || s.Failed(name + " cannot be read", error);
}

int64_t UpdatePack::SizeOf(const std::string& name) {
  Impl& s = *impl_;
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!s.open.load()) return -1;
  auto it = s.file.names.find(NormalizePackName(name));
  return it == s.file.names.end() ? -1 : static_cast<int64_t>(it->second.length);
}

bool UpdatePack::Add(const std::string& name, const std::vector<uint8_t>& bytes) {
  Impl& s = *impl_;
  std::string normalized = NormalizePackName(name);
  StoredContent content;
  std::string error;
  if (!EncodeStored(normalized, bytes, content, error)) {
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.Failed("cannot take " + normalized, error);
  }
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!s.open.load()) return false;
  return s.Append(normalized, content);
}

void UpdatePack::Remove(const std::string& name) {
  Impl& s = *impl_;
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!s.open.load()) return;
  if (s.file.names.erase(NormalizePackName(name)) > 0) s.dirty = true;
}

bool UpdatePack::Commit() {
  Impl& s = *impl_;
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!s.open.load()) return false;
  if (!s.dirty) return true;
  return s.Write();
}

UpdatePack& Updates() {
  static UpdatePack pack;
  return pack;
}

}  // namespace r6m
