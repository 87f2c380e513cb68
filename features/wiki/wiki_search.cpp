// The wiki search: monsters, items, maps and page titles whose folded names
// hold the folded search text.
#include <array>
#include <set>
#include <string>

#include "app/hud/window_context.h"
#include "features/wiki/wiki.h"
#include "features/wiki/wiki_state.h"
#include "ui/tables/game_tables.h"

namespace r6app {

namespace {

constexpr char32_t kFoldFrom[] = U"ÁÀÄÂáàäâÉÈËÊéèëêÍÌÏÎíìïîÓÒÖÔóòöôÚÙÜÛúùüûÑñÇç";
constexpr char32_t kFoldTo[] = U"aaaaaaaaeeeeeeeeiiiiiiiioooooooouuuuuuuunncc";
// The two strings are paired by position, so a letter added to one needs its partner in the other;
// this stops the build when their lengths differ.
static_assert(sizeof(kFoldFrom) == sizeof(kFoldTo));

// These limit the results listed, not the totals, which go on counting every match.
constexpr size_t kMonsterLimit = 14, kItemLimit = 12, kMapLimit = 8;

// The name without a trailing "+<digit>..." grade and the blanks before it.
std::u32string BaseName(const std::u32string& name) {
  // "Espada +9" gives "Espada", while a plus without a digit after it stays. Trailing spaces go in
  // either case.
  std::u32string base = name;
  const size_t plus = base.rfind(U'+');
  if (plus != std::u32string::npos && plus + 1 < base.size() && base[plus + 1] >= U'0' &&
      base[plus + 1] <= U'9') {
    base.resize(plus);
  }
  while (!base.empty() && base.back() == U' ') base.pop_back();
  return base;
}

// The folding of the first 256 code points, where every letter of the
// table stands; built once.
const std::array<char32_t, 256>& FoldTable() {
  static const std::array<char32_t, 256> table = [] {
    std::array<char32_t, 256> t{};
    for (size_t i = 0; i < t.size(); ++i) t[i] = char32_t(i);
    for (char32_t c = U'A'; c <= U'Z'; ++c) t[c] = c + 32;
    // Writes at the letter's own code, so a letter of 256 or above in kFoldFrom would land outside
    // the array.
    for (size_t i = 0; kFoldFrom[i]; ++i) t[kFoldFrom[i]] = kFoldTo[i];
    return t;
  }();
  return table;
}

// `text` folded into `out`, whose room is kept from call to call.
void FoldInto(const std::u32string& text, std::u32string& out) {
  const std::array<char32_t, 256>& table = FoldTable();
  out.resize(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t ch = text[i];
    // One character gives one character, so folding never changes a text's length; characters from
    // 256 up pass unchanged.
    out[i] = ch < 256 ? table[ch] : ch;
  }
}

}  // namespace

std::u32string FoldWikiText(const std::u32string& text) {
  std::u32string out;
  FoldInto(text, out);
  return out;
}

// Makes the next FillWikiSearch run again even though the text is the same.
void ForgetWikiSearch(WikiState& s) { s.searchStale = true; }

void FillWikiSearch(WikiState& s, const r6m::WindowContext& c, const WikiInputs& in) {
  LoadBestiary(s, c);
  WikiView& v = s.view;
  // With the same text and no stale mark, the results of the last run stand.
  if (!s.searchStale && v.searchText == s.searchDone) return;
  s.searchDone = v.searchText;
  s.searchStale = false;
  v.foundMonsters.clear();
  v.foundItems.clear();
  v.foundItemVnums.clear();
  v.foundMaps.clear();
  v.foundPages.clear();
  v.monsterTotal = v.itemTotal = v.mapTotal = 0;

  const std::u32string query = FoldWikiText(v.searchText);
  // The old results are already cleared, so a query that is too short leaves an empty page.
  if (query.size() < 2) return;
  std::u32string folded;
  const auto holds = [&query, &folded](const std::u32string& name) {
    // Lengths can be compared before folding, since folding keeps them; this spares the work for
    // names that cannot match.
    if (name.size() < query.size()) return false;
    FoldInto(name, folded);
    return folded.find(query) != std::u32string::npos;
  };

  for (size_t i = 0; i < s.bestiaryMobs.size(); ++i) {
    const std::u32string name = in.mobName ? in.mobName(s.bestiaryMobs[i].vnum) : std::u32string();
    if (!holds(name)) continue;
    if (size_t(v.monsterTotal) < kMonsterLimit) {
      WikiView::Card card;
      card.name = name;
      // The place in bestiaryMobs, which OpenMonster later takes as the selection.
      card.index = int32_t(i);
      v.foundMonsters.push_back(std::move(card));
    }
    if (v.monsterTotal < INT32_MAX) ++v.monsterTotal;
  }

  if (c.tables && in.itemName) {
    (void)r6m::FindItemInfo(*c.tables, 0);  // reads the table on first use
    std::set<std::u32string> seen;
    for (const auto& [vnum, info] : c.tables->itemTable.items) {
      const std::u32string name = in.itemName(vnum);
      if (!holds(name)) continue;
      // Grades of one item count once: after "Espada+0" is listed, "Espada+1" is skipped. The
      // first match in table order gives the name and icon shown.
      if (!seen.insert(BaseName(name)).second) continue;
      if (size_t(v.itemTotal) < kItemLimit) {
        v.foundItems.emplace_back(info.icon, name);
        // Added together with foundItems, because PressList finds the item by the same position.
        v.foundItemVnums.push_back(int32_t(vnum));
      }
      if (v.itemTotal < INT32_MAX) ++v.itemTotal;
    }
  }

  BuildWikiMaps(s, c);
  for (const WikiMap& map : s.wikiMaps) {
    const std::u32string& name = map.name;
    if (!holds(name)) continue;
    if (size_t(v.mapTotal) < kMapLimit) v.foundMaps.push_back(name);
    if (v.mapTotal < INT32_MAX) ++v.mapTotal;
  }

  for (const std::u32string& title : v.tabTitles) {
    if (holds(title)) v.foundPages.push_back(title);
  }
}

}  // namespace r6app
