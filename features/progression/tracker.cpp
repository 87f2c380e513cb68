// The tracker's refill from the track table, its presses and its finger drag.
// The table's own pictures name the portraits; no server text names a file.
#include "features/progression/tracker.h"

#include <algorithm>
#include <cmath>

#include "app/files/settings.h"
#include "app/hud/held_presses.h"
#include "app/hud/window_context.h"
#include "features/progression/dungeons.h"
#include "features/progression/track_format.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/game_text.h"

namespace r6app {

namespace {

constexpr double kTrackPressed = 0.2;  // seconds a card's button shows pressed

// A time already past counts as zero, so a card never shows a negative wait. Without the tables
// the plain number of seconds stands in.
std::u32string Wait(const r6m::WindowContext& c, double seconds) {
  return c.tables ? r6m::SecondToDHM(c.tables->gameStrings, std::max(seconds, 0.0))
                  : r6m::DecimalText(int64_t(std::max(seconds, 0.0)));
}

// Builds one card from scratch. `row` is an index into `w.tracks`, not a place on the screen,
// which lets it be compared with `pressedRow`.
TrackView::Item CardOf(const TrackWindow& w, const r6m::WindowContext& c, size_t row) {
  const TrackEntry& e = w.tracks[row];
  TrackView::Item item;
  item.avatar = e.picture;
  item.name = ContextSay(c, e.nameKey);
  item.levelLine =
      ContextFormat(c, "TRACK_LEVEL", {r6m::DecimalText(e.minLevel), r6m::DecimalText(e.maxLevel)});
  if (e.kind == 0) {
    item.partyLine = ContextFormat(c, e.partyNeeded ? "TRACK_PARTY_NEEDED" : "TRACK_PARTY_FREE", {});
    item.cooldownLine = ContextFormat(c, "TRACK_COOLDOWN", {Wait(c, e.cooldown)});
  } else {
    // A boss has no party rule, so the same line of the card carries its map instead, or stays
    // empty without a map key.
    item.partyLine = e.mapKey.empty() ? U"" : ContextSay(c, e.mapKey);
    item.cooldownLine = ContextFormat(c, "TRACK_RESPAWN", {Wait(c, e.cooldown)});
  }
  // Ready wins over the other states, so a dungeon with state 1 that is also ready shows as
  // available. For a closed row the wait is counted anew on each call: with `availableAt` 500 and
  // the clock at 440, 60 seconds are shown.
  if (e.ready) {
    item.background = "dungeon_available";
    item.statusLine = ContextFormat(c, "TRACK_AVAILABLE", {});
    item.statusColor = 0x6AFF84;
  } else if (e.kind == 0 && e.state == 1) {
    item.background = "dungeon_re_enter";
    item.statusLine = ContextFormat(c, "TRACK_RE_ENTER", {});
    item.statusColor = 0xFFDC66;
  } else {
    item.background = "dungeon_closed";
    item.statusLine = ContextFormat(c, "TRACK_CLOSED", {Wait(c, e.availableAt - c.now)});
    item.statusColor = 0xFF6E79;
  }
  for (const auto& [vnum, count] : e.entryItems) {
    PassCell key;
    // An item the tables don't know still gets its cell and count, only without an icon from the
    // tables.
    const r6m::ItemInfo* info = c.tables ? r6m::FindItemInfo(*c.tables, vnum) : nullptr;
    if (info) {
      key.icon = info->icon;
      key.cells = std::clamp(info->size, 1, 3);
    }
    // The cap keeps the unsigned count within the range of int32_t, so a huge value can't turn
    // negative.
    key.count = int32_t(std::min<uint32_t>(count, 1u << 30));
    item.keys.push_back(std::move(key));
  }
  // The second time check matters when the clock is behind `pressedAt`: the difference would be
  // negative, and so below the limit too.
  item.pressed = w.pressedRow == int32_t(row) && c.now - w.pressedAt < kTrackPressed &&
                 c.now >= w.pressedAt;
  return item;
}

// Works from the counts the last UpdateTrack stored: 7 rows with 4 visible give 3, and a list that
// fits gives 0.
int32_t MaxTrackScroll(const TrackView& v) { return std::max(v.total - v.visible, 0); }

}  // namespace

// The thumb runs along a track 452 long that begins at 50. With 4 of 7 rows visible and a scroll
// of 3, it is about 258.3 long and starts at 243.7, which ends it exactly at 502. It never shrinks
// below a tenth of the track, and a list that fits skips the division and fills the track.
TrackThumb TrackThumbOf(int32_t visible, int32_t total, int32_t scroll) {
  const float f = std::clamp(float(visible) / float(std::max(total, 1)), 0.1f, 1.0f);
  const float at = visible < total ? float(scroll) / float(total - visible) : 0;
  return {50 + (452 - 452 * f) * at, 452 * f};
}

// Turns places in a tab's list into indexes of the track table; the tab number is compared
// directly with `kind`. With the default table, tab 1 gives 7 to 11.
std::vector<size_t> TrackTabRows(const TrackWindow& w, int32_t tab) {
  std::vector<size_t> rows;
  for (size_t i = 0; i < w.tracks.size(); ++i) {
    if (w.tracks[i].kind == tab) rows.push_back(i);
  }
  return rows;
}

// Readiness is brought up to date before the check for an open window, so rows come free while it
// is closed too. This function only ever sets `ready`; clearing it is left to whoever starts a
// wait.
void UpdateTrack(TrackWindow& w, const r6m::WindowContext& c) {
  for (TrackEntry& e : w.tracks) {
    if (e.alive || (e.availableAt > 0 && c.now >= e.availableAt)) e.ready = true;
  }
  TrackView& v = w.view;
  if (!v.open) return;
  v.title = ContextSay(c, "TRACK_WINDOW_TITLE");
  v.dungeonsLabel = ContextSay(c, "TRACK_DUNGEON_INFORMATION");
  v.bossesLabel = ContextSay(c, "TRACK_BOSS_INFORMATION");
  v.dungeonNoticeLabel = ContextSay(c, "TRACK_DUNGEON_NOTICE_INFORMATION");
  v.bossNoticeLabel = ContextSay(c, "TRACK_BOSS_NOTICE_INFORMATION");
  v.shopLabel = ContextSay(c, "TRACK_OPEN_SHOP");
  v.teleportLabel = ContextSay(c, "TRACK_TELEPORT");
  v.keyLabel = ContextSay(c, "TRACK_DUNGEON_KEY");
  v.dungeonNotices = c.settings && c.settings->track_dungeon;
  v.bossNotices = c.settings && c.settings->track_boss;
  // The order matters from here on: the tab picks the rows, their number limits the scroll, and
  // only a limited scroll may index `rows` below.
  v.tab = std::clamp(v.tab, 0, 1);
  const std::vector<size_t> rows = TrackTabRows(w, v.tab);
  v.visible = 4;
  v.total = int32_t(rows.size());
  v.scroll = std::clamp(v.scroll, 0, MaxTrackScroll(v));
  v.canScrollUp = v.scroll > 0;
  // The 4 is the number of visible cards set above and has to change with it.
  v.canScrollDown = v.scroll + 4 < v.total;
  v.items.clear();
  for (int32_t i = v.scroll; i < std::min(v.total, v.scroll + v.visible); ++i) {
    v.items.push_back(CardOf(w, c, rows[size_t(i)]));
  }
}

// The pointers lead into `w.buttons` itself, which TrackListDrag needs, since it knows a held box
// by its address. The panel is last because it lies behind the others.
std::vector<const r6m::Box*> TrackPressList(const TrackWindow& w) {
  if (!w.view.open) return {};
  const TrackButtons& b = w.buttons;
  std::vector<const r6m::Box*> boxes = {&b.close,        &b.dungeonsTab, &b.bossesTab,
                                        &b.shop,         &b.details,     &b.dungeonNotice,
                                        &b.bossNotice};
  for (const r6m::Box& row : b.rows) boxes.push_back(&row);
  boxes.push_back(&b.scrollUp);
  boxes.push_back(&b.scrollDown);
  boxes.push_back(&b.panel);
  return boxes;
}

// A press on the bare panel ends here without a sound. Any other box clicks, runs its branch, and
// is then compared with the card rows as well.
void PressTrack(TrackWindow& w, const r6m::WindowContext& c, const r6m::Box& pressed) {
  TrackView& v = w.view;
  const TrackButtons& b = w.buttons;
  if (r6m::SameBox(pressed, b.panel)) return;
  r6m::UiSound(c, "click");
  // Reads `*c.settings` without a test, so it may be called only from the branches that have
  // checked the pointer.
  const auto save = [&c] {
    if (c.settingsPath && !c.settingsPath->empty()) SaveSettings(*c.settingsPath, *c.settings);
  };
  if (r6m::SameBox(pressed, b.close)) {
    v.open = false;
  } else if (r6m::SameBox(pressed, b.shop)) {
    r6m::SendCommand(c, "/open_shop 12");
  } else if (r6m::SameBox(pressed, b.details)) {
    v.open = false;
    OpenDungeons(w.dungeons);
  } else if (r6m::SameBox(pressed, b.scrollUp)) {
    v.scroll = std::max(v.scroll - 1, 0);
  } else if (r6m::SameBox(pressed, b.scrollDown)) {
    v.scroll = std::min(v.scroll + 1, MaxTrackScroll(v));
  } else if (r6m::SameBox(pressed, b.dungeonsTab) || r6m::SameBox(pressed, b.bossesTab)) {
    v.tab = r6m::SameBox(pressed, b.bossesTab) ? 1 : 0;
    // The two lists differ in length, so a scroll kept from one might point past the end of the
    // other.
    v.scroll = 0;
  } else if (r6m::SameBox(pressed, b.dungeonNotice) && c.settings) {
    c.settings->track_dungeon = !c.settings->track_dungeon;
    save();
  } else if (r6m::SameBox(pressed, b.bossNotice) && c.settings) {
    c.settings->track_boss = !c.settings->track_boss;
    save();
  }
  const std::vector<size_t> rows = TrackTabRows(w, v.tab);
  for (size_t i = 0; i < b.rows.size(); ++i) {
    // From a slot on the screen to a table index: with the default bosses and a scroll of 1, slot
    // 2 is the list's entry 3, which is row 10 of the table. Slots past the end of the list are
    // skipped.
    const size_t shown = size_t(v.scroll) + i;
    if (!r6m::SameBox(pressed, b.rows[i]) || shown >= rows.size()) continue;
    // The card's entry by its place in the track table.
    r6m::SendCommand(c, "/track_window teleport " + std::to_string(rows[shown]));
    // The table index is remembered, not the slot, so the pressed look stays with its card when
    // the list scrolls.
    w.pressedRow = int32_t(rows[shown]);
    w.pressedAt = c.now;
  }
}

// Prepares a finger drag and returns true only if one can move the list. `held` has to be a
// pointer from TrackPressList, because it is matched by address, not by its place on the screen.
// The row height must already be laid out, and a list that fits entirely is refused.
bool TrackListDrag(TrackWindow& w, const r6m::Box* held, r6m::ListScroll& s,
                   int32_t*& first) {
  const TrackButtons& b = w.buttons;
  if (!held || !w.view.open || b.rowHeight <= 0) return false;
  const bool onRow = held >= b.rows.data() && held < b.rows.data() + b.rows.size();
  if (!onRow && held != &b.scrollUp && held != &b.scrollDown) return false;
  if (MaxTrackScroll(w.view) == 0) return false;
  // Hands the caller a pointer to the scroll itself, so what it writes there shows at the next
  // UpdateTrack, which also limits it again.
  first = &w.view.scroll;
  s.first = w.view.scroll;
  s.rowHeight = b.rowHeight;
  s.threshold = 0.3f;
  s.sign = -1;
  s.lo = 0;
  s.hi = MaxTrackScroll(w.view);
  return true;
}

}  // namespace r6app
