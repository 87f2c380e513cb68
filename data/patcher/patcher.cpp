/*
 * Brings the device's data files to the state the server's signed manifest describes, on a worker
 * thread. Run takes the manifest, proves the critical tables by hash, sorts the listed files into
 * kept, copied, downloaded or left until asked for, lets a pool of threads do the downloads, then
 * stays in ServeWants to answer Want until Stop. server_ does not change while the pool runs, so
 * its threads read it without a lock. local_ records what the device holds and is guarded by
 * saveMutex_ while the pool works; mutex_ guards the requests and the error text.
 */
#include "data/patcher/patcher.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>

#include "base/local_file.h"
#include "base/log.h"
#include "base/monotonic_clock.h"
#include "data/patcher/file_sink.h"
#include "data/patcher/sha256.h"
#include "data/patcher/transfer.h"
#include "data/update_pack.h"

namespace r6m {
namespace {

constexpr size_t kMaxExtraWorkers = 15;  // with the calling thread: 16 transfers
constexpr int kSaveEveryDownloads = 25;
constexpr size_t kSaveEveryCopies = 500;

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// Music stays in loose files even when the update pack is open: Download and MoveLooseIntoPack
// both keep it out of the pack.
bool IsMusic(const std::string& name) { return StartsWith(name, "bgm/"); }

// Size of a regular file, or -1.
int64_t LooseSize(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return st.st_size;
}

// SHA-256 of a file in 64 KiB reads; false when it cannot be read.
bool HashFile(const std::string& path, int64_t& size, uint8_t digest[32]) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  Sha256 hash;
  std::vector<uint8_t> buffer(65536);
  size = 0;
  bool ok = true;
  for (;;) {
    ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n == 0) break;
    if (n < 0) {
      ok = false;
      break;
    }
    hash.Update(buffer.data(), static_cast<size_t>(n));
    size += n;
  }
  ::close(fd);
  hash.Finish(digest);
  return ok;
}

bool Matches(const std::vector<uint8_t>& bytes, const PatchEntry& entry) {
  // The size is compared first because it costs nothing; an entry without a hash never matches.
  if (static_cast<int64_t>(bytes.size()) != entry.size || !entry.hasHash) return false;
  Sha256 hash;
  hash.Update(bytes.data(), bytes.size());
  uint8_t digest[32];
  hash.Finish(digest);
  return std::memcmp(digest, entry.sha256.data(), 32) == 0;
}

// The manifest's transfer sizes are untrusted: a negative one counts as
// nothing and the total stops at the largest value instead of wrapping.
int64_t AddTransferSize(int64_t total, int64_t packed) {
  if (packed <= 0) return total;
  // Subtracting from the maximum keeps the test itself from overflowing: for a total of INT64_MAX
  // - 5 and a packed size of 10, the total exceeds INT64_MAX - 10 and the result is INT64_MAX.
  return total > INT64_MAX - packed ? INT64_MAX : total + packed;
}

bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace

Patcher::~Patcher() { Stop(); }

void Patcher::SetPacked(const std::string& text, AssetLoader reader, bool readsInPlace) {
  // ParseManifest only adds, so the old entries go first; a text without a valid header then
  // leaves no file counted as packaged. The worker reads these members without a lock, so set them
  // while no run is going.
  packed_.clear();
  ParseManifest(text, packed_);
  reader_ = std::move(reader);
  readsInPlace_ = readsInPlace;
}

void Patcher::Start(std::string baseUrl, const std::string& downloadFolder) {
  // A finished run leaves a thread that still has to be joined, and assigning over it would end
  // the program. Clearing the flag before the join could also let an old run carry on.
  Stop();
  stop = false;
  state = kChecking;
  taken = false;
  filesDone = 0;
  filesTotal = 0;
  tablesChecked = 0;
  tablesToCheck = 0;
  bytesDone = 0;
  bytesTotal = 0;
  if (!baseUrl.empty() && baseUrl.back() != '/') baseUrl += '/';
  worker_ = std::thread(&Patcher::Run, this, std::move(baseUrl), downloadFolder);
}

