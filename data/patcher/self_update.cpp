/*
 * Looks for a newer signed build of the running program and downloads it beside the old one. The
 * signed list gives the build stamp and the file's entry; the file then goes to a ".part" name and
 * is renamed once checked. The patch screen follows through the shared atomics, which are put back
 * if the download fails.
 */
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "base/log.h"
#include "data/patcher/patcher.h"
#include "data/patcher/transfer.h"

namespace r6m {
namespace {

const char kProgram[] = "Sarnu2.exe";

}  // namespace

bool Patcher::UpdateProgram(Http& http, const std::string& baseUrl) {
  std::string text, error;
  if (!FetchText(http, baseUrl + "app-win.txt", text, error)) return false;
  Manifest manifest;
  int64_t serial = 0;
  if (!ParseSigned(text, manifest, serial, error)) {
    LogHidden(false, "update: %s", error.c_str());
    return false;
  }
  int64_t stamp = 0;
  // Seven characters are skipped to reach the number. Without this line the stamp stays 0.
  size_t line = text.find("\nstamp ");
  if (line != std::string::npos) stamp = std::strtoll(text.c_str() + line + 7, nullptr, 10);
  auto it = manifest.find(kProgram);
  if (it == manifest.end() || stamp <= programStamp) return false;
  const Entry entry = it->second;

  LogHidden(false, "update: a newer Sarnu2.exe on the server (built %lld, this one %lld): downloading",
            static_cast<long long>(stamp), static_cast<long long>(programStamp));
  updatingProgram = true;
  filesDone = 0;
  filesTotal = 1;
  bytesDone = 0;
  bytesTotal = entry.packed;
  // Stored after the counters, so whoever sees this store also sees the new totals.
  state = kDownloading;

  const std::string newPath = programPath + ".new";
  const std::string part = newPath + ".part";
  const std::string url = baseUrl + "app/win/Sarnu2.exe" + (entry.gzip ? ".gz" : "");
  bool ok = false;
  for (int attempt = 0; attempt < 3 && !ok && !stop.load(); ++attempt) {
    // Each try counts its bytes from zero.
    bytesDone = 0;
    error.clear();
    ok = FetchChecked(*http.client, url, part, entry, stop, bytesDone, error);
  }
  if (ok && std::rename(part.c_str(), newPath.c_str()) == 0) {
    filesDone = 1;
    // A plain string set after filesDone, so a filesDone of 1 does not announce it to other
    // threads.
    newProgramPath = newPath;
    return true;
  }
  ::unlink(part.c_str());
  LogHidden(false, "update: the new Sarnu2.exe did not come down as signed (%s): this one goes on",
            error.empty() ? "damaged" : error.c_str());
  updatingProgram = false;
  filesTotal = 0;
  filesDone = 0;
  bytesTotal = 0;
  bytesDone = 0;
  state = kChecking;
  return false;
}

}  // namespace r6m
