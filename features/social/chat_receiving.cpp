/*
 * Sorts received chat lines into notices, the history, speech bubbles, emoticons and translation,
 * and runs the notices' timing. UpdateChat decodes a line, takes its item links, rewrites its text
 * and only then hands it to the outlets that apply. ChatReceiving holds the notices and the
 * monster phrase table between calls; UpdateNotices moves and expires what UpdateChat queued and
 * copies it to the view. Both compare times in seconds, so they need the same clock for now.
 */
#include "features/social/chat_receiving.h"

#include <algorithm>
#include <climits>

#include "app/hud/emoticons.h"
#include "features/social/chat_links.h"
#include "ui/kit/text_codec.h"

namespace r6app {
namespace {

constexpr uint8_t kPlayerType = 6;

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Decimal digits from `i` on, saturated: a sender's thirty digits must not
// overflow; any number this large adds no flag anyway.
int32_t ReadNumber(const std::u32string& t, size_t& i) {
  int64_t n = 0;
  while (i < t.size() && IsDigit(t[i])) {
    // The cap is applied at each digit, so n * 10 stays far inside 64 bits. Without any digit the
    // result is 0 and i doesn't move.
    n = std::min<int64_t>(n * 10 + (t[i] - U'0'), INT32_MAX);
    ++i;
  }
  return int32_t(n);
}

// "|lang|L|...|empire|E|rest" as the sender's flags, a space and the rest.
std::u32string WithFlags(const std::u32string& text) {
  // Skips "|lang|", which the caller has already checked for. "|lang|3|empire|2|Bob : hi" gives
  // the characters 0xE703 and 0xE712, a space and "Bob : hi".
  size_t i = 6;
  const int32_t language = ReadNumber(text, i);
  while (i < text.size() && text[i] == U'|') ++i;
  int32_t empire = 0;
  if (text.compare(i, 7, U"empire|") == 0) {
    i += 7;
    empire = ReadNumber(text, i);
    if (i < text.size() && text[i] == U'|') ++i;
  }
  std::u32string flags;
  // Languages 1 to 11 map to 0xE701 to 0xE70B, 101 to 356 to 0xE801 to 0xE900, and empires 1 to 3
  // to 0xE711 to 0xE713. None of these meets the link marks at 0xE720 and 0xE721. Other numbers
  // add no flag.
  if (language >= 1 && language <= 11) flags += char32_t(0xE700 + language);
  if (language >= 101 && language <= 356) flags += char32_t(0xE79C + language);
  if (empire >= 1 && empire <= 3) flags += char32_t(0xE710 + empire);
  if (!flags.empty()) flags += U' ';
  // Marking comes first, since stripping would remove the link codes and leave the name unmarked.
  return flags + StripTextCodes(MarkItemLinks(text.substr(i)));
}

const r6net::Entity* Speaker(const ChatIntake& in, uint32_t vid) {
  if (vid == 0 || !in.entities) return nullptr;
  const r6net::Entity* found = nullptr;
  for (const r6net::Entity& e : *in.entities)
    if (e.vid == vid) found = &e;
  return found;
}

// The emoticon a line's message is, byte for byte; -1 for none.
int EmoticonOf(const std::string& bytes) {
  // The message starts two characters after the first colon, so "Bob : hi" gives "hi". The min
  // covers a line that ends in the colon, where substr would otherwise throw.
  const size_t colon = bytes.find(':');
  const std::string said =
      colon == std::string::npos ? bytes : bytes.substr(std::min(colon + 2, bytes.size()));
  for (size_t k = 0; k < r6m::kEmoticons.size(); ++k)
    if (said == r6m::kEmoticons[k]) return int(k);
  return -1;
}

void ReadMonsterChat(ChatReceiving& s, const ChatIntake& in) {
  // Set before reading, so a missing reader or an empty file isn't tried again for every line;
  // only a change of language reads again.
  s.monsterChatRead = true;
  s.monsterChatLanguage = in.assetLanguage;
  s.monsterChat.clear();
  if (!in.readAsset) return;
  const std::string& lang = in.assetLanguage;
  const std::string path = lang.empty() || lang == "es"
                               ? "text/monster_chat.txt"
                               : "locale/" + lang + "/text/monster_chat.txt";
  const std::vector<uint8_t> file = in.readAsset(path);
  const std::string bytes(file.begin(), file.end());
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    const std::string line = bytes.substr(start, end - start);
    // A line holds the phrase, a tab and its replacement. Lines without a tab are skipped, and a
    // repeated phrase keeps its last replacement.
    const size_t tab = line.find('\t');
    if (tab != std::string::npos)
      s.monsterChat[r6m::DecodeUtf8(line.substr(0, tab))] = r6m::DecodeUtf8(line.substr(tab + 1));
    start = end + 1;
  }
}

}  // namespace

