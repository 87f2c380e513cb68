// The wiki search: monsters, items, maps and page titles whose folded names
// hold the folded search text.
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
static_assert(sizeof(kFoldFrom) == sizeof(kFoldTo));

constexpr size_t kMonsterLimit = 14, kItemLimit = 12, kMapLimit = 8;

// The name without a trailing "+<digit>..." grade and the blanks before it.
std::u32string BaseName(const std::u32string& name) {
  std::u32string base = name;
  const size_t plus = base.rfind(U'+');
  if (plus != std::u32string::npos && plus + 1 < base.size() && base[plus + 1] >= U'0' &&
      base[plus + 1] <= U'9') {
    base.resize(plus);
  }
  while (!base.empty() && base.back() == U' ') base.pop_back();
  return base;
}

}  // namespace

std::u32string FoldWikiText(const std::u32string& text) {
  std::u32string out = text;
  for (char32_t& ch : out) {
    if (ch >= U'A' && ch <= U'Z') {
      ch = ch + 32;
      continue;
    }
    if (ch < 0xC0) continue;
    for (size_t i = 0; kFoldFrom[i]; ++i) {
      if (kFoldFrom[i] == ch) {
        ch = kFoldTo[i];
        break;
      }
    }
  }
  return out;
}

void ForgetWikiSearch(WikiState& s) { s.searchStale = true; }

void FillWikiSearch(WikiState& s, const r6m::WindowContext& c, const WikiInputs& in) {
  LoadBestiary(s);
  WikiView& v = s.view;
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
  if (query.size() < 2) return;
  const auto holds = [&query](const std::u32string& name) {
    return !name.empty() && FoldWikiText(name).find(query) != std::u32string::npos;
  };

  for (size_t i = 0; i < s.bestiaryMobs.size(); ++i) {
    const std::u32string name = in.mobName ? in.mobName(s.bestiaryMobs[i]) : std::u32string();
    if (!holds(name)) continue;
    if (size_t(v.monsterTotal) < kMonsterLimit) {
      WikiView::Card card;
      card.name = name;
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
      if (!seen.insert(BaseName(name)).second) continue;
      if (size_t(v.itemTotal) < kItemLimit) {
        v.foundItems.emplace_back(info.icon, name);
        v.foundItemVnums.push_back(int32_t(vnum));
      }
      if (v.itemTotal < INT32_MAX) ++v.itemTotal;
    }
  }

  BuildWikiMaps(s);
  for (const std::u32string& name : s.wikiMapNames) {
    if (!holds(name)) continue;
    if (size_t(v.mapTotal) < kMapLimit) v.foundMaps.push_back(name);
    if (v.mapTotal < INT32_MAX) ++v.mapTotal;
  }

  for (const std::u32string& title : v.tabTitles) {
    if (holds(title)) v.foundPages.push_back(title);
  }
}

}  // namespace r6app
