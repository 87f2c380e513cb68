#pragma once
// The bestiary's three files for a test: set one by one, or unpacked from a
// Python model's case (a line with the three sizes, then the files), read
// through a counting asset reader with the game strings the models know.
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "features/wiki/wiki_bestiary.h"
#include "ui/kit/text_codec.h"

namespace r6test {

// Code points in hexadecimal joined by ".", "-" for none, as the models print them.
inline std::string U32Dump(const std::u32string& text) {
  if (text.empty()) return "-";
  std::string out;
  char digits[16];
  for (char32_t c : text) {
    std::snprintf(digits, sizeof digits, "%x", unsigned(c));
    if (!out.empty()) out += '.';
    out += digits;
  }
  return out;
}

struct BestiaryFiles {
  BestiaryFiles() = default;
  explicit BestiaryFiles(const std::string& packed) {
    std::istringstream in(packed);
    size_t sizes[3] = {0, 0, 0};
    in >> sizes[0] >> sizes[1] >> sizes[2];
    size_t at = packed.find('\n') + 1;
    std::string* files[3] = {&descriptions, &collections, &mobs};
    for (int i = 0; i < 3; ++i) {
      *files[i] = packed.substr(at, sizes[i]);
      at += sizes[i];
    }
  }
  // The game strings of the models' map keys; any other key is missing.
  static std::u32string MapString(const std::string& key) {
    if (key == "MAP_A1" || key == "MAP_C3") return U"Aldea";
    if (key == "MAP_B1") return U"";
    if (key == "forest") return U"Bosque";
    if (key == "cave") return U"Cueva \u00d1";
    return r6m::DecodeUtf8(key);
  }
  void Load(r6app::WikiState& s) {
    r6app::LoadBestiary(
        s,
        [this](const std::string& path) {
          ++reads;
          const std::string* file = path == "text/wiki/bestiary.txt"               ? &mobs
                                    : path == "text/wiki/bestiary_desc.txt"        ? &descriptions
                                    : path == "text/wiki/bestiary_collections.txt" ? &collections
                                                                                   : nullptr;
          return file ? std::vector<uint8_t>(file->begin(), file->end()) : std::vector<uint8_t>();
        },
        MapString);
  }
  std::string descriptions, collections, mobs;
  int reads = 0;
};

}  // namespace r6test