ChatTypes ChatTypesOf(const r6net::Profile& p) {
  ChatTypes t;
  t.talking = p.Const("CHAT_TYPE_TALKING", -1);
  t.info = p.Const("CHAT_TYPE_INFO", -1);
  t.notice = p.Const("CHAT_TYPE_NOTICE", -1);
  t.bigNotice = p.Const("CHAT_TYPE_BIG_NOTICE", -1);
  t.party = p.Const("CHAT_TYPE_PARTY", -1);
  t.guild = p.Const("CHAT_TYPE_GUILD", -1);
  t.shout = p.Const("CHAT_TYPE_SHOUT", -1);
  t.whisper = p.Const("CHAT_TYPE_WHISPER", -1);
  return t;
}

// A name the profile lacks is -1; no line carries a negative type to match it.
static bool Is(int32_t type, int32_t known) { return known >= 0 && type == known; }

uint32_t ChatTypeColour(const ChatTypes& t, int32_t type) {
  if (Is(type, t.info)) return 0xFFC8C8;
  if (Is(type, t.notice) || Is(type, t.bigNotice)) return 0xFFE6BA;
  if (Is(type, t.party)) return 0x00FFE4;
  if (Is(type, t.guild)) return 0xFDFF7C;
  if (Is(type, t.shout)) return 0xA7FFD4;
  if (Is(type, t.whisper)) return 0x4AE14A;
  return 0xFFFFFF;
}

std::u32string MonsterChatLine(ChatReceiving& s, const ChatIntake& in, const std::u32string& text) {
  if (!s.monsterChatRead || s.monsterChatLanguage != in.assetLanguage) ReadMonsterChat(s, in);
  std::u32string key;
  for (char32_t c : text) {
    // Drops leading spaces and shortens runs to one, so "  Go   away " looks up "Go away". Phrases
    // in the table are stored as written and must already have that form to match. Without a match
    // the text returns with its own spacing.
    if (c == U' ' && (key.empty() || key.back() == U' ')) continue;
    key += c;
  }
  if (!key.empty() && key.back() == U' ') key.pop_back();
  const auto it = s.monsterChat.find(key);
  return it == s.monsterChat.end() ? text : it->second;
}

namespace {

// The player's name among the entities in view; empty when not in view.
std::u32string OwnChatName(const ChatIntake& in) {
  std::u32string name;
  if (!in.entities) return name;
  for (const r6net::Entity& e : *in.entities) {
    if (e.vid == in.mainVid) name = r6m::DecodeCp1252(e.name);
  }
  return name;
}

}  // namespace

