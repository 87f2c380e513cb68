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

void GatherMessenger(A a, std::vector<const r6m::Box*>& boxes) {
  boxes = MessengerPressList(a.social.community);
}
void PressMessengerBox(M a, const r6m::Box& box, const r6net::Entity&,
                       const r6m::WindowContext& c) {
  PressMessenger(a.social.community, a.social.whisper, a.hudState.question, a.hudState, c,
                 CommunityInputsOf(a), box);
}
void GatherGuild(A a, std::vector<const r6m::Box*>& boxes) {
  boxes = GuildPressList(a.social.guild);
}
void PressGuildBox(M a, const r6m::Box& box, const r6net::Entity&, const r6m::WindowContext& c) {
  PressGuild(a.social.guild, a.social.guildWar.view, a.hudState.question, a.hudState, c, box);
}
void GatherWhisper(A a, std::vector<const r6m::Box*>& boxes) {
  boxes = WhisperPressList(a.social.whisper);
}
void PressWhisperBox(M a, const r6m::Box& box, const r6net::Entity&,
                     const r6m::WindowContext& c) {
  PressWhisper(a.social.whisper, a.social.chatPanel.popup, a.hudState, c, box);
}
void GatherChatLog(A a, std::vector<const r6m::Box*>& boxes) {
  boxes = ChatLogPressList(a.social.chatLogWindow);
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
       .isOpen = [](A a) { return a.social.community.view.open; },
       .close = [](M a) { a.social.community.view.open = false; },
       .open = [](M a) { a.social.community.view.open = true; },
       .hudRow = 17,
       .pressRow = PressRow::kMessenger,
       .draw = {"DrawMessenger", MessengerRow},
       .gather = GatherMessenger,
       .press = PressMessengerBox,
       .routeOrder = 41,
       .areas = {{
           {25, [](A a) { return &a.social.community.buttons.window; }, Covers::kInOrder}}},
       .escape = {{{21, [](A a) { return &a.social.community.buttons.close; }}}},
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
       .isOpen = [](A a) { return a.social.guild.open; },
       .close = [](M a) { a.social.guild.open = false; },
       .open = [](M a) { a.social.guild.open = true; },
       .hudRow = 23,
       .pressRow = PressRow::kGuild,
       .draw = {"DrawGuild", GuildRow},
       .gather = GatherGuild,
       .press = PressGuildBox,
       .routeOrder = 39,
       .areas = {{
           {27, [](A a) { return &a.social.guild.buttons.panel; }, Covers::kInOrder},
           {35, [](A a) { return &a.social.guild.tooltipBox; }, Covers::kAtEnd, 7}}},
       .escape = {{{19, [](A a) { return &a.social.guild.buttons.close; }}}},
       .fixedOrder = 8,
       .fingerOrder = 7,
       .grip = [](M a) {
         GuildWindow& w = a.social.guild;
         return WindowGrip{&w.buttons.blank, w.buttons.panel, &w.view.x, &w.view.y};
       },
       .tooltips = {{{8, "guild", [](A a) { return &a.social.guild.tooltipBox; },
                      [](M a) { CloseSocialTooltip(a.social, SocialTooltip::kGuild); }}}}},
      {.key = "whisper",
       .isOpen = [](A a) { return a.social.whisper.view.open; },
       .close = [](M a) { a.social.whisper.view.open = false; },
       .hudRow = 29,
       .pressRow = PressRow::kWhisper,
       .draw = {"DrawWhisper", WhisperRow},
       .gather = GatherWhisper,
       .press = PressWhisperBox,
       .routeOrder = 40,
       .areas = {{
           {26, [](A a) { return &a.social.whisper.buttons.window; }, Covers::kInOrder}}},
       .escape = {{{20, [](A a) { return &a.social.whisper.buttons.close; }}}},
       .fixedOrder = 9,
       .fingerOrder = 8,
       .grip = [](M a) {
         WhisperWindow& w = a.social.whisper;
         return WindowGrip{&w.buttons.titleBar, w.buttons.window, &w.view.x, &w.view.y};
       }},
      {.key = "chatlog",
       .isOpen = [](A a) { return a.social.chatLogWindow.view.open; },
       .close = [](M a) { a.social.chatLogWindow.view.open = false; },
       .open = [](M a) { a.social.chatLogWindow.view.open = true; },
       .hudRow = 69,
       .pressRow = PressRow::kChatLog,
       .draw = {"DrawChat", ChatWindowsRow},
       .gather = GatherChatLog,
       .press = PressChatLogBox,
       .routeOrder = 43,
       .areas = {{
           {45, [](A a) { return &a.social.chatLogWindow.buttons.window; }, Covers::kNo}}},
       .escape = {{{22, [](A a) { return &a.social.chatLogWindow.buttons.close; }}}}},
  };
}

}  // namespace r6app
