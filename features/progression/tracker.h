#pragma once
// The dungeon and world-boss tracker: four cards of the built-in track table
// at a time with their lines, key items and teleport buttons, two tabs, the
// dungeon list's and the shop's buttons and the two notice switches.
#include <cstdint>
#include <string>
#include <vector>

#include "features/progression/battle_pass_ex.h"
#include "features/progression/dungeons.h"
#include "features/progression/track_table.h"
#include "ui/kit/draw_types.h"

namespace r6m {
class Hud;
struct HudShaders;
struct ListScroll;
struct WindowContext;
}  // namespace r6m

namespace r6app {

// Opens the tracker (its game-menu row posts it).
inline constexpr char kRequestOpenTracker[] = "OpenTracker";

struct TrackView {
  struct Item {
    std::string avatar;      // under "ui/hud/track/avatar/"
    std::string background;  // "dungeon_available", "dungeon_re_enter" or "dungeon_closed"
    std::u32string name, levelLine, partyLine, cooldownLine, statusLine;
    int32_t statusColor = 0xFFFFFF;
    std::vector<PassCell> keys;
    bool pressed = false;  // its button was pressed less than 0.2 s ago
  };
  bool open = false;
  int32_t tab = 0;  // 0 dungeons, 1 bosses
  std::vector<Item> items;
  int32_t scroll = 0, visible = 4, total = 0;
  bool canScrollUp = false, canScrollDown = false;
  bool dungeonNotices = false, bossNotices = false;
  std::u32string title, dungeonsLabel, bossesLabel, dungeonNoticeLabel, bossNoticeLabel,
      shopLabel, teleportLabel, keyLabel;
};

struct TrackButtons {
  r6m::Box panel, close, dungeonsTab, bossesTab, shop, dungeonNotice, bossNotice, scrollUp,
      scrollDown, details;
  std::vector<r6m::Box> rows;  // each drawn card's button
  float rowHeight = 0;         // pixels
};

// The dungeon and boss tracker over its table of tracks, with the dungeon
// list its details open.
struct TrackWindow {
  std::vector<TrackEntry> tracks = DefaultTracks();
  TrackView view;
  TrackButtons buttons;
  int32_t pressedRow = -1;  // the table row whose card button was pressed last
  double pressedAt = 0;     // frame clock seconds
  DungeonsWindow dungeons;
};

// The scroll thumb's top and length in units on the track from 50 to 502:
// a share of `visible` in `total`, never under a tenth.
struct TrackThumb {
  float top = 0, length = 0;
};
TrackThumb TrackThumbOf(int32_t visible, int32_t total, int32_t scroll);

// The tab's rows of the track table, by their places in it.
std::vector<size_t> TrackTabRows(const TrackWindow& w, int32_t tab);

void UpdateTrack(TrackWindow& w, const r6m::WindowContext& c);
void DrawTrack(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
               float height, const TrackView& v, TrackButtons& b);

// Close, tabs, the buttons, switches, scroll areas, the cards, then the panel.
std::vector<const r6m::Box*> TrackPressList(const TrackWindow& w);
void PressTrack(TrackWindow& w, const r6m::WindowContext& c, const r6m::Box& pressed);
// A finger held on a card or the scroll areas moves the cards.
bool TrackListDrag(TrackWindow& w, const r6m::Box* held, r6m::ListScroll& s,
                   int32_t*& first);

inline constexpr char kWindowTracker[] = "track";

}  // namespace r6app
