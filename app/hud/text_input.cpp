// Opening, accepting and dropping the text-input dialog. Nothing here logs
// the text or keeps it beyond the typing line and the dialog's copy.
#include "app/hud/text_input.h"

#include <algorithm>
#include <utility>

#include "app/hud/typing.h"
#include "app/hud/typing_line.h"
#include "app/hud/window_context.h"
#include "base/log.h"
#include "base/look.h"
#include "base/platform.h"
#include "ui/kit/text_codec.h"

namespace r6m {

const char kPasswordTarget[] = "\x01password";

namespace {

bool TypingForDialog(const Typing& h) { return h.typing.target == kPasswordTarget; }

// The typing line open for the dialog (its target and text already set), or
// closed with the dialog's text wiped before the line forgets it.
void OpenTypingLine(const Typing& h, const r6m::WindowContext& c) {
  h.typing.open = true;
  SoftKeyboard(h.typing, c.platform, h.desktop, true);
}

void CloseTypingLine(const Typing& h, const r6m::WindowContext& c) {
  std::fill(h.typing.text.begin(), h.typing.text.end(), U'\0');
  std::fill(h.typing.shadow.begin(), h.typing.shadow.end(), U'\0');
  CloseChat(h.typing, h.chatSending, c.platform, h.desktop);
  h.typing.cursor = 0;
}

void ForgetView(r6m::PasswordView& v) {
  std::fill(v.text.begin(), v.text.end(), U'\0');
  v.text.clear();
  v.count = 0;
  v.typing = false;
  v.open = false;
}

// An empty answer to the quest that waits for one.
void AnswerQuestEmpty(const Typing& h, const r6m::WindowContext& c) {
  h.textInput.questInput = false;
  if (c.network) c.network->QuestInput("");
}

}  // namespace

void OpenInput(const Typing& h, const r6m::WindowContext& c, const std::u32string& title,
               bool showText, InputDone onDone, const std::u32string& initial, bool allowEmpty,
               uint64_t maxLength) {
  TextInput& t = h.textInput;
  ForgetView(t.view);
  t.view = r6m::PasswordView{};
  t.maxLength = maxLength;
  t.view.open = true;
  t.view.showText = showText;
  t.view.title = title;
  t.onDone = std::move(onDone);
  t.allowEmpty = allowEmpty;
  OpenTypingLine(h, c);
  // Whatever the line held (a whisper, a kept chat text) gives way to the dialog.
  h.typing.target = kPasswordTarget;
  h.typing.text = initial;
  h.typing.cursor = int64_t(h.typing.text.size());
  h.chatSending.pendingLinks.clear();
  // Keys from here on go into the dialog; scripts wait for this line before typing.
  r6m::LogHidden(false, "text input: the dialog takes the typing");
}

void AcceptPassword(const Typing& h, const r6m::WindowContext& c) {
  TextInput& t = h.textInput;
  // A stale Enter or OK after the dialog closed answers nothing, not even a quest.
  if (!t.view.open) return;
  std::string text = r6m::EncodeCp1252(h.typing.text);
  if (TypingForDialog(h)) CloseTypingLine(h, c);
  ForgetView(t.view);
  if (t.questInput && text.empty()) {
    t.onDone = nullptr;
    t.allowEmpty = false;
    AnswerQuestEmpty(h, c);
    return;
  }
  // Out of its member first: the callback may open the dialog again, and
  // that opening's callback must stay.
  InputDone done = std::exchange(t.onDone, nullptr);
  if (done && (!text.empty() || t.allowEmpty)) done(text);
  // Cleared after the call: a dialog opened from the callback takes no empty text.
  t.allowEmpty = false;
  std::fill(text.begin(), text.end(), '\0');
}

void CancelInput(const Typing& h, const r6m::WindowContext& c) {
  TextInput& t = h.textInput;
  if (TypingForDialog(h)) CloseTypingLine(h, c);
  ForgetView(t.view);
  t.onDone = nullptr;
  if (t.questInput) AnswerQuestEmpty(h, c);
}

void PressInput(const Typing& h, const r6m::WindowContext& c, const r6m::Box& box) {
  r6m::UiSound(c, "click");
  TextInput& t = h.textInput;
  if (&box == &t.buttons.field) {
    OpenTypingLine(h, c);
    h.typing.target = kPasswordTarget;
  } else if (&box == &t.buttons.ok) {
    AcceptPassword(h, c);
  } else if (&box == &t.buttons.cancel || &box == &t.buttons.titleBar) {
    CancelInput(h, c);
  }
}

std::vector<const r6m::Box*> InputPressBoxes(const TextInput& t) {
  std::vector<const r6m::Box*> boxes;
  if (!t.view.open) return boxes;
  for (const r6m::Box* b : {&t.buttons.field, &t.buttons.ok, &t.buttons.cancel,
                            &t.buttons.titleBar}) {
    if (b->w > 0) boxes.push_back(b);
  }
  return boxes;
}

void MirrorTypedText(const Typing& h) {
  TextInput& t = h.textInput;
  if (!t.view.open) return;
  const bool typing = h.typing.open && TypingForDialog(h);
  if (typing && t.maxLength > 0 && h.typing.text.size() > t.maxLength) {
    h.typing.text.resize(size_t(t.maxLength));
    h.typing.cursor = std::min<int64_t>(h.typing.cursor, int64_t(t.maxLength));
  }
  t.view.typing = typing;
  if (!typing) return;
  t.view.text = h.typing.text;
  t.view.count = int64_t(h.typing.text.size());
}

void DropInput(const Typing& h) {
  TextInput& t = h.textInput;
  ForgetView(t.view);
  t.buttons = {};
  t.onDone = nullptr;
  t.allowEmpty = false;
  t.questInput = false;
  if (TypingForDialog(h)) {
    h.typing.target.clear();
    h.typing.text.clear();
    h.typing.cursor = 0;
  }
}

AskAmount AskAmountOf(const Typing& h, const r6m::WindowContext& c) {
  return [h, c](const std::u32string& title, InputDone done) {
    OpenInput(h, c, title, true, std::move(done), U"", false, 0);
  };
}

}  // namespace r6m
