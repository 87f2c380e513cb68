#pragma once
// The wiki window: its view record (what it shows, refilled every frame),
// its buttons record (the boxes and layout counts its drawing leaves for the
// presses and the next frame's clamps), the page table, and its update,
// drawing and presses.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "net/world.h"
#include "ui/tables/calendar_texts.h"
#include "ui/kit/draw_types.h"

namespace r6m {
struct ListDrag;
struct ListScroll;
class Hud;
struct HudShaders;
struct Typing;
struct TypingLine;
struct WindowContext;
}  // namespace r6m

namespace r6app {

struct WikiView {
  // One line of a text page.
  struct Line {
    std::u32string text;
    uint32_t colour = 0xFFF1D6;
    bool centred = false;
    bool heading = false;
    bool bigHeading = false;
    float indent = 0;
    std::string image;  // a banner key, "divider", else empty
  };
  struct Card {
    std::string image;
    std::u32string name;
    int32_t level = 0;
    int32_t index = -1;  // the monster's place in the bestiary
    bool boss = false;
  };
  struct Drop {
    std::string icon;
    std::u32string name;
    int32_t vnum = 0;
    int32_t count = 0;
    std::u32string chance;
  };
  struct Page {
    Card card;
    std::u32string tags;
    std::u32string description;
    std::u32string position;
    std::u32string bossHint;  // not drawn
    std::vector<std::pair<std::u32string, std::u32string>> stats;
    std::vector<std::u32string> places;
    std::vector<Drop> drops;
    int32_t dropCount = 0;
    int32_t firstDrop = 0;
  };
  struct Row {
    std::u32string title;
    std::u32string note;
    std::vector<Card> cards;
  };
  struct AtlasChoice {
    std::u32string name;
    std::u32string levels;
    int32_t id = 0;
    bool dungeon = false;
  };
  struct AtlasRow {
    std::u32string title;
    std::u32string note;
    std::vector<AtlasChoice> choices;
  };
  struct AtlasMob {
    std::string icon;
    std::u32string name;
    int32_t level = 0;
    int32_t kind = 0;
    int32_t index = -1;
    std::vector<Drop> drops;
    std::u32string note;
  };
  struct AtlasPage {
    std::u32string name;
    std::u32string description;
    std::vector<std::u32string> chips;
    std::vector<std::u32string> ranges;
    int32_t range = 0;
    std::vector<AtlasMob> monsters;
    std::vector<AtlasMob> bosses;
    int32_t monsterCount = 0;
    int32_t bossCount = 0;
  };
  // The home page's tiles and most-searched chips, the guide's blocks and
  // the events page: filled by their pages' fillers.
  struct Tile {
    std::string picture;  // drawn as "ui/wiki/icons/" + picture + "_gold"
    std::u32string title;
    std::vector<std::u32string> lines;  // at most two are drawn
    bool featured = false;
  };
  struct TopSearch {
    std::string picture;
    std::u32string label;
    int32_t item = 0;
    int32_t monster = 0;  // negative: the bestiary index ~monster
    std::string side;     // not drawn
  };
  struct GuideChip {
    int32_t kind = 0;  // 0 item, 1 round picture, 2 badge, 3 "+", 4 arrow, 5 plain text
    std::string picture;
    std::u32string label;
    std::u32string value;
    std::u32string detail;
    uint32_t colour = 0xF3E2B8;
    int32_t linkKind = 0;  // 1 item sheet, 2 bestiary, 3 map, 4 page; else none
    int32_t linkValue = 0;
  };
  struct GuideBlock {
    char kind = 'T';
    int32_t number = 0;
    int32_t style = 0;
    bool indented = false;
    bool stepContinues = false;
    std::u32string title;
    std::u32string body;
    std::u32string extra;
    std::vector<GuideChip> chips;
    std::vector<std::vector<GuideChip>> rows;
  };
  struct EventCard {
    int32_t id = 0;
    std::string picture;
    std::u32string title, about, infoA, infoB, highlight, time, timeNote;
    bool live = false;
    bool expanded = false;
  };
  struct EventDay {
    std::u32string label, count;
    bool today = false;
    bool empty = false;
  };
  struct EventsPage {
    std::u32string note, liveText;
    int32_t liveCount = 0;
    std::vector<EventCard> now, later, coming;
    std::vector<EventDay> days;
    int32_t day = 0;
    std::u32string nextName, nextTime, nextDay;
    std::u32string comingTitle, comingText;
    std::string nowPicture, comingPicture;
    int32_t suggestedDay = -1;
  };
  // One row of an item sheet's list; "—" (U+2014) marks an empty column.
  struct SheetRow {
    std::string icon;  // an item's icon name (isItem) or a picture under "ui/wiki/icons/"
    bool isItem = false;
    std::u32string title;
    std::u32string tag;
    uint32_t kind = 0;  // pill colours: 0 neutral, 1 boss, 2 stone, 3 other sources
    std::u32string where;
    std::u32string level;
    std::u32string chance;
    uint32_t chanceTier = 0;  // 0 certain .. 3 rare, 4 a price or no chance
    uint32_t linkItem = 0;  // the item a press opens; 0: none
    int32_t bestiaryIndex = -1;  // the monster a press opens; -1: none
  };
  struct ItemSheet {
    bool shown = false;
    bool canGoBack = false;
    uint32_t vnum = 0;
    std::string icon;
    std::u32string name;
    std::u32string description;
    std::vector<std::u32string> tags;  // kind, level, stacking
    std::u32string listTitle;
    std::u32string relatedTitle;  // empty: no related list
    bool showingRelated = false;
    std::vector<SheetRow> rows;  // at most 12, from firstRow on
    int32_t rowCount = 0;
    int32_t firstRow = 0;  // the one member kept from one fill to the next
    std::vector<Drop> relatedPreview;
    int32_t relatedCount = 0;
  };

