// The social folder's share of the application's own stages: the frame's
// chat and build ghost, its HUD rows that no one entry runs, and the
// requests its windows post that the application carries out.
#include "app/application/social_steps.h"

#include <string>

#include "app/application/application.h"
#include "app/application/chat_inputs.h"
#include "app/application/hud_rows.h"
#include "app/application/inventory_inputs.h"
#include "app/application/request_routes.h"
#include "app/hud/desktop_keys.h"
#include "app/hud/hud_state.h"
#include "app/hud/window_context.h"
#include "app/hud/window_requests.h"
#include "app/world/world_frame.h"
#include "features/items/items_hooks.h"
#include "features/social/social_state.h"
#include "features/social/war_board.h"
#include "ui/hud/main_hud_state.h"

namespace r6app {

namespace {

// Row 71: the item popup a linked chat line opened, over the windows.
void ChatLinkTooltipRow(HudPass& p) {
  Application& a = p.app;
  SocialState& s = a.social;
  // The crafting window shows its items' cards here too.
  const bool source = ChatItemSourceOpen(s) || CraftingOpen(a.items);
  UpdateChatItemTooltip(s.chatPanel.popup, source, ItemTooltipOf(a, p.player));
  DrawChatItemTooltip(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, s.chatPanel.popup,
                      s.chatPanel.popup.card);
}
// Row 21: the frame's requests asked, then the party column; its right
// edge places the death board.
void PartyRow(HudPass& p) {
  Application& a = p.app;
  UpdateParty(a.social.party, a.social.guildWar.view, a.hudState.question, p.c, p.player,
              PartyInputsOf(a, p.c));
  DrawParty(a.social.party, p.c, a.mainHud.hud.partyListRight);
}
// Row 24: the guild mark picker.
void MarkPickerRow(HudPass& p) { DrawMarkPicker(p.app.social.markPicker, p.c); }
// Rows 25 and 26: the build window, whose own-land test shows the
// minimap's build button, then the placement bar.
void BuildRow(HudPass& p) {
  Application& a = p.app;
  UpdateBuild(a.social.build, p.c, p.player, BuildInputsOf(a), a.mainHud.hud.onOwnLand);
  DrawBuild(a.social.build, p.c);
}
void BuildPlacerRow(HudPass& p) {
  UpdateBuildPlacer(p.app.social.build, p.c, BuildInputsOf(p.app));
  DrawBuildPlacer(p.app.social.build, p.c);
}
// Row 79: the guild war dialog.
void GuildWarRow(HudPass& p) { DrawGuildWar(p.app.social.guildWar, p.c); }
// Rows 28 and 29: the whispers filed, the letters, then the open conversation.
void WhisperLettersRow(HudPass& p) {
  Application& a = p.app;
  UpdateWhispers(a.social.whisper, a.hudState, p.c, WhisperInputsOf(a), p.now);
  DrawWhisperLetters(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, p.now, WhisperLetterAnchorsOf(a),
                     a.social.whisper);
}

// Row 16: the board's view is built every frame, then drawn while open.
void WarBoardViewRow(HudPass& p) {
  Application& a = p.app;
  const r6m::NameTags& tags = a.nameTags;
  const auto mark = [&tags](uint32_t guild, r6m::ScreenImage& image) {
    return tags.MarkImage(guild, image);
  };
  const r6app::WarBoardView board = WarBoardOf(a.world.terrain.mapName, a.snapshot.warStatus,
                                             a.snapshot.guildNames, p.player.guild, mark);
  DrawWarBoard(board, p.c);
}

}  // namespace

void UpdateChatLines(Application& a, double now, float dt) {
  UpdateChat(a.social.chat, ChatInputsOf(a), now);
  UpdateNotices(a.social.chat, now, dt, a.mainHud.notices);
}

void DrawBuildGhostOf(Application& a, const WorldServices& g) {
  DrawBuildGhost(a.social.build, g.assets, g.models, a.world.playerX, a.world.playerY,
                 BuildGhostGround(a.social.build, a.world.terrain));
}

std::vector<HudRow> SocialHudRows() {
  return {
      {21, "DrawParty", PartyRow},
      {24, "DrawMarkPicker", MarkPickerRow},
      {25, "DrawBuild", BuildRow},
      {26, "DrawBuildPlacer", BuildPlacerRow},
      {28, "DrawWhisperLetters", WhisperLettersRow},
      {71, "ChatLinkTooltip", ChatLinkTooltipRow},
      {79, "DrawGuildWar", GuildWarRow},
      {16, "WarBoardView", WarBoardViewRow},
  };
}

const FolderRequests& SocialRequests() {
  using A = Application&;
  using Arg = const std::string&;
  using C = const r6m::WindowContext&;
  static const FolderRequests requests = {
      {
          {r6m::kRequestToggleChatLog, [](A a, C, Arg) { ToggleChatLog(a.social.chatLogWindow); }},
          {kRequestSendTypedLine, [](A a, C, Arg) { a.OnKey(SendKey()); }},
          {r6m::kRequestToggleMessenger, [](A a, C, Arg) { ToggleMessenger(a.social.community); }},
          {r6m::kRequestToggleBuildShop,
           [](A a, C c, Arg) { ToggleBuildShop(a.social.build, c); }},
          {r6app::kRequestOpenMarkPicker,
           [](A a, C c, Arg) { OpenMarkPicker(a.social.markPicker, c); }},
          {r6m::kRequestOpenWhisper,
           [](A a, C c, Arg name) {
             OpenWhisper(a.social.whisper, a.hudState, c, name);
           }},
      },
      {},
  };
  return requests;
}

}  // namespace r6app