void Patcher::Stop() {
  {
    // The flag is set under the mutex so that ServeWants cannot test it, find it false and then
    // fall asleep after the notification has already passed.
    std::lock_guard<std::mutex> lock(mutex_);
    stop = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  std::lock_guard<std::mutex> lock(mutex_);
  wantQueue_.clear();
  wantMap_.clear();
}

bool Patcher::Want(const std::string& prefix) {
  // A run that failed after taking a manifest is restarted by the patch
  // screen, which then serves the request.
  if (state.load() == kFailed && !taken.load()) return true;
  std::lock_guard<std::mutex> lock(mutex_);
  // Meant to be called repeatedly: the first call queues the prefix, later ones return false until
  // ServeWants marks it fetched. A failed fetch erases the entry, so the next call queues it
  // again.
  auto it = wantMap_.find(prefix);
  if (it != wantMap_.end()) return it->second.fetched;
  wantMap_.emplace(prefix, Fetch{});
  wantQueue_.push_back(prefix);
  wake_.notify_all();
  return false;
}

std::string Patcher::Error() {
  std::lock_guard<std::mutex> lock(mutex_);
  return error_;
}

void Patcher::Fail(const std::string& text) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The text is stored before the state changes, so whoever sees kFailed finds the reason in
    // Error.
    error_ = text;
  }
  LogHidden(false, "patch: %s", text.c_str());
  state = kFailed;
}

// Downloads that end meanwhile wait only for the copy, not for the commit
// and the file. Saves follow one another, each writing a copy at least as
// new as the one before.
void Patcher::SaveLocal(const std::string& root) {
  std::lock_guard<std::mutex> saving(savingMutex_);
  Manifest copy;
  {
    std::lock_guard<std::mutex> lock(saveMutex_);
    copy = local_;
  }
  SaveManifest(root + "/manifest.local", copy);
}

bool Patcher::FetchText(Http& http, const std::string& url, std::string& text, std::string& error) {
  std::string label = url.substr(url.rfind('/') + 1);
  return r6m::FetchText(*http.client, url, label, kManifestLimit, stop, text, error);
}

bool Patcher::Download(Http& http, const std::string& baseUrl, const std::string& root, const std::string& name,
                       const Entry& entry, std::string& error) {
  const std::string path = root + "/" + name;
  const std::string part = path + ".part";
  if (!ManifestNameSafe(name)) {
    error = "cannot write " + path;
    return false;
  }
  const std::string url = baseUrl + EncodeUrlName(name) + (entry.gzip ? ".gz" : "");
  // Up to three tries, fewer after a stop. A fetch that fails without giving a reason is reported
  // as damaged content.
  auto attempts = [&](auto fetch) {
    bool ok = false;
    for (int attempt = 0; attempt < 3 && !ok && !stop.load(); ++attempt) {
      error.clear();
      ok = fetch();
      if (!ok && error.empty()) error = name + " arrived damaged";
    }
    return ok;
  };

  // Content bound for the pack is gathered in memory, where the pack needs
  // it: no part file is written and read back. The pack has a lock of its
  // own, so it is added (compression is the slow step) before queueing for
  // ours. The local manifest learns the name only after the pack holds it,
  // and a save commits the pack before writing the manifest, so neither can
  // name a file the other lacks.
  if (Updates().IsOpen() && !IsMusic(name)) {
    std::vector<uint8_t> bytes;
    const bool ok =
        attempts([&] { return FetchChecked(*http.client, url, bytes, entry, stop, bytesDone, error); });
    if (!ok) {
      if (error.empty()) error = stop.load() ? "stopped" : "cannot write " + path;
      return false;
    }
    const bool kept = static_cast<int64_t>(bytes.size()) == entry.size && Updates().Add(name, bytes);
    if (!kept) {
      error = "cannot keep " + name + " in the updates pack";
      return false;
    }
    // HashCheck looks at a loose file before the pack, so an old loose copy must go or it would be
    // checked in place of the new content.
    std::lock_guard<std::mutex> lock(saveMutex_);
    ::unlink(path.c_str());
    local_.insert_or_assign(name, entry);
    return true;
  }

  MakeDirectories(path);
  const bool ok =
      attempts([&] { return FetchChecked(*http.client, url, part, entry, stop, bytesDone, error); });
  std::lock_guard<std::mutex> lock(saveMutex_);
  if (ok && ::rename(part.c_str(), path.c_str()) == 0) {
    local_.insert_or_assign(name, entry);
    return true;
  }
  ::unlink(part.c_str());
  // ok at this point means that the fetch succeeded and the rename failed, so any earlier text in
  // `error` does not apply.
  if (ok || error.empty()) error = stop.load() ? "stopped" : "cannot write " + path;
  return false;
}

