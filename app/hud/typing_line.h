#pragma once
// The typing line, the game's one text entry: chat lines, whispers and the
// purposes other windows open it for, with the keyboard that feeds it.
#include <cstdint>
#include <functional>
#include <string>

#include "app/hud/chat_sending.h"

namespace r6m {
class Platform;
struct KeyEvent;

// What the typing line asks when it types for another window.

// Enter while it types for the text-input dialog.
inline constexpr char kRequestAcceptPassword[] = "AcceptPassword";
// The report window's text, in the server code page.
inline constexpr char kRequestReportText[] = "ReportText";
// The options window's report row: the report window opens, or says how long
// the pause after the last report still runs.
inline constexpr char kRequestStartReport[] = "StartReport";
// The wiki's search text, in UTF-8 (it never leaves the client).
inline constexpr char kRequestWikiSearch[] = "WikiSearch";

}  // namespace r6m

namespace r6m {

// The on-screen keyboard's view and key state: opening and closing the line
// set it, the keyboard's drawing and key handling (ui/hud/keyboard.h) read
// and write it.
struct OnScreenKeyboard {
  bool visible = false;
  int32_t page = 0;   // 0 letters, 1 digits and symbols, 2 more symbols
  int32_t shift = 0;  // 0 off, 1 the next character, 2 caps lock
  int32_t highlight = -1;  // the key drawn pressed
  std::u32string accents;  // the held key's variants; empty: no popup
  int32_t accentSel = -1;
  bool useSystemKeyboard = false;  // the player switched to the platform keyboard
  int32_t heldKey = -1;
  int32_t releasedKey = -1;  // released by this frame's update
  double keyDownTime = 0, nextRepeatTime = 0;
  double shiftTapTime = 0;  // the tap that last turned shift on; 0 cleared
  bool backspaceRepeated = false;
};

struct TypingLine {
  bool open = false;
  std::u32string kept;  // unsent chat text kept while the line is closed
  std::u32string text;
  std::u32string shadow;  // the text as the key handling last left it
  int64_t cursor = 0;
  // Empty: a chat line. A whisper partner's name, or 0x01 and a purpose word.
  std::string target;
  int32_t mode = 0;  // 0 normal, 1 party, 2 guild, 3 shout
  int32_t chatScroll = 0;
  OnScreenKeyboard keyboard;
};

// The purposes: "password", "report", "wiki", "gold".
std::string Purpose(const std::string& word);
bool HasPurpose(const TypingLine& line, const std::string& word);
bool HasWhisperPartner(const TypingLine& line);

// The chat mode's prefix: "", "#", "%" or "!".
std::u32string ModeMark(int32_t mode);

// `desktop`: the player types on a hardware keyboard (the touch controls'
// desktop flag); no keyboard is shown then and the platform is not asked.
void SoftKeyboard(TypingLine& line, r6m::Platform* platform, bool desktop, bool show);
void OpenChat(TypingLine& line, ChatSending& sending, r6m::Platform* platform, bool desktop);
void CloseChat(TypingLine& line, ChatSending& sending, r6m::Platform* platform, bool desktop);
// The line opened as a whisper to the player of that server name; an empty
// name opens nothing.
void OpenWhisper(TypingLine& line, ChatSending& sending, r6m::Platform* platform, bool desktop,
                 const std::string& name);

// What Enter hands on for the purposes whose owner is elsewhere.
struct LineOutcome {
  // kWhisper: the line is for its whisper partner; the whisper window sends it.
  enum Kind { kNone, kPassword, kReport, kWiki, kWhisper } kind = kNone;
  std::u32string text;
};

// What a key on an open line needs beside the line itself.
struct LineKeyContext {
  const r6m::WindowContext* window = nullptr;
  ChatSending* sending = nullptr;
  std::vector<std::u32string>* commands = nullptr;
  std::string commandsPath;
  ChatChannels channels;
  bool desktop = true;
  size_t passwordLimit = 0;  // the dialog's longest text; 0: none
  // Whether a text still fits the whisper window's input; null: no limit.
  std::function<bool(const std::u32string& text)> whisperFits;
  double now = 0;
};

// A character, Backspace, Escape or Enter for the open line (key-ups are
// taken and ignored); false when the line is closed.
bool TypeIntoLine(TypingLine& line, const LineKeyContext& k, const r6m::KeyEvent& event,
                  LineOutcome& outcome);

// The decimal digits of a text, other characters skipped, saturating at the
// largest amount, then at most `money`.
uint64_t GoldAmount(const std::u32string& text, uint64_t money);

}  // namespace r6m
