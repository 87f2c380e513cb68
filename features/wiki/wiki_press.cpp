// The wiki's presses: each box of the last drawing's record changes the
// navigation state; the next frame's update rebuilds the view from it.
#include <algorithm>
#include <functional>
#include <string>

#include "app/hud/typing.h"
#include "app/hud/typing_line.h"
#include "app/hud/window_context.h"
#include "features/wiki/wiki.h"
#include "features/wiki/wiki_state.h"

namespace r6app {

namespace {

// The place of `box` in `list` by identity; -1 when it is not there.
int32_t IndexIn(const std::vector<r6m::Box>& list, const r6m::Box& box) {
  const std::less<const r6m::Box*> before;  // a total order over any two addresses
  // The box must be an element of the record itself; a copy with equal coordinates is not found.
  if (list.empty() || before(&box, list.data()) || !before(&box, list.data() + list.size())) {
    return -1;
  }
  return int32_t(&box - list.data());
}

template <class T>
bool ValueAt(const std::vector<T>& values, int32_t i, T& out) {
  // Boxes and their values stand in separate lists, so a box without a matching value is refused
  // here and `out` keeps what it held.
  if (i < 0 || size_t(i) >= values.size()) return false;
  out = values[size_t(i)];
  return true;
}

bool TypingForSearch(const r6m::TypingLine& line) {
  return line.open && line.target == WikiSearchTarget();
}

// The typing line is shared, so it is closed only when the wiki's search holds it. The scroll goes
// to 0, so a caller that wants another position must set it afterwards.
void CloseSearch(WikiState& s, const r6m::Typing& h, const r6m::WindowContext& c) {
  if (TypingForSearch(h.typing)) r6m::CloseChat(h.typing, h.chatSending, c.platform, h.desktop);
  s.view.searchShown = false;
  s.view.searchText.clear();
  s.view.scroll = 0;
}

// `index` is a place in the bestiary's monster list, as FillWikiSearch stores it on its cards, not
// a monster's number.
void OpenMonster(WikiState& s, int32_t index) {
  s.view.page = s.wikiPageLoaded = WikiTopicOf("bestiary");
  s.bestiarySelected = index;
  s.view.detailShown = true;
  s.view.scroll = 0;
}

// The history is a stack of item numbers: a link pushes, the back button pops, and closing empties
// it.
void PushSheet(WikiState& s, uint32_t vnum) {
  s.wikiHistory.push_back(vnum);
  s.view.sheet.firstRow = 0;
  s.sheetTab = 0;
}

void PressSheet(WikiState& s, const r6m::Typing& h, const r6m::WindowContext& c,
                const r6m::Box& box) {
  const WikiButtons& b = s.buttons;
  WikiView::ItemSheet& sheet = s.view.sheet;
  s.itemCard = {};  // any press on the sheet puts an open card away
  if (&box == &b.sheetClose) {
    s.wikiHistory.clear();
    return;
  }
  if (&box == &b.sheetBack) {
    // Popping an empty vector is undefined, so this return has to come first.
    if (s.wikiHistory.empty()) return;
    s.wikiHistory.pop_back();
    sheet.firstRow = 0;
    s.sheetTab = 0;
    return;
  }
  if (&box == &b.sheetSwitch) {
    s.sheetTab = s.sheetTab == 0 ? 1 : 0;
    sheet.firstRow = 0;
    return;
  }
  if (&box == &b.sheetIcon) {
    // Comes after the clearing above, so pressing the icon again sets the card afresh.
    s.itemCard = {int32_t(sheet.vnum), 1, box};
    return;
  }
  WikiView::SheetRow row;
  if (ValueAt(sheet.rows, IndexIn(b.sheetRows, box), row)) {
    // A negative index marks a row without a monster; it may still link to an item. A link to the
    // sheet's own item is ignored, or the history would gain a step that leads nowhere.
    if (row.bestiaryIndex < 0) {
      if (row.linkItem != 0 && row.linkItem != sheet.vnum) PushSheet(s, row.linkItem);
      return;
    }
    // Emptying the history drops the whole stack of sheets, so the back button cannot return to
    // them from the monster's page.
    s.wikiHistory.clear();
    if (s.view.searchShown) CloseSearch(s, h, c);
    OpenMonster(s, row.bestiaryIndex);
    return;
  }
  WikiView::Drop drop;
  if (ValueAt(sheet.relatedPreview, IndexIn(b.sheetPreviews, box), drop) && drop.vnum != 0) {
    PushSheet(s, uint32_t(drop.vnum));
  }
}

void OpenSearch(WikiState& s, const r6m::Typing& h, const r6m::WindowContext& c) {
  WikiView& v = s.view;
  if (!TypingForSearch(h.typing)) {
    // Typing that belongs to something else is closed before its target is replaced.
    if (h.typing.open) r6m::CloseChat(h.typing, h.chatSending, c.platform, h.desktop);
    h.typing.target = WikiSearchTarget();
    r6m::OpenChat(h.typing, h.chatSending, c.platform, h.desktop);
    // Text and cursor are set after OpenChat, so they hold whatever it leaves there. The earlier
    // search text comes back with the cursor at its end.
    h.typing.text = v.searchText;
    h.typing.cursor = int64_t(v.searchText.size());
  }
  v.searchShown = true;
  v.scroll = 0;
}

// The list controls of the page shown: the first that holds the box acts.
bool PressList(WikiState& s, const r6m::Typing& h, const r6m::WindowContext& c,
               const r6m::Box& box) {
  // True means the box belongs to one of these lists, even when nothing could be opened for it;
  // PressWiki then stops. False hands the press on to PressControls.
  WikiView& v = s.view;
  const WikiButtons& b = s.buttons;
  int32_t i = -1, value = 0;
  if ((i = IndexIn(b.foundMonsterBoxes, box)) >= 0) {
    if (ValueAt(b.foundMonsterIndexes, i, value)) {
      CloseSearch(s, h, c);
      OpenMonster(s, value);
      // Back from the monster restores this position, so the list will show from its top.
      s.bestiaryListScroll = 0;
    }
    return true;
  }
  if ((i = IndexIn(b.foundItemBoxes, box)) >= 0) {
    // The search stays open under the sheet, so its results are still there once the sheet is
    // closed.
    if (ValueAt(v.foundItemVnums, i, value)) PushSheet(s, uint32_t(value));
    return true;
  }
  if ((i = IndexIn(b.foundMapBoxes, box)) >= 0) {
    std::u32string name;
    if (!ValueAt(v.foundMaps, i, name)) return true;
    CloseSearch(s, h, c);
    v.page = s.wikiPageLoaded = WikiTopicOf("maps");
    s.wikiMapBand = 0;
    s.wikiMapListScroll = 0;
    v.detailShown = false;
    // Found maps are known by name only. Of several maps with the same name the last one wins;
    // with no match the detail stays closed.
    for (size_t m = 0; m < s.wikiMaps.size(); ++m) {
      if (s.wikiMaps[m].name != name) continue;
      s.wikiMapIndex = int32_t(m);
      v.detailShown = true;
    }
    return true;
  }
  if ((i = IndexIn(b.foundPageBoxes, box)) >= 0) {
    std::u32string title;
    if (!ValueAt(v.foundPages, i, title)) return true;
    CloseSearch(s, h, c);
    // A title's place among the tabs is its page number.
    for (size_t p = 0; p < v.tabTitles.size(); ++p) {
      if (v.tabTitles[p] == title) v.page = int32_t(p);
    }
    v.detailShown = false;
    return true;
  }
  if ((i = IndexIn(b.tiles, box)) >= 0) {
    v.detailShown = false;
    v.mapPickerOpen = false;
    v.scroll = 0;
    static constexpr const char* kTileKeys[] = {"basic_guide", "bestiary", "equipment",
                                                "kestia", "events"};
    // The first five tiles have their own pages. The check also keeps the index inside the table,
    // and later tiles open the maps with none chosen.
    if (i < 5) v.page = WikiTopicOf(kTileKeys[i]);
    // The picker stores its value less one, so -1 is the same choice as picker value 0.
    if (i == 1) s.bestiaryMapChoice = -1;
    if (i == 4) s.wikiEventDay = 0;
    if (i >= 5) {
      v.page = WikiTopicOf("maps");
      s.wikiMapIndex = -1;
    }
    return true;
  }
  if ((i = IndexIn(b.topSearches, box)) >= 0) {
    WikiView::TopSearch chip;
    if (ValueAt(v.topSearches, i, chip)) {
      // A monster is stored as the complement of its index, which keeps index 0 negative too: -1
      // opens monster 0 and -4 opens monster 3. Zero or more means the chip holds an item.
      if (chip.monster < 0) OpenMonster(s, ~chip.monster);
      else OpenWikiSheet(s, uint32_t(chip.item));
    }
    return true;
  }
  if ((i = IndexIn(b.contents, box)) >= 0) {
    if (ValueAt(b.contentRows, i, value)) v.scroll = value;
    return true;
  }
  if ((i = IndexIn(b.chips, box)) >= 0) {
    WikiButtons::ChipLink link;
    if (!ValueAt(b.chipLinks, i, link)) return true;
    // The kinds are 1 for an item's sheet, 2 for a monster, 3 for a map and 4 for a page; other
    // values do nothing.
    switch (link.link) {
      case 1: OpenWikiSheet(s, uint32_t(link.value)); break;
      case 2: OpenMonster(s, link.value); break;
      case 3:
        v.page = s.wikiPageLoaded = WikiTopicOf("maps");
        s.wikiMapIndex = link.value;
        s.wikiMapBand = 0;
        s.wikiMapListScroll = 0;
        v.detailShown = true;
        v.scroll = 0;
        break;
      case 4:
        // A page index from the data: one outside the table shows the home page.
        v.page = link.value >= 0 && link.value < kWikiPageCount ? link.value : 0;
        v.detailShown = false;
        break;
      default: break;
    }
    return true;
  }
  if ((i = IndexIn(b.eventCards, box)) >= 0) {
    if (ValueAt(b.eventCardIds, i, value)) {
      // erase returns how many it removed, so 0 means the card was folded and must be opened.
      if (!s.expandedEventCards.erase(value)) s.expandedEventCards.insert(value);
    }
    return true;
  }
  if ((i = IndexIn(b.eventDays, box)) >= 0) {
    if (i <= 6) s.wikiEventDay = i;
    return true;
  }
  if ((i = IndexIn(b.eventJumps, box)) >= 0) {
    if (i < 3) v.scroll = b.eventAnchors[i];
    return true;
  }
  if (&box == &b.laterButton) {
    v.scroll = b.eventAnchors[1];
    return true;
  }
  if (&box == &b.dayButton) {
    const int32_t day = v.events.suggestedDay;
    if (day >= 0 && size_t(day) < v.events.days.size()) s.wikiEventDay = day;
    return true;
  }
  if ((i = IndexIn(b.choiceBoxes, box)) >= 0) {
    if (ValueAt(b.choiceIds, i, value)) {
      s.wikiMapIndex = value;
      s.wikiMapBand = 0;
      // The list's position is saved before the scroll is reset; the back button puts it back.
      s.wikiMapListScroll = v.scroll;
      v.scroll = 0;
      v.detailShown = true;
    }
    return true;
  }
  if ((i = IndexIn(b.rangeTabs, box)) >= 0) {
    s.wikiMapBand = i;
    v.scroll = 0;
    return true;
  }
  if ((i = IndexIn(b.dropCells, box)) >= 0) {
    if (ValueAt(b.dropVnums, i, value)) OpenWikiSheet(s, uint32_t(value));
    return true;
  }
  if ((i = IndexIn(b.mobBoxes, box)) >= 0) {
    // A negative index stands for a monster that has no page to open.
    if (ValueAt(b.mobIndexes, i, value) && value >= 0) OpenMonster(s, value);
    return true;
  }
  return false;
}

// The window's fixed controls and the bestiary's; several may act on one press.
void PressControls(WikiState& s, const r6m::Typing& h, const r6m::WindowContext& c,
                   const r6m::Box& box) {
  WikiView& v = s.view;
  const WikiButtons& b = s.buttons;
  if (&box == &b.back) {
    // One press goes back one step: the search, then the monster's detail, then the map picker.
    // Only when none of these was open does it leave a map's detail or go to the home page.
    bool done = false;
    if (v.searchShown) {
      CloseSearch(s, h, c);
      done = true;
    } else if (v.bestiaryShown && v.detailShown) {
      v.detailShown = false;
      v.scroll = s.bestiaryListScroll;
      done = true;
    } else if (v.bestiaryShown && v.mapPickerOpen) {
      v.mapPickerOpen = false;
      done = true;
    }
    if (!done) {
      if (v.mapsShown && v.detailShown) {
        v.detailShown = false;
        v.scroll = s.wikiMapListScroll;
      } else {
        v.page = 0;
        v.detailShown = false;
      }
    }
  }
  // The bounds here prevent integer overflow only; the scroll may pass the ends of the page until
  // the next update clamps it.
  if (&box == &b.pageUp) v.scroll = v.scroll > INT32_MIN + 13 ? v.scroll - 13 : INT32_MIN;
  if (&box == &b.pageDown) v.scroll = v.scroll < INT32_MAX - 13 ? v.scroll + 13 : INT32_MAX;
  int32_t i = IndexIn(b.tabs, box);
  if (i >= 0) {
    v.page = i;
    v.detailShown = false;
    if (v.searchShown) CloseSearch(s, h, c);
  }
  if ((i = IndexIn(b.levelTabs, box)) >= 0) {
    v.levelFilter = i;
    v.scroll = 0;
    v.mapPickerOpen = false;
  }
  if (&box == &b.typeBox) {
    // The clamp brings a stray value into 0 to 2 first, then the kinds cycle 0, 1, 2, 0.
    s.bestiaryKind = (std::clamp(s.bestiaryKind, 0, 2) + 1) % 3;
    v.scroll = 0;
    v.mapPickerOpen = false;
  }
  if (&box == &b.mapBox) {
    v.mapPickerOpen = !v.mapPickerOpen;
    v.scroll = 0;
  }
  int32_t value = 0;
  if ((i = IndexIn(b.pickerBoxes, box)) >= 0 && ValueAt(b.pickerIndexes, i, value)) {
    s.bestiaryMapChoice = value - 1;
    v.mapPickerOpen = false;
    v.scroll = 0;
  }
  if ((i = IndexIn(b.cards, box)) >= 0 && ValueAt(b.cardIndexes, i, value)) {
    s.bestiarySelected = value;
    v.detailShown = true;
    // Must be read before the reset on the next line, or going back would lose the place in the
    // list.
    s.bestiaryListScroll = v.scroll;
    v.scroll = 0;
  }
  if (&box == &b.backToList) {
    v.detailShown = false;
    v.scroll = s.bestiaryListScroll;
  }
  // The step to the other monster itself is made in PressWiki, after this function returns.
  if (&box == &b.previous || &box == &b.next) v.scroll = 0;
}

}  // namespace

// The pointers lead into `b` itself, as IndexIn needs. They go stale when the record's vectors
// change.
std::vector<const r6m::Box*> WikiPressList(const WikiButtons& b) {
  std::vector<const r6m::Box*> list;
  // Written as a negation so that a NaN width also counts as not drawn.
  if (!(b.window.w > 0)) return list;  // not drawn this frame: nothing to press
  const auto add = [&list](const r6m::Box& box) { list.push_back(&box); };
  const auto addAll = [&list](const std::vector<r6m::Box>& boxes) {
    for (const r6m::Box& box : boxes) list.push_back(&box);
  };
  // The sheet over the page first, then the window's controls and lists.
  for (const r6m::Box* box : {&b.sheetClose, &b.sheetBack, &b.sheetSwitch, &b.sheetIcon}) add(*box);
  addAll(b.sheetRows);
  addAll(b.sheetPreviews);
  add(b.sheetPanel);
  for (const r6m::Box* box : {&b.close, &b.search, &b.back, &b.pageUp, &b.pageDown}) add(*box);
  addAll(b.tabs);
  addAll(b.levelTabs);
  add(b.typeBox);
  add(b.mapBox);
  addAll(b.pickerBoxes);
  addAll(b.cards);
  add(b.backToList);
  add(b.previous);
  add(b.next);
  addAll(b.drops);
  addAll(b.foundMonsterBoxes);
  addAll(b.foundItemBoxes);
  addAll(b.foundMapBoxes);
  addAll(b.foundPageBoxes);
  addAll(b.tiles);
  addAll(b.topSearches);
  addAll(b.contents);
  addAll(b.chips);
  addAll(b.eventCards);
  addAll(b.eventDays);
  addAll(b.eventJumps);
  add(b.laterButton);
  add(b.dayButton);
  addAll(b.choiceBoxes);
  addAll(b.rangeTabs);
  addAll(b.dropCells);
  addAll(b.mobBoxes);
  add(b.content);
  add(b.window);
  return list;
}

// Order matters: outdated drawings and the end of a drag are dropped first, then an open sheet
// takes the press alone, and only then do the page's lists and controls get it.
void PressWiki(WikiState& s, const r6m::Typing& h, const r6m::WindowContext& c,
               const r6m::Box& box, uint64_t drawing) {
  // A box of an earlier drawing's record stands for nothing now.
  if (drawing != s.buttons.drawing) return;
  // DragWiki sets this mark when the sheet's rows moved under the finger. It uses up exactly one
  // press.
  if (s.wikiDragged) {
    s.wikiDragged = false;
    return;
  }
  WikiView& v = s.view;
  const WikiButtons& b = s.buttons;
  // A press on the bare window ends here, before the click sounds.
  if (&box == &b.window) return;
  r6m::UiSound(c, "click");

  if (v.sheet.shown) {
    PressSheet(s, h, c, box);
    return;
  }
  if (&box == &b.close) {
    v.open = false;
    s.wikiHistory.clear();
    if (TypingForSearch(h.typing)) r6m::CloseChat(h.typing, h.chatSending, c.platform, h.desktop);
  }
  if (&box == &b.search) {
    OpenSearch(s, h, c);
    return;
  }
  if (PressList(s, h, c, box)) return;
  PressControls(s, h, c, box);

  int32_t i = IndexIn(b.drops, box);
  WikiButtons::DropId drop;
  if (i >= 0) {
    if (ValueAt(b.dropIds, i, drop)) OpenWikiSheet(s, uint32_t(drop.vnum));
    return;
  }
  if ((&box == &b.previous || &box == &b.next) && !s.bestiaryShown.empty()) {
    const auto& order = s.bestiaryShown;
    const auto at = std::find(order.begin(), order.end(), s.bestiarySelected);
    const size_t n = order.size();
    // When the selected monster is not in the shown order, the step counts from the first: next
    // goes to the second and previous to the last.
    const size_t from = at == order.end() ? 0 : size_t(at - order.begin());
    // Adding n before taking 1 keeps the unsigned value from wrapping. With n = 5, previous from 0
    // gives 4 and next from 4 gives 0.
    const size_t to = &box == &b.next ? (from + 1) % n : (from + n - 1) % n;
    s.bestiarySelected = order[to];
  }
}

}  // namespace r6app
