#pragma once
// Received chat lines: each frame's lines decoded, stripped of codes, coloured
// by type and routed into the history, the recent lines over the world, the
// speakers' bubbles, the notice ticker and big notices, or an emoticon. Monster
// talk is translated through a per-language text file. Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/world/bubbles.h"
#include "features/social/social_hooks.h"
#include "features/social/translation.h"
#include "net/profile.h"
#include "net/world_records.h"
#include "net/world_trade_records.h"
#include "ui/hud/notices.h"
#include "ui/kit/chat_log.h"
#include "ui/tables/server_text.h"

namespace r6app {

// The profile's chat-type numbers; -1 for a name it does not define, which
// matches no line.
struct ChatTypes {
  int32_t talking = -1, info = -1, notice = -1, bigNotice = -1;
  int32_t party = -1, guild = -1, shout = -1, whisper = -1;
};
ChatTypes ChatTypesOf(const r6net::Profile& profile);
// 0xRRGGBB of a line of `type`.
uint32_t ChatTypeColour(const ChatTypes& types, int32_t type);

// A notice line is this many units high in the ticker.
inline constexpr float kNoticeLineHeight = 17;
// The ticker keeps at most this many notices: a steady stream of notices
// would otherwise hold the ticker and grow the list without end.
inline constexpr size_t kNoticeLimit = 64;
// Recent lines over the world: at most this many, none older than that.
inline constexpr size_t kRecentChatLines = 6;
inline constexpr double kRecentChatSeconds = 20;
inline constexpr double kBigNoticeSeconds = 10;

struct ChatReceiving {
  std::vector<std::pair<double, std::u32string>> notices;  // the ticker's lines, oldest first
  float noticeScroll = 0, noticeTarget = 0;
  double noticeNextStep = 0;  // when the ticker moves on by a line
  std::vector<std::pair<double, std::u32string>> bigNotices;
  std::map<std::u32string, std::u32string> monsterChat;  // server text -> translation
  std::string monsterChatLanguage;  // the asset language monsterChat was read for
  bool monsterChatRead = false;
};

// What one frame's intake reads and writes outside its own record.
struct ChatIntake {
  const std::deque<r6net::ChatLine>* lines = nullptr;    // the frame's new lines
  // Party and guild lines are noted for translation here; null: not noted.
  TranslationJobs* translations = nullptr;
  // The service they go to: the settings' address, else the patch host's
  // (TranslateBase); the interface language's code and number; the
  // speakers' languages.
  std::string translateUrl, patchUrl, language;
  int languageNumber = 0;
  const std::map<std::u32string, int>* speakers = nullptr;
  uint32_t mainVid = 0;        // the player's character: its lines are not noted
  bool autoTranslate = false;  // noted lines are translated as they arrive
  const std::vector<r6net::Entity>* entities = nullptr;  // the snapshot's, in view
  ChatTypes types;
  bool viewChat = true;  // players' talk enters the history
  const r6m::ServerText* serverTexts = nullptr;
  r6m::ServerText::Names names;
  r6m::ChatLog* log = nullptr;
  Bubbles* bubbles = nullptr;
  // Rebuilt from the log's recent lines for the name tags' pass.
  std::vector<r6m::ChatText>* shownChatLines = nullptr;
  std::function<void(const r6net::Entity& entity, int emoticon)> showEmoticon;
  // Reads an asset file's bytes (empty when missing).
  std::function<std::vector<uint8_t>(const std::string& path)> readAsset;
  std::string assetLanguage;
};

// Reads the frame's lines into the history, bubbles and notices, then drops
// recent lines past their count or age and rebuilds the shown ones.
void UpdateChat(ChatReceiving& s, const ChatIntake& in, double now);
// Moves the ticker, drains old notices and refills the notice view.
void UpdateNotices(ChatReceiving& s, double now, float dt, r6m::NoticeView& view);
// The translation of a monster's talk, or the text itself.
std::u32string MonsterChatLine(ChatReceiving& s, const ChatIntake& in, const std::u32string& text);

}  // namespace r6app