void Patcher::PoolWorker(Http& http, const std::string& baseUrl, const std::string& root, Pool& pool) {
  while (!pool.failed.load() && !stop.load()) {
    size_t i = pool.next++;
    if (i >= pool.names->size()) return;
    const std::string& name = (*pool.names)[i];
    auto it = server_.find(name);
    std::string error;
    bool ok = false;
    if (it == server_.end()) {
      error = name + " arrived damaged";
    } else {
      ok = Download(http, baseUrl, root, name, it->second, error);
    }
    if (!ok) {
      // The first failure alone stores its message; the other workers see the flag and stop after
      // the file they are on. RunPool reads the message after joining them.
      if (!pool.failed.exchange(true)) {
        std::lock_guard<std::mutex> lock(saveMutex_);
        pool.error = error;
      }
      return;
    }
    // Requests served by ServeWants do not count towards the run's progress, and that method saves
    // the local manifest itself.
    if (pool.counting) {
      ++filesDone;
      if (++pool.succeeded % kSaveEveryDownloads == 0) SaveLocal(root);
    }
  }
}

bool Patcher::RunPool(Http& http, const std::string& baseUrl, const std::string& root,
                      const std::vector<std::string>& names, bool counting, std::string& error) {
  Pool pool;
  pool.names = &names;
  pool.counting = counting;
  std::vector<std::thread> extra;
  // The calling thread works too: 1 name needs no extra thread, 4 names take 3, and 100 names take
  // 15. The test for an empty list keeps size() - 1 from wrapping around.
  size_t extraCount = names.empty() ? 0 : std::min(names.size() - 1, kMaxExtraWorkers);
  for (size_t i = 0; i < extraCount; ++i) {
    extra.emplace_back([this, &baseUrl, &root, &pool] {
      Http own;
      std::string ignored;
      own.client = HttpClient::ForThisThread(ignored);
      // A thread that gets no client just takes no part; the calling thread can work through the
      // list alone.
      if (own.client) PoolWorker(own, baseUrl, root, pool);
    });
  }
  PoolWorker(http, baseUrl, root, pool);
  // The threads hold references to `pool` and to the arguments, so they must end before this
  // method returns.
  for (std::thread& t : extra) t.join();
  if (pool.failed.load()) {
    error = pool.error;
    return false;
  }
  if (stop.load()) {
    error = "stopped";
    return false;
  }
  return true;
}

bool Patcher::DownloadMany(Http& http, const std::string& baseUrl, const std::string& root,
                           const std::vector<std::string>& names, std::string& error) {
  return RunPool(http, baseUrl, root, names, false, error);
}

bool Patcher::PackagedCopy(const std::string& name, const Entry& server) const {
  // The packaged list is compared by checksum and size; a copy that HashCheck found to differ is
  // in badPackaged_ and no longer counts.
  auto it = packed_.find(name);
  return it != packed_.end() && it->second.crc == server.crc && it->second.size == server.size && reader_ &&
         badPackaged_.count(name) == 0;
}

