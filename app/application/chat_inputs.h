#pragma once
// What the chat intake reads and writes beyond its own record.
#include "features/social/build.h"
#include "features/social/chat.h"
#include "features/social/chat_receiving.h"
#include "features/social/community.h"
#include "features/social/guild.h"
#include "features/social/party.h"
#include "features/social/whisper.h"

namespace r6app {

class Application;

// The frame's lines and entities, the profile's chat types, the chat setting,
// the server texts, the history, bubbles and shown lines, the emoticons and
// the asset reader.
ChatIntake ChatInputsOf(Application& a);
// The frame's whispers, the server texts, whether translation is configured
// and the game keyboard's top.
WhisperInputs WhisperInputsOf(const Application& a);
// Under the classic minimap, where the whisper letters stand.
LetterAnchors WhisperLetterAnchorsOf(const Application& a);
CommunityInputs CommunityInputsOf(Application& a);
// The server texts' names and the world's target for the party column.
PartyInputs PartyInputsOf(Application& a, const r6m::WindowContext& c);
// The guild's mark in the name tags' atlas.
GuildInputs GuildInputsOf(const Application& a);
// The loaded map's origin, the player's place and the view's heading.
BuildInputs BuildInputsOf(const Application& a);
// The staff flag, the game keyboard's height and whether the log is open.
ChatPanelInputs ChatPanelInputsOf(const Application& a, const r6net::Entity& player);

}  // namespace r6app
