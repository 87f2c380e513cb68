#pragma once
// What the client keeps of the wiki: the one record the application holds
// for this folder. The view and buttons records, the loaded text page, the
// navigation that outlives the window, and the search's last computation.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "features/wiki/wiki.h"
#include "features/wiki/wiki_sources.h"

namespace r6app {

struct WikiState {
  WikiView view;
  WikiButtons buttons;
  // The drawing the press row's boxes were gathered from.
  uint64_t gatheredDrawing = 0;

  std::vector<WikiView::Line> wikiLines;
  int32_t wikiPageLoaded = -1;
  int32_t wikiGuidePage = -1;
  bool wikiGuideLoaded = false;

  // The item sources, read on the first sheet's fill.
  WikiSources sources;

  // Navigation.
  std::vector<uint32_t> wikiHistory;  // the item sheets, the last on top
  int32_t sheetTab = 0;
  bool wikiDragged = false;
  // The item card the sheet's picture opens: its item, count and anchor,
  // for the HUD frame to show (count 0: none).
  struct ItemCard {
    int32_t vnum = 0;
    int32_t count = 0;
    r6m::Box anchor;
  } itemCard;
  int32_t bestiaryListScroll = 0;
  int32_t wikiMapListScroll = 0;

  // The bestiary, the map list and the events as their pages leave them;
  // empty until those pages are built.
  std::vector<uint32_t> bestiaryMobs;  // monster numbers, bestiary order
  int32_t bestiaryCollectionCount = 0;
  std::vector<std::u32string> bestiaryCollections;
  int32_t bestiaryMob = -1;  // the monster whose page is open
  int32_t bestiaryType = 0;
  int32_t bestiaryCollection = -1;
  std::vector<int32_t> bestiaryOrder;  // the grid's monsters in order, for previous and next
  std::vector<WikiView::Row> bestiaryRows;
  int32_t bestiaryRowsLevel = -1, bestiaryRowsColumns = -1, bestiaryRowsType = -1,
          bestiaryRowsCollection = -2;
  std::vector<std::u32string> wikiMapNames;  // the map list's display names
  std::vector<std::vector<std::string>> wikiMapKeys;  // each entry's map keys, its own first
  int32_t wikiMapIndex = -1;
  int32_t wikiMapBand = 0;
  int32_t wikiEventDay = 0;
  std::set<int32_t> expandedEventCards;
  int32_t nextDayIndex = -1;

  // The search text of the last computation (empty at the start, so an
  // empty text computes nothing); each application's own. `searchStale`: the
  // language, the kingdom or the tables changed since, so the next frame
  // computes whatever the text.
  std::u32string searchDone;
  bool searchStale = false;
};

}  // namespace r6app
