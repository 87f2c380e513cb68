#pragma once
// What the client keeps of the chat, social and guild windows, with the
// shares the press stage reads (the guild window's and the chat item's
// tooltips). The one record the application holds for this folder.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "features/social/build.h"
#include "features/social/chat.h"
#include "features/social/chat_log_window.h"
#include "features/social/chat_receiving.h"
#include "features/social/community.h"
#include "features/social/guild.h"
#include "features/social/guild_war.h"
#include "features/social/mark_picker.h"
#include "features/social/party.h"
#include "features/social/whisper.h"
#include "ui/kit/draw_types.h"

namespace r6app {

struct SocialState {
  // The unread count the chat button and the window title show.
  int32_t badgeCount = 0;
  int32_t guildTooltip = -1;
  r6m::Box guildTooltipBox;
  r6m::Box chatItemTooltipBox;  // the chat item popup's card as drawn
  // The community window's share the server's words set; names in the
  // server's code page.
  int32_t communityStatus = 0;
  std::u32string communityMessage;
  std::set<std::string> blockedNames;
  int32_t communityConfig = 0;  // the settings bits as the server confirmed them
  bool loverLoggedIn = false, loverDivorced = false;
  std::map<std::string, std::pair<int32_t, int32_t>> guildPlaces;  // channel, map index
  std::vector<std::string> friendRequests;
  CommunityState community;
  // The guild window's open flag; the community window's guild buttons set
  // it, the guild window reads it once it exists.
  bool guildWindowOpen = false;
  // Received lines' notices, big notices and monster talk.
  ChatReceiving chat;
  ChatWindow chatPanel;
  ChatLogWindow chatLogWindow;
  WhisperWindow whisper;
  PartyWindow party;
  GuildWindow guild;
  GuildWarWindow guildWar;
  MarkPicker markPicker;
  BuildState build;
};

// The open whisper conversation is `name`'s.
inline bool IsWhisperPartner(const SocialState& s, const std::string& name) {
  return !name.empty() && s.whisper.whisperPartner == name;
}

// The social windows' tooltips a tooltip button closes.
enum class SocialTooltip : uint8_t { kGuild, kChatItem };
inline void CloseSocialTooltip(SocialState& s, SocialTooltip tip) {
  switch (tip) {
    case SocialTooltip::kGuild: s.guildTooltip = -1, s.guild.view.selected = -1; return;
    case SocialTooltip::kChatItem: DismissChatItemTooltip(s.chatPanel.popup); return;
  }
}

// The windows whose lines open the chat item popup; it goes when none shows.
inline bool ChatItemSourceOpen(const SocialState& s) {
  return s.chatPanel.view.open || s.chatLogWindow.view.open || s.whisper.view.open;
}

}  // namespace r6app
