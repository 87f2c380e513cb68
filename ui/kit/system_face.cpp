#include "ui/kit/system_face.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace r6m {

namespace {

namespace fs = std::filesystem;

// Font packages nest their files a few folders deep; deeper trees are not fonts.
constexpr int kMaxDepth = 4;

std::string Lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The first file (in name order, depth first) whose lower-case name is one of names.
bool FindIn(const fs::path& folder, const std::vector<std::string>& names, int depth,
            fs::path& found) {
  std::error_code ec;
  std::vector<fs::directory_entry> entries;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    entries.push_back(*it);
  }
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
  for (const fs::directory_entry& entry : entries) {
    const std::string name = Lower(entry.path().filename().string());
    if (std::find(names.begin(), names.end(), name) != names.end() && entry.is_regular_file(ec)) {
      found = entry.path();
      return true;
    }
    if (depth < kMaxDepth && entry.is_directory(ec) && !entry.is_symlink(ec) &&
        FindIn(entry.path(), names, depth + 1, found)) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<std::string>& SystemFontFolders() {
  // The last: where Debian's fonts-wine keeps its Tahoma, outside the font tree.
  static std::vector<std::string> folders = {"/usr/share/fonts/", "/usr/local/share/fonts/",
                                             "/usr/share/wine/fonts/"};
  return folders;
}

std::string SystemFontFile(const std::string& fileName) {
  if (fileName.empty()) return {};
  const std::vector<std::string> names = {Lower(fileName)};
  for (const std::string& folder : SystemFontFolders()) {
    fs::path file;
    if (FindIn(folder, names, 0, file)) return file.string();
  }
  return {};
}

std::vector<uint8_t> SystemFace(const char* assetPath) {
  if (!assetPath) return {};
  // The names the face's own vendor and Linux font packages give the file.
  std::vector<std::string> names;
  if (std::strcmp(assetPath, "fonts/tahoma.ttf") == 0) {
    names = {"tahoma.ttf"};
  } else if (std::strcmp(assetPath, "fonts/tahomabd.ttf") == 0) {
    names = {"tahoma bold.ttf", "tahomabd.ttf"};
  } else {
    return {};
  }
  for (const std::string& folder : SystemFontFolders()) {
    fs::path file;
    if (!FindIn(folder, names, 0, file)) continue;
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes;
    if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!bytes.empty()) return bytes;
  }
  return {};
}

}  // namespace r6m
