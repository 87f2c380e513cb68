// The sources file: TAB-separated records by their first letter. Numbers
// read leniently but saturate, so no text overflows a field.
#include "features/wiki/wiki_sources.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "ui/kit/c_numbers.h"
#include "ui/kit/text_codec.h"

namespace r6app {

namespace {

// Parses the wiki's sources text into the maps of WikiSources and answers which items a monster
// drops. LoadWikiSources fetches the bytes once, ReadWikiSources cuts them into lines and fields,
// and ReadLine files each record under its first letter. Refine records may stand before or after
// the upgrade records they belong to, so ReadLine leaves placeholder pairs in the used-in lists
// and collects pairings, which RewriteUpgradeUses joins after the last line. The pieces passed
// around are views into the bytes, which must outlive the parse; the maps hold their own copies.
int32_t Int32Of(std::string_view text) { return r6m::ReadLeadingInt32(text); }
int64_t Int64Of(std::string_view text) { return r6m::ReadLeadingInteger(text); }
// Negative numbers read as 0, larger ones as the 32-bit limit.
uint32_t UnsignedOf(std::string_view text) {
  // The clamp runs in 64 bits ahead of the cast, which alone would wrap: 4294967297 would become 1
  // and name another item.
  return uint32_t(std::clamp<int64_t>(Int64Of(text), 0, std::numeric_limits<uint32_t>::max()));
}

// "-" is none (-1); text that is no number, NaN or infinite is 0; beyond
// the float range the largest float.
float ChanceOf(std::string_view text) {
  if (text == "-") return -1;
  double value = 0;
  // NaN has to be caught here, since a clamp lets it through. A value such as 1e300 is finite as a
  // double and goes on to be cut to the float range.
  if (r6m::ReadCDouble(std::string(text), value) == 0 || !std::isfinite(value)) return 0;
  return float(std::clamp<double>(value, -FLT_MAX, FLT_MAX));
}

// A zero or negative count becomes 1, which keeps the lower bound WikiSource states for its count.
int32_t CountOf(std::string_view text) { return std::max(Int32Of(text), 1); }

std::vector<std::string> TextList(std::string_view field) {
  std::vector<std::string> list;
  if (field.empty() || field == "-") return list;
  for (std::string_view piece : WikiSplit(field, ',')) list.emplace_back(piece);
  return list;
}

// "101:2,102,103:0" gives (101, 2) and (103, 1): the piece without a colon is skipped and the
// count 0 is raised to 1.
std::vector<WikiCount> CountList(std::string_view field) {
  std::vector<WikiCount> list;
  if (field.empty() || field == "-") return list;
  for (std::string_view piece : WikiSplit(field, ',')) {
    const size_t colon = piece.find(':');
    if (colon == std::string_view::npos) continue;
    list.emplace_back(UnsignedOf(piece.substr(0, colon)), CountOf(piece.substr(colon + 1)));
  }
  return list;
}

// The used-in reference of an upgrade recipe: its id negated, saturated.
int32_t UpgradeReference(int32_t id) {
  // Negated in 64 bits because the lowest int32 has no positive counterpart: -2147483648 gives
  // 2147483647, and 5 gives -5.
  return int32_t(std::clamp<int64_t>(-int64_t(id), std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max()));
}

// An unknown word returns false and leaves `kind` as it was.
bool KindOf(std::string_view word, char& kind) {
  static constexpr std::pair<std::string_view, char> kKinds[] = {
      {"mob", 'm'},    {"chest", 'c'},     {"common", 'o'}, {"cube", 'u'}, {"refine", 'r'},
      {"shop", 's'},   {"itemshop", 'i'}, {"fish", 'f'},    {"quest", 'q'}};
  for (const auto& [name, letter] : kKinds) {
    if (word == name) {
      kind = letter;
      return true;
    }
  }
  return false;
}

// What one refine record contributes: the upgrade's id and the item it is for, held back until the
// whole file is read.
struct Pairing {
  int32_t upgrade;
  uint32_t item;
};

// Each branch checks its field count before it touches a map, so a short record leaves no
// half-filled entry. A letter without a branch is ignored.
void ReadLine(const std::vector<std::string_view>& f, WikiSources& w,
              std::vector<Pairing>& pairings) {
  if (f.empty() || f[0].size() != 1) return;
  const char letter = f[0][0];
  const size_t n = f.size();
  if (letter == 'M') {
    if (n < 3) return;
    w.wikiMapNames[std::string(f[1])] = r6m::DecodeUtf8(std::string(f[2]));
  } else if (letter == 'N') {
    if (n < 6) return;
    WikiNpc& npc = w.wikiNpcs[UnsignedOf(f[1])];
    npc.level = Int32Of(f[2]);
    npc.rank = std::string(f[3]);
    npc.type = std::string(f[4]);
    npc.maps = TextList(f[5]);
  } else if (letter == 'R') {
    if (n < 8) return;
    const int32_t id = Int32Of(f[1]);
    WikiRecipe& r = w.wikiRecipes[id];
    r.npc = UnsignedOf(f[2]);
    r.chance = Int32Of(f[3]);
    r.cost = Int64Of(f[4]);
    // Only the first result is kept. Without one, a new recipe stays at product 0 and count 1.
    const std::vector<WikiCount> results = CountList(f[6]);
    if (!results.empty()) {
      r.resultVnum = results[0].first;
      r.resultCount = results[0].second;
    }
    r.materials = CountList(f[7]);
    // Comes after the result is set, because each material's entry stores the product next to the
    // recipe id.
    for (const WikiCount& m : r.materials) w.wikiUsedIn[m.first].emplace_back(r.resultVnum, id);
  } else if (letter == 'B') {
    if (n < 6) return;
    WikiSpawn& spawn = w.wikiSpawns[{std::string(f[1]), UnsignedOf(f[2])}];
    spawn.respawn = Int32Of(f[3]);
    spawn.times = f[4] == "-" ? std::string() : std::string(f[4]);
    spawn.detail = std::string(f[5]);
  } else if (letter == 'W') {
    if (n < 4) return;
    w.wikiArrivals[std::string(f[1])] = {Int32Of(f[2]), std::string(f[3])};
  } else if (letter == 'F') {
    if (n < 4) return;
    const int32_t id = Int32Of(f[1]);
    w.wikiUpgrades[id] = {Int64Of(f[2]), Int32Of(f[3])};
    // The materials are optional. An upgrade record names no product, so each pair gets 0 and the
    // negated id until the rewrite.
    if (n > 4) {
      for (const WikiCount& m : CountList(f[4])) {
        w.wikiUsedIn[m.first].emplace_back(0, UpgradeReference(id));
      }
    }
  } else if (letter == 'S') {
    if (n < 7) return;
    WikiSource source;
    if (!KindOf(f[2], source.kind)) return;
    const uint32_t item = UnsignedOf(f[1]);
    source.sourceId = UnsignedOf(f[3]);
    source.text = std::string(f[4]);
    source.name = source.kind == 'o' || source.kind == 'q' ? std::string(f[3]) : source.text;
    source.count = CountOf(f[5]);
    source.chance = ChanceOf(f[6]);
    if (source.kind == 'c') w.wikiChests[source.sourceId].emplace_back(item, source);
    if (source.kind == 'm') {
      w.wikiMobDrops[source.sourceId].push_back({item, source.count, source.chance});
    }
    // For a refine record the name equals the text, and its leading number is the upgrade's id.
    if (source.kind == 'r') pairings.push_back({Int32Of(source.name), item});
    // Moved last, since the lines above still read or copy `source`.
    w.wikiSources[item].push_back(std::move(source));
  }
}

// Each upgrade reference becomes one pair per item the refine lines pair
// with that upgrade, in file order; none drops it.
void RewriteUpgradeUses(WikiSources& w, const std::vector<Pairing>& pairings) {
  // With items 100 and 101 paired to upgrade 7, a material's (0, -7) becomes (100, -7) and (101,
  // -7).
  std::map<int32_t, std::vector<uint32_t>> items;
  for (const Pairing& p : pairings) items[p.upgrade].push_back(p.item);
  size_t budget = kMaxWikiUpgradeUses;
  for (auto& [material, uses] : w.wikiUsedIn) {
    std::vector<std::pair<uint32_t, int32_t>> rebuilt;
    rebuilt.reserve(uses.size());
    for (const auto& [product, reference] : uses) {
      if (reference >= 0) {
        rebuilt.emplace_back(product, reference);
        continue;
      }
      const auto found = items.find(
          int32_t(std::min<int64_t>(-int64_t(reference), std::numeric_limits<int32_t>::max())));
      if (found == items.end()) continue;
      for (uint32_t item : found->second) {
        // Leaves only the inner loop: once the shared budget is spent, upgrade pairs stop but
        // crafting pairs are still carried over.
        if (budget == 0) break;
        --budget;
        rebuilt.emplace_back(item, reference);
      }
    }
    uses = std::move(rebuilt);
  }
}

}  // namespace

std::vector<std::string_view> WikiSplit(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      break;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}


std::vector<std::string_view> WikiFileLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    // A last line without LF ends at the size; `start` then lies past it and the loop stops.
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
  }
  return lines;
}