bool Patcher::UpToDate(const std::string& root, const std::string& name, const Entry& server) {
  auto it = local_.find(name);
  if (it == local_.end()) return false;
  // Being listed is not enough: a loose file or a pack entry of the right size must exist. The
  // bytes are not read here, which is why critical files go through HashCheck first.
  if (LooseSize(root + "/" + name) != server.size && Updates().SizeOf(name) != server.size) return false;
  Entry& local = it->second;
  if (local.hasHash) return server.hasHash && local.sha256 == server.sha256;
  // An entry from a list without hashes is accepted by checksum and size, then takes over the
  // server's entry, so later comparisons use the hash. This changes local_, so it must not run
  // beside the pool.
  if (local.crc == server.crc && local.size == server.size) {
    local = server;
    return true;
  }
  return false;
}

// Proves a critical file by its bytes; a copy that differs is dropped so the
// decision that follows fetches it again. Returns the bytes hashed.
uint64_t Patcher::HashCheck(const std::string& root, const std::string& name, const Entry& server) {
  const std::string path = root + "/" + name;
  uint8_t digest[32];
  auto same = [&](int64_t size) { return size == server.size && std::memcmp(digest, server.sha256.data(), 32) == 0; };
  auto changed = [&name] { LogHidden(false, "patch: %s changed on this device: fetched again", name.c_str()); };
  if (local_.count(name)) {
    int64_t size = 0;
    std::vector<uint8_t> bytes;
    // The loose file is tried first, then the pack, then the package. Dropping a bad copy from
    // local_ is what makes UpToDate answer false afterwards.
    if (LooseSize(path) >= 0 && HashFile(path, size, digest)) {
      if (!same(size)) {
        local_.erase(name);
        ::unlink(path.c_str());
        changed();
      }
      return static_cast<uint64_t>(size);
    }
    if (Updates().Read(name, bytes)) {
      Sha256 hash;
      hash.Update(bytes.data(), bytes.size());
      hash.Finish(digest);
      if (!same(static_cast<int64_t>(bytes.size()))) {
        local_.erase(name);
        Updates().Remove(name);
        changed();
      }
      return bytes.size();
    }
    // The pack lists the file but could not give its bytes, so the entry is dropped and the file
    // fetched again.
    if (Updates().SizeOf(name) >= 0) {
      local_.erase(name);
      Updates().Remove(name);
      changed();
      return 0;
    }
  }
  // A packaged file cannot be deleted, so a differing one is remembered in badPackaged_ for the
  // rest of the run and PackagedCopy turns it down.
  if (readsInPlace_ && PackagedCopy(name, server)) {
    std::vector<uint8_t> bytes = reader_(name);
    if (!Matches(bytes, server)) {
      badPackaged_.insert(name);
      changed();
    }
    return bytes.size();
  }
  return 0;
}

// Takes in files that an earlier run left loose, such as downloads made while the pack was not
// open. Whatever fails stays loose and listed, ready for another attempt.
void Patcher::MoveLooseIntoPack(const std::string& root) {
  if (!Updates().IsOpen()) return;
  int moved = 0;
  for (const auto& [name, entry] : local_) {
    if (IsMusic(name)) continue;
    const std::string path = root + "/" + name;
    if (LooseSize(path) != entry.size) continue;
    std::vector<uint8_t> bytes;
    if (!r6m::ReadFile(path, bytes) || !Updates().Add(name, bytes)) continue;
    // The loose copy is the only one on disk until the pack's index names it.
    if (!Updates().Commit()) continue;
    ::unlink(path.c_str());
    ++moved;
  }
  if (moved != 0) LogHidden(false, "patch: %d loose downloads moved into the updates pack", moved);
}

