/*
 * Turns three text assets into the finder's tables and answers lookups on them. Two loaders fill
 * the NPC and spawn lists, while the monster-to-map table is read inside the lookup that needs it.
 * All state lives in the caller's FinderTables, whose flags limit each asset to one read. The
 * category and map queries only scan the NPC list, so it has to be loaded before them; until then
 * they find nothing.
 */
#include "ui/tables/finder_tables.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "ui/kit/c_numbers.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_strings.h"

namespace r6m {
namespace {

// A token stream over the asset's bytes.
struct Tokens {
  std::string_view s;
  size_t i = 0;

  static bool Blank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f';
  }
  void SkipBlanks() {
    while (i < s.size() && Blank(s[i])) ++i;
  }
  bool Text(std::string& out) {
    SkipBlanks();
    const size_t start = i;
    while (i < s.size() && !Blank(s[i])) ++i;
    out.assign(s.substr(start, i - start));
    return i > start;
  }
  // Sign and digits; what follows the digits is left for the next field.
  // Beyond [low, high] the field fails rather than wrapping.
  bool Number(int64_t low, int64_t high, int64_t& out) {
    // On failure `out` is left untouched, but the characters read so far stay consumed; the
    // parsers stop at that point and don't resume.
    SkipBlanks();
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    const size_t start = i;
    int64_t value = 0;
    bool over = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      // The check comes before the multiplication, so the value stays near ten times 2^40 at most
      // and cannot overflow 64 bits. Remaining digits are still consumed.
      if (value > (int64_t(1) << 40)) over = true;
      if (!over) value = value * 10 + (s[i] - '0');
      ++i;
    }
    if (i == start || over) return false;
    value = negative ? -value : value;
    if (value < low || value > high) return false;
    out = value;
    return true;
  }
  bool Int(int32_t& out) {
    int64_t v = 0;
    if (!Number(INT32_MIN, INT32_MAX, v)) return false;
    out = int32_t(v);
    return true;
  }
  bool Unsigned(uint32_t& out) {
    int64_t v = 0;
    if (!Number(0, UINT32_MAX, v)) return false;
    out = uint32_t(v);
    return true;
  }
};

// An unset reader gives empty text, which parses to an empty table.
std::string Bytes(const AssetLoader& read, const char* path) {
  if (!read) return {};
  const std::vector<uint8_t> bytes = read(path);
  return std::string(bytes.begin(), bytes.end());
}

char LowerAscii(char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch; }

}  // namespace

bool SameMapKey(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

void ParseFinderNpcs(const std::string& bytes, std::vector<FinderNpc>& out) {
  Tokens in{bytes};
  for (;;) {
    FinderNpc n;
    // The end of the text ends the loop here too, since no map token is left. A record cut short
    // is dropped, while those before it stay.
    if (!in.Text(n.map) || !in.Int(n.category) || !in.Unsigned(n.vnum) || !in.Int(n.x) ||
        !in.Int(n.y) || !in.Int(n.role)) {
      return;
    }
    // Event NPCs and the two far regions' maps are never offered.
    if (n.vnum == 20433 || n.vnum == 20503 || n.vnum == 20504) continue;
    // Skipped records never reach the table, so these two categories cannot come out of the
    // queries below, though FinderCategoryName has names for them.
    if (n.category == 6 || n.category == 7) continue;
    out.push_back(std::move(n));
  }
}

void ParseMapMobs(const std::string& bytes, std::vector<MapMob>& out) {
  Tokens in{bytes};
  for (;;) {
    MapMob m;
    if (!in.Text(m.map) || !in.Unsigned(m.vnum) || !in.Int(m.x) || !in.Int(m.y) ||
        !in.Int(m.radius) || !in.Int(m.group)) {
      return;
    }
    out.push_back(std::move(m));
  }
}

void ParseMobMaps(const std::string& bytes, std::map<uint32_t, std::vector<std::string>>& out) {
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    const std::string_view line(bytes.data() + start, end - start);
    start = end + 1;
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) continue;
    // strtoul's reading: a minus wraps as it does there.
    const int64_t lead = ReadLeadingInteger(line.substr(0, tab));
    // The list is created even if no entry follows, and a number repeated on a later line adds to
    // the same list. A lead of -1 lands under 4294967295.
    std::vector<std::string>& entries = out[uint32_t(uint64_t(lead))];
    std::string_view rest = line.substr(tab + 1);
    while (!rest.empty()) {
      const size_t comma = rest.find(',');
      const std::string_view piece = rest.substr(0, comma);
      // Empty pieces are dropped: "a,,b," gives a and b.
      if (!piece.empty()) entries.emplace_back(piece);
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
  }
}

