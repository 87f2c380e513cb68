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

// Row 36: a menu key set by another window opens its entries 6 s later.
void PendingMenuKeyRow(HudPass& p) {
  PendingMenuKey& k = p.app.hudFrame.pendingMenuKey;
  if (k.key.empty()) return;
  if (k.time == 0) {
    k.time = p.now + 6;
    return;
  }
  if (!(p.now > k.time)) return;
  r6app::ProgressionState& progression = p.app.progression;
  PresetForMenuKey(progression, k.key, p.now);
  for (size_t row = 0; row < r6m::kMenuEntries.size(); ++row) {
    if (k.key != r6m::kMenuEntries[row].key) continue;
    r6m::OpenMenuEntry(p.app.hudState.gameMenu, p.c, row, p.now);
    MenuEntryOpened(progression, k.key);
  }
  // The time stays: a key set later opens at once.
  k.key.clear();
}

struct PassExRecord { static auto& Of(auto& a) { return a.progression; } };

PassNames PassNamesOf(const Application& a) {
  PassNames names;
  names.itemName = ItemNamer(a);
  names.mobName = MobNamer(a);
  return names;
}

// Row 40: the extended battle pass, then its pass reward's card.
void BattlePassExRow(HudPass& p) {
  Application& a = p.app;
  UpdateBattlePassEx(a.progression, p.c, PassNamesOf(a));
  DrawBattlePassEx(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, a.progression.battlePassEx,
                   a.progression.battlePassExButtons);
  DrawPassExTooltip(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, a.progression,
                    ItemTooltipOf(a, p.player));
}

// Row 45: the simple battle pass, then its reward's card.
void BattlePassRow(HudPass& p) {
  Application& a = p.app;
  UpdateBattlePass(a.progression, p.c, PassNamesOf(a), ItemTooltipOf(a, p.player));
  DrawBattlePass(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, a.progression.battlePass,
                 a.progression.battlePassButtons);
  DrawBattlePassTooltip(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, a.progression);
}

// Row 78: the report window, with the typed text's copy and the room left
// above a keyboard.
void ReportRow(HudPass& p) {
  Application& a = p.app;
  const r6m::TypingLine& line = a.hudState.typing;
  // The on-screen keyboard as last drawn, else the platform's.
  const float onScreen = line.keyboard.visible ? a.mainHud.keyboard.panel.h : 0;
  const float keyboard = onScreen > 0 ? onScreen : r6m::PlatformKeyboardHeight(p.c);
  const float freeHeight = keyboard > 0 ? p.dh - keyboard : 0;
  ReportState& r = a.progression.report;
  UpdateReportTyping(r.view, line, freeHeight);
  DrawReport(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, r.view, r.buttons, p.now);
}

struct ReportRecord { static auto& Of(auto& a) { return a.progression.report; } };

bool PressReportOf(Application& a, const r6m::Box& box, const r6m::WindowContext& c) {
  return PressReport(a.progression.report, c, r6m::Typing(a.hudState), box,
                     {r6m::ReportBaseUrl(a.netConfig), {a.netConfig.user, a.netConfig.password}});
}

// Row 9: the event banner left of the minimap group as last drawn.
void EventBannerRow(HudPass& p) {
  Application& a = p.app;
  EventBannerState& banner = a.progression.eventBanner;
  UpdateEventBanner(banner.view, CalendarEventsOf(p.c), CalendarSourcesOf(a),
                    int64_t(std::time(nullptr)), p.now);
  banner.left = DrawEventBanner(a.hud, kViewHud, a.gfx.hud, p.dh, a.hudFrame.minimapArea,
                                banner.view, banner.box);
}

// Row 90: the help sheet over everything while it is shown.
void HelpRow(HudPass& p) {
  Application& a = p.app;
  if (!a.screens.help_open) return;
  DrawHelp(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, HelpLines(a.hud), a.progression.helpClose);
}

