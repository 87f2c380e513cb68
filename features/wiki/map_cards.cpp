// The creature cards of a map page: picture, name, level, kind, bestiary
// link, best drops by item kind and chance, and a boss's respawn and region.
#include <algorithm>
#include <map>
#include <set>
#include <string_view>

#include "app/hud/window_context.h"
#include "features/wiki/wiki_maps.h"
#include "features/wiki/wiki_sheet.h"
#include "features/wiki/wiki_sources.h"
#include "features/wiki/wiki_state.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/game_tables.h"

namespace r6app {

namespace {


const std::map<std::string, std::u32string>& RegionWords() {
  static const std::map<std::string, std::u32string> words = {
      {"north-west", U"noroeste"},    {"north-centre", U"norte"},  {"north-east", U"noreste"},
      {"centre-west", U"oeste"},      {"centre-centre", U"centro"}, {"centre-east", U"este"},
      {"south-west", U"suroeste"},    {"south-centre", U"sur"},    {"south-east", U"sureste"},
      {"everywhere", U"todo el mapa"},
  };
  return words;
}

}  // namespace

std::u32string ChanceText(double chance) {
  // A negative chance shows a dash; zero goes on and is shown as a number.
  if (chance < 0) return U"\u2014";
  // Below one percent two decimals show, and never less than 0,01.
  return ChanceNumber(chance > 0 && chance < 1 ? std::max(chance, 0.01) : chance) + U" %";
}

// The result is a sort rank for AtlasMobOf, lowest first: 0 gear, 1 goods, 2 other known items, 3
// items without table data.
int32_t DropKindOf(const r6m::WindowContext& c, uint32_t itemVnum) {
  static const std::set<std::string, std::less<>> gear = {
      "ITEM_WEAPON", "ITEM_ARMOR", "ITEM_SKILLBOOK", "ITEM_SARNU", "ITEM_BELT", "ITEM_DS"};
  static const std::set<std::string, std::less<>> goods = {
      "ITEM_MATERIAL", "ITEM_GIFTBOX", "ITEM_UNIQUE", "ITEM_QUEST", "ITEM_SPECIAL"};
  const r6m::ItemInfo* info = c.tables ? r6m::FindItemInfo(*c.tables, itemVnum) : nullptr;
  if (!info) return 3;
  if (gear.count(info->type)) return 0;
  return goods.count(info->type) ? 1 : 2;
}

WikiView::AtlasMob AtlasMobOf(const WikiState& s, const r6m::WindowContext& c,
                              const WikiInputs& in, uint32_t vnum, uint32_t maxDrops) {
  const WikiSources& w = s.sources;
  WikiView::AtlasMob card;
  // Stands in for a creature without an entry, so the card is still filled, from default values.
  static const WikiNpc kNone;
  const auto npcAt = w.wikiNpcs.find(vnum);
  const WikiNpc& npc = npcAt == w.wikiNpcs.end() ? kNone : npcAt->second;
  static constexpr const char* kIcons[] = {"ui/wiki/icons/beast_norm", "ui/wiki/icons/boss",
                                            "ui/wiki/icons/c_dungeon"};
  card.kind = WikiCreatureKind(npc);
  // The kind doubles as the index into the three icons, so it must stay within 0 to 2.
  card.icon = kIcons[card.kind];
  card.name = in.mobName ? in.mobName(vnum) : std::u32string();
  card.level = npc.level;
  // Searched from the back, so the last of several entries with this vnum gives the index.
  for (size_t i = s.bestiaryMobs.size(); i-- > 0;) {
    if (s.bestiaryMobs[i].vnum != vnum) continue;
    card.index = int32_t(std::min<size_t>(i, INT32_MAX));
    break;
  }

  const auto dropsAt = w.wikiMobDrops.find(vnum);
  if (dropsAt == w.wikiMobDrops.end() || maxDrops == 0) return card;
  struct Ranked {
    int32_t kind;
    // Points into the wikiMobDrops entry, which must not change while the ranking is in use.
    const WikiMobDrop* drop;
  };
  std::vector<Ranked> ranked;
  ranked.reserve(dropsAt->second.size());
  for (const WikiMobDrop& d : dropsAt->second) ranked.push_back({DropKindOf(c, d.itemVnum), &d});
  // Kind outranks chance: a weapon at 1 percent comes before a material at 50. Equal pairs keep
  // their source order.
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    return a.kind != b.kind ? a.kind < b.kind : a.drop->chance > b.drop->chance;
  });
  for (const Ranked& r : ranked) {
    if (card.drops.size() >= maxDrops) break;
    const WikiMobDrop& d = *r.drop;
    // Repeats of an item share its kind, so the first one met has the highest chance and later
    // ones are skipped. They do not count towards maxDrops.
    const bool shown = std::any_of(card.drops.begin(), card.drops.end(), [&](const WikiView::Drop& x) {
      return uint32_t(x.vnum) == d.itemVnum;
    });
    if (shown) continue;
    WikiView::Drop line;
    const r6m::ItemInfo* info = c.tables ? r6m::FindItemInfo(*c.tables, d.itemVnum) : nullptr;
    if (info) line.icon = info->icon;
    line.name = in.itemName ? in.itemName(d.itemVnum) : std::u32string();
    line.vnum = int32_t(d.itemVnum);
    line.count = d.count;
    // A count of 3 puts a multiplication sign and 3 before the chance; a count below 2 shows the
    // chance alone.
    line.chance = d.count >= 2 ? U"\u00d7" + r6m::NumberText(d.count) + U" · " + ChanceText(d.chance)
                               : ChanceText(d.chance);
    card.drops.push_back(std::move(line));
  }
  return card;
}

