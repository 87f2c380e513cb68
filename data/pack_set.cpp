/*
 * Merges the indexes of several packs into one hash map and reads contents on demand. Mount fills
 * the map with normalized names, each pointing to a pack number and a place in that pack; lookups
 * normalize their argument the same way in Find. Read then fetches the stored bytes through the
 * pack's open descriptor and decodes them with the set's key.
 */
#include "data/pack_set.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "base/log.h"
#include "data/pack_format.h"

namespace r6m {

struct PackSet::Impl {
  struct Pack {
    int fd = -1;
    uint64_t size = 0;
    std::mutex mutex;  // guards reads through fd
    ~Pack() {
      if (fd >= 0) close(fd);
    }
  };
  struct Entry {
    uint32_t pack = 0;
    PackEntry place;
  };

  // Held by pointer because a Pack, with its mutex, cannot be moved when the vector grows.
  // Entry::pack is an index into this vector, so packs are only appended.
  std::vector<std::unique_ptr<Pack>> packs;
  std::unordered_map<std::string, Entry> names;
  std::optional<uint64_t> key;

  const Entry* Find(const std::string& name) const {
    auto it = names.find(NormalizePackName(name));
    return it == names.end() ? nullptr : &it->second;
  }
};

namespace {

std::vector<std::string> PackFileNames(const std::string& folder) {
  std::vector<std::string> out;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return out;
  while (dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    // Five characters at least, so a file named just ".vek" is skipped. The match is
    // case-sensitive.
    if (name.size() >= 5 && name.compare(name.size() - 4, 4, ".vek") == 0) out.push_back(name);
  }
  closedir(dir);
  std::sort(out.begin(), out.end());  // std::string compares bytes as unsigned
  return out;
}

}  // namespace

PackSet::PackSet() : impl_(std::make_unique<Impl>()) {}
PackSet::~PackSet() = default;

uint64_t PackSet::Mount(const std::string& folder, uint64_t key) {
  Impl& s = *impl_;
  // Read decodes every entry with the one stored key, so packs under two keys cannot share a set.
  if (s.key && *s.key != key) return s.names.size();
  s.key = key;
  std::vector<PackRecord> records;
  for (const std::string& file : PackFileNames(folder)) {
    // A refused pack would otherwise show only as missing files much later.
    auto refuse = [&file](const std::string& why) {
      LogHidden(true, "pack %s refused: %s", file.c_str(), why.c_str());
    };
    auto pack = std::make_unique<Impl::Pack>();
    // O_NONBLOCK: a FIFO named like a pack must not stop the mount.
    pack->fd = open((folder + "/" + file).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (pack->fd < 0) {
      refuse(std::string("cannot be opened (") + std::strerror(errno) + ")");
      continue;
    }
    struct stat st;
    if (fstat(pack->fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      refuse("not a regular file");
      continue;
    }
    pack->size = static_cast<uint64_t>(st.st_size);
    PackIndexPlace place;
    std::string error;
    if (!ReadPackIndex(pack->fd, pack->size, key, place, records, error)) {
      refuse(error);
      continue;
    }
    // The number is the slot the pack is about to take. Refused files never get this far: their
    // Pack is destroyed on `continue`, which closes the descriptor.
    uint32_t number = static_cast<uint32_t>(s.packs.size());
    s.packs.push_back(std::move(pack));
    // Overwriting is what lets later packs win; within one pack the last record of a repeated name
    // wins too.
    for (PackRecord& r : records) s.names.insert_or_assign(NormalizePackName(r.name), Impl::Entry{number, r.entry});
  }
  return s.names.size();
}

bool PackSet::Has(const std::string& name) const { return impl_->Find(name) != nullptr; }

int64_t PackSet::SizeOf(const std::string& name) const {
  const Impl::Entry* e = impl_->Find(name);
  return e ? static_cast<int64_t>(e->place.length) : -1;
}

uint64_t PackSet::Files() const { return impl_->names.size(); }

std::vector<std::string> PackSet::List(const std::string& prefix) const {
  // A plain string prefix, not a folder: "data/a" also matches "data/ab.txt", and an empty prefix
  // lists every name.
  std::string p = NormalizePackName(prefix);
  std::vector<std::string> out;
  for (const auto& [name, entry] : impl_->names)
    if (name.compare(0, p.size(), p) == 0) out.push_back(name);
  std::sort(out.begin(), out.end());
  return out;
}

bool PackSet::Read(const std::string& name, std::vector<uint8_t>& bytes) const {
  // A found entry implies that Mount has set the key, so dereferencing it below is valid.
  const Impl::Entry* e = impl_->Find(name);
  if (!e) return false;
  Impl::Pack& pack = *impl_->packs[e->pack];
  std::vector<uint8_t> stored;
  std::string error;
  {
    // One mutex per pack, so reads from different packs do not wait for each other.
    std::lock_guard<std::mutex> lock(pack.mutex);
    if (!ReadPackStored(pack.fd, pack.size, e->place, stored, error)) return false;
  }
  // Unscrambling and inflation run outside the lock.
  return DecodePackEntry(*impl_->key, e->place, stored, bytes, error);
}

PackSet& AppPacks() {
  static PackSet set;
  return set;
}

}  // namespace r6m
