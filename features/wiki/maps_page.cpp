// The wiki's maps page, rebuilt every frame: the list of maps grouped by
// level with the dungeons last, or one map's page with its description,
// facts, level bands and the cards of the creatures that show.
#include <algorithm>
#include <string_view>

#include "app/files/asset_reader.h"
#include "app/hud/window_context.h"
#include "features/wiki/wiki_maps.h"
#include "features/wiki/wiki_sources.h"
#include "features/wiki/wiki_state.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/game_tables.h"

namespace r6app {

namespace {

// Fills the view record for the maps page from the built map list, the creature records and the
// row counts the last drawing left in the buttons record. FillWikiAtlas prepares the data, starts
// the trail and then hands over to FillPage for a chosen map or to FillList otherwise. Both share
// v.scroll, which counts list rows in one and creature cards in the other, and both clamp it
// before using it. Map descriptions are kept between frames and read again when the asset language
// changes.
constexpr const char32_t* kRanges[] = {U"Nivel 1\u201330", U"Nivel 31\u201360",
                                       U"Nivel 61\u201390", U"Nivel 91\u2013120",
                                       U"Nivel 120+"};
// These cap what is handed to the view in one frame, counted from the scroll position. The full
// totals still go out in mapRowCount, monsterCount and bossCount.
constexpr size_t kShownMapRows = 14;
constexpr size_t kShownMonsters = 10;
constexpr size_t kShownBosses = 6;


// One creature's record; a number without one reads as an ordinary level 0.
const WikiNpc& NpcOf(const WikiSources& w, uint32_t vnum) {
  // Static, so the reference returned for a missing vnum outlives the call.
  static const WikiNpc kNone;
  const auto it = w.wikiNpcs.find(vnum);
  return it == w.wikiNpcs.end() ? kNone : it->second;
}

// Saturates at INT32_MAX, so a huge size cannot turn negative when narrowed.
int32_t Count(size_t n) { return int32_t(std::min<size_t>(n, INT32_MAX)); }

void FillList(WikiState& s, const r6m::WindowContext& c) {
  WikiView& v = s.view;
  v.detailShown = false;
  v.map = WikiView::AtlasPage{};
  // The whole list is counted, but only the rows handed to the view are made.
  std::vector<int32_t> groups[6];
  for (size_t i = 0; i < s.wikiMaps.size(); ++i) {
    const WikiMap& m = s.wikiMaps[i];
    // A dungeon goes to group 5 whatever its level. The map's index is stored, not the map,
    // because it later becomes the id of the choice.
    groups[m.dungeon ? 5 : WikiLevelGroup(m.typicalLevel)].push_back(Count(i));
  }
  size_t total = 0;
  // A group takes one header row plus one row per two maps, rounded up: 5 maps give 1 + 3 = 4
  // rows, an empty group none. The walk below must number rows the same way, or the scroll limit
  // would not match the list.
  for (const auto& g : groups) total += g.empty() ? 0 : 1 + (g.size() + 1) / 2;
  v.mapRowCount = Count(total);
  const int32_t fit = std::max(1, s.buttons.mapListRows);
  // The last position still fills the window: 20 rows with 6 fitting stop at 14.
  v.scroll = v.scroll < 0 ? 0 : std::min(v.scroll, std::max(0, v.mapRowCount - fit));
  const size_t first = size_t(v.scroll), end = first + kShownMapRows;
  v.mapRows.clear();
  const std::u32string levels = r6m::Tr(c, U"Nv ");
  size_t row = 0;
  for (int32_t g = 0; g <= 5 && row < end; ++g) {
    const std::vector<int32_t>& maps = groups[g];
    if (maps.empty()) continue;
    // The row number advances even for rows that are skipped. With scroll 3 and a first group of 5
    // maps, the header is row 0, two pairs are rows 1 and 2, and the third pair, row 3, is the
    // first one built.
    if (row++ >= first) {
      WikiView::AtlasRow& header = v.mapRows.emplace_back();
      // kRanges has only five entries, so group 5 must be caught before the table is indexed.
      header.title = r6m::Tr(c, g == 5 ? U"Mazmorras" : kRanges[g]);
      header.note = U"· " + r6m::NumberText(int64_t(maps.size())) +
                    r6m::Tr(c, maps.size() == 1 ? U" mapa" : U" mapas");
    }
    for (size_t i = 0; i < maps.size() && row < end; i += 2) {
      if (row++ < first) continue;
      WikiView::AtlasRow& pair = v.mapRows.emplace_back();
      // The last row of an odd group holds a single choice.
      for (size_t k = i; k < std::min(i + 2, maps.size()); ++k) {
        const WikiMap& m = s.wikiMaps[size_t(maps[k])];
        pair.choices.push_back({m.name, levels + WikiLevelRange(m.minLevel, m.maxLevel), maps[k], m.dungeon});
      }
    }
  }
}

void ReadDescriptionsOnce(WikiState& s, const r6m::WindowContext& c) {
  if (s.mapDescriptionsRead && s.mapDescriptionsLanguage == gAssetLanguage) return;
  // Marked as read before the file is requested, so a missing loader or an empty file is not tried
  // again on every frame.
  s.mapDescriptionsLanguage = gAssetLanguage;
  s.mapDescriptionsRead = true;
  s.mapDescriptions.clear();
  if (!c.tables || !c.tables->load) return;
  const std::vector<uint8_t> file = c.tables->load("text/wiki/map_desc.txt");
  ReadMapDescriptions(std::string(file.begin(), file.end()), s.mapDescriptions);
}

// The first of the map's keys with an arrival entry decides; without one the text is empty and no
// chip is made. Level 30 by "sea" gives "Llegar: Teletransportador, por mar · nv 30+" before
// translation.
std::u32string ArrivalText(const WikiSources& w, const r6m::WindowContext& c, const WikiMap& m) {
  for (const std::string& key : m.keys) {
    const auto it = w.wikiArrivals.find(WithoutDungeonMark(key));
    if (it == w.wikiArrivals.end()) continue;
    const auto& [level, way] = it->second;
    std::u32string text = r6m::Tr(c, U"Llegar: Teletransportador");
    if (way == "sea") text += r6m::Tr(c, U", por mar");
    if (way == "item") text += r6m::Tr(c, U" (con objeto)");
    if (level >= 1) text += r6m::Tr(c, U" · nv ") + r6m::NumberText(level) + U"+";
    return text;
  }
  return {};
}

void FillPage(WikiState& s, const r6m::WindowContext& c, const WikiInputs& in) {
  WikiView& v = s.view;
  const WikiSources& w = s.sources;
  // Relies on FillWikiAtlas having checked that the index is in range.
  const WikiMap& m = s.wikiMaps[size_t(s.wikiMapIndex)];
  v.trail.push_back(m.dungeon ? r6m::Tr(c, U"Mazmorras")
                              : r6m::Tr(c, kRanges[WikiLevelGroup(m.typicalLevel)]));
  v.trail.push_back(m.name);
  // The lists below are only appended to, so without this reset chips, bands and cards would pile
  // up frame after frame.
  v.map = WikiView::AtlasPage{};
  WikiView::AtlasPage& page = v.map;
  page.name = m.name;

  ReadDescriptionsOnce(s, c);
  for (const std::string& key : m.keys) {
    const auto it = s.mapDescriptions.find(WithoutDungeonMark(key));
    if (it == s.mapDescriptions.end()) continue;
    page.description = it->second;
    break;
  }

  // Kinds and decades once per creature, in the map's creature order.
  std::vector<int32_t> kinds, decades;
  // Both lists run parallel to m.creatures: index i is the same creature in all three, which the
  // loops below depend on.
  kinds.reserve(m.creatures.size());
  decades.reserve(m.creatures.size());
  int64_t counts[3] = {0, 0, 0};
  for (uint32_t vnum : m.creatures) {
    const WikiNpc& npc = NpcOf(w, vnum);
    kinds.push_back(WikiCreatureKind(npc));
    decades.push_back(npc.level / 10);
    // The kind is used as an index, so it must be 0 (monster), 1 (boss) or 2 (stone).
    ++counts[kinds.back()];
  }

  page.chips.push_back(r6m::Tr(c, U"Nivel ") + WikiLevelRange(m.minLevel, m.maxLevel));
  page.chips.push_back(r6m::NumberText(counts[0]) + r6m::Tr(c, counts[0] == 1 ? U" monstruo" : U" monstruos"));
  if (counts[1] > 0) {
    page.chips.push_back(r6m::NumberText(counts[1]) + r6m::Tr(c, counts[1] == 1 ? U" jefe" : U" jefes"));
  }
  if (counts[2] > 0) page.chips.push_back(r6m::NumberText(counts[2]) + r6m::Tr(c, U" Sarnu"));
  if (m.dungeon) page.chips.push_back(r6m::Tr(c, U"Mazmorra"));
  if (std::u32string arrival = ArrivalText(w, c, m); !arrival.empty()) {
    page.chips.push_back(std::move(arrival));
  }

  // Levels 12, 18 and 25 give decades 1, 1, 2 and so the distinct values 1 and 2.
  std::vector<int32_t> distinct = decades;
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  page.ranges.push_back(r6m::Tr(c, U"Todos"));
  if (distinct.size() >= 2 && distinct.size() <= 4) {
    for (int32_t decade : distinct) {
      // The label shows the levels really present: creatures of 12 and 18 give 12–18, not 10–19.
      int32_t lo = 999, hi = 0;
      for (size_t i = 0; i < m.creatures.size(); ++i) {
        if (decades[i] != decade) continue;
        const int32_t level = NpcOf(w, m.creatures[i]).level;
        lo = std::min(lo, level);
        hi = std::max(hi, level);
      }
      page.ranges.push_back(r6m::Tr(c, U"Nv ") + WikiLevelRange(lo, hi));
    }
  }
  s.wikiMapBand = std::clamp(s.wikiMapBand, 0, Count(page.ranges.size()) - 1);
  page.range = s.wikiMapBand;

  std::vector<uint32_t> monsters, stones, bosses;
  const bool narrowed = page.range > 0 && size_t(page.range) <= distinct.size();
  for (size_t i = 0; i < m.creatures.size(); ++i) {
    // Tab 0 is unfiltered, so tab n stands for distinct[n - 1].
    if (narrowed && decades[i] != distinct[size_t(page.range) - 1]) continue;
    (kinds[i] == 0 ? monsters : kinds[i] == 1 ? bosses : stones).push_back(m.creatures[i]);
  }
  // Stones share the boss list and its count, placed after the bosses.
  bosses.insert(bosses.end(), stones.begin(), stones.end());
  page.monsterCount = Count(monsters.size());
  page.bossCount = Count(bosses.size());

  // One scroll moves both lists, and each stops at its own end. With 12 monsters in 5 rows and 4
  // bosses in 3, the limits are 7 and 1: at scroll 7 the monsters start at 7 while the bosses stay
  // at 1.
  const int32_t lastM = std::max(0, page.monsterCount - std::max(1, s.buttons.mobRows));
  const int32_t lastB = std::max(0, page.bossCount - std::max(1, s.buttons.bossRows));
  v.scroll = v.scroll < 0 ? 0 : std::min(v.scroll, std::max(lastM, lastB));
  for (size_t i = size_t(std::min(v.scroll, lastM));
       i < monsters.size() && page.monsters.size() < kShownMonsters; ++i) {
    page.monsters.push_back(AtlasMobOf(s, c, in, monsters[i], 3));
  }
  for (size_t i = size_t(std::min(v.scroll, lastB));
       i < bosses.size() && page.bosses.size() < kShownBosses; ++i) {
    page.bosses.push_back(AtlasMobOf(s, c, in, bosses[i], 2));
    page.bosses.back().note = SpawnTextOf(s, c, m, bosses[i]);
  }
}

}  // namespace

// The result indexes kRanges, so the limits must agree with its labels: 30 gives 0, 31 gives 1,
// 120 gives 3 and 121 gives 4.
int32_t WikiLevelGroup(int32_t typicalLevel) {
  if (typicalLevel < 31) return 0;
  if (typicalLevel < 61) return 1;
  if (typicalLevel < 91) return 2;
  return typicalLevel < 121 ? 3 : 4;
}

std::u32string WikiLevelRange(int32_t a, int32_t b) {
  if (a == b) return r6m::NumberText(a);
  return r6m::NumberText(a) + U"\u2013" + r6m::NumberText(b);
}

// Each entry is a key, a tab and UTF-8 text. Only the first tab splits, so later ones stay in the
// text. Lines without a tab are skipped, a repeated key keeps its last text, and `out` is added
// to, not cleared.
void ReadMapDescriptions(const std::string& bytes, std::map<std::string, std::u32string>& out) {
  for (std::string_view line : WikiFileLines(bytes)) {
    if (line.empty() || line.front() == '#') continue;
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) continue;
    out[std::string(line.substr(0, tab))] = r6m::DecodeUtf8(std::string(line.substr(tab + 1)));
  }
}

void FillWikiAtlas(WikiState& s, const r6m::WindowContext& c, const WikiInputs& in) {
  WikiView& v = s.view;
  BuildWikiMaps(s, c);
  LoadBestiary(s, c);
  v.trail.clear();
  v.trail.push_back(v.tabTitles.empty() ? r6m::Tr(c, U"Inicio") : v.tabTitles.front());
  v.trail.push_back(v.page >= 0 && size_t(v.page) < v.tabTitles.size() ? v.tabTitles[size_t(v.page)]
                                                                        : r6m::Tr(c, U"Mapas"));
  // An index that no longer fits the list falls back to FillList, which also clears detailShown.
  if (v.detailShown && s.wikiMapIndex >= 0 && size_t(s.wikiMapIndex) < s.wikiMaps.size()) {
    FillPage(s, c, in);
  } else {
    FillList(s, c);
  }
}

}  // namespace r6app