void Patcher::CopyOutOfPackage(const std::string& root, const std::vector<std::string>& copies,
                               std::vector<std::string>& downloads) {
  for (size_t i = 0; i < copies.size() && !stop.load(); ++i) {
    const std::string& name = copies[i];
    const Entry& entry = server_.at(name);
    const std::string path = root + "/" + name;
    std::vector<uint8_t> bytes = reader_(name);
    MakeDirectories(path);
    if (WriteWhole(path, bytes) && Matches(bytes, entry)) {
      std::lock_guard<std::mutex> lock(saveMutex_);
      local_.insert_or_assign(name, entry);
    } else {
      // A copy that could not be made whole is fetched instead, so the run
      // never ends as done with the file missing.
      ::unlink(path.c_str());
      // An on-demand file is left for a later Want, which finds it missing from local_.
      if (!entry.onDemand) {
        downloads.push_back(name);
        ++filesTotal;
        int64_t total = bytesTotal.load();
        // A plain atomic addition could not stop at the maximum. When another value got in
        // between, the exchange reloads `total` and the sum is made again.
        while (!bytesTotal.compare_exchange_weak(total, AddTransferSize(total, entry.packed))) {
        }
      }
    }
    ++filesDone;
    if ((i + 1) % kSaveEveryCopies == 0 || i + 1 == copies.size()) SaveLocal(root);
  }
}

void Patcher::Run(std::string baseUrl, std::string root) {
  Http http;
  std::string error;
  http.client = HttpClient::ForThisThread(error);
  if (!http.client) {
    Fail(error);
    return;
  }
  if (!programPath.empty() && UpdateProgram(http, baseUrl)) {
    state = kProgramReady;
    return;
  }

  // Steps that touch the manifests run alone until the pool starts.
  server_.clear();
  {
    std::lock_guard<std::mutex> lock(saveMutex_);
    local_.clear();
  }
  badPackaged_.clear();
  std::string text;
  int64_t serial = 0;
  error.clear();
  if (!FetchText(http, baseUrl + "manifest2.txt", text, error) || !ParseSigned(text, server_, serial, error)) {
    // ParseSigned can fail with entries already filled in, and none of them may be used.
    server_.clear();
    Fail(error.empty() ? "the server's manifest2.txt is not a patch manifest" : error);
    return;
  }
  text.clear();
  const std::string serialPath = root + "/manifest.serial";
  // With 41 stored, serial 40 is refused while 41 and 42 are taken: the same manifest must pass
  // again at the next start.
  if (serial < ReadSerial(serialPath)) {
    server_.clear();
    Fail("the server's patch manifest is older than the one this device already has: not taken");
    return;
  }
  WriteSerial(serialPath, serial);
  // From here on a failure no longer makes Want answer true; requests are queued for the next run.
  taken = true;

  std::string localText;
  if (r6m::ReadSmallFile(root + "/manifest.local", localText, 2 * kManifestLimit)) ParseManifest(localText, local_);
  localText.clear();
  MoveLooseIntoPack(root);

  // Critical tables are proven by their bytes at every run.
  const int64_t started = MonotonicMs();
  // The pointers stay valid because server_ is not changed again during the run. Critical files
  // under "maps/" and "races/" are not checked here but in ServeWants, when they are asked for.
  std::vector<const std::pair<const std::string, Entry>*> criticalTables;
  for (const auto& named : server_) {
    if (StartsWith(named.first, "text/") && Critical(named.first)) criticalTables.push_back(&named);
  }
  tablesToCheck = static_cast<int32_t>(criticalTables.size());
  int tables = 0;
  uint64_t hashed = 0;
  for (const auto* named : criticalTables) {
    if (stop.load()) break;
    hashed += HashCheck(root, named->first, named->second);
    ++tables;
    ++tablesChecked;
  }
  const long long ms = MonotonicMs() - started;
  LogHidden(false, "patch: %d tables checked (%.1f MB) in %lld ms", tables, hashed / 1000000.0, ms);

  std::vector<std::string> copies, downloads;
  int64_t bytes = 0;
  for (const auto& [name, entry] : server_) {
    // A file readable in place needs no copy, so both the loose one and the pack's go. Of the
    // others, those not up to date lose their local entry and are copied or downloaded, except
    // on-demand files without a packaged copy, which wait for Want.
    if (readsInPlace_ && PackagedCopy(name, entry)) {
      local_.erase(name);
      ::unlink((root + "/" + name).c_str());
      Updates().Remove(name);
    } else if (UpToDate(root, name, entry)) {
    } else {
      local_.erase(name);
      if (PackagedCopy(name, entry)) {
        copies.push_back(name);
      } else if (!entry.onDemand) {
        downloads.push_back(name);
        bytes = AddTransferSize(bytes, entry.packed);
      }
    }
  }
  // Names the server no longer lists leave the local manifest; this loop does not touch their
  // files.
  for (auto it = local_.begin(); it != local_.end();) {
    it = server_.count(it->first) ? std::next(it) : local_.erase(it);
  }
  // The totals are set before the state, so a reader that sees kDownloading does not find old
  // ones.
  filesTotal = static_cast<int32_t>(copies.size() + downloads.size());
  bytesTotal = bytes;
  state = kDownloading;
  LogHidden(false, "patch: %zu files, %.1f MB to download, %zu copied from the package",
            downloads.size(), bytes / 1000000.0, copies.size());

  if (!copies.empty()) CopyOutOfPackage(root, copies, downloads);

  bool pooled = RunPool(http, baseUrl, root, downloads, true, error);
  // Saved even when the pool failed, so the files that did arrive are not downloaded again by the
  // next run.
  SaveLocal(root);
  if (!pooled) {
    Fail(error);
    return;
  }
  state = kDone;
  ServeWants(http, baseUrl, root);
}

