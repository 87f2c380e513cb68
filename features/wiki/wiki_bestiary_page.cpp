// One monster's page of the bestiary: its card, kind line, places (the
// player's own kingdom's villages only, when it has any), five figures and
// drops; and opening it from outside the wiki.
#include <algorithm>
#include <limits>
#include <set>

#include "app/hud/window_context.h"
#include "features/wiki/wiki_bestiary.h"
#include "features/wiki/wiki_maps.h"
#include "features/wiki/wiki_sheet.h"
#include "features/wiki/wiki_state.h"
#include "net/client/network_client.h"
#include "ui/hud/target_info.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/game_text.h"

namespace r6app {

namespace {

// Builds the monster page of the view from the selected record, and selects a record when the wiki
// is opened by monster number. FillBestiaryPage assembles a local page and moves it into the view
// at the end, so nothing of the previous monster remains. OpenBestiaryOf sets the selection and
// view state without filling the page, so FillBestiaryPage has to run after it. The position shown
// comes from bestiaryShown, which BuildBestiaryRows must have filled for it to follow the current
// filters.
struct RegionText {
  const char* word;
  const char32_t* text;
};
// The words must equal a place's region exactly; a region not listed here adds nothing to the
// map's name.
constexpr RegionText kRegions[] = {
    {"north-west", U"noroeste"},    {"north-centre", U"norte"},       {"north-east", U"noreste"},
    {"centre-west", U"oeste"},      {"centre-centre", U"centro"},     {"centre-east", U"este"},
    {"south-west", U"suroeste"},    {"south-centre", U"sur"},         {"south-east", U"sureste"},
    {"everywhere", U"todo el mapa"}};

// The text of the last race word of the table the flags hold, else the
// insect's; the target board's race line joins them all instead.
std::u32string RaceOf(const r6m::WindowContext& c, const std::string& flags) {
  // Commas at both ends let a search for ",WORD," match whole words alone, including the first and
  // last of the flags.
  const std::string haystack = "," + flags + ",";
  std::u32string text;
  for (const r6m::RaceWord& row : r6m::kRaces) {
    if (haystack.find("," + std::string(row.word) + ",") == std::string::npos) continue;
    text = c.tables ? r6m::FormatGameString(c.tables->gameStrings, row.key, {})
                    : r6m::GameString(c, row.key, 0);
  }
  if (text.empty() && haystack.find(",INSECT,") != std::string::npos) text = r6m::Tr(c, U"Insecto");
  return text;
}

std::u32string KindLine(const WikiState& s, const r6m::WindowContext& c, const BestiaryMob& m) {
  // DrawWikiMonster splits this line at " · " and colours the parts by position, so the separator
  // and the order of kind, level, race and collection must be kept.
  std::u32string line = r6m::Tr(c, m.boss ? U"Jefe" : U"Normal") + r6m::Tr(c, U" \u00b7 Nivel ") +
                        r6m::NumberText(m.level);
  const std::u32string race = RaceOf(c, m.raceFlags);
  if (!race.empty()) line += U" \u00b7 " + race;
  for (int32_t number : m.collections) {
    const auto name = s.bestiaryCollections.find(number);
    // Numbers without a known name are passed over, and the first that has one ends the search, so
    // at most one collection is shown.
    if (name == s.bestiaryCollections.end()) continue;
    line += U" \u00b7 " + name->second;
    break;
  }
  return line;
}

std::vector<std::u32string> Places(const r6m::WindowContext& c, const BestiaryMob& m,
                                   int32_t kingdom) {
  // Tells whether the monster lives in the player's own kingdom. If so, the loop below drops
  // villages of other kingdoms: for kingdom 2, places numbered 0 and 2 stay while 1 and 3 go. If
  // no place is numbered 2, all of them stay.
  const bool ownKingdom = std::any_of(m.places.begin(), m.places.end(), [kingdom](const auto& p) {
    const int32_t k = WikiVillageKingdom(p.mapKey);
    return kingdom == 0 ? k == 0 : k == kingdom;
  });
  std::vector<std::u32string> out;
  std::set<std::string> handled;
  for (const BestiaryMob::Place& p : m.places) {
    // A map named several times is listed once, with the region of its first place.
    if (!handled.insert(p.mapKey).second) continue;
    const int32_t k = WikiVillageKingdom(p.mapKey);
    if (ownKingdom && k != 0 && k != kingdom) continue;
    std::u32string name = r6m::GameString(c, p.mapKey, 0);
    if (name.empty() || name == r6m::DecodeUtf8(p.mapKey)) name = r6m::DecodeUtf8(p.fallbackName);
    for (const RegionText& region : kRegions) {
      if (p.region == region.word) name += U" (" + r6m::Tr(c, region.text) + U")";
    }
    out.push_back(std::move(name));
  }
  // A monster with no places still gets one line, so the list is not empty.
  if (out.empty()) out.push_back(r6m::Tr(c, U"Mazmorra o misión"));
  return out;
}

}  // namespace

void FillBestiaryPage(WikiState& s, const r6m::WindowContext& c, const WikiInputs& in) {
  WikiView& v = s.view;
  // A selection outside the list closes the page and leaves the old page content untouched.
  if (s.bestiarySelected < 0 || size_t(s.bestiarySelected) >= s.bestiaryMobs.size()) {
    v.detailShown = false;
    return;
  }
  const BestiaryMob& m = s.bestiaryMobs[size_t(s.bestiarySelected)];
  WikiView::Page page;
  page.card = BestiaryCard(s, in, s.bestiarySelected);
  page.tags = KindLine(s, c, m);
  page.description = m.description;
  if (m.boss) {
    page.bossHint = r6m::Tr(c, m.groupAdvised ? U"JEFE \u00b7 conviene ir en grupo" : U"JEFE");
  }
  // Without a snapshot the kingdom is taken as 0.
  page.places = Places(c, m, c.snapshot ? c.snapshot->empire : 0);
  // The mean gold in a width its sum cannot overflow.
  const int64_t gold = int64_t((__int128(m.goldMin) + m.goldMax) / 2);
  page.stats = {{r6m::Tr(c, U"PV"), formatCount(m.hp)},
                {r6m::Tr(c, U"Daño"), formatCount(m.damageMin) + U"\u2013" + formatCount(m.damageMax)},
                {r6m::Tr(c, U"Defensa"), formatCount(m.defence)},
                {r6m::Tr(c, U"EXP"), formatCount(m.exp)},
                {r6m::Tr(c, U"Quol"), formatCount(gold)}};
  page.dropCount = int32_t(std::min<size_t>(m.drops.size(), INT32_MAX));
  for (const BestiaryMob::Drop& d : m.drops) {
    WikiView::Drop drop;
    // A drop missing from the item table keeps its default icon but is still listed with its name
    // and count.
    const r6m::ItemInfo* info = c.tables ? r6m::FindItemInfo(*c.tables, d.vnum) : nullptr;
    if (info) drop.icon = info->icon;
    drop.name = CountedName(in.itemName ? in.itemName(d.vnum) : std::u32string(), d.count);
    drop.vnum = int32_t(d.vnum);
    drop.count = d.count;
    page.drops.push_back(std::move(drop));
  }
  // Positions count from 1. A monster the filters hide is not found here and shows as 1, and the
  // total is at least 1, so an empty list reads "1 / 1".
  const auto at = std::find(s.bestiaryShown.begin(), s.bestiaryShown.end(), s.bestiarySelected);
  const size_t position = at == s.bestiaryShown.end() ? 1 : size_t(at - s.bestiaryShown.begin()) + 1;
  page.position = r6m::NumberText(int64_t(position)) + U" / " +
                  r6m::NumberText(int64_t(std::max<size_t>(s.bestiaryShown.size(), 1)));
  v.monster = std::move(page);
}

void OpenBestiaryOf(WikiState& s, const r6m::WindowContext& c, uint32_t vnum) {
  LoadBestiary(s, c);
  const auto at = std::find_if(s.bestiaryMobs.begin(), s.bestiaryMobs.end(),
                               [vnum](const BestiaryMob& m) { return m.vnum == vnum; });
  // Checked before the view is touched, so an unknown number leaves the wiki as it was. The second
  // test keeps the index within its 32-bit field.
  if (at == s.bestiaryMobs.end() || at - s.bestiaryMobs.begin() > INT32_MAX) return;
  WikiView& v = s.view;
  s.wikiHistory.clear();
  v.open = true;
  v.page = s.wikiPageLoaded = WikiTopicOf("bestiary");
  // The selection is the place in bestiaryMobs, not the monster's number.
  s.bestiarySelected = int32_t(at - s.bestiaryMobs.begin());
  v.detailShown = true;
  v.scroll = 0;
}

}  // namespace r6app
