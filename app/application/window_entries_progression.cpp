// The progression folder's entries in the window table (the two battle
// passes, the report, the help sheet) and its row that no window runs (the
// pending menu key).
#include <algorithm>
#include <cstdint>
#include <ctime>

#include "app/application/application.h"
#include "app/application/calendar_inputs.h"
#include "app/application/hud_frame_state.h"
#include "app/application/hud_rows.h"
#include "app/application/inventory_inputs.h"
#include "app/application/window_table.h"
#include "app/application/game_names.h"
#include "app/hud/game_menu.h"
#include "app/hud/typing.h"
#include "app/hud/hud_state.h"
#include "app/screens/music_list.h"
#include "app/screens/options_window.h"
#include "app/screens/screens.h"
#include "base/platform.h"
#include "data/patcher/problem_report.h"
#include "net/client/net_config.h"
#include "features/progression/battle_pass.h"
#include "features/progression/battle_pass_ex.h"
#include "features/progression/biologist.h"
#include "features/progression/zodiac.h"
#include "features/progression/tracker.h"
#include "features/progression/dungeons.h"
#include "features/progression/daily_reward.h"
#include "features/progression/help.h"
#include "features/progression/menu_key.h"
#include "features/progression/progression_hooks.h"
#include "features/progression/progression_state.h"
#include "features/progression/ranking.h"
#include "features/progression/report.h"
#include "ui/hud/main_hud_state.h"
#include "ui/kit/text_codec.h"