void UpdateChat(ChatReceiving& s, const ChatIntake& in, double now) {
  const ChatTypes& t = in.types;
  std::u32string ownName;
  if (in.translations) {
    SetTranslationService(*in.translations, TranslateBase(in.translateUrl, in.patchUrl),
                          in.language, in.languageNumber, in.speakers);
    ownName = OwnChatName(in);
  }
  if (in.lines) {
    for (const r6net::ChatLine& line : *in.lines) {
      std::u32string text = r6m::DecodeCp1252(line.text);
      // Taken from the untouched text, because the steps below remove the payloads.
      const std::vector<std::string> links = TakeItemLinks(text);
      if (text.size() >= 6 && text.compare(0, 6, U"|lang|") == 0) text = WithFlags(text);
      if (line.vid == 0 && !Is(line.type, t.shout) && in.serverTexts &&
          (!in.serverTexts->strings.empty() || !in.serverTexts->quests.empty())) {
        text = in.serverTexts->QuestTags(in.serverTexts->LcText(text, in.names), in.names);
      }
      // A speaker's line without links or a language prefix keeps its colour codes here.
      if (line.vid == 0 || !links.empty()) text = StripTextCodes(MarkItemLinks(text));
      if (line.vid == 0) {
        if (Is(line.type, t.notice)) {
          // The first notice of an empty queue starts one line height before position 0, level
          // with its target, so nothing moves until the next step.
          if (s.notices.empty()) s.noticeScroll = s.noticeTarget = -kNoticeLineHeight;
          s.notices.emplace_back(now, text);
          if (s.notices.size() > kNoticeLimit) s.notices.erase(s.notices.begin());
          s.noticeNextStep = now + 1;
        } else if (Is(line.type, t.bigNotice)) {
          s.bigNotices.emplace_back(now, text);
        }
      }
      const r6net::Entity* speaker = Speaker(in, line.vid);
      // A line whose speaker isn't among the entities is dropped here, with neither a history
      // entry nor a bubble.
      if (line.vid != 0 && !speaker) continue;
      const bool player = speaker && speaker->type == kPlayerType;
      if (speaker && !player && Is(line.type, t.talking)) text = MonsterChatLine(s, in, text);
      if (speaker && !Is(line.type, t.info) && !Is(line.type, t.notice)) {
        // Compares the bytes as received, not the rewritten text. A line that is an emoticon ends
        // here even when there is no callback to show it.
        const int emoticon = EmoticonOf(line.text);
        if (emoticon >= 0) {
          if (in.showEmoticon) in.showEmoticon(*speaker, emoticon);
          continue;
        }
      }
      const uint32_t colour = ChatTypeColour(t, line.type);
      // Speakers other than players get only a bubble. Switching viewChat off keeps talking lines
      // out of the log, while their bubbles still appear.
      if ((!speaker || player) && (in.viewChat || !Is(line.type, t.talking)) && in.log) {
        const uint32_t serial = r6m::PushChat(*in.log, {now, r6m::ChatText{line.vid, text, colour, 0}},
                                              line.type, links, t.info);
        if (links.empty() && (Is(line.type, t.party) || Is(line.type, t.guild)) &&
            in.translations) {
          NoteChatLine(*in.translations, ownName, in.autoTranslate, serial, text, colour);
        }
      }
      if (speaker && !Is(line.type, t.shout) && in.bubbles) {
        // The bubble leaves out the name: "Bob : hi" becomes "hi". A new line replaces the
        // speaker's earlier bubble.
        const size_t sep = text.find(U" : ");
        Bubble b;
        b.time = now;
        b.vid = line.vid;
        b.text = WithoutLinkMarks(sep == std::u32string::npos ? text : text.substr(sep + 3));
        b.colour = 0xFFFFFF;
        (*in.bubbles)[line.vid] = std::move(b);
      }
    }
  }
  if (in.log) {
    auto& recent = in.log->lines;
    // Runs even when no line arrived, so old lines leave by age too. Only the recent lines are
    // trimmed, not the history records.
    while (recent.size() > kRecentChatLines ||
           (!recent.empty() && now - recent.front().first > kRecentChatSeconds)) {
      recent.erase(recent.begin());
    }
    if (in.shownChatLines) {
      in.shownChatLines->clear();
      for (const auto& [time, shown] : recent) in.shownChatLines->push_back(shown);
    }
  }
}

void UpdateNotices(ChatReceiving& s, double now, float dt, r6m::NoticeView& view) {
  if (!s.notices.empty()) {
    // A step moves the target one line height on, one second after the newest notice and then
    // every three seconds.
    if (now > s.noticeNextStep) {
      s.noticeNextStep = now + 3;
      s.noticeTarget = s.noticeScroll + kNoticeLineHeight;
    }
    if (s.noticeScroll < s.noticeTarget) {
      // Moves 60 units a second and stops at the target, however long the frame was.
      s.noticeScroll = std::min(s.noticeScroll + 60 * dt, s.noticeTarget);
      // Once past the last line the scroll starts over. Notices older than five seconds go at this
      // point only, and the others roll through again.
      if (s.noticeScroll > kNoticeLineHeight * float(s.notices.size())) {
        s.noticeScroll = s.noticeTarget = -kNoticeLineHeight;
        std::erase_if(s.notices, [now](const auto& n) { return now - n.first > 5; });
      }
    }
  }
  std::erase_if(s.bigNotices, [now](const auto& n) { return now - n.first > kBigNoticeSeconds; });
  view.lines.clear();
  for (const auto& n : s.notices) view.lines.push_back(n.second);
  view.scroll = s.noticeScroll;
  view.bigLines.clear();
  for (const auto& n : s.bigNotices) view.bigLines.push_back(n.second);
}

// Notices and the phrase table live in ChatReceiving and are not touched here.
void ClearChat(r6m::ChatLog& log, Bubbles& bubbles, std::vector<r6m::ChatText>& shownChatLines) {
  log.lines.clear();
  log.records.clear();
  bubbles.clear();
  shownChatLines.clear();
}

}  // namespace r6app
