#pragma once
// What the client keeps of the wiki: the one record the application holds
// for this folder. The view and buttons records, the loaded text page, the
// navigation that outlives the window, and the search's last computation.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "features/wiki/wiki.h"
#include "features/wiki/wiki_bestiary.h"
#include "features/wiki/wiki_maps.h"
#include "features/wiki/wiki_sources.h"

namespace r6app {

// The events page's day as last built: what it was built from, and each
// event's card without what the clock moves (live, highlight, expanded). A
// frame with the same inputs only refreshes those.
struct WikiEventsFill {
  struct Moment {
    size_t event = 0;  // into `events`
    int64_t start = 0;
    int64_t end = 0;  // always after start
    bool hasEnd = false;
  };
  std::vector<r6net::World::CalendarEvent> events;
  r6m::CalendarTextKey key;
  const void* tables = nullptr;
  std::string assetLanguage;
  int32_t year = -1, yearDay = -1;  // -1: nothing kept
  std::u32string note;
  int64_t midnight[8] = {};
  std::vector<Moment> moments;  // by start, stably
  std::vector<WikiView::EventCard> cards;  // by moment
  std::vector<int64_t> highlightKeys;      // by moment: what its highlight was written for
  std::vector<size_t> lists[7];            // each tab's moments
  std::vector<WikiView::EventDay> days;
};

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
  bool wikiDragged = false;  // the held press dragged the sheet: its release is no press
  // The item card the sheet's picture opens: its item, count and anchor,
  // for the HUD frame to show (count 0: none).
  struct ItemCard {
    int32_t vnum = 0;
    int32_t count = 0;
    r6m::Box anchor;
  } itemCard;
  int32_t bestiaryListScroll = 0;
  int32_t wikiMapListScroll = 0;
  float wheelCarry = 0;  // the fraction of a wheel turn not yet a row

  // The bestiary as read (wiki_bestiary.h), the map choices its places give,
  // and its list as last built.
  std::vector<BestiaryMob> bestiaryMobs;
  std::map<int32_t, std::u32string> bestiaryCollections;
  std::vector<std::pair<std::string, std::u32string>> bestiaryMaps;  // key, name; by name
  bool bestiaryLoaded = false;
  int32_t bestiarySelected = -1;  // the monster whose page is open
  int32_t bestiaryKind = 0;       // 1 bosses, 2 the others, else all
  int32_t bestiaryMapChoice = -1;  // into bestiaryMaps; outside it every map
  std::vector<WikiView::Row> bestiaryRows;
  std::vector<int32_t> bestiaryShown;  // the list's monsters in order, for previous and next
  // The inputs of the last build; a column count of 0 makes the first showing build.
  int32_t builtLevelRange = -1, builtColumns = 0, builtKind = -1, builtMapChoice = -2;
  // The map list (wiki_maps.h) for the kingdom it was built for, the maps'
  // descriptions for the asset language they were read in, and the map and
  // band the maps page shows.
  std::vector<WikiMap> wikiMaps;
  int32_t wikiMapsKingdom = 0;
  std::map<std::string, std::u32string> mapDescriptions;
  std::string mapDescriptionsLanguage;
  bool mapDescriptionsRead = false;
  // The events as their page leaves them.
  int32_t wikiMapIndex = -1;
  int32_t wikiMapBand = 0;
  int32_t wikiEventDay = 0;
  std::set<int32_t> expandedEventCards;
  int32_t nextDayIndex = -1;
  WikiEventsFill eventsFill;

  // The search text of the last computation (empty at the start, so an
  // empty text computes nothing); each application's own. `searchStale`: the
  // language, the kingdom or the tables changed since, so the next frame
  // computes whatever the text.
  std::u32string searchDone;
  bool searchStale = false;
};

}  // namespace r6app
