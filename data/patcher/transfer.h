#pragma once
// One checked transfer of a manifest file into its ".part" file, shared by
// the data downloads and program self-update.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "base/http_client.h"
#include "data/patcher/manifest.h"

namespace r6m {

// Fetches `url` into `part` (inflating a gzip entry) and checks the result
// against `entry`: the request succeeded, the file closed cleanly, a gzip
// stream ended, size and SHA-256 match. Every received byte is added to
// `bytesDone` and taken back again on failure. On failure `error` holds the
// client's text, or is empty when the bytes arrived damaged (too many of them
// included: a body past the entry's size is refused as it streams).
bool FetchChecked(HttpClient& client, const std::string& url, const std::string& part, const PatchEntry& entry,
                  const std::atomic<bool>& stop, std::atomic<int64_t>& bytesDone, std::string& error);
// The same into memory: `content` holds the checked bytes on success.
bool FetchChecked(HttpClient& client, const std::string& url, std::vector<uint8_t>& content,
                  const PatchEntry& entry, const std::atomic<bool>& stop, std::atomic<int64_t>& bytesDone,
                  std::string& error);

// Fetches a small text whole into memory; past `limit` bytes it fails with
// "the server's <label> is too large: not taken".
bool FetchText(HttpClient& client, const std::string& url, const std::string& label, size_t limit,
               const std::atomic<bool>& stop, std::string& text, std::string& error);

}  // namespace r6m
