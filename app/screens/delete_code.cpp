// The delete-code dialog over character selection: the code typed, the
// request and the server's answer as the selection's notice. The code is a
// secret of the account: it goes to the server and nowhere else.
#include <algorithm>

#include "app/application/application.h"
#include "app/screens/delete_texts.h"
#include "base/input_events.h"
#include "base/platform.h"
#include "ui/tables/game_strings.h"

namespace r6app {

namespace {

constexpr size_t kCodeDigits = 7;

void Forget(std::string& secret) {
  std::fill(secret.begin(), secret.end(), '\0');
  secret.clear();
}

// Cancel, the close box, Escape and sending all end here.
void CloseDeleteCode(r6m::PasswordView& v, std::string& code, r6m::Platform& platform,
                     bool& keyboardShown) {
  v.open = false;
  v.typing = false;
  v.count = 0;
  Forget(code);
  if (keyboardShown) platform.ShowKeyboard(false);
  keyboardShown = false;
}

}  // namespace

std::u32string Application::DeleteSay(const std::string& key, const std::u32string& fallback) {
  const bool known = r6m::RawGameString(tables.gameStrings, key) != nullptr;
  return BlankEscapedLineEnds(known ? GameString(key, 0) : fallback);
}

void Application::OpenDeleteCode() {
  r6m::PasswordView& v = screens.passwordView;
  v = r6m::PasswordView{};
  Forget(screens.deleteCode);
  v.open = true;
  v.typing = true;
  v.showText = false;
  v.title = DeleteSay("INPUT_PRIVATE_CODE_DIALOG_TITLE", U"Borrar personaje");
  v.prompt = DeleteSay("INPUT_PRIVATE_CODE_DIALOG_DESCRIPTION",
                       U"Introduce aquí el código de borrado de los ajustes de tu cuenta.");
  screens.selectView.notice.clear();
  platform.ShowKeyboard(true);
  screens.keyboardShown = true;
}

void Application::PressDeleteCode(int index) {
  UiSound("click");
  switch (index) {
    case 0:
      screens.passwordView.typing = true;
      platform.ShowKeyboard(true);
      screens.keyboardShown = true;
      break;
    case 1:
      AcceptDeleteCode();
      break;
    case 2:
    case 3:
      CloseDeleteCode(screens.passwordView, screens.deleteCode, platform, screens.keyboardShown);
      break;
    default:
      break;
  }
}

bool Application::OnDeleteCodeKey(const r6m::KeyEvent& event) {
  if (!event.down) return true;
  switch (event.special) {
    case r6m::KeyEvent::kEscape:
      CloseDeleteCode(screens.passwordView, screens.deleteCode, platform, screens.keyboardShown);
      break;
    case r6m::KeyEvent::kBackspace:
      if (!screens.deleteCode.empty()) screens.deleteCode.pop_back();
      break;
    case r6m::KeyEvent::kEnter:
      AcceptDeleteCode();
      break;
    default:
      if (event.ch >= U'0' && event.ch <= U'9' && screens.deleteCode.size() < kCodeDigits) {
        screens.deleteCode += char(event.ch);
      }
      break;
  }
  screens.passwordView.count = int64_t(screens.deleteCode.size());
  return true;
}

void Application::AcceptDeleteCode() {
  if (screens.deleteCode.empty()) return;
  const bool held = std::any_of(snapshot.slots.begin(), snapshot.slots.end(),
                                [&](const r6net::CharacterSlot& s) { return s.index == screens.selectedSlot; });
  if (!held) {
    CloseDeleteCode(screens.passwordView, screens.deleteCode, platform, screens.keyboardShown);
    screens.selectView.notice = DeleteSay("SELECT_EMPTY_SLOT", U"Este es un campo vacío.");
    return;
  }
  screens.deleteResultsSeen = snapshot.deleteCount;
  screens.deleteWaiting = true;
  network.DeleteCharacter(screens.selectedSlot, screens.deleteCode);
  CloseDeleteCode(screens.passwordView, screens.deleteCode, platform, screens.keyboardShown);
  screens.selectView.notice = DeleteSay("SELECT_DELEING", U"Iniciando borrado...");
}

void Application::UpdateDeleteCharacter() {
  if (!screens.deleteWaiting || snapshot.deleteCount == screens.deleteResultsSeen) return;
  screens.deleteWaiting = false;
  const DeleteText& text = DeleteResultText(snapshot.deleteResult);
  std::u32string notice = DeleteSay(text.key, text.fallback);
  if (snapshot.deleteResult == -1) screens.selectView.page = 0;
  if (snapshot.deleteResult == 4) notice = FillFirstPlace(notice, DeleteWaitText(snapshot.deleteValue));
  screens.selectView.notice = notice;
}

}  // namespace r6app
