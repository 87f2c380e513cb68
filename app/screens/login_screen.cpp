// The login screen: typed or saved account, the language, the links, the
// progress of the login and the reason of a refusal.
#include <algorithm>

#include "app/application/application.h"
#include "base/credential_store.h"
#include "app/files/asset_reader.h"
#include "app/files/languages.h"
#include "app/screens/screen_flow.h"
#include "base/input_events.h"
#include "base/log.h"
#include "base/platform.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"

namespace r6app {

namespace {

constexpr size_t kFieldLimit = 30;
constexpr double kProgressAfter = 0.5;

struct Reason {
  const char* word;
  const char32_t* notice;
};
constexpr Reason Reasons[] = {
    {"WRONGPWD", U"Nombre de cuenta o contraseña incorrectos"},
    {"NOID", U"Nombre de cuenta o contraseña incorrectos"},
    {"WRONGCRD", U"Nombre de cuenta o contraseña incorrectos"},
    {"ALREADY", U"Tu cuenta ya está conectada."},
    {"FULL", U"No puedes conectar porque hay demasiados jugadores conectados."},
    {"BLOCK", U"Tu cuenta está baneada."},
    {"SHUTDOWN", U"Este servidor aún no está abierto."},
    {"NOTAVAIL", U"Tu cuenta no puede ser usada."},
    {"BESAMEKEY", U"Alguien se ha conectado con tu cuenta."},
};

}  // namespace

void Application::DropLoginFocus() {
  screens.loginView.focus = -1;
  if (screens.keyboardShown) platform.ShowKeyboard(false);
  screens.keyboardShown = false;
}

void Application::DrawLoginScreen(double now) {
  r6gfx::dbgTextClear();
  if (screens.loginImage.texture == 0xFFFF) screens.loginImage = LoadScreenImage("ui/login.txt", "ui/", 0);
  PlayIntroMusic("login_window.mp3");
  r6m::LoginView& v = screens.loginView;
  v.connection = ConnectionName();
  for (size_t i = 0; i < LinkKeys.size(); ++i) v.links[i] = screens.links.count(LinkKeys[i]) > 0;
  for (size_t i = 0; i < kSocialKeys.size(); ++i) v.social[i] = screens.links.count(kSocialKeys[i]) > 0;
  v.savedNames.clear();
  for (const SavedLogin& saved : screens.savedLogins) v.savedNames.push_back(r6m::DecodeCp1252(saved.login));

  // Presses made while the login ran are dropped, also on the frame that ends it.
  const bool dropPresses = v.busy;
  if (v.busy) {
    const std::string& status = snapshot.status;
    if (StatusStartsWith(status, "login failed") || StatusStartsWith(status, "disconnected")) {
      // The frame goes on to draw the notice: returning here would show an empty frame.
      LoginFailed(status);
    } else if (snapshot.atSelect) {
      v.busy = false;
      screens.loginScreen = false;
      touchControls.buttons.clear();
      OpenSelect();
      return;
    } else {
      if (screens.loginPhaseTime < 0 && StatusStartsWith(status, "phase")) {
        screens.loginPhaseTime = now;
        UiSound("loginok");
        v.status = U"Has sido conectado al servidor.";
      }
      if (screens.loginPhaseTime >= 0 && now - screens.loginPhaseTime > kProgressAfter) v.status = U"Registro en curso...";
    }
  }

  v.languageCodes.clear();
  v.languageNames.clear();
  for (const Language& language : kLanguages) {
    v.languageCodes.push_back(language.code);
    v.languageNames.push_back(r6m::DecodeUtf8(language.name));
  }
  v.language = settings.language;

  r6m::LoginButtons& b = screens.loginButtons;
  b = {};
  hud.DrawLogin(kViewScreen, gfx.hud, float(gfx.hudWidth), float(gfx.hudHeight), screens.loginImage, v, now, b);

  std::vector<ScreenAction> actions;
  const float toInputX = float(std::max<uint32_t>(gfx.windowWidth, 1)) / float(std::max<uint32_t>(gfx.hudWidth, 1));
  const float toInputY = float(std::max<uint32_t>(gfx.windowHeight, 1)) / float(std::max<uint32_t>(gfx.hudHeight, 1));
  auto add = [&](const r6m::Box& box, std::function<void()> action) {
    AddScreenAction(actions, box, toInputX, toInputY, std::move(action));
  };
  if (!v.error.empty()) {
    add(b.connect, [this] { screens.loginView.error.clear(); });
  } else {
    add(b.user, [this] {
      screens.loginView.focus = 0;
      platform.ShowKeyboard(true);
      screens.keyboardShown = true;
    });
    add(b.password, [this] {
      screens.loginView.focus = 1;
      platform.ShowKeyboard(true);
      screens.keyboardShown = true;
    });
    add(b.connect, [this] { SubmitLogin(); });
    add(b.quit, [this] { platform.Quit(); });
    for (size_t i = 0; i < b.languages.size(); ++i) {
      add(b.languages[i], [this, i] {
        if (int(i) == settings.language) return;
        ApplyLanguage(int(i));
        if (!r6app::SaveSettings(settingsPath, settings)) {
          r6m::LogHidden(true, "settings: %s could not be written", settingsPath.c_str());
        }
      });
    }
    add(b.server, [this] {
      DropLoginFocus();
      screens.loginScreen = false;
      screens.serverScreen = true;
    });
    for (size_t i = 0; i < b.remove.size(); ++i) {
      add(b.remove[i], [this, i] {
        DropLoginFocus();
        if (i < screens.savedLogins.size()) r6app::RemoveAccount(screens.accountsPath, screens.savedLogins, i, r6m::gCredentialStore);
      });
    }
    for (size_t i = 0; i < b.pick.size(); ++i) {
      add(b.pick[i], [this, i] {
        DropLoginFocus();
        r6m::LoginView& view = screens.loginView;
        if (i < screens.savedLogins.size()) {
          view.user = r6m::DecodeCp1252(screens.savedLogins[i].login);
          view.password = r6m::DecodeCp1252(SavedPassword(screens.savedLogins[i], r6m::gCredentialStore));
          if (view.password.empty()) {
            // No stored password (no store reachable): the player types it.
            view.focus = 1;
            platform.ShowKeyboard(true);
            screens.keyboardShown = true;
            return;
          }
          SubmitLogin();
        } else if (!view.user.empty() && !view.password.empty()) {
          SaveAccount(r6m::EncodeCp1252(view.user), r6m::EncodeCp1252(view.password));
        } else {
          view.error = U"Escribe tu ID y contraseña para guardar la cuenta.";
        }
      });
    }
    for (size_t i = 0; i < b.links.size(); ++i) add(b.links[i], [this, i] { OpenLink(LinkKeys[i]); });
    for (size_t i = 0; i < b.social.size(); ++i) add(b.social[i], [this, i] { OpenLink(kSocialKeys[i]); });
    if (v.focus >= 0) {
      add(r6m::Box{0, 0, float(gfx.hudWidth), float(gfx.hudHeight)}, [this] { DropLoginFocus(); });
    }
  }

  const std::vector<r6m::TouchControls::Area> boxes = ActionBoxes(actions);
  for (int index : touchControls.TakePresses(boxes)) {
    if (dropPresses || screens.loginView.busy || index < 0 || size_t(index) >= actions.size()) continue;
    UiSound("click");
    actions[size_t(index)].action();
    if (!screens.loginScreen) return;
  }
  touchControls.buttons = boxes;
}

void Application::SubmitLogin() {
  r6m::LoginView& v = screens.loginView;
  if (v.busy) return;
  if (v.user.empty() || v.password.empty()) {
    v.error = U"Escribe tu usuario y contraseña";
    return;
  }
  DropLoginFocus();
  v.error.clear();
  netConfig.language = kLanguages[std::clamp(settings.language, 0, kLanguageCount - 1)].number;
  netConfig.user = r6m::EncodeCp1252(v.user);
  netConfig.password = r6m::EncodeCp1252(v.password);
  network.Start(netConfig);
  UiSound("click");
  screens.loginPhaseTime = -1;
  v.busy = true;
  v.status = U"Estás siendo conectado al servidor...";
  screens.loadingSince = -1;
}

bool Application::OnLoginKey(const r6m::KeyEvent& event) {
  r6m::LoginView& v = screens.loginView;
  const bool enter = event.special == r6m::KeyEvent::kEnter;
  const bool escape = event.special == r6m::KeyEvent::kEscape;
  if (!v.error.empty() && !v.busy && (enter || escape)) {
    if (event.down) v.error.clear();
    return true;
  }
  if (v.focus < 0) return false;
  if (!event.down) return true;
  std::u32string& field = v.focus == 0 ? v.user : v.password;
  switch (event.special) {
    case r6m::KeyEvent::kEnter:
    case r6m::KeyEvent::kTab:
      if (v.focus == 0) {
        v.focus = 1;
        platform.ShowKeyboard(true);
        screens.keyboardShown = true;
      } else {
        SubmitLogin();
      }
      break;
    case r6m::KeyEvent::kBackspace:
      if (!field.empty()) field.pop_back();
      break;
    case r6m::KeyEvent::kEscape:
      DropLoginFocus();
      break;
    default:
      if (event.ch >= 33 && event.ch <= 255 && field.size() < kFieldLimit) field += event.ch;
      break;
  }
  return true;
}

void Application::LoginFailed(const std::string& status) {
  network.Stop();
  screens.loginScreen = true;
  screens.selectScreen = false;
  screens.createScreen = false;
  screens.empireScreen = false;
  screens.loginView.busy = false;
  UiSound("loginfail");
  std::u32string notice = U"No te puedes registrar por razones desconocidas.";
  for (const Reason& reason : Reasons) {
    if (status.find(reason.word) != std::string::npos) notice = reason.notice;
  }
  if (StatusStartsWith(status, "disconnected")) notice = U"Se perdió la conexión con el servidor";
  screens.loginView.error = notice;
  r6m::LogHidden(false, "login: %s", status.c_str());
}

void Application::SaveAccount(const std::string& user, const std::string& password) {
  r6app::SaveAccount(screens.accountsPath, screens.savedLogins, user, password, r6m::gCredentialStore);
}

void Application::ApplyLanguage(int index) {
  index = std::clamp(index, 0, kLanguageCount - 1);
  settings.language = index;
  screens.languageIndex = index;
  gAssetLanguage = kLanguages[index].code;
  r6m::SetAppLanguage(kLanguages[index].code);
  if (gfx.hudHeight > 0) CreateNameTags();
}

void Application::ClearChat() { chatLog = r6m::ChatLog(); }

void Application::CloseChat() { typingLineOpen = false; }

void Application::SendDisconnectReport(const std::string&, const std::string& reason) {
  r6m::LogHidden(true, "connection lost in the game: %s", reason.c_str());
}

}  // namespace r6app