namespace r6app {

namespace {

using namespace window_entry_args;

// Each window's record, as its entry reaches it.
struct PassExRecord { static auto& Of(auto& a) { return a.progression.passEx; } };
// Of is written with auto& on both sides, so constness follows the caller: a const application
// gives a const record and a mutable one gives a record that can be changed. The same accessor can
// therefore serve the open checks as well as the presses and rows. The return type has to stay
// auto&, as plain auto would hand back a copy and changes to it would be lost.
struct PassRecord { static auto& Of(auto& a) { return a.progression.pass; } };
struct BiologistRecord { static auto& Of(auto& a) { return a.progression.biologist; } };
struct ZodiacRecord { static auto& Of(auto& a) { return a.progression.zodiac; } };
struct TrackRecord { static auto& Of(auto& a) { return a.progression.track; } };
// The dungeon list's record lives inside the tracker's record, so replacing or resetting the whole
// track record also takes the dungeon list's state and its open flag with it.
struct DungeonsRecord { static auto& Of(auto& a) { return a.progression.track.dungeons; } };
struct DailyRewardRecord { static auto& Of(auto& a) { return a.progression.dailyReward; } };
struct RankingRecord { static auto& Of(auto& a) { return a.progression.ranking; } };
struct ReportRecord { static auto& Of(auto& a) { return a.progression.report; } };

// The folder's press, `Press(record, c, box)`, as the entries take it.
template <class W, auto Press>
void PressOn(M a, const r6m::Box& box, const r6net::Entity&, C c) {
  // The entry's press signature carries the player, which these windows don't need, and puts the
  // box before the context, while the folder's functions take the context first. Press is a
  // template argument, so each pairing becomes a plain function that an entry can name without
  // capturing anything.
  Press(W::Of(a), c, box);
}
// A request that opens the window by its `view.open`.
template <class W>
void OpenViewRequest(M a, C, const std::string&) {
  // Neither the context nor the text is used here. A window whose opening needs one of them has
  // its own request function, as the extended battle pass does with OpenBattlePassExRequest.
  OpenView<W>(a);
}
// The list a held finger scrolls, the folder's `Drag(record, ...)`.
template <class W, auto Drag>
bool ListDragOn(M a, const r6m::Box* held, r6m::ListScroll& s, int32_t*& first) {
  // The scroll data and the pointer first go through by reference, so Drag can fill in the
  // caller's scroll and point first at another integer. Taking first by value would compile just
  // as well but lose that change.
  return Drag(W::Of(a), held, s, first);
}

// Row 36: a menu key set by another window opens its entries 6 s later.
void PendingMenuKeyRow(HudPass& p) {
  // The pending key is kept in the frame state and taken by reference, because the wait spans many
  // frames: the time stamped in one frame is compared in later ones, and clearing the key here is
  // what ends the request.
  PendingMenuKey& k = p.app.hudFrame.pendingMenuKey;
  if (k.key.empty()) return;
  // A time of zero means that no wait has started yet. The first frame that sees a key stamps the
  // time and leaves: with now at 100 the time becomes 106, and nothing opens in that frame.
  if (k.time == 0) {
    k.time = p.now + 6;
    return;
  }
  // The comparison is strict, so with a time of 106 a frame at exactly 106 still waits and the
  // first frame past it goes on.
  if (!(p.now > k.time)) return;
  r6app::ProgressionState& progression = p.app.progression;
  // The progression state is preset before the menu entry opens and told of the opening
  // afterwards, so the opening runs with the preset already made. Keep the three calls in this
  // order. The preset also runs for a key that matches no menu row.
  PresetForMenuKey(progression, k.key, p.now);
  // The search has no break, so each row with this key would be opened. A key found in no row
  // opens nothing, but it is still cleared after the loop and is not tried again in the next
  // frame.
  for (size_t row = 0; row < r6m::kMenuEntries.size(); ++row) {
    if (k.key != r6m::kMenuEntries[row].key) continue;
    // The menu takes the row's index and not its key, so the loop has to count over kMenuEntries
    // itself and not over a filtered or sorted copy.
    r6m::OpenMenuEntry(p.app.hudState.gameMenu, p.c, row, p.now);
    MenuEntryOpened(progression, k.key);
  }
  // The time stays: a key set later opens at once.
  k.key.clear();
}

// The two battle pass rows call this in every run to give their update the item and monster name
// lookups. The result is a value built from the application, so nothing here has to be refreshed
// when the names change hands.
PassNames PassNamesOf(const Application& a) {
  PassNames names;
  names.itemName = ItemNamer(a);
  names.mobName = MobNamer(a);
  return names;
}

// Row 40: the extended battle pass, then its pass reward's card.
void BattlePassExRow(HudPass& p) {
  Application& a = p.app;
  BattlePassExWindow& w = PassExRecord::Of(a);
  // The update comes before the draw so that the window shows this frame's data. The reward's card
  // is drawn last, which puts it over the window. The panel area and the grip in the window's
  // entry read the same buttons record that the draw is given here.
  UpdateBattlePassEx(w, p.c, PassNamesOf(a));
  DrawBattlePassEx(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, w.view, w.buttons);
  DrawPassExTooltip(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, w, ItemTooltipOf(a, p.player));
}

// The entry's open function receives just the application, so a HUD context is built on the spot
// from the current clock. The request below already has its caller's context and passes that on,
// so both ways end in the same OpenBattlePassEx.
void OpenBattlePassExOf(M a) {
  OpenBattlePassEx(PassExRecord::Of(a), a.Context(kViewHud, a.clock()));
}
void OpenBattlePassExRequest(M a, C c, const std::string&) {
  OpenBattlePassEx(PassExRecord::Of(a), c);
}
void DragBattlePassExOf(M a, r6m::ListDrag& drag, const r6m::Box* held, r6m::HeldPoint finger,
                        r6m::HeldPoint start) {
  // Only whether something is held matters here, not which box it is: the box is reduced to a flag
  // and the finger's two points carry the rest. That is why the entry gives this function in the
  // list's last place and leaves the box-based scroll function null.
  DragBattlePassEx(PassExRecord::Of(a), drag, held != nullptr, finger, start);
}

// Row 45: the simple battle pass, then its reward's card.
void BattlePassRow(HudPass& p) {
  Application& a = p.app;
  BattlePassWindow& w = PassRecord::Of(a);
  // The simple pass takes the item tooltip's inputs in its update, whereas the extended pass takes
  // them when its card is drawn. The tooltip draw below therefore needs nothing but the window's
  // record, and it relies on the update having run first.
  UpdateBattlePass(w, p.c, PassNamesOf(a), ItemTooltipOf(a, p.player));
  DrawBattlePass(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, w.view, w.buttons);
  DrawBattlePassTooltip(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, w);
}

// Row 78: the report window, with the typed text's copy and the room left
// above a keyboard.
void ReportRow(HudPass& p) {
  Application& a = p.app;
  const r6m::TypingLine& line = a.hudState.typing;
  // The on-screen keyboard as last drawn, else the platform's.
  const float onScreen = line.keyboard.visible ? a.mainHud.keyboard.panel.h : 0;
  // The platform is asked only when the drawn keyboard gives no height, which covers both a hidden
  // keyboard and a visible one whose panel still has a height of zero. With a screen height of 720
  // and a keyboard of 300, the free height is 420. With no keyboard it is 0, which stands for no
  // limit being known and not for a full screen.
  const float keyboard = onScreen > 0 ? onScreen : r6m::PlatformKeyboardHeight(p.c);
  const float freeHeight = keyboard > 0 ? p.dh - keyboard : 0;
  ReportState& r = ReportRecord::Of(a);
  UpdateReportTyping(r.view, line, freeHeight);
  DrawReport(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, r.view, r.buttons, p.now);
}

// The report has no press function of its own in the table. Its entry hands this one over as part
// of its share in the storage group, so it has the share's signature, without the player and with
// a result that is passed back unchanged.
bool PressReportOf(Application& a, const r6m::Box& box, const r6m::WindowContext& c) {
  return PressReport(ReportRecord::Of(a), c, r6m::Typing(a.hudState), box,
                     {r6m::ReportBaseUrl(a.netConfig), {a.netConfig.user, a.netConfig.password}});
}
// The report starts with the time of the request's context, so its start is on the same clock as
// the press or message that asked for it.
void StartReportRequest(M a, C c, const std::string&) {
  StartProblemReport(ReportRecord::Of(a), c, c.now);
}
// Here the request's text is the payload: it goes straight into the report's view, while the
// opening requests ignore that argument.
void ReportTextRequest(M a, C, const std::string& text) {
  TakeReportText(ReportRecord::Of(a).view, text);
}

// Row 9: the event banner left of the minimap group as last drawn.
void EventBannerRow(HudPass& p) {
  Application& a = p.app;
  EventBannerState& banner = a.progression.eventBanner;
  // Two different times go in: the wall clock in whole seconds, widened to 64 bits, and the
  // frame's time that the other rows use. They are not interchangeable.
  UpdateEventBanner(banner.view, CalendarEventsOf(p.c), CalendarSourcesOf(a),
                    int64_t(std::time(nullptr)), p.now);
  // The draw's result is stored back into the banner's record, so it outlives the frame. The
  // position comes from the minimap area kept in the frame state, which is why the screen width is
  // not passed.
  banner.left = DrawEventBanner(a.hud, kViewHud, a.gfx.hud, p.dh, a.hudFrame.minimapArea,
                                banner.view, banner.box);
}

// Row 90: the help sheet over everything while it is shown.
void HelpRow(HudPass& p) {
  Application& a = p.app;
  // The check stands before HelpLines, so the text is not put together while the sheet is closed.
  // The open flag belongs to the screens' state, but the close box is kept in the progression
  // state, so a change to the sheet touches both.
  if (!a.screens.help_open) return;
  DrawHelp(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, HelpLines(a.hud), a.progression.help.close);
}
bool HelpOpen(A a) { return a.screens.help_open; }
void CloseHelp(M a) { a.screens.help_open = false; }

// Row 67: the shared list window (music, countries, titles).
void MusicListRow(HudPass& p) {
  Application& a = p.app;
  r6m::DrawMusicList(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, a.screens.musicList,
                     a.screens.musicListButtons, p.now);
}
// These functions are written out because the record templates expect one record with a view and
// buttons. The list keeps its state and its boxes as two separate members of the screens' state,
// and its flag is open itself and not view.open.
bool MusicListOpen(A a) { return a.screens.musicList.open; }
void CloseMusicList(M a) { a.screens.musicList.open = false; }
void GatherMusicList(A a, std::vector<const r6m::Box*>& boxes) {
  boxes = r6m::MusicListPressList(a.screens.musicList, a.screens.musicListButtons);
}
void PressMusicListBox(M a, const r6m::Box& box, const r6net::Entity&, C c) {
  // The press gets the address of the settings' dirty flag, so a choice made in the list can mark
  // the settings as changed without the list knowing the whole screens' state.
  r6m::PressMusicList(a.screens.musicList, a.screens.musicListButtons, c, r6m::Typing(a.hudState),
                      box, {&a.screens.settingsDirty});
}
const r6m::Box* MusicListPanel(A a) { return &a.screens.musicListButtons.panel; }
const r6m::Box* MusicListClose(A a) { return &a.screens.musicListButtons.close; }
WindowGrip MusicListGrip(M a) { return WindowGrip{nullptr, a.screens.musicListButtons.panel}; }
bool MusicListScroll(M a, const r6m::Box* held, r6m::ListScroll& s, int32_t*& first) {
  return r6m::MusicListDrag(a.screens.musicList, a.screens.musicListButtons, held, s, first);
}
void SearchCountriesRequest(M a, C c, const std::string& search) {
  r6m::OpenCountryList(a.screens, c, search);
}

// The titles go into the same musicList record that the music and the countries use, so one list
// at a time can be shown, and the row, press and close functions above work for the titles
// unchanged.
void OpenTitleListOf(Application& a, const r6m::WindowContext& c) {
  OpenTitleList(a.progression, a.screens.musicList, a.screens.titleTexts, a.nameTags, c);
}
void OpenTitleListNow(M a) { OpenTitleListOf(a, a.Context(kViewHud, a.clock())); }
void OpenTitlesRequest(M a, C c, const std::string&) { OpenTitleListOf(a, c); }

// Row 44: the ranking, its own row found by the character's and guild's names.
void OpenRankingOf(Application& a) {
  // The address is worked out from the net config at each opening, so a changed config takes
  // effect the next time the ranking opens. The menu and the request both come through here, and
  // the request's own context is left unused in favour of the application's clock.
  OpenRanking(RankingRecord::Of(a), r6m::RankingUrl(a.netConfig), a.clock());
}
void OpenRankingRequest(M a, C, const std::string&) { OpenRankingOf(a); }

void RankingRow(HudPass& p) {
  Application& a = p.app;
  RankingState& r = RankingRecord::Of(a);
  // The owner's row is looked up before UpdateRanking runs, since arguments are evaluated before
  // the call. It therefore comes from the ranking as the previous frame left it.
  UpdateRanking(r, RankingOwnerOf(r, p.player.name, p.c), p.now);
  DrawRanking(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, r.view, r.buttons);
}

// Row 46: the biologist's notice runs every frame, its window while open.
void BiologistRow(HudPass& p) {
  Application& a = p.app;
  BiologistWindow& w = BiologistRecord::Of(a);
  BioNames names;
  names.itemName = ItemNamer(a);
  // There is no check of the open flag before this update, and adding one would stop the notice
  // whenever the window is closed.
  UpdateBiologist(w, p.c, p.player, names);
  DrawBiologist(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, w.view, w.buttons);
}

// Row 43: the zodiac window over the minimap's temple state.
void ZodiacRow(HudPass& p) {
  Application& a = p.app;
  ZodiacWindow& w = ZodiacRecord::Of(a);
  // The temple state belongs to the main HUD's minimap and is read from there in every run, so the
  // zodiac window needs no opening message to pick up a change in it.
  UpdateZodiac(w, p.c, a.mainHud.minimap.temple);
  DrawZodiac(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, w.view, w.buttons);
}

// Row 41: the tracker over the track table.
void TrackRow(HudPass& p) {
  Application& a = p.app;
  TrackWindow& w = TrackRecord::Of(a);
  UpdateTrack(w, p.c);
  DrawTrack(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, w.view, w.buttons);
}

// Row 47: the dungeon list the tracker's details open.
void DungeonsRow(HudPass& p) {
  Application& a = p.app;
  DungeonsWindow& w = DungeonsRecord::Of(a);
  UpdateDungeons(w, p.c, p.player);
  DrawDungeons(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, w.view, w.buttons);
}

// Row 48: the daily reward, refilled and drawn every frame, with its card.
void DailyRewardRow(HudPass& p) {
  Application& a = p.app;
  // The refill, the window and its card are one call here, unlike the rows above that update and
  // draw in separate steps. The card's inputs are built for the current player each time.
  DrawDailyRewardWindow(DailyRewardRecord::Of(a), p.c, p.player, ItemTooltipOf(a, p.player));
}
void OpenDailyRewardRequest(M a, C c, const std::string&) {
  OpenDailyReward(DailyRewardRecord::Of(a), c);
}

// The biologist, zodiac, tracker, dungeon list and daily reward.
std::vector<WindowEntry> ProgressionLaterEntries() {
  // Designated initializers have to follow the order in which WindowEntry declares its members,
  // and members left out keep their defaults. The numbers are separate sequences: the biologist
  // has row 46, route order 10, area 63 and keyed order 8. The route and keyed orders are shared
  // with the pets and games entries, where none of these values is used twice, so a new entry
  // needs a free place in each.
  return {
      {.key = r6m::kMenuBiologist,
       .isOpen = ViewOpen<BiologistRecord>,
       .close = CloseView<BiologistRecord>,
       .open = OpenView<BiologistRecord>,
       .hudRow = 46,
       .pressRow = PressRow::kBiologist,
       .draw = {"DrawBiologist", BiologistRow},
       .gather = Gather<BiologistRecord, BiologistPressList>,
       .press = PressOn<BiologistRecord, PressBiologist>,
       .routeOrder = 10,
       .areas = {{{63, ButtonBox<BiologistRecord, &BiologistButtons::panel>}}},
       .keyedOrder = 8,
       .grip = PanelGrip<BiologistRecord, &BiologistButtons::panel>,
       .menuKey = r6m::kMenuBiologist,
       .menuRequest = kRequestOpenBiologist,
       .desktopKey = r6m::KeyEvent::Physical::F7,
       .requests = {{kRequestOpenBiologist, OpenViewRequest<BiologistRecord>}}},
      // The menu's key is off: only the server's board opening opens it.
      {.key = r6m::kMenuZodiac,
       .isOpen = ViewOpen<ZodiacRecord>,
       .close = CloseView<ZodiacRecord>,
       .hudRow = 43,
       .pressRow = PressRow::kZodiac,
       .draw = {"DrawZodiac", ZodiacRow},
       .gather = Gather<ZodiacRecord, ZodiacPressList>,
       .press = PressOn<ZodiacRecord, PressZodiac>,
       .routeOrder = 8,
       .areas = {{{66, ButtonBox<ZodiacRecord, &ZodiacButtons::panel>}}},
       .keyedOrder = 3,
       .grip = PanelGrip<ZodiacRecord, &ZodiacButtons::panel>,
       .menuKey = r6m::kMenuZodiac,
       .menuRequest = kRequestOpenZodiac,
       .fixedButton = r6m::FixedButton::kZodiac,
       .requests = {{kRequestOpenZodiac, OpenViewRequest<ZodiacRecord>}}},
      // The menu's "dungeon" key is off: nothing in play opens the tracker.
      {.key = kWindowTracker,
       .isOpen = ViewOpen<TrackRecord>,
       .close = CloseView<TrackRecord>,
       .open = OpenView<TrackRecord>,
       .hudRow = 41,
       .pressRow = PressRow::kTrack,
       .draw = {"DrawTrack", TrackRow},
       .gather = Gather<TrackRecord, TrackPressList>,
       .press = PressOn<TrackRecord, PressTrack>,
       .routeOrder = 4,
       .areas = {{{70, ButtonBox<TrackRecord, &TrackButtons::panel>}}},
       .keyedOrder = 18,
       .grip = PanelGrip<TrackRecord, &TrackButtons::panel>,
       .list = {r6m::DragListId::kTracker, ListDragOn<TrackRecord, TrackListDrag>},
       .menuKey = r6m::kMenuDungeon,
       .menuRequest = kRequestOpenTracker,
       .desktopKey = r6m::KeyEvent::Physical::F5,
       .requests = {{kRequestOpenTracker, OpenViewRequest<TrackRecord>}}},
      {.key = kWindowDungeons,
       .isOpen = ViewOpen<DungeonsRecord>,
       .close = CloseView<DungeonsRecord>,
       .open = CallOn<DungeonsRecord, OpenDungeons>,
       .hudRow = 47,
       .pressRow = PressRow::kDungeons,
       .draw = {"DrawDungeons", DungeonsRow},
       .gather = Gather<DungeonsRecord, DungeonsPressList>,
       .press = PressOn<DungeonsRecord, PressDungeons>,
       .routeOrder = 11,
       .areas = {{{62, ButtonBox<DungeonsRecord, &DungeonButtons::panel>}}},
       .keyedOrder = 7,
       .grip = PanelGrip<DungeonsRecord, &DungeonButtons::panel>},
      // The minimap's daily button opens it.
      {.key = kWindowDailyReward,
       .isOpen = ViewOpen<DailyRewardRecord>,
       .close = CloseView<DailyRewardRecord>,
       .hudRow = 48,
       .pressRow = PressRow::kDailyReward,
       .draw = {"DrawDailyRewardWindow", DailyRewardRow},
       .gather = Gather<DailyRewardRecord, DailyRewardAreas>,
       .press = PressOn<DailyRewardRecord, PressDailyReward>,
       .routeOrder = 16,
       .areas = {{{73, ButtonBox<DailyRewardRecord, &DailyRewardButtons::panel>},
                  {74, RecordBox<DailyRewardRecord, &DailyRewardWindow::tooltip>}}},
       .requests = {{r6m::kRequestOpenDailyReward, OpenDailyRewardRequest}}},
  };
}

}  // namespace

std::vector<WindowEntry> ProgressionWindowEntries() {
  // The two passes depend on each other here: the wheel function in the simple pass's entry serves
  // the lists of both, so the extended pass's entry has none, and removing the simple one would
  // stop the wheel in the extended window too.
  std::vector<WindowEntry> entries = {
      {.key = kWindowBattlePassEx,
       .isOpen = ViewOpen<PassExRecord>,
       .close = CloseView<PassExRecord>,
       .open = OpenBattlePassExOf,
       .hudRow = 40,
       .pressRow = PressRow::kBattlePassEx,
       .draw = {"DrawBattlePassEx", BattlePassExRow},
       .gather = Gather<PassExRecord, BattlePassExPressList>,
       .press = PressOn<PassExRecord, PressBattlePassEx>,
       .routeOrder = 3,
       .areas = {{{71, ButtonBox<PassExRecord, &BattlePassExButtons::panel>},
                  {72, RecordBox<PassExRecord, &BattlePassExWindow::tipBox>}}},
       .keyedOrder = 17,
       .grip = PanelGrip<PassExRecord, &BattlePassExButtons::panel>,
       .list = {r6m::DragListId::kBattlePassEx, nullptr, DragBattlePassExOf},
       .menuKey = r6m::kMenuBattlePass,
       .menuRequest = kRequestOpenBattlePassEx,
       .desktopKey = r6m::KeyEvent::Physical::F6,
       .requests = {{kRequestOpenBattlePassEx, OpenBattlePassExRequest}}},
      // Nothing in play opens the simple pass: it has no opener.
      {.key = kWindowBattlePass,
       .isOpen = ViewOpen<PassRecord>,
       .close = CloseView<PassRecord>,
       .hudRow = 45,
       .pressRow = PressRow::kBattlePass,
       .draw = {"DrawBattlePass", BattlePassRow},
       .gather = Gather<PassRecord, BattlePassPressList>,
       .press = PressOn<PassRecord, PressBattlePass>,
       .routeOrder = 9,
       .areas = {{{64, ButtonBox<PassRecord, &BattlePassButtons::panel>},
                  {65, RecordBox<PassRecord, &BattlePassWindow::tipBox>}}},
       .keyedOrder = 6,
       .grip = PanelGrip<PassRecord, &BattlePassButtons::panel>,
       // Both passes' lists.
       .wheel = {12, [](M a, const WheelPoint& p) { return WheelBattlePassesOf(a.progression, p.x, p.y, p.delta); }}},
      {.key = r6m::kMenuRanking,
       .isOpen = ViewOpen<RankingRecord>,
       .close = CloseView<RankingRecord>,
       .open = OpenRankingOf,
       .hudRow = 44,
       .pressRow = PressRow::kRanking,
       .draw = {"DrawRanking", RankingRow},
       .gather = Gather<RankingRecord, RankingPressList>,
       .press = PressOn<RankingRecord, PressRanking>,
       .routeOrder = 7,
       .areas = {{{67, ButtonBox<RankingRecord, &RankingButtons::panel>}}},
       .keyedOrder = 2,
       .grip = PanelGrip<RankingRecord, &RankingButtons::panel>,
       .list = {r6m::DragListId::kRanking, ListDragOn<RankingRecord, RankingListDrag>},
       .menuKey = r6m::kMenuRanking,
       .menuRequest = kRequestOpenRanking,
       .fixedButton = r6m::FixedButton::kRanking,
       .requests = {{kRequestOpenRanking, OpenRankingRequest}},
       .wheel = {13, [](M a, const WheelPoint& p) { return WheelRankingOf(a.progression, p.x, p.y, p.delta); }}},
      // First of the storage group's shares after the password box.
      {.key = kWindowReport,
       .isOpen = ViewOpen<ReportRecord>,
       .close = CloseView<ReportRecord>,
       .hudRow = 78,
       .pressRow = PressRow::kStorageGroup,
       .draw = {"DrawReport", ReportRow},
       .share = {2, Gather<ReportRecord, ReportPressList>, PressReportOf},
       .escape = {{{15, ButtonBox<ReportRecord, &ReportButtons::close>}}},
       .requests = {{r6m::kRequestStartReport, StartReportRequest},
                    {r6m::kRequestReportText, ReportTextRequest}}},
      // The list the options window opens; nothing in play opens the title list.
      {.key = r6m::kWindowMusicList,
       .isOpen = MusicListOpen,
       .close = CloseMusicList,
       .open = OpenTitleListNow,
       .hudRow = 67,
       .pressRow = PressRow::kMusicList,
       .draw = {"DrawMusicList", MusicListRow},
       .gather = GatherMusicList,
       .press = PressMusicListBox,
       .routeOrder = 51,
       .areas = {{{39, MusicListPanel}}},
       .escape = {{{12, MusicListClose}}},
       .keyedOrder = 27,
       .grip = MusicListGrip,
       .list = {r6m::DragListId::kMusicList, MusicListScroll},
       .menuKey = r6m::kMenuTitles,
       .menuRequest = kRequestOpenTitles,
       .requests = {{r6m::kRequestSearchCountries, SearchCountriesRequest},
                    {kRequestOpenTitles, OpenTitlesRequest}}},
      // While the help sheet shows, the press stage takes every tap.
      {.key = kWindowHelp,
       .isOpen = HelpOpen,
       .close = CloseHelp,
       .hudRow = 90,
       .draw = {"DrawHelp", HelpRow}},
  };
  // The temporary vector lives until the loop ends, so its entries can be moved out of it. The
  // std::move is needed because e is a named reference and would otherwise be copied, with its
  // strings and lists.
  for (WindowEntry& e : ProgressionLaterEntries()) entries.push_back(std::move(e));
  return entries;
}

// The pending menu key's opening, which belongs to no window.
std::vector<HudRow> ProgressionHudRows() {
  // The event banner stands here as well, since it has no opening, closing or press of its own in
  // the window table. Each row is given as its number, its name and its function.
  return {{9, "DrawEventBanner", EventBannerRow}, {36, "PendingMenuKey", PendingMenuKeyRow}};
}

}  // namespace r6app