void LoadFinder(FinderTables& t, const AssetLoader& read) {
  if (t.finderLoaded) return;
  t.finderLoaded = true;
  ParseFinderNpcs(Bytes(read, "text/npc_finder.txt"), t.finderNpcs);
}

void LoadMapMobs(FinderTables& t, const AssetLoader& read) {
  if (t.mapMobsLoaded) return;
  t.mapMobsLoaded = true;
  ParseMapMobs(Bytes(read, "text/map_mobs.txt"), t.mapMobs);
}

// Returns -1 also while the NPC list has not been loaded.
int32_t FinderCategoryOf(const FinderTables& t, const std::string& map) {
  for (const FinderNpc& n : t.finderNpcs) {
    if (SameMapKey(n.map, map)) return n.category;
  }
  return -1;
}

std::u32string FinderCategoryName(int32_t category) {
  static const char32_t* const kNames[] = {U"Reinos",     U"Regiones naturales",
                                           U"Ostrevand",  U"Valdrimor",
                                           U"Mazmorras",  U"Kestia",
                                           U"Mazmorras en Kestia"};
  // Categories count from 1 and the array from 0, so 1 gives the first name and 7 the last. The
  // dash is returned untranslated.
  if (category < 1 || category > 7) return U"-";
  return AppText(kNames[category - 1]);
}

std::vector<int32_t> FinderCategories(const FinderTables& t, const HasAtlasPicture& has) {
  std::vector<int32_t> out;
  for (const FinderNpc& n : t.finderNpcs) {
    // A category enters the list at its first map with a picture; until then each further record
    // gives it another chance. An unset `has` yields no categories.
    if (std::find(out.begin(), out.end(), n.category) != out.end()) continue;
    if (has && has(n.map)) out.push_back(n.category);
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> FinderMapsOf(const FinderTables& t, int32_t category,
                                      const HasAtlasPicture& has) {
  std::vector<std::string> out;
  for (const FinderNpc& n : t.finderNpcs) {
    if (n.category != category) continue;
    // Only the last accepted map is compared. Records a, a, b, a of one category give a, b, a,
    // while records of other categories in between don't break a run.
    if (!out.empty() && out.back() == n.map) continue;
    if (has && has(n.map)) out.push_back(n.map);
  }
  return out;
}

std::u32string MobWhere(FinderTables& t, const AssetLoader& read, GameStrings& strings,
                        uint32_t vnum) {
  if (!t.mobMapsLoaded) {
    t.mobMapsLoaded = true;
    ParseMobMaps(Bytes(read, "text/mob_maps.txt"), t.mobMaps);
  }
  const auto found = t.mobMaps.find(vnum);
  if (found == t.mobMaps.end()) return {};
  std::vector<std::u32string> names;
  // Each entry is copied because the mark is cut off below and the table must keep its raw form
  // for the next call.
  for (std::string entry : found->second) {
    // A closing "!" marks a dungeon and a leading "=" a literal name; other entries are
    // game-string keys. A key without a text shows as itself.
    const bool dungeon = !entry.empty() && entry.back() == '!';
    if (dungeon) entry.pop_back();
    std::u32string name;
    if (!entry.empty() && entry[0] == '=') {
      name = DecodeUtf8(entry.substr(1));
    } else if (!entry.empty()) {
      name = GameString(strings, entry, 0);
    }
    if (name.empty()) continue;
    if (dungeon) name += AppText(U" (mazmorra)");
    // Compared after the dungeon suffix is added, so a place and its dungeon of the same name
    // count as two.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  if (names.empty()) return {};
  std::u32string out = names[0];
  // Three names A, B and C give "A, B...".
  if (names.size() >= 2) out += U", " + names[1];
  if (names.size() >= 3) out += U"...";
  return out;
}

}  // namespace r6m
