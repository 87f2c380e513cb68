#pragma once
// What a typed chat line goes through on its way to the server: the flood
// limiter shared by every sender, the shout pause, the memory of sent
// sentences and slash commands, and the item links put back into the line.
#include <cstdint>
#include <string>
#include <vector>

#include "app/hud/window_context.h"

namespace r6m {

constexpr size_t kSentencesKept = 32;
constexpr double kSendWindow = 5.3;   // seconds a send counts against the limiter
constexpr double kShoutPause = 15.5;  // seconds between two shouts

// An item linked into the typing line: the bracketed name shown there and
// the hyperlink the server expects in its place.
struct ItemLink {
  std::u32string display;
  std::string wire;
};

// The profile's chat types of the three prefixed channels (at least 0).
struct ChatChannels {
  int party = 0, guild = 0, shout = 0;
};

struct ChatSending {
  std::vector<double> sendTimes;  // oldest first; pruned only by ChatWait
  double lastShout = 0;
  std::vector<std::u32string> sentences;  // oldest first, at most kSentencesKept
  uint64_t recall = 0;                    // 0: not recalling; 1: the newest sentence
  std::vector<ItemLink> pendingLinks;
};

// 0 when a send may go now, else the whole seconds to wait (at least 1):
// n sends already lie within the last kSendWindow seconds.
int ChatWait(ChatSending& s, double now, unsigned long n);
// "Espera N segundos para enviar <what>." as an information line.
int SayChatWait(const r6m::WindowContext& c, double now, int seconds, const char* what);
// Records a sent line (not an empty one nor the bare mode mark); a slash
// command also goes to the front of `commands` (newest first, at most 8),
// which is then written to `commandsPath` when that is not empty.
void RememberSentence(ChatSending& s, std::vector<std::u32string>& commands,
                      const std::u32string& line, const std::u32string& modeMark,
                      const std::string& commandsPath);
// The line in code page 1252 with the pending links' wire texts in place of
// their display texts, each at its first occurrence after the previous one.
std::string WithItemLinks(const ChatSending& s, const std::u32string& line);
// The sending steps of a typed chat line after it was remembered: false
// when the shout pause or the limiter refused it (the notice is shown).
bool SendChatLine(ChatSending& s, const r6m::WindowContext& c, const ChatChannels& channels,
                  const std::u32string& line, double now);
// A whisper: at most nine in the window, counted with the chat lines.
bool SendWhisper(ChatSending& s, const r6m::WindowContext& c, const std::string& partner,
                 const std::u32string& line, double now);

}  // namespace r6m