void ReadWikiSources(std::string_view bytes, WikiSources& w) {
  std::vector<Pairing> pairings;
  for (const std::string_view line : WikiFileLines(bytes)) {
    // The shortest line passed on is a letter, a tab and one more byte; lines starting with '#'
    // are skipped.
    if (line.size() < 3 || line[0] == '#') continue;
    ReadLine(WikiSplit(line, '\t'), w, pairings);
  }
  RewriteUpgradeUses(w, pairings);
}

void LoadWikiSources(WikiSources& w, const r6m::AssetLoader& load) {
  if (w.wikiSourcesLoaded) return;
  // Set before the read, so a null loader also counts as loaded and is not tried again.
  w.wikiSourcesLoaded = true;
  if (!load) return;
  const std::vector<uint8_t> bytes = load("text/wiki/sources.txt");
  ReadWikiSources(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), w);
}

std::vector<uint32_t> WikiMobLoot(WikiSources& w, const r6m::AssetLoader& load, uint32_t vnum) {
  LoadWikiSources(w, load);
  std::vector<uint32_t> items;
  // Looked up with find, so asking for a monster without drops adds no empty entry.
  const auto found = w.wikiMobDrops.find(vnum);
  if (found == w.wikiMobDrops.end()) return items;
  for (const WikiMobDrop& drop : found->second) items.push_back(drop.itemVnum);
  return items;
}

}  // namespace r6app