  bool open = false;
  int32_t page = 0;
  int32_t scroll = 0;
  std::vector<std::u32string> tabTitles;
  std::vector<std::string> tabIcons;
  std::vector<std::u32string> trail;
  int32_t lineCount = 0;
  std::vector<Line> lines;
  bool canScrollUp = false, canScrollDown = false;
  bool bestiaryShown = false;
  int32_t levelFilter = 0;
  std::vector<std::u32string> levelNames;
  std::u32string typeName;
  std::u32string mapFilterName;
  bool mapPickerOpen = false;
  std::vector<std::u32string> pickerNames;
  bool searchShown = false;
  bool searchTyping = false;
  std::u32string searchText;
  std::vector<Card> foundMonsters;
  std::vector<std::pair<std::string, std::u32string>> foundItems;
  std::vector<int32_t> foundItemVnums;
  std::vector<std::u32string> foundMaps;
  std::vector<std::u32string> foundPages;
  int32_t monsterTotal = 0, itemTotal = 0, mapTotal = 0;
  std::vector<Row> rows;
  int32_t rowCount = 0;
  bool detailShown = false;
  Page monster;
  bool mapsShown = false;
  std::vector<AtlasRow> mapRows;
  int32_t mapRowCount = 0;
  AtlasPage map;
  bool guideShown = false;
  std::vector<GuideBlock> guide;
  bool eventsShown = false;
  EventsPage events;
  bool homeShown = false;
  std::vector<Tile> tiles;
  std::vector<TopSearch> topSearches;
  ItemSheet sheet;
};

struct WikiButtons {
  r6m::Box window, close;
  r6m::Box pageUp, pageDown;  // read by the presses; no drawing fills them
  r6m::Box content, back, search;
  int32_t linesShown = 0;
  std::vector<r6m::Box> tabs;
  std::vector<r6m::Box> levelTabs;
  std::vector<r6m::Box> cards;
  std::vector<int32_t> cardIndexes;
  std::vector<r6m::Box> drops;
  r6m::Box typeBox, mapBox;
  std::vector<r6m::Box> foundMonsterBoxes, foundItemBoxes, foundMapBoxes, foundPageBoxes;
  std::vector<int32_t> foundMonsterIndexes;
  int32_t searchMaxScroll = 0;
  std::vector<r6m::Box> pickerBoxes;
  std::vector<int32_t> pickerIndexes;
  int32_t pickerRows = 6;
  struct DropId {
    int32_t vnum = 0;
    int32_t count = 0;
  };
  std::vector<DropId> dropIds;
  r6m::Box backToList;  // read by the presses; no drawing fills it
  r6m::Box previous, next;
  int32_t columns = 6;
  int32_t gridRows = 3;
  int32_t dropRows = 4;
  std::vector<r6m::Box> tiles, topSearches;
  std::vector<r6m::Box> chips;
  std::vector<r6m::Box> contents;
  struct ChipLink {
    int32_t link = 0;
    int32_t value = 0;
  };
  std::vector<ChipLink> chipLinks;
  std::vector<int32_t> contentRows;
  int32_t guideMaxScroll = 0;
  std::vector<r6m::Box> eventCards, eventDays, eventJumps;
  std::vector<int32_t> eventCardIds;
  r6m::Box laterButton, dayButton;
  int32_t eventAnchors[3] = {0, 0, 0};
  int32_t eventsMaxScroll = 0;
  std::vector<r6m::Box> choiceBoxes, rangeTabs, mobBoxes, dropCells;
  std::vector<int32_t> choiceIds, mobIndexes, dropVnums;
  int32_t mapListRows = 6;
  int32_t mobRows = 5;
  int32_t bossRows = 3;
  r6m::Box sheetPanel, sheetClose, sheetBack, sheetIcon, sheetSwitch;
  std::vector<r6m::Box> sheetRows, sheetPreviews;
  int32_t sheetVisibleRows = 5;
  // Which drawing made this record: every drawing numbers its fresh record
  // one past the last, so a box kept from an earlier record is told apart
  // from this one's box at the same place.
  uint64_t drawing = 0;
};

// The page table: key and built-in title, by page index.
struct WikiPage {
  const char* key;
  const char32_t* title;
};
inline constexpr int32_t kWikiPageCount = 12;
extern const WikiPage kWikiPages[kWikiPageCount];
// The page of `key` (exact); 0, the home page, for any other key.
int32_t WikiTopicOf(const std::string& key);
// The tab icon of a page key; empty when it has none.
std::string WikiIconOf(const std::string& key);

// The wiki's search marker: the typing line's target while it types the search.
std::string WikiSearchTarget();

// What the wiki reads beyond its own record and the context: the names of
// items and monsters.
struct WikiInputs {
  std::function<std::u32string(uint32_t vnum)> itemName;
  std::function<std::u32string(uint32_t race)> mobName;
  // A calendar event's title and start line as the event views show them;
  // null: both empty.
  std::function<std::pair<std::u32string, std::u32string>(const r6net::World::CalendarEvent&)>
      calendarEntry;
  // The bonus texts and item names an event's texts read.
  r6m::CalendarTextSources calendarTexts;
};

// The window's whole record (wiki_state.h).
struct WikiState;

// The lines of a page file's bytes; `notice` is the one line of a page
// that gives none.
std::vector<WikiView::Line> ParseWikiPage(const std::string& bytes,
                                          const std::function<std::u32string(uint32_t)>& itemName,
                                          const std::u32string& notice);
// Reads "text/wiki/<key>.txt" through the context's asset reader into the
// state's lines; `page` must be a page of the table.
void LoadWikiPage(WikiState& s, const r6m::WindowContext& c, const WikiInputs& in, int32_t page);

// Every frame while open: tab titles, search, the page shown and its scroll.
void UpdateWiki(WikiState& s, const r6m::TypingLine& line, const r6m::WindowContext& c,
                const WikiInputs& in);
// The folding the search compares with: the accented letters of its table
// and A to Z to lower case, every other character as it is.
std::u32string FoldWikiText(const std::u32string& text);
void FillWikiSearch(WikiState& s, const r6m::WindowContext& c, const WikiInputs& in);
// The search's last computation is forgotten (the language, the kingdom or
// the tables changed): the next frame searches again.
void ForgetWikiSearch(WikiState& s);

// The home page's six tiles (today's events on the fifth, from the
// snapshot's calendar at Unix time `now`) and its most-searched chips.
void FillWikiHome(WikiState& s, const r6m::WindowContext& c, const WikiInputs& in, int64_t now);
// Reads the guide of page `page` into the view's guide; false (and no guide)
// when the page has no guide file.
bool LoadWikiGuide(WikiState& s, const r6m::WindowContext& c, const WikiInputs& in, int32_t page);
// The events page at Unix time `now` from the snapshot's calendar, in the
// device's zone: running and later cards, the next event, seven day tabs.
void FillWikiEvents(WikiState& s, const r6m::WindowContext& c, const WikiInputs& in, int64_t now);

// The item sheet of the last item of the history, every frame (wiki_sheet.cpp).
void FillWikiSheet(WikiState& s, const r6m::WindowContext& c, const WikiInputs& in);
// The display name of a map key, by the map-name rule of the sheet's rows.
std::u32string WikiMapName(const WikiState& s, const r6m::WindowContext& c, const std::string& key);

// Opens a sheet of an item on top of the sheets shown.
void OpenWikiSheet(WikiState& s, uint32_t vnum);
// A chest item's sheet from outside the wiki: the window opens on it.
void OpenWikiSheetFromOutside(WikiState& s, uint32_t vnum);
void CloseWiki(WikiState& s);
// The menu key "wiki" closes the open wiki: true when it did.
bool CloseWikiByKey(WikiState& s, const std::string& key);

// The boxes a press may hit, in the order the presses try them; none while
// the window was not drawn.
std::vector<const r6m::Box*> WikiPressList(const WikiButtons& b);
// A press on `box`, taken from the record that drawing `drawing` made: a box
// of an earlier record acts on nothing.
void PressWiki(WikiState& s, const r6m::Typing& h, const r6m::WindowContext& c,
               const r6m::Box& box, uint64_t drawing);
// The wheel over the window: the sheet's rows while a sheet shows, else the
// page's scroll, by whole notches; true when it took the turn.
bool WheelWiki(WikiState& s, float x, float y, float delta);
// A held finger on the window's content (or the shown sheet's rows) moves
// that list: its scroll for the held box, false when the box is not one of
// them.
bool WikiListDrag(WikiState& s, const r6m::Box* held, r6m::ListScroll& scroll, int32_t*& first);
// One frame of the press held on `held` (null: none held) with the finger at
// height `fingerY`, gone down at `startY`: moves the list it holds. A drag of
// the sheet past half a row marks the press that will end it as no press
// (`wikiDragged`); a frame that ends no drag drops a mark no press took.
void DragWiki(WikiState& s, r6m::ListDrag& drag, const r6m::Box* held, float fingerY, float startY);

void DrawWiki(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float screenWidth,
              float screenHeight, const WikiView& v, WikiButtons& b);
void DrawWikiBestiary(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                      const WikiView& v, WikiButtons& b, float x, float y, float w, float h);
void DrawWikiSheet(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                   const WikiView& v, WikiButtons& b);

}  // namespace r6app
