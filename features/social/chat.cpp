/*
 * Turns the typing line and the chat records into the view the panel is drawn from, and turns
 * taps, wheel steps and drags on the drawn boxes back into changes. The text, caret and scroll
 * live in the shared typing line; the view holds copies that the next fill overwrites, so presses
 * edit the line instead. The desktop line count is different: it lives in the view and the fill
 * leaves it alone. Taps are judged against the boxes and caret stops of the last draw, so indexes
 * taken from them are checked against the current lists before use.
 */
#include "features/social/chat.h"

#include <algorithm>
#include <cmath>

#include "app/hud/held_presses.h"
#include "app/hud/wheel_rows.h"
#include "app/hud/text_input.h"
#include "app/hud/typing_line.h"
#include "app/hud/window_requests.h"
#include "base/platform.h"
#include "features/social/chat_links.h"
#include "features/social/chat_log_window.h"

namespace r6app {
namespace {

// Indexed by the typing line's mode, so the order must match the numbers ChatModeOf returns.
constexpr const char* kModeNames[4] = {"CHAT_NORMAL", "CHAT_PARTY", "CHAT_GUILD", "CHAT_SHOUT"};

// The tapped line of a list, or -1: nothing when no line is drawn or the
// finger moved by more than half a line (a drag over the list).
int32_t TappedRow(const std::vector<ChatRow>& rows, float lineHeight, const r6m::WindowContext& c,
                  r6m::Box* rowBox) {
  if (!(lineHeight > 0) || !c.touch) return -1;
  const r6m::InputScale k = r6m::InputScaleOf(c);
  const float downY = c.touch->pressStart.y / k.y, upY = c.touch->releasePoint.y / k.y;
  // A drag gives -2, apart from the -1 of a tap that hits no row, because PressChat ignores the
  // first and hides the keyboard on the second. With rows 30 high, a move of 15 is still a tap and
  // 16 is a drag.
  if (std::fabs(upY - downY) > lineHeight / 2) return -2;
  for (const ChatRow& row : rows) {
    // The lower edge is left out, so a tap on the border of two rows belongs to the lower one.
    if (row.box.y <= upY && upY < row.box.y + row.box.h) {
      if (rowBox) *rowBox = row.box;
      return row.line;
    }
  }
  return -1;
}

}  // namespace

int32_t ChatModeOf(const std::u32string& text) {
  if (text.empty()) return 0;
  switch (text[0]) {
    case U'#': return 1;
    case U'%': return 2;
    case U'!': return 3;
    default: return 0;
  }
}

void ApplyCursorRule(r6m::TypingLine& line) {
  // The shadow is the text the caret was last set for. If it holds "ab" and the text is now "abc",
  // the caret goes to 3.
  if (line.text != line.shadow || line.cursor < 0 || size_t(line.cursor) > line.text.size()) {
    line.cursor = int64_t(line.text.size());
    line.shadow = line.text;
  }
}

void FillChatPanel(ChatWindow& w, const r6m::Typing& h, const r6m::WindowContext& c,
                   const ChatPanelInputs& in) {
  ChatView& v = w.view;
  r6m::TypingLine& line = h.typing;
  v.open = line.open && line.target.empty();
  if (!v.open) return;
  float keyboard = in.gameKeyboardHeight;
  if (!(keyboard > 0)) keyboard = r6m::PlatformKeyboardHeight(c);
  v.keyboardTop = keyboard > 0 ? c.height - keyboard - 4 : 0;
  // The mode is read from the text again on each fill, so a change of mode lasts only if the
  // text's first character changes with it.
  line.mode = ChatModeOf(line.text);
  v.modeLabel = r6m::GameString(c, kModeNames[line.mode], 0);
  ApplyCursorRule(line);
  v.input = line.text;
  v.cursor = size_t(line.cursor);
  v.focused = true;
  v.lines.clear();
  if (c.chat) {
    for (const r6m::ChatRecord& r : c.chat->records) v.lines.push_back({r.text, r.colour});
  }
  // The wheel and the opening of the line move the typing line's scroll.
  line.chatScroll = std::clamp(line.chatScroll, 0, std::max(int32_t(v.lines.size()), 1) - 1);
  v.scroll = line.chatScroll;
  v.chatLogOpen = in.chatLogOpen;
  v.completions.clear();
  if (in.staff) {
    const std::vector<std::u32string>& recent = h.typedLines;
    for (size_t i = 0; i < recent.size() && i < kRecentCompletions; ++i) v.completions.push_back(recent[i]);
    for (const char32_t* command : kGmCommands) v.completions.push_back(command);
  }
}

void PlaceTypedCursor(r6m::TypingLine& line, const r6m::WindowContext& c, size_t first,
                      const std::vector<float>& caretX) {
  ApplyCursorRule(line);
  if (caretX.empty() || !c.touch) return;
  const float x = c.touch->releasePoint.x / r6m::InputScaleOf(c).x;
  size_t nearest = 0;
  for (size_t e = 1; e < caretX.size(); ++e) {
    if (std::fabs(caretX[e] - x) < std::fabs(caretX[nearest] - x)) nearest = e;
  }
  // Stop 0 stands for the character at `first`: with 5 characters scrolled away, stop 2 puts the
  // caret at 7. The cap covers a text that is now shorter than when the stops were drawn.
  line.cursor = int64_t(std::min(first + nearest, line.text.size()));
  line.shadow = line.text;
}

void HideChatKeyboard(const r6m::Typing& h, const r6m::WindowContext& c) {
  r6m::OnScreenKeyboard& k = h.typing.keyboard;
  if (!k.visible && !k.useSystemKeyboard) return;
  k.visible = false;
  k.heldKey = -1;
  // On desktop only the drawn keyboard is hidden; the system keyboard flag stays as it was and the
  // platform isn't called.
  if (h.desktop) return;
  k.useSystemKeyboard = false;
  if (c.platform) c.platform->ShowKeyboard(false);
}

r6m::KeyEvent SendKey() {
  r6m::KeyEvent key;
  key.special = r6m::KeyEvent::kEnter;
  key.down = true;
  return key;
}

void OpenChatLine(ChatWindow& w, const r6m::Typing& h, const r6m::WindowContext& c, size_t index,
                  bool hideKeyboard) {
  if (!c.chat || index >= c.chat->records.size()) return;
  const r6m::ChatRecord& record = c.chat->records[index];
  if (record.links.empty()) return;
  r6net::InventoryItem item;
  // Parsing into a local item leaves a popup that is already set untouched when the link can't be
  // read.
  if (!ParseItemLink(record.links[0], item)) return;
  r6m::UiSound(c, "click");
  w.popup.shown = true;
  w.popup.item = item;
  w.popup.cell = -1;
  // The caller must store the tapped row in pressedLineBox first, as PressChat does, or the card
  // stands beside an earlier line.
  w.popup.anchor = w.pressedLineBox;
  if (hideKeyboard) HideChatKeyboard(h, c);
}

void UpdateChatItemTooltip(ChatItemPopup& p, bool sourceOpen, const ItemTooltipBuilder& tooltip) {
  p.lines.clear();
  // The builder widens this width, so it starts again from 190 each time; otherwise one wide item
  // would leave later cards wide.
  p.width = 190;
  if (!sourceOpen) p.shown = false;
  if (p.shown && tooltip) tooltip(p.item, p.lines, p.width);
}

void DismissChatItemTooltip(ChatItemPopup& p) {
  p.shown = false;
  p.lines.clear();
}

bool WheelChat(const ChatWindow& w, r6m::TypingLine& line, bool overLines, float delta) {
  if (!w.view.open || !overLines) return false;
  const int32_t most = std::max(int32_t(w.view.lines.size()) - w.buttons.rowsShown, 0);
  // The sum is made in 64 bits so that it can't overflow before the clamp. With 20 lines and 6
  // rows shown the limit is 14, so 13 plus 3 notches stops at 14.
  const int64_t to = int64_t(line.chatScroll) + r6m::RoundNotches(delta);
  line.chatScroll = int32_t(std::clamp<int64_t>(to, 0, most));
  return true;
}

bool ChatResizeDrag(ChatWindow& w, float uiScale, const r6m::Box* held, r6m::ListScroll& s,
                    int32_t*& first) {
  if (!held || held != &w.buttons.dragBar) return false;
  s.first = w.view.desktopLineCount;
  s.rowHeight = 15 * uiScale;
  s.threshold = 0;
  s.sign = -1;  // up adds lines
  s.lo = 0;
  s.hi = kMostDesktopLines;
  // The caller gets the address of the count itself, so `w` must stay in place while the drag
  // writes through it.
  first = &w.view.desktopLineCount;
  return true;
}

void PressChat(ChatWindow& w, ChatLogWindow& log, const r6m::Typing& h,
               const r6m::WindowContext& c, const r6m::Box& box, TranslationJobs* translations) {
  ChatButtons& b = w.buttons;
  r6m::TypingLine& line = h.typing;
  const bool desktop = h.desktop;
  // The drag bar acts while held; letting it go does nothing more.
  if (&box == &b.dragBar) return;
  if (&box == &b.lineArea) {
    r6m::Box row;
    const int32_t index = TappedRow(b.lineBoxes, b.lineHeight, c, &row);
    if (index == -2) return;  // a drag over the lines
    if (index >= 0) {
      w.pressedLineBox = row;
      if (c.chat && size_t(index) < c.chat->records.size()) {
        const r6m::ChatRecord& record = c.chat->records[size_t(index)];
        if (!record.links.empty()) return OpenChatLine(w, h, c, size_t(index));
        if (translations && SwapChatTranslation(*translations, c.chat, record.serial)) {
          return r6m::UiSound(c, "click");
        }
      }
    }
    // Reached by a tap between rows, or on a line that has no link and no translation to swap.
    return HideChatKeyboard(h, c);
  }
  if (&box == &b.close) {
    r6m::UiSound(c, "click");
    return r6m::CloseChat(line, h.chatSending, c.platform, desktop);
  }
  if (&box == &b.input) {
    PlaceTypedCursor(line, c, b.inputFirst, b.caretX);
    return r6m::SoftKeyboard(line, c.platform, desktop, true);
  }
  r6m::UiSound(c, "click");
  if (&box == &b.mode) {
    // After 3 comes 0. The mark replaces the whole typed text, and the next fill reads the same
    // mode back from it.
    line.mode = (line.mode + 1) % 4;
    line.text = r6m::ModeMark(line.mode);
  } else if (&box == &b.history) {
    const auto& sentences = h.chatSending.sentences;
    if (!sentences.empty()) {
      uint64_t& recall = h.chatSending.recall;
      // Recall counts back from the end of the list, starting at 1. With three sentences, presses
      // give indexes 2, 1, 0 and then 2 again; the remainder also brings a count from a longer
      // list into range.
      recall = recall % sentences.size() + 1;
      line.text = sentences[size_t(sentences.size() - recall)];
    }
  } else if (&box == &b.send) {
    r6m::Request(c, kRequestSendTypedLine);
  } else if (&box == &b.whisper) {
    r6m::CloseChat(line, h.chatSending, c.platform, desktop);
    // The callback may run after this press has returned, so it keeps its own copy of the context.
    const r6m::WindowContext later = c;
    r6m::OpenInput(
        h, c, r6m::GameString(c, "CHAT_SEND_MEMO", 0), true,
        [later](const std::string& name) {
          if (!name.empty()) r6m::Request(later, r6m::kRequestOpenWhisper, name);
        },
        U"", false, 0);
  } else if (&box == &b.chatLog) {
    ToggleChatLog(log);
  }
  const auto& completions = w.view.completions;
  // Both sizes are checked because the draw may have dropped chips and the list may have changed
  // since.
  for (size_t i = 0; i < b.completionBoxes.size() && i < completions.size(); ++i) {
    if (&box != &b.completionBoxes[i]) continue;
    const auto& recent = h.typedLines;
    const bool remembered = std::find(recent.begin(), recent.end(), completions[i]) != recent.end();
    // A remembered line returns exactly as typed; a bare command gets a space so that its
    // arguments can follow.
    line.text = remembered ? completions[i] : completions[i] + U" ";
    r6m::SoftKeyboard(line, c.platform, desktop, true);
  }
}

std::vector<const r6m::Box*> ChatPressList(const ChatWindow& w) {
  const ChatButtons& b = w.buttons;
  // The same rows open or closed (zero boxes then), so that a press
  // recorded while the panel showed keeps its index when it closes.
  std::vector<const r6m::Box*> boxes = {&b.mode,    &b.input,   &b.history, &b.send,    &b.whisper,
                                        &b.chatLog, &b.close,   &b.dragBar, &b.lineArea};
  // The chips go last because their number varies, which keeps the indexes of the fixed boxes
  // steady.
  for (const r6m::Box& chip : b.completionBoxes) boxes.push_back(&chip);
  return boxes;
}

}  // namespace r6app
