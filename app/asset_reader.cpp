/*
 * Looks up a data file by relative name and returns its bytes, with an empty result standing for
 * not found. ReadAsset refuses names that climb out of the data folders, then tries the translated
 * copy under locale/ and after that the plain name. Each attempt is one Search, which goes from
 * the download folder to the update pack to the packed data, so a downloaded copy hides a packed
 * one.
 */
#include "app/asset_reader.h"

#include "app/local_file.h"
#include "app/platform.h"
#include "data/download_root.h"
#include "data/update_pack.h"

namespace r6app {

std::string gAssetLanguage;

namespace {

// Names can come from servers (music tracks) and downloads; none may walk out
// of the folder it is joined to.
bool SafeAssetPath(const std::string& path) {
  if (path.empty() || path[0] == '/' || path.find('\0') != std::string::npos) return false;
  // Whole components are compared, so "a..b" passes while "bgm/../x" fails at its second
  // component; a backslash separates too.
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find_first_of("/\\", start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

bool EndsWithPng(const std::string& path) {
  return path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0;
}

// One pass through the download folder, the update pack and the packed data.
std::vector<uint8_t> Search(r6m::Platform* platform, const std::string& path) {
  const bool png = EndsWithPng(path);
  // At each source an image is tried as .ktx before .png: "ui/a.png" looks for "ui/a.ktx" first.
  const std::string ktx = png ? path.substr(0, path.size() - 4) + ".ktx" : std::string();
  const std::string& root = r6m::DownloadRoot();
  if (!root.empty()) {
    std::vector<uint8_t> bytes;
    if (png && ReadFile(root + "/" + ktx, bytes)) return bytes;
    bytes.clear();
    if (ReadFile(root + "/" + path, bytes)) return bytes;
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
  if (!SafeAssetPath(path)) return {};
  const std::string language = gAssetLanguage;
  // Empty and "es" both mean the untranslated data; a path already under locale/ is not prefixed
  // again.
  if (!language.empty() && language != "es" && path.compare(0, 7, "locale/") != 0) {
    std::vector<uint8_t> translated = Search(platform, "locale/" + language + "/" + path);
    if (!translated.empty()) return translated;
  }
  return Search(platform, path);
}

}  // namespace r6app
