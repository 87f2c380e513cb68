// The social windows' entries in the window table, the folder's rows that
// no one entry runs, the requests its windows post and its share of the
// world frame (the received lines, the build ghost).
#include <string>

#include "app/application/application.h"
#include "app/application/chat_inputs.h"
#include "app/application/inventory_inputs.h"
#include "app/application/request_routes.h"
#include "app/application/social_frame.h"
#include "app/application/window_table.h"
#include "app/hud/desktop_keys.h"
#include "app/hud/hud_state.h"
#include "app/hud/window_context.h"
#include "app/hud/window_requests.h"
#include "app/world/world_frame.h"
#include "features/items/items_hooks.h"
#include "features/social/build.h"
#include "features/social/chat.h"
#include "features/social/chat_links.h"
#include "features/social/chat_log_window.h"
#include "features/social/community.h"
#include "features/social/guild.h"
#include "features/social/guild_war.h"
#include "features/social/mark_picker.h"
#include "features/social/party.h"
#include "features/social/social_state.h"
#include "features/social/war_board.h"
#include "features/social/whisper.h"
#include "ui/hud/main_hud_state.h"

namespace r6app {
namespace {

using namespace window_entry_args;

// Each window's record, as its entry reaches it.
struct CommunityRecord { static auto& Of(auto& a) { return a.social.community; } };
// Of takes the application as auto&, so one accessor yields a const record when isOpen asks and a
// mutable one when close or a press does. The guild keeps its open flag on the record itself,
// which is why its entry uses FlagOpen, ClearFlag and SetFlag on GuildWindow::open where the
// community and the chat log use the View helpers.
struct GuildRecord { static auto& Of(auto& a) { return a.social.guild; } };
struct WhisperRecord { static auto& Of(auto& a) { return a.social.whisper; } };
struct ChatLogRecord { static auto& Of(auto& a) { return a.social.chatLogWindow; } };
// The chat panel alone. The lines it shows arrive through a.social.chat, a separate record that
// UpdateChatLines advances from the world frame.
struct ChatRecord { static auto& Of(auto& a) { return a.social.chatPanel; } };
struct PartyRecord { static auto& Of(auto& a) { return a.social.party; } };
struct MarkPickerRecord { static auto& Of(auto& a) { return a.social.markPicker; } };
// Shared by two entries, the build window and its placement bar. ViewOpen on this record answers
// for the window only; the bar has its own flag, placer.open, and its own boxes in placerButtons.
struct BuildRecord { static auto& Of(auto& a) { return a.social.build; } };
// Other windows read this record too: PressGuild and UpdateParty are both handed guildWar.view.
struct GuildWarRecord { static auto& Of(auto& a) { return a.social.guildWar; } };

// Row 17: the community window, its watch running while it is closed, then
// its tooltip.
void MessengerRow(HudPass& p) {
  Application& a = p.app;
  CommunityState& s = a.social.community;
  // Not guarded by view.open, because the watch has to go on while the window is closed. It comes
  // before the two draws so that they show this frame's state.
  UpdateMessenger(s, p.c, CommunityInputsOf(a));
  DrawMessenger(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, s.view, s.buttons);
  DrawMessengerTooltip(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, s.buttons);
}

// Row 23: the guild window, then its selected skill's tooltip.
void GuildRow(HudPass& p) {
  Application& a = p.app;
  // The update needs the player as well as the context, so it takes p.player from the pass. The
  // draw after it works from the guild record alone.
  UpdateGuildWindow(a.social.guild, p.c, p.player, GuildInputsOf(a));
  DrawGuild(a.social.guild, p.c);
  // Drawn last, so the tooltip lies over the window. Its box is the same tooltipBox that the entry
  // offers as area 35 and as the guild's tooltip, so the pointer tests follow what this call is
  // given.
  DrawGuildSkillTooltip(a.social.guild, p.c, a.social.guild.tooltipBox);
}

// Row 29 only draws. The whisper record is brought up to date on row 28 by WhisperLettersRow, so
// taking that row out would leave this window showing stale whispers.
void WhisperRow(HudPass& p) {
  DrawWhisper(p.app.hud, kViewHud, p.app.gfx.hud, p.dw, p.dh, p.app.social.whisper);
}

// Row 69: the chat log's view, the panel's, then both windows.
void ChatWindowsRow(HudPass& p) {
  Application& a = p.app;
  SocialState& s = a.social;
  const r6m::MainHudState& main = a.mainHud;
  // One call updates the panel and the log together, since both entries name row 69 and only the
  // log's entry carries a draw function. Giving the chat entry a draw of its own would need this
  // row split first, or both windows would be handled twice a frame.
  UpdateChatWindows(s.chatPanel, s.chatLogWindow, a.hudState, p.c, ChatTypesOf(a.profile),
                    ChatPanelInputsOf(a, p.player));
  DrawChatWindows(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, s.chatPanel, s.chatLogWindow,
                  main.hud.panelStyle);
}

void PressMessengerBox(M a, const r6m::Box& box, const r6net::Entity&,
                       const r6m::WindowContext& c) {
  // A press here can reach past the community window: the whisper record, the question box and the
  // HUD state go along with it. The inputs are built afresh for the press, from the same helper
  // the row uses.
  PressMessenger(a.social.community, a.social.whisper, a.hudState.question, a.hudState, c,
                 CommunityInputsOf(a), box);
}
void PressGuildBox(M a, const r6m::Box& box, const r6net::Entity&, const r6m::WindowContext& c) {
  // The guild window gets the war dialog's view, not the whole guildWar record, so the dialog's
  // buttons stay out of its reach.
  PressGuild(a.social.guild, a.social.guildWar.view, a.hudState.question, a.hudState, c, box);
}
void PressWhisperBox(M a, const r6m::Box& box, const r6net::Entity&,
                     const r6m::WindowContext& c) {
  // The popup belongs to the chat panel and is lent to the whisper window. An item card opened
  // from a whisper therefore appears on row 71, through the same ChatLinkTooltipRow as one opened
  // from the chat.
  PressWhisper(a.social.whisper, a.social.chatPanel.popup, a.hudState, c, box);
}
void PressChatLogBox(M a, const r6m::Box& box, const r6net::Entity&,
                     const r6m::WindowContext& c) {
  // The translations live in the whisper record, and PressChat passes the same pointer. Whispers,
  // panel and log thus share one store, which has to outlive the presses that use it.
  PressChatLog(a.social.chatLogWindow, a.social.chatPanel, a.hudState, c, box,
               &a.social.whisper.translations);
}

// Row 71: the item popup a linked chat line opened, over the windows.
void ChatLinkTooltipRow(HudPass& p) {
  Application& a = p.app;
  SocialState& s = a.social;
  // The crafting window shows its items' cards here too.
  const bool source = ChatItemSourceOpen(s) || CraftingOpen(a.items);
  // The popup is told whether a window that can show item cards is still open. With the chat's
  // sources closed but crafting open, source is still true; with both closed it is false. Updating
  // before the draw lets a change take effect in the same frame.
  UpdateChatItemTooltip(s.chatPanel.popup, source, ItemTooltipOf(a, p.player));
  // popup.card is also what the entry returns for area 22, so the card drawn and the area tested
  // are one box.
  DrawChatItemTooltip(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, s.chatPanel.popup,
                      s.chatPanel.popup.card);
}
// Row 21: the frame's requests asked, then the party column; its right
// edge places the death board.
void PartyRow(HudPass& p) {
  Application& a = p.app;
  // Runs without asking whether there is a party, so requests are handled even while the member
  // list is empty and the entry counts as closed. The question box and the war view are passed in
  // because the update works with them as well as with the column.
  UpdateParty(a.social.party, a.social.guildWar.view, a.hudState.question, p.c, p.player,
              PartyInputsOf(a, p.c));
  // partyListRight sits in the main HUD's state, outside the party record, so other HUD parts can
  // place themselves by the column without knowing the party.
  DrawParty(a.social.party, p.c, a.mainHud.hud.partyListRight);
}
// Row 24: the guild mark picker.
void MarkPickerRow(HudPass& p) { DrawMarkPicker(p.app.social.markPicker, p.c); }
// Rows 25 and 26: the build window, whose own-land test shows the
// minimap's build button, then the placement bar.
void BuildRow(HudPass& p) {
  Application& a = p.app;
  // Runs with the window closed too. The minimap's button depends on onOwnLand, so guarding this
  // call with view.open would leave that flag at its last value once the window closed.
  UpdateBuild(a.social.build, p.c, p.player, BuildInputsOf(a), a.mainHud.hud.onOwnLand);
  DrawBuild(a.social.build, p.c);
}
void BuildPlacerRow(HudPass& p) {
  // Works on the same build record as row 25, which comes before it, so the bar sees the build
  // window's state of this frame.
  UpdateBuildPlacer(p.app.social.build, p.c, BuildInputsOf(p.app));
  DrawBuildPlacer(p.app.social.build, p.c);
}
// Row 79: the guild war dialog.
void GuildWarRow(HudPass& p) { DrawGuildWar(p.app.social.guildWar, p.c); }
// Rows 28 and 29: the whispers filed, the letters, then the open conversation.
void WhisperLettersRow(HudPass& p) {
  Application& a = p.app;
  // Comes before the letters are drawn, so a whisper filed in this frame already has its letter.
  // It also serves row 29, which has no update of its own.
  UpdateWhispers(a.social.whisper, a.hudState, p.c, WhisperInputsOf(a), p.now);
  DrawWhisperLetters(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, p.now, WhisperLetterAnchorsOf(a),
                     a.social.whisper);
}

// Row 16: the board's view is built every frame, then drawn while open.
void WarBoardViewRow(HudPass& p) {
  Application& a = p.app;
  const r6m::NameTags& tags = a.nameTags;
  // Lets the board look up guild marks in the name tags' images without knowing the name tags.
  // Capturing by reference is enough, as the lambda is used only within this function and
  // a.nameTags outlives it.
  const auto mark = [&tags](uint32_t guild, r6m::ScreenImage& image) {
    return tags.MarkImage(guild, image);
  };
  // The board is a local value built from the map name, the war status, the guild names and the
  // player's guild. Nothing is kept between frames, so there is no record to open, close or reset,
  // and no window entry for it.
  const r6app::WarBoardView board = WarBoardOf(a.world.terrain.mapName, a.snapshot.warStatus,
                                             a.snapshot.guildNames, p.player.guild, mark);
  DrawWarBoard(board, p.c);
}

void PressPartyBox(M a, const r6m::Box& box, const r6net::Entity&, const r6m::WindowContext& c) {
  // The inputs are made from the press's own context c, where PartyRow makes them from the frame's
  // p.c.
  PressParty(a.social.party, c, PartyInputsOf(a, c), box);
}
// The bar and the window share one record but have separate press lists, BuildPlacerPressList and
// BuildPressList. A box must go to the handler that matches the list it came from.
void PressBuildPlacerBox(M a, const r6m::Box& box, const r6net::Entity&,
                         const r6m::WindowContext& c) {
  PressBuildPlacer(a.social.build, c, BuildInputsOf(a), box);
}
void PressBuildBox(M a, const r6m::Box& box, const r6net::Entity&, const r6m::WindowContext& c) {
  PressBuild(a.social.build, c, BuildInputsOf(a), box);
}
void PressMarkPickerBox(M a, const r6m::Box& box, const r6net::Entity&,
                        const r6m::WindowContext& c) {
  PressMarkPicker(a.social.markPicker, c, box);
}
void PressGuildWarBox(M a, const r6m::Box& box, const r6net::Entity&,
                      const r6m::WindowContext& c) {
  PressGuildWar(a.social.guildWar, c, box);
}
void PressChatBox(M a, const r6m::Box& box, const r6net::Entity&, const r6m::WindowContext& c) {
  // Takes the panel first and the log second, the reverse of PressChatLog. Each handler gets both
  // windows, because a press in one may concern the other.
  PressChat(a.social.chatPanel, a.social.chatLogWindow, a.hudState, c, box,
            &a.social.whisper.translations);
}

bool PartyWords(M a, C c, const std::string& word, std::istream& in) {
  // One handler serves both party words, and the word itself is passed on so that PartyCommand can
  // tell them apart. It receives the question box and the context but not the party record.
  PartyCommand(a.hudState.question, c, word, in);
  // True whatever PartyCommand made of the arguments, so the caller learns nothing here about a
  // malformed line.
  return true;
}

bool CommunityWords(M a, C c, const std::string& word, std::istream& in) {
  // Serves the ten words listed in the messenger's entry, told apart by word. Some share an order
  // number, such as 89 for community_blocked and community_unblocked and 91 for the three lover
  // words, so the number alone does not identify a word.
  CommunityCommand(a.social.community, a.hudState.question, c, word, in);
  return true;
}

}  // namespace

// Builds the table afresh on each call and returns it by value. The entries hold no window state:
// their functions capture nothing and reach the records through the application they are given.
std::vector<WindowEntry> SocialWindowEntries() {
  // Designated initializers must follow the order in which WindowEntry declares its fields, so a
  // new field goes at its declared place or the code will not compile. A field left out keeps its
  // default: the chat link's entry, for example, names no press row, press list or handler.
  return {
      {.key = kWindowMessenger,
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
         // The last two members point straight into savedPosition, so moving the window changes
         // the stored position with no copying back. The community record must stay where it is in
         // memory while a grip is in use.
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
                 {93, "messenger_auth", false, CommunityWords}},
       .wheel = {6, [](M a, const WheelPoint& p) { return WheelMessengerOf(a.social, p.x, p.y, p.delta); }}},
      {.key = kWindowGuild,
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
      // Shown while it has a partner: closing it lets the partner go.
      {.key = kWindowWhisper,
       .isOpen = ViewOpen<WhisperRecord>,
       .close = [](M a) {
         // The partner has to go along with the flag. Clearing view.open alone would leave a
         // partner set, and the window is meant to show for as long as it has one.
         a.social.whisper.whisperPartner.clear();
         // Makes isOpen answer false at once, without waiting for the next update of the whispers.
         a.social.whisper.view.open = false;
       },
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
      {.key = kWindowChatLog,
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
      // The chat panel, drawn with the log on its row.
      {.key = kWindowChat,
       .isOpen = ViewOpen<ChatRecord>,
       .close = [](M a) { a.CloseChat(); },
       .hudRow = 69,
       .pressRow = PressRow::kChat,
       .gather = Gather<ChatRecord, ChatPressList>,
       .press = PressChatBox,
       .routeOrder = 42,
       .areas = {{{46, ButtonBox<ChatRecord, &ChatButtons::panel>, Covers::kNo}}},
       .wheel = {5, [](M a, const WheelPoint& p) { return WheelChatOf(a.social, a.hudState.typing, p.over, p.delta); }}},
      // The item card a linked chat line opened.
      {.key = kWindowChatLink,
       .isOpen = [](A a) { return a.social.chatPanel.popup.shown; },
       .close = [](M a) { DismissChatItemTooltip(a.social.chatPanel.popup); },
       .hudRow = 71,
       .draw = {"ChatLinkTooltip", ChatLinkTooltipRow},
       .areas = {{{22, [](A a) { return &a.social.chatPanel.popup.card; }, Covers::kNo}}}},
      // The party column shows while there is a party; closing folds its menu.
      {.key = kWindowParty,
       .isOpen = [](A a) { return !a.social.party.view.members.empty(); },
       .close = [](M a) { a.social.party.view.menuOpen = false; },
       .hudRow = 21,
       .pressRow = PressRow::kParty,
       .draw = {"DrawParty", PartyRow},
       .gather = Gather<PartyRecord, PartyPressList>,
       .press = PressPartyBox,
       .routeOrder = 34,
       .words = {{2, "PartyRequest", false, PartyWords},
                 {5, "PartyRequestDenied", false, PartyWords}}},
      {.key = kWindowMarkPicker,
       .isOpen = ViewOpen<MarkPickerRecord>,
       .close = CloseView<MarkPickerRecord>,
       .hudRow = 24,
       .pressRow = PressRow::kMarkPicker,
       .draw = {"DrawMarkPicker", MarkPickerRow},
       .gather = Gather<MarkPickerRecord, MarkPickerPressList>,
       .press = PressMarkPickerBox,
       .routeOrder = 38,
       .areas = {{{36, ButtonBox<MarkPickerRecord, &MarkPickButtons::window>, Covers::kInOrder}}}},
      {.key = kWindowBuild,
       .isOpen = ViewOpen<BuildRecord>,
       .close = CloseView<BuildRecord>,
       .hudRow = 25,
       .pressRow = PressRow::kBuild,
       .draw = {"DrawBuild", BuildRow},
       .gather = Gather<BuildRecord, BuildPressList>,
       .press = PressBuildBox,
       .routeOrder = 37,
       .areas = {{{37, ButtonBox<BuildRecord, &BuildButtons::window>, Covers::kInOrder}}}},
      // The build window's placement bar.
      {.key = kWindowBuildPlacer,
       .isOpen = [](A a) { return a.social.build.placer.open; },
       .close = [](M a) { a.social.build.placer.open = false; },
       .hudRow = 26,
       .pressRow = PressRow::kBuildPlacer,
       .draw = {"DrawBuildPlacer", BuildPlacerRow},
       .gather = Gather<BuildRecord, BuildPlacerPressList>,
       .press = PressBuildPlacerBox,
       .routeOrder = 36,
       .areas = {{{38, [](A a) { return &a.social.build.placerButtons.bar; }, Covers::kInOrder}}}},
      {.key = kWindowGuildWar,
       .isOpen = ViewOpen<GuildWarRecord>,
       .close = CloseView<GuildWarRecord>,
       .hudRow = 79,
       .pressRow = PressRow::kGuildWar,
       .draw = {"DrawGuildWar", GuildWarRow},
       .gather = Gather<GuildWarRecord, GuildWarPressList>,
       .press = PressGuildWarBox,
       .routeOrder = 28,
       .areas = {{{50, ButtonBox<GuildWarRecord, &GuildWarButtons::panel>, Covers::kInOrder}}}},
  };
}

void UpdateChatLines(Application& a, double now, float dt) {
  // The chat goes first because UpdateNotices reads the same record, so a line taken in now can
  // become a notice in this frame. The notices are kept in the main HUD's state, and they need dt
  // as well as the time.
  UpdateChat(a.social.chat, ChatInputsOf(a), now);
  UpdateNotices(a.social.chat, now, dt, a.mainHud.notices);
}

void DrawBuildGhostOf(Application& a, const WorldServices& g) {
  // Drawn with the world's assets and models, not as a HUD row. The ground is worked out from the
  // build record and the current terrain on each call, so the ghost follows both the player's
  // position and a change of map.
  DrawBuildGhost(a.social.build, g.assets, g.models, a.world.playerX, a.world.playerY,
                 BuildGhostGround(a.social.build, a.world.terrain));
}

// The whisper window's second row and the war board, which has no press.
std::vector<HudRow> SocialHudRows() {
  // Each row is named by its number, not by its place in this list, so 28 can stand before 16. Row
  // 28 must stay listed even though the whisper window has its own entry, since that entry only
  // runs row 29.
  return {
      {28, "DrawWhisperLetters", WhisperLettersRow},
      {16, "WarBoardView", WarBoardViewRow},
  };
}

const FolderRequests& SocialRequests() {
  using Arg = const std::string&;
  // Built once, on the first call, and kept for the life of the program. The lambdas capture
  // nothing and take the application at each call, so the table holds no reference to a particular
  // one. The typed line is sent by handing SendKey to OnKey, which keeps the request on the same
  // path as a key press. The second list is empty for this folder.
  static const FolderRequests requests = {
      {
          {r6m::kRequestToggleChatLog, [](M a, C, Arg) { ToggleChatLog(a.social.chatLogWindow); }},
          {kRequestSendTypedLine, [](M a, C, Arg) { a.OnKey(SendKey()); }},
          {r6m::kRequestToggleMessenger, [](M a, C, Arg) { ToggleMessenger(a.social.community); }},
          {r6m::kRequestToggleBuildShop,
           [](M a, C c, Arg) { ToggleBuildShop(a.social.build, c); }},
          {r6app::kRequestOpenMarkPicker,
           [](M a, C c, Arg) { OpenMarkPicker(a.social.markPicker, c); }},
          {r6m::kRequestOpenWhisper,
           [](M a, C c, Arg name) { OpenWhisper(a.social.whisper, a.hudState, c, name); }},
      },
      {},
  };
  // Handing out a reference is fine because the table is static; as a plain local it would be gone
  // once the function returned.
  return requests;
}

}  // namespace r6app