void Patcher::ServeWants(Http& http, const std::string& baseUrl, const std::string& root) {
  for (;;) {
    std::vector<std::string> asked;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stop.load() || !wantQueue_.empty(); });
      if (stop.load()) return;
      asked.assign(wantQueue_.begin(), wantQueue_.end());
      wantQueue_.clear();
    }
    std::set<std::string> wanted;
    for (const std::string& prefix : asked) {
      // server_ is sorted by bytes, so names sharing a prefix stand together from lower_bound on.
      // The hash pass comes first because it drops bad copies, which the second pass then finds
      // out of date.
      for (auto it = server_.lower_bound(prefix); it != server_.end() && StartsWith(it->first, prefix); ++it) {
        if (stop.load()) break;
        if (Critical(it->first)) HashCheck(root, it->first, it->second);
      }
      for (auto it = server_.lower_bound(prefix); it != server_.end() && StartsWith(it->first, prefix); ++it) {
        if (!UpToDate(root, it->first, it->second) && (!readsInPlace_ || !PackagedCopy(it->first, it->second)))
          wanted.insert(it->first);
      }
    }
    // The set has merged overlapping requests: with "maps/" and "maps/1/" asked together, a file
    // under both is fetched once.
    std::vector<std::string> list(wanted.begin(), wanted.end());
    std::string error;
    bool ok = DownloadMany(http, baseUrl, root, list, error);
    if (!ok) LogHidden(false, "patch: %s", error.c_str());
    if (!list.empty()) {
      SaveLocal(root);
      LogHidden(false, "patch: fetched %s and %d more (%d files)", asked[0].c_str(),
                static_cast<int>(asked.size()) - 1, static_cast<int>(list.size()));
    }
    std::unique_lock<std::mutex> lock(mutex_);
    if (ok) {
      // A prefix that needed no download is marked as well, since an empty list counts as success
      // unless a stop came.
      for (const std::string& name : asked) wantMap_[name].fetched = true;
    } else {
      for (const std::string& name : asked) wantMap_.erase(name);
      // Only a stop ends this pause early; new requests wait for it.
      wake_.wait_for(lock, std::chrono::seconds(5), [this] { return stop.load(); });
    }
  }
}

}  // namespace r6m
