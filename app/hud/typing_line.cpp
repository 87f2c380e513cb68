/*
 * Edits the single text line and decides where its text goes, with the target telling chat,
 * whisper and the other purposes apart. TypeIntoLine applies a key at the caret and passes Enter
 * on to a dispatcher, which sends chat and gold itself and hands other texts back through
 * LineOutcome. The target must be set before OpenChat, which picks the starting text and keyboard
 * page from it. CloseChat wipes text and target, so whatever is still needed has to be copied
 * first.
 */
#include "app/hud/typing_line.h"

#include <limits>

#include "base/input_events.h"
#include "base/log.h"
#include "base/platform.h"
#include "ui/kit/text_codec.h"

namespace r6m {

namespace {

void HideOnScreen(OnScreenKeyboard& k) {
  k.visible = false;
  k.heldKey = -1;
}

// The longest text a key may still add to.
size_t LengthLimit(const TypingLine& line, const LineKeyContext& k) {
  if (HasPurpose(line, "wiki")) return 40;
  if (HasPurpose(line, "report")) return 600;
  if (HasPurpose(line, "password") && k.passwordLimit > 0) {
    return std::min<size_t>(200, k.passwordLimit);
  }
  return 200;
}

// Password and whisper texts are handed on with the line still open, so closing or clearing it is
// left to whoever takes the outcome.
void Enter(TypingLine& line, const LineKeyContext& k, LineOutcome& outcome) {
  const r6m::WindowContext& c = *k.window;
  if (HasPurpose(line, "password")) {
    outcome = {LineOutcome::kPassword, line.text};
    return;
  }
  if (HasPurpose(line, "report") || HasPurpose(line, "wiki")) {
    // The outcome copies the text before CloseChat clears it along with the target.
    outcome = {HasPurpose(line, "report") ? LineOutcome::kReport : LineOutcome::kWiki, line.text};
    CloseChat(line, *k.sending, c.platform, k.desktop);
    return;
  }
  if (HasPurpose(line, "gold")) {
    // Without a snapshot the amount is capped at 0, so nothing is sent; the line closes either
    // way.
    const uint64_t amount = GoldAmount(line.text, c.snapshot ? c.snapshot->gold : 0);
    if (amount >= 1 && c.snapshot && c.snapshot->exchange.open && c.network) {
      c.network->Exchange(3, amount, 0, 0);
    }
    CloseChat(line, *k.sending, c.platform, k.desktop);
    return;
  }
  if (HasWhisperPartner(line)) {
    outcome = {LineOutcome::kWhisper, line.text};
    return;
  }
  const std::u32string mark = ModeMark(line.mode);
  const std::u32string text = line.text;
  RememberSentence(*k.sending, *k.commands, text, mark, k.commandsPath);
  // On false the line stays open with its text untouched. The sentence has already been passed to
  // RememberSentence by then.
  if (!SendChatLine(*k.sending, c, k.channels, text, k.now)) return;
  // In guild mode a bare "%" closes the line, while "%hi" is sent and leaves "%" ready for the
  // next sentence. Slash commands close it in any mode.
  if (text.empty() || text == mark || text[0] == U'/') {
    CloseChat(line, *k.sending, c.platform, k.desktop);
    return;
  }
  // A party, guild or shout conversation goes on in the same mode.
  line.text = mark;
  line.cursor = int64_t(mark.size());
  k.sending->recall = 0;
  k.sending->pendingLinks.clear();
}

}  // namespace

// The leading control character keeps purposes apart from names: a target of plain "wiki" is a
// whisper to a player called that.
std::string Purpose(const std::string& word) { return "\x01" + word; }

bool HasPurpose(const TypingLine& line, const std::string& word) {
  return line.target == Purpose(word);
}

bool HasWhisperPartner(const TypingLine& line) {
  return !line.target.empty() && line.target[0] != '\x01';
}

std::u32string ModeMark(int32_t mode) {
  static const char32_t* const kMarks[] = {U"", U"#", U"%", U"!"};
  // The mask keeps the index within the four marks whatever the mode holds; 5 reads as 1.
  return kMarks[mode & 3];
}

// At most one keyboard is shown: putting up the system one hides the drawn one, and the other way
// round. Hiding also forgets the player's choice of the system keyboard, except on a desktop,
// where that flag is left alone.
void SoftKeyboard(TypingLine& line, r6m::Platform* platform, bool desktop, bool show) {
  OnScreenKeyboard& k = line.keyboard;
  if (desktop) {
    HideOnScreen(k);
    return;
  }
  if (!show) {
    HideOnScreen(k);
    k.useSystemKeyboard = false;
    if (platform) platform->ShowKeyboard(false);
    return;
  }
  if (k.useSystemKeyboard) {
    HideOnScreen(k);
    if (platform) platform->ShowKeyboard(true);
    return;
  }
  // State is reset only when the keyboard was hidden, so a repeated call keeps the current page
  // and shift.
  if (!k.visible) {
    k.page = 0;
    k.shift = 0;
    k.highlight = -1;
    k.accents.clear();
    k.accentSel = -1;
    k.visible = true;
    // Gold takes digits, so its keyboard starts on the digits page.
    k.page = HasPurpose(line, "gold") ? 1 : 0;
  }
  if (platform) platform->ShowKeyboard(false);
}

void OpenChat(TypingLine& line, ChatSending& sending, r6m::Platform* platform, bool desktop) {
  line.open = true;
  line.chatScroll = 0;
  // Whispers and purposes start empty and leave the kept chat draft alone. Plain chat takes the
  // draft back, or the mode's mark if there is none.
  if (!line.target.empty()) {
    line.text.clear();
  } else {
    line.text = line.kept.empty() ? ModeMark(line.mode) : line.kept;
    line.kept.clear();
  }
  sending.recall = 0;
  SoftKeyboard(line, platform, desktop, true);
}

void OpenWhisper(TypingLine& line, ChatSending& sending, r6m::Platform* platform, bool desktop,
                 const std::string& name) {
  if (name.empty()) return;
  line.target = name;
  OpenChat(line, sending, platform, desktop);
}

void CloseChat(TypingLine& line, ChatSending& sending, r6m::Platform* platform, bool desktop) {
  if (HasWhisperPartner(line)) {
    // Logged before the target is cleared, since the name is read from it.
    r6m::LogHidden(false, "whisper: typing line to %s closed", line.target.c_str());
  }
  line.open = false;
  line.target.clear();
  line.text.clear();
  sending.pendingLinks.clear();
  HideOnScreen(line.keyboard);
  if (desktop) return;
  line.keyboard.useSystemKeyboard = false;
  if (platform) platform->ShowKeyboard(false);
}

bool TypeIntoLine(TypingLine& line, const LineKeyContext& k, const r6m::KeyEvent& event,
                  LineOutcome& outcome) {
  if (!line.open) return false;
  // Releases are reported as taken, so the caller does not pass them on while the line is open.
  if (!event.down) return true;
  // Texts changed elsewhere (the on-screen keyboard, the history) put the caret at their end.
  if (line.text != line.shadow || line.cursor > int64_t(line.text.size()) || line.cursor < 0) {
    line.cursor = int64_t(line.text.size());
    line.shadow = line.text;
  }
  switch (event.special) {
    case r6m::KeyEvent::kEscape:
      // The line's alone: the same press never reaches a window or the menu.
      if (HasPurpose(line, "report")) outcome = {LineOutcome::kReport, line.text};
      // Escape hands on report and wiki text just as Enter does, and does so before closing
      // empties the line.
      if (HasPurpose(line, "wiki")) outcome = {LineOutcome::kWiki, line.text};
      CloseChat(line, *k.sending, k.window->platform, k.desktop);
      break;
    case r6m::KeyEvent::kBackspace:
      // The check above has put the caret within the text. With the caret at 2 in "abc" it steps
      // back to 1 and removes the "b".
      if (line.cursor > 0) line.text.erase(size_t(--line.cursor), 1);
      break;
    case r6m::KeyEvent::kEnter:
      Enter(line, k, outcome);
      break;
    default:
      // Control characters never enter the line.
      if (event.ch >= 32 && line.text.size() < LengthLimit(line, k)) {
        // The character goes into a copy, so a text refused by whisperFits leaves both line and
        // caret unchanged.
        std::u32string longer = line.text;
        longer.insert(size_t(line.cursor), 1, event.ch);
        // A whisper line stays within the window's input rows.
        if (HasWhisperPartner(line) && k.whisperFits && !k.whisperFits(longer)) break;
        line.text = std::move(longer);
        ++line.cursor;
      }
      break;
  }
  // Recording our own edit keeps the next key from mistaking it for an outside change and moving
  // the caret to the end.
  line.shadow = line.text;
  return true;
}

uint64_t GoldAmount(const std::u32string& text, uint64_t money) {
  constexpr uint64_t kMost = std::numeric_limits<uint64_t>::max();
  uint64_t n = 0;
  for (char32_t ch : text) {
    if (ch < U'0' || ch > U'9') continue;
    const uint64_t d = uint64_t(ch - U'0');
    // The test comes before the multiplication so that nothing wraps; once at the largest amount,
    // n stays there. "1.500" reads as 1500, and with 1200 in hand the result is 1200.
    n = n > (kMost - d) / 10 ? kMost : n * 10 + d;
  }
  return std::min(n, money);
}

}  // namespace r6m