// Row 67: the shared list window (music, countries, titles).
void MusicListRow(HudPass& p) {
  Application& a = p.app;
  r6m::DrawMusicList(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, a.screens.musicList,
                     a.screens.musicListButtons, p.now);
}

void OpenTitleListOf(Application& a, const r6m::WindowContext& c) {
  OpenTitleList(a.progression, a.screens.musicList, a.screens.titleTexts, a.nameTags, c);
}

// Row 44: the ranking, its own row found by the character's and guild's names.
struct RankingRecord { static auto& Of(auto& a) { return a.progression.ranking; } };

void OpenRankingOf(Application& a) {
  OpenRanking(a.progression.ranking, r6m::RankingUrl(a.netConfig), a.clock());
}

void RankingRow(HudPass& p) {
  Application& a = p.app;
  UpdateRanking(a.progression.ranking, RankingOwnerOf(a.progression.ranking, p.player.name, p.c),
                p.now);
  DrawRanking(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, a.progression.ranking.view,
              a.progression.ranking.buttons);
}

// Row 46: the biologist's notice runs every frame, its window while open.
void BiologistRow(HudPass& p) {
  Application& a = p.app;
  BioNames names;
  names.itemName = ItemNamer(a);
  UpdateBiologist(a.progression, p.c, p.player, names);
  DrawBiologist(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, a.progression.biologist,
                a.progression.biologistButtons);
}

// Row 43: the zodiac window over the minimap's temple state.
void ZodiacRow(HudPass& p) {
  Application& a = p.app;
  UpdateZodiac(a.progression, p.c, a.mainHud.minimap.temple);
  DrawZodiac(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, a.progression.zodiac,
             a.progression.zodiacButtons);
}

// Row 41: the tracker over the track table.
void TrackRow(HudPass& p) {
  Application& a = p.app;
  UpdateTrack(a.progression, p.c);
  DrawTrack(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, a.progression.track,
            a.progression.trackButtons);
}

// Row 47: the dungeon list the tracker's details open.
void DungeonsRow(HudPass& p) {
  Application& a = p.app;
  UpdateDungeons(a.progression, p.c, p.player);
  DrawDungeons(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, a.progression.dungeons,
               a.progression.dungeonButtons);
}

// Row 48: the daily reward, refilled and drawn every frame, with its card.
void DailyRewardRow(HudPass& p) {
  Application& a = p.app;
  DrawDailyRewardWindow(a.progression, p.c, p.player, ItemTooltipOf(a, p.player));
}

