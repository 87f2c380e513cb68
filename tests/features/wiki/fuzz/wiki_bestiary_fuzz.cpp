// Fuzz entry of the bestiary's files: the input is the description,
// collection and monster files separated by NUL bytes. Any bytes load without
// a crash, every drop count is at least 1, the lists stay within what the
// bytes can make, and the map choices are distinct, named and in name order.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "features/wiki/wiki_bestiary.h"
#include "features/wiki/wiki_state.h"
#include "tests/support/fuzz_checks.h"
#include "ui/kit/text_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::string files[3];
  size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    const size_t end = i < 2 ? input.find('\0', at) : std::string::npos;
    files[i] = input.substr(std::min(at, input.size()), end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? input.size() : end + 1;
  }
  int reads = 0;
  r6app::WikiState s;
  const auto load = [&](const std::string& path) {
    ++reads;
    const std::string& file = path == "text/wiki/bestiary_desc.txt"          ? files[0]
                              : path == "text/wiki/bestiary_collections.txt" ? files[1]
                                                                             : files[2];
    return std::vector<uint8_t>(file.begin(), file.end());
  };
  const auto name = [](const std::string& key) {
    return key.size() % 2 ? r6m::DecodeUtf8(key) : r6m::DecodeUtf8(key + "!");
  };
  r6app::LoadBestiary(s, load, name);
  r6app::LoadBestiary(s, load, name);
  r6test::FuzzCheck(reads == 3, "each file read once");
  // A monster line needs at least 19 TABs.
  r6test::FuzzCheck(s.bestiaryMobs.size() * 19 <= files[2].size(), "monsters bounded by the bytes");
  std::set<std::string> keys;
  for (const r6app::BestiaryMob& m : s.bestiaryMobs) {
    r6test::FuzzCheck(m.places.size() * 3 <= files[2].size(), "places bounded by the bytes");
    for (const auto& d : m.drops) r6test::FuzzCheck(d.count >= 1, "a drop count of 1 or more");
    for (const auto& p : m.places) {
      if (p.mapKey.rfind("MAP_WL_", 0) != 0) keys.insert(p.mapKey);
    }
  }
  r6test::FuzzCheck(s.bestiaryMaps.size() == keys.size(), "one map choice a key");
  for (size_t i = 0; i < s.bestiaryMaps.size(); ++i) {
    r6test::FuzzCheck(keys.count(s.bestiaryMaps[i].first) == 1, "a choice of a place's key");
    r6test::FuzzCheck(i == 0 || !(s.bestiaryMaps[i].second < s.bestiaryMaps[i - 1].second),
                      "choices in name order");
  }
  return 0;
}
