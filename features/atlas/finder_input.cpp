// Presses on the finder's boxes: the panel, tabs, regions and maps, scrolls,
// the choice of an NPC or a monster, the arrow and the warp.
#include <algorithm>
#include <string>

#include "app/hud/window_context.h"
#include "features/atlas/finder.h"
#include "ui/tables/game_tables.h"

namespace r6app {
namespace {

// Sends one arrow order; the words used here are "off", "dismiss" and "undismiss".
void Arrow(const r6m::WindowContext& c, const char* order) { r6m::Request(c, kRequestFinderArrow, order); }

// The map the finder's region and map steps start from.
std::string ShownMap(const AtlasWindow& w, const std::string& terrainMap) {
  // An empty browsedMap means no map is being browsed, so the steps start from the terrain's own
  // map.
  return w.browsedMap.empty() ? terrainMap : w.browsedMap;
}

// Wrapped into 0 ... n - 1.
size_t Wrap(int64_t i, size_t n) { return size_t(((i % int64_t(n)) + int64_t(n)) % int64_t(n)); }

}  // namespace

// Finds the box by its address, not its place on screen, so `box` must be a reference into `b`
// itself: a copy matches nothing and gives kNone. For the same reason the lists must not be
// rebuilt between the hit test and this call.
FinderBox WhichFinderBox(const AtlasButtons& b, const r6m::Box& box, int32_t& index) {
  const struct {
    const r6m::Box* box;
    FinderBox which;
  } named[] = {
      {&b.finderButton, FinderBox::kFinder},         {&b.removeArrowButton, FinderBox::kRemoveArrow},
      {&b.npcTabButton, FinderBox::kNpcTab},         {&b.monsterTabButton, FinderBox::kMonsterTab},
      {&b.regionPrevButton, FinderBox::kRegionPrev}, {&b.regionNextButton, FinderBox::kRegionNext},
      {&b.mapPrevButton, FinderBox::kMapPrev},       {&b.mapNextButton, FinderBox::kMapNext},
      {&b.rowsUpButton, FinderBox::kRowsUp},         {&b.rowsDownButton, FinderBox::kRowsDown},
      {&b.closeFinderButton, FinderBox::kCloseFinder},
      {&b.regionDropButton, FinderBox::kRegionDrop}, {&b.mapDropButton, FinderBox::kMapDrop},
      {&b.monsterUpButton, FinderBox::kMonsterUp},   {&b.monsterDownButton, FinderBox::kMonsterDown},
      {&b.lootUpButton, FinderBox::kLootUp},         {&b.lootDownButton, FinderBox::kLootDown},
      {&b.compactLookButton, FinderBox::kCompactLook},
      {&b.monsterPanelCloseButton, FinderBox::kMonsterPanelClose},
      {&b.finderPanel, FinderBox::kAbsorbing},       {&b.finderTitleBar, FinderBox::kAbsorbing},
      {&b.monsterPanel, FinderBox::kAbsorbing},      {&b.monsterPanelTitleBar, FinderBox::kAbsorbing},
  };
  // Named boxes leave the index at -1; only a box from one of the lists below sets it.
  index = -1;
  for (const auto& n : named) {
    if (n.box == &box) return n.which;
  }
  const struct {
    const std::vector<r6m::Box>* list;
    FinderBox which;
  } lists[] = {{&b.warpButtons, FinderBox::kWarp},
               {&b.rowButtons, FinderBox::kRow},
               {&b.dropDownButtons, FinderBox::kDropDown},
               {&b.monsterRowButtons, FinderBox::kMonsterRow},
               {&b.lootRowButtons, FinderBox::kLootRow}};
  for (const auto& l : lists) {
    for (size_t i = 0; i < l.list->size(); ++i) {
      if (&(*l.list)[i] == &box) {
        // The position counts from the first button on show, so callers add their first visible
        // row to reach the data.
        index = int32_t(i);
        return l.which;
      }
    }
  }
  return FinderBox::kNone;
}

// Takes a press in three stages: the warp first, for both looks, then the desktop handler if that
// look is on, then the shared steps for whatever the desktop handler declined.
void PressFinder(AtlasWindow& w, const r6m::WindowContext& c, const r6m::Box& box,
                 const std::string& terrainMap, bool desktop) {
  AtlasView& v = w.view;
  FinderSelection& f = w.finder;
  FinderState& s = w.finderState;
  int32_t index = -1;
  const FinderBox which = WhichFinderBox(w.buttons, box, index);
  if (which == FinderBox::kWarp) {
    // With firstRow 20, the button at index 3 stands for row 23. The row is checked against the
    // present rowNpcs, and a negative entry there asks for no warp. The request carries the index
    // into finderNpcs, not a vnum.
    const int64_t row = int64_t(w.buttons.firstRow) + index;
    if (row >= 0 && row < int64_t(s.rowNpcs.size()) && s.rowNpcs[size_t(row)] >= 0 &&
        size_t(s.rowNpcs[size_t(row)]) < w.finderTables.finderNpcs.size()) {
      r6m::Request(c, kRequestNpcWarp, std::to_string(s.rowNpcs[size_t(row)]));
    }
    return;
  }
  if (desktop && PressFinderDesktop(w, c, box, terrainMap)) return;
  switch (which) {
    case FinderBox::kFinder:
      v.finderOpen = !v.finderOpen;
      // Closing also forgets the browsed map and the choice and turns the arrow off. The desktop
      // handler's own case for this box only flips the flag and keeps all three.
      if (!v.finderOpen) {
        w.browsedMap.clear();
        f.finderVnum = -1;
        Arrow(c, "off");
      }
      v.position = {-1, -1};
      return;
    case FinderBox::kRemoveArrow:
      Arrow(c, "dismiss");
      return;
    case FinderBox::kNpcTab:
    case FinderBox::kMonsterTab:
      v.monsterTab = which == FinderBox::kMonsterTab;
      // finderVnum holds the choice of either tab, so it is dropped on a change; otherwise an
      // NPC's number would be read as a monster's.
      f.finderVnum = -1;
      f.finderScrollWanted = 0;
      return;
    default:
      break;
  }
  // The region and map steps below read these tables, so they are loaded first; without game
  // tables an empty loader is passed.
  r6m::LoadFinder(w.finderTables, c.tables ? c.tables->load : r6m::AssetLoader());
  const r6m::FinderTables& t = w.finderTables;
  const std::string m = ShownMap(w, terrainMap);
  switch (which) {
    case FinderBox::kRegionPrev:
    case FinderBox::kRegionNext: {
      const std::vector<int32_t> regions = r6m::FinderCategories(t, AtlasPictured(w));
      if (regions.empty()) return;
      const auto at = std::find(regions.begin(), regions.end(), r6m::FinderCategoryOf(t, m));
      // When the shown map's region is not in the list, either button goes to the first region.
      // Otherwise the step wraps: from region 0 of 5, previous gives -1, which Wrap turns into 4.
      int64_t i = 0;
      if (at != regions.end()) {
        i = (at - regions.begin()) + (which == FinderBox::kRegionNext ? 1 : -1);
      }
      const std::vector<std::string> maps =
          r6m::FinderMapsOf(t, regions[Wrap(i, regions.size())], AtlasPictured(w));
      // A region is entered at its first map; one without maps leaves the browsing as it was.
      if (!maps.empty()) BrowseMap(w, terrainMap, maps[0]);
      return;
    }
    case FinderBox::kMapPrev:
    case FinderBox::kMapNext: {
      const int32_t category = r6m::FinderCategoryOf(t, m);
      // Categories of 1 and below are all stepped through as category 1.
      const std::vector<std::string> maps =
          r6m::FinderMapsOf(t, category > 1 ? category : 1, AtlasPictured(w));
      if (maps.empty()) return;
      int64_t j = 0;
      for (size_t k = 0; k < maps.size(); ++k) {
        // A shown map missing from the list leaves j at 0, so either button opens the first map.
        // At the last of 4 maps, next gives 4, which wraps to 0.
        if (SameMapKey(maps[k], m)) j = int64_t(k) + (which == FinderBox::kMapNext ? 1 : -1);
      }
      BrowseMap(w, terrainMap, maps[Wrap(j, maps.size())]);
      return;
    }
    case FinderBox::kRowsUp:
      // These buttons move by a page: with firstRow 5 and 8 visible rows, up gives -3, held at 0,
      // and down gives 13.
      f.finderScrollWanted = std::max(0, w.buttons.firstRow - w.buttons.visibleRows);
      return;
    case FinderBox::kRowsDown:
      f.finderScrollWanted = w.buttons.firstRow + w.buttons.visibleRows;
      return;
    case FinderBox::kRow: {
      const int64_t row = int64_t(w.buttons.firstRow) + index;
      if (row < 0 || row >= int64_t(s.rowVnums.size())) return;
      const uint32_t vnum = s.rowVnums[size_t(row)];
      Arrow(c, "undismiss");
      // Must be worked out before finderVnum is overwritten below. In 64 bits the "nothing chosen"
      // value -1 cannot equal an unsigned vnum.
      const bool same = int64_t(vnum) == f.finderVnum;
      if (v.monsterTab) {
        // The first press on a monster only chooses it; each further press on the same one asks
        // for its bestiary page.
        if (same) r6m::Request(c, kRequestOpenBestiary, std::to_string(vnum));
        f.finderVnum = int32_t(vnum);
        return;
      }
      // Presses on the same NPC count the pick up 0, 1, 2; another NPC starts again at 0.
      s.finderPick = same ? s.finderPick + 1 : 0;
      f.finderVnum = int32_t(vnum);
      s.centerOnTarget = true;
      return;
    }
    default:
      return;
  }
}

// Returns true when the press is finished here and false when PressFinder must go on with it. Even
// then an open drop-down has already been closed.
bool PressFinderDesktop(AtlasWindow& w, const r6m::WindowContext& c, const r6m::Box& box,
                        const std::string& terrainMap) {
  AtlasView& v = w.view;
  FinderSelection& f = w.finder;
  FinderState& s = w.finderState;
  int32_t index = -1;
  const FinderBox which = WhichFinderBox(w.buttons, box, index);
  // Kept before the next line closes the list, because a press on an entry still has to know whose
  // entry it was: 1 is the region list, 2 the map list, 0 none.
  const int32_t wasOpen = v.openDropDown;
  if (which != FinderBox::kRegionDrop && which != FinderBox::kMapDrop) v.openDropDown = 0;
  const auto step = [](int32_t& value, int32_t by) { value = std::max(value + by, 0); };
  switch (which) {
    case FinderBox::kFinder:
      v.finderOpen = !v.finderOpen;
      return true;
    case FinderBox::kCompactLook:
      v.compactLook = !v.compactLook;
      return true;
    case FinderBox::kCloseFinder:
      v.finderOpen = false;
      return true;
    case FinderBox::kMonsterPanelClose:
      v.dropInfoOpen = false;
      return true;
    case FinderBox::kRegionDrop:
      // A second press on the same box closes its list; a press on the other box switches lists at
      // once.
      v.openDropDown = wasOpen == 1 ? 0 : 1;
      v.dropDownScroll = 0;
      return true;
    case FinderBox::kMapDrop:
      // With no maps to offer the list stays closed.
      v.openDropDown = wasOpen == 2 || s.desktopMaps.empty() ? 0 : 2;
      v.dropDownScroll = 0;
      return true;
    case FinderBox::kDropDown: {
      const int64_t entry = int64_t(w.buttons.dropDownFirst) + index;
      if (wasOpen == 2 && entry >= 0 && entry < int64_t(s.desktopMaps.size())) {
        BrowseMap(w, terrainMap, s.desktopMaps[size_t(entry)]);
      } else if (wasOpen == 1 && entry >= 0 && entry < int64_t(s.desktopRegions.size())) {
        r6m::LoadFinder(w.finderTables, c.tables ? c.tables->load : r6m::AssetLoader());
        const int32_t r = s.desktopRegions[size_t(entry)];
        // Picking another region opens no map but starts browsing that region. Picking the region
        // of the shown map ends region browsing and sets desktopRegion back to 0.
        const bool other = r != r6m::FinderCategoryOf(w.finderTables, ShownMap(w, terrainMap));
        f.regionBrowsing = other;
        f.desktopRegion = other ? r : 0;
        if (other) {
          // The choices and scroll positions belong to the rows of the region being left.
          f.finderVnum = f.desktopMonster = -1;
          f.finderScrollWanted = f.monsterScrollWanted = f.lootScrollWanted = 0;
        }
      }
      return true;
    }
    case FinderBox::kRowsUp:
    case FinderBox::kRowsDown:
      // The desktop buttons move by one row, not by a page, and stop at 0.
      step(f.finderScrollWanted, which == FinderBox::kRowsUp ? -1 : 1);
      return true;
    case FinderBox::kMonsterUp:
    case FinderBox::kMonsterDown:
      step(f.monsterScrollWanted, which == FinderBox::kMonsterUp ? -1 : 1);
      return true;
    case FinderBox::kLootUp:
    case FinderBox::kLootDown:
      step(f.lootScrollWanted, which == FinderBox::kLootUp ? -1 : 1);
      return true;
    case FinderBox::kRow: {
      const int64_t row = int64_t(w.buttons.firstRow) + index;
      // The row needs an entry in both lists; a press past the end of either is taken without
      // effect.
      if (row < 0 || row >= int64_t(s.rowVnums.size()) || row >= int64_t(s.rowOrdinals.size())) {
        return true;
      }
      const uint32_t vnum = s.rowVnums[size_t(row)];
      const int32_t ordinal = s.rowOrdinals[size_t(row)];
      // A row is known by its vnum and ordinal together, so rows sharing a vnum can be chosen
      // apart.
      if (int64_t(vnum) == f.finderVnum && ordinal == s.finderPick) {
        f.finderVnum = -1;
        // arrowSource is 1 for the finder's row, 2 for the monster panel's choice and 0 for
        // neither. Letting go of a row leaves the monster's arrow alone; otherwise the arrow is
        // turned off and passes to the chosen monster, if there is one.
        if (s.arrowSource != 2) {
          Arrow(c, "off");
          s.arrowSource = f.desktopMonster > 0 ? 2 : 0;
          Arrow(c, "undismiss");
        }
      } else {
        f.finderVnum = int32_t(vnum);
        s.finderPick = ordinal;
        s.arrowSource = 1;
        Arrow(c, "undismiss");
        s.centerOnTarget = true;
      }
      return true;
    }
    case FinderBox::kMonsterRow: {
      const int64_t row = int64_t(w.buttons.monsterFirstRow) + index;
      if (row < 0 || row >= int64_t(s.monsterRowVnums.size())) return true;
      const uint32_t vnum = s.monsterRowVnums[size_t(row)];
      // The loot list follows the chosen monster, so it starts from the top at each press.
      f.lootScrollWanted = 0;
      if (int64_t(vnum) == f.desktopMonster) {
        f.desktopMonster = -1;
        // The mirror of the kRow case: the arrow goes back to the finder's row if one is still
        // chosen.
        if (s.arrowSource == 2) {
          Arrow(c, "off");
          s.arrowSource = f.finderVnum > 0 ? 1 : 0;
          Arrow(c, "undismiss");
        }
      } else {
        f.desktopMonster = int32_t(vnum);
        s.arrowSource = 2;
        Arrow(c, "undismiss");
      }
      return true;
    }
    case FinderBox::kLootRow:
    case FinderBox::kAbsorbing:
      return true;
    // The tabs, the arrow's removal and the previous and next buttons end here and are handled by
    // PressFinder.
    default:
      return false;
  }
}

}  // namespace r6app
