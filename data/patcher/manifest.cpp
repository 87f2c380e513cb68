/*
 * Reads and writes the text lists that name the files of a patch, and decides which lists to
 * accept. ParseManifest and ParseSigned share one reader, ParseInto; the signed path first has
 * PatchSignatureValid check the bytes against the configured keys, and it refuses a whole list
 * where the plain path skips a single line. SaveManifest writes the same format without a
 * signature, so its output is read back through ParseManifest. The key list is shared between
 * threads behind a mutex and must be filled before a signed list can pass.
 */
#include "data/patcher/manifest.h"

#include <sodium.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "base/hex.h"
#include "base/local_file.h"
#include "data/patcher/file_sink.h"
#include "data/patcher/sha256.h"
#include "data/update_pack.h"

namespace r6m {
namespace {

std::mutex& KeysLock() {
  static std::mutex lock;
  return lock;
}

std::vector<ManifestKey>& Keys() {
  static std::vector<ManifestKey> keys;
  return keys;
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool EndsWith(const std::string& s, const char* suffix) {
  size_t n = std::strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Reads one entry line; false when the line is not an entry.
bool ParseEntry(const std::string& line, bool format2, std::string& name, PatchEntry& entry) {
  // Format 2 puts the hash in front of the four fields of format 1. The name is whatever follows
  // the last counted tab, so a name may itself contain tabs.
  const int fields = format2 ? 5 : 4;
  std::string field[5];
  size_t at = 0;
  for (int i = 0; i < fields; ++i) {
    size_t tab = line.find('\t', at);
    if (tab == std::string::npos) return false;
    field[i] = line.substr(at, tab - at);
    at = tab + 1;
  }
  if (at >= line.size()) return false;
  name = line.substr(at);
  if (!name.empty() && name.back() == '\r') name.pop_back();

  entry = PatchEntry{};
  int f = 0;
  if (format2) {
    const std::string& hash = field[f++];
    entry.hasHash = ParseHex(hash, entry.sha256.data(), entry.sha256.size());
    if (!entry.hasHash) entry.sha256.fill(0);
  }
  entry.crc = static_cast<uint32_t>(std::strtoul(field[f++].c_str(), nullptr, 16));
  entry.size = std::strtoll(field[f++].c_str(), nullptr, 10);
  entry.packed = std::strtoll(field[f++].c_str(), nullptr, 10);
  const std::string& flags = field[f++];
  entry.gzip = flags.find('z') != std::string::npos;
  entry.onDemand = flags.find('l') != std::string::npos;
  return true;
}

// ParseManifest, also naming the first entry refused for its name.
bool ParseInto(const std::string& text, Manifest& manifest, std::string* refused) {
  size_t end = text.find('\n');
  std::string header = text.substr(0, end);
  if (header.size() < 9 || !StartsWith(header, "r6patch ") || (header[8] != '2' && header[8] != '1')) return false;
  const bool format2 = header[8] == '2';
  // Entries gather here first, so the caller's manifest changes only once the whole text is read.
  // A name listed twice keeps its last line, and an entry the caller already had under that name
  // is replaced.
  Manifest added;
  while (end != std::string::npos) {
    size_t start = end + 1;
    end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string name;
    PatchEntry entry;
    // A line with too few tabs, such as "serial 42" or the empty rest after a final line feed, is
    // dropped here.
    if (!ParseEntry(line, format2, name, entry)) continue;
    if (!ManifestNameSafe(name)) {
      if (refused && refused->empty()) *refused = name;
      continue;
    }
    added.insert_or_assign(std::move(name), entry);
  }
  for (auto& [name, entry] : added) manifest.insert_or_assign(name, entry);
  return true;
}

}  // namespace

void SetManifestKeys(const std::vector<ManifestKey>& keys) {
  std::lock_guard<std::mutex> lock(KeysLock());
  Keys() = keys;
}

bool ManifestNameSafe(const std::string& name) {
  if (name.empty() || name[0] == '/') return false;
  // The patcher's own files share the download folder; a listed file must
  // never land on one of them or on another download's temporary file.
  if (name == "updates.vek" || name == "manifest.local" || name == "manifest.serial") return false;
  if (name.size() >= 5 && name.compare(name.size() - 5, 5, ".part") == 0) return false;
  if (name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) return false;
  size_t start = 0;
  // The name is walked segment by segment: "a/b" passes as "a" and "b", while "a//b", "a/../b" and
  // "a/" each contain a refused segment, in the last case the empty text after the slash.
  for (;;) {
    size_t slash = name.find('/', start);
    std::string segment = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

bool ParseManifest(const std::string& text, Manifest& manifest) { return ParseInto(text, manifest, nullptr); }

bool ParseSigned(const std::string& text, Manifest& manifest, int64_t& serial, std::string& error) {
  size_t lf = text.find('\n');
  if (!StartsWith(text, "r6patch 2 ") || lf == std::string::npos) {
    error = "the server's manifest2.txt is not a signed patch manifest";
    return false;
  }
  std::string field = text.substr(10, lf - 10);
  if (!field.empty() && field.back() == '\r') field.pop_back();
  bool hex = field.size() == 128;
  for (size_t i = 0; hex && i < field.size(); ++i) hex = IsHex(field[i]);
  uint8_t signature[64];
  for (size_t i = 0; hex && i < 64; ++i) signature[i] = static_cast<uint8_t>(std::strtoul(field.substr(2 * i, 2).c_str(), nullptr, 16));
  // The signature covers every byte after the first line feed, carriage returns included, so the
  // text must arrive here exactly as it was signed.
  const uint8_t* message = reinterpret_cast<const uint8_t*>(text.data()) + lf + 1;
  size_t length = text.size() - lf - 1;
  if (!hex || !PatchSignatureValid(message, length, signature)) {
    error = "the server's patch manifest is not signed by Halvorinde: not taken";
    return false;
  }
  serial = 0;
  // The serial counts only as the first signed line; without it the value stays 0, which
  // Patcher::Run refuses once the device has stored a higher one. lf + 8 skips the line feed and
  // the seven characters of "serial ".
  if (text.compare(lf + 1, 7, "serial ") == 0) serial = std::strtoll(text.c_str() + lf + 8, nullptr, 10);
  manifest.clear();
  std::string refused;
  ParseInto(text, manifest, &refused);
  // A signed list is meant whole: one file that cannot be placed safely refuses it all.
  if (!refused.empty()) {
    manifest.clear();
    error = "the server's patch manifest names a file outside the data folder: not taken";
    return false;
  }
  // On this failure the manifest stays filled, so the caller has to clear it, as Patcher::Run
  // does.
  for (const auto& [name, entry] : manifest) {
    if (!entry.hasHash) {
      error = "the server's patch manifest has a file without its hash: " + name;
      return false;
    }
  }
  return true;
}

bool PatchSignatureValid(const uint8_t* message, size_t length, const uint8_t* signature) {
  // sodium_init returns 1 when the library was already set up, so only a negative result is a
  // failure. The static makes the call once, even with several threads arriving together.
  static const bool ready = sodium_init() >= 0;
  if (!ready) return false;
  std::lock_guard<std::mutex> lock(KeysLock());
  for (const ManifestKey& key : Keys()) {
    if (crypto_sign_verify_detached(signature, message, length, key.data()) == 0) return true;
  }
  return false;
}

bool SaveManifest(const std::string& path, const Manifest& manifest) {
  // Every entry this file calls held in the pack must be in the pack's index on disk first;
  // when that commit fails the old file stays, since it names only what the old index holds.
  if (Updates().IsOpen() && !Updates().Commit()) return false;
  std::string text = "r6patch 2 local\n";
  char line[128];
  for (const auto& [name, e] : manifest) {
    text += e.hasHash ? HexText(e.sha256.data(), e.sha256.size()) : "-";
    // At most 55 characters: five tabs, 8 for the checksum, 20 for each number and 2 flags. The
    // name is appended separately because its length has no bound here.
    std::snprintf(line, sizeof line, "\t%08x\t%lld\t%lld\t%s%s%s\t", e.crc, static_cast<long long>(e.size),
                  static_cast<long long>(e.packed), e.gzip ? "z" : "", e.onDemand ? "l" : "",
                  e.gzip || e.onDemand ? "" : "-");
    text += line;
    text += name;
    text += '\n';
  }
  FILE* f = std::fopen((path + ".part").c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // fclose runs even after a short write, and its result counts because buffered bytes may reach
  // the file only then.
  ok = std::fclose(f) == 0 && ok;
  return ok && std::rename((path + ".part").c_str(), path.c_str()) == 0;
}

bool Critical(const std::string& name) {
  if (name.size() < 5) return false;
  // "text/a.txt" counts and "text/sub/a.txt" does not: the search for another slash starts behind
  // the first one.
  if (StartsWith(name, "text/")) return name.find('/', 5) == std::string::npos && EndsWith(name, ".txt");
  if (StartsWith(name, "maps/"))
    return EndsWith(name, "/collisions.txt") || EndsWith(name, "/attr.atr") || EndsWith(name, "/setting.txt");
  if (StartsWith(name, "races/")) return EndsWith(name, "/attacks.txt");
  return false;
}

int64_t ReadSerial(const std::string& path) {
  std::string text;
  long long serial = 0;
  if (!r6m::ReadSmallFile(path, text) || std::sscanf(text.c_str(), "%lld", &serial) != 1) return 0;
  return serial;
}

bool WriteSerial(const std::string& path, int64_t serial) {
  MakeDirectories(path);
  char text[32];
  std::snprintf(text, sizeof text, "%lld\n", static_cast<long long>(serial));
  return r6m::WriteFileAtomic(path, text);
}

}  // namespace r6m