// The biologist, zodiac, tracker, dungeon list and daily reward.
std::vector<WindowEntry> ProgressionLaterEntries() {
  using P = PassExRecord;
  return {
      {.key = r6m::kMenuBiologist,
       .isOpen = [](A a) { return a.progression.biologist.open; },
       .close = [](M a) { a.progression.biologist.open = false; },
       .open = [](M a) { a.progression.biologist.open = true; },
       .hudRow = 46,
       .pressRow = PressRow::kBiologist,
       .draw = {"DrawBiologist", BiologistRow},
       .gather = Gather<P, BiologistPressList>,
       .press = [](M a, const r6m::Box& box, const r6net::Entity&,
                   C c) { PressBiologist(a.progression, c, box); },
       .routeOrder = 10,
       .areas = {{{63, [](A a) { return &a.progression.biologistButtons.panel; }}}},
       .keyedOrder = 8,
       .grip = [](M a) { return WindowGrip{nullptr, a.progression.biologistButtons.panel}; },
       .menuKey = r6m::kMenuBiologist,
       .menuRequest = kRequestOpenBiologist,
       .desktopKey = r6m::KeyEvent::Physical::F7,
       .requests = {{kRequestOpenBiologist,
                     [](M a, C, const std::string&) { a.progression.biologist.open = true; }}}},
      // The menu's key is off: only the server's board opening opens it.
      {.key = r6m::kMenuZodiac,
       .isOpen = [](A a) { return a.progression.zodiac.open; },
       .close = [](M a) { a.progression.zodiac.open = false; },
       .hudRow = 43,
       .pressRow = PressRow::kZodiac,
       .draw = {"DrawZodiac", ZodiacRow},
       .gather = Gather<P, ZodiacPressList>,
       .press = [](M a, const r6m::Box& box, const r6net::Entity&,
                   C c) { PressZodiac(a.progression, c, box); },
       .routeOrder = 8,
       .areas = {{{66, [](A a) { return &a.progression.zodiacButtons.panel; }}}},
       .keyedOrder = 3,
       .grip = [](M a) { return WindowGrip{nullptr, a.progression.zodiacButtons.panel}; },
       .menuKey = r6m::kMenuZodiac,
       .menuRequest = kRequestOpenZodiac,
       .fixedButton = r6m::FixedButton::kZodiac,
       .requests = {{kRequestOpenZodiac,
                     [](M a, C, const std::string&) { a.progression.zodiac.open = true; }}}},
      // The menu's "dungeon" key is off: nothing in play opens the tracker.
      {.key = "track",
       .isOpen = [](A a) { return a.progression.track.open; },
       .close = [](M a) { a.progression.track.open = false; },
       .open = [](M a) { a.progression.track.open = true; },
       .hudRow = 41,
       .pressRow = PressRow::kTrack,
       .draw = {"DrawTrack", TrackRow},
       .gather = Gather<P, TrackPressList>,
       .press = [](M a, const r6m::Box& box, const r6net::Entity&,
                   C c) { PressTrack(a.progression, c, box); },
       .routeOrder = 4,
       .areas = {{{70, [](A a) { return &a.progression.trackButtons.panel; }}}},
       .keyedOrder = 18,
       .grip = [](M a) { return WindowGrip{nullptr, a.progression.trackButtons.panel}; },
       .list = {r6m::DragListId::kTracker,
                [](M a, const r6m::Box* held, r6m::ListScroll& s, int32_t*& first) {
                  return TrackListDrag(a.progression, held, s, first);
                }},
       .menuKey = r6m::kMenuDungeon,
       .menuRequest = kRequestOpenTracker,
       .desktopKey = r6m::KeyEvent::Physical::F5,
       .requests = {{kRequestOpenTracker,
                     [](M a, C, const std::string&) { a.progression.track.open = true; }}}},
      {.key = "dungeons",
       .isOpen = [](A a) { return a.progression.dungeons.open; },
       .close = [](M a) { a.progression.dungeons.open = false; },
       .open = [](M a) { OpenDungeons(a.progression); },
       .hudRow = 47,
       .pressRow = PressRow::kDungeons,
       .draw = {"DrawDungeons", DungeonsRow},
       .gather = Gather<P, DungeonsPressList>,
       .press = [](M a, const r6m::Box& box, const r6net::Entity&,
                   C c) { PressDungeons(a.progression, c, box); },
       .routeOrder = 11,
       .areas = {{{62, [](A a) { return &a.progression.dungeonButtons.panel; }}}},
       .keyedOrder = 7,
       .grip = [](M a) { return WindowGrip{nullptr, a.progression.dungeonButtons.panel}; }},
      // The minimap's daily button opens it.
      {.key = "dailyreward",
       .isOpen = [](A a) { return a.progression.dailyRewardView.open; },
       .close = [](M a) { a.progression.dailyRewardView.open = false; },
       .hudRow = 48,
       .pressRow = PressRow::kDailyReward,
       .draw = {"DrawDailyRewardWindow", DailyRewardRow},
       .gather = Gather<P, DailyRewardAreas>,
       .press = [](M a, const r6m::Box& box, const r6net::Entity&,
                   C c) { PressDailyReward(a.progression, c, box); },
       .routeOrder = 16,
       .areas = {{{73, [](A a) { return &a.progression.dailyRewardButtons.panel; }},
                  {74, [](A a) { return &a.progression.dailyRewardTooltip; }}}},
       .requests = {{r6m::kRequestOpenDailyReward,
                     [](M a, C c, const std::string&) { OpenDailyReward(a.progression, c); }}}},
  };
}

}  // namespace

