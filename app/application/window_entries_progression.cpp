// The progression folder's entries in the window table (the two battle
// passes, the report, the help sheet) and its row that no window runs (the
// pending menu key).
#include <algorithm>
#include <cstdint>

#include "app/application/application.h"
#include "app/application/hud_frame_state.h"
#include "app/application/hud_rows.h"
#include "app/application/inventory_inputs.h"
#include "app/application/window_table.h"
#include "app/hud/game_menu.h"
#include "app/hud/typing.h"
#include "app/hud/hud_state.h"
#include "app/screens/screens.h"
#include "base/platform.h"
#include "data/patcher/problem_report.h"
#include "net/client/net_config.h"
#include "features/progression/battle_pass.h"
#include "features/progression/battle_pass_ex.h"
#include "features/progression/help.h"
#include "features/progression/menu_key.h"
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
  names.itemName = [&a](uint32_t vnum) { return a.nameTags.ItemName(vnum); };
  names.mobName = [&a](uint32_t race) { return a.nameTags.MobName(race); };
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
  const float keyboard = a.platform.KeyboardHeight();
  const float freeHeight =
      onScreen > 0   ? p.dh - onScreen
      : keyboard > 0 ? p.dh - keyboard * p.dh / float(std::max<uint32_t>(a.gfx.windowHeight, 1))
                     : 0;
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
  UpdateEventBanner(banner.view, p.now);
  banner.left = DrawEventBanner(a.hud, kViewHud, a.gfx.hud, p.dh, a.hudFrame.minimapArea,
                                banner.view, banner.box);
}

// Row 90: the help sheet over everything while it is shown.
void HelpRow(HudPass& p) {
  Application& a = p.app;
  if (!a.screens.help_open) return;
  DrawHelp(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, HelpLines(a.hud), a.progression.helpClose);
}

// Row 44: the ranking, its own row found by the character's and guild's names.
struct RankingRecord { static auto& Of(auto& a) { return a.progression.ranking; } };

void OpenRankingOf(Application& a) {
  OpenRanking(a.progression.ranking, r6m::RankingUrl(a.netConfig), a.clock());
}

void RankingRow(HudPass& p) {
  Application& a = p.app;
  RankingOwner owner;
  owner.character = r6m::DecodeServerText(p.player.name);
  if (p.c.snapshot) owner.guild = r6m::DecodeServerText(p.c.snapshot->guild.name);
  UpdateRanking(a.progression.ranking, owner, p.now);
  DrawRanking(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, a.progression.ranking.view,
              a.progression.ranking.buttons);
}

}  // namespace

std::vector<WindowEntry> ProgressionWindowEntries() {
  using P = PassExRecord;
  return {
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
                [](M a, r6m::ListDrag& drag, bool held, r6m::HeldPoint finger,
                   r6m::HeldPoint start) {
                  DragBattlePassEx(a.progression, drag, held, finger, start);
                }},
       .menuKey = "battlepass",
       .requests = {{r6m::kRequestOpenBattlePassEx,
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
       .grip = [](M a) { return WindowGrip{nullptr, a.progression.battlePassButtons.panel}; }},
      {.key = "ranking",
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
       .menuKey = "ranking",
       .requests = {{r6m::kRequestOpenRanking,
                     [](M a, C, const std::string&) { OpenRankingOf(a); }}}},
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
      // While the help sheet shows, the press stage takes every tap.
      {.key = "help",
       .isOpen = [](A a) { return a.screens.help_open; },
       .close = [](M a) { a.screens.help_open = false; },
       .hudRow = 90,
       .draw = {"DrawHelp", HelpRow}},
  };
}

// The pending menu key's opening, which belongs to no window.
std::vector<HudRow> ProgressionHudRows() {
  return {{9, "DrawEventBanner", EventBannerRow}, {36, "PendingMenuKey", PendingMenuKeyRow}};
}

}  // namespace r6app
