#pragma once
// The chat panel shown while the player types a plain chat line: the history
// in its colours, the input line with its caret, the mode, recall, send,
// whisper, chat-log and close buttons, and staff command completions. Its
// view is filled every frame, the drawing writes the buttons, and presses
// come back by box. A line's item link opens the item's tooltip popup.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/hud/typing.h"
#include "app/hud/typing_line.h"
#include "app/hud/window_context.h"
#include "features/social/translation.h"
#include "base/input_events.h"
#include "net/world_trade_records.h"
#include "ui/kit/draw_types.h"
#include "ui/kit/tooltip_line.h"

namespace r6m {
class Hud;
struct HudShaders;
struct ListScroll;
}  // namespace r6m

namespace r6app {

struct ChatLogWindow;

// The send button asks for the typed line to go out as Enter sends it.
inline constexpr char kRequestSendTypedLine[] = "SendTypedLine";

// Completions a staff character sees after its remembered commands.
inline constexpr std::array<const char32_t*, 9> kGmCommands = {
    U"/item", U"/mob", U"/goto", U"/warp", U"/transfer", U"/level", U"/notice", U"/purge",
    U"/invisible"};
// How many remembered commands lead the completions.
inline constexpr size_t kRecentCompletions = 4;

struct ChatViewLine {
  std::u32string text;
  uint32_t colour = 0xFFFFFF;
};

// One drawn row and the index of its line.
struct ChatRow {
  r6m::Box box;
  int32_t line = 0;
};

struct ChatView {
  bool open = false;
  float keyboardTop = 0;  // pixels; 0: no keyboard, the screen bottom is used
  std::u32string modeLabel;
  std::u32string input;
  size_t cursor = 0;
  bool focused = false;
  std::vector<ChatViewLine> lines;  // every history record, oldest first
  std::vector<std::u32string> completions;
  int32_t scroll = 0;  // lines scrolled back from the newest
  int32_t desktopLineCount = 6;
  bool chatLogOpen = false;  // the panel then shows no lines
};

struct ChatButtons {
  r6m::Box panel, mode, input, history, send, whisper, chatLog, close;
  size_t inputFirst = 0;       // the first input character shown
  std::vector<float> caretX;   // x of each caret stop from inputFirst on
  std::vector<r6m::Box> completionBoxes;
  r6m::Box lineArea;
  r6m::Box dragBar;  // desktop look: dragging changes desktopLineCount
  float lineHeight = 0;
  int32_t rowsShown = 0;
  std::vector<ChatRow> lineBoxes;  // index into the history
};

// The item tooltip popup a linked line opens, drawn over the windows with
// the item windows' tooltip card until it is dismissed.
struct ChatItemPopup {
  bool shown = false;
  r6net::InventoryItem item;
  int32_t cell = -1;  // no bag cell
  r6m::Box anchor;
  r6m::TooltipLines lines;  // rebuilt every frame while shown
  float width = 190;
  r6m::Box card;  // the card as drawn; zero when nothing was
};
// Appends an item's tooltip lines, widening the width: the item windows' builder.
using ItemTooltipBuilder =
    std::function<void(const r6net::InventoryItem&, r6m::TooltipLines&, float&)>;

struct ChatWindow {
  ChatView view;
  ChatButtons buttons;
  r6m::Box pressedLineBox;  // the last pressed chat or chat-log line
  ChatItemPopup popup;
};

// What the panel fill reads beyond the context and the HUD state.
struct ChatPanelInputs {
  bool staff = false;              // the main character's staff flag
  float gameKeyboardHeight = 0;    // the game's own keyboard, pixels; 0: closed
  bool chatLogOpen = false;
};

// The mode of a typed text: '!' shout, '#' party, '%' guild, else normal.
int32_t ChatModeOf(const std::u32string& text);
// The caret moves to the end when the text changed elsewhere or the caret
// lies past it.
void ApplyCursorRule(r6m::TypingLine& line);
// Refills the view while a plain chat line is open; else only `open` goes.
void FillChatPanel(ChatWindow& w, const r6m::Typing& h, const r6m::WindowContext& c,
                   const ChatPanelInputs& in);
// The caret to the stop nearest the lifted finger's x (ties to the lower).
void PlaceTypedCursor(r6m::TypingLine& line, const r6m::WindowContext& c, size_t first,
                      const std::vector<float>& caretX);
// The on-screen keyboard hidden after a tap beside the lines.
void HideChatKeyboard(const r6m::Typing& h, const r6m::WindowContext& c);
// The item tooltip of the first item link of history record `index`; the
// chat log's taps keep the keyboard (`hideKeyboard` false).
void OpenChatLine(ChatWindow& w, const r6m::Typing& h, const r6m::WindowContext& c, size_t index,
                  bool hideKeyboard = true);
// Rebuilds the popup's card lines; the popup is dismissed once none of the
// windows that open it (`sourceOpen`) shows any more.
void UpdateChatItemTooltip(ChatItemPopup& p, bool sourceOpen, const ItemTooltipBuilder& tooltip);
// A press anywhere dismisses the popup; a tap on another linked line opens
// it again after this.
void DismissChatItemTooltip(ChatItemPopup& p);
// Draws the shown popup's card beside its line (at most half the screen wide
// is taken from the line), or at the screen's left without one; `card` is
// the card's box, zero when nothing was drawn.
void DrawChatItemTooltip(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                         float height, const ChatItemPopup& p, r6m::Box& card);
// The wheel over the panel's lines: `delta` notches, up shows older lines.
// False when the pointer is not over them.
bool WheelChat(const ChatWindow& w, r6m::TypingLine& line, bool overLines, float delta);
// The desktop drag bar held: the panel's line count follows the pointer,
// one line per 15 × `uiScale` pixels, 0 to 40.
bool ChatResizeDrag(ChatWindow& w, float uiScale, const r6m::Box* held, r6m::ListScroll& s,
                    int32_t*& first);
inline constexpr int32_t kMostDesktopLines = 40;
// The key the send button stands for: Enter going down.
r6m::KeyEvent SendKey();
// A press on one of the buttons' boxes, by identity.
// A tapped line without a link swaps its translation through `translations`.
void PressChat(ChatWindow& w, ChatLogWindow& log, const r6m::Typing& h,
               const r6m::WindowContext& c, const r6m::Box& box,
               TranslationJobs* translations = nullptr);
// The boxes that take presses, in order: the buttons, the drag bar before
// the lines it overlaps, the line area (zero while closed) and the drawn
// completions.
std::vector<const r6m::Box*> ChatPressList(const ChatWindow& w);

// Clears the buttons, then draws the kit look where its art exists on a
// screen that is not desktop-scaled, else the classic look. `panelStyle` is
// the main HUD's player-panel style.
void DrawChat(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
              float height, const ChatView& v, ChatButtons& b, int32_t panelStyle);
void DrawKitChat(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                 float height, const ChatView& v, ChatButtons& b);

inline constexpr char kWindowChat[] = "chat";

}  // namespace r6app
