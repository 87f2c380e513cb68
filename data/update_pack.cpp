#include "data/update_pack.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <unordered_map>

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
bool EncodeStored(const std::string& name, const std::vector<uint8_t>& bytes, StoredContent& out) {
  if (name.size() > kPackNameMax) return false;  // its record could never be written
  out.length = static_cast<uint32_t>(bytes.size());
  return EncodePackContent(bytes.data(), bytes.size(), kPackLevelUpdate, out.bytes, out.compressed);
}

// Scrambles the stored bytes at the end of data and writes them there.
bool AppendStored(PackFile& f, uint64_t key, const std::string& name, StoredContent& content) {
  std::vector<uint8_t>& stored = content.bytes;
  PackScramble(key, f.end, stored.data(), stored.size());
  if (!PackWriteAt(f.fd, f.end, stored.data(), stored.size())) return false;
  PackEntry e;
  e.position = f.end;
  e.stored = static_cast<uint32_t>(stored.size());
  e.length = content.length;
  e.compressed = content.compressed;
  f.names.insert_or_assign(name, e);
  f.end += stored.size();
  return true;
}

bool AppendTo(PackFile& f, uint64_t key, const std::string& name, const std::vector<uint8_t>& bytes) {
  StoredContent content;
  return EncodeStored(name, bytes, content) && AppendStored(f, key, name, content);
}

// Index at the end of data, then the header naming it; the end of data moves
// past the index only when both were written.
bool WriteIndexTo(PackFile& f, uint64_t key) {
  std::vector<uint8_t> index, block;
  BeginPackIndex(index);
  for (const auto& [name, entry] : f.names)
    if (!AddPackRecord(index, name, entry)) return false;
  if (!FinishPackIndex(index, static_cast<uint32_t>(f.names.size()), kPackLevelUpdate, block)) return false;
  PackScramble(key, f.end, block.data(), block.size());
  if (!PackWriteAt(f.fd, f.end, block.data(), block.size())) return false;
  PackIndexPlace place{f.end, static_cast<uint32_t>(block.size()), static_cast<uint32_t>(index.size())};
  uint8_t header[kPackHeaderSize];
  BuildPackHeader(key, place, header);
  if (!PackWriteAt(f.fd, 0, header, sizeof header)) return false;
  f.end += block.size();
  return true;
}

bool WriteZeroHeader(int fd) {
  const uint8_t zeros[kPackHeaderSize] = {};
  return PackWriteAt(fd, 0, zeros, sizeof zeros);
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

  bool Write() {
    if (!WriteIndexTo(file, key)) return false;
    dirty = false;
    return true;
  }

  bool Fresh() {
    Close();
    file.names.clear();
    file.end = kPackHeaderSize;
    file.fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file.fd < 0) return false;
    open.store(true);
    if (!WriteZeroHeader(file.fd)) return false;
    return Write();
  }

  bool ReadEntry(const Entry& entry, std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> stored;
    if (!ReadPackStored(file.fd, file.end, entry, stored)) return false;
    return DecodePackEntry(key, entry, stored, bytes);
  }

  bool Append(const std::string& name, StoredContent& content) {
    if (!AppendStored(file, key, name, content)) return false;
    dirty = true;
    return true;
  }

  // Rewrites the live entries into a new file beside the pack and renames it
  // over the pack, so a stop at any moment leaves either the old pack or the
  // new one whole. Entries move one at a time rather than all held in memory.
  // An entry that does not read back is dropped; a failed write keeps the old
  // pack as it is.
  bool Compact() {
    std::string part = path + ".part";
    PackFile fresh;
    fresh.fd = ::open(part.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fresh.fd < 0) return false;
    bool ok = WriteZeroHeader(fresh.fd);
    std::vector<uint8_t> bytes;
    for (auto it = file.names.begin(); ok && it != file.names.end(); ++it) {
      if (!ReadEntry(it->second, bytes)) continue;
      ok = AppendTo(fresh, key, it->first, bytes);
    }
    ok = ok && WriteIndexTo(fresh, key) && fsync(fresh.fd) == 0 && rename(part.c_str(), path.c_str()) == 0;
    if (!ok) {
      close(fresh.fd);
      unlink(part.c_str());
      return false;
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
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      !ReadPackIndex(fd, static_cast<uint64_t>(st.st_size), key, place, records)) {
    close(fd);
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
  return s.ReadEntry(it->second, bytes);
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
  if (!EncodeStored(normalized, bytes, content)) return false;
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
