#pragma once
// The patch run: brings the game data of this device in line with the patch
// server on a worker thread, then fetches on-demand files when asked.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/http_client.h"
#include "data/patcher/manifest.h"
#include "ui/kit/asset_loader.h"

namespace r6m {

class Patcher {
 public:
  using Entry = PatchEntry;
  // Reads a packaged file by manifest name; empty when missing.

  struct Fetch {
    bool fetched = false;
  };
  // One thread's HTTP client; every downloading thread has its own.
  struct Http {
    std::unique_ptr<HttpClient> client;
  };

  enum State : int32_t { kIdle = 0, kChecking = 1, kDownloading = 2, kDone = 3, kFailed = 4, kProgramReady = 5 };

  // Largest manifest text taken into memory.
  static constexpr size_t kManifestLimit = 32u << 20;

  Patcher() = default;
  ~Patcher();  // Stop, then the members
  Patcher(const Patcher&) = delete;
  Patcher& operator=(const Patcher&) = delete;

  // Owner and patch screen. Set before Start; empty disables self-update.
  std::string programPath;
  std::string newProgramPath;
  int64_t programStamp = 0;
  std::atomic<bool> updatingProgram{false};
  std::atomic<bool> stop{false};
  std::atomic<int32_t> state{kIdle};
  std::atomic<bool> taken{false};  // this run stored the serial of a server manifest
  std::atomic<int32_t> filesDone{0}, filesTotal{0};
  std::atomic<int32_t> tablesChecked{0}, tablesToCheck{0};  // the table check
  std::atomic<int64_t> bytesDone{0}, bytesTotal{0};  // transfer bytes

  // The packaged manifest "apk-manifest.txt", its file reader and whether the
  // platform reads packaged files in place. Before Start.
  void SetPacked(const std::string& text, AssetLoader reader, bool readsInPlace);
  void Start(std::string baseUrl, const std::string& downloadFolder);
  void Stop();
  // Asks for every manifest file whose name begins with `prefix`; true once
  // they are on the device, or at once when the run failed before taking a
  // manifest (the game goes on with what it has).
  bool Want(const std::string& prefix);
  std::string Error();
  void Fail(const std::string& text);

  // One file of the server manifest into place, recorded in the local manifest.
  bool Download(Http& http, const std::string& baseUrl, const std::string& root, const std::string& name,
                const Entry& entry, std::string& error);
  // A pool of downloads over `names`; moves no file counters.
  bool DownloadMany(Http& http, const std::string& baseUrl, const std::string& root,
                    const std::vector<std::string>& names, std::string& error);
  // True when a newer signed program was downloaded beside the running one.
  bool UpdateProgram(Http& http, const std::string& baseUrl);

 private:
  // One pool of download workers.
  struct Pool {
    const std::vector<std::string>* names = nullptr;
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::string error;  // first failure, under saveMutex_
    bool counting = false;  // the main run: count files, save every 25
    std::atomic<int> succeeded{0};
  };

  void Run(std::string baseUrl, std::string root);
  bool RunPool(Http& http, const std::string& baseUrl, const std::string& root,
               const std::vector<std::string>& names, bool counting, std::string& error);
  void PoolWorker(Http& http, const std::string& baseUrl, const std::string& root, Pool& pool);
  bool FetchText(Http& http, const std::string& url, std::string& text, std::string& error);
  bool UpToDate(const std::string& root, const std::string& name, const Entry& server);
  bool PackagedCopy(const std::string& name, const Entry& server) const;
  uint64_t HashCheck(const std::string& root, const std::string& name, const Entry& server);
  void MoveLooseIntoPack(const std::string& root);
  void CopyOutOfPackage(const std::string& root, const std::vector<std::string>& copies,
                        std::vector<std::string>& downloads);
  void ServeWants(Http& http, const std::string& baseUrl, const std::string& root);
  void SaveLocal(const std::string& root);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::string error_;
  std::deque<std::string> wantQueue_;
  std::map<std::string, Fetch> wantMap_;

  Manifest server_, local_, packed_;
  // The end of every download, the local manifest while downloads run, its
  // saving and a pool's first failure. Always taken before the update pack's.
  std::mutex saveMutex_;
  // Orders the saves of the local manifest; taken before saveMutex_, never
  // while holding it.
  std::mutex savingMutex_;
  AssetLoader reader_;
  bool readsInPlace_ = false;
  std::set<std::string> badPackaged_;
  std::thread worker_;
};

}  // namespace r6m
