/*
 * Looks an asset up as a translated copy first, then under its plain path. Each lookup tries the
 * download folder, the update pack and the packed data in that order, and the first hit ends it.
 * An empty result counts as not found, so an empty translated copy falls back to the plain path.
 */
#include "app/files/asset_reader.h"

#include "base/local_file.h"
#include "base/platform.h"
#include "data/download_root.h"
#include "data/update_pack.h"

namespace r6app {

std::string gAssetLanguage;

namespace {

bool EndsWithPng(const std::string& path) {
  // Longer than four characters: a bare ".png" has no name to swap.
  return path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0;
}

// One pass through the download folder, the update pack and the packed data.
std::vector<uint8_t> Search(r6m::Platform* platform, const std::string& path) {
  const bool png = EndsWithPng(path);
  const std::string ktx = png ? path.substr(0, path.size() - 4) + ".ktx" : std::string();
  const std::string& root = r6m::DownloadRoot();
  if (!root.empty()) {
    std::vector<uint8_t> bytes;
    if (png && r6m::ReadFile(root + "/" + ktx, bytes)) return bytes;
    bytes.clear();
    if (r6m::ReadFile(root + "/" + path, bytes)) return bytes;
    // The pack is consulted only when a download root is set.
    r6m::UpdatePack& pack = r6m::Updates();
    if (pack.IsOpen()) {
      bytes.clear();
      if (png && pack.Read(ktx, bytes)) return bytes;
      bytes.clear();
      if (pack.Read(path, bytes)) return bytes;
    }
  }
  if (!platform) return {};
  if (png) {
    std::vector<uint8_t> bytes = platform->ReadPacked(ktx);
    if (!bytes.empty()) return bytes;
  }
  return platform->ReadPacked(path);
}

}  // namespace

std::vector<uint8_t> ReadAsset(r6m::Platform* platform, const std::string& path) {
  // Names can come from servers (music tracks): none may walk out of a folder.
  if (path.empty() || !r6m::PathStaysInside(path)) return {};
  const std::string language = gAssetLanguage;
  // A path already under "locale/" is not prefixed a second time.
  if (!language.empty() && language != "es" && path.compare(0, 7, "locale/") != 0) {
    std::vector<uint8_t> translated = Search(platform, "locale/" + language + "/" + path);
    if (!translated.empty()) return translated;
  }
  return Search(platform, path);
}

}  // namespace r6app
