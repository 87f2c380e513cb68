// The bestiary's three files, read once. Numbers are read leniently but
// saturate, so no field of a downloaded file overflows a record.
#include "features/wiki/wiki_bestiary.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string_view>

#include "app/hud/window_context.h"
#include "features/wiki/wiki_sources.h"
#include "features/wiki/wiki_state.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/game_tables.h"

namespace r6app {

namespace {

// Turns three tab-separated text files into the bestiary members of the wiki state. LoadBestiary
// reads the descriptions and collection names first, then the monster rows, joining each monster
// to its description by number, and last derives the map choices from the places it found. RowsOf
// hands out views into the byte string, so the bytes stay in a named local while their rows are
// walked. MobOf indexes fields up to 19 without a check, so a row with fewer than 20 must be
// dropped before it gets there.
constexpr size_t kFewestMobFields = 20;

using Row = std::vector<std::string_view>;

// "-" and an empty field are an empty list.
std::vector<std::string_view> ListOf(std::string_view field, char separator) {
  if (field.empty() || field == "-") return {};
  return WikiSplit(field, separator);
}

// Lines at LF without the empty ones and those starting "#", one CR dropped,
// fields at TAB. The views point into `bytes`.
std::vector<Row> RowsOf(const std::string& bytes) {
  std::vector<Row> rows;
  for (std::string_view line : WikiSplit(bytes, '\n')) {
    // The empty test has to come before front(). A line holding just a CR passes it and is emptied
    // afterwards; its row is then too short for the field counts the loaders ask for.
    if (line.empty() || line.front() == '#') continue;
    if (line.back() == '\r') line.remove_suffix(1);
    rows.push_back(WikiSplit(line, '\t'));
  }
  return rows;
}

std::string Read(const r6m::AssetLoader& load, const std::string& path) {
  // An unset loader gives empty bytes, which come out of RowsOf as no rows, just like an empty
  // file.
  if (!load) return {};
  const std::vector<uint8_t> bytes = load(path);
  return std::string(bytes.begin(), bytes.end());
}

// Negative numbers read as 0, larger ones as the 32-bit limit.
uint32_t UnsignedOf(std::string_view text) {
  // The clamp works in 64 bits before the value is narrowed: 4294967300 becomes 4294967295 instead
  // of wrapping round to 4.
  return uint32_t(std::clamp<int64_t>(r6m::ReadLeadingInteger(text), 0,
                                      std::numeric_limits<uint32_t>::max()));
}

// Needs at least kFewestMobFields fields. Field 3 is not read.
BestiaryMob MobOf(const Row& f) {
  BestiaryMob m;
  m.vnum = UnsignedOf(f[0]);
  m.cardId = UnsignedOf(f[1]);
  m.level = r6m::ReadLeadingInt32(f[2]);
  m.boss = f[4] == "boss";
  // Assigning to a std::string copies the text, so the record outlives the bytes the views point
  // into.
  m.raceFlags = f[5];
  m.text6 = f[6];
  m.hp = r6m::ReadLeadingInteger(f[7]);
  m.damageMin = r6m::ReadLeadingInteger(f[8]);
  m.damageMax = r6m::ReadLeadingInteger(f[9]);
  m.defence = r6m::ReadLeadingInteger(f[10]);
  m.exp = r6m::ReadLeadingInteger(f[11]);
  m.goldMin = r6m::ReadLeadingInteger(f[12]);
  m.goldMax = r6m::ReadLeadingInteger(f[13]);
  m.text14 = f[14];
  m.text15 = f[15];
  m.groupAdvised = f[16] == "1";
  for (std::string_view piece : ListOf(f[17], ',')) {
    m.collections.push_back(r6m::ReadLeadingInt32(piece));
  }
  for (std::string_view piece : ListOf(f[18], ',')) {
    const std::vector<std::string_view> parts = ListOf(piece, ':');
    // A place is written key:region:number:name, and the record takes the name before the number.
    // A piece with fewer than four parts loses that place alone, not the monster.
    if (parts.size() < 4) continue;
    m.places.push_back({std::string(parts[0]), std::string(parts[1]), std::string(parts[3]),
                        r6m::ReadLeadingInt32(parts[2])});
  }
  for (std::string_view piece : ListOf(f[19], ',')) {
    const std::vector<std::string_view> parts = ListOf(piece, ':');
    if (parts.size() < 2) continue;
    // A count below 1 is raised, so "501:0" becomes one piece of 501.
    m.drops.push_back({UnsignedOf(parts[0]), std::max(r6m::ReadLeadingInt32(parts[1]), 1)});
  }
  return m;
}

// Every map key the places name once, but the world maps, with its display
// name; in name order.
std::vector<std::pair<std::string, std::u32string>> MapsOf(const std::vector<BestiaryMob>& mobs,
                                                           const MapKeyName& gameString) {
  std::map<std::string, std::u32string> named;
  for (const BestiaryMob& m : mobs) {
    for (const BestiaryMob::Place& p : m.places) {
      // The first place with a given key settles the map's name. The rfind at position 0 is a
      // prefix test.
      if (named.count(p.mapKey) || p.mapKey.rfind("MAP_WL_", 0) == 0) continue;
      std::u32string name = gameString ? gameString(p.mapKey) : std::u32string();
      // A lookup that returns the key itself counts as no name, so the file's own fallback is
      // used.
      if (name.empty() || name == r6m::DecodeUtf8(p.mapKey)) name = r6m::DecodeUtf8(p.fallbackName);
      named.emplace(p.mapKey, std::move(name));
    }
  }
  std::vector<std::pair<std::string, std::u32string>> maps(named.begin(), named.end());
  // The pairs arrive in key order, and the stable sort keeps that order among maps of the same
  // name.
  std::stable_sort(maps.begin(), maps.end(),
                   [](const auto& a, const auto& b) { return a.second < b.second; });
  return maps;
}

}  // namespace

void LoadBestiary(WikiState& s, const r6m::AssetLoader& load, const MapKeyName& gameString) {
  if (s.bestiaryLoaded) return;
  // Set before anything is read, so missing files are not tried again on later calls.
  s.bestiaryLoaded = true;

  std::map<uint32_t, std::u32string> descriptions;
  const std::string descBytes = Read(load, "text/wiki/bestiary_desc.txt");
  for (const Row& f : RowsOf(descBytes)) {
    // When a number is repeated, the last description wins.
    if (f.size() >= 2) descriptions[UnsignedOf(f[0])] = r6m::DecodeUtf8(std::string(f[1]));
  }
  const std::string collectionBytes = Read(load, "text/wiki/bestiary_collections.txt");
  for (const Row& f : RowsOf(collectionBytes)) {
    if (f.size() >= 2) {
      s.bestiaryCollections[r6m::ReadLeadingInt32(f[0])] = r6m::DecodeUtf8(std::string(f[1]));
    }
  }
  const std::string mobBytes = Read(load, "text/wiki/bestiary.txt");
  for (const Row& f : RowsOf(mobBytes)) {
    if (f.size() < kFewestMobFields) continue;
    BestiaryMob m = MobOf(f);
    const auto it = descriptions.find(m.vnum);
    if (it != descriptions.end()) m.description = it->second;
    s.bestiaryMobs.push_back(std::move(m));
  }
  s.bestiaryMaps = MapsOf(s.bestiaryMobs, gameString);
}

void LoadBestiary(WikiState& s, const r6m::WindowContext& c) {
  // Tested here as well, which spares copying the loader on calls after the first.
  if (s.bestiaryLoaded) return;
  LoadBestiary(s, c.tables ? c.tables->load : r6m::AssetLoader(),
               [&c](const std::string& key) { return r6m::GameString(c, key, 0); });
}

void BestiaryLevels(WikiState& s, const r6m::WindowContext& c, std::map<uint32_t, int32_t>& levels) {
  LoadBestiary(s, c);
  // Entries already in `levels` stay. If two monsters share a number, the later one's level is
  // kept.
  for (const BestiaryMob& mob : s.bestiaryMobs) levels[mob.vnum] = mob.level;
}

}  // namespace r6app
