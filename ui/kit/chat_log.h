#pragma once
// The shown chat lines and the chat history with its line numbers.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace r6m {

// One shown chat line.
struct ChatText {
  uint32_t vid = 0;     // the entity that spoke, 0 for none
  std::u32string text;  // item links wrapped in U+E720 ... U+E721
  uint32_t colour = 0;  // 0xRRGGBB
  uint32_t serial = 0;  // 0 until the history numbers the line
};

// One record of the chat history.
struct ChatRecord {
  int32_t type = 0;  // chat-type constant of the protocol profile
  std::u32string text;
  uint32_t colour = 0;
  std::vector<std::string> links;  // names of the items linked in the line
  uint32_t serial = 0;
};

inline constexpr size_t kChatHistoryLimit = 300;

struct ChatLog {
  std::vector<std::pair<double, ChatText>> lines;  // shown lines (time, line)
  std::vector<ChatRecord> records;                 // oldest first, at most kChatHistoryLimit
  uint32_t serial = 0;                             // number of the last line pushed
};

// Appends the line to the shown lines and a record to the history, numbering
// both; a negative type is `infoType` (the profile's "CHAT_TYPE_INFO").
// Returns the line's number.
uint32_t PushChat(ChatLog& log, std::pair<double, ChatText> line, int type,
                  std::vector<std::string> links, int infoType);

}  // namespace r6m
