/*
 * Fills a table of body radii from a text asset once and looks up the radius of a character or its
 * mount.
 */
#include "app/world/body_radius.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "app/files/asset_reader.h"
#include "net/world_records.h"

namespace r6app {
namespace {

constexpr int64_t kRead = -1;

bool WholeNumber(const std::string& word, int64_t& out) {
  const char* begin = word.data();
  const char* end = begin + word.size();
  // from_chars takes no leading plus, so it is stepped over here.
  if (begin != end && *begin == '+') ++begin;
  const auto [stop, error] = std::from_chars(begin, end, out);
  // The whole word must be used up: "12a" is refused, not read as 12.
  return error == std::errc() && stop == end && begin != end;
}

bool Radius(const std::string& word, float& out) {
  char* stop = nullptr;
  out = std::strtof(word.c_str(), &stop);
  return stop != word.c_str() && *stop == '\0' && std::isfinite(out);
}

}  // namespace

void ReadBodies(const std::string& text, BodyTable& table) {
  std::istringstream in(text);
  std::string number, radius;
  while (in >> number >> radius) {
    int64_t key = 0;
    float value = 0;
    // Pairs read before the bad one stay: "101 50 102 x 103 40" keeps only 101.
    if (!WholeNumber(number, key) || !Radius(radius, value)) return;
    table[key] = value;
  }
}

void LoadBodies(BodyTable& table, r6m::Platform* platform) {
  if (table.count(kRead)) return;
  const std::vector<uint8_t> bytes = ReadAsset(platform, "text/bodies.txt");
  ReadBodies(std::string(bytes.begin(), bytes.end()), table);
  // Set after the parse and whatever it found, so an empty result is not read again either.
  table[kRead] = 0;
}

float BodyRadius(const BodyTable& table, const r6net::Entity& entity) {
  // A mount without an entry gives 0; the rider's race is not tried in its place.
  const int64_t key = entity.mount != 0 ? int64_t(entity.mount) : int64_t(entity.race);
  const auto it = table.find(key);
  return it != table.end() ? it->second : 0.0f;
}

}  // namespace r6app
