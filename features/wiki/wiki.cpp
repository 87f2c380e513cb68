// The wiki's frame logic: tab titles, the search mode, the page shown, its
// filler and its one scroll position; opening and closing.
#include <algorithm>
#include <ctime>
#include <string>

#include "app/hud/game_menu.h"
#include "app/hud/typing_line.h"
#include "app/hud/window_context.h"
#include "features/wiki/wiki.h"
#include "features/wiki/wiki_bestiary.h"
#include "features/wiki/wiki_state.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_tables.h"

namespace r6app {

namespace {

// Decides on every frame what the open wiki shows. UpdateWiki refreshes the tabs and the item
// sheet, then takes the first branch that applies: search, events, maps, home, bestiary, guide,
// and last a plain text page. The scrolling branches limit the shared v.scroll with counts held in
// the buttons record, so a layout change takes effect one frame later. wikiPageLoaded remembers
// the page last set up, so that moving to another can reset the scroll. The open and close
// functions only change the open flag, the sheet history and the sheet's position.
constexpr const char32_t* kTypes[] = {U"Todos", U"Jefes", U"Normales"};

// The page key "maps" becomes the string key "WIKI_PAGE_MAPS".
std::u32string TabTitle(const r6m::WindowContext& c, const WikiPage& page) {
  std::string key = std::string("WIKI_PAGE_") + page.key;
  for (char& ch : key) {
    if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
  }
  const std::u32string said = r6m::GameString(c, key, 0);
  // A lookup that answers with the key itself counts as missing, and the table's built-in title is
  // used.
  if (said.empty() || said == r6m::DecodeUtf8(key)) return r6m::Tr(c, page.title);
  return said;
}

// `most` is negative when a list is shorter than its window; it then counts as 0, which also keeps
// the bounds of std::clamp in order.
int32_t Clamp(int32_t value, int32_t most) { return std::clamp(value, 0, std::max(0, most)); }

std::u32string HomeTitle(const r6m::WindowContext& c, const WikiView& v) {
  return v.tabTitles.empty() ? r6m::Tr(c, U"Inicio") : v.tabTitles.front();
}

void UpdateBestiary(WikiState& s, const r6m::WindowContext& c, const WikiInputs& in) {
  WikiView& v = s.view;
  const WikiButtons& b = s.buttons;
  if (v.detailShown && s.bestiarySelected >= 0 && size_t(s.bestiarySelected) < s.bestiaryMobs.size()) {
    v.trail.push_back(in.mobName ? in.mobName(s.bestiaryMobs[size_t(s.bestiarySelected)].vnum)
                                 : std::u32string());
  }
  // Runs before the detail page is filled, so a monster left open does not reappear on arriving
  // from another page.
  if (v.page != s.wikiPageLoaded) {
    s.wikiPageLoaded = v.page;
    v.scroll = 0;
    v.detailShown = false;
  }
  LoadBestiary(s, c);
  v.levelNames = {r6m::Tr(c, U"Todos"), U"1\u201330", U"31\u201360", U"61\u201390",
                  U"91\u2013120", U"120+"};
  if (v.detailShown) FillBestiaryPage(s, c, in);
  // A page of a monster the bestiary does not hold closed itself: the list shows.
  if (v.detailShown) {
    WikiView::Page& m = v.monster;
    // Drops lie two to a row: 9 drops make 5 rows, and with 4 visible the scroll ends at 1.
    const int32_t rows = (std::max(m.dropCount, 0) + 1) / 2;
    v.scroll = Clamp(v.scroll, rows - std::max(b.dropRows, 1));
    // Drops scrolled past are cut from the front, and firstDrop tells how many came before. At
    // scroll 1 two are removed and firstDrop is 2. The min covers a list holding fewer drops than
    // dropCount says.
    const size_t gone = std::min(size_t(2) * size_t(v.scroll), m.drops.size());
    m.drops.erase(m.drops.begin(), m.drops.begin() + std::ptrdiff_t(gone));
    m.firstDrop = 2 * v.scroll;
    return;
  }
  // With no monster page open, the tags field carries the totals of cards and collections instead.
  v.monster.tags = r6m::DecodeUtf8(std::to_string(s.bestiaryMobs.size())) +
                   r6m::AppText(U" cartas · ") +
                   r6m::DecodeUtf8(std::to_string(s.bestiaryCollections.size())) +
                   r6m::AppText(U" colecciones");
  v.typeName = r6m::Tr(c, kTypes[std::clamp(s.bestiaryKind, 0, 2)]);
  const bool validMap =
      s.bestiaryMapChoice >= 0 && size_t(s.bestiaryMapChoice) < s.bestiaryMaps.size();
  v.mapFilterName = validMap ? s.bestiaryMaps[size_t(s.bestiaryMapChoice)].second
                             : r6m::Tr(c, U"Todos");
  if (v.mapPickerOpen) {
    std::vector<std::u32string> list = {r6m::Tr(c, U"Todos")};
    for (const auto& map : s.bestiaryMaps) list.push_back(map.second);
    const int32_t rows = int32_t((list.size() + 1) / 2);
    v.scroll = Clamp(v.scroll, rows - std::max(b.pickerRows, 1));
    v.pickerNames.assign(list.begin() + std::min<std::ptrdiff_t>(2 * v.scroll, std::ptrdiff_t(list.size())),
                         list.end());
    return;
  }
  const int32_t columns = std::max(b.columns, 1);
  // The rows depend on these four values alone here, so they are kept between frames until one of
  // them differs from what they were built with.
  if (v.levelFilter != s.builtLevelRange || columns != s.builtColumns ||
      s.bestiaryKind != s.builtKind || s.bestiaryMapChoice != s.builtMapChoice) {
    BuildBestiaryRows(s, c, in, columns);
  }
  const int32_t rows = int32_t(s.bestiaryRows.size());
  v.rowCount = rows;
  v.scroll = Clamp(v.scroll, rows - std::max(b.gridRows, 1));
  const auto first = s.bestiaryRows.begin() + std::min(v.scroll, rows);
  // Hands over at most 12 rows from the scroll position; rowCount still holds the full number.
  v.rows.assign(first, s.bestiaryRows.begin() + std::min(v.scroll + 12, rows));
}

}  // namespace

void UpdateWiki(WikiState& s, const r6m::TypingLine& line, const r6m::WindowContext& c,
                const WikiInputs& in) {
  WikiView& v = s.view;
  if (!v.open) return;
  const WikiButtons& b = s.buttons;

  // Must come before the branches, since their trails take the home and page names from these
  // titles.
  v.tabTitles.clear();
  v.tabIcons.clear();
  for (const WikiPage& page : kWikiPages) {
    v.tabIcons.push_back(WikiIconOf(page.key));
    v.tabTitles.push_back(TabTitle(c, page));
  }
  // Filled ahead of the branches because they return early, and a sheet can lie over whichever
  // page is shown.
  FillWikiSheet(s, c, in);

  if (line.open && line.target == WikiSearchTarget()) {
    v.searchTyping = true;
    v.searchText = line.text;
  } else {
    // searchText is kept when typing ends, so the results stay on screen.
    v.searchTyping = false;
  }

  if (v.searchShown) {
    // A search with no text and no typing ends itself, and the page below is shown in the same
    // frame.
    if (!v.searchText.empty() || v.searchTyping) {
      v.trail = {HomeTitle(c, v), r6m::Tr(c, U"Búsqueda")};
      FillWikiSearch(s, c, in);
      v.scroll = Clamp(v.scroll, b.searchMaxScroll);
      return;
    }
    v.searchShown = false;
  }

  // An out-of-range page shows the home page.
  if (v.page < 0 || v.page >= kWikiPageCount) v.page = 0;
  // Held as a std::string so that the comparisons below look at characters, not at pointers.
  const std::string key = kWikiPages[v.page].key;
  v.bestiaryShown = key == "bestiary";
  v.homeShown = v.page == 0;
  v.mapsShown = key == "maps";
  v.eventsShown = key == "events";
  v.guideShown = false;

  if (v.eventsShown) {
    if (v.page != s.wikiPageLoaded) {
      s.wikiPageLoaded = v.page;
      v.scroll = 0;
    }
    FillWikiEvents(s, c, in, int64_t(std::time(nullptr)));
    v.scroll = Clamp(v.scroll, b.eventsMaxScroll);
    return;
  }
  if (v.mapsShown) {
    // Must precede FillWikiAtlas, which reads detailShown to choose between list and map and then
    // clamps the scroll.
    if (v.page != s.wikiPageLoaded) {
      s.wikiPageLoaded = v.page;
      v.scroll = 0;
      v.detailShown = false;
    }
    FillWikiAtlas(s, c, in);
    return;
  }
  v.trail = {HomeTitle(c, v)};
  if (v.homeShown) {
    FillWikiHome(s, c, in, int64_t(std::time(nullptr)));
    return;
  }
  if (v.page > 0 && size_t(v.page) < v.tabTitles.size()) v.trail.push_back(v.tabTitles[size_t(v.page)]);
  if (v.bestiaryShown) {
    UpdateBestiary(s, c, in);
    return;
  }

  // The guide is tried once per change of page. The outcome is remembered, so a page without a
  // guide does not ask for its file on every frame.
  if (s.wikiGuidePage != v.page) {
    s.wikiGuidePage = v.page;
    s.wikiGuideLoaded = LoadWikiGuide(s, c, in, v.page);
    v.scroll = 0;
  }
  v.guideShown = s.wikiGuideLoaded;
  if (v.guideShown) {
    // Recording the guide page here makes a return to an earlier text page count as a change, so
    // its lines are loaded again.
    s.wikiPageLoaded = v.page;
    v.scroll = Clamp(v.scroll, b.guideMaxScroll);
    return;
  }
  if (v.page != s.wikiPageLoaded) {
    LoadWikiPage(s, c, in, v.page);
    v.scroll = 0;
  }
  const int32_t shown = std::max(b.linesShown, 1);
  const int32_t total = int32_t(std::min<size_t>(s.wikiLines.size(), INT32_MAX));
  v.scroll = Clamp(v.scroll, total - shown);
  const auto first = s.wikiLines.begin() + v.scroll;
  // Up to 80 lines are handed over from the scroll position on. With 100 lines and 20 shown,
  // scroll 80 is the last position, and there canScrollDown is false because 80 + 20 is not below
  // 100.
  v.lines.assign(first, s.wikiLines.begin() + std::min(v.scroll + 80, total));
  v.lineCount = total;
  v.canScrollUp = v.scroll > 0;
  v.canScrollDown = v.scroll + shown < total;
}

void LoadWikiPage(WikiState& s, const r6m::WindowContext& c, const WikiInputs& in, int32_t page) {
  s.wikiLines.clear();
  // Set before the read, so a page whose file is missing is not loaded again on each frame. Its
  // empty bytes still go through ParseWikiPage, which gets the notice to show.
  s.wikiPageLoaded = page;
  if (page < 0 || page >= kWikiPageCount) return;
  std::string bytes;
  if (c.tables && c.tables->load) {
    const std::vector<uint8_t> file =
        c.tables->load(std::string("text/wiki/") + kWikiPages[page].key + ".txt");
    bytes.assign(file.begin(), file.end());
  }
  s.wikiLines = ParseWikiPage(bytes, in.itemName, r6m::Tr(c, U"Esta página no está disponible."));
}

// The new item goes on the end of the history, so earlier sheets remain beneath it. The row and
// tab are reset because they belonged to the previous sheet.
void OpenWikiSheet(WikiState& s, uint32_t vnum) {
  s.wikiHistory.push_back(vnum);
  s.view.sheet.firstRow = 0;
  s.sheetTab = 0;
}

void OpenWikiSheetFromOutside(WikiState& s, uint32_t vnum) {
  // An open wiki keeps its sheets under the new one; a closed one starts with this item alone.
  if (!s.view.open) s.wikiHistory.clear();
  s.view.open = true;
  OpenWikiSheet(s, vnum);
}

// The page, scroll and search text are left as they were, so reopening can resume there.
void CloseWiki(WikiState& s) {
  s.view.open = false;
  s.wikiHistory.clear();
}

// A matching key still gives false when the wiki is already closed, so true means that this call
// closed it.
bool CloseWikiByKey(WikiState& s, const std::string& key) {
  if (key != r6m::kMenuWiki || !s.view.open) return false;
  s.view.open = false;
  s.wikiHistory.clear();
  return true;
}

}  // namespace r6app
