/*
 * Streams an HTTP body through a FileSink and accepts it only when size and SHA-256 match the
 * manifest entry. Both FetchChecked overloads differ just in the sink they build, a file or a
 * vector, and share FetchInto for limits, progress and verdict. FetchText uses no sink or hash and
 * caps the body by a byte limit alone.
 */
#include "data/patcher/transfer.h"

#include <algorithm>
#include <cstring>

#include "data/patcher/file_sink.h"

namespace r6m {
namespace {

// Transfer bytes allowed beyond the larger of the two sizes: gzip framing
// and stored blocks never come near it.
constexpr uint64_t kTransferSlack = 1u << 20;

uint64_t SizeOf(const PatchEntry& entry) { return entry.size > 0 ? static_cast<uint64_t>(entry.size) : 0; }

bool FetchInto(FileSink& sink, HttpClient& client, const std::string& url, const PatchEntry& entry,
               const std::atomic<bool>& stop, std::atomic<int64_t>& bytesDone, std::string& error) {
  const uint64_t size = SizeOf(entry);
  const uint64_t packed = entry.packed > 0 ? static_cast<uint64_t>(entry.packed) : 0;
  // The larger size counts because a gzip body may be longer than its content: size 1000 and
  // packed 1020 allow 1020 + 1048576 bytes.
  const uint64_t transferLimit = std::max(size, packed) + kTransferSlack;
  uint64_t received = 0;
  bool tooLong = false;
  auto piece = [&](const uint8_t* data, size_t length) {
    // received never passes transferLimit, so this subtraction cannot wrap, while received +
    // length could.
    if (length > transferLimit - received) {
      tooLong = true;
      return false;
    }
    received += length;
    bytesDone += static_cast<int64_t>(length);
    return sink.Write(data, length);
  };
  bool requested = client.Get(url, piece, stop, error);
  // Closed outside the && chain below, so it runs after a failed request too.
  bool closed = sink.Close();
  uint8_t digest[32];
  sink.Digest(digest);
  // SizeOf turns a negative size into 0, hence the separate entry.size test: an empty body would
  // otherwise match it.
  bool ok = requested && sink.Opened() && closed && (!entry.gzip || sink.Ended()) && sink.Written() == size &&
            entry.size >= 0 && entry.hasHash && std::memcmp(digest, entry.sha256.data(), 32) == 0;
  if (!ok) {
    // Subtracts just what piece added, so progress counted by others stays.
    bytesDone -= static_cast<int64_t>(received);
    // Too many bytes is a damaged file, not a storage problem.
    if (tooLong || sink.Overflowed()) error.clear();
    if (requested) error.clear();
  }
  return ok;
}

}  // namespace

bool FetchChecked(HttpClient& client, const std::string& url, const std::string& part, const PatchEntry& entry,
                  const std::atomic<bool>& stop, std::atomic<int64_t>& bytesDone, std::string& error) {
  FileSink sink(part, entry.gzip, SizeOf(entry));
  return FetchInto(sink, client, url, entry, stop, bytesDone, error);
}

bool FetchChecked(HttpClient& client, const std::string& url, std::vector<uint8_t>& content,
                  const PatchEntry& entry, const std::atomic<bool>& stop, std::atomic<int64_t>& bytesDone,
                  std::string& error) {
  FileSink sink(content, entry.gzip, SizeOf(entry));
  const bool ok = FetchInto(sink, client, url, entry, stop, bytesDone, error);
  // Swapping with a temporary gives the memory back; clear() would keep the capacity.
  if (!ok) std::vector<uint8_t>().swap(content);
  return ok;
}

bool FetchText(HttpClient& client, const std::string& url, const std::string& label, size_t limit,
               const std::atomic<bool>& stop, std::string& text, std::string& error) {
  text.clear();
  bool tooLong = false;
  auto append = [&](const uint8_t* data, size_t length) {
    // With limit 10 and 7 bytes held, a piece of 3 fits and one of 4 is refused.
    if (length > limit - text.size()) {
      tooLong = true;
      return false;
    }
    text.append(reinterpret_cast<const char*>(data), length);
    return true;
  };
  if (client.Get(url, append, stop, error)) return true;
  // A requested stop keeps the client's own error even when the limit was also hit.
  if (tooLong && !stop.load()) error = "the server's " + label + " is too large: not taken";
  text.clear();
  return false;
}

}  // namespace r6m
