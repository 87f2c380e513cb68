/*
 * Fills the chat log from the chat history and turns presses and drags on it into view changes.
 * UpdateChatLog copies the records that pass the channel filter into the view and keeps each one's
 * history index beside it. Drawing leaves the boxes and row sizes that PressChatLog and
 * ChatHistoryDrag work with, so input acts on the last drawn layout. Boxes are recognised by
 * address, which means callers must pass the window's own boxes and not copies. Scroll counts
 * lines back from the newest, with 0 at the bottom.
 */
#include "features/social/chat_log_window.h"

#include <algorithm>
#include <cmath>

#include "app/hud/held_presses.h"

namespace r6app {
namespace {

// The order must match tabLabels and the tab and flag arrays in PressChatLog, which are paired by
// index.
constexpr const char* kLabels[6] = {"CHAT_NORMAL", "CHAT_PARTY",       "CHAT_GUILD",
                                    "CHAT_SHOUT",  "CHAT_INFORMATION", "CHAT_NOTICE"};

// The check for a negative value keeps a type the profile lacks from matching. A record of none of
// these six types appears only while showAll is set.
bool Shown(const ChatLogView& v, const ChatTypes& t, int32_t type) {
  const auto is = [type](int32_t known) { return known >= 0 && type == known; };
  return v.showAll || (v.showTalk && is(t.talking)) || (v.showParty && is(t.party)) ||
         (v.showGuild && is(t.guild)) || (v.showShout && is(t.shout)) ||
         (v.showInfo && is(t.info)) || (v.showNotice && is(t.notice));
}

}  // namespace

void DockChatLog(ChatLogWindow& w, const ChatWindow& chat) {
  const r6m::Box& panel = chat.buttons.panel;
  w.view.panelTop = w.view.open && chat.view.open && panel.h > 0 ? panel.y : 0;
}

void UpdateChatLog(ChatLogWindow& w, const r6m::TypingLine& line, const r6m::WindowContext& c,
                   const ChatTypes& types, const ChatWindow& chat) {
  ChatLogView& v = w.view;
  // Set before the early return, so it stays current while the log is closed.
  v.chatPanelOpen = line.open && line.target.empty();
  if (!v.open) return;
  DockChatLog(w, chat);
  v.title = r6m::GameString(c, "CHAT_LOG_TITLE", 0);
  v.allLabel = r6m::GameString(c, "CHAT_ALL", 0);
  for (size_t i = 0; i < 6; ++i) v.tabLabels[i] = r6m::GameString(c, kLabels[i], 0);
  // Cleared before the history check, so a missing history empties the log instead of leaving old
  // lines.
  v.lines.clear();
  w.records.clear();
  if (!c.chat) return;
  const auto& records = c.chat->records;
  for (size_t i = 0; i < records.size(); ++i) {
    if (!Shown(v, types, records[i].type)) continue;
    v.lines.push_back({records[i].text, records[i].colour});
    // Pushed together with the line, so entry n here belongs to line n of the view.
    w.records.push_back(i);
  }
}

void PressChatLog(ChatLogWindow& w, ChatWindow& chat, const r6m::Typing& h,
                  const r6m::WindowContext& c, const r6m::Box& box,
                  TranslationJobs* translations) {
  ChatLogView& v = w.view;
  ChatLogButtons& b = w.buttons;
  if (&box == &b.lineArea) {
    // The row height is 0 until the open log has been drawn, and without rows there is nothing to
    // hit.
    if (!(b.lineHeight > 0) || !c.touch) return;
    const r6m::InputScale k = r6m::InputScaleOf(c);
    const float downY = c.touch->pressStart.y / k.y, upY = c.touch->releasePoint.y / k.y;
    // Moving more than half a row between press and release counts as a drag, not a tap: with rows
    // 16 high, anything over 8 is ignored.
    if (std::fabs(upY - downY) > b.lineHeight / 2) return;
    for (const ChatRow& row : b.lineBoxes) {
      if (!(row.box.y <= upY && upY < row.box.y + row.box.h)) continue;
      chat.pressedLineBox = row.box;
      // The row names a line of the view; w.records turns that into an index in the history.
      if (row.line < 0 || size_t(row.line) >= w.records.size()) return;
      const size_t r = w.records[size_t(row.line)];
      if (c.chat && r < c.chat->records.size() && c.chat->records[r].links.empty()) {
        if (translations && SwapChatTranslation(*translations, c.chat, c.chat->records[r].serial)) {
          return r6m::UiSound(c, "click");
        }
      }
      // A tap on the log never hides the keyboard: the line's item, if any.
      return OpenChatLine(chat, h, c, r, false);
    }
    return;
  }
  if (&box == &b.titleBar) return;
  r6m::UiSound(c, "click");
  const auto page = [&](int32_t delta) {
    // Keeps a full page on screen at the oldest end: 30 lines with 12 rows page from 0 to 12 and
    // then to 18.
    const int32_t most = std::max(int32_t(v.lines.size()) - b.lineCount, 0);
    v.scroll = std::clamp(v.scroll + delta, 0, most);
  };
  bool* const flags[7] = {&v.showAll,   &v.showTalk, &v.showParty, &v.showGuild,
                          &v.showShout, &v.showInfo, &v.showNotice};
  const r6m::Box* const tabs[6] = {&b.talkTab,  &b.partyTab, &b.guildTab,
                                   &b.shoutTab, &b.infoTab,  &b.noticeTab};
  if (&box == &b.openButton) {
    v.open = true;
    v.scroll = 0;
  } else if (&box == &b.close) {
    v.open = false;
  } else if (&box == &b.allTab) {
    v.showAll = true;
  } else if (&box == &b.pageOlder) {
    page(b.lineCount);
  } else if (&box == &b.pageNewer) {
    page(-b.lineCount);
  } else {
    for (size_t i = 0; i < 6; ++i) {
      if (&box != tabs[i]) continue;
      // The first channel pressed while All is on becomes the only one; after that each press
      // toggles its own channel. Party then guild shows both, and party again leaves guild. With
      // the last one switched off the log is empty.
      if (v.showAll) {
        for (bool* f : flags) *f = false;
        *flags[i + 1] = true;
      } else {
        *flags[i + 1] = !*flags[i + 1];
      }
      v.scroll = 0;
    }
  }
}

void ToggleChatLog(ChatLogWindow& w) {
  w.view.open = !w.view.open;
  w.view.scroll = 0;
}

std::vector<const r6m::Box*> ChatLogPressList(const ChatLogWindow& w) {
  const ChatLogButtons& b = w.buttons;
  // Zero boxes while closed; the count stays, as the panel's does.
  return {&b.lineArea, &b.titleBar, &b.close,    &b.allTab,    &b.talkTab,
          &b.partyTab, &b.guildTab, &b.shoutTab, &b.infoTab,   &b.noticeTab,
          &b.pageOlder, &b.pageNewer, &b.openButton};
}

bool ChatHistoryDrag(ChatWindow& chat, ChatLogWindow& log, r6m::TypingLine& line,
                     r6m::HeldPresses& held, const r6m::Box* box, r6m::ListScroll& s,
                     int32_t*& first) {
  if (!box) return false;
  int32_t lines = 0, shown = 0;
  if (box == &chat.buttons.lineArea && chat.view.open) {
    first = &line.chatScroll;
    lines = int32_t(chat.view.lines.size());
    shown = chat.buttons.rowsShown;
    s.rowHeight = chat.buttons.lineHeight;
  } else if (box == &log.buttons.lineArea && log.view.open) {
    first = &log.view.scroll;
    lines = int32_t(log.view.lines.size());
    shown = log.buttons.lineCount;
    s.rowHeight = log.buttons.lineHeight;
  } else {
    return false;
  }
  // Moving from the panel to the log, or back, drops the old drag state so that it can't act on
  // the other list.
  if (held.chatBox != box) {
    held.lists[size_t(r6m::DragListId::kChatHistory)] = {};
    held.chatBox = box;
  }
  s.first = *first;
  s.threshold = 0;
  s.sign = 1;
  s.lo = 0;
  s.hi = std::max(lines - shown, 0);
  return true;
}

void UpdateChatWindows(ChatWindow& chat, ChatLogWindow& log, const r6m::Typing& h,
                       const r6m::WindowContext& c, const ChatTypes& types,
                       const ChatPanelInputs& in) {
  UpdateChatLog(log, h.typing, c, types, chat);
  FillChatPanel(chat, h, c, in);
}

}  // namespace r6app
