#pragma once
// The chat log: the chat history in a larger window, filtered by channel
// tabs, paged, with the same line taps as the chat panel.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/hud/held_presses.h"
#include "features/social/chat.h"
#include "features/social/chat_receiving.h"

namespace r6app {

struct ChatLogView {
  bool open = false;
  bool chatPanelOpen = false;  // the typing line is open without a whisper partner
  float x = -1, y = -1;        // negative: default placement
  std::vector<ChatViewLine> lines;  // the records passing the filter, oldest first
  bool showAll = true;
  bool showTalk = false, showParty = false, showGuild = false, showShout = false,
       showInfo = false, showNotice = false;
  int32_t scroll = 0;  // lines scrolled back from the newest
  std::u32string title;
  std::u32string allLabel;
  std::array<std::u32string, 6> tabLabels;
  float panelTop = 0;  // the chat panel's top while it shows; 0: not docked
};

struct ChatLogButtons {
  r6m::Box window, titleBar, close, allTab;
  r6m::Box talkTab, partyTab, guildTab, shoutTab, infoTab, noticeTab;
  r6m::Box pageOlder, pageNewer;  // the classic scroll bar's boxes
  r6m::Box openButton;
  int32_t lineCount = 1;  // rows that fit
  r6m::Box lineArea;
  float lineHeight = 0;
  std::vector<ChatRow> lineBoxes;  // index into the view's lines
};

struct ChatLogWindow {
  ChatLogView view;
  ChatLogButtons buttons;
  std::vector<size_t> records;  // the history index of each of the view's lines
};

// The log's view, then the panel's: the panel drops its history rows while
// the log is open.
void UpdateChatWindows(ChatWindow& chat, ChatLogWindow& log, const r6m::Typing& h,
                       const r6m::WindowContext& c, const ChatTypes& types,
                       const ChatPanelInputs& in);
// The panel, then the log docked above it as drawn this frame.
void DrawChatWindows(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                     float height, ChatWindow& chat, ChatLogWindow& log, int32_t panelStyle);
// Docks the log above the panel as the panel was drawn this frame: opening
// the log shortens the panel, and a log docked to last frame's panel would
// stand a frame higher.
void DockChatLog(ChatLogWindow& w, const ChatWindow& chat);
// Refills the log's view from the history while it is open.
void UpdateChatLog(ChatLogWindow& w, const r6m::TypingLine& line, const r6m::WindowContext& c,
                   const ChatTypes& types, const ChatWindow& chat);
// The chat-log key and button: open or close, at the newest line.
void ToggleChatLog(ChatLogWindow& w);
// A press on one of the buttons' boxes, by identity.
void PressChatLog(ChatLogWindow& w, ChatWindow& chat, const r6m::Typing& h,
                  const r6m::WindowContext& c, const r6m::Box& box,
                  TranslationJobs* translations = nullptr);
// The boxes that take presses, in order.
std::vector<const r6m::Box*> ChatLogPressList(const ChatLogWindow& w);
// The panel's or the log's lines held: dragging down shows older lines. The
// two share one drag record, started over when the held box changes.
bool ChatHistoryDrag(ChatWindow& chat, ChatLogWindow& log, r6m::TypingLine& line,
                     r6m::HeldPresses& held, const r6m::Box* box, r6m::ListScroll& s,
                     int32_t*& first);

void DrawChatLog(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                 float height, const ChatLogView& v, ChatLogButtons& b);
void DrawKitChatLog(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                    float height, const ChatLogView& v, ChatLogButtons& b);

inline constexpr char kWindowChatLog[] = "chatlog";

}  // namespace r6app
