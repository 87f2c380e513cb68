#pragma once
// The chat, social and guild windows' records, with the chat button's
// unread count. The one record the application holds for this folder.
#include <cstdint>
#include <string>

#include "features/social/build.h"
#include "features/social/chat.h"
#include "features/social/chat_log_window.h"
#include "features/social/chat_receiving.h"
#include "features/social/community.h"
#include "features/social/guild.h"
#include "features/social/guild_war.h"
#include "features/social/mark_picker.h"
#include "features/social/party.h"
#include "features/social/social_hooks.h"
#include "features/social/whisper.h"

namespace r6app {

struct SocialState {
  // The unread count the chat button and the window title show.
  int32_t badgeCount = 0;
  CommunityState community;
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

}  // namespace r6app
