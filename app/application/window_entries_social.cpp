// The social windows' entries in the window table.
#include "app/application/application.h"
#include "app/application/window_table.h"
#include "app/application/chat_inputs.h"
#include "features/social/chat_log_window.h"
#include "features/social/community.h"
#include "features/social/guild.h"
#include "features/social/social_state.h"
#include "features/social/whisper.h"
#include "app/hud/hud_state.h"
#include "ui/hud/main_hud_state.h"
#include "app/hud/window_context.h"

namespace r6app {
namespace {

using namespace window_entry_args;

// Each window's record, as its entry reaches it.
struct CommunityRecord { static auto& Of(auto& a) { return a.social.community; } };
struct GuildRecord { static auto& Of(auto& a) { return a.social.guild; } };
struct WhisperRecord { static auto& Of(auto& a) { return a.social.whisper; } };
struct ChatLogRecord { static auto& Of(auto& a) { return a.social.chatLogWindow; } };

// Row 17: the community window, its watch running while it is closed, then
// its tooltip.
void MessengerRow(HudPass& p) {
  Application& a = p.app;
  CommunityState& s = a.social.community;
  UpdateMessenger(s, p.c, CommunityInputsOf(a));
  DrawMessenger(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, s.view, s.buttons);
  DrawMessengerTooltip(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, s.buttons);
}

// Row 23: the guild window, then its selected skill's tooltip.
void GuildRow(HudPass& p) {
  Application& a = p.app;
  UpdateGuildWindow(a.social.guild, p.c, p.player, GuildInputsOf(a));
  DrawGuild(a.social.guild, p.c);
  DrawGuildSkillTooltip(a.social.guild, p.c, a.social.guild.tooltipBox);
}

void WhisperRow(HudPass& p) {
  DrawWhisper(p.app.hud, kViewHud, p.app.gfx.hud, p.dw, p.dh, p.app.social.whisper);
}

// Row 69: the chat log's view, the panel's, then both windows.
void ChatWindowsRow(HudPass& p) {
  Application& a = p.app;
  SocialState& s = a.social;
  const r6m::MainHudState& main = a.mainHud;
  UpdateChatWindows(s.chatPanel, s.chatLogWindow, a.hudState, p.c, ChatTypesOf(a.profile),
                    ChatPanelInputsOf(a, p.player));
  DrawChatWindows(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, s.chatPanel, s.chatLogWindow,
                  main.hud.panelStyle);
}

void PressMessengerBox(M a, const r6m::Box& box, const r6net::Entity&,
                       const r6m::WindowContext& c) {
  PressMessenger(a.social.community, a.social.whisper, a.hudState.question, a.hudState, c,
                 CommunityInputsOf(a), box);
}
void PressGuildBox(M a, const r6m::Box& box, const r6net::Entity&, const r6m::WindowContext& c) {
  PressGuild(a.social.guild, a.social.guildWar.view, a.hudState.question, a.hudState, c, box);
}
void PressWhisperBox(M a, const r6m::Box& box, const r6net::Entity&,
                     const r6m::WindowContext& c) {
  PressWhisper(a.social.whisper, a.social.chatPanel.popup, a.hudState, c, box);
}
void PressChatLogBox(M a, const r6m::Box& box, const r6net::Entity&,
                     const r6m::WindowContext& c) {
  PressChatLog(a.social.chatLogWindow, a.social.chatPanel, a.hudState, c, box,
               &a.social.whisper.translations);
}

bool CommunityWords(M a, C c, const std::string& word, std::istream& in) {
  CommunityCommand(a.social.community, a.hudState.question, c, word, in);
  return true;
}

}  // namespace

std::vector<WindowEntry> SocialWindowEntries() {
  return {
      {.key = "messenger",
       .isOpen = ViewOpen<CommunityRecord>,
       .close = CloseView<CommunityRecord>,
       .open = OpenView<CommunityRecord>,
       .hudRow = 17,
       .pressRow = PressRow::kMessenger,
       .draw = {"DrawMessenger", MessengerRow},
       .gather = Gather<CommunityRecord, MessengerPressList>,
       .press = PressMessengerBox,
       .routeOrder = 41,
       .areas = {{{25, ButtonBox<CommunityRecord, &MessengerButtons::window>, Covers::kInOrder}}},
       .escape = {{{21, ButtonBox<CommunityRecord, &MessengerButtons::close>}}},
       .fixedOrder = 5,
       .fingerOrder = 4,
       .grip = [](M a) {
         CommunityState& s = a.social.community;
         return WindowGrip{&s.buttons.titleBar, s.buttons.window, &s.view.savedPosition[0],
                           &s.view.savedPosition[1]};
       },
       .words = {{8, "setblockmode", false, CommunityWords},
                 {88, "community_mine", false, CommunityWords},
                 {89, "community_blocked", false, CommunityWords},
                 {89, "community_unblocked", false, CommunityWords},
                 {90, "community_settings", false, CommunityWords},
                 {91, "lover_login", false, CommunityWords},
                 {91, "lover_logout", false, CommunityWords},
                 {91, "lover_divorce", false, CommunityWords},
                 {92, "community_gloc", false, CommunityWords},
                 {93, "messenger_auth", false, CommunityWords}}},
      {.key = "guild",
       .isOpen = FlagOpen<GuildRecord, &GuildWindow::open>,
       .close = ClearFlag<GuildRecord, &GuildWindow::open>,
       .open = SetFlag<GuildRecord, &GuildWindow::open>,
       .hudRow = 23,
       .pressRow = PressRow::kGuild,
       .draw = {"DrawGuild", GuildRow},
       .gather = Gather<GuildRecord, GuildPressList>,
       .press = PressGuildBox,
       .routeOrder = 39,
       .areas = {{
           {27, ButtonBox<GuildRecord, &GuildButtons::panel>, Covers::kInOrder},
           {35, RecordBox<GuildRecord, &GuildWindow::tooltipBox>, Covers::kAtEnd, 7}}},
       .escape = {{{19, ButtonBox<GuildRecord, &GuildButtons::close>}}},
       .fixedOrder = 8,
       .fingerOrder = 7,
       .grip = CornerGrip<GuildRecord, &GuildButtons::blank, &GuildButtons::panel>,
       .tooltips = {{{8, "guild", RecordBox<GuildRecord, &GuildWindow::tooltipBox>,
                      [](M a) { CloseSocialTooltip(a.social, SocialTooltip::kGuild); }}}}},
      {.key = "whisper",
       .isOpen = ViewOpen<WhisperRecord>,
       .close = CloseView<WhisperRecord>,
       .hudRow = 29,
       .pressRow = PressRow::kWhisper,
       .draw = {"DrawWhisper", WhisperRow},
       .gather = Gather<WhisperRecord, WhisperPressList>,
       .press = PressWhisperBox,
       .routeOrder = 40,
       .areas = {{{26, ButtonBox<WhisperRecord, &WhisperButtons::window>, Covers::kInOrder}}},
       .escape = {{{20, ButtonBox<WhisperRecord, &WhisperButtons::close>}}},
       .fixedOrder = 9,
       .fingerOrder = 8,
       .grip = CornerGrip<WhisperRecord, &WhisperButtons::titleBar, &WhisperButtons::window>},
      {.key = "chatlog",
       .isOpen = ViewOpen<ChatLogRecord>,
       .close = CloseView<ChatLogRecord>,
       .open = OpenView<ChatLogRecord>,
       .hudRow = 69,
       .pressRow = PressRow::kChatLog,
       .draw = {"DrawChat", ChatWindowsRow},
       .gather = Gather<ChatLogRecord, ChatLogPressList>,
       .press = PressChatLogBox,
       .routeOrder = 43,
       .areas = {{{45, ButtonBox<ChatLogRecord, &ChatLogButtons::window>, Covers::kNo}}},
       .escape = {{{22, ButtonBox<ChatLogRecord, &ChatLogButtons::close>}}}},
  };
}

}  // namespace r6app