std::vector<WindowEntry> ProgressionWindowEntries() {
  using P = PassExRecord;
  std::vector<WindowEntry> entries = {
      {.key = "battlepassex",
       .isOpen = [](A a) { return a.progression.battlePassEx.open; },
       .close = [](M a) { a.progression.battlePassEx.open = false; },
       .open = [](M a) { OpenBattlePassEx(a.progression, a.Context(kViewHud, a.clock())); },
       .hudRow = 40,
       .pressRow = PressRow::kBattlePassEx,
       .draw = {"DrawBattlePassEx", BattlePassExRow},
       .gather = Gather<P, BattlePassExPressList>,
       .press = [](M a, const r6m::Box& box, const r6net::Entity&,
                   C c) { PressBattlePassEx(a.progression, c, box); },
       .routeOrder = 3,
       .areas = {{{71, [](A a) { return &a.progression.battlePassExButtons.panel; }},
                  {72, [](A a) { return &a.progression.passExTipBox; }}}},
       .keyedOrder = 17,
       .grip = [](M a) { return WindowGrip{nullptr, a.progression.battlePassExButtons.panel}; },
       .list = {r6m::DragListId::kBattlePassEx, nullptr,
                [](M a, r6m::ListDrag& drag, const r6m::Box* held, r6m::HeldPoint finger,
                   r6m::HeldPoint start) {
                  DragBattlePassEx(a.progression, drag, held != nullptr, finger, start);
                }},
       .menuKey = r6m::kMenuBattlePass,
       .menuRequest = kRequestOpenBattlePassEx,
       .desktopKey = r6m::KeyEvent::Physical::F6,
       .requests = {{kRequestOpenBattlePassEx,
                     [](M a, C c, const std::string&) { OpenBattlePassEx(a.progression, c); }}}},
      // Nothing in play opens the simple pass: it has no opener.
      {.key = "battlepass",
       .isOpen = [](A a) { return a.progression.battlePass.open; },
       .close = [](M a) { a.progression.battlePass.open = false; },
       .hudRow = 45,
       .pressRow = PressRow::kBattlePass,
       .draw = {"DrawBattlePass", BattlePassRow},
       .gather = Gather<P, BattlePassPressList>,
       .press = [](M a, const r6m::Box& box, const r6net::Entity&,
                   C c) { PressBattlePass(a.progression, c, box); },
       .routeOrder = 9,
       .areas = {{{64, [](A a) { return &a.progression.battlePassButtons.panel; }},
                  {65, [](A a) { return &a.progression.battlePassTipBox; }}}},
       .keyedOrder = 6,
       .grip = [](M a) { return WindowGrip{nullptr, a.progression.battlePassButtons.panel}; },
       // Both passes' lists.
       .wheel = {12, [](M a, const WheelPoint& p) { return WheelBattlePassesOf(a.progression, p.x, p.y, p.delta); }}},
      {.key = r6m::kMenuRanking,
       .isOpen = [](A a) { return a.progression.ranking.view.open; },
       .close = [](M a) { a.progression.ranking.view.open = false; },
       .open = [](M a) { OpenRankingOf(a); },
       .hudRow = 44,
       .pressRow = PressRow::kRanking,
       .draw = {"DrawRanking", RankingRow},
       .gather = Gather<RankingRecord, RankingPressList>,
       .press = [](M a, const r6m::Box& box, const r6net::Entity&,
                   C c) { PressRanking(a.progression.ranking, c, box); },
       .routeOrder = 7,
       .areas = {{{67, [](A a) { return &a.progression.ranking.buttons.panel; }}}},
       .keyedOrder = 2,
       .grip = [](M a) { return WindowGrip{nullptr, a.progression.ranking.buttons.panel}; },
       .list = {r6m::DragListId::kRanking,
                [](M a, const r6m::Box* held, r6m::ListScroll& s, int32_t*& first) {
                  return RankingListDrag(a.progression.ranking, held, s, first);
                }},
       .menuKey = r6m::kMenuRanking,
       .menuRequest = kRequestOpenRanking,
       .fixedButton = r6m::FixedButton::kRanking,
       .requests = {{kRequestOpenRanking,
                     [](M a, C, const std::string&) { OpenRankingOf(a); }}},
       .wheel = {13, [](M a, const WheelPoint& p) { return WheelRankingOf(a.progression, p.x, p.y, p.delta); }}},
      // First of the storage group's shares after the password box.
      {.key = "report",
       .isOpen = [](A a) { return a.progression.report.view.open; },
       .close = [](M a) { a.progression.report.view.open = false; },
       .hudRow = 78,
       .pressRow = PressRow::kStorageGroup,
       .draw = {"DrawReport", ReportRow},
       .share = {2, Gather<ReportRecord, ReportPressList>, PressReportOf},
       .escape = {{{15, [](A a) { return &a.progression.report.buttons.close; }}}},
       .requests = {{r6m::kRequestStartReport,
                     [](M a, C c, const std::string&) {
                       StartProblemReport(a.progression.report, c, c.now);
                     }},
                    {r6m::kRequestReportText,
                     [](M a, C, const std::string& text) {
                       TakeReportText(a.progression.report.view, text);
                     }}}},
      // The list the options window opens; nothing in play opens the title list.
      {.key = "musiclist",
       .isOpen = [](A a) { return a.screens.musicList.open; },
       .close = [](M a) { a.screens.musicList.open = false; },
       .open = [](M a) { OpenTitleListOf(a, a.Context(kViewHud, a.clock())); },
       .hudRow = 67,
       .pressRow = PressRow::kMusicList,
       .draw = {"DrawMusicList", MusicListRow},
       .gather = [](A a, std::vector<const r6m::Box*>& boxes) {
         boxes = r6m::MusicListPressList(a.screens.musicList, a.screens.musicListButtons);
       },
       .press = [](M a, const r6m::Box& box, const r6net::Entity&,
                   C c) {
         r6m::PressMusicList(a.screens.musicList, a.screens.musicListButtons, c,
                             r6m::Typing(a.hudState), box, {&a.screens.settingsDirty});
       },
       .routeOrder = 51,
       .areas = {{{39, [](A a) { return &a.screens.musicListButtons.panel; }}}},
       .escape = {{{12, [](A a) { return &a.screens.musicListButtons.close; }}}},
       .keyedOrder = 27,
       .grip = [](M a) { return WindowGrip{nullptr, a.screens.musicListButtons.panel}; },
       .list = {r6m::DragListId::kMusicList,
                [](M a, const r6m::Box* held, r6m::ListScroll& s, int32_t*& first) {
                  return r6m::MusicListDrag(a.screens.musicList, a.screens.musicListButtons,
                                            held, s, first);
                }},
       .menuKey = r6m::kMenuTitles,
       .menuRequest = kRequestOpenTitles,
       .requests = {{r6m::kRequestSearchCountries,
                     [](M a, C c, const std::string& search) {
                       r6m::OpenCountryList(a.screens, c, search);
                     }},
                    {kRequestOpenTitles,
                     [](M a, C c, const std::string&) { OpenTitleListOf(a, c); }}}},
      // While the help sheet shows, the press stage takes every tap.
      {.key = "help",
       .isOpen = [](A a) { return a.screens.help_open; },
       .close = [](M a) { a.screens.help_open = false; },
       .hudRow = 90,
       .draw = {"DrawHelp", HelpRow}},
  };
  for (WindowEntry& e : ProgressionLaterEntries()) entries.push_back(std::move(e));
  return entries;
}

// The pending menu key's opening, which belongs to no window.
std::vector<HudRow> ProgressionHudRows() {
  return {{9, "DrawEventBanner", EventBannerRow}, {36, "PendingMenuKey", PendingMenuKeyRow}};
}

}  // namespace r6app
