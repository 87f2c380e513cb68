// The delete-code dialog over character selection: the code typed, the
// request and the server's answer as the selection's notice. The code is a
// secret of the account: it goes to the server and nowhere else.
#include "app/screens/delete_code.h"

#include <algorithm>

#include "app/hud/window_context.h"
#include "app/screens/delete_texts.h"
#include "app/screens/screens.h"
#include "base/input_events.h"
#include "base/platform.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_strings.h"
#include "ui/tables/game_tables.h"

namespace r6m {

namespace {

using r6m::DeleteCodePress;

constexpr size_t kCodeDigits = 7;

// The zeros go in before clear(), while begin() to end() still spans the digits; after it the
// range is empty and the fill would write nothing.
void Forget(std::string& secret) {
  std::fill(secret.begin(), secret.end(), '\0');
  secret.clear();
}

// Cancel, the close box, Escape and sending all end here.
void CloseDeleteCode(Screens& s, const r6m::WindowContext& c) {
  r6m::PasswordView& v = s.passwordView;
  v.open = false;
  v.typing = false;
  v.count = 0;
  // Wiped on every way out of the dialog, so AcceptDeleteCode has to hand the code to the network
  // before it closes.
  Forget(s.deleteCode);
  if (s.keyboardShown) c.platform->ShowKeyboard(false);
  s.keyboardShown = false;
}

}  // namespace

std::u32string DeleteSay(const r6m::WindowContext& c, const std::string& key,
                         const std::u32string& fallback) {
  // A missing table or an unknown key takes the fallback; GameString runs only for a key that
  // RawGameString has found.
  const bool known = c.tables && r6m::RawGameString(c.tables->gameStrings, key) != nullptr;
  return BlankEscapedLineEnds(known ? r6m::GameString(c, key, 0) : fallback);
}

void OpenDeleteCode(Screens& s, const r6m::WindowContext& c) {
  r6m::PasswordView& v = s.passwordView;
  // A fresh view drops the count and flags of an earlier opening. The code itself lives in
  // Screens, so it is wiped separately.
  v = r6m::PasswordView{};
  Forget(s.deleteCode);
  v.open = true;
  v.typing = true;
  v.showText = false;
  v.title = DeleteSay(c, "INPUT_PRIVATE_CODE_DIALOG_TITLE", U"Borrar personaje");
  v.prompt = DeleteSay(c, "INPUT_PRIVATE_CODE_DIALOG_DESCRIPTION",
                       U"Introduce aquí el código de borrado de los ajustes de tu cuenta.");
  s.selectView.notice.clear();
  c.platform->ShowKeyboard(true);
  s.keyboardShown = true;
}

void PressDeleteCode(Screens& s, const r6m::WindowContext& c, DeleteCodePress press) {
  r6m::UiSound(c, "click");
  switch (press) {
    case DeleteCodePress::kField:
      s.passwordView.typing = true;
      c.platform->ShowKeyboard(true);
      s.keyboardShown = true;
      break;
    case DeleteCodePress::kOk:
      AcceptDeleteCode(s, c);
      break;
    case DeleteCodePress::kCancel:
    case DeleteCodePress::kClose:
      CloseDeleteCode(s, c);
      break;
    default:
      break;
  }
}

bool OnDeleteCodeKey(Screens& s, const r6m::WindowContext& c, const r6m::KeyEvent& event) {
  // A release is taken without effect, so it can't add the digit of its press a second time.
  if (!event.down) return true;
  switch (event.special) {
    case r6m::KeyEvent::kEscape:
      CloseDeleteCode(s, c);
      break;
    case r6m::KeyEvent::kBackspace:
      if (!s.deleteCode.empty()) s.deleteCode.pop_back();
      break;
    case r6m::KeyEvent::kEnter:
      AcceptDeleteCode(s, c);
      break;
    default:
      // The range test comes first, so the narrowing to char is exact; an eighth digit is dropped
      // without a notice.
      if (event.ch >= U'0' && event.ch <= U'9' && s.deleteCode.size() < kCodeDigits) {
        s.deleteCode += char(event.ch);
      }
      break;
  }
  // Reached after Escape and Enter too, where the code may just have been wiped and the count
  // falls to 0. The view gets the number of digits, not the digits.
  s.passwordView.count = int64_t(s.deleteCode.size());
  return true;
}

void AcceptDeleteCode(Screens& s, const r6m::WindowContext& c) {
  if (s.deleteCode.empty()) return;
  const r6m::NetworkClient::Snapshot& snapshot = *c.snapshot;
  // Slots are matched by their own index, not by their place in the list.
  const bool held =
      std::any_of(snapshot.slots.begin(), snapshot.slots.end(),
                  [&](const r6net::CharacterSlot& slot) { return slot.index == s.selectedSlot; });
  if (!held) {
    CloseDeleteCode(s, c);
    s.selectView.notice = DeleteSay(c, "SELECT_EMPTY_SLOT", U"Este es un campo vacío.");
    return;
  }
  // Noted before the request goes out: UpdateDeleteCharacter takes any other count as the answer.
  // With 2 noted here, a later 3 ends the wait.
  s.deleteResultsSeen = snapshot.deleteCount;
  s.deleteWaiting = true;
  if (c.network) c.network->DeleteCharacter(s.selectedSlot, s.deleteCode);
  // Closing wipes the code, so it follows the send.
  CloseDeleteCode(s, c);
  s.selectView.notice = DeleteSay(c, "SELECT_DELEING", U"Iniciando borrado...");
}

void UpdateDeleteCharacter(Screens& s, const r6m::WindowContext& c) {
  const r6m::NetworkClient::Snapshot& snapshot = *c.snapshot;
  if (!s.deleteWaiting || snapshot.deleteCount == s.deleteResultsSeen) return;
  s.deleteWaiting = false;
  const DeleteText& text = DeleteResultText(snapshot.deleteResult);
  std::u32string notice = DeleteSay(c, text.key, text.fallback);
  // Only a deletion that succeeded turns selection back to its first page.
  if (snapshot.deleteResult == -1) s.selectView.page = 0;
  // Reason 4 is the one text with a "%s": a deleteValue of 5,400 seconds fills it with "1 h 30
  // min".
  if (snapshot.deleteResult == 4) {
    // Filled, the text is no table key any more: its own words are translated first.
    notice = FillFirstPlace(r6m::AppText(notice), DeleteWaitText(snapshot.deleteValue));
  }
  s.selectView.notice = notice;
}

}  // namespace r6m