std::u32string SpawnTextOf(const WikiState& s, const r6m::WindowContext& c, const WikiMap& map,
                           uint32_t vnum) {
  const WikiSpawn* spawn = nullptr;
  // Keys are tried in order and the first with a spawn entry wins; later ones are not merged in.
  for (const std::string& key : map.keys) {
    const auto it = s.sources.wikiSpawns.find({WithoutDungeonMark(key), vnum});
    if (it == s.sources.wikiSpawns.end()) continue;
    spawn = &it->second;
    break;
  }
  if (!spawn) return {};
  const auto Tr = [&c](const char32_t* text) { return r6m::Tr(c, text); };
  // 64 bits: the rounding terms must not wrap a respawn near the int limit.
  const int64_t t = spawn->respawn;
  std::u32string text;
  // A zero or negative respawn matches no branch and adds no interval.
  if (t >= 1 && t <= 59) {
    text = Tr(U"Cada ") + r6m::NumberText(t) + Tr(U" s");
  } else if (t >= 60 && t <= 3599) {
    // Rounds to the nearest minute: 89 seconds gives 1, 90 gives 2.
    text = Tr(U"Cada ") + r6m::NumberText((t + 30) / 60) + Tr(U" min");
  } else if (t >= 3600 && t <= 86399) {
    // Hours are cut and the rest is rounded to minutes, so 5400 seconds reads 1 h 30 min; a rest
    // under 30 seconds is left out.
    text = Tr(U"Cada ") + r6m::NumberText(t / 3600) + Tr(U" h");
    if (t % 3600 >= 30) text += U" " + r6m::NumberText((t % 3600 + 30) / 60) + Tr(U" min");
  } else if (t >= 86400 && t <= 129599) {
    text = Tr(U"Cada día");
  } else if (t >= 129600) {
    // Rounding gives at least 2 here, as 129600 plus 43200 is exactly two days, so the plural
    // fits; the branch above covers what would round to one.
    text = Tr(U"Cada ") + r6m::NumberText((t + 43200) / 86400) + Tr(U" días");
  }
  if (!spawn->times.empty()) {
    // Capitalised only when the times open the text.
    text += Tr(text.empty() ? U"A las " : U" a las ");
    text += r6m::DecodeUtf8(spawn->times);
  }
  const auto& words = RegionWords();
  // A detail missing from the table adds nothing.
  if (const auto it = words.find(spawn->detail); it != words.end()) {
    if (!text.empty()) text += U" · ";
    text += r6m::Tr(c, it->second);
  }
  return text;
}

}  // namespace r6app
