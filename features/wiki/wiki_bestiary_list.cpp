// The bestiary's list: the monsters that pass the level range, kind and map
// choices, as card rows under one header a collection, and the order the
// list shows them in for the monster page's previous and next.
#include <algorithm>
#include <map>

#include "app/hud/window_context.h"
#include "features/wiki/wiki_bestiary.h"
#include "features/wiki/wiki_state.h"
#include "ui/kit/c_numbers.h"

namespace r6app {

namespace {

// Filters the loaded monsters by level range, kind and map, groups them by collection number and
// lays each group out as a header row followed by rows of cards. A monster appears under each of
// its collections but enters bestiaryShown once, where it is first met, so stepping through that
// list meets no monster twice. Groups, cards and shown order all hold indexes into bestiaryMobs,
// which must not be reordered while they are in use.
constexpr int32_t kFrom[6] = {0, 1, 31, 61, 91, 121};
// Paired with kFrom by index, both ends included: range 2 takes levels 31 to 60, and range 0 takes
// 0 to 999.
constexpr int32_t kTo[6] = {999, 30, 60, 90, 120, 999};
// The group of the monsters without a collection.
constexpr int32_t kOthers = 100000;

// `range` must be 0 to 5, since it indexes the tables unchecked; BuildBestiaryRows clamps it. Kind
// 1 keeps bosses, kind 2 the others, and other values keep both.
bool Passes(const BestiaryMob& m, int32_t range, int32_t kind, const std::string& mapKey) {
  if (m.level < kFrom[range] || m.level > kTo[range]) return false;
  if ((kind == 1 && !m.boss) || (kind == 2 && m.boss)) return false;
  if (mapKey.empty()) return true;
  return std::any_of(m.places.begin(), m.places.end(),
                     [&mapKey](const BestiaryMob::Place& p) { return p.mapKey == mapKey; });
}

}  // namespace

WikiView::Card BestiaryCard(const WikiState& s, const WikiInputs& in, int32_t index) {
  const BestiaryMob& m = s.bestiaryMobs[size_t(index)];
  WikiView::Card card;
  card.image = "ui/wiki/cards/" + std::to_string(m.cardId);
  card.name = in.mobName ? in.mobName(m.vnum) : std::u32string();
  card.level = m.level;
  card.index = index;
  card.boss = m.boss;
  return card;
}

void BuildBestiaryRows(WikiState& s, const r6m::WindowContext& c, const WikiInputs& in,
                       int32_t columns) {
  // The choices are kept as they were given, before the clamps below, so comparing them with an
  // unchanged request finds them equal.
  s.builtLevelRange = s.view.levelFilter;
  s.builtColumns = columns;
  s.builtKind = s.bestiaryKind;
  s.builtMapChoice = s.bestiaryMapChoice;
  columns = std::max(columns, 1);
  // A choice outside the list, such as -1, leaves the key empty, and Passes then accepts monsters
  // of all maps.
  const bool mapChosen =
      s.bestiaryMapChoice >= 0 && size_t(s.bestiaryMapChoice) < s.bestiaryMaps.size();
  const std::string mapKey = mapChosen ? s.bestiaryMaps[size_t(s.bestiaryMapChoice)].first : "";
  s.bestiaryRows.clear();
  s.bestiaryShown.clear();
  const int32_t range = std::clamp(s.view.levelFilter, 0, 5);

  // The map is walked in rising number order, which puts kOthers after the collections with
  // smaller numbers.
  std::map<int32_t, std::vector<int32_t>> groups;
  const size_t count = std::min<size_t>(s.bestiaryMobs.size(), INT32_MAX);
  for (size_t i = 0; i < count; ++i) {
    const BestiaryMob& m = s.bestiaryMobs[i];
    if (!Passes(m, range, s.bestiaryKind, mapKey)) continue;
    if (m.collections.empty()) groups[kOthers].push_back(int32_t(i));
    for (int32_t collection : m.collections) groups[collection].push_back(int32_t(i));
  }
  // Shared by all groups, so a monster in two collections gets two cards but one entry in the
  // shown order.
  std::vector<bool> seen(count, false);
  for (auto& [number, indices] : groups) {
    // Indexes were pushed in file order, and the stable sort keeps that order among monsters of
    // equal level.
    std::stable_sort(indices.begin(), indices.end(), [&s](int32_t a, int32_t b) {
      return s.bestiaryMobs[size_t(a)].level < s.bestiaryMobs[size_t(b)].level;
    });
    WikiView::Row header;
    if (number == kOthers) {
      header.title = r6m::Tr(c, U"Otros");
    } else {
      const auto name = s.bestiaryCollections.find(number);
      header.title = name == s.bestiaryCollections.end() ? U"?" : name->second;
    }
    header.note = U"\u00b7 " + r6m::NumberText(int64_t(indices.size())) +
                  r6m::Tr(c, indices.size() == 1 ? U" carta" : U" cartas");
    s.bestiaryRows.push_back(std::move(header));
    WikiView::Row pending;
    for (int32_t index : indices) {
      pending.cards.push_back(BestiaryCard(s, in, index));
      if (!seen[size_t(index)]) {
        seen[size_t(index)] = true;
        s.bestiaryShown.push_back(index);
      }
      // A full row is moved out and a fresh one started. With 5 columns, 12 monsters give rows of
      // 5, 5 and 2, the last pushed after the loop.
      if (pending.cards.size() == size_t(columns)) {
        s.bestiaryRows.push_back(std::move(pending));
        pending = WikiView::Row();
      }
    }
    if (!pending.cards.empty()) s.bestiaryRows.push_back(std::move(pending));
  }
  if (s.bestiaryRows.empty()) {
    WikiView::Row notice;
    notice.title = r6m::Tr(c, U"No hay monstruos con estos filtros.");
    s.bestiaryRows.push_back(std::move(notice));
  }
}

}  // namespace r6app
